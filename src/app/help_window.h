#pragma once
// The help window: German help topics from the program's resources, chosen by their help
// context number, with a list of all topics beside the text.

#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace pelumo {

// The help contexts that have a topic, in the order of the contents list.
const QList<int>& HelpContexts();
// The title of a topic ("" for an unknown context).
QString HelpTitle(int context);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows and raises the window on the topic; an unknown context shows the contents.
    void showTopic(int context);
    int currentTopic() const { return current_; }
    QTextBrowser* browser() const { return browser_; }

private:
    void open(int context);

    QListWidget* topics_;
    QTextBrowser* browser_;
    int current_ = 0;
};

} // namespace pelumo

#pragma once
// A panel over the middle of the main window that says what a long computation is doing,
// with an optional progress bar (PanelGauge) or without (PanelIndex).

#include <QFrame>

class QLabel;
class QProgressBar;

namespace pelumo {

class StatusPanel : public QFrame {
    Q_OBJECT
public:
    StatusPanel(const QString& objectName, const QString& text, bool withGauge, QWidget* parent);

    void setText(const QString& text);
    QString text() const;
    QProgressBar* gauge() const { return gauge_; }
    // Shows the panel centred over its parent, on top of everything.
    void showCentred();

private:
    QLabel* label_;
    QProgressBar* gauge_ = nullptr;
};

} // namespace pelumo

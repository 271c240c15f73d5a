#pragma once
// TDateButton: the 17 x 17 calendar button that sits at the right edge inside a date edit
// (it follows the edit's size by itself) and takes no focus.

#include <QToolButton>

class QLineEdit;

namespace pelumo {

class TDateButton : public QToolButton {
    Q_OBJECT
public:
    explicit TDateButton(QLineEdit& edit);

    static constexpr int kSize = 17;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceInEdit();

    QLineEdit& edit_;
};

} // namespace pelumo

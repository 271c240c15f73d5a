#include "controls/ez_date_edit.h"

#include <QFocusEvent>
#include <QTimer>

namespace pelumo {

TEzDateEdit::TEzDateEdit(QWidget* parent)
    : QLineEdit(parent), EzDateBehaviour(*this, EzDateMessages::English(), QString(), EngineDateOrder())
{
}

void TEzDateEdit::ShowDateText(const QString& value) { setText(value); }

void TEzDateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or another window taking the focus is no leaving of the edit.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!CheckDate())
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

} // namespace pelumo

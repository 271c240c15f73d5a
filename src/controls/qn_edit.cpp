/*
 * Lets TQnEdit apply MaxLength to typing only, and maps its Alignment to Qt's.
 */
#include "controls/qn_edit.h"

#include <QKeyEvent>

#include "controls/typing_limit.h"

namespace pelumo {

void TQnEdit::keyPressEvent(QKeyEvent* event)
{
    // Only printable text without Ctrl or Alt counts as typing. A refused key is accepted so that
    // QLineEdit never inserts it.
    const bool typed = !event->text().isEmpty() && event->text().at(0) >= u' ' &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed && !RoomToType(*this, maxLength_)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TQnEdit::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    setAlignment(QtAlignment(alignment));
}

} // namespace pelumo

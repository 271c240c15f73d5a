/*
 * A selection is replaced, and overwriting inside the text replaces a character, so neither makes
 * the text longer.
 */
#include "controls/typing_limit.h"

#include <QLineEdit>

namespace pelumo {

bool RoomToType(const QLineEdit& edit, int maxLength, bool overwrite)
{
    if (maxLength <= 0 || edit.hasSelectedText())
        return true;
    if (overwrite && edit.cursorPosition() < edit.text().size())
        return true;
    return edit.text().size() < maxLength;
}

} // namespace pelumo

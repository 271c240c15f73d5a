#pragma once
// MaxLength as the program's edits mean it: it limits what the user types, never a text
// the program sets (QLineEdit::setMaxLength would cut "01.01.2001" to "01.01.20").

class QLineEdit;

namespace pelumo {

// Whether edit has room for one more typed character under maxLength (0: no limit).
bool RoomToType(const QLineEdit& edit, int maxLength, bool overwrite = false);

} // namespace pelumo

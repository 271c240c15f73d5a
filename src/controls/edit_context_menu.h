#pragma once
// The edits' context menu is Qt's standard one, but its text-changing entries run through
// the edit's own handling (paste filtered like typing, an edit of the record started
// first) instead of changing the text behind the edit's back.

#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace pelumo {

enum class MenuEntry { Undo, Redo, Cut, Paste, Delete };

// Makes the standard entry call handler instead; a null handler disables the entry.
void RerouteMenuEntry(QMenu& menu, MenuEntry entry, const std::function<void()>& handler);
// The standard entry of the menu, or nullptr.
QAction* FindMenuEntry(const QMenu& menu, MenuEntry entry);

} // namespace pelumo

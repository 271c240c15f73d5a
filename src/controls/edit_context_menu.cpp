/*
 * Finds an entry of Qt's standard line-edit context menu by its object name or by its translated
 * text, and rewires it. RerouteMenuEntry cuts every existing triggered connection of the action
 * before connecting the caller's handler, so Qt's own action no longer runs.
 */
#include "controls/edit_context_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace pelumo {

namespace {

struct EntryNames {
    const char* objectName;   // set by newer Qt versions
    const char* text;         // the untranslated text of Qt's line edit menu
};

EntryNames NamesOf(MenuEntry entry)
{
    switch (entry) {
    case MenuEntry::Undo: return {"edit-undo", "&Undo"};
    case MenuEntry::Redo: return {"edit-redo", "&Redo"};
    case MenuEntry::Cut: return {"edit-cut", "Cu&t"};
    case MenuEntry::Paste: return {"edit-paste", "&Paste"};
    case MenuEntry::Delete: break;
    }
    // Delete, and any value the switch does not return for, gets the delete names.
    return {"edit-delete", "Delete"};
}

bool IsEntry(const QAction& action, const EntryNames& names)
{
    if (action.objectName() == QLatin1String(names.objectName))
        return true;
    // Translated in the QLineEdit context so that a localized menu matches; text after a tab is
    // the shortcut shown beside the entry.
    const QString text = QCoreApplication::translate("QLineEdit", names.text);
    return action.text() == text || action.text().startsWith(text + u'\t');
}

} // namespace

QAction* FindMenuEntry(const QMenu& menu, MenuEntry entry)
{
    const EntryNames names = NamesOf(entry);
    for (QAction* action : menu.actions())
        if (IsEntry(*action, names))
            return action;
    return nullptr;
}

void RerouteMenuEntry(QMenu& menu, MenuEntry entry, const std::function<void()>& handler)
{
    QAction* action = FindMenuEntry(menu, entry);
    if (action == nullptr)
        return;
    // Every receiver of triggered is disconnected, so the standard slot cannot run alongside the
    // handler.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    if (handler)
        QObject::connect(action, &QAction::triggered, &menu, [handler] { handler(); });
    else
        action->setEnabled(false);
}

} // namespace pelumo

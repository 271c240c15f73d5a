#pragma once
// Choosing an entry of an edit's context menu as the user does: the menu opened by the
// context-menu event, the entry triggered.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include "controls/edit_context_menu.h"

namespace controlstest {

inline void ChooseFromContextMenu(QLineEdit* edit, pelumo::MenuEntry name)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* entry = pelumo::FindMenuEntry(*menu, name);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    menu->close();
}

} // namespace controlstest

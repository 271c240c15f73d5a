#pragma once
// A shown, active window for edits whose behaviour hangs on the focus: Enter puts the
// focus into an edit, Leave moves it on to a plain edit beside it.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace controlstest {

class FocusHost {
public:
    FocusHost()
    {
        window.resize(400, 300);
        other = new QLineEdit(&window);
        other->setObjectName("Other");
        other->move(0, 250);
    }

    // Shows the window (once) and gives the focus to edit.
    void Enter(QWidget* edit)
    {
        if (!window.isVisible()) {
            window.show();
            window.activateWindow();
            QApplication::setActiveWindow(&window);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        edit->show();   // widgets added after the window was shown start hidden
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    void Leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget window;
    QLineEdit* other = nullptr;
};

} // namespace controlstest

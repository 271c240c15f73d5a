// Every control a user can reach in the main window and its dialogs has an accessible
// name, and every label that names an edit is its buddy, so a screen reader can tell
// what each field is.

#include "strom_fixture.h"

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

using apptest::StromTest;

bool IsQtInternal(const QWidget* widget)
{
    // Qt's own parts (scroll buttons of a tab bar, the extension button of a toolbar).
    return widget->objectName().startsWith(QLatin1String("qt_")) ||
           widget->inherits("QTabBar") || widget->parentWidget()->inherits("QTabBar") ||
           widget->inherits("QToolBarExtension");
}

} // namespace

TEST_F(StromTest, EveryReachableControlHasAnAccessibleName)
{
    QList<QWidget*> controls;
    for (QWidget* widget : strom->findChildren<QWidget*>()) {
        if (IsQtInternal(widget) || widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
            qobject_cast<QComboBox*>(widget))
            controls.append(widget);
    }
    ASSERT_GT(controls.size(), 20);
    for (const QWidget* control : controls)
        EXPECT_FALSE(control->accessibleName().isEmpty())
            << control->metaObject()->className() << " " << control->objectName().toStdString() << " in "
            << control->window()->metaObject()->className();
}

TEST_F(StromTest, LabelsWithAShortcutLeadToTheirEdit)
{
    int labels = 0;
    for (const QLabel* label : strom->findChildren<QLabel*>()) {
        if (!label->text().contains(QLatin1Char('&')) || label->textFormat() == Qt::RichText)
            continue;
        ++labels;
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString() << " in "
                                           << label->window()->metaObject()->className();
    }
    EXPECT_GT(labels, 0);
}

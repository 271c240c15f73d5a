// The window titles are exactly the program's own: no application display name that the
// window system would append (" — Pelumo").

#include "app/pelumo_application.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

TEST(ApplicationNameTest, NoDisplayNameIsAddedToTheWindowTitles)
{
    const QString before = QCoreApplication::applicationName();
    pelumo::NameTheApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Pelumo"));
    // An unset display name follows the application name; a set one would stay.
    QCoreApplication::setApplicationName(QStringLiteral("other"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("other"));
    QCoreApplication::setApplicationName(before);
}

#pragma once
// Typing characters as a keyboard layout that has them delivers them, one key each.
// QTest::keyClicks knows only Latin-1 keys; "€", "ő" or an emoji need their key text.

#include <QString>
#include <QTest>
#include <QWidget>

namespace controlstest {

inline void TypeCharacters(QWidget* widget, const QString& text)
{
    for (const char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

} // namespace controlstest

#pragma once
// Input the QTest helpers lack: characters typed as a keyboard layout that has them
// delivers them, one key each (QTest::keyClicks knows only Latin-1 keys; "€", "ő" or an
// emoji need their key text), and text dragged in from another program.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QString>
#include <QTest>
#include <QWidget>

namespace controlstest {

inline void TypeCharacters(QWidget* widget, const QString& text)
{
    for (const char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

// Drops text at the right end of widget; returns whether the drop was taken.
inline bool DropAtEnd(QWidget* widget, const QString& text)
{
    QMimeData dragged;
    dragged.setText(text);
    const QPoint end(widget->width() - 2, widget->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

} // namespace controlstest

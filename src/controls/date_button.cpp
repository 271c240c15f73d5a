/*
 * Draws an 11 x 11 calendar icon in code and mounts it as a focusless tool button inside a line
 * edit, 2 pixels from its right edge and centred vertically. It widens the edit's right text
 * margin so text stops before the button, and it filters the edit's resize events to stay in
 * place.
 */
#include "controls/date_button.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace pelumo {

namespace {

// A small calendar sheet: a red top band over a grid of days.
QIcon CalendarGlyph()
{
    QPixmap pixmap(11, 11);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 1, 10, 9);
    painter.fillRect(1, 2, 9, 2, QColor(0xC0, 0, 0));
    // Two rows (y 5 and 7) of four dots (x 2, 4, 6, 8): eight day marks.
    for (int y = 5; y <= 8; y += 2)
        for (int x = 2; x <= 8; x += 2)
            painter.drawPoint(x, y);
    return QIcon(pixmap);
}

} // namespace

TDateButton::TDateButton(QLineEdit& edit) : QToolButton(&edit), edit_(edit)
{
    setObjectName(QStringLiteral("DateButton"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setFixedSize(kSize, kSize);
    setIcon(CalendarGlyph());
    setIconSize(QSize(11, 11));
    setAccessibleName(QStringLiteral("Kalender öffnen"));
    setToolTip(QStringLiteral("Kalender öffnen"));
    const QMargins margins = edit.textMargins();
    // The right margin of kSize + 2 = 19 pixels covers the button and the 2-pixel gap that
    // PlaceInEdit leaves.
    edit.setTextMargins(margins.left(), margins.top(), kSize + 2, margins.bottom());
    edit.installEventFilter(this);
    PlaceInEdit();
}

void TDateButton::PlaceInEdit()
{
    // Example: an edit of 120 x 21 puts the button at (101, 2).
    move(edit_.width() - kSize - 2, (edit_.height() - kSize) / 2);
}

bool TDateButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &edit_ && event->type() == QEvent::Resize)
        PlaceInEdit();
    // The base result is returned, so the edit still receives its resize event.
    return QToolButton::eventFilter(watched, event);
}

} // namespace pelumo

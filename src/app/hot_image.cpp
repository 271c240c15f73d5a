/*
 * Tracks the mouse over a centred, unscaled picture and keeps one active spot index. Every move,
 * press and release goes through track, which maps the point into picture coordinates, takes the
 * first enabled spot there and passes it to setActive. Only setActive changes the tooltip, status
 * line and cursor. A press stores the active spot, and the release compares its own spot with it
 * before emitting clicked.
 */
#include "app/hot_image.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusTipEvent>
#include <QToolTip>

namespace pelumo {

THotImage::THotImage(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // The default hint has the same text on both sides of the bar, so tooltip and status line
    // match.
    setOwnHint(QStringLiteral("Wählen Sie|Wählen Sie"));
}

void THotImage::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    updateGeometry();
    update();
}

void THotImage::setSpots(const THotSpots& spots)
{
    spots_ = spots;
    // Resets both indices, because the old ones may lie past the end of the new list.
    active_ = pressed_ = -1;
}

void THotImage::setOwnHint(const QString& hint)
{
    ownHint_ = hint;
    // While a spot is active, its own hint stays on show; setActive(-1) later brings in ownHint_.
    if (active_ < 0) {
        setToolTip(HintShortPart(hint));
        setStatusTip(HintLongPart(hint));
    }
}

QSize THotImage::sizeHint() const
{
    // With no picture it asks for 320 by 240. deviceIndependentSize divides out the device pixel
    // ratio.
    return picture_.isNull() ? QSize(320, 240) : picture_.deviceIndependentSize().toSize();
}

QRect THotImage::pictureRect() const
{
    const QSize size = sizeHint();
    // Centres the picture; for example, a 400 pixel wide control and a 320 pixel picture give x =
    // 40. The offset goes negative when the control is smaller.
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QPoint THotImage::toPicture(const QPoint& controlPoint) const
{
    // The picture is drawn unscaled, so only the drawn rectangle's origin moves the point.
    return controlPoint - pictureRect().topLeft();
}

void THotImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture_.isNull())
        painter.drawPixmap(pictureRect().topLeft(), picture_);
}

void THotImage::track(const QPoint& controlPoint)
{
    int spot = SpotAt(spots_, toPicture(controlPoint));
    // While a button is held, only the spot it was pressed on can become active.
    if (buttonDown_ && spot != pressed_)
        spot = -1;
    setActive(spot);
}

void THotImage::setActive(int spot)
{
    if (spot == active_)
        return;
    active_ = spot;
    QToolTip::hideText();
    const QString hint = spot >= 0 ? spots_[spot].hint : ownHint_;
    setToolTip(HintShortPart(hint));
    setStatusTip(HintLongPart(hint));
    // Sending the status tip event updates the status line at once, without waiting for the mouse
    // to hover again.
    QStatusTipEvent tip(statusTip());
    QApplication::sendEvent(this, &tip);
    setCursor(spot >= 0 ? hotCursor_ : QCursor(Qt::ArrowCursor));
}

void THotImage::mouseMoveEvent(QMouseEvent* event)
{
    track(event->position().toPoint());
}

void THotImage::mousePressEvent(QMouseEvent* event)
{
    // buttonDown_ is cleared first so track may choose any spot under the cursor; that spot is
    // then stored as the pressed one.
    buttonDown_ = false;
    track(event->position().toPoint());
    pressed_ = active_;
    buttonDown_ = true;
}

void THotImage::mouseReleaseEvent(QMouseEvent* event)
{
    buttonDown_ = false;
    // The pressed spot is taken and reset before track, and buttonDown_ is already false, so the
    // release point picks its spot freely.
    const int pressed = std::exchange(pressed_, -1);
    track(event->position().toPoint());
    if (!HotAreasOnly)
        emit clicked(active_);
    else if (active_ >= 0 && active_ == pressed)
        emit clicked(active_);
}

void THotImage::leaveEvent(QEvent*)
{
    // While a button is held, leaving the widget keeps the active spot.
    if (!buttonDown_)
        setActive(-1);
}

} // namespace pelumo

#pragma once
// A picture drawn unscaled and centred, with hot spots: the spot under the mouse gives
// its hint (tooltip the short part, status line the long part) and the hot cursor, and a
// click is reported only when the button was pressed and released on the same spot.

#include <QCursor>
#include <QPixmap>
#include <QWidget>

#include "app/hot_spots.h"

namespace pelumo {

class THotImage : public QWidget {
    Q_OBJECT
public:
    explicit THotImage(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setSpots(const THotSpots& spots);
    const THotSpots& spots() const { return spots_; }
    void setHotCursor(const QCursor& cursor) { hotCursor_ = cursor; }
    // The hint shown while no spot is active.
    void setOwnHint(const QString& hint);

    // True (the default): a click counts only when pressed and released on one spot.
    bool HotAreasOnly = true;

    int activeSpot() const { return active_; }
    // Where the picture is drawn inside the control.
    QRect pictureRect() const;
    QPoint toPicture(const QPoint& controlPoint) const;

    QSize sizeHint() const override;

signals:
    // The click event: the active spot's index (-1 outside every spot when HotAreasOnly is off).
    void clicked(int spot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void track(const QPoint& controlPoint);
    void setActive(int spot);

    QPixmap picture_;
    THotSpots spots_;
    QCursor hotCursor_{Qt::PointingHandCursor};
    QString ownHint_;
    int active_ = -1;
    int pressed_ = -1;
    bool buttonDown_ = false;
};

} // namespace pelumo

#pragma once
// The hot spots of a picture: polygons, rectangles and ellipses in picture pixels, each
// with an identifier, an enabled flag and a hint ("short|long"). The list is kept in the
// stored layout that the selection picture's resource holds (little-endian):
//   int32 0, int32 count, then per spot: uint8 shape (0 polygon, 1 rectangle, 2 ellipse),
//   int32 identifier, uint8 enabled, int32 hint length + Windows-1252 hint bytes, then
//   for a polygon int32 point count + that many int32 x, y pairs, otherwise int32 left,
//   top, right, bottom.

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <optional>

namespace pelumo {

enum class TSpotShape { Polygon = 0, Rectangle = 1, Ellipse = 2 };

class TSpot {
public:
    TSpotShape shape = TSpotShape::Rectangle;
    qint32 identifier = 0;
    bool enabled = true;
    QString hint;
    QPolygon points;       // polygon
    QRect bounds;          // rectangle and ellipse: left, top, right, bottom as stored

    // A polygon by the alternate (odd-even) fill rule, an ellipse by its region, a
    // rectangle including its left and top edge but not its right and bottom edge.
    bool contains(const QPoint& picturePoint) const;
    QString shortHint() const;   // before "|", line breaks as "\n"
    QString longHint() const;    // after "|"; the whole hint when it has no bar
};

using THotSpots = QList<TSpot>;

// The parts of a hint "short|long": the tooltip (line breaks as "\n") and the status
// line text (the whole hint when it has no bar).
QString HintShortPart(const QString& hint);
QString HintLongPart(const QString& hint);

// Reads a stored spot list; nothing when the bytes are not a complete list.
std::optional<THotSpots> ReadHotSpots(const QByteArray& stored);
QByteArray WriteHotSpots(const THotSpots& spots);

// The index of the first enabled spot containing the point, or -1.
int SpotAt(const THotSpots& spots, const QPoint& picturePoint);

} // namespace pelumo

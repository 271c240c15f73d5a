/*
 * Reads and writes a list of hot spots as a little-endian binary block, and answers hit tests on
 * that list. The block holds a zero word and a count. Each spot then holds a shape byte, its
 * identifier, an enabled byte, a length-prefixed Windows-1252 hint, and either a point list for
 * polygons or four edges for other shapes. The reader gives up on the whole block at the first bad
 * value. Hints are split at their first bar into a short and a long part.
 */
#include "app/hot_spots.h"

#include <QDataStream>
#include <QIODevice>
#include <QRegion>
#include <QStringDecoder>
#include <QStringEncoder>

namespace pelumo {

namespace {

// A stored list larger than this is no list of ours; it keeps a damaged count from
// asking for gigabytes.
constexpr qint32 kMaxItems = 100000;

QRect StoredRect(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    // Stored right and bottom edges are exclusive, while QRect's are inclusive. For example, 10,
    // 20, 110, 70 gives a rectangle from (10,20) to (109,69). The writer adds the one back.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool ReadHint(QDataStream& in, QString& hint)
{
    qint32 length = 0;
    in >> length;
    // The hint length is capped at kMaxItems bytes, and a negative length is rejected.
    if (in.status() != QDataStream::Ok || length < 0 || length > kMaxItems)
        return false;
    QByteArray bytes(length, Qt::Uninitialized);
    // A short read means the block is truncated.
    if (in.readRawData(bytes.data(), length) != length)
        return false;
    QStringDecoder fromWindows("windows-1252");
    hint = fromWindows(bytes);
    return true;
}

bool ReadGeometry(QDataStream& in, TSpot& spot)
{
    if (spot.shape == TSpotShape::Polygon) {
        qint32 count = 0;
        in >> count;
        if (count < 0 || count > kMaxItems)
            return false;
        // The loop stops once the stream fails; the status check below then rejects the spot.
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            qint32 x = 0, y = 0;
            in >> x >> y;
            spot.points << QPoint(x, y);
        }
    } else {
        qint32 left = 0, top = 0, right = 0, bottom = 0;
        in >> left >> top >> right >> bottom;
        spot.bounds = StoredRect(left, top, right, bottom);
    }
    return in.status() == QDataStream::Ok;
}

bool ReadSpot(QDataStream& in, TSpot& spot)
{
    quint8 shape = 0, enabled = 0;
    in >> shape >> spot.identifier >> enabled;
    // Shape values above 2 are rejected; lower values are cast to TSpotShape as they stand.
    if (in.status() != QDataStream::Ok || shape > 2)
        return false;
    spot.shape = static_cast<TSpotShape>(shape);
    spot.enabled = enabled != 0;
    return ReadHint(in, spot.hint) && ReadGeometry(in, spot);
}

} // namespace

bool TSpot::contains(const QPoint& p) const
{
    switch (shape) {
    case TSpotShape::Polygon: return points.containsPoint(p, Qt::OddEvenFill);
    case TSpotShape::Rectangle: return bounds.contains(p);
    // The ellipse is the one inscribed in bounds.
    case TSpotShape::Ellipse: return QRegion(bounds, QRegion::Ellipse).contains(p);
    }
    return false;
}

QString TSpot::shortHint() const { return HintShortPart(hint); }

QString TSpot::longHint() const { return HintLongPart(hint); }

QString HintShortPart(const QString& hint)
{
    // Takes the text before the first bar and turns CR LF and lone CR into LF. For example,
    // "Auf|Öffnet" gives "Auf"; a hint without a bar is returned whole.
    QString text = hint.section(QLatin1Char('|'), 0, 0);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString HintLongPart(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // Takes everything after the first bar, so "a|b|c" gives "b|c"; a hint without a bar is
    // returned whole.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

std::optional<THotSpots> ReadHotSpots(const QByteArray& stored)
{
    QDataStream in(stored);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 zero = -1, count = -1;
    in >> zero >> count;
    // The leading word must be zero, and the count must lie between 0 and kMaxItems.
    if (in.status() != QDataStream::Ok || zero != 0 || count < 0 || count > kMaxItems)
        return std::nullopt;
    THotSpots spots;
    for (qint32 i = 0; i < count; ++i) {
        TSpot spot;
        if (!ReadSpot(in, spot))
            return std::nullopt;
        spots << spot;
    }
    return spots;
}

QByteArray WriteHotSpots(const THotSpots& spots)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(0) << qint32(spots.size());
    QStringEncoder toWindows("windows-1252");
    for (const TSpot& spot : spots) {
        const QByteArray hint = toWindows(spot.hint);
        out << quint8(spot.shape) << spot.identifier << quint8(spot.enabled ? 1 : 0) << qint32(hint.size());
        // The raw hint bytes follow their length, in the same order ReadHint reads them.
        out.writeRawData(hint.constData(), int(hint.size()));
        if (spot.shape == TSpotShape::Polygon) {
            out << qint32(spot.points.size());
            for (const QPoint& p : spot.points)
                out << qint32(p.x()) << qint32(p.y());
        } else {
            out << qint32(spot.bounds.left()) << qint32(spot.bounds.top())
                << qint32(spot.bounds.right() + 1) << qint32(spot.bounds.bottom() + 1);
        }
    }
    return bytes;
}

int SpotAt(const THotSpots& spots, const QPoint& picturePoint)
{
    // The first match wins, so earlier spots take precedence where spots overlap; disabled spots
    // are skipped.
    for (int i = 0; i < spots.size(); ++i)
        if (spots[i].enabled && spots[i].contains(picturePoint))
            return i;
    return -1;
}

} // namespace pelumo

/*
 * Draws the chart toolbar's glyphs with QPainter on a 24-unit square and turns them into icons.
 * ChartToolIcon paints each glyph twice, at device pixel ratio 1 and 2, so the icon carries a
 * sharp pixmap for normal and high-density screens. DrawGlyph chooses the picture per ChartGlyph
 * and reuses the sheet, clipboard and mini-bar helpers.
 */
#include "views/chart_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pelumo {

namespace {

const QColor kInk(0x33, 0x3B, 0x48);
const QColor kBlue(0x2B, 0x6C, 0xD9);
const QColor kRed(0xD9, 0x3B, 0x2B);
const QColor kPaper(0xFF, 0xFF, 0xFF);

// Callers pass rectangles on half units, so at ratio 1 the outline runs along pixel centres
// instead of smearing over two pixels.
void DrawSheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 1.5, 1.5);
}

void DrawClipboard(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xC8, 0x9B, 0x5E));
    p.drawRoundedRect(QRectF(3.5, 3.5, 13, 17), 1.5, 1.5);
    p.setBrush(QColor(0x9A, 0xA3, 0xB0));
    p.drawRoundedRect(QRectF(6.5, 2, 7, 3.5), 1, 1);
}

// Draws three bars, each 0.9 of a quarter of r's width, with the third in red. For r 20 wide, w is
// 5, so the bars start 1.5, 7.9 and 14.3 from r's left and are each 4.5 wide.
void DrawMiniBars(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    const double w = r.width() / 4;
    const double heights[] = {0.5, 0.85, 0.35};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 2 ? kRed : kBlue);
        const double h = r.height() * heights[i];
        p.drawRect(QRectF(r.left() + w * (i + 0.3) + i * 0.4, r.bottom() - h, w * 0.9, h));
    }
}

// Parts are drawn back to front. Each case sets its own pen and brush because the painter keeps
// whatever the previous helper left.
void DrawGlyph(QPainter& p, ChartGlyph glyph)
{
    switch (glyph) {
    case ChartGlyph::CopyPicture:
        DrawClipboard(p);
        DrawSheet(p, QRectF(9.5, 8.5, 12, 13));
        DrawMiniBars(p, QRectF(10.5, 11, 10, 9));
        break;
    case ChartGlyph::CopyData:
        DrawClipboard(p);
        DrawSheet(p, QRectF(9.5, 8.5, 12, 13));
        p.setPen(QPen(kInk, 1));
        // Rows at 11.5, 14, 16.5 and 19; with the upright line at 15 they read as a two-column
        // table.
        for (double y = 11.5; y < 20; y += 2.5)
            p.drawLine(QPointF(11.5, y), QPointF(19.5, y));
        p.drawLine(QPointF(15, 10), QPointF(15, 20));
        break;
    case ChartGlyph::Print:
        // Paper in the tray, the printer body over it, a printed sheet coming out and a green
        // lamp.
        DrawSheet(p, QRectF(6.5, 2.5, 11, 8));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0x9A, 0xA3, 0xB0));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
        DrawSheet(p, QRectF(6.5, 14.5, 11, 7));
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
        p.setBrush(QColor(0x3C, 0xB3, 0x4A));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(18.5, 12), 1, 1);
        break;
    case ChartGlyph::Area: {
        QPainterPath area;
        area.moveTo(2, 21);
        area.lineTo(2, 14);
        area.lineTo(8, 8);
        area.lineTo(13, 12);
        area.lineTo(18, 5);
        area.lineTo(22, 9);
        area.lineTo(22, 21);
        area.closeSubpath();
        p.setPen(QPen(kBlue.darker(130), 1.2));
        p.setBrush(kBlue.lighter(140));
        p.drawPath(area);
        break;
    }
    case ChartGlyph::Bar:
        DrawMiniBars(p, QRectF(2, 4, 20, 17));
        break;
    case ChartGlyph::Line:
        p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2, 17), QPointF(8, 9), QPointF(13, 14), QPointF(21, 4)}));
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(kRed);
        p.drawEllipse(QPointF(13, 14), 2.5, 2.5);
        break;
    // Top face lighter, side darker and front in the base blue, giving a block with depth.
    case ChartGlyph::Depth: {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue.lighter(150));
        p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(9, 4), QPointF(20, 4), QPointF(15, 9)}));
        p.setBrush(kBlue.darker(120));
        p.drawPolygon(QPolygonF({QPointF(15, 9), QPointF(20, 4), QPointF(20, 15), QPointF(15, 20)}));
        p.setBrush(kBlue);
        p.drawRect(QRectF(4, 9, 11, 11));
        break;
    }
    case ChartGlyph::Export:
        DrawSheet(p, QRectF(3.5, 2.5, 13, 17));
        p.setPen(QPen(kInk, 1));
        for (double y = 6.5; y < 17; y += 3)
            p.drawLine(QPointF(5.5, y), QPointF(14.5, y));
        p.setPen(QPen(QColor(0x3C, 0x9A, 0x4A), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(12, 17), QPointF(21, 17));
        p.drawPolyline(QPolygonF({QPointF(17.5, 13.5), QPointF(21, 17), QPointF(17.5, 20.5)}));
        break;
    case ChartGlyph::Select:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(2.5, 3.5, 19, 17), 2, 2);
        // Three radio rows at 7.5, 12.5 and 17.5, with the middle one chosen.
        for (int row = 0; row < 3; ++row) {
            const double y = 7.5 + row * 5;
            p.setBrush(row == 1 ? kBlue : kPaper);
            p.drawEllipse(QPointF(6.5, y), 1.8, 1.8);
            p.drawLine(QPointF(10, y), QPointF(18.5, y));
        }
        break;
    }
}

} // namespace

QIcon ChartToolIcon(ChartGlyph glyph)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(24 * scale, 24 * scale);
        // The painter still works in 24 units, while the pixmap has 48 pixels at ratio 2.
        pixmap.setDevicePixelRatio(scale);
        // A new QPixmap's contents are undefined, so it is cleared first.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawGlyph(painter, glyph);
        // Painting must end before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace pelumo

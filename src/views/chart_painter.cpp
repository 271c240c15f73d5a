/*
 * Paints a ChartData into a rectangle on any QPainter: the widget, a picture or a printed page.
 * PaintChart lays the chart out with LayoutChart and draws back to front: walls, grid and zero
 * line, value and category axes, axis lines, the series, then the title. The series use the
 * columns from ChartColumns, each with a horizontal span, a high and a low value and their
 * colours. Each drawing mode draws either shaded per-point shapes or, when slots are narrow, plain
 * spans. Painter state is saved and restored around the whole drawing.
 */
#include "views/chart_painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "views/chart_columns.h"
#include "views/chart_geometry.h"
#include "views/chart_style.h"

namespace pelumo {

namespace {

using namespace chartstyle;

constexpr double kMarkerRoom = 10;   // points wider than this get a marker on lines
constexpr double kFaceRoom = 5;      // bars wider than this get 3D faces
constexpr double kWidestBar = 90;    // a few readings still look like bars, not walls
constexpr double kShapeRoom = 3;     // points wider than this get shaded area and line shapes

QPolygonF Quad(QPointF a, QPointF b, QPointF c, QPointF d)
{
    return QPolygonF({a, b, c, d});
}

// The face from a to b pushed back by the depth.
QPolygonF DepthFace(QPointF a, QPointF b, QPointF depth)
{
    // The corners go a, b, b+depth, a+depth, so the outline runs round the face without crossing
    // itself.
    return Quad(a, b, b + depth, a + depth);
}

// Full colour at the top and lighter at the bottom; the gradient varies in y only.
QBrush VerticalFill(const QColor& colour, double top, double bottom)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, colour.lighter(165));
    return gradient;
}

// A light left edge, the colour at 45% and a darker right edge give a bar a rounded look.
QBrush HorizontalFill(const QColor& colour, double left, double right)
{
    QLinearGradient gradient(left, 0, right, 0);
    gradient.setColorAt(0, colour.lighter(150));
    gradient.setColorAt(0.45, colour);
    gradient.setColorAt(1, colour.darker(125));
    return gradient;
}

// Background, walls and grid ------------------------------------------------------------

void PaintWalls(QPainter& p, const ChartGeometry& g)
{
    const QRectF& plot = g.plot;
    const QPointF d = g.depth;
    p.setPen(QPen(kAxis, 1));
    if (d.isNull()) {
        p.setBrush(kPlotBackground);
        p.drawRect(plot);
        return;
    }
    // The gradient spans the back wall's own height, shifted by depth.y.
    QLinearGradient wall(0, plot.top() + d.y(), 0, plot.bottom() + d.y());
    wall.setColorAt(0, kBackWallTop);
    wall.setColorAt(1, kBackWallBottom);
    p.setBrush(wall);
    p.drawRect(plot.translated(d));
    p.setBrush(kSideWall);
    p.drawPolygon(DepthFace(plot.bottomLeft(), plot.topLeft(), d));
    p.setBrush(kFloor);
    p.drawPolygon(DepthFace(plot.bottomLeft(), plot.bottomRight(), d));
}

void PaintValueLine(QPainter& p, const ChartGeometry& g, double value)
{
    const double y = g.Y(value);
    const QPointF left(g.plot.left(), y);
    if (g.depth.isNull()) {
        p.drawLine(left, QPointF(g.plot.right(), y));
        return;
    }
    // With depth, the line climbs the side wall from the front left edge and then runs across the
    // back wall.
    p.drawLine(left, left + g.depth);
    p.drawLine(left + g.depth, QPointF(g.plot.right(), y) + g.depth);
}

void PaintGridAndZero(QPainter& p, const ChartGeometry& g, bool grid)
{
    if (grid) {
        p.setPen(QPen(kGridLine, 1, Qt::DotLine));
        // Both axis ends are skipped, and the half-step tolerance keeps float error from adding a
        // line at the top. An axis of 0..100 with step 20 gets lines at 20, 40, 60 and 80.
        for (double v = g.axisLow + g.step; v < g.axisHigh - g.step / 2; v += g.step)
            PaintValueLine(p, g, v);
    }
    // Drawn only when 0 lies strictly inside the axis; at an end it would coincide with the base
    // line that PaintChart draws.
    if (g.axisLow < 0 && g.axisHigh > 0) {
        p.setPen(QPen(kAxis, 1));
        PaintValueLine(p, g, 0);
    }
}

// Axes and titles ------------------------------------------------------------------------

void PaintValueAxis(QPainter& p, const ChartGeometry& g, const QString& title)
{
    const QLocale locale;
    p.setFont(TickFont());
    const QFontMetricsF metrics(p.font());
    p.setPen(kText);
    // The range is a whole number of steps up to rounding; 0..100 with step 20 gives 5, so 6
    // labels.
    const int ticks = static_cast<int>(std::lround((g.axisHigh - g.axisLow) / g.step));
    for (int t = 0; t <= ticks; ++t) {
        const double value = g.axisLow + t * g.step;
        const double y = g.Y(value);
        // The box runs from the area's left edge to kTickGap before the plot, with the text
        // right-aligned.
        const QRectF box(g.area.left(), y - metrics.height() / 2, g.plot.left() - kTickGap - g.area.left(),
                         metrics.height());
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, locale.toString(value, 'f', g.decimals));
        p.drawLine(QPointF(g.plot.left() - 3, y), QPointF(g.plot.left(), y));
    }
    if (title.isEmpty())
        return;
    p.setFont(AxisTitleFont());
    p.save();
    // The origin moves to the title's column at the plot's middle height. After the -90 degree
    // turn, the text reads bottom-up in a box as long as the plot is high, centred on that origin.
    p.translate(g.area.left() + kMargin + QFontMetricsF(p.font()).height() / 2, g.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-g.plot.height() / 2, -20, g.plot.height(), 40), Qt::AlignCenter, title);
    p.restore();
}

// Every n-th label so that no two labels overlap.
int LabelStep(const ChartData& data, const ChartGeometry& g, const QFontMetricsF& metrics)
{
    // The longest label by character count is measured, plus two average characters. With no
    // labels at all the result is 0, and PaintCategoryAxis then draws no ticks.
    const ChartPoint* longest = nullptr;
    for (const ChartPoint& point : data.points)
        if (longest == nullptr || point.label.size() > longest->label.size())
            longest = &point;
    if (longest == nullptr || longest->label.isEmpty())
        return 0;
    const double room = metrics.horizontalAdvance(longest->label) + metrics.averageCharWidth() * 2;
    // A label 30 wide with an average character of 6 gives room 42; with slots of 10, every 5th
    // label is drawn.
    return std::max(1, static_cast<int>(std::ceil(room / g.slot)));
}

void PaintCategoryAxis(QPainter& p, const ChartData& data, const ChartGeometry& g)
{
    p.setFont(TickFont());
    const QFontMetricsF metrics(p.font());
    p.setPen(kText);
    const int step = LabelStep(data, g, metrics);
    const double top = g.plot.bottom() + kTickGap / 2;
    for (int i = 0; step > 0 && i < g.count; i += step) {
        const double x = g.X(i);
        p.drawLine(QPointF(x, g.plot.bottom()), QPointF(x, g.plot.bottom() + 3));
        // The label may use the whole width of the step slots it stands for.
        const QRectF box(x - g.slot * step / 2, top, g.slot * step, metrics.height() + 2);
        p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, data.points[static_cast<std::size_t>(i)].label);
    }
    const QString& title = data.titles[kCategoryAxisTitle];
    if (title.isEmpty())
        return;
    p.setFont(AxisTitleFont());
    const QFontMetricsF titleMetrics(p.font());
    const QRectF box(g.plot.left(), g.area.bottom() - kMargin - titleMetrics.height(), g.plot.width(),
                     titleMetrics.height());
    p.drawText(box, Qt::AlignCenter, title);
}

void PaintTitle(QPainter& p, const ChartGeometry& g, const QString& title)
{
    if (title.isEmpty())
        return;
    p.setFont(TitleFont());
    p.setPen(kText);
    const QRectF box(g.area.left(), g.area.top() + kMargin, g.area.width(),
                     QFontMetricsF(p.font()).height());
    p.drawText(box, Qt::AlignCenter, title);
}

// Bars ---------------------------------------------------------------------------------------

void PaintBar(QPainter& p, const ChartGeometry& g, double left, double right, double from, double to,
              const QColor& colour)
{
    // from and to may come in either order.
    const double top = std::min(g.Y(from), g.Y(to));
    const double bottom = std::max(g.Y(from), g.Y(to));
    const QRectF front(QPointF(left, top), QPointF(right, bottom));
    // Depth faces at 0.8 of the wall depth, only on bars wide enough: the right side darker and
    // the top lighter. They are drawn before the front so the front covers their joins.
    if (!g.depth.isNull() && right - left >= kFaceRoom) {
        const QPointF d = g.depth * 0.8;
        // Pen width 0 is a cosmetic pen, one device pixel wide at any scale.
        p.setPen(QPen(colour.darker(160), 0));
        p.setBrush(colour.darker(135));
        p.drawPolygon(DepthFace(front.topRight(), front.bottomRight(), d));
        p.setBrush(colour.lighter(140));
        p.drawPolygon(DepthFace(front.topLeft(), front.topRight(), d));
    }
    if (right - left >= kFaceRoom) {
        p.setPen(QPen(colour.darker(160), 0));
        p.setBrush(HorizontalFill(colour, left, right));
        p.drawRect(front);
    } else {
        // Narrow bars get a plain fill without an outline.
        p.fillRect(front, colour);
    }
}

void PaintBars(QPainter& p, const ChartGeometry& g, const std::vector<ChartColumn>& columns)
{
    const double base = g.BaseValue();
    for (const ChartColumn& c : columns) {
        const double width = c.right - c.left;
        // The bar takes 70% of the column, capped at kWidestBar; columns under 3 wide are filled
        // fully. A width of 40 gives 28, and 200 gives 90.
        const double barWidth = width >= 3 ? std::min(width * 0.7, kWidestBar) : width;
        const double left = c.centre - barWidth / 2;
        // The part above the base uses highColour and the part below uses lowColour; a column
        // reaching both sides of the base gets both.
        if (c.high > base)
            PaintBar(p, g, left, left + barWidth, base, c.high, c.highColour);
        if (c.low < base)
            PaintBar(p, g, left, left + barWidth, c.low, base, c.lowColour);
        // Draws a zero-height bar, so a value at the base still leaves its outline when the bar is
        // wide enough for one.
        if (c.low == base && c.high == base)
            PaintBar(p, g, left, left + barWidth, base, base, c.highColour);
    }
}

// Areas --------------------------------------------------------------------------------------

double ValueOf(const ChartData& data, int i)
{
    return data.points[static_cast<std::size_t>(i)].value;
}

// The outline of one point's share of the area: from the middle towards the point before,
// up to the point, and on to the middle towards the point after.
struct AreaEdge {
    QPointF left, peak, right;
};

// Uses the column's first point. The share's edges sit at the averages with the neighbours, and
// the ends of the series stay level. Values 4, 8 and 6 give the middle share edges of 6 and 7
// around its peak of 8.
AreaEdge AreaEdgeOf(const ChartData& data, const ChartGeometry& g, const ChartColumn& c)
{
    const int i = c.first;
    const double v = ValueOf(data, i);
    const double before = i > 0 ? (ValueOf(data, i - 1) + v) / 2 : v;
    const double after = i + 1 < g.count ? (ValueOf(data, i + 1) + v) / 2 : v;
    return {QPointF(c.left, g.Y(before)), QPointF(c.centre, g.Y(v)), QPointF(c.right, g.Y(after))};
}

void PaintAreaOfPoints(QPainter& p, const ChartData& data, const ChartGeometry& g,
                       const std::vector<ChartColumn>& columns)
{
    const double baseY = g.Y(g.BaseValue());
    // With depth, the top surface is drawn first, two faces per share. The last share then gets an
    // end face from its right edge down to the base. columns is never empty here, because
    // PaintSeries returns when there are none.
    if (!g.depth.isNull()) {
        for (const ChartColumn& c : columns) {
            const AreaEdge e = AreaEdgeOf(data, g, c);
            // Seamless surface: the faces' edges in their own colour, the ridge behind drawn once.
            const QColor surface = c.highColour.lighter(135);
            p.setPen(QPen(surface, 1));
            p.setBrush(surface);
            p.drawPolygon(DepthFace(e.left, e.peak, g.depth));
            p.drawPolygon(DepthFace(e.peak, e.right, g.depth));
            p.setPen(QPen(c.highColour.darker(140), 1));
            // The ridge along the back edge, drawn per share.
            p.drawPolyline(QPolygonF({e.left + g.depth, e.peak + g.depth, e.right + g.depth}));
        }
        const ChartColumn& last = columns.back();
        const AreaEdge e = AreaEdgeOf(data, g, last);
        p.setBrush(last.highColour.darker(130));
        p.drawPolygon(DepthFace(e.right, QPointF(last.right, baseY), g.depth));
    }
    for (const ChartColumn& c : columns) {
        const AreaEdge e = AreaEdgeOf(data, g, c);
        const QPolygonF shape({QPointF(c.left, baseY), e.left, e.peak, e.right, QPointF(c.right, baseY)});
        // Filled without smoothing, so that neighbouring shares meet without a light seam;
        // the smoothed outline on top keeps the edge clean.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        // One shading for the whole height, so that the shares do not show as stripes.
        const double far = c.high >= g.BaseValue() ? g.plot.top() : g.plot.bottom();
        p.setBrush(VerticalFill(c.highColour, far, baseY));
        p.drawPolygon(shape);
        // Smoothing is turned back on for the outline.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(c.highColour.darker(140), 1.5));
        p.drawPolyline(QPolygonF({e.left, e.peak, e.right}));
    }
}

// One pixel column from the base to the column's extremes.
void PaintSpans(QPainter& p, const ChartGeometry& g, const std::vector<ChartColumn>& columns)
{
    const double base = g.BaseValue();
    for (const ChartColumn& c : columns) {
        if (c.high > base)
            p.fillRect(QRectF(QPointF(c.left, g.Y(c.high)), QPointF(c.right, g.Y(base))), c.highColour);
        if (c.low < base)
            p.fillRect(QRectF(QPointF(c.left, g.Y(base)), QPointF(c.right, g.Y(c.low))), c.lowColour);
    }
}

// Lines --------------------------------------------------------------------------------------

void PaintLineOfPoints(QPainter& p, const ChartGeometry& g, const std::vector<ChartColumn>& columns)
{
    // Each point sits at its column's centre and high value.
    auto at = [&g](const ChartColumn& c) { return QPointF(c.centre, g.Y(c.high)); };
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const QPointF a = at(columns[i - 1]), b = at(columns[i]);
        // A segment takes the colour of its right-hand point.
        const QColor& colour = columns[i].highColour;
        if (!g.depth.isNull()) {
            p.setPen(QPen(colour.darker(130), 0));
            p.setBrush(colour.lighter(145));
            // A ribbon behind the segment shows the depth.
            p.drawPolygon(DepthFace(a, b, g.depth * 0.8));
        }
        p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    }
    // Markers are drawn only when a slot is at least kMarkerRoom wide; the loop above draws
    // nothing for a single column.
    if (columns.empty() || g.slot < kMarkerRoom)
        return;
    for (const ChartColumn& c : columns) {
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(c.highColour);
        p.drawEllipse(at(c), 3.8, 3.8);
    }
}

// Each column becomes an upright line from low to high in DominantColour. It is joined to the
// previous column's middle by a short line that starts one pixel left of this centre.
void PaintLineOfSpans(QPainter& p, const ChartGeometry& g, const std::vector<ChartColumn>& columns)
{
    const double base = g.BaseValue();
    double previous = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ChartColumn& c = columns[i];
        p.setPen(QPen(DominantColour(c, base), 1));
        const double top = g.Y(c.high), bottom = g.Y(c.low);
        if (i > 0)
            p.drawLine(QPointF(c.centre - 1, previous), QPointF(c.centre, (top + bottom) / 2));
        p.drawLine(QPointF(c.centre, top), QPointF(c.centre, bottom));
        previous = (top + bottom) / 2;
    }
}

void PaintSeries(QPainter& p, const ChartData& data, const ChartGeometry& g)
{
    const std::vector<ChartColumn> columns = ChartColumns(data, g);
    if (columns.empty())
        return;
    // Shaded shapes and depth faces only where a point has room to show them; narrower
    // points are drawn as plain columns, as cheap as the plot is wide.
    const bool perPoint = g.slot >= kShapeRoom;
    p.save();
    // Room for the markers of points at the ends of the axis.
    p.setClipRect(g.plot.adjusted(-5, g.depth.y() - 5, g.depth.x() + 5, 5));
    switch (data.Drawing()) {
    case ChartDrawing::Bars:
        PaintBars(p, g, columns);
        break;
    case ChartDrawing::Area:
        // Antialiasing only for the per-point shapes; bars keep the painter's current setting.
        p.setRenderHint(QPainter::Antialiasing, perPoint);
        perPoint ? PaintAreaOfPoints(p, data, g, columns) : PaintSpans(p, g, columns);
        break;
    case ChartDrawing::Lines:
        p.setRenderHint(QPainter::Antialiasing, perPoint);
        perPoint ? PaintLineOfPoints(p, g, columns) : PaintLineOfSpans(p, g, columns);
        break;
    }
    p.restore();
}

} // namespace

void PaintChart(QPainter& painter, const ChartData& data, const QRectF& area)
{
    const ChartGeometry g = LayoutChart(data, area);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PaintWalls(painter, g);
    PaintGridAndZero(painter, g, data.grid != 0);
    PaintValueAxis(painter, g, data.titles[kValueAxisTitle]);
    PaintCategoryAxis(painter, data, g);
    painter.setPen(QPen(kAxis, 1));
    // The left axis, and the base line at BaseValue, which is the plot's bottom edge only when
    // axisLow is 0 or more.
    painter.drawLine(g.plot.bottomLeft(), g.plot.topLeft());
    painter.drawLine(QPointF(g.plot.left(), g.Y(g.BaseValue())), QPointF(g.plot.right(), g.Y(g.BaseValue())));
    // The points last, so that no axis line or tick covers a marker at the axis' ends.
    PaintSeries(painter, data, g);
    // The title sits above the plot, outside the clip the series were drawn in.
    PaintTitle(painter, g, data.titles[kChartTitle]);
    painter.restore();
}

} // namespace pelumo

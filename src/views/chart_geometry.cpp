/*
 * Lays out a chart. LayoutChart trims the area by margins, by room for each title that is set and
 * by room for the tick texts. It gets a rounded scale from ChooseScale, takes off depth for the 3D
 * look and gives each point an equal slot. The returned ChartGeometry then maps values to y,
 * points to x and x back to points.
 */
#include "views/chart_geometry.h"

#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <cmath>

#include "views/chart_style.h"

namespace pelumo {

namespace {

constexpr double kPixelsPerTick = 42;

// Rounds range/ticks up to 1, 2, 5 or 10 times a power of ten. For example, range 230 over 5 ticks
// gives raw 46 and magnitude 10; 4.6 becomes 5, so the step is 50.
double NiceStep(double range, double ticks)
{
    const double raw = range / std::max(ticks, 1.0);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normalized = raw / magnitude;
    const double nice = normalized <= 1 ? 1 : normalized <= 2 ? 2 : normalized <= 5 ? 5 : 10;
    return nice * magnitude;
}

double WidestTickText(const ChartGeometry& g, const QFontMetricsF& metrics)
{
    const QLocale locale;
    return std::max(metrics.horizontalAdvance(locale.toString(g.axisLow, 'f', g.decimals)),
                    metrics.horizontalAdvance(locale.toString(g.axisHigh, 'f', g.decimals)));
}

} // namespace

double ChartGeometry::Y(double value) const
{
    // A linear map: axisLow lands on the plot's bottom edge and axisHigh on its top edge.
    return plot.bottom() - (value - axisLow) / (axisHigh - axisLow) * plot.height();
}

double ChartGeometry::BaseValue() const
{
    // With an axis of 5..20 the base is 5; with -10..-2 it is -2.
    return std::clamp(0.0, axisLow, axisHigh);
}

int ChartGeometry::PointAt(double x) const
{
    if (count == 0 || x < plot.left() || x >= plot.right())
        return -1;
    return std::min(count - 1, static_cast<int>((x - plot.left()) / slot));
}

void ChooseScale(double low, double high, double plotHeight, ChartGeometry& g)
{
    // Also true for NaN limits; equal or reversed limits become a one-unit range above low.
    if (!(high > low)) {
        high = low + 1;
    }
    g.step = NiceStep(high - low, std::floor(plotHeight / kPixelsPerTick));
    // A tiny allowance so that a limit that is already a multiple of the step stays the end.
    const double slack = g.step * 1e-9;
    g.axisLow = std::floor((low + slack) / g.step) * g.step;
    g.axisHigh = std::ceil((high - slack) / g.step) * g.step;
    if (g.axisHigh <= g.axisLow)
        g.axisHigh = g.axisLow + g.step;
    // A step of 0.5 gives 1 decimal, 0.05 gives 2 and 50 gives 0. The 1e-9 keeps an exact power of
    // ten such as 0.1 from losing its digit to rounding in log10.
    g.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(g.step) + 1e-9)));
}

ChartGeometry LayoutChart(const ChartData& data, const QRectF& area)
{
    using namespace chartstyle;
    ChartGeometry g;
    g.area = area;
    g.count = static_cast<int>(data.points.size());
    const QFontMetricsF title(TitleFont()), axisTitle(AxisTitleFont()), tick(TickFont());

    QRectF plot = area.adjusted(kMargin, kMargin, -kMargin * 2, -kMargin);
    if (!data.titles[kChartTitle].isEmpty())
        plot.setTop(plot.top() + title.height() + 10);
    if (!data.titles[kCategoryAxisTitle].isEmpty())
        plot.setBottom(plot.bottom() - axisTitle.height() - 4);
    plot.setBottom(plot.bottom() - tick.height() - kTickGap - 2);
    if (!data.titles[kValueAxisTitle].isEmpty())
        plot.setLeft(plot.left() + axisTitle.height() + 6);

    // The scale is chosen before the left edge is set, because the width of the tick texts depends
    // on the scale's ends and decimals.
    ChooseScale(data.lowerLimit, data.upperLimit, plot.height(), g);
    plot.setLeft(plot.left() + WidestTickText(g, tick) + kTickGap + 4);

    if (data.Is3D()) {
        // A plot 400 wide gets a depth of 10.
        const double d = std::clamp(plot.width() * 0.025, 6.0, 16.0);
        g.depth = QPointF(d, -d);
        plot.setRight(plot.right() - d);
        plot.setTop(plot.top() + d);
    }
    if (plot.width() < 1)
        plot.setWidth(1);
    if (plot.height() < 1)
        plot.setHeight(1);
    g.plot = plot;
    // Without points, the one slot is the whole width.
    g.slot = g.count > 0 ? plot.width() / g.count : plot.width();
    return g;
}

} // namespace pelumo

/*
 * Reduces the chart's points to the columns the painter draws, using the slot width and plot width
 * from the geometry. While each point's slot is at least one pixel wide, every point gets its own
 * column. Otherwise the points are split into runs of one pixel each, and each column keeps the
 * lowest and highest value of its run with the colours of those points.
 */
#include "views/chart_columns.h"

#include <cmath>

#include "views/chart_style.h"

namespace pelumo {

namespace {

ChartColumn PointColumn(const ChartData& data, const ChartGeometry& g, int i)
{
    const ChartPoint& p = data.points[static_cast<std::size_t>(i)];
    ChartColumn c;
    c.left = g.plot.left() + i * g.slot;
    c.right = c.left + g.slot;
    c.centre = g.X(i);
    c.low = c.high = p.value;
    c.lowColour = c.highColour = chartstyle::DisplayTone(p.colour);
    c.first = c.last = i;
    return c;
}

ChartColumn PixelColumn(const ChartData& data, const ChartGeometry& g, int pixel, int first, int last)
{
    // Strict comparisons keep the earliest point when several share the lowest or highest value.
    int lowest = first, highest = first;
    for (int i = first + 1; i <= last; ++i) {
        const double value = data.points[static_cast<std::size_t>(i)].value;
        if (value < data.points[static_cast<std::size_t>(lowest)].value)
            lowest = i;
        if (value > data.points[static_cast<std::size_t>(highest)].value)
            highest = i;
    }
    ChartColumn c;
    c.left = g.plot.left() + pixel;
    c.right = c.left + 1;
    c.centre = c.left + 0.5;
    c.low = data.points[static_cast<std::size_t>(lowest)].value;
    c.high = data.points[static_cast<std::size_t>(highest)].value;
    c.lowColour = chartstyle::DisplayTone(data.points[static_cast<std::size_t>(lowest)].colour);
    c.highColour = chartstyle::DisplayTone(data.points[static_cast<std::size_t>(highest)].colour);
    c.first = first;
    c.last = last;
    return c;
}

} // namespace

std::vector<ChartColumn> ChartColumns(const ChartData& data, const ChartGeometry& g)
{
    std::vector<ChartColumn> columns;
    if (g.count == 0)
        return columns;
    if (g.slot >= 1) {
        columns.reserve(static_cast<std::size_t>(g.count));
        for (int i = 0; i < g.count; ++i)
            columns.push_back(PointColumn(data, g, i));
        return columns;
    }
    const int pixels = static_cast<int>(std::floor(g.plot.width()));
    columns.reserve(static_cast<std::size_t>(pixels));
    for (int pixel = 0; pixel < pixels; ++pixel) {
        // Integer division splits the points into consecutive runs that together cover each point
        // once: 10 points over 4 pixels give the runs 0 to 1, 2 to 4, 5 to 6 and 7 to 9. The long
        // long product cannot overflow int, and a pixel whose run is empty gets no column.
        const int first = static_cast<int>(static_cast<long long>(pixel) * g.count / pixels);
        const int end = static_cast<int>(static_cast<long long>(pixel + 1) * g.count / pixels);
        if (end > first)
            columns.push_back(PixelColumn(data, g, pixel, first, end - 1));
    }
    return columns;
}

QColor DominantColour(const ChartColumn& column, double base)
{
    // A tie goes to the colour of the high value.
    return std::abs(column.high - base) >= std::abs(column.low - base) ? column.highColour
                                                                        : column.lowColour;
}

} // namespace pelumo

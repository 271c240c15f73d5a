#pragma once
// The points as the chart draws them: one column per point while every point has at
// least a pixel of room, otherwise one column per pixel holding the lowest and highest
// value of its points. So the drawing costs as much as the plot is wide, however many
// points the chart holds.

#include <QColor>

#include <vector>

#include "views/chart_data.h"
#include "views/chart_geometry.h"

namespace pelumo {

struct ChartColumn {
    double left = 0, right = 0;   // horizontal extent in the plot
    double centre = 0;
    double low = 0, high = 0;     // lowest and highest value
    QColor lowColour, highColour; // of the points holding them
    int first = 0, last = 0;      // points in the column
};

std::vector<ChartColumn> ChartColumns(const ChartData& data, const ChartGeometry& geometry);

// The colour of the column's value farthest from the base: what a thin line shows.
QColor DominantColour(const ChartColumn& column, double base);

} // namespace pelumo

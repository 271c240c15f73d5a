#pragma once
// Where the parts of a chart go inside a rectangle: the titles, the value axis with its
// rounded scale, the plot area and, for the 3D look, the depth of the back plane.

#include <QRectF>

#include "views/chart_data.h"

namespace pelumo {

struct ChartGeometry {
    QRectF area;          // everything
    QRectF plot;          // the front plane of the plot
    QPointF depth;        // offset of the back plane (right and up); null when flat
    double axisLow = 0;   // value at the bottom of the plot
    double axisHigh = 1;  // value at the top
    double step = 1;      // between two value ticks
    int decimals = 0;     // of the tick texts
    int count = 0;        // points
    double slot = 0;      // horizontal room of one point

    double X(int point) const { return plot.left() + (point + 0.5) * slot; }
    double Y(double value) const;
    // The value the bars and areas grow from: 0, or the nearest end of the axis.
    double BaseValue() const;
    // The point under an x position of the plot, or -1.
    int PointAt(double x) const;
};

// The rounded scale for a value range and the room for its ticks.
void ChooseScale(double low, double high, double plotHeight, ChartGeometry& geometry);
ChartGeometry LayoutChart(const ChartData& data, const QRectF& area);

} // namespace pelumo

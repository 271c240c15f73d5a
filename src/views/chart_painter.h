#pragma once
// Draws a chart into any rectangle of any paint device: the widget, an image for the
// clipboard, a printer page.

#include <QRectF>

#include "views/chart_data.h"

class QPainter;

namespace pelumo {

void PaintChart(QPainter& painter, const ChartData& data, const QRectF& area);

} // namespace pelumo

/*
 * Holds a band's labels and paints the band at a given origin: background first, then labels, then
 * the frame on top.
 */
#include "printing/report/report_band.h"

#include <QPainter>

namespace pelumo {

TReportLabel& TReportBand::AddLabel(const QString& name, double left, double top, double width,
                                    double heightMm)
{
    return labels_.emplace_back(name, left, top, width, heightMm);
}

TReportLabel* TReportBand::Label(const QString& name)
{
    // The first label of that name wins, so later labels with a duplicate name cannot be reached
    // by name.
    for (auto& label : labels_) {
        if (label.Name() == name)
            return &label;
    }
    return nullptr;
}

void TReportBand::Paint(QPainter& painter, QPointF origin, double width,
                        const PrintContext& context) const
{
    const QRectF area(origin, QSizeF(width, MmToUnits(height)));
    if (color != Qt::white)
        painter.fillRect(area, color);
    for (const auto& label : labels_)
        label.Paint(painter, origin, context);
    PaintFrame(painter, area, frame);
}

} // namespace pelumo

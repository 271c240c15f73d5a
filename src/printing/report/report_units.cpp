#include "printing/report/report_units.h"

#include <cmath>

namespace pelumo {

QFont ReportFont::PageFont() const
{
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(pointSize * kMmPerPoint * kUnitsPerMm)));
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void PlayPage(QPainter& painter, const QPicture& page, double deviceUnitsPerMm)
{
    // Replaying a picture scales it by the device's resolution over the resolution that
    // pictures are recorded in; that factor is taken out again here.
    const double deviceDpi = painter.device()->logicalDpiX();
    const double pictureDpi = QPicture().logicalDpiX();
    const double scale = deviceUnitsPerMm / kUnitsPerMm * pictureDpi / deviceDpi;
    painter.save();
    // A page records only what it changes: it starts from black lines and no fill
    // whatever the painter held before.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, page);
    painter.restore();
}

} // namespace pelumo

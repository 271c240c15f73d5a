/*
 * Builds the chart's fonts from one helper that sets Arial, a pixel size and the weight. It also
 * maps point colours to their display tones, swapping only exact colour matches.
 */
#include "views/chart_style.h"

namespace pelumo::chartstyle {

namespace {

QFont SansFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QColor DisplayTone(const QColor& colour)
{
    if (colour == QColor(0xFF, 0x00, 0x00))
        return QColor(0xDC, 0x2F, 0x26);
    if (colour == QColor(0x00, 0x00, 0xFF))
        return QColor(0x1F, 0x5F, 0xD6);
    return colour;
}

QFont TitleFont() { return SansFont(16, true); }
QFont AxisTitleFont() { return SansFont(12, true); }
QFont TickFont() { return SansFont(11, false); }

} // namespace pelumo::chartstyle

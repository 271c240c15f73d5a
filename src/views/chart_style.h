#pragma once
// Fonts and colours of the chart, in pixel sizes so that the picture scales as a whole
// onto a printer page or into a larger image.

#include <QColor>
#include <QFont>

namespace pelumo::chartstyle {

QFont TitleFont();
QFont AxisTitleFont();
QFont TickFont();

// The tone a point colour is drawn in: the program's pure red and blue are softened to
// shades that read well on screen and paper; other colours stay as they are.
QColor DisplayTone(const QColor& colour);

inline constexpr double kMargin = 10;
inline constexpr double kTickGap = 6;
inline const QColor kText(0x30, 0x36, 0x40);
inline const QColor kAxis(0x70, 0x78, 0x84);
inline const QColor kGridLine(0xC4, 0xCA, 0xD4);
inline const QColor kPlotBackground(0xFF, 0xFF, 0xFF);
inline const QColor kBackWallTop(0xF7, 0xF8, 0xFB);
inline const QColor kBackWallBottom(0xE8, 0xEC, 0xF2);
inline const QColor kSideWall(0xDC, 0xE1, 0xE9);
inline const QColor kFloor(0xCC, 0xD3, 0xDD);

} // namespace pelumo::chartstyle

#pragma once
// The glyphs of the chart toolbar, drawn in code so that they stay sharp at any scale.

#include <QIcon>

namespace pelumo {

enum class ChartGlyph { CopyPicture, CopyData, Print, Area, Bar, Line, Depth, Select };

QIcon ChartToolIcon(ChartGlyph glyph);

} // namespace pelumo

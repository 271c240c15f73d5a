#pragma once
// The glyphs of the chart toolbar and the list export, drawn in code so that they stay sharp at any scale.

#include <QIcon>

namespace pelumo {

enum class ChartGlyph { CopyPicture, CopyData, Print, Area, Bar, Line, Depth, Select, Export };

QIcon ChartToolIcon(ChartGlyph glyph);

} // namespace pelumo

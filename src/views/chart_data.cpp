/*
 * Picks the drawing from the low byte of the type; any value other than lines or area draws bars.
 */
#include "views/chart_data.h"

namespace pelumo {

ChartDrawing ChartData::Drawing() const
{
    switch (type & charttype::kDrawingMask) {
    case charttype::kLines: return ChartDrawing::Lines;
    case charttype::kArea: return ChartDrawing::Area;
    default: return ChartDrawing::Bars;
    }
}

} // namespace pelumo

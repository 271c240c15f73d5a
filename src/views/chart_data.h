#pragma once
// What the chart shows: the points with their values, colours and labels, the three
// titles, the value axis limits and the drawing type.

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

namespace pelumo {

// The drawing type: the low byte selects the drawing, ChartType3D adds the depth look.
namespace charttype {
inline constexpr std::uint16_t kLines = 0x0001;
inline constexpr std::uint16_t kBars = 0x0002;
inline constexpr std::uint16_t kArea = 0x0006;
inline constexpr std::uint16_t k3D = 0x0100;
inline constexpr std::uint16_t kDrawingMask = 0x00FF;
// Always set by the program; they change nothing in the drawing.
inline constexpr std::uint16_t kAlways = 0xC000;
} // namespace charttype

enum class ChartDrawing { Lines, Bars, Area };

// Title slots.
inline constexpr int kValueAxisTitle = 0;
inline constexpr int kChartTitle = 2;
inline constexpr int kCategoryAxisTitle = 3;
inline constexpr int kTitleSlots = 4;

struct ChartPoint {
    double value = 0;
    QColor colour;
    QString label;    // short, on the category axis
    QString legend;   // long, as the tooltip over the point
};

struct ChartData {
    std::vector<ChartPoint> points;
    QString titles[kTitleSlots];
    double lowerLimit = 0;
    double upperLimit = 0;
    std::uint16_t type = charttype::kAlways | charttype::kBars | charttype::k3D;
    int grid = 0;

    ChartDrawing Drawing() const;
    bool Is3D() const { return (type & charttype::k3D) != 0; }
};

} // namespace pelumo

// The chart control drawn into images: blue and red points appear where the data put them
// for every drawing, flat and with depth; many points fold into pixel columns; the value
// axis spans the limits; tooltips name the point under the mouse.
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>

#include <gtest/gtest.h>

#include "qstring_printer.h"
#include "views/chart_columns.h"
#include "views/chart_fx.h"
#include "views/chart_geometry.h"
#include "views/chart_painter.h"

namespace {

using pelumo::ChartData;
using pelumo::ChartGeometry;
using pelumo::TChartFX;

// A pixel counts as blue when its blue value exceeds red by more than 40 and green by more than
// 20. Red needs a lead of more than 60 over both green and blue; for example, qRgb(200, 40, 40)
// counts as red.
bool Bluish(QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 20; }
bool Reddish(QRgb c) { return qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60; }

// Negative values get the red colour and the others blue. Labels are i × 10 and legends
// "n.Ablesung". Low starts at 0 and high at 0.1, so the axis limits always take in 0 and at least
// 0.1. For {12.5, -3} they become -3 and 12.5.
void Load(TChartFX& chart, const std::vector<double>& values)
{
    chart.OpenData(pelumo::kLoadValues, 1, 1);
    chart.OpenData(pelumo::kLoadLabels, static_cast<int>(values.size()), 1);
    double low = 0, high = 0.1;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const double v = values[static_cast<std::size_t>(i)];
        chart.SetPointValue(i, v);
        chart.SetPointColor(i, v < 0 ? pelumo::kBackPaymentRed : pelumo::kCreditBlue);
        chart.SetPointLabel(i, QString::number(i * 10));
        chart.SetPointLegend(i, QStringLiteral("%1.Ablesung").arg(i + 1));
        low = std::min(low, v);
        high = std::max(high, v);
    }
    chart.SetAxisLimit(0, low);
    chart.SetAxisLimit(1, high);
    chart.CloseData(pelumo::kLoadValues);
    chart.CloseData(pelumo::kLoadLabels);
    chart.SetTitle(pelumo::kChartTitle, QStringLiteral("Plus Minus in EUR"));
    chart.SetTitle(pelumo::kValueAxisTitle, QStringLiteral("EUR"));
    chart.SetTitle(pelumo::kCategoryAxisTitle, QStringLiteral("Anzahl der Tage zwischen den Ablesungen"));
    chart.SetGrid(1);
}

// type goes to SetType_. name labels the failure messages and, with blanks turned into
// underscores, the test name.
struct Drawing {
    std::uint16_t type;
    const char* name;
};

class ChartDrawingTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(ChartDrawingTest, EveryPointShowsInItsColourWhereItsValueIs)
{
    const std::vector<double> values = {50, -30, 80, -60, 20, 65, -10};
    TChartFX chart;
    Load(chart, values);
    chart.SetType_(GetParam().type);
    const QSize size(900, 520);
    const QImage image = chart.Picture(size).convertToFormat(QImage::Format_RGB32);
    const ChartGeometry g = pelumo::LayoutChart(chart.Data(), QRectF(QPointF(0, 0), QSizeF(size)));
    // In the types used here, the low byte 1 means lines, 2 bars and 6 area; the 3D variants add
    // 0x100.
    const bool lines = (GetParam().type & 0xFF) == 1;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const double v = values[static_cast<std::size_t>(i)];
        // For v = 80, y lies a quarter of the way from g.Y(80) towards g.Y(0). For a negative bar
        // this moves down from the zero line, so the probe lands inside the bar either way.
        const double peak = g.Y(v), base = g.Y(0);
        // On the marker of a line; inside a bar or area, a quarter of the way from its top.
        const double y = lines ? peak : peak + (base - peak) * 0.25;
        const QRgb pixel = image.pixel(static_cast<int>(g.X(i)), static_cast<int>(y));
        if (v < 0)
            EXPECT_TRUE(Reddish(pixel)) << GetParam().name << " point " << i << " " << std::hex << pixel;
        else
            EXPECT_TRUE(Bluish(pixel)) << GetParam().name << " point " << i << " " << std::hex << pixel;
    }
}

// The name generator exists because googletest parameter names may hold only letters, digits and
// underscores, hence the blanks are replaced.
INSTANTIATE_TEST_SUITE_P(
    FlatAnd3D, ChartDrawingTest,
    ::testing::Values(Drawing{0xC006, "area"}, Drawing{0xC106, "area 3D"}, Drawing{0xC002, "bars"},
                      Drawing{0xC102, "bars 3D"}, Drawing{0xC001, "lines"}, Drawing{0xC101, "lines 3D"}),
    [](const ::testing::TestParamInfo<Drawing>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(ChartControl, ManyPointsFoldIntoPixelColumnsAndKeepTheirColours)
{
    // 9,999 points on a plot a few hundred pixels wide: the first half owes, the second is in credit.
    std::vector<double> values(9999);
    // values.size() / 2 is 4999. Points 0 to 4998 lie between -106 and -100, and points 4999 to
    // 9998 between 100 and 104.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = i < values.size() / 2 ? -100.0 - static_cast<double>(i % 7) : 100.0 + static_cast<double>(i % 5);
    TChartFX chart;
    Load(chart, values);
    for (std::uint16_t type : {0xC002, 0xC106, 0xC001}) {
        chart.SetType_(type);
        const QSize size(640, 400);
        const ChartGeometry g = pelumo::LayoutChart(chart.Data(), QRectF(QPointF(0, 0), QSizeF(size)));
        const auto columns = pelumo::ChartColumns(chart.Data(), g);
        // There must be no more columns than the plot has pixels across, and together they must
        // run from the first point, 0, to the last, 9998.
        EXPECT_LE(static_cast<double>(columns.size()), g.plot.width());
        EXPECT_EQ(columns.front().first, 0);
        EXPECT_EQ(columns.back().last, 9998);
        const QImage image = chart.Picture(size).convertToFormat(QImage::Format_RGB32);
        // Inside the bars and areas; on the line, which runs along the values.
        const bool lines = type == 0xC001;
        // Lines are probed at -103 and 102, inside the band the values cover. Bars and areas are
        // probed at ±50, inside their fill. Point 1000 lies in the red half and point 9000 in the
        // blue half.
        const int y1 = static_cast<int>(g.Y(lines ? -103 : -50)), y2 = static_cast<int>(g.Y(lines ? 102 : 50));
        const int early = static_cast<int>(g.X(1000)), late = static_cast<int>(g.X(9000));
        EXPECT_TRUE(Reddish(image.pixel(early, y1))) << std::hex << type;
        EXPECT_TRUE(Bluish(image.pixel(late, y2))) << std::hex << type;
    }
}

TEST(ChartControl, TheValueAxisSpansTheLimitsAndAnEmptyChartReachesFromZeroToATenth)
{
    ChartGeometry g;
    // The axis must cover both limits, but its top must stay below 1000.
    pelumo::ChooseScale(-1279.5, 0.1, 400, g);
    EXPECT_LE(g.axisLow, -1279.5);
    EXPECT_GE(g.axisHigh, 0.1);
    EXPECT_LT(g.axisHigh, 1000);

    TChartFX chart;
    // An empty load leaves the limits that Load starts with, 0 and 0.1. The chart must still draw
    // a picture.
    Load(chart, {});
    EXPECT_EQ(chart.PointCount(), 0);
    const ChartGeometry empty = pelumo::LayoutChart(chart.Data(), QRectF(0, 0, 600, 400));
    EXPECT_EQ(empty.axisLow, 0);
    EXPECT_NEAR(empty.axisHigh, 0.1, 1e-12);
    EXPECT_FALSE(chart.Picture(QSize(600, 400)).isNull());
}

TEST(ChartControl, OpeningTheValuesAgainStartsANewSetOfPoints)
{
    TChartFX chart;
    // The second load replaces the first: two points, value 8 and label "10" (1 × 10) for point 1,
    // and blue for 7.
    Load(chart, {1, 2, 3, 4});
    Load(chart, {7, 8});
    EXPECT_EQ(chart.PointCount(), 2);
    EXPECT_EQ(chart.PointValue(1), 8);
    EXPECT_EQ(chart.PointLabel(1), QStringLiteral("10"));
    EXPECT_EQ(chart.PointColor(0), pelumo::kCreditBlue);
    // Load has already closed the values, so closing them again returns false.
    EXPECT_FALSE(chart.CloseData(pelumo::kLoadValues));
}

TEST(ChartControl, TheTooltipOverAPointNamesItsReadingAndValue)
{
    TChartFX chart;
    Load(chart, {12.5, -3});
    chart.SetType_(0xC002);
    // The widget is sized and shown before the tooltip event is sent, and the layout is taken from
    // its own rectangle.
    chart.resize(600, 400);
    chart.show();
    const ChartGeometry g = pelumo::LayoutChart(chart.Data(), QRectF(chart.rect()));
    // The y of -1.5 lies halfway into the bar of the second point, -3. The expected tooltip gives
    // that point's legend and value.
    const QPoint over(static_cast<int>(g.X(1)), static_cast<int>(g.Y(-1.5)));
    QHelpEvent help(QEvent::ToolTip, over, chart.mapToGlobal(over));
    QApplication::sendEvent(&chart, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("2.Ablesung\n-3"));
    QToolTip::hideText();
}

TEST(ChartControl, CopiesThePictureAndTheDataToTheClipboard)
{
    TChartFX chart;
    Load(chart, {0, 100.0 / 30, -1279.5});
    chart.resize(500, 300);
    chart.CopyPicture();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(500, 300));
    chart.CopyData();
    // The picture copied has the widget's size. The data copy is tab-separated with CRLF line
    // ends; values use a decimal comma and at most four decimals, so 100 / 30 becomes 3,3333.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Ablesung\tEUR\r\n1.Ablesung\t0\r\n2.Ablesung\t3,3333\r\n3.Ablesung\t-1279,5\r\n"));
}

} // namespace

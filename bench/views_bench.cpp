// The list and the chart on a reading file of the largest size a file can hold (9,999
// readings): filling the list and computing the chart against a plain walk over the same
// file in index order, and a chart repaint of 9,999 points against one of 1,000.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <memory>
#include <string>

#include "reading_tables.h"
#include "views/chart_fx.h"
#include "views/chart_page.h"
#include "views/chart_painter.h"
#include "views/reading_grid.h"
#include "views/reading_list_model.h"
#include "views/reading_walk.h"
#include "xbase/component/tz_dbf.h"

namespace {

constexpr int kReadings = 9999;

// The benchmark file, opened once as the main window opens it.
xbase::TTzDbf& ReadingFile()
{
    static const std::unique_ptr<xbase::TTzDbf> table = benchdata::OpenReadingFile(kReadings);
    return *table;
}

pelumo::ViewContext Context()
{
    pelumo::ViewContext context;
    context.table = &ReadingFile();
    context.kindName = QStringLiteral("Strom");
    context.unitText = QStringLiteral("kWh");
    context.currencyText = QStringLiteral("EUR");
    context.firstReadingDate = QStringLiteral("01.01.1990");
    return context;
}

void BM_PlainScan(benchmark::State& state)
{
    xbase::TTzDbf& table = ReadingFile();
    for (auto _ : state) {
        int records = 0;
        for (table.GoTop(); !table.dEOF(); table.Skip(1))
            ++records;
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMillisecond);

// The walk the list and the chart share, visiting every reading without reading a field.
void BM_WalkReadings(benchmark::State& state)
{
    const pelumo::ViewContext context = Context();
    for (auto _ : state) {
        const int visited = pelumo::WalkReadings(*context.table, context.firstReadingDate, context.progress,
                                                 [](const pelumo::ReadingCursor&, long) {});
        benchmark::DoNotOptimize(visited);
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}
BENCHMARK(BM_WalkReadings)->Unit(benchmark::kMillisecond);

void BM_SetzeGrid(benchmark::State& state)
{
    pelumo::TReadingGrid grid;
    grid.SetContext(Context());
    for (auto _ : state)
        grid.SetzeGrid();
    if (grid.Model().rowCount() != kReadings)
        state.SkipWithError("the list does not hold every reading");
    state.SetItemsProcessed(state.iterations() * kReadings);
}
BENCHMARK(BM_SetzeGrid)->Unit(benchmark::kMillisecond);

void BM_BerechneGrafik(benchmark::State& state)
{
    pelumo::TChartPage page;
    page.SetContext(Context());
    page.WaehleAnzeige(static_cast<int>(state.range(0)));
    for (auto _ : state)
        page.BerechneGrafik();
    if (page.Chart().PointCount() != kReadings)
        state.SkipWithError("the chart does not hold every reading");
    state.SetItemsProcessed(state.iterations() * kReadings);
}
BENCHMARK(BM_BerechneGrafik)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

// A repaint of the chart as the widget does it, at a usual window size.
void BM_ChartRepaint(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const auto type = static_cast<std::uint16_t>(state.range(1));
    pelumo::TChartFX chart;
    chart.OpenData(pelumo::kLoadValues, 1, 1);
    chart.OpenData(pelumo::kLoadLabels, points, 1);
    for (int i = 0; i < points; ++i) {
        const double value = (i % 97) - 40.0;
        chart.SetPointValue(i, value);
        chart.SetPointColor(i, value < 0 ? pelumo::kBackPaymentRed : pelumo::kCreditBlue);
        chart.SetPointLabel(i, QString::number(20 + i % 15));
    }
    chart.SetAxisLimit(0, -40);
    chart.SetAxisLimit(1, 56);
    chart.CloseData(pelumo::kLoadValues);
    chart.CloseData(pelumo::kLoadLabels);
    chart.SetType_(type);
    chart.SetGrid(1);
    QImage image(1180, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        pelumo::PaintChart(painter, chart.Data(), QRectF(image.rect()));
    }
}
BENCHMARK(BM_ChartRepaint)
    ->ArgsProduct({{1000, 9999}, {0xC102, 0xC106, 0xC101, 0xC002}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    benchdata::PinSettings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

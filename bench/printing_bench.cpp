// The printed consumption list over 9,999 readings (about 340 pages): time and page store
// memory per page for the whole report, and the time until the preview can show page one.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>

#include <memory>

#include "printing/form_report.h"
#include "reading_tables.h"
#include "xbase/component/tz_dbf.h"
#include "xbase/engine.h"

namespace {

constexpr std::int64_t kReadings = 9999;

class OpenReadings {
public:
    OpenReadings() : table_(benchdata::OpenReadingFile(kReadings)) {}
    ~OpenReadings() { table_->SetActive(false); }
    xbase::TTzDbf& Table() { return *table_; }

private:
    std::unique_ptr<xbase::TTzDbf> table_;
};

pelumo::ConsumptionListSettings Settings()
{
    pelumo::ConsumptionListSettings settings;
    settings.kindName = QStringLiteral("Strom");
    settings.unitText = QStringLiteral("kWh");
    settings.currencyText = QStringLiteral("EUR");
    settings.dataFileName = QStringLiteral("bench.dbf");
    return settings;
}

void BM_ListReportAllPages(benchmark::State& state)
{
    OpenReadings readings;
    int pages = 0;
    double bytes = 0;
    for (auto _ : state) {
        pelumo::TFormReport form(readings.Table(), Settings());
        form.QuickRep1.Prepare();
        pages = form.QuickRep1.Pages().PageCount();
        bytes = 0;
        for (int n = 1; n <= pages; ++n)
            bytes += form.QuickRep1.Pages().Page(n)->size();
    }
    state.counters["pages"] = pages;
    state.counters["bytes_per_page"] = bytes / pages;
    // Seconds of CPU time per page.
    state.counters["per_page"] = benchmark::Counter(
        pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListReportAllPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListReportFirstPage(benchmark::State& state)
{
    OpenReadings readings;
    for (auto _ : state) {
        pelumo::TFormReport form(readings.Table(), Settings());
        // The preview hook is reached as soon as page one exists.
        form.QuickRep1.OnPreview = [](pelumo::TBandedReport&) {};
        benchmark::DoNotOptimize(form.QuickRep1.Preview());
    }
}
BENCHMARK(BM_ListReportFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    xbase::InitEngine();
    benchdata::PinSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

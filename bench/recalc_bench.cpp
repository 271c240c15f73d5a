// One full recalculation over a file of 100,000 readings appended in date order.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bookkeeping/core/index_upkeep.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/recalculation.h"
#include "xbase/dates.h"
#include "xbase/engine.h"
#include "xbase/errors.h"
#include "xbase/tz_dbf.h"

namespace {

namespace f = bookkeeping::field;

// Deletes and recreates the folder on each call, so no file from an earlier run is reused. It
// returns the base path without an extension, and the caller adds ".dbf" to it and hands the bare
// base to Pruefe_Index.
std::string CreateReadings(int count)
{
    const auto folder = std::filesystem::temp_directory_path() / "pelumo-recalc-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string base = (folder / "konto").string();
    xbase::TTzDbf table("Bench");
    table.SetDbfFileName(base + ".dbf");
    table.DbfFields = bookkeeping::ReadingFieldLines();
    table.SetExclusive(true);
    table.SetActive(true);
    // Pruefe_Index runs before the first Append, so the records are appended with the index
    // already in place.
    bookkeeping::Pruefe_Index(table, base);
    const long firstDay = xbase::DayNumber(1990, 1, 1);
    for (int i = 0; i < count; ++i) {
        table.ClearRecord();
        // Three readings a day from firstDay onwards, with the count rising by 7. For example, i =
        // 5 falls on day firstDay + 1 with count 1035.
        table.SetDField(f::kDatum, xbase::DayNumberToDateText(firstDay + i / 3));
        table.SetLongField(f::kZaehlNeu, 1000 + i * 7);
        table.SetRealField(f::kPreisKwh, 0.25);
        table.SetRealField(f::kGrundpreis, 120.0);
        table.SetLongField(f::kMWSt, 16);
        table.SetRealField(f::kAbschlag, 50.0);
        table.Append();
    }
    return base;
}

void BM_RecalculateHundredThousandReadings(benchmark::State& state)
{
    xbase::InitEngine();
    xbase::SetDateForm(5);
    xbase::SetCentury(true);
    xbase::SetEpoch(1970);
    xbase::SetErrorRaising(false);
    // The file is built once, before the timing loop, so only the recalculation is timed.
    const std::string base = CreateReadings(100000);
    xbase::TTzDbf table("Bench");
    table.SetDbfFileName(base + ".dbf");
    table.SetExclusive(true);
    table.SetHideDeletedRecs(true);
    table.SetActive(true);
    bookkeeping::Pruefe_Index(table, base);
    for (auto _ : state)
        benchmark::DoNotOptimize(bookkeeping::BerechneAblesungen(table).completed);
}
// The count of three iterations is fixed, so the library does not choose how many runs to make.
BENCHMARK(BM_RecalculateHundredThousandReadings)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

/*
 * Builds the benchmark reading tables and their index in a scratch folder under the system temp
 * directory, and reuses them on later runs because each maker returns early when its file already
 * exists. ReadingIndex calls ReadingTable first, and OpenReadingFile calls ReadingIndex before
 * opening, because the index maker opens the table in work area 1 itself. PinSettings fixes the
 * engine's date and error settings, and ReadingTable calls it before any file is made.
 */
#include "reading_tables.h"

#include <filesystem>

#include "bookkeeping/core/reading_schema.h"
#include "xbase/base/dates.h"
#include "xbase/engine.h"
#include "xbase/base/errors.h"
#include "xbase/ndx/ndx.h"
#include "xbase/table/table.h"

namespace benchdata {

namespace {

constexpr long kFirstDay = 2447893;   // 1 January 1990

// Fills the current record for reading i with a date, a meter count and a reading number. Three
// readings share each day (i / 3), the meter count rises by 7 per reading, and the reading number
// cycles through 1..9999. For example, i = 10000 gives day kFirstDay + 3333, count 71000 and
// number 2.
void FillReading(std::int64_t i)
{
    xbase::ClearRecord();
    const long day = kFirstDay + static_cast<long>(i / 3);
    xbase::SetFieldText(xbase::FieldNo("datum"), xbase::DayNumberToDateText(day));
    xbase::SetFieldNumber(xbase::FieldNo("zaehlneu"), 1000 + static_cast<double>(i) * 7);
    xbase::SetFieldNumber(xbase::FieldNo("ablesenr"), static_cast<double>((i % 9999) + 1));
    xbase::SetFieldNumber(xbase::FieldNo("preiskwh"), 0.2512);
    xbase::SetFieldNumber(xbase::FieldNo("grundpreis"), 120.0);
    xbase::SetFieldNumber(xbase::FieldNo("mwst"), 19);
    xbase::SetFieldNumber(xbase::FieldNo("abschlag"), 50.0);
    xbase::SetFieldText(xbase::FieldNo("waehrung"), "EUR");
}

} // namespace

void PinSettings()
{
    // The flag makes InitEngine run only once per process, while the settings below are applied
    // again on every call.
    static bool initialised = false;
    if (!initialised) {
        xbase::InitEngine();
        initialised = true;
    }
    xbase::SetDateForm(5);
    xbase::SetCentury(true);
    xbase::SetEpoch(1970);
    xbase::SetErrorRaising(true);
}

std::string ScratchFile(const std::string& name)
{
    const auto folder = std::filesystem::temp_directory_path() / "pelumo-bench";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

void AppendReadings(const std::string& file, std::int64_t records)
{
    xbase::TableDescriptor descriptor;
    xbase::CreateDbf(descriptor, file, bookkeeping::ReadingFieldDefs());
    xbase::Select(1);
    xbase::USE(file + " EXCLUSIVE");
    // Records go in one Append at a time, so BM_Append times this same loop.
    for (std::int64_t i = 0; i < records; ++i) {
        FillReading(i);
        xbase::Append();
    }
    xbase::CloseArea();
}

std::string ReadingTable(std::int64_t records)
{
    PinSettings();
    const std::string file = ScratchFile("readings_" + std::to_string(records) + ".dbf");
    if (!std::filesystem::exists(file))
        AppendReadings(file, records);
    return file;
}

std::string ReadingIndex(std::int64_t records)
{
    const std::string table = ReadingTable(records);
    const std::string index = ScratchFile("readings_" + std::to_string(records) + ".ndx");
    // The index is built in work area 1 and the area is closed again, so the caller's next USE
    // starts from a free area.
    if (!std::filesystem::exists(index)) {
        xbase::Select(1);
        xbase::USE(table + " EXCLUSIVE");
        xbase::MakeIndex(index, bookkeeping::kReadingIndexKey);
        xbase::CloseArea();
    }
    return index;
}

std::unique_ptr<xbase::TTzDbf> OpenReadingFile(std::int64_t records)
{
    // Making the index opens the table by itself, so it comes first.
    const std::string index = ReadingIndex(records);
    auto table = std::make_unique<xbase::TTzDbf>("StromDBF");
    table->SetDbfFileName(ReadingTable(records));
    table->DbfFields = bookkeeping::ReadingFieldLines();
    table->SetExclusive(true);
    table->SetHideDeletedRecs(true);
    table->SetActive(true);
    table->SetIndexTo(index);
    return table;
}

} // namespace benchdata

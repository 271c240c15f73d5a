/*
 * Checks the lines of a CSV text against the readings already stored, then appends the accepted
 * ones to the reading table. PreviewImport reads the CSV and treats the first line as a header
 * when its first two fields hold no digit. It picks the date and count columns, then passes every
 * other line through one LineChecks object. That object remembers the days accepted so far, so a
 * date repeated in the file is refused with the line number where it first appeared. PreviewText
 * turns the result into German lines for display. WriteImport appends the accepted readings, each
 * with the tariff of the last stored reading dated before it, and then recalculates the whole
 * table once.
 */
#include "bookkeeping/core/reading_import.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string_view>

#include "bookkeeping/core/csv_text.h"
#include "bookkeeping/core/import_fields.h"
#include "bookkeeping/core/reading_schema.h"
#include "xbase/base/dates.h"

namespace bookkeeping {

namespace {

bool HoldsDigit(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A missing field reads as an empty string, so a short line fails when its date or count is parsed
// instead of indexing past the end; the static keeps the returned reference valid.
const std::string& FieldOrEmpty(const CsvLine& line, std::size_t i)
{
    static const std::string empty;
    return i < line.fields.size() ? line.fields[i] : empty;
}

// Only the first line can be a header, and only when its first two fields hold no digit.
bool IsHeader(const CsvLine& line, const CsvText& csv)
{
    // Compares addresses, so only the very object at the front of csv.lines can be the header; a
    // later line without digits is still checked as a reading.
    return &line == &csv.lines.front() && !HoldsDigit(FieldOrEmpty(line, 0)) && !HoldsDigit(FieldOrEmpty(line, 1));
}

// Where the date and the meter count stand: the first two columns, unless a header names
// them ("Nr;Ablesedatum;Zählerstand").
struct Columns {
    std::size_t date = 0;
    std::size_t count = 1;
};

bool NameHolds(const std::string& name, std::initializer_list<std::string_view> words)
{
    std::string lower = name;
    // Only A to Z are lowered; other bytes are compared as they stand, so the 'ä' of a header must
    // have the same bytes as the literal to match "zähler".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

Columns ColumnsNamedIn(const CsvLine& header)
{
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t date = kNone, count = kNone;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        // Because of the else, one field never takes both roles. Example:
        // "Nr;Ablesedatum;Zählerstand" gives date 1 and count 2.
        if (date == kNone && NameHolds(header.fields[i], {"datum", "date"}))
            date = i;
        else if (count == kNone && NameHolds(header.fields[i], {"stand", "zähler", "zaehler", "meter", "count"}))
            count = i;
    }
    // Unless both columns are named, the defaults (date 0, count 1) are used, although the header
    // line is still skipped.
    if (date == kNone || count == kNone)
        return {};
    return {date, count};
}

std::string DateText(long day)
{
    return xbase::DayNumberToDateText(day);
}

// Checks one line against the file and the lines accepted before it.
class LineChecks {
public:
    // existing must not be empty; its first day is the supplier reading day, and no imported date
    // may lie before it.
    LineChecks(const std::vector<StoredReading>& existing, Columns columns)
        : supplierDay_(existing.front().day), columns_(columns)
    {
        for (const StoredReading& reading : existing)
            existingDays_.insert(reading.day);
    }

    // Empty when the line is accepted.
    std::string ReasonToRefuse(const CsvLine& line, ImportedReading& reading)
    {
        std::string reason;
        // The count is not read when the date fails; the reason returned is whatever the failing
        // call left in it.
        if (!ReadImportDate(FieldOrEmpty(line, columns_.date), reading.day, reason) ||
            !ReadMeterCount(FieldOrEmpty(line, columns_.count), reading.count, reason))
            return reason;
        // A date equal to the supplier day passes here but is refused just below, because that day
        // is in existingDays_.
        if (reading.day < supplierDay_)
            return "Datum " + DateText(reading.day) + " liegt vor der Versorger-Ablesung vom " + DateText(supplierDay_);
        if (existingDays_.count(reading.day) > 0)
            return "am " + DateText(reading.day) + " gibt es schon eine Ablesung";
        const auto earlier = acceptedDays_.find(reading.day);
        if (earlier != acceptedDays_.end())
            return "das Datum " + DateText(reading.day) + " steht schon in Zeile " + std::to_string(earlier->second);
        // Only accepted lines are recorded, so a refused line never blocks a later line with the
        // same date.
        acceptedDays_.emplace(reading.day, line.number);
        return {};
    }

private:
    long supplierDay_;
    Columns columns_;
    std::set<long> existingDays_;
    std::map<long, int> acceptedDays_;
};

// The tariff in force on day: that of the last existing reading before it.
const Tariff& TariffBefore(const std::vector<StoredReading>& existing, long day)
{
    // Starts at the first reading so every day gets a tariff; the last entry with an earlier day
    // wins, which is the latest one when existing is in date order.
    const StoredReading* before = &existing.front();
    for (const StoredReading& reading : existing) {
        if (reading.day < day)
            before = &reading;
    }
    return before->tariff;
}

bool AppendReading(xbase::TTzODbf& table, const ImportedReading& reading, const Tariff& tariff)
{
    // The record is cleared so unset fields start empty; the derived fields are filled by the
    // later recalculation.
    table.ClearRecord();
    table.SetDField(field::kDatum, DateText(reading.day));
    table.SetLongField(field::kZaehlNeu, reading.count);
    WriteTariff(table, tariff);
    // A refused lock appends nothing and ends the import with false.
    if (!table.ALock())
        return false;
    const bool appended = table.Append();
    table.UnLock();
    return appended;
}

} // namespace

ImportPreview PreviewImport(const std::vector<StoredReading>& existing, std::string_view csvBytes)
{
    ImportPreview preview;
    // Day 0 means the first stored reading holds no readable date.
    if (existing.empty() || existing.front().day <= 0) {
        preview.problem = "Die Datendatei hat noch keine Versorger-Ablesung.";
        return preview;
    }
    const CsvText csv = ReadCsvText(csvBytes);
    preview.problem = csv.problem;
    if (!preview.problem.empty())
        return preview;

    const bool hasHeader = !csv.lines.empty() && IsHeader(csv.lines.front(), csv);
    // The checker is built once, so days accepted on earlier lines count against later ones.
    LineChecks checks(existing, hasHeader ? ColumnsNamedIn(csv.lines.front()) : Columns{});
    for (const CsvLine& line : csv.lines) {
        if (IsHeader(line, csv))
            continue;
        ImportedReading reading;
        reading.line = line.number;
        std::string reason = checks.ReasonToRefuse(line, reading);
        if (reason.empty())
            preview.readings.push_back(reading);
        else
            preview.refused.push_back({line.number, std::move(reason)});
    }
    // A file holding only a header line ends here too.
    if (preview.readings.empty() && preview.refused.empty())
        preview.problem = "Die Datei enthält keine Ablesungen.";
    return preview;
}

ImportPreview PreviewImport(xbase::TTzODbf& table, std::string_view csvBytes)
{
    return PreviewImport(ReadAllReadings(table), csvBytes);
}

std::vector<std::string> PreviewText(const ImportPreview& preview)
{
    if (!preview.problem.empty())
        return {preview.problem};
    const std::size_t added = preview.readings.size();
    std::vector<std::string> lines;
    lines.push_back(added == 1 ? "1 Ablesung wird hinzugefügt."
                               : std::to_string(added) + " Ablesungen werden hinzugefügt.");
    if (!preview.refused.empty()) {
        const std::size_t refused = preview.refused.size();
        lines.push_back(refused == 1 ? "1 Zeile wird abgelehnt:"
                                     : std::to_string(refused) + " Zeilen werden abgelehnt:");
        for (const RefusedLine& line : preview.refused)
            lines.push_back("Zeile " + std::to_string(line.line) + ": " + line.reason);
    }
    return lines;
}

bool AppendImportedReadings(xbase::TTzODbf& table, const ImportPreview& preview)
{
    // Nothing to write counts as success.
    if (!preview.CanWrite())
        return true;
    // Read once before any append, so a tariff comes only from stored readings and never from
    // another imported one.
    const std::vector<StoredReading> existing = ReadAllReadings(table);
    for (const ImportedReading& reading : preview.readings) {
        // Stops at the first failed append; readings appended before it stay in the table.
        if (!AppendReading(table, reading, TariffBefore(existing, reading.day)))
            return false;
    }
    return true;
}

RecalcResult WriteImport(xbase::TTzODbf& table, const ImportPreview& preview, const RecalcProgress& progress)
{
    if (!preview.CanWrite())
        return {};
    const bool allAppended = AppendImportedReadings(table, preview);
    // Runs even after a failed append, so the appended readings get their derived fields;
    // completed is then false.
    RecalcResult result = BerechneAblesungen(table, progress);
    result.completed = result.completed && allAppended;
    table.GoBottom();
    return result;
}

} // namespace bookkeeping

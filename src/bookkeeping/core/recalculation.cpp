#include "bookkeeping/core/recalculation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "bookkeeping/core/derived_fields.h"
#include "bookkeeping/core/reading_dates.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/tariff.h"
#include "xbase/base/dates.h"
#include "xbase/base/errors.h"
#include "xbase/base/numbers.h"
#include "xbase/table/deferred_writes.h"
#include "xbase/table/table.h"

namespace bookkeeping {

namespace {

std::int32_t ClampedDifference(std::int64_t a, std::int64_t b)
{
    const std::int64_t d = a - b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        d, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::string RightTrimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

bool WriteBack(xbase::TTzODbf& table)
{
    if (!table.RLock())
        return false;
    const bool written = table.Replace();
    table.UnLock();
    return written;
}

// Everything a run changes around the table, undone however the run ends: the links are
// suspended, the filter lifted and the index left alone while records are rewritten
// (renumbering would otherwise move entries under the walk); the index is rebuilt at the
// end when a number changed. The rewritten records are collected and reach the file in
// large blocks, at the latest when the run ends.
class RunScope {
public:
    RunScope(xbase::TTzODbf& table, const RecalcProgress& progress)
        : table_(table), progress_(progress)
    {
        table_.DisableControls();
        filter_ = table_.LiftFilter();
        maintenance_ = xbase::tableSettings().indexMaintenance;
        xbase::tableSettings().indexMaintenance = false;
    }
    ~RunScope() { Finish(); }

    // False when the changed records could not all be written (the failure is reported).
    bool Finish()
    {
        if (finished_)
            return true;
        finished_ = true;
        xbase::tableSettings().indexMaintenance = maintenance_;
        bool written = writes_.finish();
        if (numbersChanged_)
            RebuildIndexAtEnd();
        // Every change of readings ends in this run: afterwards the file on disk is
        // complete, so a killed program loses no reading.
        if (table_.IsOpen())
            written = table_.Commit() && written;
        if (panelShown_ && progress_.hide)
            progress_.hide();
        table_.PutBackFilter(std::move(filter_));
        table_.EnableControls();
        return written;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    void ShowPanel()
    {
        if (progress_.setPosition)
            progress_.setPosition(1);
        if (progress_.show)
            progress_.show(kRecalcPanelText);
        panelShown_ = true;
    }
    void NumbersChanged() { numbersChanged_ = true; }

private:
    void RebuildIndexAtEnd()
    {
        if (xbase::CurrentOrder() <= 0)
            return;
        table_.Reindex();
        // The run leaves the table at end of file.
        if (table_.GoBottom() && !table_.dEOF())
            table_.Skip(1);
    }

    xbase::DeferredWrites writes_;
    xbase::TTzODbf& table_;
    const RecalcProgress& progress_;
    xbase::TTzODbf::LiftedFilter filter_;
    bool maintenance_ = true;
    bool panelShown_ = false;
    bool numbersChanged_ = false;
    bool finished_ = false;
};

} // namespace

bool IsCleanStartRecord(xbase::TTzODbf& table)
{
    return table.GetLongField(field::kAbleseNr) == 1 &&
           table.GetLongField(field::kZaehlAlt) == table.GetLongField(field::kZaehlNeu) &&
           table.GetLongField(field::kVerbrauchM) == 0 && table.GetLongField(field::kVerbrauchG) == 0 &&
           table.GetRealField(field::kBetragM) == 0.0 && table.GetRealField(field::kBetragG) == 0.0 &&
           table.GetRealField(field::kBezahlt) == 0.0;
}

namespace {

void NormaliseFirstRecord(xbase::TTzODbf& table, RunScope& scope)
{
    if (IsCleanStartRecord(table))
        return;
    if (table.GetLongField(field::kAbleseNr) != 1)
        scope.NumbersChanged();
    table.SetLongField(field::kAbleseNr, 1);
    table.SetLongField(field::kZaehlAlt, table.GetLongField(field::kZaehlNeu));
    table.SetLongField(field::kVerbrauchM, 0);
    table.SetLongField(field::kVerbrauchG, 0);
    table.SetRealField(field::kBetragM, 0.0);
    table.SetRealField(field::kBetragG, 0.0);
    table.SetRealField(field::kBezahlt, 0.0);
    // A refused lock leaves the first record as it was.
    WriteBack(table);
}

// The running values of one run.
struct RunningValues {
    std::int32_t counter = 1;
    std::int32_t firstCount = 0;
    std::int32_t previousCount = 0;
    std::optional<long> previousDay;   // none when the previous date is no calendar date
    Tariff tariff;
    double cost = 0;
    double paid = 0;
};

// Month and weekday names in the stored form, looked up once per run instead of being
// converted into the file's code page for every reading.
class DateNames {
public:
    DateNames()
    {
        for (int month = 1; month <= 12; ++month)
            months_[static_cast<std::size_t>(month)] = xbase::MonthNameOfMonth(month);
        for (int weekday = 1; weekday <= 7; ++weekday)
            weekdays_[static_cast<std::size_t>(weekday)] = xbase::WeekdayNameOfDay(weekday);
    }
    const std::string& Month(int month) const { return months_[static_cast<std::size_t>(month)]; }
    const std::string& Weekday(int weekday) const { return weekdays_[static_cast<std::size_t>(weekday)]; }

private:
    std::array<std::string, 13> months_;
    std::array<std::string, 8> weekdays_;
};

void DeriveReading(xbase::TTzODbf& table, const DerivedFields& fields, const DateNames& names, RunningValues& run,
                   RunScope& scope)
{
    const std::string date = table.GetDField(fields.datum);
    const std::int32_t count = table.GetLongField(fields.zaehlNeu);
    const std::string currency = table.GetCField(fields.waehrung);
    // Each date is read once; the day count of the period comes from the previous one's.
    const std::optional<ReadingDay> day = ReadingDayOf(date);
    const std::optional<long> dayNumber = day ? std::optional<long>(day->dayNumber) : std::nullopt;
    const long days = dayNumber && run.previousDay ? *dayNumber - *run.previousDay : 0;

    table.SetLongField(fields.zaehlAlt, run.previousCount);
    table.SetCField(fields.monat, day ? std::string_view(names.Month(day->month)) : std::string_view());
    table.SetCField(fields.wTag, day ? std::string_view(names.Weekday(day->weekday)) : std::string_view());
    table.SetCField(fields.waehrung, RightTrimmed(currency));

    const std::int32_t periodUse = ClampedDifference(count, run.previousCount);
    table.SetLongField(fields.verbrauchM, periodUse);
    table.SetLongField(fields.verbrauchG, ClampedDifference(count, run.firstCount));

    const double periodCost = PeriodCost(run.tariff, periodUse, days);
    table.SetRealField(fields.betragM, periodCost);
    run.cost += periodCost;
    table.SetRealField(fields.betragG, run.cost);
    run.paid += PeriodPayment(run.tariff, days);
    table.SetRealField(fields.bezahlt, run.paid);

    if (table.GetLongField(fields.ableseNr) != run.counter + 1)
        scope.NumbersChanged();
    table.SetLongField(fields.ableseNr, run.counter + 1);

    run.previousDay = dayNumber;
    run.previousCount = count;
    ++run.counter;
}

// Steps to the next reading; false when a failed read would keep the walk in place.
bool MovedOn(xbase::TTzODbf& table)
{
    const std::int32_t from = table.RecNo();
    xbase::ClearLastError();
    table.Skip(1);
    if (table.dEOF())
        return true;
    return xbase::LastErrorCode() == 0 && table.RecNo() != from;
}

// The walk over the readings; false when a record could not be written or left.
bool DeriveAllReadings(xbase::TTzODbf& table, const RecalcProgress& progress, RunScope& scope, RecalcResult& result)
{
    table.GoTop();
    if (table.dEOF())
        return true;   // nothing visible to compute
    RunningValues run;
    result.supplierReadingDate = table.GetDField(field::kDatum);
    run.previousDay = DayNumberOf(result.supplierReadingDate);
    run.firstCount = run.previousCount = table.GetLongField(field::kZaehlNeu);

    NormaliseFirstRecord(table, scope);
    run.tariff = ReadTariff(table);
    scope.ShowPanel();

    const double recordCount = std::max<std::int32_t>(table.RecCount(), 1);
    if (!table.dEOF())
        table.Skip(1);
    // Resolved at the first period, where the access by name met them.
    std::optional<DerivedFields> fields;
    const DateNames names;
    while (!table.dEOF()) {
        if (progress.setPosition)
            progress.setPosition(static_cast<int>(xbase::RoundHalfAway(run.counter / recordCount * 100.0)));
        if (progress.processPendingPaint)
            progress.processPendingPaint();

        if (!fields)
            fields.emplace(table);
        DeriveReading(table, *fields, names, run, scope);
        if (!WriteBack(table))
            return false;
        // The tariff stored here applies to the period that begins here.
        run.tariff = ReadTariff(table, fields->tariff);
        if (!MovedOn(table))
            return false;
    }
    return true;
}

} // namespace

RecalcResult BerechneAblesungen(xbase::TTzODbf& table, const RecalcProgress& progress)
{
    RecalcResult result;
    RunScope scope(table, progress);
    result.completed = DeriveAllReadings(table, progress, scope, result);
    result.completed = scope.Finish() && result.completed;
    return result;
}

} // namespace bookkeeping

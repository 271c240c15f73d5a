/*
 * Fills the record buffer being posted from the reading before it. FillPostedReading saves the
 * buffer with PushRecord, walks the whole file backwards with ComesBefore to read that reading,
 * puts the table back and pops the buffer. Only then does it number a new reading and let FillFrom
 * write month, weekday, old count, tariff, consumption, costs and payments.
 */
#include "bookkeeping/core/reading_entry.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "bookkeeping/core/reading_dates.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/table_scopes.h"
#include "bookkeeping/core/tariff.h"
#include "xbase/base/dates.h"

namespace bookkeeping {

namespace {

// With 9998 or more records every new reading is numbered 9999 by this cap.
constexpr std::int32_t kHighestNumber = 9999;

struct PrecedingReading {
    std::int32_t count = 0;
    std::string date;
    std::int32_t totalUse = 0;
    double totalCost = 0;
    double paid = 0;
    Tariff tariff;
};

PrecedingReading ReadPreceding(xbase::TTzODbf& table)
{
    PrecedingReading p;
    p.count = table.GetLongField(field::kZaehlNeu);
    p.date = table.GetDField(field::kDatum);
    p.totalUse = table.GetLongField(field::kVerbrauchG);
    p.totalCost = table.GetRealField(field::kBetragG);
    p.paid = table.GetRealField(field::kBezahlt);
    p.tariff = ReadTariff(table);
    return p;
}

// A reading comes before the posted one when its date is earlier, or equal with a number
// not above the posted one's.
bool ComesBefore(xbase::TTzODbf& table, long postedDay, std::int32_t postedNumber)
{
    const auto day = DayNumberOf(table.GetDField(field::kDatum));
    if (!day)
        return false;
    // Undated readings are passed over. On the same day the number decides: with postedNumber 5,
    // readings numbered up to 5 come before, which can include the posted record's own stored
    // version.
    return *day < postedDay || (*day == postedDay && table.GetLongField(field::kAbleseNr) <= postedNumber);
}

// Walks from the last reading backwards to the first one that comes before.
std::optional<PrecedingReading> FindPreceding(xbase::TTzODbf& table, long postedDay, std::int32_t postedNumber)
{
    // Starting from the end makes the first match the latest preceding reading in the table's
    // walking order.
    table.GoBottom();
    while (!table.dEOF() && !table.dBOF()) {
        if (ComesBefore(table, postedDay, postedNumber))
            return ReadPreceding(table);
        table.Skip(-1);
    }
    return std::nullopt;
}

void ReturnToPostedPosition(xbase::TTzODbf& table, std::int32_t recNo)
{
    if (recNo >= 1 && recNo <= table.RecCount()) {
        table.Go(recNo);
        return;
    }
    table.GoBottom();
    table.Skip(1);
}

void FillFrom(xbase::TTzODbf& table, const PrecedingReading& p, const std::string& date, std::int32_t count)
{
    table.SetCField(field::kMonat, xbase::MonthName(date));
    table.SetCField(field::kWTag, xbase::WeekdayName(date));
    table.SetLongField(field::kZaehlAlt, p.count);
    WriteTariff(table, p.tariff);
    // Period use is the posted count minus the preceding one, and is negative when the count went
    // down.
    const std::int32_t periodUse = count - p.count;
    table.SetLongField(field::kVerbrauchM, periodUse);
    table.SetLongField(field::kVerbrauchG, p.totalUse + periodUse);

    // The recalculation's formulas; it overwrites these values right after the save.
    const long days = DaysFromTo(p.date, date);
    const double periodCost = PeriodCost(p.tariff, periodUse, days);
    table.SetRealField(field::kBetragM, periodCost);
    table.SetRealField(field::kBetragG, p.totalCost + periodCost);
    table.SetRealField(field::kBezahlt, p.paid + PeriodPayment(p.tariff, days));
}

} // namespace

void FillPostedReading(xbase::TTzODbf& table, bool isNew)
{
    const std::string date = table.GetDField(field::kDatum);
    const std::int32_t count = table.GetLongField(field::kZaehlNeu);
    // A new reading gets the record count plus one, e.g. 121 beside 120 records, so it comes after
    // the readings already on its date.
    const std::int32_t number = isNew ? std::min(table.RecCount() + 1, kHighestNumber)
                                      : table.GetLongField(field::kAbleseNr);
    const auto day = DayNumberOf(date);

    std::optional<PrecedingReading> preceding;
    {
        SuspendedLinks links(table);
        table.PushRecord();
        const std::int32_t recNo = table.RecNo();
        {
            WholeFile whole(table);
            // Without a valid date nothing is filled, apart from a new reading's number.
            if (day)
                preceding = FindPreceding(table, *day, number);
        }
        // The position is restored before PopRecord, so the pushed buffer is put back while the
        // table stands where it was posted.
        ReturnToPostedPosition(table, recNo);
        table.PopRecord();
    }
    // These writes follow PopRecord, so only the restored buffer receives them.
    if (isNew)
        table.SetLongField(field::kAbleseNr, number);
    if (preceding)
        FillFrom(table, *preceding, date, count);
}

} // namespace bookkeeping

/*
 * Records tariff and supplier data changes in the reading table and carries a changed tariff value
 * forward. A tariff change first reads the base reading's tariff and currency into ChangeValues
 * with the new value put in. It then either writes them onto the reading found at the date, adding
 * the marker, or appends a new record. From the change record on, UebertrageAenderung rewrites the
 * following readings that still hold the old value. Each public operation holds SuspendedLinks and
 * WholeFile while it moves through the table. The tariff fields are addressed by their
 * reading-table numbers.
 */
#include "bookkeeping/core/tariff_change.h"

#include "bookkeeping/core/change_markers.h"
#include "bookkeeping/core/reading_dates.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/table_scopes.h"
#include "bookkeeping/core/tariff.h"
#include "xbase/base/dates.h"

namespace bookkeeping {

namespace {

// These are the reading-table numbers of the four tariff fields. ChangedFieldNumber hands them
// out, and 0 stands for no tariff field.
constexpr int kPreisKwhNumber = 11;
constexpr int kGrundpreisNumber = 12;
constexpr int kMWStNumber = 14;
constexpr int kAbschlagNumber = 15;

// A null result for any other number is what makes UebertrageAenderung return without touching the
// table.
const char* TariffFieldName(int fieldNumber)
{
    switch (fieldNumber) {
    case kPreisKwhNumber: return field::kPreisKwh;
    case kGrundpreisNumber: return field::kGrundpreis;
    case kMWStNumber: return field::kMWSt;
    case kAbschlagNumber: return field::kAbschlag;
    default: return nullptr;
    }
}

// Only the tax rate is stored as a long; the three prices are reals.
bool IsWholeNumberField(int fieldNumber) { return fieldNumber == kMWStNumber; }

double ReadTariffValue(xbase::TTzODbf& table, int fieldNumber)
{
    const char* name = TariffFieldName(fieldNumber);
    // The long is widened to double, so all four values pass through the same type.
    return IsWholeNumberField(fieldNumber) ? table.GetLongField(name) : table.GetRealField(name);
}

void WriteTariffValue(xbase::TTzODbf& table, int fieldNumber, double value)
{
    const char* name = TariffFieldName(fieldNumber);
    // The cast truncates toward zero, so 19.7 is stored as 19.
    if (IsWholeNumberField(fieldNumber))
        table.SetLongField(name, static_cast<std::int32_t>(value));
    else
        table.SetRealField(name, value);
}

// Whole-number fields are compared after the same truncation WriteTariffValue applies, so 19.0 and
// 19.4 count as equal. Real fields must match exactly.
bool SameValue(int fieldNumber, double a, double b)
{
    if (IsWholeNumberField(fieldNumber))
        return static_cast<std::int32_t>(a) == static_cast<std::int32_t>(b);
    return a == b;
}

void WriteBack(xbase::TTzODbf& table)
{
    // When the record lock cannot be had, the buffer is not written back and the record keeps its
    // stored values.
    if (!table.RLock())
        return;
    table.Replace();
    table.UnLock();
}

void SetDateAndNames(xbase::TTzODbf& table, const std::string& dateText)
{
    table.SetDField(field::kDatum, dateText);
    table.SetCField(field::kMonat, xbase::MonthName(dateText));
    table.SetCField(field::kWTag, xbase::WeekdayName(dateText));
}

// The tariff and currency of the base reading, with the changed value replaced.
struct ChangeValues {
    Tariff tariff;
    std::string currency;
    // This is the value held before the new one was put into the copy. UebertrageAenderung
    // compares the following readings against it.
    double oldValue = 0;
};

// The base reading must be current. The substitution changes only the returned copy; the record
// itself is unchanged until WriteChangeValues.
ChangeValues ReadChangeValues(xbase::TTzODbf& table, int fieldNumber, double newValue)
{
    ChangeValues v;
    v.tariff = ReadTariff(table);
    v.currency = table.GetCField(field::kWaehrung);
    v.oldValue = ReadTariffValue(table, fieldNumber);
    switch (fieldNumber) {
    case kGrundpreisNumber: v.tariff.basePricePerYear = newValue; break;
    case kPreisKwhNumber: v.tariff.pricePerUnit = newValue; break;
    case kAbschlagNumber: v.tariff.instalmentPerMonth = newValue; break;
    // The tax rate is truncated in the same way as in WriteTariffValue.
    case kMWStNumber: v.tariff.taxPercent = static_cast<std::int32_t>(newValue); break;
    default: break;
    }
    return v;
}

void WriteChangeValues(xbase::TTzODbf& table, const ChangeValues& v)
{
    WriteTariff(table, v.tariff);
    table.SetCField(field::kWaehrung, v.currency);
}

void MarkReadingOnDate(xbase::TTzODbf& table, const ChangeValues& values, const std::string& marker)
{
    WriteChangeValues(table, values);
    // The marker is joined to whatever geaendert already holds, so a reading marked by an earlier
    // change keeps that marker too.
    table.SetCFieldUtf8(field::kGeaendert, JoinChangeMarker(table.GetCFieldUtf8(field::kGeaendert), marker));
    WriteBack(table);
}

void AppendChangeRecord(xbase::TTzODbf& table, const TariffChange& change, const ChangeValues& values,
                        const std::string& marker)
{
    // The buffer is cleared so that the new record takes nothing from the base reading except the
    // tariff and currency carried in values. Those were read before clearing.
    table.ClearRecord();
    SetDateAndNames(table, change.dateText);
    table.SetLongField(field::kZaehlNeu, change.count);
    WriteChangeValues(table, values);
    // A new change record carries this change's marker alone.
    table.SetCFieldUtf8(field::kGeaendert, marker);
    table.ALock();
    // RecordTariffChange reads RecNo right after this to name the change record.
    table.Append();
    table.UnLock();
}

} // namespace

// SupplierData gives 0, and RecordTariffChange treats 0 as nothing to record.
int ChangedFieldNumber(ChangeMode mode)
{
    switch (mode) {
    case ChangeMode::BasePrice: return kGrundpreisNumber;
    case ChangeMode::PricePerUnit: return kPreisKwhNumber;
    case ChangeMode::Instalment: return kAbschlagNumber;
    case ChangeMode::TaxRate: return kMWStNumber;
    case ChangeMode::SupplierData: break;
    }
    return 0;
}

// The price per unit is marked with the unit text itself. SupplierData gets an empty marker.
std::string ChangeMarker(ChangeMode mode, const std::string& unitText)
{
    switch (mode) {
    case ChangeMode::BasePrice: return kMarkerGrundpreis;
    case ChangeMode::PricePerUnit: return unitText;
    case ChangeMode::Instalment: return kMarkerAbschlag;
    case ChangeMode::TaxRate: return kMarkerMWSt;
    case ChangeMode::SupplierData: break;
    }
    return {};
}

void CorrectSupplierReading(xbase::TTzODbf& table, const std::string& dateText, std::int32_t count)
{
    SuspendedLinks links(table);
    WholeFile whole(table);
    // GoTop in the whole file reaches the supplier reading; on an empty table nothing is written.
    table.GoTop();
    if (table.dEOF())
        return;
    SetDateAndNames(table, dateText);
    table.SetLongField(field::kZaehlNeu, count);
    // The old and the new count are both set to the given count.
    table.SetLongField(field::kZaehlAlt, count);
    WriteBack(table);
}

// Counts readings after the first one whose date is strictly earlier than the target. Example:
// readings dated 1.1, 1.3 and 1.6 with target 1.5 skip 1.1, count 1.3, and not 1.6, giving 1. An
// unparsable target gives 0, and records with unparsable dates are not counted.
int ReadingsBefore(xbase::TTzODbf& table, const std::string& dateText)
{
    const auto target = DayNumberOf(dateText);
    if (!target)
        return 0;
    SuspendedLinks links(table);
    KeptPosition position(table);
    WholeFile whole(table);
    int before = 0;
    table.GoTop();
    // The Skip before the loop passes over the supplier reading itself.
    for (table.Skip(1); !table.dEOF(); table.Skip(1)) {
        const auto day = DayNumberOf(table.GetDField(field::kDatum));
        if (day && *day < *target)
            ++before;
    }
    return before;
}

// For supplier mode, or when no record number was found, it returns 0 and leaves the table
// untouched. The values are read at the base reading before either branch writes, because
// AppendChangeRecord clears the buffer.
std::int32_t RecordTariffChange(xbase::TTzODbf& table, const TariffChange& change, const ChangeDatePlace& place)
{
    const int fieldNumber = ChangedFieldNumber(change.mode);
    if (fieldNumber == 0 || place.recNo <= 0)
        return 0;
    const std::string marker = ChangeMarker(change.mode, change.unitText);

    SuspendedLinks links(table);
    WholeFile whole(table);
    table.Go(place.recNo);
    const ChangeValues values = ReadChangeValues(table, fieldNumber, change.newValue);
    if (place.kind == ChangeDateKind::OnReading)
        MarkReadingOnDate(table, values, marker);
    else
        AppendChangeRecord(table, change, values, marker);
    // After either branch the change record is current: the reading on the date, or the appended
    // record.
    const std::int32_t changeRecNo = table.RecNo();
    UebertrageAenderung(table, changeRecNo, fieldNumber, change.newValue, values.oldValue);
    return changeRecNo;
}

// Example for field 12 with old value 80 and new value 90: following readings holding 80, 80, 95,
// 80 become 90, 90, 95, 80. The walk stops at 95.
void UebertrageAenderung(xbase::TTzODbf& table, std::int32_t changeRecNo, int fieldNumber, double newValue,
                         double oldValue)
{
    if (TariffFieldName(fieldNumber) == nullptr)
        return;
    SuspendedLinks links(table);
    WholeFile whole(table);
    table.Go(changeRecNo);
    // The walk starts at the record after the change record. If Go left the table at its
    // beginning, the walk starts there without skipping.
    if (!table.dBOF())
        table.Skip(1);
    while (!table.dEOF()) {
        if (!SameValue(fieldNumber, ReadTariffValue(table, fieldNumber), oldValue))
            break;
        WriteTariffValue(table, fieldNumber, newValue);
        WriteBack(table);
        table.Skip(1);
    }
}

} // namespace bookkeeping

/*
 * Reads and writes the four tariff values of a reading record and computes what a period costs and
 * what instalments it accrues. TariffFields resolves the field handles once, so a loop over many
 * records can call the two-argument ReadTariff for each record. The one-argument ReadTariff
 * resolves the handles again on every call. WriteTariff sets the fields by name in the record
 * buffer only; posting the record is left to the caller.
 */
#include "bookkeeping/core/tariff.h"

#include "bookkeeping/core/reading_schema.h"

namespace bookkeeping {

using Kind = xbase::TTzODbf::FieldKind;

TariffFields::TariffFields(xbase::TTzODbf& table)
    : pricePerUnit(table.Resolve<Kind::Real>(field::kPreisKwh, "GetRealField")),
      basePricePerYear(table.Resolve<Kind::Real>(field::kGrundpreis, "GetRealField")),
      instalmentPerMonth(table.Resolve<Kind::Real>(field::kAbschlag, "GetRealField")),
      taxPercent(table.Resolve<Kind::Long>(field::kMWSt, "GetLongField"))
{
}

Tariff ReadTariff(xbase::TTzODbf& table)
{
    return ReadTariff(table, TariffFields(table));
}

Tariff ReadTariff(xbase::TTzODbf& table, const TariffFields& fields)
{
    Tariff tariff;
    tariff.pricePerUnit = table.GetRealField(fields.pricePerUnit);
    tariff.basePricePerYear = table.GetRealField(fields.basePricePerYear);
    tariff.instalmentPerMonth = table.GetRealField(fields.instalmentPerMonth);
    tariff.taxPercent = table.GetLongField(fields.taxPercent);
    return tariff;
}

void WriteTariff(xbase::TTzODbf& table, const Tariff& tariff)
{
    table.SetRealField(field::kPreisKwh, tariff.pricePerUnit);
    table.SetRealField(field::kGrundpreis, tariff.basePricePerYear);
    table.SetRealField(field::kAbschlag, tariff.instalmentPerMonth);
    table.SetLongField(field::kMWSt, tariff.taxPercent);
}

double PeriodCost(const Tariff& tariff, double consumption, long days)
{
    // Net is the consumption at the unit price plus the yearly base price pro rata by day.
    // Example: price 0.30, consumption 1000, base price 73 and 365 days give 300 + 73 = 373.
    const double net = tariff.pricePerUnit * consumption + tariff.basePricePerYear * kPerDay * static_cast<double>(days);
    // Tax is added as a percentage of net. Example: 19 percent on 373 gives 373 + 70.87 = 443.87.
    return net + net * tariff.taxPercent * kPerPercentPoint;
}

double PeriodPayment(const Tariff& tariff, long days)
{
    // The monthly instalment is turned into a daily rate. Example: 50 a month over 73 days gives
    // 50 * 12 / 365 * 73 = 120.
    return tariff.instalmentPerMonth * kInstalmentsPerYear * kPerDay * static_cast<double>(days);
}

} // namespace bookkeeping

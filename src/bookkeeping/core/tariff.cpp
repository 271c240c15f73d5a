#include "bookkeeping/core/tariff.h"

#include "bookkeeping/core/reading_schema.h"

namespace bookkeeping {

Tariff ReadTariff(xbase::TTzODbf& table)
{
    Tariff tariff;
    tariff.pricePerUnit = table.GetRealField(field::kPreisKwh);
    tariff.basePricePerYear = table.GetRealField(field::kGrundpreis);
    tariff.instalmentPerMonth = table.GetRealField(field::kAbschlag);
    tariff.taxPercent = table.GetLongField(field::kMWSt);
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
    const double net = tariff.pricePerUnit * consumption + tariff.basePricePerYear * kPerDay * static_cast<double>(days);
    return net + net * tariff.taxPercent * kPerPercentPoint;
}

double PeriodPayment(const Tariff& tariff, long days)
{
    return tariff.instalmentPerMonth * kInstalmentsPerYear * kPerDay * static_cast<double>(days);
}

} // namespace bookkeeping

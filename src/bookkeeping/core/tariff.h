#pragma once
// A reading's tariff (the four values in force from it on) and the constants of the
// bookkeeping formulas.

#include <cstdint>

#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

inline constexpr double kPerDay = 1.0 / 365.0;
inline constexpr double kInstalmentsPerYear = 12.0;
inline constexpr double kPerPercentPoint = 0.01;

struct Tariff {
    double pricePerUnit = 0;
    double basePricePerYear = 0;
    double instalmentPerMonth = 0;
    std::int32_t taxPercent = 0;
};

// The tariff's fields, resolved once for a run over many records.
struct TariffFields {
    explicit TariffFields(xbase::TTzODbf& table);
    xbase::TTzODbf::RealField pricePerUnit, basePricePerYear, instalmentPerMonth;
    xbase::TTzODbf::LongField taxPercent;
};

// The tariff of the current record.
Tariff ReadTariff(xbase::TTzODbf& table);
Tariff ReadTariff(xbase::TTzODbf& table, const TariffFields& fields);
// Writes the tariff into the record buffer.
void WriteTariff(xbase::TTzODbf& table, const Tariff& tariff);

// Cost of a period with tax, as the recalculation charges it: the consumption at the
// price per unit plus the base price for its days, unrounded.
double PeriodCost(const Tariff& tariff, double consumption, long days);
// Instalments accrued over a period, twelve a year spread evenly over 365 days.
double PeriodPayment(const Tariff& tariff, long days);

} // namespace bookkeeping

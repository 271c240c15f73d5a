#pragma once
// The five evaluations of the chart tab: what a point's value is, and the chart title,
// value-axis title and drawing type each one sets.

#include <QString>

#include <cstdint>

namespace pelumo {

class ReadingCursor;

inline constexpr int kEvaluationCount = 5;
inline constexpr int kPlusMinusEvaluation = 4;

struct EvaluationTitles {
    QString chart;      // slot 2
    QString valueAxis;  // slot 0
    std::uint16_t type = 0;
};

// kindName "Strom", "Wasser" or "Gas"; unit "kWh" or "m³"; currency e.g. "EUR".
EvaluationTitles TitlesOfEvaluation(int evaluation, const QString& kindName, const QString& unitText,
                                    const QString& currencyText);
// The value of the current reading; days 0 divides as 1.
double ValueOfEvaluation(int evaluation, const ReadingCursor& reading, long days);
// The captions of the selection items for a unit and a currency ("&1. in kWh", ...).
QString EvaluationCaption(int evaluation, const QString& unitText, const QString& currencyText);

} // namespace pelumo

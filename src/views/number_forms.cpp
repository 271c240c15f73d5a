/*
 * Formats the list's numbers. Integers and three-decimal averages go through the default QLocale.
 * Amounts are rounded to cents, and the engine's number text is rebuilt with "." grouping and a
 * "," decimal mark.
 */
#include "views/number_forms.h"

#include <QLocale>

#include <cmath>
#include <string>

#include "xbase/base/numbers.h"

namespace pelumo {

namespace {

// "1234567" -> "1.234.567"
std::string GroupedDigits(const std::string& digits)
{
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes before each digit that starts a group of three, counted from the right.
        if (i != 0 && (digits.size() - i) % 3 == 0)
            grouped += '.';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

QString GroupedInteger(double value)
{
    // llround rounds halves away from zero, so 2.5 shows as 3.
    return QLocale().toString(static_cast<qlonglong>(std::llround(value)));
}

QString GroupedThreeDecimals(double value)
{
    return QLocale().toString(value, 'f', 3);
}

QString MoneyForm(double amount)
{
    double rounded = xbase::RoundToDecimals(amount, 2);
    if (rounded == 0)
        rounded = 0;   // no "-0,00" for a cent fraction below zero
    std::string text = xbase::NumberToText(rounded, 1, 2);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(0, 1);
    if (text.size() < 4)   // not "digits separator two digits": leave as the engine wrote it
        return QString::fromStdString(text);
    // The engine's separator is dropped whatever it is. For example, "-1234.50" loses its "-",
    // splits into "1234" and "50", and comes back as "-1.234,50".
    const std::string integerDigits = text.substr(0, text.size() - 3);
    const std::string cents = text.substr(text.size() - 2);
    return QString::fromStdString((negative ? "-" : "") + GroupedDigits(integerDigits) + "," + cents);
}

bool IsBackPayment(double balance)
{
    return xbase::RoundToDecimals(balance, 2) < 0;
}

bool IsBackPaymentText(const QString& balanceText)
{
    // '-' sorts before '0', while "0,00" and "12,00" sort after "0".
    return QString::compare(balanceText, QStringLiteral("0")) < 0;
}

} // namespace pelumo

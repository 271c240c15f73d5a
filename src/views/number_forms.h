#pragma once
// The number forms of the reading list: meter counts and consumption as grouped integers,
// averages with three decimals (both with the locale's separators), and amounts in the
// money form that always uses "," for decimals and "." between groups of three.

#include <QString>

namespace pelumo {

// 12345 -> "12.345" with German separators.
QString GroupedInteger(double value);
// 8.5 -> "8,500", 3333.3333 -> "3.333,333" with German separators.
QString GroupedThreeDecimals(double value);
// -1234.5 -> "-1.234,50", 0.5 -> "0,50"; whatever the locale. An amount that rounds to
// zero cents shows as "0,00", never "-0,00", so a balanced account is not a back-payment.
QString MoneyForm(double amount);
// True when a balance is a back-payment as the list shows it: below zero in whole cents.
bool IsBackPayment(double balance);
// True when a balance text in money form is a back-payment: it compares below "0", that
// is, it starts with "-".
bool IsBackPaymentText(const QString& balanceText);

} // namespace pelumo

/*
 * Formats numbers through a pattern and reads them back from an edit's text. ParsePattern splits a
 * pattern into a literal prefix and suffix and counts its digit places. FormatNumber renders the
 * absolute value in fixed notation with the most decimals the pattern allows, trims the result to
 * the pattern, and puts in the locale's separators and the sign. ParseNumberText works the other
 * way round, keeping only the digits and the decimal separator.
 */
#include "controls/number_pattern.h"

#include <cmath>

#include <QRegularExpression>

namespace pelumo {

namespace {

struct Pattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

bool IsDigitPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

// Text outside the digit placeholders is shown as it stands; quotes around it are dropped.
QString Literal(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c != u'"' && c != u'\'')
            out += c;
    return out;
}

// Prefix and suffix are everything before the first and after the last placeholder, "." or ",".
// Example: "#,##0.00 €" gives the suffix " €", grouping, one integer digit always shown, and two
// decimals that are always shown.
Pattern ParsePattern(const QString& text)
{
    Pattern pattern;
    qsizetype first = 0;
    while (first < text.size() && !IsDigitPlaceholder(text[first]) && text[first] != u'.' &&
           text[first] != u',')
        ++first;
    qsizetype last = text.size();
    while (last > first && !IsDigitPlaceholder(text[last - 1]) && text[last - 1] != u'.' &&
           text[last - 1] != u',')
        --last;
    pattern.prefix = Literal(text.left(first));
    pattern.suffix = Literal(text.mid(last));
    bool inDecimals = false;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            inDecimals = true;
        } else if (c == u',' && !inDecimals) {
            pattern.grouping = true;
        } else if (inDecimals && IsDigitPlaceholder(c)) {
            ++pattern.maxDecimals;
            // A "0" after a "#" raises the minimum to everything up to it, so ".#0" always shows
            // two decimals.
            if (c == u'0')
                pattern.minDecimals = pattern.maxDecimals;
        } else if (c == u'0') {
            ++pattern.minIntegerDigits;
        }
    }
    return pattern;
}

// Example: "1234567" gets a separator in front of the places with 6 and 3 digits left, which gives
// "1.234.567" in German.
QString Grouped(const QString& digits, const QLocale& locale)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += locale.groupSeparator();
        out += digits[i];
    }
    return out;
}

} // namespace

QString PlainNumberText(double value, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString FormatNumber(const QString& patternText, double value, const QLocale& locale)
{
    if (patternText.isEmpty())
        return PlainNumberText(value, locale);
    const Pattern pattern = ParsePattern(patternText);
    // Fixed notation with the most decimals the pattern can show, "." as point.
    QString fixed = QString::number(std::fabs(value), 'f', pattern.maxDecimals);
    QString integer = fixed.section(u'.', 0, 0);
    QString decimals = fixed.section(u'.', 1);
    while (decimals.size() > pattern.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // A lone zero is dropped so that "#" patterns show nothing for it; minIntegerDigits then
    // brings back the zeros the pattern asks for.
    if (integer == QLatin1String("0"))
        integer.clear();
    while (integer.size() < pattern.minIntegerDigits)
        integer.prepend(u'0');
    if (pattern.grouping)
        integer = Grouped(integer, locale);
    QString number = integer;
    if (!decimals.isEmpty())
        number += locale.decimalPoint() + decimals;
    // The sign follows the rounded digits, so -0.001 with "0.00" shows "0,00", not "-0,00".
    const bool showsNonZero = fixed.contains(QRegularExpression(QStringLiteral("[1-9]")));
    const QString sign = value < 0 && showsNonZero ? QStringLiteral("-") : QString();
    return pattern.prefix + sign + number + pattern.suffix;
}

bool ParseNumberText(const QString& text, double& value, const QLocale& locale)
{
    const bool negative = text.contains(u'-');
    const QString decimalPoint = locale.decimalPoint();
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            kept += c;
        else if (text.mid(i, decimalPoint.size()) == decimalPoint)
            kept += u'.';
    }
    if (kept.isEmpty())
        kept = QStringLiteral("0.00");
    bool ok = false;
    const double parsed = kept.toDouble(&ok);
    if (!ok || kept.count(u'.') > 1)
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

} // namespace pelumo

/*
 * Reads loosely typed dates. The text is upper-cased and split into tokens at every character that
 * is not an ASCII digit or letter. ParseEzDate then walks the three parts in the order given by
 * TEzDateOrder, and a part takes the next token only when ReadPart gives it a nonzero value. A
 * part with value zero keeps today's value, unless the part is required or its token is no number,
 * which ends the parse with a message. The assembled day, month and year must still form a valid
 * QDate.
 */
#include "controls/ez_date_parse.h"

#include <array>

#include "xbase/base/codepage.h"
#include "xbase/base/dates.h"

namespace pelumo {

namespace {

enum class Part { Day, Month, Year };

// Example: "15 JAN 1998" gives "15", "JAN" and "1998", and "1.2.98" gives "1", "2" and "98"; any
// other character, non-ASCII letters included, only ends a token.
QStringList Tokens(const QString& upper)
{
    QStringList tokens;
    QString current;
    for (const QChar c : upper) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) {
            current += c;
        } else if (!current.isEmpty()) {
            tokens << current;
            current.clear();
        }
    }
    if (!current.isEmpty())
        tokens << current;
    return tokens;
}

std::array<Part, 3> PartsInOrder(TEzDateOrder order)
{
    switch (order) {
    case TEzDateOrder::fdo_MDY: return {Part::Month, Part::Day, Part::Year};
    case TEzDateOrder::fdo_YMD: return {Part::Year, Part::Month, Part::Day};
    case TEzDateOrder::fdo_DMY: break;
    }
    // DMY also serves as the fallback order.
    return {Part::Day, Part::Month, Part::Year};
}

unsigned RequiredFlag(Part part)
{
    switch (part) {
    case Part::Day: return fdr_Day;
    case Part::Month: return fdr_Month;
    case Part::Year: return fdr_Year;
    }
    // A value outside the enum gives 0, which matches no required flag.
    return 0;
}

// A value of 0 means nothing was read; error means a token was there but could not be read.
struct PartValue {
    int value = 0;
    bool error = false;
};

// A number token in [1, max], else 0; a token that is no number is an error.
PartValue NumberInRange(const QString& token, int max)
{
    bool isNumber = false;
    const int value = token.toInt(&isNumber);
    if (!isNumber)
        return {0, true};
    // An out-of-range number is 0 without error, so its token stays unconsumed and goes to the
    // next part. In DMY, "45.3.2020" leaves day and month at today's values and reads "45" as the
    // year 2045.
    return {value >= 1 && value <= max ? value : 0, false};
}

PartValue MonthByName(const QString& token)
{
    // At most the first three letters are compared, so a shorter token matches the first name with
    // that start: "J" gives January, "JU" gives June, "MA" gives March.
    const QString start = token.left(3);
    const QStringList names = EngineMonthNames();
    for (int m = 0; m < names.size(); ++m)
        if (names[m].left(start.size()).toUpper() == start)
            return {m + 1, false};
    return {0, true};
}

PartValue ReadPart(Part part, const QString* token, int todayYear)
{
    if (token == nullptr)
        return {};
    switch (part) {
    case Part::Day:
        return NumberInRange(*token, 31);
    case Part::Month:
        // A token starting with a digit is read as a number, and any other token as a month name.
        return token->at(0).isDigit() ? NumberInRange(*token, 12) : MonthByName(*token);
    case Part::Year: {
        bool isNumber = false;
        int year = token->toInt(&isNumber);
        if (!isNumber)
            return {0, true};
        // Two-digit years go into today's century: in 2024, 2024 / 100 * 100 = 2000, so "98"
        // becomes 2098. Years from 100 upward are kept as typed.
        if (year < 100)
            year += todayYear / 100 * 100;
        return {year, false};
    }
    }
    return {};
}

QString Quoted(const QString& prefix, const QString& text) { return prefix + u'"' + text + u'"'; }

QString PrefixFor(Part part, bool hasToken, const EzDateMessages& messages)
{
    // Only the day has its own without-token wording; month and year share dateWithoutToken.
    if (!hasToken)
        return part == Part::Day ? messages.dayWithoutToken : messages.dateWithoutToken;
    switch (part) {
    case Part::Day: return messages.day;
    case Part::Month: return messages.month;
    case Part::Year: return messages.year;
    }
    return {};
}

} // namespace

EzDateMessages EzDateMessages::English()
{
    // The values follow the field order of EzDateMessages: the two without-token prefixes, then
    // day, month, year, invalid date and blank.
    return {"Invalid Date ", "Invalid Date ", "Invalid Day ", "Invalid Month ", "Invalid Year ",
            "Invalid Date ", "Leeres Datumsfeld ist nicht erlaubt."};
}

EzDateMessages EzDateMessages::German()
{
    return {"Falsche Datum ", "Falsches Datum ", "Falscher Tag ", "Falscher Monat ", "Falsches Jahr ",
            "Falsches Datum ", "Leeres Datumsfeld ist nicht erlaubt"};
}

EzDateParse ParseEzDate(const QString& text, TEzDateOrder order, unsigned requiredFields,
                        const QDate& today, const EzDateMessages& messages)
{
    const QStringList tokens = Tokens(text.toUpper());
    // Indexed by Part (Day 0, Month 1, Year 2), so each part that is not typed keeps today's
    // value.
    int values[3] = {today.day(), today.month(), today.year()};
    qsizetype next = 0;
    for (const Part part : PartsInOrder(order)) {
        // When the tokens run out, the part gets a null token; ReadPart then returns 0 without
        // error, so only a required part fails here.
        const QString* token = next < tokens.size() ? &tokens[next] : nullptr;
        const PartValue read = ReadPart(part, token, today.year());
        if (read.value != 0) {
            values[static_cast<int>(part)] = read.value;
            ++next;
            continue;
        }
        if ((requiredFields & RequiredFlag(part)) != 0 || read.error)
            return {false, {}, Quoted(PrefixFor(part, token != nullptr, messages), token ? *token : text)};
    }
    // The order is QDate(year, month, day); "31.2" in DMY gives 31 February, which is invalid, so
    // the invalidDate message is returned.
    const QDate date(values[2], values[1], values[0]);
    if (!date.isValid())
        return {false, {}, Quoted(messages.invalidDate, text)};
    return {true, date, {}};
}

QStringList EngineMonthNames()
{
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names << QString::fromStdString(xbase::Cp850ToUtf8(xbase::MonthNameOfMonth(m))).trimmed();
    return names;
}

QString EngineDateFormat() { return QString::fromStdString(xbase::DisplayMask()); }

TEzDateOrder EngineDateOrder()
{
    const QString format = EngineDateFormat();
    // An empty engine pattern counts as month first.
    const QChar first = format.isEmpty() ? QChar(u'M') : format.at(0).toLower();
    if (first == u'd')
        return TEzDateOrder::fdo_DMY;
    if (first == u'y')
        return TEzDateOrder::fdo_YMD;
    return TEzDateOrder::fdo_MDY;
}

} // namespace pelumo

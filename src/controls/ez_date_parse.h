#pragma once
// The loose reading of a typed date: any separators, the parts in DateOrder, two-digit
// years in today's century, month names by their first letters, parts not typed taken
// from today unless required. A failure carries the message the user sees, in the
// wording of the edit (English for TEzDateEdit, German for TTzEzDateEdit).

#include <QDate>
#include <QString>
#include <QStringList>

namespace pelumo {

enum class TEzDateOrder { fdo_MDY, fdo_DMY, fdo_YMD };

// RequiredFields: a set of these flags.
enum TEzDateRequiredField : unsigned { fdr_Year = 1, fdr_Month = 2, fdr_Day = 4 };

// Message prefixes; the quoted text follows in double quotes.
struct EzDateMessages {
    QString dayWithoutToken;     // no token left for a required day
    QString dateWithoutToken;    // no token left for a required month or year
    QString day;
    QString month;
    QString year;
    QString invalidDate;         // the parts make no date (31 February)
    QString blank;               // the whole message for an empty text without AllowBlank

    static EzDateMessages English();
    static EzDateMessages German();
};

struct EzDateParse {
    bool ok = false;
    QDate date;
    QString message;
};

EzDateParse ParseEzDate(const QString& text, TEzDateOrder order, unsigned requiredFields,
                        const QDate& today, const EzDateMessages& messages);

// The engine's month names (UTF-8), January first.
QStringList EngineMonthNames();
// The date order of the engine's date form (day first for German).
TEzDateOrder EngineDateOrder();
// The engine's date pattern as a Qt date format ("dd.MM.yyyy").
QString EngineDateFormat();

} // namespace pelumo

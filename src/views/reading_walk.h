#pragma once
// One walk over the readings that pass the filter, in index order, as the list and the
// chart make it: progress panel, bound controls quiet, the day count of each reading, and
// the current record put back afterwards.

#include <functional>
#include <string>

#include <QString>

#include "bookkeeping/core/recalculation.h"

namespace xbase {
class TTzODbf;
}

namespace pelumo {

// Field numbers of the reading table, looked up once per walk; the reads go straight to
// the field buffer of the table's work area, which the walk keeps selected.
class ReadingCursor {
public:
    explicit ReadingCursor(xbase::TTzODbf& table);

    // Display text of a field as the table gives it, trimmed (file code page).
    std::string Text(int field) const;
    double Number(int field) const;
    // The current reading's date as display text and as a day number (0 when empty or
    // invalid), read once per reading by the walk.
    const std::string& DateText() const { return dateText_; }
    long DayNumber() const { return day_; }
    void ReadDate();

    int wtag, datum, zaehlneu, verbrauchm, verbrauchg, betragm, betragg, bezahlt, geaendert,
        grundpreis, preiskwh, abschlag, mwst, ablesenr;

private:
    static int Lookup(xbase::TTzODbf& table, const char* name);

    std::string dateText_;
    long day_ = 0;
};

// Day number of a display date; 0 when the text is empty or not a valid date.
long DayNumberOfDateText(const std::string& dateText);

// A numeric field's text as the table shows it ("0,2512", "19"): its value in the field's
// width and decimals with the engine's separator, trimmed.
std::string NumberFieldText(double value, int width, int decimals);

// Days from the previous date to this one; 0 when either is missing.
long DaysBetween(long previousDay, long day);

// Calls visit for every reading that passes the filter, in index order, with the days
// since the previous reading (for the first: since firstReadingDate). Returns the number
// of readings visited.
int WalkReadings(xbase::TTzODbf& table, const QString& firstReadingDate,
                 const bookkeeping::RecalcProgress& progress,
                 const std::function<void(const ReadingCursor& reading, long days)>& visit);

} // namespace pelumo

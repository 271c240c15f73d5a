#include "views/reading_walk.h"

#include <algorithm>

#include "bookkeeping/core/reading_schema.h"
#include "xbase/base/dates.h"
#include "xbase/base/record_number.h"
#include "xbase/component/tz_odbf.h"
#include "xbase/table/table.h"

namespace pelumo {

namespace {

// Trims in place: the walk reads several texts of every reading.
std::string Trimmed(std::string text)
{
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    const auto first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    return text;
}

// Bound controls stay quiet while the walk moves the record, and show the record the walk
// put back once it is done, also when the walk ends with an exception.
class QuietLinks {
public:
    explicit QuietLinks(xbase::TTzODbf& table) : table_(table) { table_.DisableControls(); }
    ~QuietLinks() { table_.EnableControls(); }
    QuietLinks(const QuietLinks&) = delete;
    QuietLinks& operator=(const QuietLinks&) = delete;

private:
    xbase::TTzODbf& table_;
};

class ProgressPanel {
public:
    explicit ProgressPanel(const bookkeeping::RecalcProgress& progress) : progress_(progress)
    {
        if (progress_.show)
            progress_.show(bookkeeping::kRecalcPanelText);
        Advance(1);
    }
    ~ProgressPanel()
    {
        if (progress_.hide)
            progress_.hide();
    }
    ProgressPanel(const ProgressPanel&) = delete;
    ProgressPanel& operator=(const ProgressPanel&) = delete;

    // The panel repaints only when its figure changes: a hundred repaints at most, however
    // many readings the file holds.
    void Advance(int percent)
    {
        if (percent == shown_)
            return;
        shown_ = percent;
        if (progress_.setPosition)
            progress_.setPosition(percent);
        if (progress_.processPendingPaint)
            progress_.processPendingPaint();
    }

private:
    const bookkeeping::RecalcProgress& progress_;
    int shown_ = -1;
};

} // namespace

ReadingCursor::ReadingCursor(xbase::TTzODbf& table)
{
    namespace f = bookkeeping::field;
    wtag = Lookup(table, f::kWTag);
    datum = Lookup(table, f::kDatum);
    zaehlneu = Lookup(table, f::kZaehlNeu);
    verbrauchm = Lookup(table, f::kVerbrauchM);
    verbrauchg = Lookup(table, f::kVerbrauchG);
    betragm = Lookup(table, f::kBetragM);
    betragg = Lookup(table, f::kBetragG);
    bezahlt = Lookup(table, f::kBezahlt);
    geaendert = Lookup(table, f::kGeaendert);
    grundpreis = Lookup(table, f::kGrundpreis);
    preiskwh = Lookup(table, f::kPreisKwh);
    abschlag = Lookup(table, f::kAbschlag);
    mwst = Lookup(table, f::kMWSt);
    ablesenr = Lookup(table, f::kAbleseNr);
}

int ReadingCursor::Lookup(xbase::TTzODbf& table, const char* name)
{
    const int number = table.FieldNumber(name);
    if (number <= 0)
        table.GetField(name);   // raises the component's "field does not exist" error
    return number;
}

std::string ReadingCursor::Text(int field) const
{
    return Trimmed(xbase::SField(field));
}

double ReadingCursor::Number(int field) const
{
    return xbase::GetFieldNumber(field);
}

void ReadingCursor::ReadDate()
{
    dateText_ = Trimmed(xbase::GetFieldText(datum));
    day_ = DayNumberOfDateText(dateText_);
}

std::string NumberFieldText(double value, int width, int decimals)
{
    std::string text = Trimmed(xbase::FormatRecordNumber(value, width, decimals));
    if (xbase::DecimalSeparator() != '.')
        std::replace(text.begin(), text.end(), '.', xbase::DecimalSeparator());
    return text;
}

namespace {

int TwoDigits(const std::string& text, std::size_t at)
{
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The program's own date form, "dd.mm.yyyy", read without the engine's general parser,
// which a walk over every reading would otherwise spend most of its time in.
bool ReadProgramDate(const std::string& text, int& year, int& month, int& day)
{
    const char separator = xbase::DateSeparator();
    if (xbase::DateForm() != 5 || !xbase::Century() || text.size() != 10 || text[2] != separator ||
        text[5] != separator)
        return false;
    day = TwoDigits(text, 0);
    month = TwoDigits(text, 3);
    const int century = TwoDigits(text, 6), rest = TwoDigits(text, 8);
    if (day < 0 || month < 0 || century < 0 || rest < 0)
        return false;
    year = century * 100 + rest;
    return true;
}

} // namespace

long DayNumberOfDateText(const std::string& dateText)
{
    int year = 0, month = 0, day = 0;
    if (ReadProgramDate(dateText, year, month, day)) {
        if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
            return 0;
        return xbase::DayNumber(year, month, day);
    }
    if (!xbase::DateTextToYmd(dateText, year, month, day))
        return 0;
    return xbase::DayNumber(year, month, day);
}

long DaysBetween(long previousDay, long day)
{
    if (previousDay <= 0 || day <= 0)
        return 0;
    return day - previousDay;
}

int WalkReadings(xbase::TTzODbf& table, const QString& firstReadingDate,
                 const bookkeeping::RecalcProgress& progress,
                 const std::function<void(const ReadingCursor& reading, long days)>& visit)
{
    const std::int32_t remembered = table.RecNo();
    const bool wasAtEnd = table.dEOF();
    const std::int32_t recordCount = table.RecCount();
    int visited = 0;
    {
        QuietLinks quiet(table);
        ProgressPanel panel(progress);
        ReadingCursor cursor(table);
        long previousDay = DayNumberOfDateText(firstReadingDate.toStdString());
        for (table.GoTop(); !table.dEOF(); table.Skip(1)) {
            ++visited;
            panel.Advance(static_cast<int>(100.0 * visited / std::max(recordCount, 1)));
            table.SelectOwnArea("WalkReadings");
            cursor.ReadDate();
            visit(cursor, DaysBetween(previousDay, cursor.DayNumber()));
            previousDay = cursor.DayNumber();
        }
        // Going back to a record that no longer exists would stop the program with an
        // engine error; a walk that started at the end of the file simply stays there.
        if (!wasAtEnd && remembered >= 1 && remembered <= table.RecCount())
            table.Go(remembered);
    }
    return visited;
}

} // namespace pelumo

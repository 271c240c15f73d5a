#include "views/reading_walk.h"

#include "bookkeeping/core/reading_schema.h"
#include "xbase/base/dates.h"
#include "xbase/component/tz_odbf.h"
#include "xbase/table/table.h"

namespace pelumo {

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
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

long ReadingCursor::DayNumber() const
{
    return DayNumberOfDateText(xbase::GetFieldText(datum));
}

long DayNumberOfDateText(const std::string& dateText)
{
    int year = 0, month = 0, day = 0;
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
            const long day = cursor.DayNumber();
            visit(cursor, DaysBetween(previousDay, day));
            previousDay = day;
        }
        // Going back to a record that no longer exists would stop the program with an
        // engine error; a walk that started at the end of the file simply stays there.
        if (!wasAtEnd && remembered >= 1 && remembered <= table.RecCount())
            table.Go(remembered);
    }
    return visited;
}

} // namespace pelumo

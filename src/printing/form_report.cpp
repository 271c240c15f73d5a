/*
 * Lays out the consumption list as a banded report built in code, then fills its labels from the
 * table while the report runs. The constructor creates four bands from the kColumns and
 * kSummaryFields tables: a page header with title, date-time and page number; a grey child band of
 * column titles; one detail band; and a grey summary band. The report's BeforePrint sets the title
 * and start date and puts the table on its first reading. Each NeedData call fills the detail
 * labels from the current reading and steps one reading on. The summary's BeforePrint reads the
 * first and last readings. The table's position and previousDate_ are the state these callbacks
 * share.
 */
#include "printing/form_report.h"

#include <QFileInfo>
#include <QPageSize>

#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/table_scopes.h"
#include "controls/ui_services.h"
#include "printing/my_preview.h"
#include "printing/list_values.h"
#include "xbase/component/tz_dbf.h"

namespace pelumo {

namespace {

namespace f = bookkeeping::field;

const QColor kLightGrey(0xE7, 0xE7, 0xE7);
// The page header, column title and summary bands are each kHeaderHeight high; each detail line is
// kDetailHeight high.
constexpr double kHeaderHeight = 10.6;
constexpr double kDetailHeight = 5.8;
constexpr double kSummaryTop = 2.1;
constexpr double kTextHeight = 5.0;

// One column of the list: its label names and title text for the title and detail bands, and its
// horizontal place, which both bands share except for titleShift.
struct Column {
    const char* titleLabel;
    const char* title;
    const char* detailLabel;
    double left;
    double width;
    Qt::Alignment alignment;
    double titleShift;   // how far the title label starts left of its detail label
};

// A title label starts titleShift further left and is that much wider, so its right edge stays on
// the detail label's: Wochentag's title runs from 0.3 over 22.5, its detail from 0.8 over 22.0.
// The last entry, Änderungen, gets no right rule in either band.
const Column kColumns[] = {
    {"QRLabel5", "Wochentag", "LWTag", 0.8, 22.0, Qt::AlignLeft, 0.5},
    {"QRLabel1", "Datum", "LDatum", 23.8, 21.2, Qt::AlignRight, 0.0},
    {"QRLabel2", "Zählerst.", "LStand", 46.3, 19.8, Qt::AlignRight, 0.0},
    {"QRLabel3", "Verbrauch", "LVerbrauch", 67.5, 19.8, Qt::AlignRight, 1.1},
    {"QRLabel4", "Verb. gesamt", "LVerbGes", 88.6, 19.8, Qt::AlignRight, 0.0},
    {"QRLabel6", "Tage", "LTage", 109.8, 10.6, Qt::AlignRight, 0.0},
    {"QRLabel7", "Durchs.", "LSchnitt", 121.7, 23.8, Qt::AlignRight, 0.0},
    {"QRLabel8", "Kosten", "LKosten", 146.8, 23.8, Qt::AlignRight, 0.0},
    {"QRLabel11", "Kosten gesamt", "LKostenGes", 172.0, 23.8, Qt::AlignRight, 0.0},
    {"QRLabel9", "PlusMinus", "LPlusMinus", 197.1, 26.5, Qt::AlignRight, 0.0},
    {"QRLabel10", "Änderungen", "LAenderung", 224.9, 52.9, Qt::AlignLeft, 0.0},
};

// A label of the summary band, placed at the left edge of the column it sums up, e.g. LVerbrauchG
// under Verbrauch at 67.5; a width of 0 switches autoSize on instead.
struct SummaryField {
    const char* label;
    double left;
    double width;        // 0: auto-sized
    Qt::Alignment alignment;
};

const SummaryField kSummaryFields[] = {
    {"LDatumVonBis", 0.8, 0.0, Qt::AlignLeft},
    {"LVerbrauchG", 67.5, 19.8, Qt::AlignRight},
    {"LEinheitG", 88.6, 0.0, Qt::AlignLeft},
    {"LSummeTage", 109.8, 10.6, Qt::AlignRight},
    {"LDurchschnittG", 121.7, 23.8, Qt::AlignRight},
    {"LDurchEinG", 146.8, 0.0, Qt::AlignLeft},
    {"LKostenG", 172.0, 23.8, Qt::AlignRight},
    {"LPlusMinusG", 197.1, 26.5, Qt::AlignRight},
    {"LWzG", 224.9, 0.0, Qt::AlignLeft},
};

// Only point size and bold are set; everything else keeps the ReportFont default.
ReportFont Arial(double points, bool bold = false)
{
    ReportFont font;
    font.pointSize = points;
    font.bold = bold;
    return font;
}

// Engine text as QString without leading and trailing blanks, so blanks around a field's text
// don't shift left- or right-aligned labels.
QString Utf8(const std::string& text)
{
    return QString::fromStdString(text).trimmed();
}

// Right-aligned numbers keep one blank between their last digit and the rule.
QString WithBlank(const QString& text)
{
    return text + QLatin1Char(' ');
}

} // namespace

// The Build calls must run in this order: BuildColumnTitles attaches its child band to
// PageHeaderBand1, and QRBand2 is only set once BuildSummary has run, so its BeforePrint can be
// hooked only afterwards.
TFormReport::TFormReport(xbase::TTzDbf& table, ConsumptionListSettings settings, QObject* parent)
    : QObject(parent), table_(table), settings_(std::move(settings))
{
    QuickRep1.setObjectName(QStringLiteral("QuickRep1"));
    // A4 landscape with 10 mm margins on every side.
    QuickRep1.page = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                 QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    BuildPageHeader();
    BuildColumnTitles();
    BuildDetail();
    BuildSummary();
    QuickRep1.BeforePrint = [this] { QuickRep1BeforePrint(); };
    QuickRep1.NeedData = [this](bool& more) { QuickRep1NeedData(more); };
    QRBand2->BeforePrint = [this] { QRBand2BeforePrint(); };
}

void TFormReport::BuildPageHeader()
{
    PageHeaderBand1 = &QuickRep1.AddBand(QStringLiteral("PageHeaderBand1"), BandKind::PageHeader,
                                         kHeaderHeight);
    // The caption stays empty here; QuickRep1BeforePrint fills it once the data file's name is
    // used, and autoSize lets the label take its text's width.
    TReportLabel& title = PageHeaderBand1->AddLabel(QStringLiteral("Pageheader"), 0, 2.1, 0, 7.0);
    title.font = Arial(16, true);
    title.autoSize = true;

    TReportLabel& now = PageHeaderBand1->AddLabel(QStringLiteral("QRSysData2"), 183.4, 4.2, 60.0, kTextHeight);
    now.system = SystemData::DateTime;
    now.alignment = Qt::AlignRight | Qt::AlignTop;

    TReportLabel& page = PageHeaderBand1->AddLabel(QStringLiteral("QRLabel12"), 247.5, 4.2, 20.0, kTextHeight);
    page.Caption = QStringLiteral("Seite:");
    page.alignment = Qt::AlignRight | Qt::AlignTop;

    TReportLabel& number = PageHeaderBand1->AddLabel(QStringLiteral("QRSysData1"), 268.8, 4.2, 8.2, kTextHeight);
    number.system = SystemData::PageNumber;
}

void TFormReport::BuildColumnTitles()
{
    ChildBand1 = &QuickRep1.AddChildBand(QStringLiteral("ChildBand1"), *PageHeaderBand1, kHeaderHeight);
    ChildBand1->color = kLightGrey;
    ChildBand1->frame = FrameSides::All();
    for (const Column& column : kColumns) {
        // True only for the final entry of kColumns, compared by address.
        const bool last = &column == &std::end(kColumns)[-1];
        TReportLabel& label = ChildBand1->AddLabel(
            QString::fromLatin1(column.titleLabel), column.left - column.titleShift, 0,
            column.width + column.titleShift, kHeaderHeight);
        label.Caption = QString::fromUtf8(column.title);
        label.alignment = Qt::AlignCenter;
        label.font = Arial(11, true);
        label.shrinkToFit = true;
        label.frame = last ? FrameSides{} : FrameSides::RightOnly();
    }
}

void TFormReport::BuildDetail()
{
    QRBand1 = &QuickRep1.AddBand(QStringLiteral("QRBand1"), BandKind::Detail, kDetailHeight);
    QRBand1->frame = FrameSides{true, false, true, true};
    for (const Column& column : kColumns) {
        const bool last = &column == &std::end(kColumns)[-1];
        TReportLabel& label = QRBand1->AddLabel(QString::fromLatin1(column.detailLabel), column.left,
                                                0, column.width, kDetailHeight);
        label.alignment = column.alignment | Qt::AlignVCenter;
        label.font = Arial(11);
        label.frame = last ? FrameSides{} : FrameSides::RightOnly();
    }
}

void TFormReport::BuildSummary()
{
    QRBand2 = &QuickRep1.AddBand(QStringLiteral("QRBand2"), BandKind::Summary, kHeaderHeight);
    QRBand2->color = kLightGrey;
    QRBand2->frame = FrameSides::All();
    for (const SummaryField& field : kSummaryFields) {
        TReportLabel& label = QRBand2->AddLabel(QString::fromLatin1(field.label), field.left,
                                                kSummaryTop, field.width, kTextHeight);
        label.alignment = field.alignment | Qt::AlignTop;
        label.autoSize = field.width == 0.0;
        label.font = Arial(11);
    }
}

// Searches the bands in order and returns the first label of that name, so a name used in two
// bands would only ever reach the first.
TReportLabel* TFormReport::Label(const QString& name)
{
    for (auto& band : QuickRep1.Bands()) {
        if (TReportLabel* label = band.Label(name))
            return label;
    }
    return nullptr;
}

// Label returns nullptr for an unknown name, so every name passed here must be one the Build
// methods created.
void TFormReport::SetText(const QString& label, const QString& text)
{
    Label(label)->Caption = text;
}

std::string TFormReport::FirstReadingDateOfFile()
{
    // The file's first reading, whatever the date filter hides.
    bookkeeping::WholeFile wholeFile(table_);
    // The date is read while wholeFile is still in scope, because the return value is built before
    // the local is destroyed; an empty file gives no date, and DaysBetween then counts 0 days.
    table_.GoTop();
    return table_.dEOF() ? std::string() : table_.GetDField(f::kDatum);
}

void TFormReport::QuickRep1BeforePrint()
{
    // The first line's day count is measured from the file's first reading, even when the filter
    // hides it; when that reading is itself the first line, it shows 0 days.
    previousDate_ = FirstReadingDateOfFile();
    // FirstReadingDateOfFile has moved the table, so it goes back to the first reading of the
    // table's current view, where NeedData starts.
    table_.GoTop();
    // completeBaseName drops folder and last extension: "daten/strom2.dbf" with kind "Strom" gives
    // the title "Stromverbrauchsliste - Datei: strom2".
    const QString base = QFileInfo(settings_.dataFileName).completeBaseName();
    QuickRep1.title = settings_.kindName + QStringLiteral("verbrauchsliste - Datei: ") + base;
    SetText(QStringLiteral("Pageheader"), QuickRep1.title);
    // The same title goes to the page store, where the preview takes its window title and the save
    // dialog its caption.
    QuickRep1.Pages().SetTitle(QuickRep1.title);
}

void TFormReport::QuickRep1NeedData(bool& moreData)
{
    // Each call yields one detail line; moreData false at the table's end stops asking for more.
    if (table_.dEOF()) {
        moreData = false;
        return;
    }
    const std::string date = table_.GetDField(f::kDatum);
    // Days since the previous line's date; a reading 30 days after the previous one with 120
    // consumed gives LSchnitt "4,000" in a German locale, and 0 days divide as 1.
    const long days = DaysBetween(date, previousDate_);
    const double consumption = table_.GetLongField(f::kVerbrauchM);
    const double total = table_.GetRealField(f::kBetragG);
    SetText(QStringLiteral("LWTag"), Utf8(table_.GetCFieldUtf8(f::kWTag)));
    SetText(QStringLiteral("LDatum"), WithBlank(Utf8(date)));
    SetText(QStringLiteral("LStand"), WithBlank(Grouped(table_.GetLongField(f::kZaehlNeu), 0)));
    SetText(QStringLiteral("LVerbrauch"), WithBlank(Grouped(consumption, 0)));
    SetText(QStringLiteral("LVerbGes"), WithBlank(Grouped(table_.GetLongField(f::kVerbrauchG), 0)));
    SetText(QStringLiteral("LTage"), WithBlank(QString::number(days)));
    SetText(QStringLiteral("LSchnitt"), WithBlank(Grouped(PerDay(consumption, days), 3)));
    SetText(QStringLiteral("LKosten"), WithBlank(Grouped(table_.GetRealField(f::kBetragM), 2)));
    SetText(QStringLiteral("LKostenGes"), WithBlank(Grouped(total, 2)));
    // Paid minus the running total cost: 350 paid against 362.50 gives "-12,50 ".
    SetText(QStringLiteral("LPlusMinus"), WithBlank(Grouped(table_.GetRealField(f::kBezahlt) - total, 2)));
    SetText(QStringLiteral("LAenderung"), Utf8(table_.GetCFieldUtf8(f::kGeaendert)));
    // Kept only after the days are computed, so the next line counts its days from this one.
    previousDate_ = date;
    table_.Skip(1);
    moreData = true;
}

void TFormReport::QRBand2BeforePrint()
{
    // The summary spans the first and last readings of the table's current view and leaves the
    // table on the last one.
    table_.GoTop();
    const std::string firstDate = table_.GetDField(f::kDatum);
    const double firstCount = table_.GetLongField(f::kZaehlNeu);
    const double firstCost = table_.GetRealField(f::kBetragG);
    table_.GoBottom();
    const std::string lastDate = table_.GetDField(f::kDatum);
    const double lastCost = table_.GetRealField(f::kBetragG);
    // Consumption is the difference between the last and first meter readings, not a sum of the
    // lines: 10 000 and 12 400 give 2 400, and over 200 days LDurchschnittG shows "12,000".
    const double consumption = table_.GetLongField(f::kZaehlNeu) - firstCount;
    const long days = DaysBetween(lastDate, firstDate);
    SetText(QStringLiteral("LDatumVonBis"),
            QStringLiteral("vom ") + Utf8(firstDate) + QStringLiteral(" bis ") + Utf8(lastDate));
    // Summary numbers get no trailing blank, since this band's labels draw no column rules.
    SetText(QStringLiteral("LVerbrauchG"), Grouped(consumption, 0));
    SetText(QStringLiteral("LEinheitG"), settings_.unitText);
    SetText(QStringLiteral("LSummeTage"), QString::number(days));
    SetText(QStringLiteral("LDurchschnittG"), Grouped(PerDay(consumption, days), 3));
    SetText(QStringLiteral("LDurchEinG"), settings_.unitText + QStringLiteral("/Tag"));
    // The cost over the period is the growth of the running total kBetragG from the first to the
    // last reading.
    SetText(QStringLiteral("LKostenG"), Grouped(lastCost - firstCost, 2));
    // Paid minus total as in the detail lines, taken from the last reading only.
    SetText(QStringLiteral("LPlusMinusG"),
            Grouped(table_.GetRealField(f::kBezahlt) - table_.GetRealField(f::kBetragG), 2));
    SetText(QStringLiteral("LWzG"), settings_.currencyText);
}

// execDialog returns only once the preview closes, and the preview is destroyed here, so it never
// outlives the report it points to.
void TFormReport::QuickRep1Preview(TBandedReport& report, QWidget* parent)
{
    TMypreview preview(parent);
    preview.programFolder = settings_.programFolder;
    preview.previewReturned = settings_.previewReturned;
    preview.SetReport(&report);
    Ui().execDialog(&preview);
}

} // namespace pelumo

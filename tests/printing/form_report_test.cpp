// The printed list of readings: pages, lines per page, header and titles on every page,
// the summary once at the end, and the values of detail and summary lines.
#include "printing/form_report.h"

#include <QLocale>
#include <QRegularExpression>

#include "list_report_fixture.h"
#include "page_text.h"

using pelumo::TFormReport;
using testsupport::PlainTextsOf;

namespace {

// The eleven column titles that must appear on every page.
const QStringList kTitles = {"Wochentag", "Datum", "Zählerst.", "Verbrauch", "Verb. gesamt",
                             "Tage", "Durchs.", "Kosten", "Kosten gesamt", "PlusMinus",
                             "Änderungen"};

// A detail line prints its date as "dd.mm.yyyy " (with the blank that keeps it off the rule).
int DetailLines(const QStringList& texts)
{
    // The pattern is anchored at both ends, so only a date followed by its blank matches; the
    // summary's "vom ... bis ..." does not, and the count is the number of detail lines.
    static const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} $"));
    return static_cast<int>(texts.filter(date).size());
}

bool HasSummary(const QStringList& texts)
{
    // Of the texts on a page, only the summary's date range starts with "vom ".
    return !texts.filter(QRegularExpression(QStringLiteral("^vom "))).isEmpty();
}

// readings is the size of the file; linesPerPage holds the detail-line count of each page, and its
// size is the expected page count.
struct PagingCase {
    int readings;
    std::vector<int> linesPerPage;
};

class ListPaging : public ListReportTest, public ::testing::WithParamInterface<PagingCase> {};

} // namespace

// Header and column titles take 21,2 mm of the 190 mm inside the margins, so 29 lines of
// 5,8 mm fit a page; the 10,6 mm summary needs room of its own below the last line.
TEST_P(ListPaging, HeaderAndTitlesOnEveryPageAndTheSummaryOnceAtTheEnd)
{
    const PagingCase& c = GetParam();
    TFormReport form(OpenFile(Monthly(c.readings)), Settings());
    // Prepare lays out every page before the checks read them.
    form.QuickRep1.Prepare();

    auto& pages = form.QuickRep1.Pages();
    ASSERT_EQ(pages.PageCount(), static_cast<int>(c.linesPerPage.size()));
    EXPECT_TRUE(pages.Finished());
    for (int n = 1; n <= pages.PageCount(); ++n) {
        SCOPED_TRACE(n);
        const QStringList texts = PlainTextsOf(*pages.Page(n));
        EXPECT_TRUE(texts.contains("Stromverbrauchsliste - Datei: tagstr00"));
        EXPECT_TRUE(texts.contains("Seite:"));
        EXPECT_TRUE(texts.contains(QString::number(n)));
        for (const QString& title : kTitles)
            EXPECT_TRUE(texts.contains(title)) << title.toStdString();
        EXPECT_EQ(DetailLines(texts), c.linesPerPage[static_cast<std::size_t>(n - 1)]);
        // The summary appears on the last page only.
        EXPECT_EQ(HasSummary(texts), n == pages.PageCount());
    }
}

// For 28 readings, 21,2 + 28 × 5,8 = 183,6 mm; adding the 10,6 mm summary gives 194,2 mm, more
// than 190, so a second page holds only the header, titles and summary. For 27 readings the total
// is 188,4 mm, which fits on one page.
INSTANTIATE_TEST_SUITE_P(Readings, ListPaging,
                         ::testing::Values(PagingCase{1, {1}}, PagingCase{27, {27}},
                                           PagingCase{28, {28, 0}}, PagingCase{30, {29, 1}},
                                           PagingCase{70, {29, 29, 12}}),
                         [](const auto& info) {
                             // gtest parameter names must be letters and digits, so the count is
                             // joined to a word, as in "70Readings".
                             return std::to_string(info.param.readings) + "Readings";
                         });

TEST_F(ListReportTest, SingleReadingShowsZeroDaysZeroConsumptionAndZeroAverage)
{
    TFormReport form(OpenFile({{"01.01.2020", 4711}}), Settings());
    form.QuickRep1.Prepare();

    ASSERT_EQ(form.QuickRep1.Pages().PageCount(), 1);
    const QStringList texts = PlainTextsOf(*form.QuickRep1.Pages().Page(1));
    for (const char* text : {"01.01.2020 ", "4.711 ", "vom 01.01.2020 bis 01.01.2020",
                             "kWh", "kWh/Tag", "0,000", "EUR", "0,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // Detail captions end in a blank and summary captions do not, as "0 " against "0" shows.
    EXPECT_EQ(form.Label("LTage")->Caption, "0 ");
    EXPECT_EQ(form.Label("LSummeTage")->Caption, "0");
    EXPECT_EQ(form.Label("LVerbrauchG")->Caption, "0");
    EXPECT_EQ(form.Label("LDurchschnittG")->Caption, "0,000");
}

TEST_F(ListReportTest, DetailAndSummaryValuesInTheLocaleForms)
{
    // 2020 is a leap year, so 31.01. to 01.03. spans 30 days and 01.01. to 01.03. spans 60.
    xbase::TTzDbf& table = OpenFile({{"01.01.2020", 12000}, {"31.01.2020", 12100},
                                     {"01.03.2020", 20345}});
    table.GoBottom();
    // Costs come from the recalculated file, so the expected captions are formatted from those
    // values in the same locale.
    const double lastTotal = table.GetRealField(bookkeeping::field::kBetragG);
    const double lastBalance = table.GetRealField(bookkeeping::field::kBezahlt) - lastTotal;
    TFormReport form(table, Settings());
    form.QuickRep1.Prepare();

    // The labels hold the last line after the run.
    EXPECT_EQ(form.Label("LWTag")->Caption, "Sonntag");
    EXPECT_EQ(form.Label("LDatum")->Caption, "01.03.2020 ");
    EXPECT_EQ(form.Label("LStand")->Caption, "20.345 ");
    // 20345 − 12100 = 8245 since the previous reading; 20345 − 12000 = 8345 since the first; 8245
    // / 30 = 274,833 per day.
    EXPECT_EQ(form.Label("LVerbrauch")->Caption, "8.245 ");
    EXPECT_EQ(form.Label("LVerbGes")->Caption, "8.345 ");
    EXPECT_EQ(form.Label("LTage")->Caption, "30 ");
    EXPECT_EQ(form.Label("LSchnitt")->Caption, "274,833 ");
    EXPECT_EQ(form.Label("LKostenGes")->Caption, QLocale().toString(lastTotal, 'f', 2) + " ");
    EXPECT_EQ(form.Label("LPlusMinus")->Caption, QLocale().toString(lastBalance, 'f', 2) + " ");

    EXPECT_EQ(form.Label("LDatumVonBis")->Caption, "vom 01.01.2020 bis 01.03.2020");
    EXPECT_EQ(form.Label("LVerbrauchG")->Caption, "8.345");
    EXPECT_EQ(form.Label("LSummeTage")->Caption, "60");
    // 8345 units over 60 days gives 139,083 per day.
    EXPECT_EQ(form.Label("LDurchschnittG")->Caption, "139,083");
    EXPECT_EQ(form.Label("LKostenG")->Caption, QLocale().toString(lastTotal, 'f', 2));
    EXPECT_EQ(form.Label("LPlusMinusG")->Caption, QLocale().toString(lastBalance, 'f', 2));
    EXPECT_EQ(form.Label("LEinheitG")->Caption, "kWh");
    EXPECT_EQ(form.Label("LWzG")->Caption, "EUR");
    // The locale comparisons cover the grouping separator only when the total is above a thousand.
    EXPECT_TRUE(lastTotal > 1000.0) << "amounts above a thousand show the grouping";
}

TEST_F(ListReportTest, FilteredListCountsTheFirstLineFromTheFilesFirstReading)
{
    xbase::TTzDbf& table = OpenFile(Monthly(6));   // 01.01., 31.01., 01.03., 31.03., 30.04., 30.05.
    ASSERT_TRUE(table.SetFilterTo("Datum >= CtoD(\"01.03.2020\")"));
    TFormReport form(table, Settings());
    form.QuickRep1.Prepare();

    ASSERT_EQ(form.QuickRep1.Pages().PageCount(), 1);
    const QStringList texts = PlainTextsOf(*form.QuickRep1.Pages().Page(1));
    // Four of the six readings pass the filter: 01.03., 31.03., 30.04. and 30.05.
    EXPECT_EQ(DetailLines(texts), 4);
    // The first listed line (01.03.2020) counts 60 days from 01.01.2020; the summary counts
    // from the first listed reading to the last (30.05.2020).
    EXPECT_TRUE(texts.contains("60 "));
    EXPECT_TRUE(texts.contains("vom 01.03.2020 bis 30.05.2020"));
    EXPECT_EQ(form.Label("LSummeTage")->Caption, "90");
    // 1500 on 30.05. less 1200 on 01.03. gives 300, so the sum is counted from the first listed
    // reading, not from the file's first.
    EXPECT_EQ(form.Label("LVerbrauchG")->Caption, "300");
}

TEST_F(ListReportTest, NoPageWhenNoReadingPassesTheFilter)
{
    xbase::TTzDbf& table = OpenFile(Monthly(3));
    ASSERT_TRUE(table.SetFilterTo("Datum >= CtoD(\"01.01.2030\")"));
    TFormReport form(table, Settings());
    form.QuickRep1.Prepare();

    // When the filter leaves nothing, Prepare makes no page but still reports itself finished.
    EXPECT_EQ(form.QuickRep1.Pages().PageCount(), 0);
    EXPECT_TRUE(form.QuickRep1.Pages().Finished());
}

// The chart tab computed from a file: the five evaluations' values, labels, colours, axis
// limits, titles and drawing types; the type and 3D buttons; the selection panel; printing.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>

#include "support/scripted_ui_services.h"
#include "views/chart_data.h"
#include "views/chart_fx.h"
#include "views/chart_page.h"
#include "views/reading_grid.h"
#include "xbase/component/vudiv_error.h"
#include "view_fixture.h"

namespace {

using pelumo::TChartPage;

// Four readings stored out of date order; the chart must follow the index (date, then reading
// number), giving the point order 01.01, 31.01 nr 2, 31.01 nr 3, 10.03.
const std::vector<StoredReading> kReadings = {
    {"10.03.2020", 2385, 1235, 1385, 1234.5, 1279.5, 0, 4},
    {"01.01.2020", 1000, 0, 0, 0, 0, 0, 1},
    {"31.01.2020", 1150, 50, 150, 15.00, 45.00, 44.99, 3},
    {"31.01.2020", 1100, 100, 100, 30.00, 30.00, 30.00, 2},
};

// One expected outcome per evaluation: its points in index order, the two titles, the chart type
// with the 3D button down, and the value axis's lower and upper limit.
struct Evaluation {
    int index;
    std::vector<double> values;
    const char* chartTitle;
    const char* valueTitle;
    std::uint16_t type;   // with the 3D button down, as at start
    double lower, upper;
};

class ChartPageTest : public ViewFileTest {
protected:
    // Builds the file and sets the context, with 01.01.2020 as the first reading. The display
    // texts become the unit and currency in the titles; they are set before any evaluation is
    // chosen because setting them clears the choice.
    void Prepare(const std::vector<StoredReading>& readings = kReadings)
    {
        MakeFile(readings);
        page.SetContext(Context("01.01.2020"));
        page.SetzeAnzeigeTexte(QStringLiteral("kWh"), QStringLiteral("EUR"));
    }

    pelumo::TChartFX& chart() { return page.Chart(); }

    // Collects the plotted values in point order, so they can be compared element by element with
    // an Evaluation's list.
    std::vector<double> Values()
    {
        std::vector<double> values;
        for (int i = 0; i < chart().PointCount(); ++i)
            values.push_back(chart().PointValue(i));
        return values;
    }

    // Finds a toolbar action by its object name; if none matches it records a non-fatal failure
    // and returns null.
    QAction* Action(const char* name)
    {
        for (QAction* action : page.ToolbarActions())
            if (action->objectName() == QLatin1String(name))
                return action;
        ADD_FAILURE() << "no action " << name;
        return nullptr;
    }

    TChartPage page;
};

class EvaluationTest : public ChartPageTest, public ::testing::WithParamInterface<Evaluation> {};

TEST_P(EvaluationTest, PointsTitlesLimitsAndTypeFollowTheChosenEvaluation)
{
    Prepare();
    const Evaluation& e = GetParam();
    // Choosing an evaluation also computes the chart, so every expectation below reads the freshly
    // computed state.
    page.WaehleAnzeige(e.index);
    EXPECT_EQ(page.Auswertung(), e.index);
    const std::vector<double> values = Values();
    ASSERT_EQ(values.size(), e.values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], e.values[i], 1e-9) << "point " << i;
    EXPECT_EQ(chart().Title(pelumo::kChartTitle), QString::fromUtf8(e.chartTitle));
    EXPECT_EQ(chart().Title(pelumo::kValueAxisTitle), QString::fromUtf8(e.valueTitle));
    // The category axis title is the same for all five evaluations.
    EXPECT_EQ(chart().Title(pelumo::kCategoryAxisTitle), QStringLiteral("Anzahl der Tage zwischen den Ablesungen"));
    EXPECT_EQ(chart().Type_(), e.type);
    EXPECT_DOUBLE_EQ(chart().AxisLimit(0), e.lower);
    EXPECT_DOUBLE_EQ(chart().AxisLimit(1), e.upper);
    EXPECT_EQ(chart().Grid(), 1);
    EXPECT_TRUE(page.Btn3D()->isChecked());
    EXPECT_FALSE(chart().isHidden());
}

// Traced from kReadings: the per-day values divide by the days since the previous reading (30 from
// 01.01 to 31.01, 39 from 31.01 to 10.03 in a leap year). On the same day the whole value is used
// (50, 15). The balance is the seventh field minus the sixth (44.99 - 45.00, 0 - 1279.5). The
// upper limit is the largest value, or 0.1 when none is above zero.
INSTANTIATE_TEST_SUITE_P(
    FiveEvaluations, EvaluationTest,
    ::testing::Values(
        Evaluation{0, {0, 100, 50, 1235}, "Stromverbrauch in kWh", "kWh", 0xC502, 0, 1235},
        Evaluation{1, {0, 100.0 / 30, 50, 1235.0 / 39}, "Stromverbrauch in kWh pro Tag", "kWh pro Tag", 0xC106,
                   0, 50},
        Evaluation{2, {0, 30, 15, 1234.5}, "Kosten in EUR", "EUR", 0xC102, 0, 1234.5},
        Evaluation{3, {0, 1, 15, 1234.5 / 39}, "Kosten in EUR pro Tag", "EUR pro Tag", 0xC106, 0, 1234.5 / 39},
        Evaluation{4, {0, 0, 44.99 - 45.00, -1279.5}, "Plus Minus in EUR", "EUR", 0xC101, -1279.5, 0.1}));

// Moves to the third record before drawing to check that computing the chart puts the current
// record back.
TEST_F(ChartPageTest, PointsAreLabelledByTheirDaysAndReadingsAndColouredByTheirBalance)
{
    Prepare();
    table->GoTop();
    table->Skip(2);
    const auto current = table->RecNo();
    page.ZeigeGrafik();
    // No evaluation chosen yet: the fifth.
    EXPECT_EQ(page.Auswertung(), 4);
    EXPECT_EQ(table->RecNo(), current);
    ASSERT_EQ(chart().PointCount(), 4);
    const QStringList labels = {chart().PointLabel(0), chart().PointLabel(1), chart().PointLabel(2),
                                chart().PointLabel(3)};
    // The first reading of the file is labelled VA; every other point is labelled with its days
    // since the previous reading: 30, 0 and 39.
    EXPECT_EQ(labels.join(QLatin1Char('|')), QStringLiteral("VA|30|0|39"));
    EXPECT_EQ(chart().PointLegend(0), QStringLiteral("Versorger-Ablesung - 01.01.2020"));
    EXPECT_EQ(chart().PointLegend(2), QStringLiteral("3.Ablesung - 31.01.2020"));
    // A balance of 0,00 is a credit, -0,01 a back-payment.
    EXPECT_EQ(chart().PointColor(1), pelumo::kCreditBlue);
    EXPECT_EQ(chart().PointColor(2), pelumo::kBackPaymentRed);
    EXPECT_EQ(chart().PointColor(3), pelumo::kBackPaymentRed);
    EXPECT_EQ(chart().PointColor(0), pelumo::kCreditBlue);

    // The copied data is tab-separated with CRLF line ends, a header of "Ablesung" and the
    // currency, and German decimal commas.
    chart().CopyData();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Ablesung\tEUR\r\nVersorger-Ablesung - 01.01.2020\t0\r\n2.Ablesung - 31.01.2020\t0\r\n"
                             "3.Ablesung - 31.01.2020\t-0,01\r\n4.Ablesung - 10.03.2020\t-1279,5\r\n"));
}

// Balances are 0 - 0.01, 20 - 30.01 and 45.5 - 60.01, all below zero, so none is blue and the
// largest value cannot serve as the upper limit.
TEST_F(ChartPageTest, WhenEveryBalanceIsABackPaymentEveryPointIsRedAndTheAxisEndsAtATenth)
{
    Prepare({{"01.01.2020", 1000, 0, 0, 0, 0.01, 0, 1},
             {"31.01.2020", 1100, 100, 100, 30, 30.01, 20, 2},
             {"01.03.2020", 1200, 100, 200, 30, 60.01, 45.5, 3}});
    page.WaehleAnzeige(4);
    ASSERT_EQ(chart().PointCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(chart().PointColor(i), pelumo::kBackPaymentRed) << i;
    EXPECT_NEAR(chart().AxisLimit(0), 45.5 - 60.01, 1e-9);   // the smallest balance
    EXPECT_DOUBLE_EQ(chart().AxisLimit(1), 0.1);
}

// With an empty result the limits fall back to 0 and 0.1 rather than being taken from points.
TEST_F(ChartPageTest, AFilterPassingNothingGivesNoPointsAndAnAxisFromZeroToATenth)
{
    Prepare();
    ASSERT_TRUE(table->SetFilterTo("Datum > CtoD('01.01.2030')"));
    page.WaehleAnzeige(0);
    EXPECT_EQ(chart().PointCount(), 0);
    EXPECT_EQ(chart().AxisLimit(0), 0);
    EXPECT_EQ(chart().AxisLimit(1), 0.1);
}

// Only the 10.03 reading passes the filter. Its days are still counted from the file's first
// reading on 01.01.2020: 31 + 29 + 9 = 69. So the label is 69, not VA, and the value is 1235 / 69.
TEST_F(ChartPageTest, AFilterAfterTheFirstReadingLabelsNoPointVAAndCountsFromTheFirstReading)
{
    Prepare();
    ASSERT_TRUE(table->SetFilterTo("Datum >= CtoD('01.02.2020')"));
    page.WaehleAnzeige(1);
    ASSERT_EQ(chart().PointCount(), 1);
    EXPECT_EQ(chart().PointLabel(0), QStringLiteral("69"));
    EXPECT_NEAR(chart().PointValue(0), 1235.0 / 69, 1e-9);
}

// A type button changes only the drawing type, and recomputing restores the type the evaluation
// sets. Turning 3D off and on gives the type of the current evaluation for that look.
TEST_F(ChartPageTest, TypeButtonsKeepThe3DLookAndRecomputingSetsTheEvaluationsType)
{
    Prepare();
    page.WaehleAnzeige(0);
    Action("BtnShowLine")->trigger();
    EXPECT_EQ(chart().Type_(), 0xC101);
    // Recomputing discards the line type the button set and restores evaluation 0's own type.
    page.BerechneGrafik();
    EXPECT_EQ(chart().Type_(), 0xC502);

    Action("Btn3D")->trigger();
    EXPECT_FALSE(chart().Chart3D());
    EXPECT_FALSE(page.Btn3D()->isChecked());
    Action("BtnShowArea")->trigger();
    EXPECT_EQ(chart().Type_(), 0xC006);
    Action("BtnShowBar")->trigger();
    EXPECT_EQ(chart().Type_(), 0xC002);
    // Choosing evaluation 4 while 3D is off gives its 2D type, not the 3D type listed in the
    // parameter table.
    page.WaehleAnzeige(4);
    EXPECT_EQ(chart().Type_(), 0xC001);

    Action("Btn3D")->trigger();
    EXPECT_TRUE(chart().Chart3D());
    EXPECT_TRUE(page.Btn3D()->isChecked());
    EXPECT_EQ(chart().Type_(), 0xC101);
}

// A page with no texts set shows default captions. Setting new texts renames all five items in
// order and leaves no evaluation chosen (-1).
TEST_F(ChartPageTest, ItemsCarryUnitAndCurrencyAndApplyingCaptionsLeavesNoneChosen)
{
    TChartPage fresh;
    const auto items = fresh.Anzeige().findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1. in KW/h"));
    EXPECT_EQ(items[3]->text(), QStringLiteral("&4. in DM / Tag"));

    Prepare();
    page.WaehleAnzeige(2);
    page.SetzeAnzeigeTexte(QStringLiteral("m³"), QStringLiteral("CHF"));
    EXPECT_EQ(page.Auswertung(), -1);
    const auto renamed = page.Anzeige().findChildren<QRadioButton*>();
    QStringList texts;
    for (QRadioButton* item : renamed)
        texts << item->text();
    EXPECT_EQ(texts.join(QLatin1Char('|')),
              QStringLiteral("&1. in m³|&2. in m³ / Tag|&3. in CHF|&4. in CHF / Tag|&5. in Plus Minus"));
}

TEST_F(ChartPageTest, ThePanelOpensOnItsButtonAndAClickOnAnItemHidesItAndComputes)
{
    Prepare();
    page.resize(800, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_TRUE(page.AnzeigePanel().isHidden());
    Action("BtnAnzeige")->trigger();
    EXPECT_TRUE(page.AnzeigePanel().isVisible());
    EXPECT_TRUE(page.AnzeigePanel().isAncestorOf(QApplication::focusWidget()));

    auto* second = page.Anzeige().findChildren<QRadioButton*>().at(1);
    // Clicks near the left edge of the second item, at half its height, as a user would.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(8, second->height() / 2));
    EXPECT_TRUE(page.AnzeigePanel().isHidden());
    EXPECT_EQ(page.Auswertung(), 1);
    EXPECT_EQ(chart().Title(pelumo::kValueAxisTitle), QStringLiteral("kWh pro Tag"));

    // Leaving the panel with the focus hides it without choosing.
    Action("BtnAnzeige")->trigger();
    // Moving the focus to the chart leaves the panel, which hides it; the earlier choice stays.
    chart().setFocus();
    EXPECT_TRUE(page.AnzeigePanel().isHidden());
    EXPECT_EQ(page.Auswertung(), 1);
}

// Printing goes to a PDF file through the scripted UI services. A Cancel answer must stop before
// the printer setup, and an Ok answer plus an accepted setup must write the file.
TEST_F(ChartPageTest, PrintingAsksFirstAndPrintsTheChartAfterThePrinterSetup)
{
    Prepare();
    page.WaehleAnzeige(0);
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = QString::fromStdString(dir.file("grafik.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    page.SetPrinter(&printer);
    testsupport::ScopedUiScript ui;

    // Answers are queued before triggering; each print attempt beeps once and asks once.
    ui->messageAnswers.push_back(pelumo::MessageResult::Cancel);
    Action("BtnPrint")->trigger();
    EXPECT_EQ(ui->beeps, 1);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Soll die Grafik wirklich gedruckt werden?"));
    EXPECT_EQ(ui->messages[0].buttons, pelumo::MessageButtons::OkCancel);
    EXPECT_EQ(ui->printerSetups, 0);
    EXPECT_FALSE(QFile::exists(pdf));

    ui->messageAnswers.push_back(pelumo::MessageResult::Ok);
    ui->printerSetupAnswers.push_back(true);
    Action("BtnPrint")->trigger();
    EXPECT_EQ(ui->beeps, 2);
    EXPECT_EQ(ui->printerSetups, 1);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // A written PDF begins with the "%PDF" signature, which shows the chart was actually printed.
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
}

TEST_F(ChartPageTest, EveryToolbarButtonHasItsTooltipAndStatusText)
{
    QStringList names, statusTexts;
    for (QAction* action : page.ToolbarActions()) {
        names << action->objectName();
        statusTexts << action->statusTip();
        EXPECT_FALSE(action->toolTip().isEmpty());
        EXPECT_FALSE(action->icon().isNull());
    }
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral("BtnCopyBitmap BtnCopyData BtnPrint BtnShowArea BtnShowBar BtnShowLine Btn3D BtnAnzeige"));
    EXPECT_EQ(statusTexts.at(0), QStringLiteral("Die Grafik kann mit 'Strg+V' z.B. in WinWord eingebunden werden"));
    EXPECT_EQ(statusTexts.at(6), QStringLiteral("Schaltet die Grafikanzeige zwischen 2D und 3D um (gedrückt 3D)"));
    EXPECT_EQ(Action("BtnCopyBitmap")->toolTip(), QStringLiteral("Kopiert die Grafik in \ndie Zwischenablage"));
    EXPECT_EQ(Action("BtnAnzeige")->toolTip(),
              QStringLiteral("Wechselt die Darstellung\nKWh, KWh/Tag, DM, DM/Tag,\nRück-/Nachzahlung"));
}

// A table that is no reading table: the component reports the missing field, and the
// chart, the list and the progress panel are not left locked.
TEST_F(ChartPageTest, AComponentErrorDuringTheWalkLeavesNothingLocked)
{
    // A table holding only a date and a counter field, opened exclusively.
    xbase::TTzDbf foreign("Fremd");
    foreign.SetDbfFileName(dir.file("fremd.dbf"));
    foreign.DbfFields = {"datum, D, 8, 0", "zaehlneu, N, 8, 0"};
    foreign.SetExclusive(true);
    foreign.SetActive(true);
    ASSERT_TRUE(foreign.Active());
    // Counting the show and hide calls checks that the progress panel is closed as often as it is
    // opened, even when an exception leaves the walk.
    int shown = 0, hidden = 0;
    pelumo::ViewContext context;
    context.table = &foreign;
    context.progress.show = [&](const std::string&) { ++shown; };
    context.progress.hide = [&] { ++hidden; };

    page.SetContext(context);
    testsupport::ScopedUiScript ui;
    EXPECT_THROW(page.WaehleAnzeige(0), xbase::EVudivError);
    // After the throw the chart is not left loading and no busy state remains pending.
    EXPECT_FALSE(chart().Loading());
    EXPECT_EQ(ui->busyDepth, 0);

    // The reading list fed the same table must also throw and still leave its updates enabled.
    pelumo::TReadingGrid grid;
    grid.SetContext(context);
    EXPECT_THROW(grid.SetzeGrid(), xbase::EVudivError);
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(shown, hidden);
    // The table's controls must be enabled again after the failed walk.
    EXPECT_EQ(foreign.ControlsDisabled(), false);
    foreign.SetActive(false);
}

} // namespace

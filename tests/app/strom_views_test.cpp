// The list and the chart inside the main window: built when their tab is shown after a
// change and not again without one; a double click on the list leads to the entry tab;
// the chart toolbar acts on the chart.
#include "app/strom.h"
#include "app_fixture.h"
#include "bookkeeping/core/reading_schema.h"
#include "support/scripted_ui_services.h"
#include "views/chart_data.h"
#include "views/chart_fx.h"
#include "views/chart_page.h"
#include "views/reading_grid.h"
#include "views/reading_list_model.h"
#include "xbase/component/tz_dbf.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

using pelumo::TStrom;

// Date, meter count and instalment as a user types them; the program derives the rest.
void MakeReadingFile(const QString& dbfPath)
{
    xbase::TTzDbf table("Neu");
    table.SetDbfFileName(dbfPath.toStdString());
    table.DbfFields = bookkeeping::ReadingFieldLines();
    table.SetExclusive(true);
    table.SetActive(true);
    const struct {
        const char* date;
        int count;
        double instalment;
    } readings[] = {{"01.01.2020", 1000, 30}, {"31.01.2020", 1100, 30}, {"01.03.2020", 1900, 30}};
    for (const auto& r : readings) {
        table.ClearRecord();
        table.SetDField("datum", r.date);
        table.SetLongField("zaehlneu", r.count);
        table.SetRealField("preiskwh", 0.25);
        table.SetRealField("grundpreis", 120);
        table.SetLongField("mwst", 19);
        table.SetRealField("abschlag", r.instalment);
        table.SetCField("waehrung", "EUR");
        table.ALock();
        table.Append();
        table.UnLock();
    }
    table.SetActive(false);
}

// Starts like the bookkeeping fixture, with the Strom kind chosen and the three readings of
// MakeReadingFile in konto.dbf. The window opens the file through MenuDateioeffnenClick, using the
// queued path.
class StromViewsTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        pelumo::Program().chooseKind(pelumo::UtilityKind::Strom);
        QDir().mkpath(kindFolder("Strom"));
        const QString path = kindFolder("Strom") + QStringLiteral("/konto.dbf");
        MakeReadingFile(path);
        window = std::make_unique<TStrom>();
        ui->fileAnswers.push_back(path);
        window->MenuDateioeffnenClick();
        ASSERT_TRUE(window->StromDBF.Active());
    }
    void TearDown() override
    {
        window.reset();
        AppTest::TearDown();
    }

    void ShowTab(QWidget* tab) { window->PageControl1->setCurrentWidget(tab); }

    testsupport::ScopedUiScript ui;
    std::unique_ptr<TStrom> window;
};

// Each modelReset of the grid's model counts as one fill. The first showing of the list fills it
// with three rows, and leaving and returning without a change does not fill it again. After
// DatenGeaendert, the next showing fills it once more. The list toolbar carries the grid's export
// action, and column 11 is headed "Preis kWh".
TEST_F(StromViewsTest, TheListIsFilledOnItsTabAndOnlyAgainAfterAChange)
{
    QSignalSpy fills(&window->Grid->Model(), &QAbstractItemModel::modelReset);
    ShowTab(window->Liste);
    EXPECT_EQ(window->Grid->Model().rowCount(), 3);
    EXPECT_EQ(fills.count(), 1);
    EXPECT_TRUE(window->ToolbarListe->actions().contains(window->Grid->ExportAction()));
    EXPECT_EQ(window->Grid->Model().headerData(11, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Preis kWh"));

    ShowTab(window->Eingabe);
    ShowTab(window->Liste);
    EXPECT_EQ(fills.count(), 1);

    window->DatenGeaendert();
    ShowTab(window->Eingabe);
    ShowTab(window->Liste);
    EXPECT_EQ(fills.count(), 2);
}

// The chart tab leaves the position panel empty. A change made while the chart is shown must still
// leave the list showing the current reading's position, "3 / 3", once it is filled on its own
// tab.
TEST_F(StromViewsTest, TheListTabShowsTheCurrentReadingsPositionAlsoAfterAFillFromTheChartTab)
{
    ShowTab(window->Grafik);
    EXPECT_TRUE(window->StatusPanel1->text().isEmpty());
    window->DatenGeaendert();
    ShowTab(window->Liste);
    EXPECT_EQ(window->StatusPanel1->text().trimmed(), QStringLiteral("3 / 3"));
}

TEST_F(StromViewsTest, ADoubleClickOnAReadingShowsItOnTheEntryTab)
{
    // The window is sized, shown and exposed so that visualRect returns a real cell position to
    // click.
    window->resize(900, 600);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ShowTab(window->Liste);
    pelumo::TReadingGrid& grid = *window->Grid;
    // Row 1 is the second reading. The single click selects it before the double click opens it.
    const QPoint cell = grid.visualRect(grid.Model().index(1, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(window->PageControl1->currentWidget(), window->Eingabe);
    EXPECT_EQ(window->StromDBF.GetLongField("ablesenr"), 2);
    EXPECT_TRUE(window->ToolbarEingabe->isVisible());
}

// The chart starts on evaluation 4, with one point per reading and a balance title in the file's
// currency. The bar button and the 3D button each change Type_, and 3D, which is on at first, is
// switched off and unchecked.
TEST_F(StromViewsTest, TheChartTabShowsTheBalanceFirstAndItsToolbarDrivesTheChart)
{
    ShowTab(window->Grafik);
    pelumo::TChartPage& page = *window->ChartSeite;
    EXPECT_EQ(page.Auswertung(), 4);
    EXPECT_EQ(page.Chart().PointCount(), 3);
    EXPECT_EQ(page.Chart().Title(pelumo::kChartTitle), QStringLiteral("Plus Minus in EUR"));
    EXPECT_EQ(page.Chart().Type_(), 0xC101);

    window->BtnShowBar->trigger();
    EXPECT_EQ(page.Chart().Type_(), 0xC102);
    window->Btn3D->trigger();
    EXPECT_FALSE(page.Chart().Chart3D());
    EXPECT_FALSE(window->Btn3D->isChecked());
    EXPECT_EQ(page.Chart().Type_(), 0xC002);

    // A new currency renames the items and leaves none chosen: the next showing of a
    // stale chart takes the balance again.
    page.WaehleAnzeige(0);
    // Only the currency changes; ApplyKindCaptions then renames the chart items.
    pelumo::Program().currencyText = QStringLiteral("CHF");
    window->ApplyKindCaptions();
    EXPECT_EQ(page.Auswertung(), -1);
    window->DatenGeaendert();
    ShowTab(window->Eingabe);
    ShowTab(window->Grafik);
    EXPECT_EQ(page.Auswertung(), 4);
    EXPECT_EQ(page.Chart().Title(pelumo::kChartTitle), QStringLiteral("Plus Minus in CHF"));
    EXPECT_EQ(page.Chart().Type_(), 0xC001);
}

} // namespace

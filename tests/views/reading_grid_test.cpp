// The reading list filled from a file: every column's content and form, the day counts,
// red back-payment rows, selection by index key, entering, double click and the CSV export.
#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "support/scripted_ui_services.h"
#include "views/reading_grid.h"
#include "views/reading_list_model.h"
#include "view_fixture.h"

namespace {

using pelumo::TReadingGrid;
using pelumo::TReadingListModel;

// Added out of date order on purpose: the list follows the index.
const std::vector<StoredReading> kReadings = {
    {"10.03.2020", 2385, 1235, 1385, 1234.5, 1279.5, 0, 4, "Ab-m³"},
    {"01.01.2020", 1000, 0, 0, 0, 0, 0, 1},
    {"31.01.2020", 1150, 50, 150, 15.00, 45.00, 44.99, 3, "GP"},
    {"31.01.2020", 1100, 100, 100, 30.00, 30.00, 30.00, 2},
};

// Fills a reading list from the file built by the base fixture; tests change the table directly
// and check the list or the current record.
class ReadingGridTest : public ViewFileTest {
protected:
    // The list is marked fresh after filling because a stale list ignores row selection.
    void Fill(const std::string& firstReadingDate = "01.01.2020")
    {
        grid.SetContext(Context(firstReadingDate));
        grid.SetzeGrid();
        grid.SetListStale(false);
    }

    // All column texts of one row, in column order, for comparing a row as one joined string.
    QStringList RowTexts(int row) const
    {
        QStringList texts;
        for (int column = 0; column < TReadingListModel::ColumnCount; ++column)
            texts << grid.Model().CellText(row, column);
        return texts;
    }

    // The reading number of the table's current record. In kReadings it equals the row plus one,
    // because the numbers follow the index order.
    int CurrentNumber() { return table->GetLongField("ablesenr"); }

    TReadingGrid grid;
};

TEST_F(ReadingGridTest, EmptyFileLeavesOnlyTheTitleRow)
{
    MakeFile({});
    // An empty first-reading date is passed because the file has no readings.
    Fill("");
    EXPECT_EQ(grid.Model().rowCount(), 0);
    ASSERT_EQ(grid.Model().columnCount(), 15);
    QStringList titles;
    for (int column = 0; column < 15; ++column)
        titles << grid.Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titles.join(QLatin1Char('|')),
              QStringLiteral("W.Tag|Datum|Zählerstand|Verbrauch|Verb. gesamt|Tage|Durchschnitt|"
                             "Kosten|PlusMinus|Änderungen|Grundpreis|Preis kWh|Abschlag|MwSt|Nr"));
}

TEST_F(ReadingGridTest, RowsShowEveryColumnInIndexOrderWithDayCountsAndAverages)
{
    MakeFile(kReadings);
    Fill();
    ASSERT_EQ(grid.Model().rowCount(), 4);
    // Traced averages: 100 / 30 = 3,333, the same day gives 50 / 1 day as 50,000, and 1235 / 39 =
    // 31,667. The balance of row 2 is 44.99 - 45.00 = -0,01. The last five columns are the same in
    // every row here.
    EXPECT_EQ(RowTexts(0).join(QLatin1Char('|')),
              QStringLiteral("Mittwoch|01.01.2020|1.000|0|0|0|0,000|0,00|0,00||1.234,50|0,2512|50,00|16|1"));
    // 30 days after the first reading with a consumption of 100.
    EXPECT_EQ(RowTexts(1).join(QLatin1Char('|')),
              QStringLiteral("Freitag|31.01.2020|1.100|100|100|30|3,333|30,00|0,00||1.234,50|0,2512|50,00|16|2"));
    // The same day: 0 days, and the whole consumption as the average.
    EXPECT_EQ(RowTexts(2).join(QLatin1Char('|')),
              QStringLiteral("Freitag|31.01.2020|1.150|50|150|0|50,000|15,00|-0,01|GP|1.234,50|0,2512|50,00|16|3"));
    EXPECT_EQ(RowTexts(3).join(QLatin1Char('|')),
              QStringLiteral("Dienstag|10.03.2020|2.385|1.235|1.385|39|31,667|1.234,50|-1.279,50|Ab-m³|"
                             "1.234,50|0,2512|50,00|16|4"));
}

TEST_F(ReadingGridTest, BackPaymentRowsAreRedInEveryCellAndRowsAlternateTheirBackground)
{
    MakeFile(kReadings);
    Fill();
    const TReadingListModel& model = grid.Model();
    for (int column = 0; column < TReadingListModel::ColumnCount; ++column) {
        // -0,01 is a back-payment, 0,00 is not.
        EXPECT_EQ(model.data(model.index(1, column), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        EXPECT_EQ(model.data(model.index(2, column), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(model.data(model.index(3, column), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    }
    // Backgrounds alternate by row parity whatever the text colour: red row 2 has row 0's
    // background.
    const QColor odd = model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>();
    const QColor even = model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>();
    EXPECT_NE(odd, even);
    EXPECT_EQ(even, QColor(0xFF, 0xFF, 0xE1));
    EXPECT_EQ(model.data(model.index(2, 5), Qt::BackgroundRole).value<QColor>(), odd);
    // Notes are left-aligned and money right-aligned; only the horizontal bits are compared.
    EXPECT_EQ(model.data(model.index(0, TReadingListModel::ColAenderungen), Qt::TextAlignmentRole)
                  .value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(model.data(model.index(0, TReadingListModel::ColKosten), Qt::TextAlignmentRole)
                  .value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(ReadingGridTest, WithAFilterTheFirstRowCountsDaysFromTheFilesFirstReading)
{
    MakeFile(kReadings);
    ASSERT_TRUE(table->SetFilterTo("Datum >= CtoD('01.02.2020')"));
    Fill();
    ASSERT_EQ(grid.Model().rowCount(), 1);
    EXPECT_EQ(grid.Model().CellText(0, TReadingListModel::ColDatum), QStringLiteral("10.03.2020"));
    EXPECT_EQ(grid.Model().CellText(0, TReadingListModel::ColTage), QStringLiteral("69"));
}

TEST_F(ReadingGridTest, FillingPutsTheCurrentRecordBackAndUsesTheUnitInThePriceTitle)
{
    MakeFile(kReadings);
    // Moves to the third record before filling; the fill must put it back. The price title takes
    // the unit from the context.
    table->GoTop();
    table->Skip(2);
    const auto before = table->RecNo();
    pelumo::ViewContext water = Context("01.01.2020");
    water.unitText = QStringLiteral("m³");
    grid.SetContext(water);
    grid.SetzeGrid();
    EXPECT_EQ(table->RecNo(), before);
    EXPECT_EQ(grid.Model().headerData(TReadingListModel::ColPreis, Qt::Horizontal, Qt::DisplayRole),
              QStringLiteral("Preis m³"));
}

TEST_F(ReadingGridTest, SelectingARowMakesExactlyThatReadingCurrent)
{
    MakeFile(kReadings);
    Fill();
    QSignalSpy changed(&grid, &TReadingGrid::CurrentReadingChanged);
    // Rows are selected out of order so that each selection must move the table rather than step
    // from the last one. Each selection emits the change signal once.
    for (int row : {2, 1, 3, 0}) {
        grid.GridSelectCell(row);
        EXPECT_EQ(CurrentNumber(), row + 1);
    }
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(ReadingGridTest, ARowWhoseKeyIsGoneSelectsTheLastRecordAndAStaleListSelectsNothing)
{
    MakeFile(kReadings);
    Fill();
    // The reading of row 1 moves to another date behind the list's back.
    grid.GridSelectCell(1);
    // Row 1's reading now dates to 05.01.2020, so the key the list holds for row 1 no longer finds
    // it. The selection then ends on the last record, number 4.
    table->SetDField("datum", "05.01.2020");
    table->RLock();
    table->Replace();
    table->UnLock();
    grid.GridSelectCell(1);
    EXPECT_EQ(CurrentNumber(), 4);

    // Once the list is marked stale, a selection leaves the current record where it was.
    grid.SetListStale(true);
    grid.GridSelectCell(2);
    EXPECT_EQ(CurrentNumber(), 4);
}

TEST_F(ReadingGridTest, EnteringSelectsTheRowOfTheCurrentReadingUnlessAFilterIsSet)
{
    MakeFile(kReadings);
    Fill();
    table->GoTop();
    // From the top, skipping two records reaches reading 3, which sits in row 2.
    table->Skip(2);
    grid.GridEnter();
    EXPECT_EQ(grid.currentIndex().row(), 2);

    // With a filter set, entering keeps the row already current even though the table moved to its
    // last record.
    ASSERT_TRUE(table->SetFilterTo("Datum >= CtoD('01.01.2020')"));
    Fill();
    grid.setCurrentIndex(grid.Model().index(0, 0));
    table->GoBottom();
    grid.GridEnter();
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(ReadingGridTest, GettingTheFocusAfterAFillKeepsTheCurrentReadingWithAndWithoutFilter)
{
    MakeFile(kReadings);
    // Runs the same focus check without and with a filter. The row is checked only unfiltered,
    // since the filter changes which row holds reading 4.
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "filtered" : "unfiltered");
        if (filtered) {
            ASSERT_TRUE(table->SetFilterTo("Datum >= CtoD('31.01.2020')"));
        }
        Fill();
        table->GoBottom();
        // A focus-in sent after a fill must select the row of the current record without moving
        // the table.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&grid, &focusIn);
        EXPECT_EQ(CurrentNumber(), 4);
        if (!filtered) {
            EXPECT_EQ(grid.currentIndex().row(), 3);
        }
    }
}

TEST_F(ReadingGridTest, EnteringAFreshlyFilledLongListShowsTheRowOfTheCurrentReading)
{
    std::vector<StoredReading> readings;
    for (int day = 1; day <= 28 * 3; ++day) {
        // Dates run 28 days per month over three months: day 29 becomes 01.02.2020 and day 84
        // becomes 28.03.2020.
        const int month = (day - 1) / 28 + 1, dayOfMonth = (day - 1) % 28 + 1;
        readings.push_back({QStringLiteral("%1.%2.2020").arg(dayOfMonth, 2, 10, QLatin1Char('0'))
                                .arg(month, 2, 10, QLatin1Char('0')).toStdString(),
                            1000 + day, 1, day, 0.3, 0.3 * day, 0.3 * day, day});
    }
    MakeFile(readings);
    // The small height makes the last of the 84 rows lie outside the viewport until the grid
    // scrolls to it.
    grid.resize(900, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    Fill();
    table->GoBottom();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&grid, &focusIn);
    const int last = static_cast<int>(readings.size()) - 1;
    ASSERT_EQ(grid.currentIndex().row(), last);
    const QRect lastRow = grid.visualRect(grid.Model().index(last, 0));
    // The centre of the last row must lie inside the viewport, which shows the grid scrolled to
    // it.
    EXPECT_TRUE(grid.viewport()->rect().contains(lastRow.center())) << lastRow.y();
    EXPECT_EQ(CurrentNumber(), last + 1);
}

TEST_F(ReadingGridTest, ClickingARowSelectsItsReadingAndADoubleClickAsksForTheEntryTab)
{
    MakeFile(kReadings);
    Fill();
    grid.resize(900, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy doubleClicks(&grid, &TReadingGrid::GridDblClick);
    // Row 1, column 3 holds reading 2; the same cell is clicked, then double-clicked.
    const QPoint cell = grid.visualRect(grid.Model().index(1, 3)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(CurrentNumber(), 2);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(doubleClicks.count(), 1);
    // The Down key moves the selection, and with it the table, to reading 3.
    QTest::keyClick(grid.viewport(), Qt::Key_Down);
    EXPECT_EQ(CurrentNumber(), 3);
}

} // namespace

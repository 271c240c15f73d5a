// A file as the program keeps it, recalculated by the bookkeeping core: the list and every
// chart evaluation agree with a computation of their own from the stored fields and dates.
#include <QDate>

#include <cmath>

#include "bookkeeping/core/recalculation.h"
#include "views/chart_fx.h"
#include "views/chart_page.h"
#include "views/number_forms.h"
#include "views/reading_grid.h"
#include "views/reading_list_model.h"
#include "view_fixture.h"

namespace {

using Col = pelumo::TReadingListModel;

// One list row as expected: stored fields as read back, balance as paid minus total cost, and the
// days since the previous reading (0 for the first row and for a second reading on the same day).
struct Expected {
    QDate date;
    long count, consumption, total;
    double cost, balance;
    long days;
};

// Builds a file of 25 readings, lets the bookkeeping core fill in the derived fields, and records
// the expected rows in index order.
class RecalculatedFileTest : public ViewFileTest {
protected:
    void SetUp() override
    {
        ViewFileTest::SetUp();
        Open();
        QDate date(2019, 1, 1);
        long count = 12000;
        // Only date, counter, prices, tax, advance and currency are written, so consumption,
        // totals, amounts and payments must all come from the recalculation.
        for (int i = 0; i < 25; ++i) {
            table->ClearRecord();
            table->SetDField("datum", date.toString(QStringLiteral("dd.MM.yyyy")).toStdString());
            table->SetLongField("zaehlneu", count);
            table->SetRealField("preiskwh", 0.2437);
            table->SetRealField("grundpreis", 96.5);
            table->SetLongField("mwst", 19);
            // The advance rises from 40 to 110 after twelve readings, so the file holds both back
            // payments and credits, which the list test asserts it has seen.
            table->SetRealField("abschlag", i < 12 ? 40.0 : 110.0);
            table->SetCField("waehrung", "EUR");
            table->ALock();
            table->Append();
            table->UnLock();
            // Every seventh reading is a second one on the same day.
            date = date.addDays(i % 7 == 3 ? 0 : 20 + (i * 11) % 17);
            // The counter always rises by 90 to 229, so no consumption is negative.
            count += 90 + (i * 37) % 140;
        }
        // Recalculation runs once, after every record is appended, and ReadBack then sees its
        // results.
        bookkeeping::BerechneAblesungen(*table);
        ReadBack();
    }

    // What the list must show, read field by field in index order and counted with QDate.
    void ReadBack()
    {
        QDate previous;
        for (table->GoTop(); !table->dEOF(); table->Skip(1)) {
            const QDate date = QDate::fromString(QString::fromStdString(table->GetDField("datum")),
                                                 QStringLiteral("dd.MM.yyyy"));
            // The first row has no predecessor, so it is measured against itself and gets 0 days.
            if (!previous.isValid())
                previous = date;
            // The balance is paid so far minus total cost so far, the same sign the list must
            // show.
            expected.push_back({date, table->GetLongField("zaehlneu"), table->GetLongField("verbrauchm"),
                                table->GetLongField("verbrauchg"), table->GetRealField("betragm"),
                                table->GetRealField("bezahlt") - table->GetRealField("betragg"),
                                previous.daysTo(date)});
            previous = date;
        }
        // The walk ended at end of file, so the table is put back on its first record before the
        // views use it.
        table->GoTop();
        firstDate = expected.front().date.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    }

    std::vector<Expected> expected;
    std::string firstDate;
};

TEST_F(RecalculatedFileTest, TheListShowsTheStoredValuesAndItsOwnDayCountsAndBalances)
{
    pelumo::TReadingGrid grid;
    grid.SetContext(Context(firstDate));
    grid.SetzeGrid();
    const Col& model = grid.Model();
    // One list row per record, compared position by position with ReadBack's index order.
    ASSERT_EQ(model.rowCount(), static_cast<int>(expected.size()));
    bool sawSameDay = false, sawBackPayment = false, sawCredit = false;
    for (int row = 0; row < model.rowCount(); ++row) {
        const Expected& e = expected[static_cast<std::size_t>(row)];
        SCOPED_TRACE(row);
        EXPECT_EQ(model.CellText(row, Col::ColDatum), e.date.toString(QStringLiteral("dd.MM.yyyy")));
        // Counts are expected with the system locale's digit grouping.
        EXPECT_EQ(model.CellText(row, Col::ColZaehlerstand), QLocale().toString(static_cast<qlonglong>(e.count)));
        EXPECT_EQ(model.CellText(row, Col::ColVerbrauch), QLocale().toString(static_cast<qlonglong>(e.consumption)));
        EXPECT_EQ(model.CellText(row, Col::ColVerbGesamt), QLocale().toString(static_cast<qlonglong>(e.total)));
        EXPECT_EQ(model.CellText(row, Col::ColTage), QString::number(e.days));
        // A same-day row divides by 1, so its average equals its consumption.
        const double average = static_cast<double>(e.consumption) / static_cast<double>(e.days == 0 ? 1 : e.days);
        EXPECT_EQ(model.CellText(row, Col::ColDurchschnitt), QLocale().toString(average, 'f', 3));
        EXPECT_EQ(model.CellText(row, Col::ColNr), QString::number(row + 1));
        // Rounding to cents comes before the sign test, so a balance such as -0.004 counts as
        // zero: neither a back payment nor a credit.
        const double cents = std::round(e.balance * 100) / 100;
        EXPECT_EQ(model.IsBackPaymentRow(row), cents < 0);
        // The shown amount is normalised by treating dots as grouping and a comma as the decimal
        // mark. A zero balance is compared as 0.00, so -0.00 cannot appear.
        EXPECT_EQ(model.CellText(row, Col::ColPlusMinus).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')),
                  QString::number(cents == 0 ? 0.0 : cents, 'f', 2));
        // The check row > 0 keeps the first row's 0 days from counting as a same-day reading.
        sawSameDay |= row > 0 && e.days == 0;
        sawBackPayment |= cents < 0;
        sawCredit |= cents > 0;
    }
    EXPECT_TRUE(sawSameDay && sawBackPayment && sawCredit) << "the file should hold every kind of row";
}

TEST_F(RecalculatedFileTest, EveryEvaluationOfTheChartFollowsTheSameReadings)
{
    pelumo::TChartPage page;
    page.SetContext(Context(firstDate));
    // Evaluations 0 to 4 are consumption, consumption per day, cost, cost per day and balance,
    // matching the values array below.
    for (int evaluation = 0; evaluation < 5; ++evaluation) {
        page.WaehleAnzeige(evaluation);
        const pelumo::TChartFX& chart = page.Chart();
        ASSERT_EQ(chart.PointCount(), static_cast<int>(expected.size()));
        // The axis limits start at 0 and 0.1, so the range always includes zero and is never
        // empty. With all values negative, the upper limit stays 0.1.
        double lower = 0, upper = 0.1;
        for (int i = 0; i < chart.PointCount(); ++i) {
            const Expected& e = expected[static_cast<std::size_t>(i)];
            const double divisor = e.days == 0 ? 1.0 : static_cast<double>(e.days);
            const double values[] = {static_cast<double>(e.consumption), e.consumption / divisor, e.cost,
                                     e.cost / divisor, e.balance};
            EXPECT_NEAR(chart.PointValue(i), values[evaluation], 1e-9) << evaluation << " point " << i;
            // The color follows only the sign of the balance in cents, whichever evaluation is
            // shown.
            EXPECT_EQ(chart.PointColor(i), std::round(e.balance * 100) < 0 ? pelumo::kBackPaymentRed
                                                                          : pelumo::kCreditBlue);
            // The first point has no interval and is labelled VA. Every other point carries its
            // day count, which is 0 for a same-day reading.
            EXPECT_EQ(chart.PointLabel(i), i == 0 ? QStringLiteral("VA") : QString::number(e.days));
            lower = std::min(lower, values[evaluation]);
            upper = std::max(upper, values[evaluation]);
        }
        EXPECT_NEAR(chart.AxisLimit(0), lower, 1e-9);
        EXPECT_NEAR(chart.AxisLimit(1), upper, 1e-9);
    }
}

} // namespace

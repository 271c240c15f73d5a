// The table side of the entry dialog: a posted reading filled from the one before it by
// the formulas and inheriting its tariff.

#include "reading_fixture.h"

#include <cmath>

#include "bookkeeping/core/reading_entry.h"
#include "bookkeeping/core/recalculation.h"

namespace f = bookkeeping::field;

namespace {

// Posts through the data set as the entry dialog does, with the fill as before-post event.
class PostingTest : public ReadingTableTest {
protected:
    // Installs the fill as the before-post handler; the Insert state tells a new reading from a
    // correction of an existing one.
    void Hook(xbase::TTzDbf& t)
    {
        // The handler captures the table by reference, so the table must outlive any post made
        // through it.
        t.DSBeforePost() = [&t](xbase::TTzDataSet& ds, bool&) {
            bookkeeping::FillPostedReading(t, ds.State() == xbase::TzDataSetState::Insert);
        };
    }

    // Appends a reading through the data set; going to the bottom first keeps the insert after the
    // last reading in index order.
    static void PostNew(xbase::TTzDbf& t, const std::string& date, int count)
    {
        t.GoBottom();
        ASSERT_TRUE(t.DataSet().Insert());
        t.SetDField(f::kDatum, date);
        t.SetLongField(f::kZaehlNeu, count);
        // The data set is marked modified before Post.
        t.DataSet().SetModified(true);
        ASSERT_TRUE(t.DataSet().Post());
    }

    // Walks the readings in index order and stops on the first one with the given date.
    static void FindDate(xbase::TTzDbf& t, const std::string& date)
    {
        for (t.GoTop(); !t.dEOF(); t.Skip(1))
            if (t.GetDField(f::kDatum) == date)
                return;
        FAIL() << "no reading dated " << date;
    }
};

// The before-post formulas, computed here from the preceding reading's stored values.
struct Expected {
    // The monthly amount, the running total and the running payments, in the order the formulas
    // give them.
    double betragm, betragg, bezahlt;
};

Expected FromPreceding(double basePrice, double price, int tax, double instalment, int days, int use,
                       double prevTotal, double prevPaid)
{
    // For the case below: (150 / 365 × 45 + 0.30 × 300) × 1.19 ≈ 129.11.
    const double m = (basePrice / 365.0 * days + price * use) * (tax * 0.01 + 1);
    // Payments accrue at twelve instalments a year prorated by days: 60 × 12 / 365 × 45 ≈ 88.77
    // added to the previous total.
    return {m, prevTotal + m, instalment * 12.0 / 365.0 * days + prevPaid};
}

} // namespace

TEST_F(PostingTest, ReadingBetweenTwoTakesTheEarlierTariffAndAllAreRenumbered)
{
    auto t = OpenReadings();
    Hook(*t);
    Add(*t, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
    Add(*t, {"01.03.2001", 1500, 0.30, 150, 19, 60});
    Add(*t, {"01.05.2001", 2100, 0.40, 200, 19, 70});
    bookkeeping::BerechneAblesungen(*t);

    FindDate(*t, "01.03.2001");
    const double prevTotal = t->GetRealField(f::kBetragG);
    const double prevPaid = t->GetRealField(f::kBezahlt);
    const int prevUse = t->GetLongField(f::kVerbrauchG);

    // 15.04.2001 lies 45 days after 01.03.2001, so it takes that reading's tariff and 300 units of
    // use.
    PostNew(*t, "15.04.2001", 1800);
    FindDate(*t, "15.04.2001");
    EXPECT_EQ(t->GetLongField(f::kZaehlAlt), 1500);
    EXPECT_EQ(t->GetLongField(f::kVerbrauchM), 300);
    EXPECT_EQ(t->GetLongField(f::kVerbrauchG), prevUse + 300);
    EXPECT_EQ(Stored(*t, f::kPreisKwh), "0,3000");
    EXPECT_EQ(Stored(*t, f::kGrundpreis), "150,00");
    EXPECT_EQ(t->GetLongField(f::kMWSt), 19);
    EXPECT_EQ(Stored(*t, f::kAbschlag), "60,00");
    const Expected e = FromPreceding(150, 0.30, 19, 60, 45, 300, prevTotal, prevPaid);
    EXPECT_NEAR(t->GetRealField(f::kBetragM), e.betragm, 0.005);
    EXPECT_NEAR(t->GetRealField(f::kBetragG), e.betragg, 0.005);
    EXPECT_NEAR(t->GetRealField(f::kBezahlt), e.bezahlt, 0.005);
    EXPECT_EQ(t->GetCFieldUtf8(f::kMonat), "April");
    EXPECT_EQ(t->GetCFieldUtf8(f::kWTag), "Sonntag");

    bookkeeping::BerechneAblesungen(*t);
    const char* order[] = {"01.01.2001", "01.03.2001", "15.04.2001", "01.05.2001"};
    t->GoTop();
    for (int i = 0; i < 4; ++i, t->Skip(1)) {
        EXPECT_EQ(t->GetDField(f::kDatum), order[i]);
        EXPECT_EQ(t->GetLongField(f::kAbleseNr), i + 1);
    }
    // The reading after the new one is now charged from it.
    FindDate(*t, "01.05.2001");
    // After the renumbering, 01.05.2001 is charged from 15.04.2001: 2100 − 1800 = 300.
    EXPECT_EQ(t->GetLongField(f::kVerbrauchM), 300);
}

TEST_F(PostingTest, ReadingOnTheSupplierDateFollowsItWithNoDays)
{
    auto t = OpenReadings();
    Hook(*t);
    Add(*t, {"01.01.2001", 1000, 0.25, 120, 16, 50, "EUR"});
    bookkeeping::BerechneAblesungen(*t);

    // Posted on the supplier's own date, so it follows the supplier reading with zero days between
    // them.
    PostNew(*t, "01.01.2001", 1010);
    bookkeeping::BerechneAblesungen(*t);
    GoToPosition(*t, 1);
    EXPECT_EQ(t->GetLongField(f::kZaehlNeu), 1000);
    EXPECT_EQ(t->GetCFieldUtf8(f::kWaehrung), "EUR");
    GoToPosition(*t, 2);
    EXPECT_EQ(t->GetLongField(f::kAbleseNr), 2);
    EXPECT_EQ(t->GetLongField(f::kZaehlNeu), 1010);
    EXPECT_EQ(t->GetLongField(f::kVerbrauchM), 10);
    // 0 days: only the consumption is charged, nothing is paid yet.
    EXPECT_NEAR(t->GetRealField(f::kBetragM), 10 * 0.25 * 1.16, 0.005);
    EXPECT_EQ(t->GetRealField(f::kBezahlt), 0.0);
}

TEST_F(PostingTest, CorrectionKeepsTheReadingsOwnTariffAndPostsInPlace)
{
    auto t = OpenReadings();
    Hook(*t);
    Add(*t, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
    Add(*t, {"01.02.2001", 1200, 0.33, 120, 16, 50});   // a price change took effect here
    Add(*t, {"01.03.2001", 1400, 0.33, 120, 16, 50});
    bookkeeping::BerechneAblesungen(*t);
    const auto records = t->RecCount();

    FindDate(*t, "01.02.2001");
    ASSERT_TRUE(t->DataSet().Edit());
    t->SetLongField(f::kZaehlNeu, 1250);
    t->DataSet().SetModified(true);
    ASSERT_TRUE(t->DataSet().Post());
    // Posting an edit updates the record in place and appends nothing.
    EXPECT_EQ(t->RecCount(), records);

    FindDate(*t, "01.02.2001");
    EXPECT_EQ(t->GetLongField(f::kZaehlNeu), 1250);
    // A correction keeps its own 0.33 instead of taking 0.25 from the reading before it.
    EXPECT_EQ(Stored(*t, f::kPreisKwh), "0,3300");
}

TEST_F(PostingTest, FillSeesReadingsOutsideTheFilter)
{
    auto t = OpenReadings();
    Hook(*t);
    Add(*t, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM"});
    Add(*t, {"01.02.2001", 1200, 0.40, 120, 16, 50});
    bookkeeping::BerechneAblesungen(*t);
    // The filter hides both existing readings, yet the fill must still find 01.02.2001 as the
    // preceding reading.
    t->SetFilterTo("Datum >= CtoD(\"01.06.2001\")");

    PostNew(*t, "01.03.2001", 1300);
    EXPECT_TRUE(t->IsFilterOn());
    t->SetFilterTo("");
    FindDate(*t, "01.03.2001");
    EXPECT_EQ(t->GetLongField(f::kZaehlAlt), 1200);
    // The price 0.40 is inherited from the reading that the filter hid.
    EXPECT_EQ(Stored(*t, f::kPreisKwh), "0,4000");
}

// The date filter on a real file: the three expressions with their texts, inclusive
// bounds, and a range without readings leaving the file unfiltered where it was.

#include "reading_fixture.h"

#include "bookkeeping/core/currency_symbol.h"
#include "bookkeeping/core/date_filter.h"

namespace f = bookkeeping::field;

namespace {

// Fixture over ReadingTableTest that fills a readings file and lists which dates a filter lets
// through.
class DateFilterTest : public ReadingTableTest {
protected:
    // Four readings a month apart, 01.01.2001 to 01.04.2001, with counts rising by 100. Only the
    // first carries the symbol "DM", which the currency test depends on.
    std::unique_ptr<xbase::TTzDbf> FourReadings()
    {
        auto t = OpenReadings();
        Add(*t, {"01.01.2001", 1000, 0.25, 120, 16, 50, "DM", 1});
        Add(*t, {"01.02.2001", 1100, 0.25, 120, 16, 50, "", 2});
        Add(*t, {"01.03.2001", 1200, 0.25, 120, 16, 50, "", 3});
        Add(*t, {"01.04.2001", 1300, 0.25, 120, 16, 50, "", 4});
        return t;
    }

    // Walks from GoTop until dEOF, so under a filter only the admitted readings are listed. The
    // record pointer is left at end of file.
    static std::vector<std::string> VisibleDates(xbase::TTzDbf& t)
    {
        std::vector<std::string> dates;
        for (t.GoTop(); !t.dEOF(); t.Skip(1))
            dates.push_back(t.GetDField(f::kDatum));
        return dates;
    }
};

} // namespace

TEST_F(DateFilterTest, BoundsGiveTheirExpressionTextAndReadings)
{
    struct Case {
        std::string from, to, expression, text;
        std::vector<std::string> dates;
    };
    // The text of an empty masked date field. Such a bound is treated as open.
    const std::string noDate = "  .  .    ";
    // For example, a lone lower bound 01.02.2001 gives only the ">=" clause, the text "bis: letzte
    // Ablesung", and the last three readings. The upper bound 15.02.2001 is no reading date yet
    // still admits 01.02.2001, because the bounds are inclusive.
    const Case cases[] = {
        {"01.02.2001", noDate, "Datum >= CtoD(\"01.02.2001\")", "vom: 01.02.2001 - bis: letzte Ablesung",
         {"01.02.2001", "01.03.2001", "01.04.2001"}},
        {"01.02.2001", "01.03.2001", "Datum >= CtoD(\"01.02.2001\") .and. Datum <= CtoD(\"01.03.2001\")",
         "vom: 01.02.2001 - bis: 01.03.2001", {"01.02.2001", "01.03.2001"}},
        {noDate, "15.02.2001", "Datum <= CtoD(\"15.02.2001\")", "von: erster Ablesung - bis: 15.02.2001",
         {"01.01.2001", "01.02.2001"}},
        // A text that is no date leaves its bound open.
        {"31.02.2001", "01.02.2001", "Datum <= CtoD(\"01.02.2001\")", "von: erster Ablesung - bis: 01.02.2001",
         {"01.01.2001", "01.02.2001"}},
    };
    // One file serves every case; RemoveDateFilter between cases brings back the full view.
    auto t = FourReadings();
    for (const auto& c : cases) {
        const auto filter = bookkeeping::BuildDateFilter(c.from, c.to);
        ASSERT_TRUE(filter.has_value()) << c.from << " " << c.to;
        EXPECT_EQ(filter->expression, c.expression);
        EXPECT_EQ(filter->filterText, c.text);
        EXPECT_TRUE(bookkeeping::ApplyDateFilter(*t, filter->expression));
        EXPECT_EQ(t->GetDField(f::kDatum), c.dates.front());   // on the first reading in range
        EXPECT_EQ(VisibleDates(*t), c.dates);
        bookkeeping::RemoveDateFilter(*t);
        EXPECT_EQ(t->GetDField(f::kDatum), "01.04.2001");
    }
    // With both bounds empty, no filter is built at all.
    EXPECT_FALSE(bookkeeping::BuildDateFilter(noDate, noDate).has_value());
    EXPECT_FALSE(bookkeeping::BuildDateFilter("", "").has_value());
}

TEST_F(DateFilterTest, RangeWithoutReadingsLeavesTheFileUnfilteredWhereItWas)
{
    auto t = FourReadings();
    GoToPosition(*t, 2);
    const auto where = t->RecNo();
    // Two empty ranges: a lower bound after the upper one, and an open range starting after the
    // last reading. BuildDateFilter still returns an expression; only ApplyDateFilter finds no
    // reading and declines.
    for (const auto& [from, to] : {std::pair{"01.03.2001", "01.02.2001"}, std::pair{"02.04.2001", "  .  .    "}}) {
        const auto filter = bookkeeping::BuildDateFilter(from, to);
        ASSERT_TRUE(filter.has_value());
        EXPECT_FALSE(bookkeeping::ApplyDateFilter(*t, filter->expression));
        EXPECT_FALSE(t->IsFilterOn());
        EXPECT_EQ(t->RecNo(), where);
        EXPECT_EQ(VisibleDates(*t).size(), 4u);
        // VisibleDates moved the pointer to end of file, so the position is restored before the
        // next pair.
        t->Go(where);
    }
}

// "£uk!" gives "£UK", so the limit counts characters, not UTF-8 bytes, and the cut drops the "!".
// An empty text stays empty.
TEST(CurrencySymbol, IsUpperCaseTrimmedAndAtMostThreeCharacters)
{
    EXPECT_EQ(bookkeeping::NormalisedCurrencySymbol("eur"), "EUR");
    EXPECT_EQ(bookkeeping::NormalisedCurrencySymbol(" dm "), "DM");
    EXPECT_EQ(bookkeeping::NormalisedCurrencySymbol("euro"), "EUR");
    EXPECT_EQ(bookkeeping::NormalisedCurrencySymbol("€"), "€");
    EXPECT_EQ(bookkeeping::NormalisedCurrencySymbol("£uk!"), "£UK");
    EXPECT_EQ(bookkeeping::NormalisedCurrencySymbol(""), "");
}

// The filter hides the first reading. "DM" is still found, so CurrencySymbolOf reaches past the
// filter, then keeps both the filter and the current record.
TEST_F(DateFilterTest, CurrencySymbolIsTheFirstReadingsAndTheRecordStays)
{
    auto t = FourReadings();
    t->SetFilterTo("Datum > CtoD(\"01.02.2001\")");
    t->GoBottom();
    const auto where = t->RecNo();
    EXPECT_EQ(bookkeeping::CurrencySymbolOf(*t), "DM");
    EXPECT_EQ(t->RecNo(), where);
    EXPECT_TRUE(t->IsFilterOn());
}

// Recalculating a reading file from outside: index upkeep, schema check, and values that
// an independent computation confirms.

#include "reading_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "bookkeeping/core/recalc_file.h"
#include "xbase/base/dates.h"
#include "xbase/ndx/ndx.h"

namespace f = bookkeeping::field;

namespace {

double Cents(double value)
{
    // Rounds to whole cents like the stored two-decimal amounts, so expected and stored values
    // agree within the small tolerance used below.
    return std::round(value * 100.0) / 100.0;   // half away from zero
}

// One expected row: day, count and the three stored amounts for the period, total cost and total
// paid.
struct Expected {
    long day;
    int count;
    double betragm, betragg, bezahlt;
};

} // namespace

TEST_F(ReadingTableTest, ReadingsAppendedFromOutsideMatchAnIndependentComputation)
{
    // Readings with changing tariffs, appended in no particular order without numbers.
    struct Typed {
        long day;
        int count;
        double price, base;
        int tax;
        double instalment;
    };
    std::vector<Typed> typed;
    // A fixed seed gives the same dates, counts and shuffle on every run.
    std::mt19937 random(7);
    long day = xbase::DayNumber(2000, 11, 3);
    int count = 41230;
    for (int i = 0; i < 40; ++i) {
        // The price changes every 10 readings, the base every 13 and the instalment every 17, and
        // the tax rises from the 21st reading. The changes therefore fall on different readings.
        typed.push_back({day, count, 0.1 + (i / 10) * 0.0123, 96.0 + (i / 13) * 7.5, i < 20 ? 16 : 19,
                         45.0 + (i / 17) * 5.0});
        // Gaps of 1 to 45 days keep the dates strictly rising. Increases of 0 to 699 let two
        // readings share a count.
        day += 1 + static_cast<long>(random() % 45);
        count += static_cast<int>(random() % 700);
    }
    std::vector<Typed> appendOrder = typed;
    // Appending in shuffled order leaves all sorting to the recalculation.
    std::shuffle(appendOrder.begin(), appendOrder.end(), random);
    {
        // The inner scope closes the table again, so RecalculateDataFile works on the file as it
        // lies on disk.
        auto t = OpenReadings(false);
        for (const Typed& r : appendOrder)
            Add(*t, {xbase::DayNumberToDateText(r.day), r.count, r.price, r.base, r.tax, r.instalment});
    }

    std::vector<Expected> expected;
    double cost = 0, paid = 0;
    for (std::size_t k = 0; k < typed.size(); ++k) {
        if (k == 0) {
            // The first reading starts the series with no amounts.
            expected.push_back({typed[0].day, typed[0].count, 0, 0, 0});
            continue;
        }
        // Each period is charged with the tariff of the reading before it.
        const Typed& p = typed[k - 1];
        const Typed& r = typed[k];
        const long days = r.day - p.day;
        // The stored tariff has 4 and 2 decimals.
        const double price = std::round(p.price * 10000) / 10000;
        // The yearly base is prorated by days over 365.
        const double net = price * (r.count - p.count) + p.base * days / 365.0;
        const double period = net * (1 + p.tax / 100.0);
        // Running totals add unrounded period amounts; only the compared values are rounded.
        cost += period;
        // Paid amount: the monthly instalment times 12, prorated the same way.
        paid += p.instalment * 12 * days / 365.0;
        expected.push_back({r.day, r.count, Cents(period), Cents(cost), Cents(paid)});
    }

    std::string message;
    ASSERT_TRUE(bookkeeping::RecalculateDataFile(Base() + ".dbf", message)) << message;
    EXPECT_TRUE(message.empty());
    // A successful run leaves an index file beside the table.
    EXPECT_TRUE(std::filesystem::exists(Base() + ".ndx"));

    auto t = OpenReadings();
    t->GoTop();
    for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_FALSE(t->dEOF()) << k;
        EXPECT_EQ(t->GetDField(f::kDatum), xbase::DayNumberToDateText(expected[k].day)) << k;
        EXPECT_EQ(t->GetLongField(f::kAbleseNr), static_cast<int>(k + 1));
        // Total consumption is measured from the first reading's count.
        EXPECT_EQ(t->GetLongField(f::kVerbrauchG), expected[k].count - expected[0].count);
        EXPECT_NEAR(t->GetRealField(f::kBetragM), expected[k].betragm, 1e-6) << k;
        EXPECT_NEAR(t->GetRealField(f::kBetragG), expected[k].betragg, 1e-6) << k;
        EXPECT_NEAR(t->GetRealField(f::kBezahlt), expected[k].bezahlt, 1e-6) << k;
        t->Skip(1);
    }
    EXPECT_TRUE(t->dEOF());
}

TEST_F(ReadingTableTest, ForeignTableIsRefusedNamingTheMissingField)
{
    {
        xbase::TTzDbf other("Fremd");
        other.SetDbfFileName(dir.file("fremd.dbf"));
        other.DbfFields = {"monat, C, 9, 0", "zaehlalt, N, 8, 0", "datum, D, 8, 0"};
        other.SetActive(true);
        ASSERT_TRUE(other.Active());
    }
    std::string message;
    EXPECT_FALSE(bookkeeping::RecalculateDataFile(dir.file("fremd.dbf"), message));
    EXPECT_EQ(message, "Die Datei 'fremd.dbf' ist keine Ablesedatei: das Feld 'zaehlneu' fehlt.");
    // The refusal comes before anything is written, so no index file appears.
    EXPECT_FALSE(std::filesystem::exists(dir.file("fremd.ndx")));
}

TEST_F(ReadingTableTest, MistypedFieldIsRefused)
{
    {
        xbase::TTzDbf other("Fremd");
        other.SetDbfFileName(dir.file("fremd.dbf"));
        auto lines = bookkeeping::ReadingFieldLines();
        // Only the decimals of zaehlneu change, and that alone refuses the file.
        lines[2] = "zaehlneu, N, 8, 2";
        other.DbfFields = lines;
        other.SetActive(true);
        ASSERT_TRUE(other.Active());
    }
    std::string message;
    EXPECT_FALSE(bookkeeping::RecalculateDataFile(dir.file("fremd.dbf"), message));
    EXPECT_EQ(message, "Die Datei 'fremd.dbf' ist keine Ablesedatei: das Feld 'zaehlneu' ist nicht "
                       "vom Typ numerisch ohne Nachkommastellen.");
}

TEST_F(ReadingTableTest, MissingFileIsReported)
{
    std::string message;
    EXPECT_FALSE(bookkeeping::RecalculateDataFile(dir.file("nichts.dbf"), message));
    // For a missing file the message carries the path as given, while the schema messages above
    // name only the file.
    EXPECT_EQ(message, "Die Datei '" + dir.file("nichts.dbf") + "' existiert nicht.");
}

// A user's folder or file name may well hold blanks.
TEST_F(ReadingTableTest, PathsWithBlanksRecalculate)
{
    for (const char* name : {"Meine Daten/konto", "daten/Strom 2024", "Meine Daten/Strom 2024 EUR"}) {
        SCOPED_TRACE(name);
        // Each pass sets a new base name whose folder or file holds blanks, and creates its
        // folders first.
        baseName = name;
        std::filesystem::create_directories(std::filesystem::path(Base()).parent_path());
        {
            auto t = OpenReadings(false);
            ASSERT_TRUE(t->Active());
            Add(*t, {"31.01.2001", 1300});
            // Appended newest first, so the run must sort by date before numbering.
            Add(*t, {"01.01.2001", 1000});
        }
        std::string message;
        ASSERT_TRUE(bookkeeping::RecalculateDataFile(Base() + ".dbf", message)) << message;
        EXPECT_TRUE(std::filesystem::exists(Base() + ".ndx"));
        auto t = OpenReadings();
        t->GoBottom();
        // These match the amounts in WorkedExampleToTheCent, which covers 300 units over the same
        // 30 days.
        EXPECT_EQ(Stored(*t, f::kBetragM), "98,44");
        EXPECT_EQ(Stored(*t, f::kBezahlt), "49,32");
        EXPECT_EQ(t->GetLongField(f::kAbleseNr), 2);
    }
}

TEST_F(ReadingTableTest, SingleReadingFileRecalculates)
{
    {
        auto t = OpenReadings(false);
        // A negative count and a stored number 9 do not stop a one-reading file. It is renumbered
        // 1, and its old count becomes its own count.
        Add(*t, {"15.05.2002", -20, 0.2, 100, 16, 40, "EUR", 9});
    }
    std::string message;
    ASSERT_TRUE(bookkeeping::RecalculateDataFile(Base() + ".dbf", message)) << message;
    auto t = OpenReadings();
    t->GoTop();
    EXPECT_EQ(t->GetLongField(f::kAbleseNr), 1);
    EXPECT_EQ(t->GetLongField(f::kZaehlAlt), -20);
    EXPECT_EQ(t->RecCount(), 1);
}

TEST_F(ReadingTableTest, GarbageInADateFieldCountsAsNoDays)
{
    {
        auto t = OpenReadings();
        Add(*t, {"01.01.2001", 1000, 0.25, 365, 0, 36.5});
        Add(*t, {"11.01.2001", 1100, 0.25, 365, 0, 36.5});
        Add(*t, {"21.01.2001", 1200, 0.25, 365, 0, 36.5});
    }
    // Another program wrote letters into the last reading's date (header 577 bytes,
    // records of 151 bytes, the date at offset 93).
    auto bytes = testsupport::ReadBytes(Base() + ".dbf");
    // 577 is the 32-byte file header plus 17 field descriptors of 32 bytes and one terminator
    // byte. 2 * 151 then skips two records.
    const std::size_t dateOfThird = 577 + 2 * 151 + 93;
    ASSERT_GT(bytes.size(), dateOfThird + 8);
    for (std::size_t i = 0; i < 8; ++i)
        bytes[dateOfThird + i] = static_cast<unsigned char>('A' + i);
    testsupport::WriteBytes(Base() + ".dbf", bytes);

    // The index no longer matches the letters and is rebuilt: a date without digits sorts
    // first, so that reading starts the period and the next one counts no days.
    std::string message;
    ASSERT_TRUE(bookkeeping::RecalculateDataFile(Base() + ".dbf", message)) << message;
    auto t = OpenReadings();
    // Record 3, the garbled one, now sorts first and gets number 1.
    t->Go(3);
    EXPECT_EQ(t->GetLongField(f::kAbleseNr), 1);
    t->Go(1);
    EXPECT_EQ(t->GetLongField(f::kAbleseNr), 2);
    // 01.01.2001 follows it: 1000 - 1200 = -200 units at 0.25 give -50.00. Zero days add no base
    // and no payment.
    EXPECT_EQ(t->GetLongField(f::kVerbrauchM), -200);
    EXPECT_EQ(Stored(*t, f::kBetragM), "-50,00");   // consumption only
    EXPECT_EQ(Stored(*t, f::kBezahlt), "0,00");     // no days
    t->Go(2);
    // 11.01.2001 is an ordinary 10-day period. The amount is 100 × 0.25 + 365 × 10 / 365 = 35.00,
    // and the payment is 36.5 × 12 × 10 / 365 = 12.00.
    EXPECT_EQ(Stored(*t, f::kBetragM), "35,00");
    EXPECT_EQ(Stored(*t, f::kBezahlt), "12,00");
}

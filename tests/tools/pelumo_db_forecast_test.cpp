// pelumo-db forecast, --help, and the German names that recalc writes whatever the
// user's language.

#include <gtest/gtest.h>

#include "tools/pelumo_db_process.h"

namespace {

using testsupport::RunPelumoDb;

// SetUp creates a readings table. AppendReading adds one reading with a fixed tariff of 0.30 per
// unit, a base price of 120 a year, 19 percent tax and 125 paid per month, and fails the test if
// the append fails.
class PelumoDbReadings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(RunPelumoDb({"create", table, "--readings"}).exitCode, 0); }

    void AppendReading(const std::string& date, const std::string& count, const std::string& currency = {})
    {
        std::vector<std::string> args = {"append", table, "datum=" + date, "zaehlneu=" + count,
                                         "preiskwh=0.30", "grundpreis=120", "mwst=19", "abschlag=125"};
        // Only the first reading names a currency here, and later ones leave the field blank, yet
        // the forecast still prints EUR.
        if (!currency.empty())
            args.push_back("waehrung=" + currency);
        const auto r = RunPelumoDb(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    testsupport::TempDir dir;
    std::string table = dir.file("strom.dbf");
};

TEST_F(PelumoDbReadings, ForecastPrintsTheExpectedBalanceOfTheBillingYear)
{
    AppendReading("20250401", "1000", "EUR");
    AppendReading("20251001", "2830");
    // 1000 to 2830 over the 183 days from 01.04 to 01.10 is 10.00 a day, and 182 more days add
    // 1820, giving 4650. 3650 units at 0.30 is 1095, plus 120 base is 1215, times 1.19 is 1445.85;
    // against 12 × 125 = 1500 paid, 54.15 comes back.
    const auto r = RunPelumoDb({"forecast", table});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "voraussichtlich am 01.04.2026: Rückzahlung 54,15 EUR\n"
                     "Tage ab der letzten Ablesung: 182\n"
                     "Verbrauch pro Tag: 10,00\n"
                     "erwarteter Zählerstand: 4650\n"
                     "Kosten: 1.445,85\n"
                     "Zahlungen: 1.500,00\n");

    // 91 days on: 910 units, 273.00 + 29.92 base = 302.92 net, 360.47 with tax, 373.97
    // paid; with the first half year (724.91 cost, 752.05 paid) 1085.38 against 1126.03.
    const auto dated = RunPelumoDb({"forecast", table, "--date", "20251231"});
    ASSERT_EQ(dated.exitCode, 0) << dated.err;
    EXPECT_EQ(dated.out.substr(0, dated.out.find('\n')), "voraussichtlich am 31.12.2025: Rückzahlung 40,65 EUR");
}

TEST_F(PelumoDbReadings, ForecastRefusesTooFewReadingsAndBadDates)
{
    AppendReading("20250401", "1000", "EUR");
    const auto single = RunPelumoDb({"forecast", table});
    EXPECT_EQ(single.exitCode, 1);
    EXPECT_EQ(single.err, "Keine Prognose: Für eine Prognose sind mindestens zwei Ablesungen nötig.\n");
    EXPECT_EQ(single.out, "");

    AppendReading("20250501", "1300");
    const auto early = RunPelumoDb({"forecast", table, "--date", "20250430"});
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_EQ(early.err, "Keine Prognose: Das Datum der Prognose liegt vor der letzten Ablesung.\n");
    // A date before the last reading is refused as a forecast with 1, but a date that is not a
    // valid JJJJMMTT is a usage error with 64.
    for (const char* bad : {"20250230", "2025-05-01", "1.5.2025"}) {
        const auto r = RunPelumoDb({"forecast", table, "--date", bad});
        EXPECT_EQ(r.exitCode, 64) << bad;
        EXPECT_NE(r.err.find("JJJJMMTT"), std::string::npos) << r.err;
    }
    // A table that does not exist exits with 1 and its own message, not with the engine's error 2
    // that dump gives.
    const auto foreign = RunPelumoDb({"forecast", dir.file("fehlt.dbf")});
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_NE(foreign.err.find("existiert nicht"), std::string::npos) << foreign.err;
}

TEST_F(PelumoDbReadings, RecalcWritesGermanNamesOnAnEnglishSystem)
{
    // The supplier's reading keeps its names blank, so reading 2 is the one whose names recalc
    // fills in.
    AppendReading("20010101", "1000", "EUR");
    AppendReading("20010131", "1300");
    const testsupport::ProcessEnv english{{{"LC_ALL", "en_US.UTF-8"}}};
    const auto r = RunPelumoDb({"recalc", table}, english);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Read back in the user's language: the names stay German, dates print in its form.
    const auto values = RunPelumoDb({"eval", table, "Trim(monat) + \"|\" + Trim(wtag) + \"|\" + DtoC(datum)",
                                     "--filter", "ablesenr = 2"}, english);
    EXPECT_EQ(values.out, "C\n\"Januar|Mittwoch|01/31/2001\"\n") << values.err;
}

TEST(PelumoDbHelp, HelpAndDashHPrintTheUsageAndSucceed)
{
    // Asked for help, the program prints the usage text to standard output with status 0, while a
    // usage error prints it to standard error with 64.
    for (const char* option : {"--help", "-h"}) {
        const auto r = RunPelumoDb({option});
        EXPECT_EQ(r.exitCode, 0) << option;
        EXPECT_EQ(r.out.rfind("Aufruf: pelumo-db", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("  forecast DATEI"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
}

} // namespace

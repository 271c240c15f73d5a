// pelumo-db import: a spreadsheet's history comes in with one command, a refused import
// leaves the data file byte for byte as it was, and the forecast of the imported file
// equals an independent computation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "support/dbf_image.h"
#include "tools/pelumo_db_process.h"

namespace {

using testsupport::RunPelumoDb;

// Each test starts from one supplier reading of 5000 on 01.01.2025 with the tariff 0.28, 96, 19
// percent and 70, with recalc run over it. Imported lines must be dated after that reading.
class PelumoDbImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunPelumoDb({"create", table, "--readings"}).exitCode, 0);
        const auto r = RunPelumoDb({"append", table, "datum=20250101", "zaehlneu=5000", "preiskwh=0.28",
                                    "grundpreis=96", "mwst=19", "abschlag=70", "waehrung=EUR"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(RunPelumoDb({"recalc", table}).exitCode, 0);
    }

    std::string WriteCsv(const std::string& bytes)
    {
        const std::string file = dir.file("stand.csv");
        // Binary mode keeps the bytes as given, CR LF included, and each call rewrites the same
        // stand.csv.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // Both files of the account, for comparing before and after.
    std::vector<unsigned char> Files() const
    {
        // A missing index adds no bytes, since ReadBytes then returns an empty vector.
        auto bytes = testsupport::ReadBytes(table);
        const auto index = testsupport::ReadBytes(dir.file("strom.ndx"));
        bytes.insert(bytes.end(), index.begin(), index.end());
        return bytes;
    }

    testsupport::TempDir dir;
    std::string table = dir.file("strom.dbf");
};

// "1.234,56" -> 1234.56
double GermanAmount(std::string text)
{
    std::string plain;
    for (const char c : text) {
        if (c == ',')
            plain += '.';
        else if (c != '.')
            plain += c;
    }
    // With no digits left, as when LineAfter found no label, stod throws and the test fails there.
    return std::stod(plain);
}

// Returns the rest of the line after the first match of label, or an empty string if there is no
// match. With no newline after the match, npos - start makes substr run to the end.
std::string LineAfter(const std::string& out, const std::string& label)
{
    const auto at = out.find(label);
    if (at == std::string::npos)
        return {};
    const auto start = at + label.size();
    return out.substr(start, out.find('\n', start) - start);
}

TEST_F(PelumoDbImport, ASpreadsheetHistoryComesInAndItsForecastMatchesAnIndependentComputation)
{
    // Fourteen readings 30 days apart, written as a spreadsheet on an English system would:
    // byte-order mark, commas, ISO dates, a header, CR LF.
    const long firstDay = 0;
    std::vector<int> counts = {5000};
    std::string csv = "\xEF\xBB\xBF" "Date,Meter,Note\r\n";
    for (int i = 1; i <= 14; ++i) {
        // The increments repeat 250, 300, 350, 200 by i % 4, so counts[14] is 5000 + 3 × 1100 +
        // 250 + 300 = 8850.
        counts.push_back(counts.back() + 200 + (i % 4) * 50);
        const auto eval = RunPelumoDb({"eval", "-", "Dtos(CtoD(\"01.01.2025\") + " + std::to_string(30 * i) + ")"});
        // eval prints a type line and then the quoted string, so skipping the newline and the
        // quote leaves the 8 digits of YYYYMMDD. These are rewritten as YYYY-MM-DD with an empty
        // note.
        const std::string stored = eval.out.substr(eval.out.find('\n') + 2, 8);
        csv += stored.substr(0, 4) + "-" + stored.substr(4, 2) + "-" + stored.substr(6, 2) + "," +
               std::to_string(counts.back()) + ",\r\n";
    }
    const testsupport::ProcessEnv english{{{"LC_ALL", "en_US.UTF-8"}}};
    const auto r = RunPelumoDb({"import", table, WriteCsv(csv)}, english);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "14 Ablesungen werden hinzugefügt.\n14 Ablesungen importiert.\n");
    EXPECT_EQ(RunPelumoDb({"check", table, dir.file("strom.ndx")}).out, "ok\n");
    const auto names = RunPelumoDb({"eval", table, "Trim(monat) + \"/\" + Trim(wtag)", "--filter", "ablesenr = 15"});
    EXPECT_EQ(names.out, "C\n\"Februar/Mittwoch\"\n");   // German whatever the user's language

    // One tariff: costs and payments are linear in units and days.
    const long lastDay = firstDay + 420;   // 25.02.2026
    const long endDay = firstDay + 730;    // 01.01.2027, the second anniversary
    const double perDay = (counts[14] - counts[1]) / 390.0;   // from 31.01.2025, a year before the last
    // counts[14] - counts[1] is 8850 - 5250 = 3600 over 390 days, and the 310 days from day 420 to
    // day 730 give lround(2861.5...) = 2862.
    const long expectedUse = std::lround(perDay * (endDay - lastDay));
    // From 5000 to 11712 are 6712 units, 1879.36, plus 192 base for two years, times 1.19 gives
    // 2464.92. 70 a month for 24 months is 1680.00, so the head reads Nachzahlung 784.92.
    const double cost = std::round((0.28 * (counts[14] + expectedUse - counts[0]) + 96.0 * endDay / 365) * 1.19 * 100) / 100;
    const double paid = std::round(70.0 * 12 * endDay / 365 * 100) / 100;

    const auto forecast = RunPelumoDb({"forecast", table});
    ASSERT_EQ(forecast.exitCode, 0) << forecast.err;
    EXPECT_EQ(LineAfter(forecast.out, "erwarteter Zählerstand: "), std::to_string(counts[14] + expectedUse));
    EXPECT_DOUBLE_EQ(GermanAmount(LineAfter(forecast.out, "Kosten: ")), cost);
    EXPECT_DOUBLE_EQ(GermanAmount(LineAfter(forecast.out, "Zahlungen: ")), paid);
    const std::string word = paid - cost < 0 ? "Nachzahlung " : "Rückzahlung ";
    const std::string head = "voraussichtlich am 01.01.2027: " + word;
    ASSERT_EQ(forecast.out.rfind(head, 0), 0u) << forecast.out;
    EXPECT_NEAR(GermanAmount(LineAfter(forecast.out, head)), std::fabs(paid - cost), 1e-9);
}

TEST_F(PelumoDbImport, RefusedLinesKeepTheWholeFileOutUnlessSkipped)
{
    // Windows-1252, semicolons, German dates and grouping.
    const std::string csv = "Datum;Z\xE4hlerstand\n"
                            "01.02.2025;5.310\n"
                            "30.02.2025;5400\n"
                            "01.03.2025;f\xFCnf\n"
                            "01.12.2024;4800\n"
                            "01.01.2025;5000\n"
                            "01.02.2025;5311\n"
                            "01.04.2025;5900\n";
    const std::string file = WriteCsv(csv);
    const auto before = Files();
    const std::string preview = "2 Ablesungen werden hinzugefügt.\n"
                                "5 Zeilen werden abgelehnt:\n"
                                "Zeile 3: ungültiges Datum „30.02.2025“ (erwartet TT.MM.JJJJ oder JJJJ-MM-TT)\n"
                                "Zeile 4: Zählerstand „fünf“ ist keine Zahl\n"
                                "Zeile 5: Datum 01.12.2024 liegt vor der Versorger-Ablesung vom 01.01.2025\n"
                                "Zeile 6: am 01.01.2025 gibt es schon eine Ablesung\n"
                                "Zeile 7: das Datum 01.02.2025 steht schon in Zeile 2\n";

    // Without an option, one refused line keeps every line out: the exit is 1 and both files stay
    // unchanged.
    const auto refused = RunPelumoDb({"import", table, file});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, preview);
    EXPECT_NE(refused.err.find("Nichts importiert"), std::string::npos) << refused.err;
    EXPECT_EQ(Files(), before);

    // --preview prints the same report, exits with 0 and writes nothing.
    const auto shown = RunPelumoDb({"import", table, file, "--preview"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, preview);
    EXPECT_EQ(Files(), before);

    const auto skipped = RunPelumoDb({"import", table, file, "--skip-refused"});
    EXPECT_EQ(skipped.exitCode, 0) << skipped.err;
    EXPECT_EQ(skipped.out, preview + "2 Ablesungen importiert.\n");
    // The two new readings get the numbers 2 and 3, after the supplier's reading.
    const auto counts = RunPelumoDb({"eval", table, "Str(ablesenr, 1) + \" \" + Str(zaehlneu, 4)"});
    EXPECT_EQ(counts.out, "C\n\"1 5000\"\n\"2 5310\"\n\"3 5900\"\n");

    // Again: now every reading is there already.
    const auto again = RunPelumoDb({"import", table, file, "--skip-refused"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "Nichts importiert: keine neue Ablesung.\n");
}

TEST_F(PelumoDbImport, EmptyBinaryAndMissingFilesLeaveTheDataFileAlone)
{
    const auto before = Files();
    struct Case {
        std::string bytes;
        const char* message;
    };
    // A header with a line of separators only counts as no readings. The third case gives its
    // length 10 because its bytes hold NULs, where a plain char pointer would end the string
    // early.
    const Case cases[] = {
        {"", "Die Datei enthält keine Ablesungen.\n"},
        {"Datum;Zählerstand\r\n;;\r\n", "Die Datei enthält keine Ablesungen.\n"},
        {std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), "Die Datei ist keine Textdatei.\n"},
    };
    for (const Case& c : cases) {
        const auto r = RunPelumoDb({"import", table, WriteCsv(c.bytes)});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Files(), before);
    }
    // A file that cannot be opened fails with 1 as well, and the data file stays as it was.
    const auto missing = RunPelumoDb({"import", table, dir.file("fehlt.csv")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("kann nicht gelesen werden"), std::string::npos) << missing.err;
    EXPECT_EQ(Files(), before);
}

} // namespace

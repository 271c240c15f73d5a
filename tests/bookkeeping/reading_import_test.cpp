// Importing readings from a spreadsheet's CSV file: the column readers, the text forms
// spreadsheets write, the preview of every kind of refused line, and what is written.

#include "reading_fixture.h"

#include "bookkeeping/core/csv_text.h"
#include "bookkeeping/core/import_fields.h"
#include "bookkeeping/core/reading_import.h"
#include "xbase/base/dates.h"

namespace f = bookkeeping::field;

namespace {

// Turns a date text into the day number that ReadImportDate should give, so accepted cases compare
// numbers rather than text forms.
long Day(const char* dateText)
{
    return xbase::CtoD(dateText);
}

// Strips trailing blanks only, since character fields come back padded to their width. A text of
// blanks alone becomes empty: find_last_not_of gives npos, and npos + 1 wraps to 0.
std::string RightTrimmed(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Keeps only each kept line's field texts and drops their line numbers, so whole files can be
// compared against nested literals.
std::vector<std::vector<std::string>> FieldsOf(const bookkeeping::CsvText& csv)
{
    std::vector<std::vector<std::string>> fields;
    for (const auto& line : csv.lines)
        fields.push_back(line.fields);
    return fields;
}

} // namespace

TEST(ImportFields, DatesInBothFormsAndWhyOthersAreRefused)
{
    testsupport::PinEngineSettings();
    struct Case {
        const char* text;
        const char* day;   // nullptr: refused
    };
    // The accepted cases show single-digit day and month, and the year-first form with unpadded
    // parts. The refused cases cover a non-leap 29 February, a two-digit year, slashes, month
    // first, a trailing time, a header word and an empty middle part. Each refusal quotes the text
    // unchanged.
    const Case cases[] = {
        {"31.03.2026", "31.03.2026"}, {"1.4.2026", "01.04.2026"}, {"2026-03-31", "31.03.2026"},
        {"2024-2-29", "29.02.2024"},  {"29.02.2025", nullptr},     {"31.03.26", nullptr},
        {"2026/03/31", nullptr},      {"03-31-2026", nullptr},     {"31.03.2026 12:00", nullptr},
        {"Datum", nullptr},           {"31..2026", nullptr},
    };
    for (const Case& c : cases) {
        long day = 0;
        std::string reason;
        const bool read = bookkeeping::ReadImportDate(c.text, day, reason);
        EXPECT_EQ(read, c.day != nullptr) << c.text;
        if (c.day)
            EXPECT_EQ(day, Day(c.day)) << c.text;
        else
            EXPECT_EQ(reason, std::string("ungültiges Datum „") + c.text + "“ (erwartet TT.MM.JJJJ oder JJJJ-MM-TT)");
    }
    long day = 0;
    std::string reason;
    // An empty text gets its own short reason instead of the quoted one.
    EXPECT_FALSE(bookkeeping::ReadImportDate("", day, reason));
    EXPECT_EQ(reason, "Datum fehlt");
}

TEST(ImportFields, MeterCountsAsSpreadsheetsFormatThem)
{
    struct Case {
        const char* text;
        std::int32_t count;    // when accepted
        const char* refusal;   // the end of the reason, nullptr when accepted
    };
    // Dots, commas and blanks of several kinds count as digit grouping, and a decimal part of
    // zeros only is dropped ("1.234,0" gives 1234). Eight digits, leading zeros included, is the
    // most accepted. Refusals tell apart a real fraction, grouping that does not fit (such as
    // "12.34.567" or four digits after a dot), text and exponents, a minus sign, and more than
    // eight digits. A text far beyond 32 bits also gets the eight-digit reason.
    const Case cases[] = {
        {"12345", 12345, nullptr},          {"12.345", 12345, nullptr},       {"1,234,567", 1234567, nullptr},
        {"12 345", 12345, nullptr},         {"12\xC2\xA0" "345", 12345, nullptr},
        {"1\xE2\x80\xAF" "234\xE2\x80\xAF" "567", 1234567, nullptr},
        {"12345,00", 12345, nullptr},       {"1.234,0", 1234, nullptr},       {"0", 0, nullptr},
        {"99999999", 99999999, nullptr},    {"00012345", 12345, nullptr},
        {"12,5", 0, " ist keine ganze Zahl"},      {"12.345,67", 0, " ist keine ganze Zahl"},
        {"12.34.567", 0, " ist keine ganze Zahl"}, {"1234.5678", 0, " ist keine ganze Zahl"},
        {"abc", 0, " ist keine Zahl"},             {"12 kWh", 0, " ist keine Zahl"},
        {"1e5", 0, " ist keine Zahl"},             {"-", 0, " ist keine Zahl"},
        {"-15", 0, " ist negativ"},                {"100000000", 0, " hat mehr als acht Stellen"},
        {"12345678901234567890", 0, " hat mehr als acht Stellen"},
    };
    for (const Case& c : cases) {
        std::int32_t count = -1;
        std::string reason;
        const bool read = bookkeeping::ReadMeterCount(c.text, count, reason);
        EXPECT_EQ(read, c.refusal == nullptr) << c.text;
        if (c.refusal)
            EXPECT_EQ(reason, std::string("Zählerstand „") + c.text + "“" + c.refusal);
        else
            EXPECT_EQ(count, c.count) << c.text;
    }
    std::int32_t count = 0;
    std::string reason;
    // The empty text is reported as missing rather than quoted.
    EXPECT_FALSE(bookkeeping::ReadMeterCount("", count, reason));
    EXPECT_EQ(reason, "Zählerstand fehlt");
}

TEST(CsvText, SeparatorsQuotesLineEndsAndEncodings)
{
    using Fields = std::vector<std::vector<std::string>>;
    // Semicolons with the German grouping inside quotes; CR LF.
    EXPECT_EQ(FieldsOf(bookkeeping::ReadCsvText("01.01.2026;\"1.234\";x\r\n02.01.2026; 1300 \r\n")),
              (Fields{{"01.01.2026", "1.234", "x"}, {"02.01.2026", "1300"}}));
    // Commas with a quoted comma and a doubled quote; CR alone ends lines too.
    EXPECT_EQ(FieldsOf(bookkeeping::ReadCsvText("2026-01-01,\"1,234\",\"sagt \"\"hallo\"\"\"\r2026-01-02,1300")),
              (Fields{{"2026-01-01", "1,234", "sagt \"hallo\""}, {"2026-01-02", "1300"}}));
    // Tabs.
    EXPECT_EQ(FieldsOf(bookkeeping::ReadCsvText("01.01.2026\t1234\n")), (Fields{{"01.01.2026", "1234"}}));

    // Empty rows are left out, and line numbers count every line of the file.
    const auto gaps = bookkeeping::ReadCsvText("\xEF\xBB\xBF" "Datum;Stand\n;;\n\n01.01.2026;1\n");
    // The header line and the data line are kept. The row of separators only and the empty line
    // are both dropped, yet the data line keeps number 4 from its place in the file.
    ASSERT_EQ(gaps.lines.size(), 2u);
    EXPECT_EQ(gaps.lines[0].fields.front(), "Datum");   // the byte-order mark is gone
    EXPECT_EQ(gaps.lines[1].number, 4);

    // "Unicode text": UTF-16 in either byte order, with a pair for a character beyond 16 bits.
    const std::string little("\xFF\xFE" "0\0" "1\0" "\t\0" "\xC4\0" "\x3D\xD8\x00\xDE" "\r\0\n\0", 18);
    // The expected fields show the UTF-16 units turned into UTF-8, with the surrogate pair as one
    // character. The explicit length is needed because the bytes hold zeros, which would end a
    // plain literal.
    EXPECT_EQ(FieldsOf(bookkeeping::ReadCsvText(little)), (Fields{{"01", "Ä😀"}}));
    const std::string big("\xFE\xFF" "\0" "7" "\0;" "\0" "8", 8);
    // The big-endian data has no line end, so the last field ends with the data.
    EXPECT_EQ(FieldsOf(bookkeeping::ReadCsvText(big)), (Fields{{"7", "8"}}));
    // A UTF-16 unit that does not form a character makes the whole file count as not text.
    EXPECT_EQ(bookkeeping::ReadCsvText(std::string("\xFF\xFE" "\x00\xDC", 4)).problem, "Die Datei ist keine Textdatei.");

    // Windows-1252 becomes UTF-8; UTF-8 stays as it is.
    EXPECT_EQ(FieldsOf(bookkeeping::ReadCsvText("Z\xE4hlerstand;\x80\n")), (Fields{{"Zählerstand", "€"}}));
    // Text that is already valid UTF-8 is not read as Windows-1252, so both spellings give the
    // same fields.
    EXPECT_EQ(FieldsOf(bookkeeping::ReadCsvText("Zählerstand;€\n")), (Fields{{"Zählerstand", "€"}}));
}

TEST(CsvText, BinaryBytesAreNoText)
{
    // The explicit length keeps the zero bytes. The text before them is valid, yet the zeros after
    // it still refuse the file.
    const std::string withZero("01.01.2026;1\n\0\0\x01\x02", 17);
    // Besides zero bytes, the refused inputs are a binary header and one byte inside otherwise
    // ordinary text. In each case no lines are returned along with the problem.
    for (const std::string& bytes : {withZero, std::string("PK\x03\x04\x14\x00", 6), std::string("a;\x81;b\n")}) {
        const auto csv = bookkeeping::ReadCsvText(bytes);
        EXPECT_EQ(csv.problem, "Die Datei ist keine Textdatei.");
        EXPECT_TRUE(csv.lines.empty());
    }
    EXPECT_EQ(bookkeeping::ReadCsvText("01.01.2026;1\r\n\x1A").problem, "");   // DOS end-of-file mark
}

class ReadingImportTest : public ReadingTableTest {
protected:
    // The supplier reading and a price change on 01.07.2025.
    void SetUp() override
    {
        ReadingTableTest::SetUp();
        table = OpenReadings();
        Add(*table, {"01.04.2025", 1000, 0.30, 120, 19, 125, "EUR"});
        Add(*table, {"01.07.2025", 1900, 0.35, 120, 19, 125});
        // Recalculated here so the stored readings already carry numbers and derived amounts
        // before any import compares against them.
        bookkeeping::BerechneAblesungen(*table);
    }

    // Owned by the fixture; every test below works on *table.
    std::unique_ptr<xbase::TTzDbf> table;
};

TEST_F(ReadingImportTest, PreviewRefusesEveryKindOfBadLineWithItsNumber)
{
    const std::string csv = "Datum;Zählerstand;Bemerkung\n"
                            "01.05.2025;1300;ok\n"
                            "31.04.2025;1350\n"
                            "15.05.2025;viel\n"
                            "01.03.2025;900\n"
                            "01.07.2025;1900\n"
                            "2025-05-01;1301\n"
                            "\n"
                            "01.08.2025;\"2.200\"\n"
                            "Summe;2200\n";
    const auto preview = bookkeeping::PreviewImport(*table, csv);
    EXPECT_EQ(preview.problem, "");
    ASSERT_EQ(preview.readings.size(), 2u);
    EXPECT_EQ(preview.readings[0].line, 2);
    EXPECT_EQ(preview.readings[1].line, 9);
    EXPECT_EQ(preview.readings[1].count, 2200);
    // The two count lines come first; then each refused line follows in file order with its file
    // line number.
    EXPECT_EQ(bookkeeping::PreviewText(preview),
              (std::vector<std::string>{
                  "2 Ablesungen werden hinzugefügt.",
                  "6 Zeilen werden abgelehnt:",
                  "Zeile 3: ungültiges Datum „31.04.2025“ (erwartet TT.MM.JJJJ oder JJJJ-MM-TT)",
                  "Zeile 4: Zählerstand „viel“ ist keine Zahl",
                  "Zeile 5: Datum 01.03.2025 liegt vor der Versorger-Ablesung vom 01.04.2025",
                  "Zeile 6: am 01.07.2025 gibt es schon eine Ablesung",
                  "Zeile 7: das Datum 01.05.2025 steht schon in Zeile 2",
                  "Zeile 10: ungültiges Datum „Summe“ (erwartet TT.MM.JJJJ oder JJJJ-MM-TT)",
              }));
}

TEST_F(ReadingImportTest, AHeaderThatNamesTheColumnsChoosesThem)
{
    // Both columns are named, so the date comes from the third column and the count from the
    // second, and the first column is ignored.
    const auto named = bookkeeping::PreviewImport(*table, "Nr;Zählerstand;Ablesedatum\n1;1300;01.05.2025\n");
    ASSERT_EQ(named.readings.size(), 1u);
    EXPECT_EQ(named.readings[0].count, 1300);
    EXPECT_EQ(named.readings[0].day, xbase::CtoD("01.05.2025"));
    // Without names for both, the first two columns hold date and count.
    const auto unnamed = bookkeeping::PreviewImport(*table, "Wann;Wert\n01.05.2025;1300\n");
    ASSERT_EQ(unnamed.readings.size(), 1u);
    EXPECT_EQ(unnamed.readings[0].count, 1300);
}

TEST_F(ReadingImportTest, FilesWithoutReadingsAreRefusedAsAWhole)
{
    // Empty text, empty lines only, a header only and separators only all yield no readings.
    // PreviewText then gives the problem as its only line.
    for (const std::string csv : {"", "\r\n\r\n", "Datum;Zählerstand\r\n", ";;;\n"}) {
        const auto preview = bookkeeping::PreviewImport(*table, csv);
        EXPECT_EQ(preview.problem, "Die Datei enthält keine Ablesungen.") << csv;
        EXPECT_FALSE(preview.CanWrite());
        EXPECT_EQ(bookkeeping::PreviewText(preview), std::vector<std::string>{preview.problem});
    }
    // A line before the supplier reading is refused, and with every line refused nothing can be
    // written.
    EXPECT_FALSE(bookkeeping::PreviewImport(*table, "01.01.2020;5\n").CanWrite());   // all refused
    // With no stored readings there is no supplier reading to check against, and that is reported
    // for the whole file.
    EXPECT_EQ(bookkeeping::PreviewImport(std::vector<bookkeeping::StoredReading>{}, "01.01.2026;5\n").problem,
              "Die Datendatei hat noch keine Versorger-Ablesung.");
}

TEST_F(ReadingImportTest, ImportedReadingsTakeTheTariffBeforeThemAndAreRecalculatedOnce)
{
    // Narrows the view to the supplier reading so the test can check that writing leaves this
    // filter in place.
    table->SetFilterTo("Datum = CtoD(\"01.04.2025\")");
    int panels = 0;
    bookkeeping::RecalcProgress progress;
    // Counts shown panels: two imported readings must lead to a single recalculation.
    progress.show = [&](const std::string&) { ++panels; };
    // Out of date order: 01.05.2025 falls between the stored readings and 01.10.2025 after them.
    const auto preview = bookkeeping::PreviewImport(*table, "01.10.2025;2800\n01.05.2025;1300\n");
    ASSERT_TRUE(preview.CanWrite());
    const auto result = bookkeeping::WriteImport(*table, preview, progress);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(table->IsFilterOn());

    // Lifted so that all four rows can be walked in date order.
    table->SetFilterTo("");
    struct Expected {
        const char* date;
        int number, count;
        double price;
        const char* betragm;
        const char* monat;
    };
    // 01.05.: 300 units at 0.30 + 30 days base = 99.86 net; 01.07.: 600 units at the 0.30
    // that 01.05. took over + 61 days = 200.05 net; 01.10.: 900 units at 0.35 after the
    // change + 92 days = 345.25 net; 19 % tax on each.
    const Expected rows[] = {
        {"01.04.2025", 1, 1000, 0.30, "0,00", ""},
        {"01.05.2025", 2, 1300, 0.30, "118,84", "Mai"},
        {"01.07.2025", 3, 1900, 0.35, "238,07", "Juli"},
        {"01.10.2025", 4, 2800, 0.35, "410,84", "Oktober"},
    };
    table->GoTop();
    for (const Expected& row : rows) {
        ASSERT_FALSE(table->dEOF());
        EXPECT_EQ(table->GetDField(f::kDatum), row.date);
        EXPECT_EQ(table->GetLongField(f::kAbleseNr), row.number);
        EXPECT_EQ(table->GetLongField(f::kZaehlNeu), row.count);
        EXPECT_DOUBLE_EQ(table->GetRealField(f::kPreisKwh), row.price) << row.date;
        EXPECT_EQ(Stored(*table, f::kBetragM), row.betragm) << row.date;
        // The month field is padded, so it is trimmed first; the supplier reading's month stays
        // empty.
        EXPECT_EQ(RightTrimmed(table->GetCFieldUtf8(f::kMonat)), row.monat);
        table->Skip(1);
    }
    EXPECT_TRUE(table->dEOF());
}

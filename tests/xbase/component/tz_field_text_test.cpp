// What data-aware controls see and type: UTF-8 over code page 850, date checks, numbers.

#include "tz_component_fixture.h"

#include "support/dbf_image.h"
#include "xbase/component/tz_field.h"

TEST_F(TzComponentTest, DisplayTextPerFieldKind)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    table->GoTop();
    // Written as UTF-8 and converted to the table's code page; DisplayText converts back.
    table->SetCFieldUtf8("name", "Müller");
    table->SetLField("flag", true);
    const auto& dataSet = table->DataSet();
    EXPECT_EQ(dataSet.FieldByName("name")->DisplayText(), "Müller");
    EXPECT_EQ(dataSet.FieldByName("datum")->DisplayText(), "03.01.2001");
    EXPECT_EQ(dataSet.FieldByName("zahl")->DisplayText(), "30");
    // A numeric field with decimals shows a decimal comma.
    EXPECT_EQ(dataSet.FieldByName("betrag")->DisplayText(), "1,50");
    // A true logical shows as Y.
    EXPECT_EQ(dataSet.FieldByName("flag")->DisplayText(), "Y");
    // Display width is the field length: 10 for name, 1 for flag.
    EXPECT_EQ(dataSet.FieldByName("name")->DisplayWidth(), 10);
    EXPECT_EQ(dataSet.FieldByName("flag")->DisplayWidth(), 1);
}

TEST_F(TzComponentTest, TextEntryConvertsAndCuts)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    const auto& dataSet = table->DataSet();
    std::string message;
    // The cut is counted in characters: "Größenwahn" keeps 10 characters although its UTF-8 text
    // is 12 bytes.
    ASSERT_TRUE(dataSet.FieldByName("name")->SetText("Größenwahnsinn", message));
    EXPECT_EQ(table->GetCFieldUtf8("name"), "Größenwahn");
    // Thousands are grouped with a dot and decimals follow a comma.
    ASSERT_TRUE(dataSet.FieldByName("betrag")->SetText("1.234,56", message));
    EXPECT_NEAR(table->GetRealField("betrag"), 1234.56, 1e-6);
    ASSERT_TRUE(dataSet.FieldByName("zahl")->SetText("-42", message));
    EXPECT_EQ(table->GetLongField("zahl"), -42);
}

TEST_F(TzComponentTest, InvalidDateKeepsTheOldValue)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    xbase::TTzField* datum = table->DataSet().FieldByName("datum");
    std::string message;
    // 31 February is refused with a message naming the field, and the stored date stays.
    EXPECT_FALSE(datum->SetText("31.02.2001", message));
    EXPECT_EQ(message, "Ungültiges Datum '31.02.2001' angegeben (Feld: " + datum->Name() + ")");
    EXPECT_EQ(table->GetDField("datum"), "03.01.2001");
    // A blank in place of the day's first digit is read as a leading zero.
    EXPECT_TRUE(datum->SetText(" 5.02.2001", message));
    EXPECT_EQ(table->GetDField("datum"), "05.02.2001");
    // A mask of blanks and points stores the empty date.
    EXPECT_TRUE(datum->SetText("  .  .    ", message));
    EXPECT_EQ(table->GetDField("datum"), xbase::EmptyDateText());
}

// A table of another program that names its code page in the header: its text reads and
// writes in that code page, and a character the code page lacks becomes "?" as in ours.
TEST_F(TzComponentTest, TextOfATableMarkedWithItsCodePage)
{
    // Per case: header mark, bytes stored in the file, text shown, text typed and the bytes that
    // typing must store.
    const struct {
        unsigned char mark;
        std::string stored;
        std::string shown;
        std::string typed;
        std::string written;
    } cases[] = {
        {0x57, "M\xE4rz", "März", "Größe", "Gr\xF6\xDF" "e"},
        {0x01, "5 \x9D", "5 ¥", "Größe", "Gr\x94\xE1" "e"},
        {0x64, "\x9D\xA2" "d\xAB", "Łódź", "Łódź", "\x9D\xA2" "d\xAB"},
        {0xC8, "\xA3\xF3" "d\x9F", "Łódź", "Größe", "Gr\xF6\xDF" "e"},
    };
    const std::vector<testsupport::ImageField> fields{{"NAME", 'C', 10, 0}};
    for (const auto& c : cases) {
        const std::string file = dir.file("fremd.dbf");
        // An image of a one-field table with one record holding the stored bytes.
        std::vector<unsigned char> image =
            testsupport::DbfImage(fields, {testsupport::ImageRecord(fields, false, {c.stored})});
        // The mark goes into the header at offset 29 before the file is written; opening is the
        // only place the table learns its code page.
        image[29] = c.mark;
        testsupport::WriteBytes(file, image);
        xbase::TTzDbf table("Fremd");
        table.SetDbfFileName(file);
        table.SetExclusive(true);
        table.SetActive(true);
        ASSERT_TRUE(table.Active()) << int(c.mark);
        table.GoTop();
        EXPECT_EQ(table.GetCFieldUtf8("name"), c.shown) << int(c.mark);
        xbase::TTzField* name = table.DataSet().FieldByName("name");
        EXPECT_EQ(name->DisplayText(), c.shown) << int(c.mark);
        std::string message;
        // Typed text is converted to the table's code page and blank-padded to the field's 10
        // bytes.
        ASSERT_TRUE(name->SetText(c.typed, message));
        std::string padded = c.written;
        padded.resize(10, ' ');
        EXPECT_EQ(table.GetCField("name"), padded) << int(c.mark);
        // ₽ becomes "?"; for Größe stored as five bytes the field holds those, then " ?", then
        // three blanks, ten bytes in all.
        table.SetCFieldUtf8("name", c.typed + " ₽");
        EXPECT_EQ(table.GetCField("name"), c.written + " ?" + padded.substr(c.written.size() + 2)) << int(c.mark);
        // Closed so the next case can rewrite fremd.dbf.
        table.SetActive(false);
    }
}

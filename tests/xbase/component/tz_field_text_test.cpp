// What data-aware controls see and type: UTF-8 over code page 850, date checks, numbers.

#include "tz_component_fixture.h"

#include "xbase/component/tz_field.h"

TEST_F(TzComponentTest, DisplayTextPerFieldKind)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    table->GoTop();
    table->SetCFieldUtf8("name", "Müller");
    table->SetLField("flag", true);
    const auto& dataSet = table->DataSet();
    EXPECT_EQ(dataSet.FieldByName("name")->DisplayText(), "Müller");
    EXPECT_EQ(dataSet.FieldByName("datum")->DisplayText(), "03.01.2001");
    EXPECT_EQ(dataSet.FieldByName("zahl")->DisplayText(), "30");
    EXPECT_EQ(dataSet.FieldByName("betrag")->DisplayText(), "1,50");
    EXPECT_EQ(dataSet.FieldByName("flag")->DisplayText(), "Y");
    EXPECT_EQ(dataSet.FieldByName("name")->DisplayWidth(), 10);
    EXPECT_EQ(dataSet.FieldByName("flag")->DisplayWidth(), 1);
}

TEST_F(TzComponentTest, TextEntryConvertsAndCuts)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    const auto& dataSet = table->DataSet();
    std::string message;
    ASSERT_TRUE(dataSet.FieldByName("name")->SetText("Größenwahnsinn", message));
    EXPECT_EQ(table->GetCFieldUtf8("name"), "Größenwahn");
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
    EXPECT_FALSE(datum->SetText("31.02.2001", message));
    EXPECT_EQ(message, "Ungültiges Datum '31.02.2001' angegeben (Feld: " + datum->Name() + ")");
    EXPECT_EQ(table->GetDField("datum"), "03.01.2001");
    EXPECT_TRUE(datum->SetText(" 5.02.2001", message));
    EXPECT_EQ(table->GetDField("datum"), "05.02.2001");
    EXPECT_TRUE(datum->SetText("  .  .    ", message));
    EXPECT_EQ(table->GetDField("datum"), xbase::EmptyDateText());
}

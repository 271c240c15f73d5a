// Field access by name: kind checks with their messages, cutting, the record stack and
// the closed-table check.

#include "tz_component_fixture.h"

#include "xbase/component/vudiv_error.h"

using xbase::EVudivError;

namespace {

// Runs the call and returns the EVudivError it throws; if nothing is thrown the test fails and an
// error with code 0 and empty text is returned, so the checks after it still run.
template <typename F>
EVudivError CaughtError(F&& call)
{
    try {
        call();
    } catch (const EVudivError& error) {
        return error;
    }
    ADD_FAILURE() << "no EVudivError";
    return EVudivError(0, "");
}

} // namespace

// Every call on a never-opened table throws code 1103 with the method's name in brackets at the
// end of the message.
TEST_F(TzComponentTest, EveryMethodOfAClosedTableNamesItself)
{
    xbase::TTzDbf table("Closed");
    struct Case {
        const char* method;
        std::function<void()> call;
    };
    // The cases cover moving, counting, reading a field, the record stack and writing.
    const Case cases[] = {
        {"GoTop", [&] { table.GoTop(); }},
        {"Skip", [&] { table.Skip(1); }},
        {"RecCount", [&] { table.RecCount(); }},
        {"GetCField", [&] { table.GetCField("name"); }},
        {"PopRecord", [&] { table.PopRecord(); }},
        {"Replace", [&] { table.Replace(); }},
    };
    for (const Case& c : cases) {
        const EVudivError error = CaughtError(c.call);
        EXPECT_EQ(error.code(), 1103) << c.method;
        EXPECT_EQ(std::string(error.what()), std::string("Datenbank ist nicht offen [") + c.method + "]");
    }
}

TEST_F(TzComponentTest, UnknownFieldNamesFieldFileAndMethod)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    // An unknown name reports the name, the full path of the file and the method, in that order,
    // with code 220.
    const EVudivError error = CaughtError([&] { table->GetLongField("gibtsnich"); });
    EXPECT_EQ(error.code(), 220);
    EXPECT_EQ(std::string(error.what()),
              "Feld 'gibtsnich' existiert nicht in '" + dir.file("small.dbf") + "' [GetLongField]");
}

TEST_F(TzComponentTest, WrongFieldKindNamesExpectedAndActualKind)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    struct Case {
        std::function<void()> call;
        const char* method;
        const char* field;
        const char* expected;
        const char* actual;
    };
    // The expected kind is lower case as the method needs it; the actual kind is capitalised and,
    // for numeric fields, gives width and decimals, so betrag with 2 decimals is wrong for
    // GetLongField and zahl with 0 is wrong for GetRealField.
    const Case cases[] = {
        {[&] { table->GetLongField("betrag"); }, "GetLongField", "betrag", "numeric, without decimals",
         "Numeric, width: 12 decimals: 2"},
        {[&] { table->GetRealField("zahl"); }, "GetRealField", "zahl", "numeric, with decimals",
         "Numeric, width: 8 decimals: 0"},
        {[&] { table->SetCField("datum", "x"); }, "SetCField", "datum", "character", "Date"},
        {[&] { table->GetDField("name"); }, "GetDField", "name", "date", "Character"},
        {[&] { table->GetLField("zahl"); }, "GetLField", "zahl", "logical", "Numeric, width: 8 decimals: 0"},
        {[&] { table->GetMField("flag"); }, "GetMField", "flag", "memo", "Logical"},
    };
    for (const Case& c : cases) {
        const EVudivError error = CaughtError(c.call);
        EXPECT_EQ(error.code(), 220) << c.method;
        // The message has CR LF between the method's part and the expected kind, and no space
        // after the period that closes it.
        EXPECT_EQ(std::string(error.what()), std::string("'") + c.method + "()' erwartet Feld '" + c.field +
                                                 "' vom Typ:\r\n'" + c.expected + "'.'" + c.field +
                                                 "' hat aktuell den Typ: '" + c.actual + "'");
    }
}

TEST_F(TzComponentTest, SetCFieldKeepsOnlyTheFieldLength)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    // The 22 characters are cut to the field's 10, giving "Maximilian".
    table->SetCField("name", "Maximiliane Mustermann");
    EXPECT_EQ(table->GetCField("name"), "Maximilian");
    // The cut value survives Replace and the re-read that follows.
    table->Replace();
    table->Skip(0);
    EXPECT_EQ(table->GetCField("name"), "Maximilian");
}

TEST_F(TzComponentTest, FieldNamesIgnoreCase)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    // Field names match in any mix of upper and lower case.
    EXPECT_EQ(table->GetLongField("ZAHL"), 30);
    EXPECT_EQ(table->GetLongField("zAhL"), 30);
    EXPECT_EQ(table->GetCFieldUtf8("Name"), "Anna");
    EXPECT_EQ(table->GetCFieldUtf8("NAME"), "Anna");
}

TEST_F(TzComponentTest, PopRecordRestoresValuesButNotPosition)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    table->GoTop();
    // Saves the values of the first record onto the stack.
    table->PushRecord();
    table->Skip(1);
    const auto secondRecord = table->RecNo();
    table->SetCField("name", "Zoe");
    table->SetLongField("zahl", 99);
    // PopRecord puts Anna's values into the buffer while the table stays on the second record, and
    // empties the one-entry stack.
    table->PopRecord();
    EXPECT_EQ(table->GetCFieldUtf8("name"), "Anna");
    EXPECT_EQ(table->GetLongField("zahl"), 30);
    EXPECT_EQ(table->RecNo(), secondRecord);
    EXPECT_EQ(table->PushedRecords(), 0u);
}

// The record pushed before anything was asked of it, and put back on another record.
TEST_F(TzComponentTest, PopRecordRestoresFieldsNobodyAskedFor)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    table->GoTop();
    // The push comes before any field of the first record is read.
    table->PushRecord();
    table->Skip(1);
    // Reading the second record's 2.25 first shows the buffer moved on, so the 1.5 read after
    // popping has to come from the pushed copy.
    EXPECT_EQ(table->GetRealField("betrag"), 2.25);
    table->PopRecord();
    EXPECT_EQ(table->GetDField("datum"), "03.01.2001");
    EXPECT_EQ(table->GetRealField("betrag"), 1.5);
    EXPECT_EQ(table->GetCFieldUtf8("name"), "Anna");
    EXPECT_EQ(table->GetLongField("zahl"), 30);
}

TEST_F(TzComponentTest, PopRecordOnEmptyStackFails)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    // Popping with nothing pushed throws code 1103.
    const EVudivError error = CaughtError([&] { table->PopRecord(); });
    EXPECT_EQ(error.code(), 1103);
    // This message puts the method in brackets first and the file path after CR LF, unlike the
    // unknown-field message.
    EXPECT_EQ(std::string(error.what()), "Push/Pop-Stapel ist leer [PopRecord]\r\n" + dir.file("small.dbf"));
}

TEST_F(TzComponentTest, TwoComponentsKeepTheirOwnWorkAreas)
{
    auto first = OpenSmallTable("Erste", "a.dbf");
    auto second = OpenSmallTable("Zweite", "b.dbf");
    ASSERT_TRUE(first->Active());
    ASSERT_TRUE(second->Active());
    // Each component opens in a work area of its own.
    EXPECT_NE(first->WorkAreaNumber(), second->WorkAreaNumber());
    first->GoTop();
    second->GoBottom();
    first->Skip(1);
    EXPECT_EQ(first->RecNo(), 2);
    EXPECT_EQ(second->RecNo(), 3);
    // Writing into the second table's buffer leaves the first on Bert.
    second->SetCField("name", "Zweite");
    EXPECT_EQ(first->GetCFieldUtf8("name"), "Bert");
}

TEST_F(TzComponentTest, HideDeletedRecsIsSetForEachCall)
{
    // Different files, so the hide setting of one component is tested against the other.
    auto hiding = OpenSmallTable("Hiding", "a.dbf");
    auto showing = OpenSmallTable("Showing", "b.dbf");
    hiding->SetHideDeletedRecs(true);
    for (auto* table : {hiding.get(), showing.get()}) {
        table->Go(2);
        // Both tables lock, flag and unlock record 2.
        table->RLock();
        table->DeleteRec();
        table->UnLock();
    }
    hiding->GoTop();
    showing->GoTop();
    hiding->Skip(1);
    showing->Skip(1);
    // Skipping from the top passes over the deleted record 2 only on the component that hides
    // deleted records.
    EXPECT_EQ(hiding->RecNo(), 3);
    EXPECT_EQ(showing->RecNo(), 2);
}

TEST_F(TzComponentTest, LiftedFilterComesBackUnchanged)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    table->SetFilterTo("zahl > 15");
    // LiftFilter takes the filter off and returns it; meanwhile all records show in file order, 30
    // then 10.
    auto lifted = table->LiftFilter();
    EXPECT_FALSE(table->IsFilterOn());
    table->GoTop();
    EXPECT_EQ(table->GetLongField("zahl"), 30);
    table->Skip(1);
    EXPECT_EQ(table->GetLongField("zahl"), 10);
    // With zahl > 15 back on, the second visible record is Carl with 20, Bert's 10 being skipped.
    table->PutBackFilter(std::move(lifted));
    EXPECT_TRUE(table->IsFilterOn());
    table->GoTop();
    table->Skip(1);
    EXPECT_EQ(table->GetLongField("zahl"), 20);
}

// A component that opens another file finds each field where that file has it, although
// it asked for the same names before.
TEST_F(TzComponentTest, FieldNamesFollowTheFileOpenedNow)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    EXPECT_EQ(table->GetLongField("zahl"), 30);
    EXPECT_EQ(table->GetCFieldUtf8("name"), "Anna");
    // The table is closed before the file name and field list change.
    table->SetActive(false);

    table->SetDbfFileName(dir.file("other.dbf"));
    // The new file puts zahl first and name last, unlike small.dbf, and has no betrag.
    table->DbfFields = {"zahl, N, 8, 0", "wert, N, 12, 2", "name, C, 10, 0"};
    table->SetActive(true);
    ASSERT_TRUE(table->Active());
    table->ClearRecord();
    table->SetCField("name", "Dora");
    table->SetLongField("zahl", 7);
    table->SetRealField("wert", 1.25);
    // The filled buffer becomes the first record of the new file.
    ASSERT_TRUE(table->Append());
    table->GoTop();
    EXPECT_EQ(table->GetLongField("zahl"), 7);
    EXPECT_EQ(table->GetCFieldUtf8("name"), "Dora");
    EXPECT_EQ(table->GetRealField("wert"), 1.25);
    const EVudivError error = CaughtError([&] { table->GetRealField("betrag"); });
    // The missing-field message begins with the field's name now that betrag is gone.
    EXPECT_EQ(std::string(error.what()).find("Feld 'betrag' existiert nicht"), 0u) << error.what();
}

// A field resolved once reaches the same value as its name does, writes as the name writes
// (cut to the field length, kept after the rewrite), and is refused for a missing name or
// another kind with the message of the access it stands for.
TEST_F(TzComponentTest, ResolvedFieldsReadAndWriteAsTheirNames)
{
    using Kind = xbase::TTzODbf::FieldKind;
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    // Resolve takes the field kind as a template argument and the method name its error messages
    // carry; upper-case NAME still resolves.
    const auto name = table->Resolve<Kind::Character>("NAME", "GetCField");
    const auto datum = table->Resolve<Kind::Date>("datum", "GetDField");
    const auto zahl = table->Resolve<Kind::Long>("zahl", "GetLongField");
    const auto betrag = table->Resolve<Kind::Real>("betrag", "GetRealField");
    // Compares resolved and by-name reads on each of the three records, skipping one record after
    // each pass.
    for (int record = 0; record < 3; ++record, table->Skip(1)) {
        EXPECT_EQ(table->GetCField(name), table->GetCField("name"));
        EXPECT_EQ(table->GetDField(datum), table->GetDField("datum"));
        EXPECT_EQ(table->GetLongField(zahl), table->GetLongField("zahl"));
        EXPECT_EQ(table->GetRealField(betrag), table->GetRealField("betrag"));
    }
    table->GoTop();
    table->SetCField(name, "Maximiliane Mustermann");
    table->SetLongField(zahl, -42);
    // 98.445 written to a field with two decimals reads back as 98.45.
    table->SetRealField(betrag, 98.445);
    ASSERT_TRUE(table->Replace());
    table->Skip(0);
    EXPECT_EQ(table->GetCField("name"), "Maximilian");
    EXPECT_EQ(table->GetLongField("zahl"), -42);
    EXPECT_EQ(table->GetRealField("betrag"), 98.45);

    // A failed resolve reports with the method name passed to it, here SetLongField.
    const EVudivError missing = CaughtError([&] { table->Resolve<Kind::Long>("gibtsnich", "SetLongField"); });
    EXPECT_EQ(std::string(missing.what()),
              "Feld 'gibtsnich' existiert nicht in '" + dir.file("small.dbf") + "' [SetLongField]");
    const EVudivError otherKind = CaughtError([&] { table->Resolve<Kind::Long>("betrag", "GetLongField"); });
    EXPECT_EQ(std::string(otherKind.what()).find("'GetLongField()' erwartet Feld 'betrag' vom Typ:"), 0u)
        << otherKind.what();
}

// The record navigator: the ten operations, the confirmations and the enabled flags that
// the main window copies onto its toolbar.

#include "controls_table.h"

#include "controls/tz_navigator.h"
#include "support/scripted_ui_services.h"
#include "xbase/component/vudiv_error.h"

#include <string>

using pelumo::TNavigateBtn;
using pelumo::TTzNavigator;

namespace {

// The table shows these rows in date order, not stored order: Bert (01.01.) first, Carl second and
// Anna last, though Anna is record 1 and Bert record 2.
const std::vector<controlstest::Row> kThreeRows = {
    {"Anna", "03.01.2001", 30, 1.5}, {"Bert", "01.01.2001", 10, 2.25}, {"Carl", "02.01.2001", 20, -3.5}};

// The flags of the ten buttons as a string of 0 and 1, in button order.
std::string Flags(const TTzNavigator& nav)
{
    std::string flags;
    // The cast treats each number below kNavigateButtonCount as a button, so the string follows
    // the enum order First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, as the
    // letters above the first test abbreviate.
    for (int i = 0; i < pelumo::kNavigateButtonCount; ++i)
        flags += nav.ButtonEnabled(static_cast<TNavigateBtn>(i)) ? '1' : '0';
    return flags;
}

class NavigatorTest : public controlstest::ControlsTableTest {
protected:
    // Each test gets a fresh navigator, which the test binds with SetDataSource before reading its
    // flags.
    TTzNavigator nav;
};

} // namespace

TEST_F(NavigatorTest, EnabledFlagsFollowThePlaceInTheTable)
{
    //                         F P N L I D E P C R
    auto table = OpenTable(kThreeRows);
    nav.SetDataSource(table.get());
    // Names compare with their trailing blanks, which pad them to the ten characters of the field;
    // the first record shown is Bert, the earliest date.
    EXPECT_EQ(table->GetCField("name"), "Bert      ");
    // On the first record First and Prior are off and Next, Last, Insert, Delete and Edit are on;
    // Post and Cancel stay off outside editing, and Refresh is on.
    EXPECT_EQ(Flags(nav), "0011111001") << "first record";
    nav.BtnClick(TNavigateBtn::nbNext);
    EXPECT_EQ(table->GetCField("name"), "Carl      ");
    EXPECT_EQ(Flags(nav), "1111111001") << "middle record";
    nav.BtnClick(TNavigateBtn::nbLast);
    // The last record mirrors the first: First and Prior are on, Next and Last are off.
    EXPECT_EQ(Flags(nav), "1100111001") << "last record";
    nav.BtnClick(TNavigateBtn::nbPrior);
    nav.BtnClick(TNavigateBtn::nbPrior);
    EXPECT_EQ(table->GetCField("name"), "Bert      ");
    EXPECT_EQ(Flags(nav), "0011111001") << "back on the first record";
}

TEST_F(NavigatorTest, NextOnTheLastRecordStaysOnIt)
{
    auto table = OpenTable(kThreeRows);
    nav.SetDataSource(table.get());
    nav.BtnClick(TNavigateBtn::nbLast);
    // Next past the last record neither sets the end flag nor leaves Anna, the last by date.
    nav.BtnClick(TNavigateBtn::nbNext);
    EXPECT_FALSE(table->dEOF());
    EXPECT_EQ(table->GetCField("name"), "Anna      ");
}

TEST_F(NavigatorTest, OnlyRecordDisablesTheMovesButNotDelete)
{
    auto table = OpenTable({{"Anna", "03.01.2001", 30, 1.5}});
    nav.SetDataSource(table.get());
    // A single record is both first and last, so all four moves are off while Insert, Delete and
    // Edit remain on.
    EXPECT_EQ(Flags(nav), "0000111001");
}

TEST_F(NavigatorTest, EmptyTablesEnableOnlyInsertAndRefresh)
{
    auto table = OpenTable({});
    nav.SetDataSource(table.get());
    // Edit stays set on an empty table because the table decides whether editing works; Delete is
    // off.
    EXPECT_EQ(Flags(nav), "0000101001") << "no record at all (edit left to the table)";

    auto filtered = OpenTable(kThreeRows, "filtered");
    TTzNavigator other;
    // No row passes, since the counts are 30, 10 and 20; only the first six flags are compared.
    filtered->SetFilterTo("zaehlneu > 100");
    filtered->GoTop();
    other.SetDataSource(filtered.get());
    EXPECT_EQ(Flags(other).substr(0, 6), "000010") << "everything filtered out";
}

TEST_F(NavigatorTest, InsertEditPostAndCancelSwitchTheEditingButtons)
{
    auto table = OpenTable(kThreeRows);
    nav.SetDataSource(table.get());
    nav.BtnClick(TNavigateBtn::nbInsert);
    // From Insert onward: while inserting, Edit is off, Post and Cancel are on, and Insert and
    // Delete stay on.
    EXPECT_EQ(Flags(nav).substr(4), "110111") << "inserting";
    table->SetCField("name", "Dora");
    table->SetDField("datum", "04.01.2001");
    nav.BtnClick(TNavigateBtn::nbPost);
    EXPECT_EQ(Flags(nav).substr(4), "111001") << "after post";
    EXPECT_EQ(table->RecCount(), 4);
    EXPECT_EQ(table->GetCField("name"), "Dora      ");
    // 04.01.2001 is later than every other date, so the posted record sorts last and Next and Last
    // turn off.
    EXPECT_EQ(Flags(nav).substr(0, 4), "1100") << "the new record is the last by date";

    nav.BtnClick(TNavigateBtn::nbEdit);
    EXPECT_EQ(Flags(nav).substr(4), "110111") << "editing";
    table->SetCField("name", "Emil");
    nav.BtnClick(TNavigateBtn::nbCancel);
    EXPECT_EQ(Flags(nav).substr(4), "111001") << "after cancel";
    // Cancel drops the unposted name, and the record reads Dora again.
    EXPECT_EQ(table->GetCField("name"), "Dora      ");
}

TEST_F(NavigatorTest, DisabledNavigatorOrClosedTableDisablesAllTen)
{
    auto table = OpenTable(kThreeRows);
    nav.SetDataSource(table.get());
    nav.SetEnabled(false);
    // Disabling the navigator clears every flag even though the table is open; enabling it again
    // restores the first-record pattern.
    EXPECT_EQ(Flags(nav), "0000000000");
    nav.SetEnabled(true);
    EXPECT_EQ(Flags(nav), "0011111001");
    table->SetActive(false);
    EXPECT_EQ(Flags(nav), "0000000000");
    // The click must not throw, because gtest fails a test on an exception; no table state is
    // checked afterwards.
    nav.BtnClick(TNavigateBtn::nbNext);   // nothing happens without an active table
    table->SetActive(true);
    // When the table is reopened it stands on its first record, Bert, and shows the first-record
    // flags.
    EXPECT_EQ(Flags(nav), "0011111001");
}

TEST_F(NavigatorTest, DeleteAsksAndAbbrechenLeavesTheFileUnchanged)
{
    // The script records each message box and answers it with the next value from messageAnswers.
    testsupport::ScopedUiScript ui;
    auto table = OpenTable(kThreeRows);
    nav.SetDataSource(table.get());
    int afterDelete = 0;
    table->DSAfterDelete() = [&](xbase::TTzDataSet&) { ++afterDelete; };
    std::vector<TNavigateBtn> clicks;
    nav.OnClick = [&](TTzNavigator&, TNavigateBtn button) { clicks.push_back(button); };
    // The file's bytes before any click, kept to prove that a refused delete writes nothing.
    const auto before = testsupport::ReadBytes(dir.file("strom.dbf"));

    ui->messageAnswers = {pelumo::MessageResult::Cancel};
    nav.BtnClick(TNavigateBtn::nbDelete);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].text, QString::fromUtf8("Datensatz löschen ?"));
    EXPECT_EQ(ui->messages[0].caption, QStringLiteral("Bestätigen"));
    EXPECT_EQ(ui->messages[0].buttons, pelumo::MessageButtons::OkCancel);
    EXPECT_FALSE(table->Deleted());
    EXPECT_EQ(afterDelete, 0);
    EXPECT_EQ(testsupport::ReadBytes(dir.file("strom.dbf")), before);
    // OnClick fires for Delete even when the user refuses.
    EXPECT_EQ(clicks, std::vector<TNavigateBtn>{TNavigateBtn::nbDelete}) << "OnClick also after a refusal";

    ui->messageAnswers = {pelumo::MessageResult::Ok};
    nav.BtnClick(TNavigateBtn::nbDelete);
    EXPECT_TRUE(table->Deleted());
    EXPECT_EQ(afterDelete, 1);

    ui->messageAnswers = {pelumo::MessageResult::Ok};
    // Delete on a record that is already marked deleted asks to restore it instead, and Ok clears
    // the mark.
    nav.BtnClick(TNavigateBtn::nbDelete);
    EXPECT_EQ(ui->messages.back().text, QStringLiteral("Datensatz restaurieren ?"));
    EXPECT_FALSE(table->Deleted());
}

TEST_F(NavigatorTest, WithoutConfirmationDeleteAndRestoreAskNothing)
{
    testsupport::ScopedUiScript ui;
    auto table = OpenTable(kThreeRows);
    nav.SetDataSource(table.get());
    nav.ConfirmDelete = false;
    nav.ConfirmRestore = false;
    nav.BtnClick(TNavigateBtn::nbDelete);
    EXPECT_TRUE(table->Deleted());
    // Record number 2 is Bert, the first record by date and the one the navigator deleted.
    EXPECT_EQ(ReadBack(*table, "name", 2).substr(0, 4), "Bert");
    table->Go(2);
    EXPECT_TRUE(table->Deleted()) << "the deletion reached the file";
    nav.BtnClick(TNavigateBtn::nbDelete);
    EXPECT_FALSE(table->Deleted());
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(NavigatorTest, TableRefusalsPassThroughToTheCaller)
{
    auto table = OpenTable({});
    nav.SetDataSource(table.get());
    nav.ConfirmDelete = false;
    // With nothing to delete the table throws EVudivError, and BtnClick passes it on uncaught.
    EXPECT_THROW(nav.BtnClick(TNavigateBtn::nbDelete), xbase::EVudivError);
}

TEST(NavigatorTexts, HintsAndGlyphNames)
{
    TTzNavigator nav;
    EXPECT_EQ(nav.Hint(TNavigateBtn::nbNext), QString::fromUtf8("Gehe zum nächsten Datensatz"));
    // The empty entry keeps the built-in hint for First; the second entry replaces the hint for
    // Prior.
    nav.SetHints({"", "Zurück"});
    EXPECT_EQ(nav.Hint(TNavigateBtn::nbFirst), QStringLiteral("Gehe zum ersten Datensatz"));
    EXPECT_EQ(nav.Hint(TNavigateBtn::nbPrior), QString::fromUtf8("Zurück"));
    EXPECT_EQ(TTzNavigator::GlyphName(TNavigateBtn::nbRefresh), QStringLiteral("tzn_refresh"));
}

TEST_F(NavigatorTest, LookingAroundKeepsTheTablesPositionAndFlags)
{
    // A walk that a window makes through the table while the navigator follows it must
    // see the same record and the same beginning and end flags as without navigator.
    auto table = OpenTable(kThreeRows);
    nav.SetDataSource(table.get());
    table->GoBottom();
    std::vector<std::string> names;
    int guard = 0;
    // guard caps this walk at nine steps; once dBOF turns true it short-circuits the increment, so
    // the loop ends with guard at 3.
    while (!table->dBOF() && ++guard < 10) {
        names.push_back(table->GetCField("name").substr(0, 4));
        table->Skip(-1);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Carl", "Bert"}));
    // After stepping before the first record, the table stands on Bert again.
    EXPECT_EQ(table->GetCField("name"), "Bert      ");
    table->GoTop();
    names.clear();
    // guard is not reset, so this walk stops by 20 at the latest, counting on from the 3 left by
    // the first walk.
    while (!table->dEOF() && ++guard < 20) {
        names.push_back(table->GetCField("name").substr(0, 4));
        table->Skip(1);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bert", "Carl", "Anna"}));
    EXPECT_TRUE(table->dEOF());
}

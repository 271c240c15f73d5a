// The data set's state machine, its events with veto, and the data events to links.

#include "tz_component_fixture.h"

#include <vector>

#include "support/temp_dir.h"
#include "xbase/component/tz_data_link.h"
#include "xbase/component/tz_field.h"
#include "xbase/component/vudiv_error.h"

using xbase::TzDataEvent;
using xbase::TzDataSetState;

namespace {

// Stands in for a data-aware edit: remembers what it showed and writes its text back.
class RecordingFieldLink : public xbase::TTzFieldDataLink {
public:
    // Display text of the field, one entry each time the link is told its value changed.
    std::vector<std::string> shown;
    // Every data event delivered to this link, recorded before the base class handles it.
    std::vector<TzDataEvent> events;
    // Text put into the field when the data set asks the control for its value; empty leaves the
    // field as it is.
    std::string typed;

    // Records the event and then passes it on, so the base link's own handling still runs.
    void DataEvent(TzDataEvent event, xbase::TTzField* field) override
    {
        events.push_back(event);
        TTzFieldDataLink::DataEvent(event, field);
    }

protected:
    void FieldValueChanged() override
    {
        // Field() is null while detached or after the table closes, and nothing is recorded then.
        if (Field())
            shown.push_back(Field()->DisplayText());
    }
    void UpdateFieldFromControl() override
    {
        std::string message;
        // SetText's message is thrown away; the tests check the stored record instead.
        if (!typed.empty())
            Field()->SetText(typed, message);
    }
};

// Raw bytes of small.dbf, compared before and after a vetoed post to show nothing was written.
std::vector<unsigned char> FileBytes(const testsupport::TempDir& dir)
{
    return testsupport::ReadBytes(dir.file("small.dbf"));
}

} // namespace

TEST_F(TzComponentTest, EditPostWritesThroughLinkAndEvents)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    RecordingFieldLink link;
    link.SetDataField("name");
    link.SetDataSource(table.get());
    std::vector<std::string> calls;
    // Each handler appends its name, so the order in which the four events fire can be compared.
    table->DSBeforeEdit() = [&](xbase::TTzDataSet&, bool&) { calls.push_back("BeforeEdit"); };
    table->DSAfterEdit() = [&](xbase::TTzDataSet&) { calls.push_back("AfterEdit"); };
    table->DSBeforePost() = [&](xbase::TTzDataSet&, bool&) { calls.push_back("BeforePost"); };
    table->DSAfterPost() = [&](xbase::TTzDataSet&) { calls.push_back("AfterPost"); };

    auto& dataSet = table->DataSet();
    EXPECT_EQ(dataSet.State(), TzDataSetState::Browse);
    // Edit moves Browse to Edit; Modified stays false until a field is written.
    ASSERT_TRUE(dataSet.Edit());
    EXPECT_EQ(dataSet.State(), TzDataSetState::Edit);
    EXPECT_FALSE(dataSet.Modified());
    // Set after Edit: Post asks the link for its control's value, and this text reaches the field
    // then.
    link.typed = "Änne";
    ASSERT_TRUE(dataSet.Post());
    EXPECT_EQ(dataSet.State(), TzDataSetState::Browse);
    EXPECT_EQ(calls, (std::vector<std::string>{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}));

    // Stays on the same record before reading back what the post left there.
    table->Skip(0);
    EXPECT_EQ(table->GetCFieldUtf8("name"), "Änne");
    // The file holds code page 850: Ä is byte 0x8E.
    EXPECT_EQ(static_cast<unsigned char>(table->GetCField("name")[0]), 0x8E);
    // The link was told of the change and shows the new name.
    ASSERT_FALSE(link.shown.empty());
    EXPECT_EQ(link.shown.back(), "Änne");
}

TEST_F(TzComponentTest, VetoedPostLeavesFileAndEditState)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    const auto before = FileBytes(dir);
    // A handler vetoes by setting ok to false.
    table->DSBeforePost() = [](xbase::TTzDataSet&, bool& ok) { ok = false; };
    auto& dataSet = table->DataSet();
    dataSet.Edit();
    table->SetLongField("zahl", 77);
    EXPECT_TRUE(dataSet.Modified());
    // A vetoed post returns false and keeps the Edit state, so the change can still be posted or
    // cancelled.
    EXPECT_FALSE(dataSet.Post());
    EXPECT_EQ(dataSet.State(), TzDataSetState::Edit);
    // The unchanged file shows that the 77 in the buffer was never written.
    EXPECT_EQ(FileBytes(dir), before);
}

TEST_F(TzComponentTest, CancelShowsTheStoredRecordAgain)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    auto& dataSet = table->DataSet();
    dataSet.Edit();
    table->SetLongField("zahl", 77);
    // After Cancel zahl reads 30, the first record's stored value, not the 77 held in the buffer.
    ASSERT_TRUE(dataSet.Cancel());
    EXPECT_EQ(dataSet.State(), TzDataSetState::Browse);
    EXPECT_EQ(table->GetLongField("zahl"), 30);
}

TEST_F(TzComponentTest, InsertPostAppendsOneRecord)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    bool newRecord = false;
    // OnNewRecord sits on the data set itself and fires during Insert.
    table->DataSet().OnNewRecord = [&](xbase::TTzDataSet&) { newRecord = true; };
    auto& dataSet = table->DataSet();
    ASSERT_TRUE(dataSet.Insert());
    EXPECT_TRUE(newRecord);
    EXPECT_EQ(dataSet.State(), TzDataSetState::Insert);
    table->SetCField("name", "Dora");
    ASSERT_TRUE(dataSet.Post());
    EXPECT_EQ(table->RecCount(), 4);
    // The new record is the last in the file.
    table->GoBottom();
    EXPECT_EQ(table->GetCFieldUtf8("name"), "Dora");
}

TEST_F(TzComponentTest, VetoedInsertAndDeleteChangeNothing)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    // Both vetoes make the calls return false before anything happens: state Browse, record not
    // flagged, still three records.
    table->DSBeforeInsert() = [](xbase::TTzDataSet&, bool& ok) { ok = false; };
    table->DSBeforeDelete() = [](xbase::TTzDataSet&, bool& ok) { ok = false; };
    EXPECT_FALSE(table->DataSet().Insert());
    EXPECT_FALSE(table->DataSet().Delete());
    EXPECT_EQ(table->DataSet().State(), TzDataSetState::Browse);
    EXPECT_FALSE(table->Deleted());
    EXPECT_EQ(table->RecCount(), 3);
}

TEST_F(TzComponentTest, DeleteAndRestoreFlagTheRecord)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    int afterDelete = 0;
    table->DSAfterDelete() = [&](xbase::TTzDataSet&) { ++afterDelete; };
    // Delete only flags the current record; Restore clears the flag on the same record.
    ASSERT_TRUE(table->DataSet().Delete());
    EXPECT_EQ(afterDelete, 1);
    EXPECT_TRUE(table->Deleted());
    ASSERT_TRUE(table->DataSet().Restore());
    EXPECT_FALSE(table->Deleted());
}

TEST_F(TzComponentTest, DeleteNeedsAnOpenNonEmptyDataSet)
{
    // Returns the message of the error Delete throws, or "no error", so a missing throw fails the
    // comparison.
    const auto messageOf = [](xbase::TTzDbf& table) {
        try {
            table.DataSet().Delete();
        } catch (const xbase::EVudivError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // A component never opened counts as a closed data set.
    xbase::TTzDbf closed("Zu");
    EXPECT_EQ(messageOf(closed), "Operation nicht mit geschlossenen Dataset ausführbar");
    xbase::TTzDbf empty("Leer");
    empty.SetDbfFileName(dir.file("empty.dbf"));
    empty.DbfFields = {"name, C, 10, 0"};
    // empty.dbf does not exist yet, so opening creates it from the field list with no records.
    empty.SetActive(true);
    ASSERT_TRUE(empty.Active());
    EXPECT_EQ(messageOf(empty), "Operation nicht mit leerem Dataset ausführbar");
}

TEST_F(TzComponentTest, SuspendedLinksHearNothingUntilResumed)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    RecordingFieldLink link;
    link.SetDataField("zahl");
    link.SetDataSource(table.get());
    // While controls are disabled, moves and field writes reach no link; EnableControls then sends
    // one RecordChanged and the link shows the current value 5 once.
    table->DisableControls();
    table->GoTop();
    table->Skip(1);
    table->SetLongField("zahl", 5);
    EXPECT_TRUE(link.events.empty());
    table->EnableControls();
    EXPECT_EQ(link.events, std::vector<TzDataEvent>{TzDataEvent::RecordChanged});
    EXPECT_EQ(link.shown, std::vector<std::string>{"5"});
}

TEST_F(TzComponentTest, LinksFollowMovesAndTheirOwnField)
{
    auto table = OpenSmallTable();
    ASSERT_TRUE(table->Active());
    RecordingFieldLink link;
    link.SetDataField("betrag");
    link.SetDataSource(table.get());
    table->GoTop();
    table->Skip(2);
    table->SetCField("name", "Egon");   // another field: the edit does not re-read
    table->SetRealField("betrag", 12.5);
    // One entry per change seen, shown with a decimal comma: 1,50 for the first record, -3,50 for
    // Carl after the move, 12,50 after its own field was written; the name write added none.
    EXPECT_EQ(link.shown, (std::vector<std::string>{"1,50", "-3,50", "12,50"}));
    // Once detached, the link hears nothing: GoTop adds no entry.
    link.SetDataSource(nullptr);
    table->GoTop();
    EXPECT_EQ(link.shown.size(), 3u);
}

TEST_F(TzComponentTest, ClosingTellsLinksAndDropsFields)
{
    auto table = OpenSmallTable();
    RecordingFieldLink link;
    link.SetDataField("name");
    link.SetDataSource(table.get());
    ASSERT_NE(link.Field(), nullptr);
    // Closing sends ActiveChanged, clears the link's field and sets the state to Inactive.
    table->SetActive(false);
    EXPECT_EQ(link.events.back(), TzDataEvent::ActiveChanged);
    EXPECT_EQ(link.Field(), nullptr);
    EXPECT_EQ(table->DataSet().State(), TzDataSetState::Inactive);
}

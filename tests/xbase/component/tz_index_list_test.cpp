// The component's index list: parsing, the build modes, the make-index events, FindExact.

#include "tz_component_fixture.h"

#include <filesystem>

#include "support/temp_dir.h"
#include "xbase/ndx/ndx.h"
#include "xbase/component/tz_index_list.h"

TEST(TzIndexListLine, KeepsCommasInsideTheExpression)
{
    xbase::TzIndexListEntry entry;
    // Only the first two commas split the line: the order, the file name with its blanks trimmed,
    // and all the rest as the expression with its own commas.
    ASSERT_TRUE(xbase::ParseIndexListLine("1, nr.ndx ,Dtos(Datum) + Str(AbleseNr,4,0)", entry));
    EXPECT_EQ(entry.order, 1);
    EXPECT_EQ(entry.fileName, "nr.ndx");
    EXPECT_EQ(entry.expression, "Dtos(Datum) + Str(AbleseNr,4,0)");

    const std::string longExpression = "Upper(name) + " + std::string(120, 'x');
    // Order 16 is accepted, and the expression is cut to its first 100 characters.
    ASSERT_TRUE(xbase::ParseIndexListLine("16,a.ndx," + longExpression, entry));
    EXPECT_EQ(entry.order, 16);
    EXPECT_EQ(entry.expression, longExpression.substr(0, 100));
}

TEST(TzIndexListLine, RefusesBrokenLines)
{
    xbase::TzIndexListEntry entry;
    // Refused: empty, too few parts, orders 0 and 17, an order that is not a number, an empty file
    // name and an expression of blanks.
    for (const char* line : {"", "1,nr.ndx", "0,nr.ndx,AbleseNr", "17,nr.ndx,AbleseNr", "x,nr.ndx,a",
                             "1,,AbleseNr", "1,nr.ndx,  "})
        EXPECT_FALSE(xbase::ParseIndexListLine(line, entry)) << line;
}

class TzIndexModeTest : public TzComponentTest {
protected:
    // Opens small.dbf with one index of order 1 in the given build mode; OnBeforeMakeIndex records
    // each name asked about and vetoes while vetoBuild is set, and OnAfterMakeIndex counts builds
    // made.
    std::unique_ptr<xbase::TTzDbf> OpenIndexed(xbase::TCreateIndexType mode)
    {
        auto table = std::make_unique<xbase::TTzDbf>("Idx");
        table->SetDbfFileName(dir.file("small.dbf"));
        table->IndexList = {"1," + dir.file("nr.ndx") + ",Str(zahl,8,0) + Dtos(datum)"};
        table->CreateIndex = mode;
        table->OnBeforeMakeIndex = [this](const std::string& name, bool& canMake) {
            built.push_back(name);
            canMake = !vetoBuild;
        };
        table->OnAfterMakeIndex = [this](const std::string&) { ++afterBuild; };
        table->SetActive(true);
        return table;
    }
    void CreateTable()
    {
        // Creates and fills small.dbf if needed; the table closes when the pointer goes out of
        // scope on return.
        auto table = OpenSmallTable();
        ASSERT_TRUE(table->Active());
    }

    std::vector<std::string> built;
    int afterBuild = 0;
    bool vetoBuild = false;
};

TEST_F(TzIndexModeTest, AlwaysRebuildsAnExistingIndex)
{
    CreateTable();
    // The first open builds nr.ndx.
    OpenIndexed(xbase::TCreateIndexType::ciAlways)->SetActive(false);
    // A stale index file from elsewhere is replaced on the next open.
    testsupport::WriteBytes(dir.file("nr.ndx"), std::vector<unsigned char>(512, 0));
    auto table = OpenIndexed(xbase::TCreateIndexType::ciAlways);
    ASSERT_TRUE(table->Active());
    // One ask and one build per open: the first creates the file, the second replaces the zeroed
    // one.
    EXPECT_EQ(built.size(), 2u);
    EXPECT_EQ(afterBuild, 2);
    xbase::IndexInformation info;
    ASSERT_TRUE(xbase::IndexInfo(dir.file("nr.ndx"), info));
    // The rebuilt index counts all three records.
    EXPECT_EQ(info.recordCount, 3);
    // Order 1 controls: smallest number first.
    table->GoTop();
    // The key starts with Str(zahl,8,0), so Bert with 10 comes first.
    EXPECT_EQ(table->GetLongField("zahl"), 10);
}

TEST_F(TzIndexModeTest, NotFoundBuildsOnlyAMissingIndex)
{
    CreateTable();
    OpenIndexed(xbase::TCreateIndexType::ciNotFound)->SetActive(false);
    OpenIndexed(xbase::TCreateIndexType::ciNotFound)->SetActive(false);
    // The second open finds the file and neither asks nor builds.
    EXPECT_EQ(built.size(), 1u);
}

// An index the settings chose not to build is not opened either: no missing-file report.
TEST_F(TzIndexModeTest, UnbuiltIndexIsNeitherWrittenNorOpened)
{
    struct Case {
        xbase::TCreateIndexType mode;
        bool veto;
        std::size_t asked;
    };
    for (const Case& c : {Case{xbase::TCreateIndexType::ciAlways, true, 1},
                          Case{xbase::TCreateIndexType::ciNotFound, true, 1},
                          Case{xbase::TCreateIndexType::ciNever, false, 0}}) {
        CreateTable();
        built.clear();
        afterBuild = 0;
        vetoBuild = c.veto;
        // Cleared so that a missing-file report during opening would show in LastErrorCode.
        xbase::ClearLastError();
        auto table = OpenIndexed(c.mode);
        EXPECT_TRUE(table->Active());
        EXPECT_EQ(xbase::LastErrorCode(), 0);
        EXPECT_EQ(built.size(), c.asked);
        // A veto is asked once and builds nothing; ciNever does not ask at all.
        EXPECT_EQ(afterBuild, 0);
        EXPECT_FALSE(std::filesystem::exists(dir.file("nr.ndx")));
        table->SetActive(false);
    }
}

TEST_F(TzIndexModeTest, VerifyHeaderRebuildsOnlyAMismatchedIndex)
{
    struct Case {
        const char* what;
        const char* storedExpression;
        bool addRecordAfterwards;
        std::size_t builds;
    };
    for (const Case& c : {Case{"current", "STR(ZAHL, 8, 0)+DTOS(DATUM)", false, 0},
                          Case{"other key", "Dtos(datum)", false, 1},
                          Case{"other record count", "Str(zahl,8,0) + Dtos(datum)", true, 1}}) {
        // Each case starts from fresh files, so the stored index is the one MakeIndex writes
        // below.
        std::filesystem::remove(dir.file("small.dbf"));
        std::filesystem::remove(dir.file("nr.ndx"));
        CreateTable();
        {
            auto table = OpenIndexed(xbase::TCreateIndexType::ciNever);
            // Writes nr.ndx with the case's expression while the mode builds nothing itself.
            table->MakeIndex(dir.file("nr.ndx"), c.storedExpression);
        }
        if (c.addRecordAfterwards) {
            auto table = OpenSmallTable();   // no index open: the trailer keeps counting 3
            AddRecord(*table, "Dora", "04.01.2001", 40, 0);
        }
        built.clear();
        // The index is rebuilt when its stored expression or record count differs; the first case
        // shows that case and blanks in the expression do not count as a difference.
        auto table = OpenIndexed(xbase::TCreateIndexType::ciVerifyHeader);
        EXPECT_EQ(built.size(), c.builds) << c.what;
        xbase::IndexInformation info;
        ASSERT_TRUE(xbase::IndexInfo(dir.file("nr.ndx"), info));
        EXPECT_EQ(info.recordCount, table->RecCount()) << c.what;
        EXPECT_TRUE(xbase::SameKeyExpression(info.expression, "Str(zahl,8,0) + Dtos(datum)")) << c.what;
        table->SetActive(false);
    }
}

TEST_F(TzIndexModeTest, FindExactMissLeavesTableAtEof)
{
    CreateTable();
    auto table = OpenIndexed(xbase::TCreateIndexType::ciAlways);
    ASSERT_TRUE(table->Active());
    // Str(zahl,8,0) gives six blanks and 20, followed by Dtos of 02.01.2001: Carl's key.
    EXPECT_TRUE(table->FindExact("      2020010102"));
    EXPECT_EQ(table->GetCFieldUtf8("name"), "Carl");
    // A miss returns false and leaves the table at end of file.
    EXPECT_FALSE(table->FindExact("      9920010102"));
    EXPECT_TRUE(table->dEOF());
}

TEST_F(TzComponentTest, MissingFieldListIsReportedAndTableStaysClosed)
{
    xbase::TTzDbf table("Neu");
    std::vector<std::string> messages;
    table.OnMessage = [&](const std::string& m) { messages.push_back(m); };
    table.SetDbfFileName(dir.file("neu"));
    // ".dbf" is added to a name given without it.
    EXPECT_EQ(table.DbfFileName(), dir.file("neu.dbf"));
    table.SetActive(true);
    EXPECT_FALSE(table.Active());
    // With no file and no field list, opening reports the missing list through OnMessage and the
    // table stays closed.
    EXPECT_EQ(messages, std::vector<std::string>{"FieldList.Count ist <= 0 beim Versuch, eine Datenbank zu erzeugen"});
}

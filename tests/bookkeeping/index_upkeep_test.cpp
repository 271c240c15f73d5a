// Pruefe_Index rebuilds the data file's index when it is missing, stale or unreadable,
// with the panel shown meanwhile, and leaves it as the controlling index.

#include "reading_fixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "xbase/ndx/ndx.h"

namespace f = bookkeeping::field;

namespace {

struct PanelLog {
    int shown = 0, hidden = 0;
    bookkeeping::IndexPanel Panel()
    {
        bookkeeping::IndexPanel panel;
        panel.show = [this](const std::string& text) {
            EXPECT_EQ(text, "Die Indexdatei wird neu erstellt");
            ++shown;
        };
        panel.hide = [this] { ++hidden; };
        return panel;
    }
};

} // namespace

class IndexUpkeepTest : public ReadingTableTest {
protected:
    void SetUp() override
    {
        ReadingTableTest::SetUp();
        auto t = OpenReadings();
        Add(*t, {"01.03.2001", 300, 0.2, 0, 0, 0, "", 3});
        Add(*t, {"01.01.2001", 100, 0.2, 0, 0, 0, "", 1});
        Add(*t, {"01.02.2001", 200, 0.2, 0, 0, 0, "", 2});
    }

    // Opens the table without its own index and runs the check.
    std::unique_ptr<xbase::TTzDbf> OpenAndCheck(PanelLog& log)
    {
        auto t = OpenReadings(false);
        bookkeeping::Pruefe_Index(*t, Base(), log.Panel());
        return t;
    }

    static void ExpectDateOrder(xbase::TTzDbf& t)
    {
        t.GoTop();
        EXPECT_EQ(t.GetLongField(f::kZaehlNeu), 100);
        t.GoBottom();
        EXPECT_EQ(t.GetLongField(f::kZaehlNeu), 300);
    }
};

TEST_F(IndexUpkeepTest, CurrentIndexIsOnlyOpened)
{
    PanelLog log;
    auto t = OpenAndCheck(log);
    EXPECT_EQ(log.shown, 0);
    ExpectDateOrder(*t);
}

TEST_F(IndexUpkeepTest, MissingIndexIsRebuilt)
{
    std::filesystem::remove(Base() + ".ndx");
    PanelLog log;
    auto t = OpenAndCheck(log);
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(log.hidden, 1);
    EXPECT_TRUE(std::filesystem::exists(Base() + ".ndx"));
    ExpectDateOrder(*t);
}

TEST_F(IndexUpkeepTest, IndexWithOtherRecordCountIsRebuilt)
{
    {
        auto t = OpenReadings(false);   // appended without the index
        Add(*t, {"01.01.2000", 50});
    }
    PanelLog log;
    auto t = OpenAndCheck(log);
    EXPECT_EQ(log.shown, 1);
    t->GoTop();
    EXPECT_EQ(t->GetLongField(f::kZaehlNeu), 50);
    t->SetActive(false);
    xbase::IndexInformation info;
    ASSERT_TRUE(xbase::IndexInfo(Base() + ".ndx", info));
    EXPECT_EQ(info.recordCount, 4);
}

TEST_F(IndexUpkeepTest, UnreadableIndexIsRebuiltWithoutAReport)
{
    testsupport::WriteBytes(Base() + ".ndx", std::vector<unsigned char>(100, 0xFF));
    PanelLog log;
    std::vector<std::string> reports;
    xbase::SetFatalReportHandler([&](xbase::ErrorCode, const std::string& report) { reports.push_back(report); });
    xbase::SetErrorRaising(true);
    auto t = OpenAndCheck(log);
    xbase::SetErrorRaising(false);
    xbase::SetFatalReportHandler(nullptr);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_GE(log.shown, 1);
    EXPECT_EQ(log.shown, log.hidden);
    ExpectDateOrder(*t);
}

// An index whose header still matches the record count, but whose key or pages do not
// give the date order, would make the recalculation walk wrong or see nothing at all.
TEST_F(IndexUpkeepTest, IndexGivingNoDateOrderIsRebuilt)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& indexFile)> spoil;
    };
    const Case cases[] = {
        {"other key",
         [this](const std::string& indexFile) {
             auto t = OpenReadings(false);
             t->MakeIndex(indexFile, "Str(1000 - ZaehlNeu, 8, 0)");
         }},
        {"emptied pages",
         [](const std::string& indexFile) {
             std::vector<unsigned char> bytes = testsupport::ReadBytes(indexFile);
             std::fill(bytes.begin() + 512, bytes.end(), 0);
             testsupport::WriteBytes(indexFile, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenReadings(true);   // a sound index first
        c.spoil(Base() + ".ndx");
        PanelLog log;
        xbase::ClearLastError();
        auto t = OpenAndCheck(log);
        EXPECT_EQ(log.shown, 1);
        EXPECT_EQ(xbase::LastErrorCode(), 0);
        ExpectDateOrder(*t);
    }
}

/*
 * Checks the engine's error reporting against fixed expectations: the message table, the "Fehler
 * Nr." text built from it, the recorded last error with its context and its second, unreported
 * copy, and the switch that decides whether a report goes to the fatal handler. Tests that change
 * this shared error state run in fixtures derived from testsupport::EngineTest. RaisingErrors
 * installs a recording handler so reports can be inspected, while the death tests keep the default
 * handler and check that it prints the report and ends the process. The file also pins the exit
 * status derived from a code and the mapping from errno values to the engine's codes.
 */
#include "xbase/base/errors.h"

#include "support/engine_state_guard.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using xbase::ErrorCode;

// One call of the fatal handler, kept so a test can check both what was passed and how many calls
// there were.
struct RecordedReport {
    ErrorCode code;
    std::string text;
};

// Raising on, with a handler that records instead of ending the test process.
class RaisingErrors : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        // The handler captures this and writes into reports, so it must be removed before the
        // fixture is destroyed; TearDown does that.
        xbase::SetFatalReportHandler([this](ErrorCode code, const std::string& text) {
            reports.push_back({code, text});
        });
        // Raising is switched on only after the recorder is installed, so no report in the test
        // can reach the default handler, which would end the process.
        xbase::SetErrorRaising(true);
    }
    // Restores the default handler for later tests and drops the lambda that points into this
    // fixture.
    void TearDown() override { xbase::SetFatalReportHandler(nullptr); }

    std::vector<RecordedReport> reports;
};

// Codes missing from the table (7, 351, 1301, 65535) give "Unbekannter Fehler", and 1203, 1250 and
// 1299 all give the network message. Trailing blanks in some texts are part of the table and must
// match exactly.
TEST(ErrorMessages, TableMessagesForListedAndUnlistedCodes)
{
    const struct {
        ErrorCode code;
        const char* message;
    } cases[] = {
        {1, "Unzulässiger DOS-Funktionscode"},
        {5, "Dateizugriff verweigert"},
        {7, "Unbekannter Fehler"},
        {12, "Unzulässiger Dateizugriff "},
        {18, "Zu viele Dateien geöffnet"},
        {151, "Ungültiges Peripheriegerät"},
        {162, "Fehler beim gemeinsamen Dateizugriff"},
        {220, "Unzulässiger Parameter"},
        {351, "Unbekannter Fehler"},
        {1004, "Speichermedium voll          "},
        {1202, "Semaphore-Dateifehler. Abhilfe: Am Netzwerk anmelden oder SHARE.EXE vor dem Start "
               "von Windows laden"},
        {1203, "Netzwerkfehler"},
        {1250, "Netzwerkfehler"},
        {1299, "Netzwerkfehler"},
        {1300, "File format not supported"},
        {1301, "Unbekannter Fehler"},
        {65535, "Unbekannter Fehler"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xbase::TableMessage(c.code), c.message) << "code " << c.code;
}

TEST(ErrorMessages, MessageCarriesNumberAndTableText)
{
    // The message is "Fehler Nr. <code> (<table text>)", while code 0 gives an empty string rather
    // than a numbered message.
    EXPECT_EQ(xbase::ErrorMessage(5), "Fehler Nr. 5 (Dateizugriff verweigert)");
    EXPECT_EQ(xbase::ErrorMessage(1250), "Fehler Nr. 1250 (Netzwerkfehler)");
    EXPECT_EQ(xbase::ErrorMessage(0), "");
}

using ErrorState = testsupport::EngineTest;

TEST_F(ErrorState, RaisingOffOnlyRecordsAndCallerContinues)
{
    xbase::ReportError(5, " [Pack]");
    EXPECT_EQ(xbase::LastErrorCode(), 5);
    EXPECT_EQ(xbase::LastErrorContext(), " [Pack]");
    // The report text is the message, then CRLF, then the context exactly as passed, leading blank
    // included.
    EXPECT_EQ(xbase::ErrorReportText(), "Fehler Nr. 5 (Dateizugriff verweigert)\r\n [Pack]");

    xbase::ClearLastError();
    EXPECT_EQ(xbase::LastErrorCode(), 0);
    EXPECT_EQ(xbase::LastErrorContext(), "");
}

TEST_F(ErrorState, SwitchReturnsPreviousStateAndScopeRestoresIt)
{
    // Each call returns the state from before it: on then off returns true, off again returns
    // false, and on returns false.
    xbase::SetErrorRaising(true);
    EXPECT_TRUE(xbase::SetErrorRaising(false));
    EXPECT_FALSE(xbase::SetErrorRaising(false));
    EXPECT_FALSE(xbase::SetErrorRaising(true));
    {
        // The guard switches raising off for its scope and restores the earlier on state when it
        // ends, as the check after the block shows.
        xbase::ErrorRaisingOff off;
        EXPECT_FALSE(xbase::ErrorRaising());
    }
    EXPECT_TRUE(xbase::ErrorRaising());
}

TEST_F(ErrorState, SecondCopyIsClearedOnceTheReportTextIsFetched)
{
    // ReportError sets two copies of the code; fetching the report text clears only the unreported
    // one, and LastErrorCode keeps 222.
    xbase::ReportError(222, " [OpenIndex]");
    EXPECT_EQ(xbase::UnreportedErrorCode(), 222);
    xbase::ErrorReportText();
    EXPECT_EQ(xbase::UnreportedErrorCode(), 0);
    EXPECT_EQ(xbase::LastErrorCode(), 222);
}

TEST_F(RaisingErrors, HandlerReceivesCodeAndFullReport)
{
    xbase::ReportError(5, " [Pack]");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, 5);
    EXPECT_EQ(reports[0].text, "Fehler Nr. 5 (Dateizugriff verweigert)\r\n [Pack]");
    EXPECT_EQ(xbase::LastErrorCode(), 5);
    // Building the text for the handler counts as fetching it, so the unreported copy is already 0
    // once the handler has run.
    EXPECT_EQ(xbase::UnreportedErrorCode(), 0);
}

TEST_F(RaisingErrors, NoReportWhileRaisingIsSwitchedOff)
{
    {
        xbase::ErrorRaisingOff off;
        // With raising switched off the error is still recorded, but the handler is not called.
        xbase::ReportError(2, " [Use]");
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(xbase::LastErrorCode(), 2);
}

// Runs in the death test's child: the default handler must end that process.
void ReportWithDefaultHandler(ErrorCode code, const char* context)
{
    // Passing nullptr selects the default handler, which prints the report and exits with a status
    // derived from the code.
    xbase::SetFatalReportHandler(nullptr);
    xbase::SetErrorRaising(true);
    xbase::ReportError(code, context);
}

TEST(ErrorStateDeathTest, DefaultHandlerPrintsReportAndExitsWithTheCode)
{
    // The threadsafe style has the child start by re-running the test binary rather than
    // continuing from a fork of this state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReportWithDefaultHandler(5, " [Pack]"), ::testing::ExitedWithCode(5),
                "Fehler Nr\\. 5 \\(Dateizugriff verweigert\\)\r\n \\[Pack\\]");
}

// Only eight bits of the code reach the parent; 256 must still not look like success.
TEST(ErrorStateDeathTest, ExitStatusNeverSignalsSuccess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 256 has a low byte of 0, which would read as success, so the status becomes 255 instead.
    EXPECT_EXIT(ReportWithDefaultHandler(256, ""), ::testing::ExitedWithCode(255),
                "Fehler Nr\\. 256");
}

// The one rule for every program that ends on an engine error (the program and pelumo-db).
TEST(ExitStatus, IsTheLowByteOfTheCodeAndNeverZero)
{
    // The status is the code's low byte, except that 0 is replaced by 255. For example 351 = 256 +
    // 95 gives 95, 1202 = 4·256 + 178 gives 178, and 256 and 512 both give 255.
    const struct {
        ErrorCode code;
        int status;
    } cases[] = {{2, 2}, {220, 220}, {255, 255}, {256, 255}, {351, 95}, {512, 255}, {1202, 178}};
    for (const auto& c : cases)
        EXPECT_EQ(xbase::ExitStatusFor(c.code), c.status) << "code " << c.code;
}

// Several errno values share one code: EMFILE and ENFILE both give 4, EACCES, EPERM and EROFS give
// 5, and EIO and EINVAL give 31. Errno 0 gives 0.
TEST(DosErrors, ErrnoValuesMapToDosCodes)
{
    const struct {
        int err;
        ErrorCode code;
    } cases[] = {
        {0, 0},           {ENOENT, 2},  {ENOTDIR, 3},  {EMFILE, 4},   {ENFILE, 4},
        {EACCES, 5},      {EPERM, 5},   {EROFS, 5},    {EBADF, 6},    {ENOMEM, 8},
        {EXDEV, 17},      {EAGAIN, 32}, {EWOULDBLOCK, 32}, {ENOSPC, 101}, {EIO, 31},
        {EINVAL, 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xbase::DosErrorFromErrno(c.err), c.code) << "errno " << c.err;
}

} // namespace

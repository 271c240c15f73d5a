// The engine's one error state and the report that ends the process while raising is on.

#include "xbase/base/errors.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace xbase {

namespace {

struct ErrorState {
    ErrorCode lastCode = 0;
    // Stays set until a report has fetched the context, so that an error is shown once.
    ErrorCode unreportedCode = 0;
    std::uint64_t reportedCount = 0;
    std::string lastContext;
    bool raising = true;
    FatalReportHandler fatalHandler;
};

ErrorState& State()
{
    static ErrorState state;
    return state;
}

void ReportOnStandardErrorAndExit(ErrorCode code, const std::string& report)
{
    std::fprintf(stderr, "%s\n", report.c_str());
    std::fflush(stderr);
    std::exit(ExitStatusFor(code));
}

void ShowReport()
{
    ErrorState& state = State();
    const ErrorCode code = state.lastCode;
    const std::string report = ErrorReportText();
    if (state.fatalHandler)
        state.fatalHandler(code, report);
    else
        ReportOnStandardErrorAndExit(code, report);
}

} // namespace

// Only the low eight bits of an exit status reach the parent on POSIX systems; a code
// such as 256 would otherwise end the process with the status of success.
int ExitStatusFor(ErrorCode code)
{
    const int status = code & 0xFF;
    return status == 0 ? 0xFF : status;
}

void ReportError(ErrorCode code, std::string_view context)
{
    ErrorState& state = State();
    state.lastCode = code;
    state.unreportedCode = code;
    ++state.reportedCount;
    state.lastContext.assign(context);
    if (state.raising)
        ShowReport();
}

bool SetErrorRaising(bool on)
{
    return std::exchange(State().raising, on);
}

bool ErrorRaising()
{
    return State().raising;
}

ErrorCode LastErrorCode()
{
    return State().lastCode;
}

std::uint64_t ReportedErrorCount()
{
    return State().reportedCount;
}

ErrorCode UnreportedErrorCode()
{
    return State().unreportedCode;
}

void ClearLastError()
{
    ErrorState& state = State();
    state.lastCode = 0;
    state.unreportedCode = 0;
    state.lastContext.clear();
}

const std::string& LastErrorContext()
{
    return State().lastContext;
}

std::string ErrorReportText()
{
    ErrorState& state = State();
    state.unreportedCode = 0;
    return ErrorMessage(state.lastCode) + "\r\n" + state.lastContext;
}

void SetFatalReportHandler(FatalReportHandler handler)
{
    State().fatalHandler = std::move(handler);
}

} // namespace xbase

#pragma once
// The engine's one error state: last code, context text and the raising switch.
// Every failure inside the engine goes through ReportError. While raising is on, the
// installed fatal-report handler shows the report and ends the process; while it is off
// the error is only recorded and the caller tests LastErrorCode().
// All texts here are UTF-8; pieces of table data put into a context are converted first.

#include "xbase/base/error_codes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace xbase {

// Receives the code and the full report text (message, CR LF, context).
using FatalReportHandler = std::function<void(ErrorCode code, const std::string& report)>;

void ReportError(ErrorCode code, std::string_view context);

// Returns the previous state so that callers can restore it.
bool SetErrorRaising(bool on);
bool ErrorRaising();

ErrorCode LastErrorCode();
// How many errors were reported so far, so that a caller can tell whether one step of its
// own reported one, whatever was recorded before.
std::uint64_t ReportedErrorCount();
// The last code until a report has fetched its text (ErrorReportText); 0 afterwards.
ErrorCode UnreportedErrorCode();
void ClearLastError();
const std::string& LastErrorContext();

// The table message for a code ("Dateizugriff verweigert"), without the number.
std::string TableMessage(ErrorCode code);
// "Fehler Nr. 5 (Dateizugriff verweigert)"; empty for code 0.
std::string ErrorMessage(ErrorCode code);
// ErrorMessage(last code) + "\r\n" + last context.
std::string ErrorReportText();

// nullptr restores the default handler: report on standard error, exit with the code.
void SetFatalReportHandler(FatalReportHandler handler);
// The exit status of a process ended by an engine error: the code's low eight bits, and
// 255 for a code whose low bits are zero (256, 512 ...), so that it never reads as success.
int ExitStatusFor(ErrorCode code);

// Maps an errno value to the DOS error code the engine reports for it.
ErrorCode DosErrorFromErrno(int err);

// Switches raising off for a scope and restores the previous state afterwards.
class ErrorRaisingOff {
public:
    ErrorRaisingOff() : previous_(SetErrorRaising(false)) {}
    ~ErrorRaisingOff() { SetErrorRaising(previous_); }
    ErrorRaisingOff(const ErrorRaisingOff&) = delete;
    ErrorRaisingOff& operator=(const ErrorRaisingOff&) = delete;

private:
    bool previous_;
};

} // namespace xbase

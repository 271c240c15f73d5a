#pragma once
// A failure of pelumo-db itself (not of the engine): a German message for standard error
// and the exit code. Usage errors end with 64, the customary status of a wrong call and
// apart from the DOS codes 1..60 an engine error ends with; refused data ends with 1.

#include <stdexcept>
#include <string>

namespace pelumo_db {

constexpr int kExitProblem = 1;
constexpr int kExitUsage = 64;

class CliError : public std::runtime_error {
public:
    CliError(int exitCode, const std::string& message)
        : std::runtime_error(message), exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }

private:
    int exitCode_;
};

inline CliError UsageError(const std::string& message) { return CliError(kExitUsage, message); }
inline CliError DataError(const std::string& message) { return CliError(kExitProblem, message); }

} // namespace pelumo_db

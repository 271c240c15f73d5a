#pragma once
// The arguments of one command: positional ones and the options the command knows.
// Only the exact option names of the command count as options, so that an expression
// such as "-5 + x" stays a positional argument.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pelumo_db {

struct ArgSpec {
    std::set<std::string> flags;          // --hide-deleted
    std::set<std::string> valueOptions;   // --filter EXPR
    std::set<std::string> listOptions;    // --index NDX... (up to the next option)
};

class CommandArgs {
public:
    CommandArgs(const std::string& command, const std::vector<std::string>& args, const ArgSpec& spec);

    const std::vector<std::string>& positional() const { return positional_; }
    const std::string& at(std::size_t i) const { return positional_.at(i); }
    bool flag(const std::string& name) const { return flags_.count(name) > 0; }
    bool has(const std::string& name) const { return values_.count(name) > 0; }
    // The last value given to a value option, or "".
    std::string value(const std::string& name) const;
    std::vector<std::string> list(const std::string& name) const;

    // Usage error unless min <= positional count <= max.
    void expectPositional(std::size_t min, std::size_t max) const;

private:
    std::string command_;
    std::vector<std::string> positional_;
    std::set<std::string> flags_;
    std::map<std::string, std::vector<std::string>> values_;
};

constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);

} // namespace pelumo_db

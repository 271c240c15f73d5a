#pragma once
// Process-wide holder of the component layer; kept for completeness, it has no behaviour
// the program relies on.

#include <string>

namespace xbase {

class TTzSession {
public:
    const std::string& SessionName() const { return name_; }
    void SetSessionName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

} // namespace xbase

#pragma once
// One line of the component's IndexList: "order,index file,key expression". The key
// expression is everything after the second comma, so it may hold commas itself.

#include <string>
#include <string_view>

namespace xbase {

struct TzIndexListEntry {
    int order = 0;              // 1..16
    std::string fileName;
    std::string expression;     // at most 100 characters
};

// False for a line without two commas, an order outside 1..16 or an empty part.
bool ParseIndexListLine(std::string_view line, TzIndexListEntry& entry);

// True when an index's stored key expression is the wanted one, ignoring case and blanks.
bool SameKeyExpression(std::string_view stored, std::string_view wanted);

} // namespace xbase

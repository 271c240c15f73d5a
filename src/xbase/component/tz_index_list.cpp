#include "xbase/component/tz_index_list.h"

#include "xbase/ndx/ndx.h"
#include "xbase/component/tz_dt_fields.h"

namespace xbase {

namespace {

std::string UpperNoBlanks(std::string_view text)
{
    std::string result;
    for (char c : text) {
        if (c == ' ')
            continue;
        result += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return result;
}

} // namespace

bool ParseIndexListLine(std::string_view line, TzIndexListEntry& entry)
{
    const auto first = line.find(',');
    if (first == std::string_view::npos)
        return false;
    const auto second = line.find(',', first + 1);
    if (second == std::string_view::npos)
        return false;
    entry.order = ParseSmallNumber(line.substr(0, first));
    entry.fileName = TrimBlanks(line.substr(first + 1, second - first - 1));
    entry.expression = TrimBlanks(line.substr(second + 1));
    if (entry.expression.size() > 100)
        entry.expression.resize(100);
    return entry.order >= 1 && entry.order <= kMaxOrders && !entry.fileName.empty() &&
           !entry.expression.empty();
}

bool SameKeyExpression(std::string_view stored, std::string_view wanted)
{
    return UpperNoBlanks(stored) == UpperNoBlanks(wanted);
}

} // namespace xbase

/*
 * Reads IndexList lines into entries, and compares key expressions after uppercasing them and
 * removing their blanks.
 */
#include "xbase/component/tz_index_list.h"

#include "xbase/base/text.h"
#include "xbase/ndx/ndx.h"
#include "xbase/component/tz_dt_fields.h"

namespace xbase {

namespace {

std::string UpperNoBlanks(std::string_view text)
{
    std::string result = UpperAscii(text);
    std::erase(result, ' ');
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
    // A non-digit order reads as 0 and fails the range check. The entry is filled even for a line
    // that is then rejected.
    entry.order = ParseSmallNumber(line.substr(0, first));
    entry.fileName = TrimBlanks(line.substr(first + 1, second - first - 1), kWhitespace);
    entry.expression = TrimBlanks(line.substr(second + 1), kWhitespace);
    // The cut follows trimming, so the 100 characters are those of the expression itself.
    if (entry.expression.size() > 100)
        entry.expression.resize(100);
    return entry.order >= 1 && entry.order <= kMaxOrders && !entry.fileName.empty() &&
           !entry.expression.empty();
}

bool SameKeyExpression(std::string_view stored, std::string_view wanted)
{
    // "name + nr" matches "NAME+NR"; only spaces are removed, so tabs still count.
    return UpperNoBlanks(stored) == UpperNoBlanks(wanted);
}

} // namespace xbase

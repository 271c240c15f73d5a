#include "tools/record_text.h"

#include <algorithm>

#include "xbase/base/codepage.h"

namespace pelumo_db {

namespace {

std::string TrimBlanks(const std::string& text, bool leadingToo)
{
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos)
        return {};
    const std::size_t start = leadingToo ? text.find_first_not_of(' ') : 0;
    return text.substr(start, end + 1 - start);
}

} // namespace

std::string StoredFieldText(const std::vector<std::uint8_t>& record, const xbase::FieldInfo& field)
{
    // A descriptor of a foreign file may point past the record; show what is there.
    const std::size_t offset = field.offset;
    if (offset >= record.size())
        return {};
    const std::size_t length = std::min<std::size_t>(field.length, record.size() - offset);
    const std::string stored(reinterpret_cast<const char*>(record.data()) + offset, length);
    const bool keepLeadingBlanks = field.type == 'C';
    return xbase::Cp850ToUtf8(TrimBlanks(stored, !keepLeadingBlanks));
}

bool RecordMarkedDeleted(const std::vector<std::uint8_t>& record)
{
    return !record.empty() && record[0] == '*';
}

} // namespace pelumo_db

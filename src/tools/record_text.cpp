#include "tools/record_text.h"

#include <algorithm>

#include "xbase/base/codepage.h"
#include "xbase/base/text.h"

namespace pelumo_db {

namespace {

// Printable ASCII reads the same in every code page and holds no NUL padding, so the
// stored bytes are the text as they stand: the common case, and the fast one for dump.
bool IsPlainAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (c < ' ' || c > '~')
            return false;
    return true;
}

} // namespace

std::string_view StoredFieldView(const std::vector<std::uint8_t>& record, const xbase::FieldInfo& field,
                                 xbase::CodePage codePage, std::string& scratch)
{
    // A descriptor of a foreign file may point past the record; show what is there.
    const std::size_t offset = field.offset;
    if (offset >= record.size())
        return {};
    const std::size_t length = std::min<std::size_t>(field.length, record.size() - offset);
    const bool keepLeadingBlanks = field.type == 'C';
    const std::string_view bytes(reinterpret_cast<const char*>(record.data()) + offset, length);
    if (IsPlainAscii(bytes))
        return keepLeadingBlanks ? xbase::TrimRightBlanks(bytes) : xbase::TrimBlanks(bytes);
    scratch.assign(bytes);
    // Some programs pad text with NUL bytes; a CSV shows them as the blanks they stand for.
    std::replace(scratch.begin(), scratch.end(), '\0', ' ');
    scratch = xbase::ToUtf8(keepLeadingBlanks ? xbase::TrimRightBlanks(scratch) : xbase::TrimBlanks(scratch), codePage);
    return scratch;
}

bool RecordMarkedDeleted(const std::vector<std::uint8_t>& record)
{
    return !record.empty() && record[0] == '*';
}

} // namespace pelumo_db

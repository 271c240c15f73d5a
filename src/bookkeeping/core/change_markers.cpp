/*
 * Records a tariff marker in a reading's `geaendert` text. JoinChangeMarker decides whether and
 * how to join, and CutToField makes the result fit kGeaendertLength bytes once it is converted to
 * code page 850.
 */
#include "bookkeeping/core/change_markers.h"

#include "xbase/base/codepage.h"

namespace bookkeeping {

namespace {

std::string RightTrimmed(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// Cuts in the stored code page so that a multi-byte character is never split.
std::string CutToField(const std::string& text)
{
    std::string stored = xbase::Utf8ToCp850(text);
    // A text that fits is returned as given, so no round trip alters it.
    if (stored.size() <= kGeaendertLength)
        return text;
    stored.resize(kGeaendertLength);
    return xbase::Cp850ToUtf8(stored);
}

} // namespace

std::string JoinChangeMarker(std::string_view oldText, std::string_view marker)
{
    const std::string old = RightTrimmed(oldText);
    if (old.empty())
        return CutToField(std::string(marker));
    if (old.find(marker) != std::string::npos)
        return std::string(oldText);
    // Example: "GP " followed by "Ab" gives "GP-Ab".
    return CutToField(old + "-" + std::string(marker));
}

} // namespace bookkeeping

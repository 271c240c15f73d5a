/*
 * Turns the DbfFields lines into field definitions for table creation. Each line is split at
 * commas and trimmed, and its number parts go through ParseSmallNumber. ToFieldDefs then narrows
 * those numbers to the byte-sized values of FieldDef.
 */
#include "xbase/component/tz_dt_fields.h"

#include <algorithm>

#include "xbase/base/text.h"

namespace xbase {

int ParseSmallNumber(std::string_view text)
{
    // Only trimmed digits count, at most five: " 42 " gives 42, while "-3", "4.5" and "123456"
    // give 0, so the result stays within 0..99999.
    const std::string_view trimmed = TrimBlanks(text, kWhitespace);
    if (trimmed.empty() || trimmed.size() > 5)
        return 0;
    int value = 0;
    for (char c : trimmed) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

namespace {

std::vector<std::string_view> SplitAtCommas(std::string_view line)
{
    std::vector<std::string_view> parts;
    // There is always at least one part: an empty line gives one empty part, and "a,,b" gives "a",
    // "" and "b".
    for (;;) {
        const auto comma = line.find(',');
        parts.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos)
            return parts;
        line.remove_prefix(comma + 1);
    }
}

} // namespace

TDTFields TDTFields::FromLines(const std::vector<std::string>& lines)
{
    TDTFields fields;
    for (const std::string& line : lines) {
        const auto parts = SplitAtCommas(line);
        // Parts beyond the line's end read as empty, so "NAME, C, 20" gives length 20 and decimals
        // 0. Only the first character of the type counts, and an empty type becomes a blank.
        const auto part = [&](std::size_t i) { return i < parts.size() ? std::string(TrimBlanks(parts[i], kWhitespace)) : std::string(); };
        const std::string type = part(1);
        fields.Add(TDTField(part(0), type.empty() ? ' ' : type.front(), ParseSmallNumber(part(2)),
                            ParseSmallNumber(part(3))));
    }
    return fields;
}

std::vector<FieldDef> TDTFields::ToFieldDefs() const
{
    std::vector<FieldDef> defs;
    for (const TDTField& field : fields_) {
        FieldDef def;
        def.name = field.Name();
        def.type = field.FieldType();
        // ParseSmallNumber allows up to 99999, so a length of 300 is stored as 255.
        def.length = static_cast<std::uint8_t>(std::clamp(field.Length(), 0, 255));
        def.decimals = static_cast<std::uint8_t>(std::clamp(field.Decimals(), 0, 255));
        defs.push_back(def);
    }
    return defs;
}

} // namespace xbase

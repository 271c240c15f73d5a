/*
 * Turns create's field lines into engine field definitions. A line is split at commas, and each
 * part is trimmed of blanks and tabs. It must then have three or four parts and a one-character
 * type; length and decimals are read as whole numbers from 0 to 255. The name is converted from
 * UTF-8 to code page 850, and the reading table's fields are taken as the bookkeeping schema gives
 * them.
 */
#include "tools/field_lines.h"

#include "bookkeeping/core/reading_schema.h"

#include "tools/cli_error.h"
#include "tools/cli_options.h"
#include "xbase/base/codepage.h"

namespace pelumo_db {

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return {};
    // Text of only blanks and tabs was handled above; otherwise the length runs to the last
    // non-blank, so " ab\t" gives "ab".
    return text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

std::vector<std::string> SplitAtCommas(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        // With no comma left, comma is npos and substr takes the rest, so "a,,b" yields three
        // parts with an empty middle one and a trailing comma yields an empty last part.
        parts.push_back(Trimmed(line.substr(start, comma - start)));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

std::uint8_t ByteValue(const std::string& text, const std::string& what, const std::string& line)
{
    const int value = ParseWholeNumber(text, what + " in \"" + line + "\"");
    if (value < 0 || value > 255)
        throw UsageError(what + " in \"" + line + "\" muss zwischen 0 und 255 liegen.");
    return static_cast<std::uint8_t>(value);
}

} // namespace

xbase::FieldDef ParseFieldLine(const std::string& line)
{
    const std::vector<std::string> parts = SplitAtCommas(line);
    // A blank type such as in "x, , 5" trims to an empty part and is refused here, as is any type
    // of two or more characters.
    if (parts.size() < 3 || parts.size() > 4 || parts[1].size() != 1)
        throw UsageError("Felddefinition \"" + line + "\" hat nicht die Form \"name, Typ, Länge, Dezimalen\".");
    xbase::FieldDef field;
    field.name = xbase::Utf8ToCp850(parts[0]);
    field.type = parts[1][0];
    field.length = ByteValue(parts[2], "Die Länge", line);
    // With three parts the decimals default to 0, so "datum, D, 8" is accepted.
    field.decimals = parts.size() == 4 ? ByteValue(parts[3], "Die Dezimalenzahl", line) : 0;
    return field;
}

std::vector<xbase::FieldDef> ReadingTableFields()
{
    return bookkeeping::ReadingFieldDefs();
}

} // namespace pelumo_db

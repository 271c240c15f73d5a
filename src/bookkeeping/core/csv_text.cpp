/*
 * Turns the bytes of a spreadsheet's CSV export into numbered lines of UTF-8 fields. ReadCsvText
 * first decodes the whole file: UTF-16 when it carries its mark, else UTF-8, else Windows-1252. It
 * refuses the file when decoding fails or control characters remain. It then splits the text into
 * lines, picks one separator for the whole file and splits each line into fields while honouring
 * quotes.
 */
#include "bookkeeping/core/csv_text.h"

#include <algorithm>
#include <array>

#include "xbase/base/utf8.h"

namespace bookkeeping {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr char32_t kUndefined = 0;

// Windows-1252 from 0x80 to 0x9F; the five holes are no characters at all.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,
};

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t used = 1;
        // used starts at 1 so the scan always moves on; Decode sets it to the length of the
        // sequence it read.
        if (xbase::utf8::Decode(bytes, pos, used) == xbase::utf8::kInvalid)
            return false;
        pos += used;
    }
    return true;
}

// "Unicode text" of spreadsheets: UTF-16 with its mark; false for a broken pair or an odd
// byte at the end.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& text)
{
    // Each UTF-16 unit takes two bytes, so an odd length cannot be UTF-16.
    if (bytes.size() % 2 != 0)
        return false;
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        // A low surrogate without a high one before it is rejected.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate needs a following unit; the length is even, so i + 2 < size means a
            // whole unit follows.
            if (i + 2 >= bytes.size())
                return false;
            const char32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // Example: D800 followed by DC00 gives 0x10000; the low unit is consumed together with
            // the high one.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        xbase::utf8::Append(text, unit);
    }
    return true;
}

// False for a byte that has no character in Windows-1252.
bool Windows1252ToUtf8(std::string_view bytes, std::string& text)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        char32_t codePoint = byte;
        // Bytes below 0x80 and from 0xA0 upwards keep their value as code point; only 0x80–0x9F go
        // through the table.
        if (byte >= 0x80 && byte <= 0x9F)
            codePoint = kWindows1252High[byte - 0x80];
        // A zero byte passes here as U+0000 and is rejected afterwards as a control character.
        if (codePoint == kUndefined && byte != 0)
            return false;
        xbase::utf8::Append(text, codePoint);
    }
    return true;
}

// Control characters other than tab and line ends mark a file that is no text; a DOS
// end-of-file mark at the very end is allowed.
bool HoldsControlCharacters(std::string_view text)
{
    // Works on a view, so the mark stays in the caller's text; ReadCsvText drops it separately.
    if (!text.empty() && text.back() == '\x1A')
        text.remove_suffix(1);
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
    });
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '\r' && text[pos] != '\n')
            continue;
        lines.push_back(text.substr(start, pos - start));
        // CR LF counts as one break, while a lone CR or LF each end a line. "a\r\rb" gives "a", ""
        // and "b", and a break at the very end adds no empty line.
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
            ++pos;
        start = pos + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool HoldsOutsideQuotes(std::string_view line, char c)
{
    bool quoted = false;
    for (const char x : line) {
        if (x == '"')
            quoted = !quoted;
        else if (x == c && !quoted)
            return true;
    }
    return false;
}

// The separator of the file, from its first line that holds any.
char SeparatorOf(const std::vector<std::string_view>& lines)
{
    for (const std::string_view line : lines) {
        // Candidates are tried in this order on each line, so "1,5;2" picks ';'.
        for (const char candidate : {';', '\t', ','}) {
            if (HoldsOutsideQuotes(line, candidate))
                return candidate;
        }
    }
    // Without any separator the file has one column, and ';' stands.
    return ';';
}

std::string Trimmed(std::string_view field)
{
    const auto first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = field.find_last_not_of(" \t");
    return std::string(field.substr(first, last - first + 1));
}

std::vector<std::string> SplitFields(std::string_view line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (quoted) {
            if (c == '"' && pos + 1 < line.size() && line[pos + 1] == '"') {
                field += '"';
                ++pos;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && Trimmed(field).empty()) {
            quoted = wasQuoted = true;
            field.clear();
        } else if (c == separator) {
            // Quoted fields keep their blanks, others are trimmed. Example: ` x ;"a;b";` gives
            // "x", "a;b" and "", and `"say ""hi"""` gives `say "hi"`.
            fields.push_back(wasQuoted ? field : Trimmed(field));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    // The last field is always added, so a line ending in the separator gets an empty last field.
    fields.push_back(wasQuoted ? field : Trimmed(field));
    return fields;
}

bool AllEmpty(const std::vector<std::string>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); });
}

// The text as UTF-8 from whatever encoding the bytes show; false when they are none.
bool DecodedText(std::string_view bytes, std::string& text)
{
    // The UTF-16 marks are checked first, and their bytes are not passed on to the conversion.
    if (bytes.substr(0, kUtf16LittleEndianMark.size()) == kUtf16LittleEndianMark)
        return Utf16ToUtf8(bytes.substr(kUtf16LittleEndianMark.size()), false, text);
    if (bytes.substr(0, kUtf16BigEndianMark.size()) == kUtf16BigEndianMark)
        return Utf16ToUtf8(bytes.substr(kUtf16BigEndianMark.size()), true, text);
    if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    // Any invalid sequence sends the whole file to Windows-1252; plain ASCII stays on the UTF-8
    // path.
    if (!IsValidUtf8(bytes))
        return Windows1252ToUtf8(bytes, text);
    text.assign(bytes);
    return true;
}

} // namespace

CsvText ReadCsvText(std::string_view bytes)
{
    CsvText csv;
    std::string text;
    // The control check runs on the decoded text, so the zero bytes of UTF-16 never count.
    if (!DecodedText(bytes, text) || HoldsControlCharacters(text)) {
        csv.problem = "Die Datei ist keine Textdatei.";
        return csv;
    }
    // The end-of-file mark is removed so that it does not become a last line with a field.
    if (!text.empty() && text.back() == '\x1A')
        text.pop_back();

    const std::vector<std::string_view> lines = SplitLines(text);
    const char separator = SeparatorOf(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Numbers count every line, blank ones too, so a line keeps its number in the file after
        // blank lines are dropped.
        CsvLine line{static_cast<int>(i) + 1, SplitFields(lines[i], separator)};
        if (!AllEmpty(line.fields))
            csv.lines.push_back(std::move(line));
    }
    return csv;
}

} // namespace bookkeeping

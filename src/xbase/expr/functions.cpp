/*
 * Type signatures and run-time code of the built-in functions. The compiler uses kSignatures,
 * indexed by FunctionId, through AcceptsArgumentCount and FunctionResultType to check argument
 * counts and types. At run time, CallFunction receives the argument values as they lie on the
 * evaluation stack and writes one StackValue result. Text results either point into an argument or
 * are built in the caller's scratch buffer, cut to kMaxExprText, and the evaluator then moves them
 * into its pool. Dates travel as day numbers in number.
 */
#include "xbase/expr/functions.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

#include "xbase/base/dates.h"
#include "xbase/base/text.h"
#include "xbase/expr/values.h"
#include "xbase/table/table.h"

namespace xbase {
namespace {

struct Signature {
    // argumentTypes gives one type letter per position and its length is the largest argument
    // count; requiredArguments is the smallest, so STR ("NNN", 1) takes one to three numbers.
    std::string_view name;
    std::string_view argumentTypes;
    int requiredArguments;
    char resultType;
};

// In the order of FunctionId. MAX and MIN also take two dates (see FunctionResultType).
constexpr std::array<Signature, 37> kSignatures{{
    {"ABS", "N", 1, 'N'},       {"ASC", "C", 1, 'N'},        {"AT", "CC", 2, 'N'},
    {"CDOW", "D", 1, 'C'},      {"CHR", "N", 1, 'C'},        {"CMONTH", "D", 1, 'C'},
    {"CTOD", "C", 1, 'D'},      {"DATE", "", 0, 'D'},        {"DAY", "D", 1, 'N'},
    {"DELETED", "", 0, 'L'},    {"DOW", "D", 1, 'N'},        {"DTOC", "D", 1, 'C'},
    {"DTOS", "D", 1, 'C'},      {"IIF", "LCC", 3, 'C'},      {"INT", "N", 1, 'N'},
    {"LEFT", "CN", 2, 'C'},     {"LEN", "C", 1, 'N'},        {"LOWER", "C", 1, 'C'},
    {"LTRIM", "C", 1, 'C'},     {"MAX", "NN", 2, 'N'},       {"MIN", "NN", 2, 'N'},
    {"MOD", "NN", 2, 'N'},      {"MONTH", "D", 1, 'N'},      {"RECNO", "", 0, 'N'},
    {"REPLICATE", "CN", 2, 'C'}, {"RIGHT", "CN", 2, 'C'},    {"ROUND", "NN", 2, 'N'},
    {"RTRIM", "C", 1, 'C'},     {"SOUNDEX", "C", 1, 'C'},    {"SPACE", "N", 1, 'C'},
    {"STR", "NNN", 1, 'C'},     {"STUFF", "CNNC", 4, 'C'},   {"SUBSTR", "CNN", 3, 'C'},
    {"TRIM", "C", 1, 'C'},      {"UPPER", "C", 1, 'C'},      {"VAL", "C", 1, 'N'},
    {"YEAR", "D", 1, 'N'},
}};

// A long copy of the text limit, for the clamps below.
constexpr long kMaxText = static_cast<long>(kMaxExprText);
// The width STR uses when it is called with only a number.
constexpr int kDefaultStrWidth = 10;

const Signature& SignatureOf(FunctionId id)
{
    // The lookup is plain indexing by the enum value, so the table order must match FunctionId
    // exactly.
    return kSignatures[static_cast<std::size_t>(id)];
}

// Results -------------------------------------------------------------------------------

void SetNumber(StackValue& result, double value)
{
    result.type = 'N';
    result.number = value;
}

void SetDate(StackValue& result, double dayNumber)
{
    result.type = 'D';
    result.number = dayNumber;
}

void SetLogical(StackValue& result, bool value)
{
    result.type = 'L';
    result.logical = value ? 1 : 0;
}

void SetText(StackValue& result, const char* text, std::size_t length)
{
    result.type = 'C';
    result.text = text;
    // Only the pointer is stored, with the length cut to kMaxExprText; the text must outlive the
    // result until place moves it.
    result.length = static_cast<std::uint32_t>(std::min(length, kMaxExprText));
}

void SetCopiedText(StackValue& result, std::string_view text, char* scratch)
{
    // Texts returned by the date helpers are temporaries, so they are copied into scratch before
    // the result points at them.
    const std::size_t length = std::min(text.size(), kMaxExprText);
    std::memcpy(scratch, text.data(), length);
    SetText(result, scratch, length);
}

// Count clamps to -1..kMaxText+1 so huge numbers cannot overflow a long; for example, 1e12 becomes
// kMaxText+1. DayNumberOf floors its value and clamps it to 0..99999999.
long Count(const StackValue& value) { return ClampToLong(value.number, -1, kMaxText + 1); }
long DayNumberOf(const StackValue& value) { return ClampToLong(std::floor(value.number), 0, 99999999); }
std::string_view TextOf(const StackValue& value) { return {value.text, value.length}; }

// Date parts ----------------------------------------------------------------------------

int DatePart(const StackValue& date, std::size_t offset, std::size_t length)
{
    // The date becomes its DTOS text and a fixed slice is parsed: offsets 0, 4 and 6 give year,
    // month and day; a text shorter than the slice gives 0.
    const std::string stored = DayNumberToDtos(DayNumberOf(date));
    if (stored.size() < offset + length)
        return 0;
    return static_cast<int>(ParseNumberPrefix(stored.data() + offset, length));
}

int WeekdayOf(long dayNumber)
{
    // Non-positive day numbers give 0, and others give 1 to 7; for example, day number 5 gives (6
    // % 7) + 1 = 7.
    return dayNumber <= 0 ? 0 : static_cast<int>((dayNumber + 1) % 7) + 1;
}

double Today()
{
    // localtime_r is the POSIX form that fills a caller-owned struct.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<double>(DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

// Texts ---------------------------------------------------------------------------------

std::size_t FindText(std::string_view needle, std::string_view haystack)
{
    // Positions are 1-based, with 0 for "not found" and for an empty needle; AT("B","ABC") gives
    // 2.
    if (needle.empty())
        return 0;
    const std::size_t at = haystack.find(needle);
    return at == std::string_view::npos ? 0 : at + 1;
}

void MapLetters(const StackValue& text, char (*map)(char), StackValue& result, char* scratch)
{
    // Every byte is mapped into scratch and the length stays the same.
    std::transform(text.text, text.text + text.length, scratch, map);
    SetText(result, scratch, text.length);
}

// An empty view may carry no pointer; results always point somewhere.
void SetTextView(StackValue& result, std::string_view text)
{
    SetText(result, text.empty() ? "" : text.data(), text.size());
}

void Substring(const StackValue& text, long start, long count, StackValue& result)
{
    const long length = static_cast<long>(text.length);
    // Start is 1-based and values below 1 count as 1, and the count is cut at the end of the text:
    // SUBSTR("ABCDE",4,5) gives count min(5, 2) = 2, "DE". The result points into the argument.
    start = std::max(start, 1L);
    if (start > length || count <= 0) {
        SetText(result, text.text, 0);
        return;
    }
    count = std::min(count, length - start + 1);
    SetText(result, text.text + start - 1, static_cast<std::size_t>(count));
}

void Repeated(std::string_view piece, long times, StackValue& result, char* scratch)
{
    std::size_t length = 0;
    // A zero or negative count, or an empty piece, gives an empty text; copying stops once
    // kMaxExprText bytes are written.
    for (long i = 0; i < times && !piece.empty() && length < kMaxExprText; ++i) {
        const std::size_t part = std::min(piece.size(), kMaxExprText - length);
        std::memcpy(scratch + length, piece.data(), part);
        length += part;
    }
    SetText(result, scratch, length);
}

void Stuffed(const StackValue* args, StackValue& result, char* scratch)
{
    const std::string_view text = TextOf(args[0]);
    const long length = static_cast<long>(text.size());
    // The start is clamped to 1..length+1 and made 0-based, and the removed count to what follows
    // it; STUFF("ABCDE",2,3,"xy") keeps "A", inserts "xy" and keeps "E", giving "AxyE".
    const long start = std::clamp(Count(args[1]), 1L, length + 1) - 1;
    const long removed = std::clamp(Count(args[2]), 0L, length - start);
    std::size_t out = 0;
    auto append = [&](std::string_view piece) {
        const std::size_t part = std::min(piece.size(), kMaxExprText - out);
        std::memcpy(scratch + out, piece.data(), part);
        out += part;
    };
    append(text.substr(0, static_cast<std::size_t>(start)));
    append(TextOf(args[3]));
    append(text.substr(static_cast<std::size_t>(start + removed)));
    SetText(result, scratch, out);
}

char SoundexDigit(char c)
{
    // Letters map to their code digit; vowels, Y and every other character give '0'.
    switch (c) {
    case 'B': case 'F': case 'P': case 'V': return '1';
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return '2';
    case 'D': case 'T': return '3';
    case 'L': return '4';
    case 'M': case 'N': return '5';
    case 'R': return '6';
    case 'H': case 'W': return '-';   // letters that do not separate equal codes
    default: return '0';              // vowels separate equal codes
    }
}

// American soundex: the first letter and three digits, "0000" without a leading letter.
void Soundex(const StackValue& text, StackValue& result, char* scratch)
{
    std::memcpy(scratch, "0000", 4);
    std::uint32_t at = 0;
    // Leading blanks are skipped, scanning stops at the first non-letter, and the preset zeros
    // fill any digit not written; "Robert" gives R, then 1, 6, 3, that is "R163".
    while (at < text.length && text.text[at] == ' ')
        ++at;
    const char first = at < text.length ? UpperAscii(text.text[at]) : '\0';
    if (first >= 'A' && first <= 'Z') {
        scratch[0] = first;
        // previous starts as the first letter's own code, so a following letter with the same code
        // is not written, as with the F after a leading P.
        char previous = SoundexDigit(first);
        int written = 1;
        for (++at; at < text.length && written < 4; ++at) {
            const char c = UpperAscii(text.text[at]);
            if (c < 'A' || c > 'Z')
                break;
            const char digit = SoundexDigit(c);
            if (digit == '-')
                continue;
            if (digit != '0' && digit != previous)
                scratch[written++] = digit;
            previous = digit;
        }
    }
    SetText(result, scratch, 4);
}

void Str(const StackValue* args, int count, StackValue& result, char* scratch)
{
    // A width of 0 or less leaves room for no character: the result is that many "*", none.
    const int width = count > 1 ? static_cast<int>(ClampToLong(args[1].number, 0, kMaxText)) : kDefaultStrWidth;
    // Decimals default to 0 and are clamped to 0..width; FormatStr returns the length it wrote
    // into scratch.
    const int decimals = count > 2 ? static_cast<int>(ClampToLong(args[2].number, 0, width)) : 0;
    SetText(result, scratch, FormatStr(args[0].number, width, decimals, scratch));
}

double Modulo(double dividend, double divisor)
{
    // Both values are truncated first and fmod keeps the dividend's sign: MOD(-7,3) gives -1. A
    // divisor with absolute value below 1 truncates to 0 and gives DivisionByZero().
    const double a = std::trunc(dividend);
    const double b = std::trunc(divisor);
    if (b == 0)
        return DivisionByZero();
    return std::fmod(a, b);
}

void DateFunction(FunctionId id, const StackValue& date, StackValue& result, char* scratch)
{
    // Every date function reads a day number; the default branch is reached only by DOW, because
    // IsDateFunction routes exactly these eight.
    switch (id) {
    case FunctionId::Cdow: SetCopiedText(result, WeekdayName(DayNumberToDateText(DayNumberOf(date))), scratch); break;
    case FunctionId::Cmonth: SetCopiedText(result, MonthName(DayNumberToDateText(DayNumberOf(date))), scratch); break;
    case FunctionId::Dtoc: SetCopiedText(result, DayNumberToDateText(DayNumberOf(date)), scratch); break;
    case FunctionId::Dtos: SetCopiedText(result, DayNumberToDtos(DayNumberOf(date)), scratch); break;
    case FunctionId::Day: SetNumber(result, DatePart(date, 6, 2)); break;
    case FunctionId::Month: SetNumber(result, DatePart(date, 4, 2)); break;
    case FunctionId::Year: SetNumber(result, DatePart(date, 0, 4)); break;
    default: SetNumber(result, WeekdayOf(DayNumberOf(date))); break;
    }
}

bool IsDateFunction(FunctionId id)
{
    switch (id) {
    case FunctionId::Cdow: case FunctionId::Cmonth: case FunctionId::Dtoc: case FunctionId::Dtos:
    case FunctionId::Day: case FunctionId::Month: case FunctionId::Year: case FunctionId::Dow:
        return true;
    default:
        return false;
    }
}

void TextFunction(FunctionId id, const StackValue* args, StackValue& result, char* scratch)
{
    const StackValue& text = args[0];
    switch (id) {
    // ASC of an empty text is 0; RIGHT points at the last count bytes of the argument, with the
    // count clamped to the text length.
    case FunctionId::Asc: SetNumber(result, text.length ? static_cast<unsigned char>(text.text[0]) : 0); break;
    case FunctionId::At: SetNumber(result, static_cast<double>(FindText(TextOf(args[0]), TextOf(args[1])))); break;
    // Only the first 10 characters are given to CtoD.
    case FunctionId::Ctod: SetDate(result, static_cast<double>(CtoD(TextOf(text).substr(0, 10)))); break;
    case FunctionId::Left: Substring(text, 1, Count(args[1]), result); break;
    case FunctionId::Right: {
        const long count = std::clamp(Count(args[1]), 0L, static_cast<long>(text.length));
        SetText(result, text.text + text.length - count, static_cast<std::size_t>(count));
        break;
    }
    case FunctionId::Len: SetNumber(result, text.length); break;
    case FunctionId::Lower: MapLetters(text, LowerAscii, result, scratch); break;
    case FunctionId::Upper: MapLetters(text, UpperAscii, result, scratch); break;
    case FunctionId::Ltrim: SetTextView(result, TrimLeftBlanks(TextOf(text))); break;
    case FunctionId::Rtrim:
    // RTRIM and TRIM both remove trailing blanks only.
    case FunctionId::Trim: SetTextView(result, TrimRightBlanks(TextOf(text))); break;
    case FunctionId::Replicate: Repeated(TextOf(text), Count(args[1]), result, scratch); break;
    case FunctionId::Soundex: Soundex(text, result, scratch); break;
    case FunctionId::Stuff: Stuffed(args, result, scratch); break;
    case FunctionId::Substr: Substring(text, Count(args[1]), Count(args[2]), result); break;
    default: {
        // The default branch is VAL: trailing blanks are removed and the leading number is parsed.
        const std::string_view digits = TrimRightBlanks(TextOf(text));
        SetNumber(result, ParseNumberPrefix(digits.data(), digits.size()));
        break;
    }
    }
}

} // namespace

std::string_view FunctionName(FunctionId id)
{
    return SignatureOf(id).name;
}

bool AcceptsArgumentCount(FunctionId id, int count)
{
    const Signature& signature = SignatureOf(id);
    // The count must lie between the required count and the number of listed types; for example,
    // DATE accepts only 0 and STR accepts 1 to 3.
    return count >= signature.requiredArguments && count <= static_cast<int>(signature.argumentTypes.size());
}

char FunctionResultType(FunctionId id, const char* argumentTypes, int count)
{
    const std::string_view given(argumentTypes, static_cast<std::size_t>(count));
    // MAX and MIN with two dates give a date; otherwise the given types must match the start of
    // the listed types, so IIF fits only logical-text-text.
    if ((id == FunctionId::Max || id == FunctionId::Min) && given == "DD")
        return 'D';
    const Signature& signature = SignatureOf(id);
    if (given != signature.argumentTypes.substr(0, given.size()))
        return '\0';
    return signature.resultType;
}

void CallFunction(FunctionId id, const StackValue* args, int count, StackValue& result, char* scratch)
{
    if (IsDateFunction(id)) {
        DateFunction(id, args[0], result, scratch);
        return;
    }
    switch (id) {
    case FunctionId::Abs: SetNumber(result, std::fabs(args[0].number)); break;
    case FunctionId::Chr: {
        const char c = static_cast<char>(static_cast<unsigned char>(ClampToLong(args[0].number, 0, 255)));
        SetCopiedText(result, std::string_view(&c, 1), scratch);
        break;
    }
    case FunctionId::Date: SetDate(result, Today()); break;
    case FunctionId::Deleted: {
        const auto& record = CurrentArea().table.record;
        // A record counts as deleted when its first byte is '*'; an empty record buffer gives
        // false.
        SetLogical(result, !record.empty() && record[0] == '*');
        break;
    }
    // IIF, MAX and MIN copy a whole argument value, keeping its type and its text pointer.
    case FunctionId::Iif: result = args[0].logical ? args[1] : args[2]; break;
    case FunctionId::Int: SetNumber(result, std::trunc(args[0].number)); break;
    case FunctionId::Max: result = args[0].number >= args[1].number ? args[0] : args[1]; break;
    case FunctionId::Min: result = args[0].number <= args[1].number ? args[0] : args[1]; break;
    case FunctionId::Mod: SetNumber(result, Modulo(args[0].number, args[1].number)); break;
    case FunctionId::Recno: SetNumber(result, CurrentArea().table.recNo); break;
    // The number of places is clamped to -30..30 before rounding; CHR clamps its code to 0..255 in
    // the same way.
    case FunctionId::Round: SetNumber(result, RoundHalfAway(args[0].number, static_cast<int>(ClampToLong(args[1].number, -30, 30)))); break;
    case FunctionId::Space: Repeated(" ", Count(args[0]), result, scratch); break;
    case FunctionId::Str: Str(args, count, result, scratch); break;
    default: TextFunction(id, args, result, scratch); break;
    }
}

} // namespace xbase

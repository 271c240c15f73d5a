/*
 * Turns command-line NAME=VALUE arguments into writes to the field buffer of the current work
 * area. ParseAssignments converts each name into the table's code page, looks it up, and throws on
 * the first bad argument. AssignFieldValue then picks a setter by the field's type letter, and
 * each setter either writes the field or throws DataError. A caller that parses all arguments
 * before assigning any gets every name checked before a field changes.
 */
#include "tools/value_parsing.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "tools/cli_error.h"
#include "xbase/base/codepage.h"
#include "xbase/base/dates.h"
#include "xbase/base/record_number.h"
#include "xbase/table/table.h"

namespace pelumo_db {

namespace {

bool IsStoredDateForm(const std::string& text)
{
    if (text.size() != 8)
        return false;
    // The cast keeps UTF-8 bytes, which are negative as char, valid input for std::isdigit; only
    // the length and the digits are checked here, and the calendar is checked after conversion.
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

[[noreturn]] void RefuseValue(const FieldAssignment& a, const std::string& expected)
{
    throw DataError("Ungültiger Wert '" + a.value + "' für Feld " + a.name + " (erwartet: " +
                    expected + ").");
}

void AssignDate(const FieldAssignment& a)
{
    // A blank or empty value empties the date instead of being refused.
    if (IsBlank(a.value)) {
        xbase::SetFieldText(a.fieldNo, xbase::EmptyDateText());
        return;
    }
    // Eight digits are converted to the current date form; any other text must already be in that
    // form to pass the check below.
    const std::string dateText = DateInCurrentForm(a.value);
    if (!xbase::IsValidDateText(dateText))
        throw DataError("Ungültiges Datum '" + a.value + "' angegeben (Feld: " + a.name + ")");
    xbase::SetFieldText(a.fieldNo, dateText);
}

// The engine writes stars for a number too wide for its field, and the field buffer
// holds whole numbers in 32 bits and decimals in a 6-byte real: a value that would be
// stored as stars or other than given is refused instead of losing the old value.
void AssignNumber(const FieldAssignment& a)
{
    double value = 0;
    if (!ParseDecimal(a.value, value))
        RefuseValue(a, "Zahl mit \".\" als Dezimalpunkt");
    const int width = xbase::FieldLen(a.fieldNo);
    const int decimals = xbase::FieldDec(a.fieldNo);
    const std::string wanted = xbase::FormatRecordNumber(value, width, decimals);
    if (wanted.find('*') != std::string::npos)
        throw DataError("Der Wert " + a.value + " passt nicht in Feld " + a.name + " (" + std::to_string(width) +
                        " Stellen, davon " + std::to_string(decimals) + " nach dem Punkt).");
    xbase::SetFieldNumber(a.fieldNo, value);
    // Reading the stored value back and formatting it the same way catches a value the buffer
    // holds differently; digits beyond the field's decimals do not count, since both sides are
    // formatted alike.
    if (xbase::FormatRecordNumber(xbase::GetFieldNumber(a.fieldNo), width, decimals) != wanted)
        throw DataError("Der Wert " + a.value + " lässt sich in Feld " + a.name + " nicht genau speichern.");
}

void AssignLogical(const FieldAssignment& a)
{
    // Only the single letters T and F, in either case, are taken; words such as true are refused.
    if (a.value == "T" || a.value == "t")
        xbase::SetFieldLogical(a.fieldNo, true);
    else if (a.value == "F" || a.value == "f")
        xbase::SetFieldLogical(a.fieldNo, false);
    else
        RefuseValue(a, "T oder F");
}

// A "?" stored in place of a character would lose the value without a word.
void AssignText(const FieldAssignment& a)
{
    std::string stored;
    std::string unstorable;
    const xbase::CodePage codePage = xbase::TableCodePage();
    // On failure unstorable holds the character named in the message, and the field keeps its old
    // value because SetFieldText is never reached.
    if (!xbase::FromUtf8Exactly(a.value, codePage, stored, unstorable))
        throw DataError("Feld " + a.name + ": das Zeichen \"" + unstorable +
                        "\" kann in der Tabelle nicht gespeichert werden (Zeichensatz " +
                        std::to_string(xbase::CodePageNumber(codePage)) + ").");
    xbase::SetFieldText(a.fieldNo, stored);
}

} // namespace

std::string DateInCurrentForm(const std::string& text)
{
    return IsStoredDateForm(text) ? xbase::DtosToDateText(text) : text;
}

bool ParseDecimal(const std::string& text, double& value)
{
    // Spaces around the number are ignored, and a leading plus is skipped here because
    // std::from_chars takes only a minus. The fixed format stops at an exponent or a comma, so
    // "1e3" and "12,5" fail the ptr == last test; overflow sets ec, and isfinite refuses inf and
    // nan. Example: " +12.5 " gives 12.5.
    std::size_t start = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (start == std::string::npos)
        return false;
    if (text[start] == '+')
        ++start;
    const char* first = text.data() + start;
    const char* last = text.data() + end + 1;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    return ec == std::errc() && ptr == last && std::isfinite(value);
}

std::vector<FieldAssignment> ParseAssignments(const std::vector<std::string>& args)
{
    std::vector<FieldAssignment> assignments;
    for (const std::string& arg : args) {
        const std::size_t eq = arg.find('=');
        // Only the first = splits, so a value may itself contain = or be empty; an empty name is
        // refused.
        if (eq == std::string::npos || eq == 0)
            throw UsageError("Erwartet NAME=WERT, nicht \"" + arg + "\".");
        FieldAssignment a;
        a.name = arg.substr(0, eq);
        a.value = arg.substr(eq + 1);
        a.fieldNo = xbase::FieldNo(xbase::FromUtf8(a.name, xbase::TableCodePage()));
        if (a.fieldNo == 0)
            throw DataError("Unbekanntes Feld: " + a.name);
        assignments.push_back(a);
    }
    return assignments;
}

void AssignFieldValue(const FieldAssignment& a)
{
    // N and F share the number path; any other type letter is refused with the letter in the
    // message.
    switch (xbase::FieldType(a.fieldNo)) {
    case 'C':
        AssignText(a);
        break;
    case 'D':
        AssignDate(a);
        break;
    case 'N':
    case 'F':
        AssignNumber(a);
        break;
    case 'L':
        AssignLogical(a);
        break;
    default:
        throw DataError("Feld " + a.name + " kann nicht gesetzt werden (Typ " +
                        std::string(1, xbase::FieldType(a.fieldNo)) + ").");
    }
}

} // namespace pelumo_db

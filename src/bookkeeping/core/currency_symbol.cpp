/*
 * Normalises currency symbol text and reads the stored symbol from the whole file's first record.
 * The scope objects around the read keep the current record, and an empty file gives an empty
 * symbol.
 */
#include "bookkeeping/core/currency_symbol.h"

#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/table_scopes.h"

namespace bookkeeping {

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

} // namespace

std::string NormalisedCurrencySymbol(const std::string& text)
{
    std::string result;
    int characters = 0;
    for (char c : Trimmed(text)) {
        // Only start bytes are counted, so a third character's continuation bytes are still copied
        // and the fourth character's start ends the copy.
        if (StartsCharacter(c) && ++characters > kCurrencySymbolLength)
            break;
        result += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return Trimmed(result);
}

std::string CurrencySymbolOf(xbase::TTzODbf& table)
{
    SuspendedLinks links(table);
    KeptPosition position(table);
    WholeFile whole(table);
    table.GoTop();
    if (table.dEOF())
        return {};
    return Trimmed(table.GetCFieldUtf8(field::kWaehrung));
}

} // namespace bookkeeping

#include "tools/expression_text.h"

#include "xbase/base/codepage.h"
#include "xbase/base/dates.h"

namespace pelumo_db {

namespace {

constexpr int kRussianDateForm = 8;

bool UsesRussianCodePage() { return xbase::DateForm() == kRussianDateForm; }

} // namespace

std::string ExpressionTextFromUtf8(std::string_view utf8)
{
    return UsesRussianCodePage() ? xbase::Utf8ToCp866(utf8) : xbase::Utf8ToCp850(utf8);
}

std::string ExpressionTextToUtf8(std::string_view engineText)
{
    return UsesRussianCodePage() ? xbase::Cp866ToUtf8(engineText) : xbase::Cp850ToUtf8(engineText);
}

} // namespace pelumo_db

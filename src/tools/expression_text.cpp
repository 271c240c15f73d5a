#include "tools/expression_text.h"

#include "xbase/base/codepage.h"
#include "xbase/base/dates.h"
#include "xbase/table/table.h"

namespace pelumo_db {

namespace {

constexpr int kRussianDateForm = 8;

// The expression compares its texts with the stored bytes of the fields, so a table that
// names its code page decides it; otherwise the language's code page does.
xbase::CodePage ExpressionCodePage()
{
    const xbase::CodePage table = xbase::TableCodePage();
    if (table != xbase::CodePage::Cp850)
        return table;
    return xbase::DateForm() == kRussianDateForm ? xbase::CodePage::Cp866 : xbase::CodePage::Cp850;
}

} // namespace

std::string ExpressionTextFromUtf8(std::string_view utf8)
{
    return xbase::FromUtf8(utf8, ExpressionCodePage());
}

std::string ExpressionTextToUtf8(std::string_view engineText)
{
    return xbase::ToUtf8(engineText, ExpressionCodePage());
}

} // namespace pelumo_db

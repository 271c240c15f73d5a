#include "tools/result_text.h"

#include <charconv>
#include <cmath>

#include "xbase/codepage.h"
#include "xbase/dates.h"

namespace pelumo_db {

std::string ShortestNumberText(double value)
{
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

std::string ResultText(const xbase::ExprResult& result)
{
    switch (result.type) {
    case 'N':
        return ShortestNumberText(result.number);
    case 'L':
        return result.logical ? ".T." : ".F.";
    case 'D': {
        const std::string stored = xbase::DayNumberToDtos(std::lround(result.number));
        return stored.find_first_not_of(' ') == std::string::npos ? std::string() : stored;
    }
    default:
        return "\"" + xbase::Cp850ToUtf8(result.text) + "\"";
    }
}

} // namespace pelumo_db

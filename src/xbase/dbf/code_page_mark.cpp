#include "xbase/dbf/code_page_mark.h"

#include <array>
#include <utility>

namespace xbase {

namespace {

// The language drivers of the dBASE and FoxPro families for the Western and Central
// European code pages and the Cyrillic ones beside them; several languages share a page.
constexpr std::array<std::pair<std::uint8_t, CodePage>, 37> kMarks{{
    {0x01, CodePage::Cp437},  {0x09, CodePage::Cp437},  {0x0B, CodePage::Cp437},  {0x0D, CodePage::Cp437},
    {0x0F, CodePage::Cp437},  {0x11, CodePage::Cp437},  {0x15, CodePage::Cp437},  {0x18, CodePage::Cp437},
    {0x19, CodePage::Cp437},  {0x1B, CodePage::Cp437},
    {0x02, CodePage::Cp850},  {0x0A, CodePage::Cp850},  {0x0E, CodePage::Cp850},  {0x10, CodePage::Cp850},
    {0x12, CodePage::Cp850},  {0x14, CodePage::Cp850},  {0x16, CodePage::Cp850},  {0x1A, CodePage::Cp850},
    {0x1D, CodePage::Cp850},  {0x25, CodePage::Cp850},  {0x37, CodePage::Cp850},
    {0x1F, CodePage::Cp852},  {0x22, CodePage::Cp852},  {0x23, CodePage::Cp852},  {0x40, CodePage::Cp852},
    {0x64, CodePage::Cp852},  {0x87, CodePage::Cp852},
    {0x08, CodePage::Cp865},  {0x17, CodePage::Cp865},  {0x66, CodePage::Cp865},
    {0x26, CodePage::Cp866},  {0x65, CodePage::Cp866},
    {0xC8, CodePage::Cp1250}, {0xC9, CodePage::Cp1251},
    // 0x57 names "the current Windows code page"; the files that carry it come from
    // Western European Windows.
    {0x03, CodePage::Cp1252}, {0x57, CodePage::Cp1252}, {0x58, CodePage::Cp1252},
}};

} // namespace

CodePage CodePageOfMark(std::uint8_t mark)
{
    for (const auto& [value, page] : kMarks)
        if (value == mark)
            return page;
    return CodePage::Cp850;
}

} // namespace xbase

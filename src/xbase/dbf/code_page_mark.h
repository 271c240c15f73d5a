#pragma once
// The code-page mark other programs leave in header byte 29 (the language driver). Our own
// tables keep it at zero.

#include <cstdint>

#include "xbase/base/codepage.h"

namespace xbase {

// The code page a table's text is stored in. Zero and every mark this engine has no table
// for read as code page 850, as the engine always has.
CodePage CodePageOfMark(std::uint8_t mark);

} // namespace xbase

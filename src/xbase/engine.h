#pragma once
// Engine start: installs the expression parser and the NDX module into the table layer
// and takes the date settings from the user's language.

namespace xbase {

void InitEngine();

} // namespace xbase

#pragma once
// Numbers typed into the plain edits of the dialogs, with the decimal separator of the
// user's locale (a "." is taken as decimal point too when the text has no ",").

#include <QString>

#include <cstdint>
#include <optional>

namespace pelumo {

std::optional<double> ParseNumber(const QString& text);
std::optional<std::int32_t> ParseWholeNumber(const QString& text);

} // namespace pelumo

#pragma once
// What a bound edit hands to its field: numbers with the engine's decimal separator (and
// only texts that are numbers), dates with a partly typed day or month right-aligned
// ("1 .02.2001" is the 1st, not the 10th, once the engine reads blanks as zeros).

#include <QString>

#include <optional>

namespace xbase {
class TTzField;
}

namespace pelumo {

// The text to store, or nothing when the text cannot be the field's value.
std::optional<QString> FieldEntryText(const xbase::TTzField& field, const QString& text);

} // namespace pelumo

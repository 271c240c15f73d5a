#pragma once
// The markers in `geaendert` that tell which tariff values changed at a reading.

#include <string>
#include <string_view>

namespace bookkeeping {

inline constexpr const char* kMarkerGrundpreis = "GP";
inline constexpr const char* kMarkerAbschlag = "Ab";
inline constexpr const char* kMarkerMWSt = "MWSt";
// The marker for the price per unit is the unit text itself ("kWh" or "m³").

inline constexpr std::size_t kGeaendertLength = 20;

// The markers after recording marker on a reading whose field held oldText: the marker
// alone for an empty text, the unchanged text when it already holds the marker anywhere,
// otherwise the right-trimmed text, "-" and the marker. Texts are UTF-8; the result is cut
// to what the field can hold once stored in code page 850.
std::string JoinChangeMarker(std::string_view oldText, std::string_view marker);

} // namespace bookkeeping

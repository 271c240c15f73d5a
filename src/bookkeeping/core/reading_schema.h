#pragma once
// The reading table: its 17 fields in file order, as the component's field list and as
// field definitions for creating the file, and the key that keeps readings in date order.

#include <string>
#include <vector>

#include "xbase/dbf/dbf.h"

namespace bookkeeping {

// Field names as the code addresses them (the file compares without regard to case).
namespace field {
inline constexpr const char* kMonat = "monat";
inline constexpr const char* kZaehlAlt = "zaehlalt";
inline constexpr const char* kZaehlNeu = "zaehlneu";
inline constexpr const char* kVerbrauchM = "verbrauchm";
inline constexpr const char* kVerbrauchG = "verbrauchg";
inline constexpr const char* kBetragM = "betragm";
inline constexpr const char* kBetragG = "betragg";
inline constexpr const char* kBezahlt = "bezahlt";
inline constexpr const char* kWTag = "wtag";
inline constexpr const char* kDatum = "datum";
inline constexpr const char* kPreisKwh = "preiskwh";
inline constexpr const char* kGrundpreis = "grundpreis";
inline constexpr const char* kWaehrung = "waehrung";
inline constexpr const char* kMWSt = "mwst";
inline constexpr const char* kAbschlag = "abschlag";
inline constexpr const char* kGeaendert = "geaendert";
inline constexpr const char* kAbleseNr = "ablesenr";
} // namespace field

// "Dtos(Datum) + Str(AbleseNr,4,0)": date as eight digits, then the reading number.
inline constexpr const char* kReadingIndexKey = "Dtos(Datum) + Str(AbleseNr,4,0)";

// The field list lines of the main window's table ("monat, C, 9, 0", ...).
const std::vector<std::string>& ReadingFieldLines();
// The same fields as definitions for CreateDbf.
std::vector<xbase::FieldDef> ReadingFieldDefs();

} // namespace bookkeeping

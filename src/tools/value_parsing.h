#pragma once
// Values given on the command line for append and replace, put into the field buffer of
// the current work area: C as UTF-8 text, N/F with ".", D as YYYYMMDD or in the current
// date form, L as T or F.

#include <string>
#include <vector>

namespace pelumo_db {

struct FieldAssignment {
    int fieldNo = 0;
    std::string name;    // as given, for messages
    std::string value;   // as given (UTF-8)
};

// Splits NAME=VALUE and looks the field up in the current area; an unknown field or a
// missing "=" is refused before anything is written.
std::vector<FieldAssignment> ParseAssignments(const std::vector<std::string>& args);

// Sets one field in the field buffer; a value the field cannot take is refused.
void AssignFieldValue(const FieldAssignment& assignment);

// A date given as YYYYMMDD in the current date form; any other text as it is.
std::string DateInCurrentForm(const std::string& text);

// "12.5" -> 12.5; false for anything that is not a plain decimal number.
bool ParseDecimal(const std::string& text, double& value);

} // namespace pelumo_db

#pragma once
// CSV as RFC 4180 writes it: fields separated by commas, records ended by CR LF, a field
// quoted when it holds a comma, a quote or a line break, inner quotes doubled.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pelumo_db {

std::string CsvField(std::string_view text);
void AppendCsvField(std::string& line, std::string_view text);
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields);

} // namespace pelumo_db

#pragma once
// Recalculation of a reading file from outside the program: open it exclusively with
// deleted readings hidden, check its index as the program does, recalculate with the
// program's German month and weekday names, close.

#include <string>

#include "xbase/component/tz_dbf.h"

namespace bookkeeping {

// False with a German message when the file cannot be opened, is not a reading table
// (the message names the first missing or mistyped field) or the run failed.
bool RecalculateDataFile(const std::string& dbfPath, std::string& germanMessage);

// Opens the file exclusively with deleted readings hidden, checks that it is a reading
// table and checks its index as the program does; false with a German message.
bool OpenReadingFile(xbase::TTzDbf& table, const std::string& dbfPath, std::string& germanMessage);

// Empty when the open table has every field of the reading schema in a usable kind;
// otherwise the German reason naming the field.
std::string ReadingSchemaProblem(xbase::TTzODbf& table);

// The path without its extension: the base that the index file name is built from.
std::string DataFileBaseOf(const std::string& dbfPath);

} // namespace bookkeeping

#pragma once
// Field definitions for create: lines such as "datum, D, 8, 0", and the program's
// reading table.

#include <string>
#include <vector>

#include "xbase/dbf/dbf.h"

namespace pelumo_db {

// NAME, TYPE, LENGTH[, DECIMALS]; a malformed line is a usage error. Whether the type
// and length make a valid field is the engine's decision (error 211).
xbase::FieldDef ParseFieldLine(const std::string& line);

std::vector<xbase::FieldDef> ReadingTableFields();

} // namespace pelumo_db

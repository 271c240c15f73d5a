#pragma once
// What pelumo-db create refuses although the engine would write it: fields no dBASE
// program can use afterwards.

#include <vector>

#include "xbase/dbf/dbf.h"

namespace pelumo_db {

// Throws a DataError for a name with a blank in it, a name given twice (letter case and
// the cut to ten characters as the table stores it), or a number whose decimals leave no
// room for a digit and the point.
void RefuseUnusableFields(const std::vector<xbase::FieldDef>& fields);

} // namespace pelumo_db

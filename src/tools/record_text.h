#pragma once
// Field values of a record image as dump shows them: C without trailing blanks, N/F/L/M
// as stored without surrounding blanks, D as YYYYMMDD or empty; all as UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include "xbase/dbf/dbf.h"

namespace pelumo_db {

std::string StoredFieldText(const std::vector<std::uint8_t>& record, const xbase::FieldInfo& field,
                            xbase::CodePage codePage);
bool RecordMarkedDeleted(const std::vector<std::uint8_t>& record);

} // namespace pelumo_db

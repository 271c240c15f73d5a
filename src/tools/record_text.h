#pragma once
// Field values of a record image as dump shows them: C without trailing blanks, N/F/L/M
// as stored without surrounding blanks, D as YYYYMMDD or empty; all as UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf/dbf.h"

namespace pelumo_db {

// The text of a field, without a copy where the stored bytes are the text (plain
// ASCII); otherwise it is built in `scratch`. Valid until the record or `scratch` changes.
std::string_view StoredFieldView(const std::vector<std::uint8_t>& record, const xbase::FieldInfo& field,
                                 xbase::CodePage codePage, std::string& scratch);
bool RecordMarkedDeleted(const std::vector<std::uint8_t>& record);

} // namespace pelumo_db

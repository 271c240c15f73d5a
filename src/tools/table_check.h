#pragma once
// The checks of a table file that need no engine: header against file size, record count,
// end-of-file marker, field descriptors, deletion flags. Read straight from the bytes, so
// that a damaged file is described instead of refused.

#include <string>
#include <vector>

namespace pelumo_db {

// One German line per problem; empty when the file is sound.
std::vector<std::string> CheckTableFile(const std::string& fileName);

} // namespace pelumo_db

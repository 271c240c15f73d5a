#pragma once
// check FILE NDX: the index against its table, by the index module's own checker.

#include <string>
#include <vector>

namespace pelumo_db {

// One German line per problem, each starting with the index file name; empty when sound.
std::vector<std::string> CheckIndexAgainstTable(const std::string& tableFile,
                                                const std::string& indexFile);

} // namespace pelumo_db

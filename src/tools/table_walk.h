#pragma once
// The walk of dump and eval: GoTop, then SKIP(1) until EOF, in index order when an index
// is given, over the records that are visible under the filter and the deleted switch.

#include <functional>
#include <string>

#include "tools/engine_session.h"

namespace pelumo_db {

struct WalkOptions {
    std::string indexFile;   // "" = physical order
    std::string filter;      // UTF-8 expression, "" = none
    bool hideDeleted = false;
};

void WalkVisibleRecords(ExclusiveTable& table, const WalkOptions& options,
                        const std::function<void()>& visit);

} // namespace pelumo_db

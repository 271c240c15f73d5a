#include "tools/table_walk.h"

#include "tools/expression_text.h"
#include "xbase/table/table.h"

namespace pelumo_db {

void WalkVisibleRecords(ExclusiveTable& table, const WalkOptions& options,
                        const std::function<void()>& visit)
{
    if (!options.indexFile.empty())
        table.openIndexes({options.indexFile});
    xbase::tableSettings().hideDeleted = options.hideDeleted;
    if (!options.filter.empty())
        RequireEngine(xbase::Set_Filter_To(ExpressionTextFromUtf8(options.filter)));
    if (xbase::RecCount() == 0)
        return;
    RequireEngine(xbase::GoTop());
    while (!xbase::dEOF()) {
        visit();
        RequireEngine(xbase::SKIP(1));
    }
}

} // namespace pelumo_db

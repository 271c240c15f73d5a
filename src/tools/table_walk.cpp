#include "tools/table_walk.h"

#include "tools/cli_error.h"
#include "tools/expression_text.h"
#include "xbase/expr/expr.h"
#include "xbase/table/table.h"

namespace pelumo_db {

namespace {

// The table layer lets every record through a condition that is not logical; a user who
// typed one meant something else, so it is refused as the type error it is.
void RequireLogicalCondition(const std::string& expression)
{
    xbase::CompiledExpr* compiled = xbase::AssignExpr(expression);
    RequireEngine(compiled != nullptr);
    const char type = xbase::ExprType(compiled);
    xbase::DisposeExpr(compiled);
    if (type != 'L')
        throw DataError("Fehler in dBASE-Ausdruck : PARSER:Unvereinbare Typen, der Filter ergibt " +
                        std::string(1, type) + " statt L (logisch).");
}

} // namespace

void WalkVisibleRecords(ExclusiveTable& table, const WalkOptions& options,
                        const std::function<void()>& visit)
{
    if (!options.indexFile.empty())
        table.openIndexes({options.indexFile});
    xbase::tableSettings().hideDeleted = options.hideDeleted;
    if (!options.filter.empty()) {
        const std::string condition = ExpressionTextFromUtf8(options.filter);
        RequireLogicalCondition(condition);
        RequireEngine(xbase::Set_Filter_To(condition));
    }
    if (xbase::RecCount() == 0)
        return;
    RequireEngine(xbase::GoTop());
    while (!xbase::dEOF()) {
        visit();
        RequireEngine(xbase::SKIP(1));
    }
}

} // namespace pelumo_db

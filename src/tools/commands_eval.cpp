// eval: an expression over the visible records of a table, or once without a table.

#include "tools/cli_error.h"
#include "tools/command_args.h"
#include "tools/commands.h"
#include "tools/engine_session.h"
#include "tools/expression_text.h"
#include "tools/result_text.h"
#include "tools/table_walk.h"
#include "xbase/expr/expr.h"

namespace pelumo_db {

namespace {

// Owns a compiled expression; a compile error is the engine's (code 351 and its text).
class CompiledExpression {
public:
    explicit CompiledExpression(const std::string& utf8Text)
    {
        xbase::ClearLastError();
        expr_ = xbase::AssignExpr(ExpressionTextFromUtf8(utf8Text));
        RequireEngine(expr_ != nullptr);
        if (expr_ == nullptr)
            throw DataError("Der Ausdruck kann nicht übersetzt werden.");
    }
    ~CompiledExpression()
    {
        if (expr_ != nullptr)
            xbase::DisposeExpr(expr_);
    }
    CompiledExpression(const CompiledExpression&) = delete;
    CompiledExpression& operator=(const CompiledExpression&) = delete;

    char type() const { return xbase::ExprType(expr_); }
    std::string evaluatedText() const
    {
        const xbase::ExprResult& result = xbase::EvaluateExpr(expr_);
        RequireEngine(xbase::LastErrorCode() == 0);
        return ResultText(result);
    }

private:
    xbase::CompiledExpr* expr_ = nullptr;
};

int EvalWithoutTable(const CommandArgs& a, std::ostream& out)
{
    if (a.has("--index") || a.has("--filter"))
        throw UsageError("--index und --filter brauchen eine Tabelle, nicht \"-\".");
    CompiledExpression expr(a.at(1));
    out << expr.type() << '\n';
    out << expr.evaluatedText() << '\n';
    return 0;
}

} // namespace

int EvalCommand(const Args& args, std::ostream& out)
{
    CommandArgs a("eval", args, {{}, {"--index", "--filter"}, {}});
    a.expectPositional(2, 2);
    if (a.at(0) == "-")
        return EvalWithoutTable(a, out);
    ExclusiveTable open(a.at(0));
    WalkOptions walk;
    walk.indexFile = a.value("--index");
    walk.filter = a.value("--filter");
    // The expression is compiled against the open table, before the walk moves.
    CompiledExpression expr(a.at(1));
    out << expr.type() << '\n';
    WalkVisibleRecords(open, walk, [&] { out << expr.evaluatedText() << '\n'; });
    open.close();
    return 0;
}

} // namespace pelumo_db

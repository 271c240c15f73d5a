/*
 * Public entry points of the expression language. AssignExpr compiles a text into a heap
 * CompiledExpr, EvaluateExpr runs it, and the accessors read the result description stored by the
 * compiler, falling back to defaults for a null expression. InstallParser makes these functions
 * reachable through the table layer's parser hooks.
 */
#include "xbase/expr/expr.h"

#include <memory>
#include <new>

#include "xbase/base/errors.h"
#include "xbase/expr/code.h"
#include "xbase/expr/compiler.h"
#include "xbase/expr/evaluator.h"

namespace xbase {
namespace {

void ClearEarlierCompileError()
{
    const ErrorCode code = LastErrorCode();
    // Only an earlier parser error is cleared, so an error of any other kind stays visible to the
    // caller.
    if (code >= errc::kFirstParserError && code <= errc::kLastParserError)
        ClearLastError();
}

} // namespace

CompiledExpr* AssignExpr(std::string_view text)
{
    ClearEarlierCompileError();
    try {
        auto expr = std::make_unique<CompiledExpr>();
        // Text beyond kMaxExprText characters is dropped before compiling.
        expr->text.assign(text.substr(0, kMaxExprText));
        ExprCompiler compiler(expr->text, *expr);
        if (!compiler.compile())
            return nullptr;
        // Ownership passes to the caller, who frees the expression with DisposeExpr; on a failed
        // compile the unique_ptr frees it.
        return expr.release();
    } catch (const std::bad_alloc&) {
        ReportError(errc::kOutOfMemory, " [AssignExpr]");
        return nullptr;
    }
}

const ExprResult& EvaluateExpr(CompiledExpr* expr)
{
    static const ExprResult kNoResult;
    // A null expression gives a shared default result rather than failing.
    return expr ? RunExpr(*expr) : kNoResult;
}

void DisposeExpr(CompiledExpr* expr)
{
    delete expr;
}

std::string ExprText(const CompiledExpr* expr)
{
    return expr ? expr->text : std::string();
}

char ExprType(const CompiledExpr* expr)
{
    return expr ? expr->resultType : 'C';
}

int ExprWidth(const CompiledExpr* expr)
{
    return expr ? expr->resultWidth : 0;
}

int ExprDecimals(const CompiledExpr* expr)
{
    return expr ? expr->resultDecimals : 0;
}

void InstallParser()
{
    // The hooks are static so the registered pointer stays valid after this function returns.
    static const ParserHooks hooks{AssignExpr, DisposeExpr, EvaluateExpr, ExprText};
    RegisterParserHooks(&hooks);
}

void UninstallParser()
{
    RegisterParserHooks(nullptr);
}

} // namespace xbase

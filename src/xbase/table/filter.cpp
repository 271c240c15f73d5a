// Filter and while condition of a work area: a compiled expression or a callback.

#include "xbase/table/parser_hooks.h"
#include "xbase/base/text.h"
#include "xbase/table/table_support.h"

namespace xbase {

namespace {

// Replaces a condition by the compiled text; an empty text removes it. The record
// pointer stays; the new condition counts from the next positioning on.
bool SetCondition(std::string_view text, const char* operation, CompiledExpr*& expr, std::function<bool()>& callback)
{
    if (OpenAreaFor(operation) == nullptr)
        return false;
    const ParserHooks* parser = Parser();
    // Without a compile hook the call fails, and the old condition stays in place.
    if (parser == nullptr || parser->compile == nullptr)
        return Fail(errc::kInvalidParameter, std::string("TZParser unit not linked in. [") + operation + "]");
    // The old condition and any callback go before compiling, so a failed compile leaves no
    // condition at all and returns false.
    DisposeCondition(expr);
    callback = nullptr;
    text = TrimBlanks(text);
    // Blank text only clears the condition.
    if (text.empty())
        return true;
    expr = parser->compile(text);
    return expr != nullptr;
}

} // namespace

void DisposeCondition(CompiledExpr*& expr)
{
    if (expr != nullptr && Parser() != nullptr && Parser()->dispose != nullptr)
        Parser()->dispose(expr);
    expr = nullptr;
}

bool ConditionHolds(const std::function<bool()>& callback, CompiledExpr* expr)
{
    // The condition may select another area while it runs. The area number is saved and restored
    // so that positioning continues in the caller's area.
    const int areaBefore = CurrentAreaNumber();
    bool holds = true;
    // A callback takes precedence over a compiled expression.
    if (callback) {
        holds = callback();
    } else if (expr != nullptr && Parser() != nullptr && Parser()->evaluate != nullptr) {
        const ExprResult& result = Parser()->evaluate(expr);
        // Only a logical false rejects a record. A result of any other type, or a missing evaluate
        // hook, counts as holding.
        holds = result.type != 'L' || result.logical;
    }
    if (CurrentAreaNumber() != areaBefore)
        Select(areaBefore);
    return holds;
}

bool Set_Filter_To(std::string_view expression)
{
    WorkArea& area = CurrentArea();
    return SetCondition(expression, "Set_Filter_To", area.filterExpr, area.filterCallback);
}

bool Set_While_To(std::string_view expression)
{
    WorkArea& area = CurrentArea();
    return SetCondition(expression, "Set_While_To", area.whileExpr, area.whileCallback);
}

void SetFilterCallback(std::function<bool()> callback)
{
    WorkArea& area = CurrentArea();
    // Installing a callback disposes any compiled expression for the same condition.
    DisposeCondition(area.filterExpr);
    area.filterCallback = std::move(callback);
}

void SetWhileCallback(std::function<bool()> callback)
{
    WorkArea& area = CurrentArea();
    DisposeCondition(area.whileExpr);
    area.whileCallback = std::move(callback);
}

bool IsFilterOn()
{
    const WorkArea* area = OpenAreaFor("IsFilterOn");
    // On when either a compiled expression or a callback is set.
    return area != nullptr && (area->filterExpr != nullptr || area->filterCallback);
}

bool IsWhileOn()
{
    const WorkArea* area = OpenAreaFor("IsWhileOn");
    return area != nullptr && (area->whileExpr != nullptr || area->whileCallback);
}

void SetAfterMoveCallback(std::function<void()> callback) { CurrentArea().afterMove = std::move(callback); }

} // namespace xbase

#pragma once
// Shared by the expression tests: the parser installed and the engine settings pinned.

#include <gtest/gtest.h>

#include "support/engine_state_guard.h"
#include "xbase/expr/expr.h"

namespace exprtest {

class ExprTest : public testsupport::EngineTest {
protected:
    void SetUp() override { xbase::InstallParser(); }
};

// Compiles, evaluates once and disposes; fails the test on a compile error.
inline xbase::ExprResult Evaluate(const std::string& text)
{
    xbase::CompiledExpr* expr = xbase::AssignExpr(text);
    EXPECT_NE(expr, nullptr) << text << ": " << xbase::LastErrorContext();
    if (!expr)
        return {};
    xbase::ExprResult result = xbase::EvaluateExpr(expr);
    xbase::DisposeExpr(expr);
    return result;
}

} // namespace exprtest

#pragma once
// The functions of the expression language: their signatures for the compiler and their
// evaluation for the evaluator.

#include <string_view>

#include "xbase/expr/code.h"

namespace xbase {

std::string_view FunctionName(FunctionId id);
bool AcceptsArgumentCount(FunctionId id, int count);
// The result type for these argument types, or '\0' when they do not fit.
char FunctionResultType(FunctionId id, const char* argumentTypes, int count);

// Computes one call. A text result may point into the arguments or into scratch (room for
// kMaxExprText characters); the evaluator moves it into the work pool.
void CallFunction(FunctionId id, const StackValue* args, int count, StackValue& result, char* scratch);

} // namespace xbase

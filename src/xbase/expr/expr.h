#pragma once
// The dBASE expression language: compile a text once, evaluate it per record.
// Expression texts and character results are in the table's code page (850).
// The table layer and the index module reach the parser only through ParserHooks.

#include "xbase/table/parser_hooks.h"

#include <string>
#include <string_view>

namespace xbase {

CompiledExpr* AssignExpr(std::string_view text);   // nullptr on a compile error (reported)
const ExprResult& EvaluateExpr(CompiledExpr* expr);
void DisposeExpr(CompiledExpr* expr);
std::string ExprText(const CompiledExpr* expr);
char ExprType(const CompiledExpr* expr);
int ExprWidth(const CompiledExpr* expr);      // lone C field: its length; D: 8; else 0
int ExprDecimals(const CompiledExpr* expr);

// The parser behind the table layer's ParserHooks.
void InstallParser();                // fills the hooks and calls RegisterParserHooks
void UninstallParser();              // for tests of the missing-parser path

} // namespace xbase

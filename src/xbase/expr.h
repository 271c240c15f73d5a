#pragma once
// The dBASE expression language: compile a text once, evaluate it per record.
// Expression texts and character results are in the table's code page (850).
// The table layer and the index module reach the parser only through ParserHooks.

#include <string>
#include <string_view>

namespace xbase {

struct CompiledExpr;  // owned by the parser

struct ExprResult {
    char type = 'C';        // C, N, L, D, M
    std::string text;       // C and M
    double number = 0;      // N, and the day number for D (0 = empty date)
    bool logical = false;   // L
};

CompiledExpr* AssignExpr(std::string_view text);   // nullptr on a compile error (reported)
const ExprResult& EvaluateExpr(CompiledExpr* expr);
void DisposeExpr(CompiledExpr* expr);
std::string ExprText(const CompiledExpr* expr);
char ExprType(const CompiledExpr* expr);
int ExprWidth(const CompiledExpr* expr);      // lone C field: its length; D: 8; else 0
int ExprDecimals(const CompiledExpr* expr);

// The four hooks, registered by InstallParser(); without them the engine reports
// "TZParser-Unit nicht eingebunden. [operation]".
struct ParserHooks {
    CompiledExpr* (*compile)(std::string_view text) = nullptr;
    void (*dispose)(CompiledExpr* expr) = nullptr;
    const ExprResult& (*evaluate)(CompiledExpr* expr) = nullptr;
    std::string (*text)(const CompiledExpr* expr) = nullptr;
};
void InstallParser();                // fills the hooks and calls RegisterParserHooks
void UninstallParser();              // for tests of the missing-parser path
const ParserHooks* Parser();         // nullptr when not installed
// Storage behind Parser(): InstallParser registers its hooks, UninstallParser nullptr.
void RegisterParserHooks(const ParserHooks* hooks);

} // namespace xbase

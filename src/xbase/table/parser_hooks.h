#pragma once
// The table layer's door to the expression parser, the counterpart of the index hooks:
// filters and while conditions are compiled and evaluated through these hooks, so the
// table layer never depends on the parser itself. Without installed hooks the engine
// reports "TZParser unit not linked in. [operation]".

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

struct ParserHooks {
    CompiledExpr* (*compile)(std::string_view text) = nullptr;
    void (*dispose)(CompiledExpr* expr) = nullptr;
    const ExprResult& (*evaluate)(CompiledExpr* expr) = nullptr;
    std::string (*text)(const CompiledExpr* expr) = nullptr;
};

// Storage behind Parser(): the parser's InstallParser registers its hooks,
// UninstallParser nullptr.
void RegisterParserHooks(const ParserHooks* hooks);
const ParserHooks* Parser();         // nullptr when not installed

} // namespace xbase

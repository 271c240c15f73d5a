/*
 * Keeps one process-wide pointer to the parser hooks; each registration overwrites it, and
 * Parser() returns it.
 */
#include "xbase/table/parser_hooks.h"

namespace xbase {

namespace {
const ParserHooks* registeredParser = nullptr;
}

void RegisterParserHooks(const ParserHooks* hooks) { registeredParser = hooks; }

const ParserHooks* Parser() { return registeredParser; }

} // namespace xbase

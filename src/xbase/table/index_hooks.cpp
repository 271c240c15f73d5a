#include "xbase/table/index_hooks.h"

namespace xbase {

namespace {
const IndexHooks* installedHooks = nullptr;
}

// Holds one process-wide pointer to the installed index hooks, stored and returned unchanged.
void InstallIndexHooks(const IndexHooks* hooks) { installedHooks = hooks; }

const IndexHooks* IndexModule() { return installedHooks; }

} // namespace xbase

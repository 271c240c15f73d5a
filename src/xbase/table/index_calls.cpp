/*
 * Forwards table-layer requests for one work area to the installed index hooks, returning a fixed
 * answer when no module or no such hook is installed. CallHook selects the hook through a pointer
 * to a member of IndexHooks and returns either its result or the given fallback. CallProcedure
 * does the same for hooks that return nothing.
 */
#include "xbase/table/index_calls.h"

#include "xbase/table/index_hooks.h"

namespace xbase {

namespace {

// Both the module pointer and the selected function-pointer member must be non-null before the
// call; otherwise the fallback is returned.
template <typename Result, typename Hook>
Result CallHook(Hook hook, int area, Result absent)
{
    const IndexHooks* module = IndexModule();
    if (module == nullptr || module->*hook == nullptr)
        return absent;
    return (module->*hook)(area);
}

template <typename Hook>
void CallProcedure(Hook hook, int area)
{
    const IndexHooks* module = IndexModule();
    if (module != nullptr && module->*hook != nullptr)
        (module->*hook)(area);
}

} // namespace

bool IndexOrderActive(int area) { return CallHook(&IndexHooks::active, area, false); }

bool IndexesToMaintain(int area)
{
    // Keys need keeping when any index is open or a controlling order is active.
    return CallHook(&IndexHooks::anyOpen, area, false) || IndexOrderActive(area);
}

// The navigation fallback 0 reads the same as the index having no entry there.
std::int32_t IndexFirst(int area) { return CallHook(&IndexHooks::first, area, std::int32_t{0}); }
std::int32_t IndexLast(int area) { return CallHook(&IndexHooks::last, area, std::int32_t{0}); }
std::int32_t IndexNext(int area) { return CallHook(&IndexHooks::next, area, std::int32_t{0}); }
std::int32_t IndexPrior(int area) { return CallHook(&IndexHooks::prior, area, std::int32_t{0}); }
// The sync result is discarded; true only fixes the fallback's type.
void IndexSync(int area) { CallHook(&IndexHooks::sync, area, true); }

// Maintenance calls fall back to true, so without a module a write is never blocked.
bool IndexKeysComputable(int area) { return CallHook(&IndexHooks::keysComputable, area, true); }
bool IndexAppendKey(int area) { return CallHook(&IndexHooks::appendKey, area, true); }
bool IndexStoreKeys(int area) { return CallHook(&IndexHooks::storeKeys, area, true); }
bool IndexUpdateKeys(int area) { return CallHook(&IndexHooks::updateKeys, area, true); }
bool IndexReindex(int area) { return CallHook(&IndexHooks::reindex, area, true); }
void IndexCloseAll(int area) { CallProcedure(&IndexHooks::closeAll, area); }
bool IndexLockSemaphore(int area) { return CallHook(&IndexHooks::lockSemaphore, area, true); }
void IndexUnlockSemaphore(int area) { CallProcedure(&IndexHooks::unlockSemaphore, area); }

} // namespace xbase

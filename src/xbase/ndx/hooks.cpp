// The index module as the table layer sees it: navigation in key order and the upkeep
// of every open index of an area when records are appended, replaced or packed.

#include <map>
#include <memory>
#include <string>

#include "xbase/base/errors.h"
#include "xbase/table/index_hooks.h"
#include "xbase/ndx/module.h"
#include "xbase/ndx/semaphore.h"
#include "xbase/table/table.h"

namespace xbase {

namespace {

std::map<int, std::unique_ptr<IndexSemaphore>> g_semaphores;

template <typename Step>
std::int32_t Navigate(int area, Step step)
{
    NdxIndex* index = ControllingIndex(area);
    if (index == nullptr)
        return 0;
    const std::int32_t recNo = step(*index);
    if (recNo < 0 || recNo > Area(area).table.recordCount) {
        index->reportDamage("(Datensatz " + std::to_string(recNo) + " außerhalb der Datenbank)", "GetNode");
        return 0;
    }
    return recNo;
}

bool HookActive(int area)
{
    return ControllingIndex(area) != nullptr;
}

bool HookAnyOpen(int area)
{
    for (const auto& slot : IndexesOf(area).slots)
        if (slot)
            return true;
    return false;
}

std::int32_t HookFirst(int area) { return Navigate(area, [](NdxIndex& i) { return i.first(); }); }
std::int32_t HookLast(int area) { return Navigate(area, [](NdxIndex& i) { return i.last(); }); }
std::int32_t HookNext(int area) { return Navigate(area, [](NdxIndex& i) { return i.next(); }); }
std::int32_t HookPrior(int area) { return Navigate(area, [](NdxIndex& i) { return i.prior(); }); }

bool HookSync(int area)
{
    return SyncIndexOfArea(area);
}

// The trailer follows the table, so that a changed table shows in IndexInfo.
bool FinishChange(int area, NdxIndex& index)
{
    index.anchor.recordCount = Area(area).table.recordCount;
    return index.writeAnchor();
}

// Builds the current record's key for every open index and hands it to change; the first
// failure ends the round, since the report already tells what went wrong.
template <typename KeyChange>
bool ChangeKeysOfRecord(int area, KeyChange change)
{
    const auto recNo = static_cast<std::uint32_t>(Area(area).table.recNo);
    for (auto& index : IndexesOf(area).slots) {
        if (!index)
            continue;
        std::string key;
        if (!index->buildKey(key, "AppendNewKey") || !change(*index, key, recNo))
            return false;
    }
    return SyncIndexOfArea(area);
}

// Every open index's key for the record image, before anything is written: a key that
// cannot be computed refuses the change while the file is still as it was.
bool HookKeysComputable(int area)
{
    for (auto& index : IndexesOf(area).slots) {
        std::string key;
        if (index && !index->buildKey(key, "AppendNewKey"))
            return false;
    }
    return true;
}

bool HookAppendKey(int area)
{
    return ChangeKeysOfRecord(area, [area](NdxIndex& index, const std::string& key, std::uint32_t recNo) {
        return index.insertKey(key, recNo) && FinishChange(area, index);
    });
}

bool HookStoreKeys(int area)
{
    bool ok = true;
    for (auto& index : IndexesOf(area).slots)
        if (index)
            ok = ok && index->buildKey(index->storedKey, "StoreCurrentKeys");
    return ok;
}

// An unchanged key leaves its index alone.
bool HookUpdateKeys(int area)
{
    return ChangeKeysOfRecord(area, [area](NdxIndex& index, const std::string& key, std::uint32_t recNo) {
        return key == index.storedKey ||
               (index.removeKey(index.storedKey, recNo) && index.insertKey(key, recNo) && FinishChange(area, index));
    });
}

bool HookReindex(int area)
{
    (void)area;
    return Reindex();
}

void HookCloseAll(int area)
{
    CloseIndexesOf(area);
    g_semaphores.erase(area);
}

IndexSemaphore& SemaphoreOf(int area)
{
    auto& semaphore = g_semaphores[area];
    if (!semaphore)
        semaphore = std::make_unique<IndexSemaphore>(Area(area).table.fileName);
    return *semaphore;
}

// Only a shared table needs the semaphore; an exclusive one has no one to wait for.
bool NeedsSemaphore(int area)
{
    return LocksTakeEffect(Area(area));
}

bool HookLockSemaphore(int area)
{
    if (!NeedsSemaphore(area))
        return true;
    if (!SemaphoreOf(area).act(SemaphoreAction::LockSemaphore))
        return false;
    // Another process may have changed the tree since we last looked.
    for (auto& index : IndexesOf(area).slots)
        if (index)
            index->cache.clear();
    return true;
}

void HookUnlockSemaphore(int area)
{
    if (NeedsSemaphore(area))
        SemaphoreOf(area).act(SemaphoreAction::UnlockSemaphore);
}

const IndexHooks kNdxHooks = [] {
    IndexHooks h;
    h.active = HookActive;
    h.anyOpen = HookAnyOpen;
    h.first = HookFirst;
    h.last = HookLast;
    h.next = HookNext;
    h.prior = HookPrior;
    h.sync = HookSync;
    h.keysComputable = HookKeysComputable;
    h.appendKey = HookAppendKey;
    h.storeKeys = HookStoreKeys;
    h.updateKeys = HookUpdateKeys;
    h.reindex = HookReindex;
    h.closeAll = HookCloseAll;
    h.lockSemaphore = HookLockSemaphore;
    h.unlockSemaphore = HookUnlockSemaphore;
    return h;
}();

} // namespace

void InstallNdx()
{
    InstallIndexHooks(&kNdxHooks);
}

} // namespace xbase

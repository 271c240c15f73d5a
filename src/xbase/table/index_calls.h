#pragma once
// Calls into the installed index module on behalf of one work area. Each is harmless
// without an installed module or without an open index, so that the table layer works
// in physical order then.

#include <cstdint>

namespace xbase {

bool IndexOrderActive(int area);     // a controlling index decides the order
bool IndexesToMaintain(int area);    // some index is open and needs its keys kept

std::int32_t IndexFirst(int area);   // 0 when the index has no entry there
std::int32_t IndexLast(int area);
std::int32_t IndexNext(int area);
std::int32_t IndexPrior(int area);
void IndexSync(int area);

bool IndexKeysComputable(int area);
bool IndexAppendKey(int area);
bool IndexStoreKeys(int area);
bool IndexUpdateKeys(int area);
bool IndexReindex(int area);
void IndexCloseAll(int area);
bool IndexLockSemaphore(int area);
void IndexUnlockSemaphore(int area);

} // namespace xbase

#pragma once
// The table layer's door to the index module. Without installed hooks, or without an
// open controlling index in the area, every table operation works in physical order.
// All hooks work on the given work area number; the table layer has selected it.

#include <cstdint>

namespace xbase {

struct IndexHooks {
    bool (*active)(int area) = nullptr;              // a controlling index is set
    bool (*anyOpen)(int area) = nullptr;             // any index is open (maintenance)
    // Navigation: the record number of the entry reached, or 0 when the index cannot
    // move further (index BOF/EOF).
    std::int32_t (*first)(int area) = nullptr;
    std::int32_t (*last)(int area) = nullptr;
    std::int32_t (*next)(int area) = nullptr;
    std::int32_t (*prior)(int area) = nullptr;
    bool (*sync)(int area) = nullptr;                // position on the current record
    // Maintenance: after Append; before Replace (the old record is in the buffer);
    // after Replace; after Pack; when the area closes.
    bool (*keysComputable)(int area) = nullptr;     // before a write: every key can be built
    bool (*appendKey)(int area) = nullptr;
    bool (*storeKeys)(int area) = nullptr;
    bool (*updateKeys)(int area) = nullptr;
    bool (*reindex)(int area) = nullptr;
    void (*closeAll)(int area) = nullptr;
    bool (*lockSemaphore)(int area) = nullptr;
    void (*unlockSemaphore)(int area) = nullptr;
};

void InstallIndexHooks(const IndexHooks* hooks);
const IndexHooks* IndexModule();     // nullptr when none installed

} // namespace xbase

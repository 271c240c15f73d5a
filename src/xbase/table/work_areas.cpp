/*
 * Holds the fixed set of work areas and the number of the current one, which Select changes and
 * CurrentArea, CloseArea and TableCodePage read. Area gives any area by number, and
 * FindAreaByAlias looks among open areas only. Closing an area shuts its indexes and then its
 * table, disposes its compiled conditions and resets it to empty.
 */
#include <array>
#include <string>

#include "xbase/base/errors.h"
#include "xbase/table/index_calls.h"
#include "xbase/base/text.h"
#include "xbase/table/table_support.h"

namespace xbase {

namespace {

std::array<WorkArea, kWorkAreaCount> areas;
// Numbers are 1-based; area 1 is current until Select chooses another.
int currentArea = 1;

bool ValidAreaNumber(int n) { return n >= 1 && n <= kWorkAreaCount; }

int FirstEmptyArea()
{
    for (int n = 1; n <= kWorkAreaCount; ++n)
        if (!Area(n).isOpen())
            return n;
    return 0;
}

// Indexes go before the table they belong to; the conditions are disposed even when no table is
// open.
void CloseAreaNumber(int n)
{
    WorkArea& area = Area(n);
    if (area.isOpen()) {
        IndexCloseAll(n);
        CloseDbf(area.table);
    }
    DisposeCondition(area.filterExpr);
    DisposeCondition(area.whileExpr);
    area = WorkArea{};
}

} // namespace

TableSettings& tableSettings()
{
    static TableSettings settings;
    return settings;
}

bool Select(int n)
{
    // Select(0) takes the lowest-numbered area without a table and fails when every area is open.
    if (n == 0) {
        const int empty = FirstEmptyArea();
        if (empty == 0) {
            ReportError(errc::kInvalidParameter, "Kein Arbeitsbereich frei [Select(0)]");
            return false;
        }
        currentArea = empty;
        return true;
    }
    if (!ValidAreaNumber(n)) {
        ReportError(errc::kInvalidParameter, "Ungültiger Arbeitsbereich = [Select(" + std::to_string(n) + ")]");
        return false;
    }
    currentArea = n;
    return true;
}

int CurrentAreaNumber() { return currentArea; }

// Select lets only valid numbers in, so the current area needs no check of its own.
WorkArea& CurrentArea() { return areas[static_cast<std::size_t>(currentArea - 1)]; }

CodePage TableCodePage() { return CurrentArea().table.codePage; }

WorkArea& Area(int n)
{
    // A number outside the array gets a slot that stays empty, never memory beside it.
    static WorkArea outside;
    if (!ValidAreaNumber(n)) {
        // Reset on each call, so whatever a caller wrote into it last time is gone.
        outside = WorkArea{};
        return outside;
    }
    return areas[static_cast<std::size_t>(n - 1)];
}

int FindAreaByAlias(std::string_view alias)
{
    for (int n = 1; n <= kWorkAreaCount; ++n)
        if (Area(n).isOpen() && SameNameIgnoringCase(Area(n).alias, alias))
            return n;
    return 0;
}

void CloseArea() { CloseAreaNumber(currentArea); }

void CloseAllAreas()
{
    for (int n = 1; n <= kWorkAreaCount; ++n)
        CloseAreaNumber(n);
}

} // namespace xbase

#pragma once
// Upkeep of a data file's own index (base + ".ndx"): checked after every open and rebuilt
// silently when it is missing, stale or unreadable.

#include <functional>
#include <string>

#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

inline constexpr const char* kIndexPanelText = "Die Indexdatei wird neu erstellt";

// How a window shows the rebuild; every member may be left empty.
struct IndexPanel {
    std::function<void(const std::string& text)> show;
    std::function<void()> processPendingPaint;
    std::function<void()> hide;
};

std::string IndexFileOf(const std::string& dataFileBase);

// Rebuilds the index file of the open table from its records.
void MacheIndex(xbase::TTzODbf& table, const std::string& dataFileBase, const IndexPanel& panel = {});

// Rebuilds the index when its file is missing, its stored record count or key differs
// from the table's, its pages do not hold every record's key, or it fails to open;
// leaves it open as the only, controlling index.
void Pruefe_Index(xbase::TTzODbf& table, const std::string& dataFileBase, const IndexPanel& panel = {});

} // namespace bookkeeping

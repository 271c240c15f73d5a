#pragma once
// Reading tables of a given size for the benchmarks, made once and kept in a scratch folder
// so that repeated runs measure the engine, not the set-up.

#include <cstdint>
#include <memory>
#include <string>

#include "xbase/component/tz_dbf.h"

namespace benchdata {

std::string ScratchFile(const std::string& name);
// A table of `records` readings in date order (three readings a day), with its index.
std::string ReadingTable(std::int64_t records);
std::string ReadingIndex(std::int64_t records);
// Fills a fresh reading table with `records` readings through Append.
void AppendReadings(const std::string& file, std::int64_t records);
void PinSettings();
// The reading table of `records` readings opened as the main window opens it: exclusive,
// deleted records hidden, with its index as the controlling order.
std::unique_ptr<xbase::TTzDbf> OpenReadingFile(std::int64_t records);

} // namespace benchdata

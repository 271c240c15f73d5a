#pragma once
// BerechneAblesungen: rebuilds every derived field of every reading from the dates, the
// meter counts and the tariff fields, in date order, and renumbers the readings.

#include <functional>
#include <string>

#include "xbase/component/tz_odbf.h"

namespace bookkeeping {

inline constexpr const char* kRecalcPanelText = "Die Daten werden aufbereitet!";

// How a window shows the run; every member may be left empty.
struct RecalcProgress {
    std::function<void(const std::string& text)> show;
    std::function<void(int percent)> setPosition;
    // Lets the window repaint the panel once per record (no user input).
    std::function<void()> processPendingPaint;
    std::function<void()> hide;
};

struct RecalcResult {
    // The first reading's date as date text: the supplier reading date.
    std::string supplierReadingDate;
    // False when an engine error (with error raising off) ended the run early or the
    // changed readings could not all be written.
    bool completed = true;
};

// True when the current record is a clean start record: number 1, old count equal to
// the new one, no consumption, costs or payments. Opening a file recalculates otherwise.
bool IsCleanStartRecord(xbase::TTzODbf& table);

// Works on the whole file whatever filter is set; the filter is put back afterwards.
// The table is left at end of file.
RecalcResult BerechneAblesungen(xbase::TTzODbf& table, const RecalcProgress& progress = {});

} // namespace bookkeeping

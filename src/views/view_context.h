#pragma once
// What the list and the chart need from the main window: the open table, the texts of the
// utility kind and the currency, the file's first reading date and the progress panel.

#include <QString>

#include "bookkeeping/core/recalculation.h"

namespace xbase {
class TTzODbf;
}

namespace pelumo {

struct ViewContext {
    xbase::TTzODbf* table = nullptr;
    QString kindName;          // "Strom", "Wasser", "Gas"
    QString unitText;          // "kWh", "m³"
    QString currencyText;      // "DM", "EUR", ...
    // The date of the file's first reading in display form, taken before any filter; the
    // days of the first shown reading count from it.
    QString firstReadingDate;
    bookkeeping::RecalcProgress progress;
};

} // namespace pelumo

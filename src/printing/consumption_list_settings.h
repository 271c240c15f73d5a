#pragma once
// What the consumption list needs to know of the program besides the open table: the
// utility kind's name and unit, the currency, the open data file and the program folder.

#include <QString>

#include <functional>

namespace pelumo {

struct ConsumptionListSettings {
    QString kindName;          // "Strom", "Wasser" or "Gas"
    QString unitText;          // "kWh" or "m³"
    QString currencyText;      // "EUR"
    QString dataFileName;      // the open data file, with or without folder and extension
    QString programFolder;     // where the preview's file dialogs start
    // Called when the user leaves the preview with "Zurück" (the main window's
    // preview-return flag).
    std::function<void()> previewReturned;
};

} // namespace pelumo

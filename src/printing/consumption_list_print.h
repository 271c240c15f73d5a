#pragma once
// "Liste drucken": the printed list of the open table's readings (those that pass its
// filter) in the print preview, from which it is printed or saved.

class QWidget;

namespace xbase {
class TTzDbf;
}

namespace pelumo {

struct ConsumptionListSettings;

// Builds the list from the first reading on and shows it in the preview over parent;
// returns when the preview closes, with the table back on the reading it stood on and
// its controls showing it again. With no reading to list the user is told so.
void ShowConsumptionListPreview(QWidget* parent, xbase::TTzDbf& table,
                                const ConsumptionListSettings& settings);

} // namespace pelumo

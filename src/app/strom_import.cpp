// "Ablesungen importieren…": readings kept in a spreadsheet brought into the open file.
#include "app/strom.h"

#include "bookkeeping/dialogs/reading_import_command.h"

#include <QStandardPaths>
#include <QTabWidget>

namespace pelumo {

void TStrom::MenuImportierenClick()
{
    if (!StromDBF.Active())
        return;
    // Spreadsheets keep their files among the user's documents, not in the kind folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!ImportReadings(this, StromDBF, documents, [this] { Neuberechnung(); }))
        return;
    DatenGeaendert();
    // The imported readings are seen where new readings are: the entry tab, last reading.
    if (PageControl1->currentWidget() != Eingabe)
        PageControl1->setCurrentWidget(Eingabe);
    UpdateNavigation();
}

} // namespace pelumo

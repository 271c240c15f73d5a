// The list and chart pages, and the commands whose windows live in other parts of the
// program: readings, tariff changes, filter, currency, printing and the chart's buttons.
#include "app/strom.h"

#include "app/about_box.h"
#include "controls/program_state.h"
#include "controls/ui_services.h"
#include "printing/consumption_list_print.h"
#include "printing/consumption_list_settings.h"

#include <QVBoxLayout>

namespace pelumo {

// The list tab ----------------------------------------------------------------------------

void TStrom::FillListe() {}

void TStrom::RefreshListe() {}

void TStrom::BtnListeDruckenClick()
{
    if (!StromDBF.Active())
        return;
    const ProgramState& program = Program();
    ConsumptionListSettings settings;
    settings.kindName = program.kindName;
    settings.unitText = program.unitText;
    settings.currencyText = program.currencyText;
    settings.dataFileName = program.dataFileBase + QStringLiteral(".dbf");
    settings.programFolder = program.programFolder;
    settings.previewReturned = [this] { PreviewReturn = true; };
    ShowConsumptionListPreview(this, StromDBF, settings);
}

// The chart tab ---------------------------------------------------------------------------

void TStrom::ComputeGrafik() {}

void TStrom::RefreshGrafik() {}

void TStrom::FillAnzeige(const QStringList&) {}

void TStrom::BtnCopyBitmapClick() {}

void TStrom::BtnCopyDataClick() {}

void TStrom::BtnPrintClick() {}

void TStrom::BtnShowAreaClick() {}

void TStrom::BtnShowBarClick() {}

void TStrom::BtnShowLinesClick() {}

void TStrom::Btn3DClick() {}

void TStrom::BtnAnzeigeClick() {}

// Readings, tariff, filter and currency -----------------------------------------------------

void TStrom::BtnNeuClick() {}

void TStrom::BtnAendernClick() {}

void TStrom::BtnLoeschenClick() {}

void TStrom::EWerkDaten1Click() {}

void TStrom::Waehrung1Click() {}

void TStrom::BtnFilterClick() {}

bool TStrom::FilterAusschalten() { return false; }

// Program --------------------------------------------------------------------------------

void TStrom::MenuSchliessenClick()
{
    close();
}

void TStrom::Hilfe2Click()
{
    ShowHelp(kHelpWindow);
}

void TStrom::ber1Click()
{
    Ui().execDialog(AboutBox);
}

} // namespace pelumo

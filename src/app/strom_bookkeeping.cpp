// The bookkeeping commands of the main window: readings, tariff and supplier data, the
// date filter and the currency symbol. The work is in BookkeepingCommands; this file
// tells it what it needs of the window.
#include "app/strom.h"

#include "app/entry_tab.h"
#include "bookkeeping/dialogs/bookkeeping_commands.h"
#include "controls/program_state.h"
#include "controls/qn_edit.h"

#include <QLineEdit>
#include <QTabWidget>

namespace pelumo {

void TStrom::createBookkeeping()
{
    MainWindowHooks hooks;
    hooks.window = this;
    hooks.table = &StromDBF;
    hooks.navigator = TzNavigator1;
    hooks.unitText = [] { return Program().unitText; };
    hooks.supplierReadingDate = [] { return Program().firstReadingDate; };
    hooks.recalculate = [this] { Neuberechnung(); };
    hooks.dataChanged = [this] { DatenGeaendert(); };
    hooks.showBalance = [this] { ZeigeSaldo(); };
    hooks.updateNavigation = [this] { UpdateNavigation(); };
    hooks.showSupplierReadingDate = [this] { EingabeFelder->EditEWerkDatum->setText(Program().firstReadingDate); };
    hooks.showEntryTab = [this] { showEntryTab(); };
    hooks.currencyChanged = [this](const QString& symbol) {
        Program().currencyText = symbol;
        ApplyKindCaptions();
    };
    // The shown tab's view is rebuilt at once, the others when they are next shown.
    hooks.refreshActiveView = [this] {
        DatenGeaendert();
        SetzeSchalter();
    };
    hooks.filterButtons = {BtnFilter1, BtnFilter2, BtnFilter3};
    hooks.filterText = FilterText;
    bookkeeping_ = std::make_unique<BookkeepingCommands>(std::move(hooks));
}

void TStrom::BtnNeuClick() { bookkeeping_->BtnNeuClick(); }

void TStrom::BtnAendernClick() { bookkeeping_->BtnAendernClick(); }

void TStrom::BtnLoeschenClick() { bookkeeping_->BtnLoeschenClick(); }

void TStrom::EWerkDaten1Click()
{
    const QObject* item = sender();
    bookkeeping::ChangeMode mode = bookkeeping::ChangeMode::SupplierData;
    if (item == Grundpreis1)
        mode = bookkeeping::ChangeMode::BasePrice;
    else if (item == PreisproKWh1)
        mode = bookkeeping::ChangeMode::PricePerUnit;
    else if (item == AbschlagproMonat1)
        mode = bookkeeping::ChangeMode::Instalment;
    else if (item == MWSt1)
        mode = bookkeeping::ChangeMode::TaxRate;
    bookkeeping_->EWerkDaten1Click(mode);
}

void TStrom::Waehrung1Click() { bookkeeping_->Waehrung1Click(); }

void TStrom::BtnFilterClick() { bookkeeping_->BtnFilterClick(); }

bool TStrom::FilterAusschalten()
{
    if (!bookkeeping_->FilterActive())
        return false;
    bookkeeping_->RemoveFilter();
    return true;
}

} // namespace pelumo

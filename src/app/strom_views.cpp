// The list and chart pages with their toolbars' commands, printing, help and the end.
#include "app/strom.h"

#include "app/about_box.h"
#include "controls/program_state.h"
#include "controls/ui_services.h"
#include "printing/consumption_list_print.h"
#include "printing/consumption_list_settings.h"
#include "views/chart_fx.h"
#include "views/chart_page.h"
#include "views/reading_grid.h"

#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelumo {

// The list tab ----------------------------------------------------------------------------

namespace {

ViewContext ContextOf(TStrom& window)
{
    ViewContext context;
    context.table = &window.StromDBF;
    context.kindName = Program().kindName;
    context.unitText = Program().unitText;
    context.currencyText = Program().currencyText;
    context.firstReadingDate = Program().firstReadingDate;
    context.progress = window.RecalcProgressHooks();
    return context;
}

} // namespace

void TStrom::createViews()
{
    Grid = new TReadingGrid(Liste);
    ListePage()->addWidget(Grid);
    connect(Grid, &TReadingGrid::GridDblClick, this, [this] { PageControl1->setCurrentWidget(Eingabe); });
    connect(Grid, &TReadingGrid::CurrentReadingChanged, this, &TStrom::ZeigeSaldo);
    ToolbarListe->insertAction(BtnFilter2, Grid->ExportAction());

    ChartSeite = new TChartPage(Grafik);
    GrafikPage()->addWidget(ChartSeite);
    ChartSeite->UseBtn3D(Btn3D);
}

void TStrom::FillListe()
{
    Grid->SetListStale(true);
    Grid->SetContext(ContextOf(*this));
    Grid->SetzeGrid();
}

void TStrom::RefreshListe()
{
    Grid->SetListStale(ListeVeraltet);
    Grid->setFocus();
}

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

void TStrom::ComputeGrafik()
{
    ChartSeite->SetContext(ContextOf(*this));
    ChartSeite->ZeigeGrafik();
}

void TStrom::RefreshGrafik()
{
    ChartSeite->Chart().update();
}

void TStrom::FillAnzeige(const QStringList& items)
{
    ChartSeite->SetzeAnzeigeTexte(items);
}

void TStrom::BtnCopyBitmapClick() { ChartSeite->BtnCopyBitmapClick(); }

void TStrom::BtnCopyDataClick() { ChartSeite->BtnCopyDataClick(); }

void TStrom::BtnPrintClick() { ChartSeite->BtnPrintClick(); }

void TStrom::BtnShowAreaClick() { ChartSeite->BtnShowAreaClick(); }

void TStrom::BtnShowBarClick() { ChartSeite->BtnShowBarClick(); }

void TStrom::BtnShowLinesClick() { ChartSeite->BtnShowLinesClick(); }

void TStrom::Btn3DClick() { ChartSeite->Btn3DClick(); }

void TStrom::BtnAnzeigeClick() { ChartSeite->BtnAnzeigeClick(); }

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

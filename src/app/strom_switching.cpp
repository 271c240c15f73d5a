// Tab switching, the texts that follow the kind of supply and the change of kind.
#include "app/strom.h"

#include "app/entry_tab.h"
#include "app/programm_wahl.h"
#include "controls/program_state.h"
#include "controls/ui_services.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>

namespace pelumo {

void TStrom::setEntryItemsEnabled(bool enabled)
{
    for (QAction* item : {MenuNeu, MenuAendern, MenuLoeschen, MenuAnfang, MenuVor, MenuZurueck, MenuEnde})
        item->setEnabled(enabled);
}

void TStrom::showToolbar(QToolBar* toolbar)
{
    toolbar->show();
}

// Brings toolbars, menu items and the active tab up to date. The list and the chart are
// rebuilt only when their tab is shown after the data changed; meanwhile the tabs cannot
// be switched.
void TStrom::SetzeSchalter()
{
    StromDBF.DisableControls();
    for (QToolBar* bar : {ToolbarEingabe, ToolbarListe, ToolbarGrafik})
        bar->hide();
    QWidget* tab = PageControl1->currentWidget();
    const bool entry = tab == Eingabe;
    if (entry) {
        PageControl1->setProperty("helpContext", kHelpEingabe);
        showToolbar(ToolbarEingabe);
        setEntryItemsEnabled(true);
        ZeigeSaldo();
    } else {
        setEntryItemsEnabled(false);
    }
    if (tab == Grafik) {
        PageControl1->setProperty("helpContext", kHelpGrafik);
        showToolbar(ToolbarGrafik);
        StatusPanel1->clear();
        if (GrafikVeraltet) {
            PageControl1->setEnabled(false);
            ComputeGrafik();
            PageControl1->setEnabled(true);
            GrafikVeraltet = false;
        }
        RefreshGrafik();
    }
    if (tab == Liste) {
        PageControl1->setProperty("helpContext", kHelpListe);
        showToolbar(ToolbarListe);
        if (ListeVeraltet) {
            PageControl1->setEnabled(false);
            BusyCursor busy;
            FillListe();
            PageControl1->setEnabled(true);
            ListeVeraltet = false;
        }
        // Also after a fill: the chart tab leaves the status display empty.
        ZeigeSaldo();
        RefreshListe();
    }
    PageControl1->setEnabled(true);
    StromDBF.EnableControls();
}

void TStrom::showEntryTab()
{
    {
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentWidget(Eingabe);
    }
    SetzeSchalter();
}

void TStrom::PageControl1Change()
{
    SetzeSchalter();
}

// Alt+E, Alt+L, Alt+G: the item's tag names the tab; the active tab's own key does nothing.
void TStrom::HotKeyAuswahl()
{
    auto* item = qobject_cast<QAction*>(sender());
    if (item == nullptr)
        return;
    const QString caption = QString(item->text()).remove(QLatin1Char('&'));
    if (caption == PageControl1->tabText(PageControl1->currentIndex()))
        return;
    const QSignalBlocker quiet(PageControl1);
    PageControl1->setCurrentIndex(item->data().toInt());
    SetzeSchalter();
}

void TStrom::ApplyKindCaptions()
{
    const ProgramState& program = Program();
    updateTitle();
    EingabeFelder->setUnitText(program.unitText);
    EingabeFelder->setCurrencyText(program.currencyText);
    PreisproKWh1->setText(QStringLiteral("&Preis pro ") + program.unitText);
    FillAnzeige({QStringLiteral("&1. in ") + program.unitText,
                 QStringLiteral("&2. in ") + program.unitText + QStringLiteral(" / Tag"),
                 QStringLiteral("&3. in ") + program.currencyText,
                 QStringLiteral("&4. in ") + program.currencyText + QStringLiteral(" / Tag"),
                 QStringLiteral("&5. in Plus Minus")});
}

// Shows the selection again; when no data file of the new kind ends up open, the
// previous kind comes back with its captions, and its file stays open.
void TStrom::Programmwechseln1Click()
{
    const QString kindName = Program().kindName;
    const QString unitText = Program().unitText;
    const QString openBefore = Program().dataFileBase;
    Ui().execDialog(ProgrammWahl);
    if (ProgrammWahl->Auswahl == TProgrammWahl::WahlBeenden)
        return;
    ApplyKindCaptions();
    OpenOrCreateDataFile();
    if (!StromDBF.Active() || Program().dataFileBase == openBefore) {
        Program().kindName = kindName;
        Program().unitText = unitText;
    }
    ApplyKindCaptions();
}

} // namespace pelumo

#pragma once
// The main window: one open data file (StromDBF), the entry, list and chart tabs, the
// menus, the three toolbars and the status line. Its work is split over several files:
//   strom.cpp             construction, window parts, status line, hints, title
//   strom_commands.cpp    menus, toolbars, shortcuts, help contexts (the command table)
//   strom_switching.cpp   SetzeSchalter, HotKeyAuswahl, kind captions, Programm wechseln
//   strom_files.cpp       opening, creating, deleting, reorganising, recalculating
//   strom_navigation.cpp  record navigation and the balance
//   strom_views.cpp       the list and chart pages and the bookkeeping dialogs' commands

#include <QMainWindow>
#include <QPointer>

#include <memory>

#include "bookkeeping/core/index_upkeep.h"
#include "bookkeeping/core/recalculation.h"
#include "xbase/component/tz_dbf.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QVBoxLayout;

namespace pelumo {

class BookkeepingCommands;
class EntryTab;
class HelpWindow;
class StatusPanel;
class TTzNavigator;
class TAboutBox;
class TProgrammWahl;
class TReadingGrid;
class TChartPage;

class TStrom : public QMainWindow {
    Q_OBJECT
public:
    // Help contexts of the window and its tabs.
    static constexpr int kHelpWindow = 1;
    static constexpr int kHelpEingabe = 55;
    static constexpr int kHelpListe = 10;
    static constexpr int kHelpGrafik = 11;

    explicit TStrom(QWidget* parent = nullptr);
    ~TStrom() override;

    // The open data file: exclusive, deleted readings hidden.
    xbase::TTzDbf StromDBF{"StromDBF"};

    // Window parts ------------------------------------------------------------------------
    QTabWidget* PageControl1 = nullptr;
    QWidget* Eingabe = nullptr;
    QWidget* Liste = nullptr;     // the list view goes into ListePage()
    QWidget* Grafik = nullptr;    // the chart view goes into GrafikPage()
    EntryTab* EingabeFelder = nullptr;
    QLabel* FilterText = nullptr;
    QToolBar* ToolbarEingabe = nullptr;
    QToolBar* ToolbarListe = nullptr;
    QToolBar* ToolbarGrafik = nullptr;
    QLabel* StatusPanel0 = nullptr;   // long part of the current hint
    QLabel* StatusPanel1 = nullptr;   // position of the current reading, "   3 / 5"
    QTimer* CloseTimer = nullptr;
    StatusPanel* PanelGauge = nullptr;
    StatusPanel* PanelIndex = nullptr;
    // Carries out the record moves and deletions; never visible.
    TTzNavigator* TzNavigator1 = nullptr;
    TProgrammWahl* ProgrammWahl = nullptr;
    TAboutBox* AboutBox = nullptr;
    TReadingGrid* Grid = nullptr;       // the list, in the list tab
    TChartPage* ChartSeite = nullptr;   // Chart1 with its selection panel, in the chart tab

    // Menu items ("Datei", "Bearbeiten", "Einstellungen", "Hilfe", the hidden tab keys).
    QAction *MenuNeueDatei, *MenuDateiLoeschen, *MenuDateioeffnen, *Programmwechseln1, *MenuNeu,
        *MenuAendern, *MenuLoeschen, *MenuAnfang, *MenuZurueck, *MenuVor, *MenuEnde, *MenuSchliessen;
    QAction* MenuImportieren = nullptr;   // "Ablesungen importieren…"
    QAction *Datenreorganisieren1, *Neuberechnen1;
    QAction *VersorgerDaten1, *Grundpreis1, *PreisproKWh1, *AbschlagproMonat1, *MWSt1, *Whrungszeichen1;
    QAction *Hilfe2, *ber1;
    QAction *Eingabe1, *Liste1, *Grafik1;
    // Toolbar buttons.
    QAction *BtnAnfang, *BtnZurueck, *BtnVor, *BtnEnde, *BtnNeu, *BtnAendern, *BtnLoeschen,
        *BtnFilter1, *BtnZurueck1;
    QAction *BtnListeDrucken, *BtnFilter2, *BtnZurueck2;
    QAction *BtnCopyBitmap, *BtnCopyData, *BtnPrint, *BtnShowArea, *BtnShowBar, *BtnShowLine,
        *Btn3D, *BtnAnzeige, *BtnFilter3, *BtnZurueck3;

    // Window state ------------------------------------------------------------------------
    bool PreviewReturn = false;   // set by the print preview's back button
    bool ListeVeraltet = true;    // the list must be rebuilt when next shown
    bool GrafikVeraltet = true;   // the chart must be rebuilt when next shown
    bool OpenDone = false;        // the last "Datei öffnen" ended with a file chosen
    QString FilterVon = QStringLiteral("erster Ablesung");
    QString FilterBis = QStringLiteral("letzte Ablesung");

    // Operations other windows use ---------------------------------------------------------
    void SetzeSchalter();
    void ApplyKindCaptions();
    void ZeigeSaldo();
    // Copies the navigator's enabled states onto the toolbar and shows the balance.
    void UpdateNavigation();
    void CopyNavigatorStates();
    void Pruefe_Index();
    void MacheIndex();
    // BerechneAblesungen on StromDBF with the progress panel; keeps the supplier date.
    void Neuberechnung();
    // Marks list and chart for rebuilding.
    void DatenGeaendert();
    // The panels as the bookkeeping core wants them.
    bookkeeping::IndexPanel IndexPanelHooks();
    bookkeeping::RecalcProgress RecalcProgressHooks();
    QVBoxLayout* ListePage() const;
    QVBoxLayout* GrafikPage() const;
    // The data file part of the title, " - Datei: name".
    QString DateiTitel() const { return dateiTitel_; }
    // Opens the help window on a topic.
    void ShowHelp(int context);

public slots:
    void FormActivate();
    void PageControl1Change();
    void HotKeyAuswahl();
    void CloseTimerTimer();
    // Datei
    void NeueDatei1Click();
    void MenuDateiLoeschenClick();
    void MenuDateioeffnenClick();
    void Programmwechseln1Click();
    void BtnNeuClick();
    void BtnAendernClick();
    void BtnLoeschenClick();
    void MenuImportierenClick();
    void BtnAnfangClick();
    void BtnZurueckClick();
    void BtnVorClick();
    void BtnEndeClick();
    void MenuSchliessenClick();
    // Bearbeiten
    void Datenreorganisieren1Click();
    void Neuberechnen1Click();
    // Einstellungen
    void EWerkDaten1Click();
    void Waehrung1Click();
    // Hilfe
    void Hilfe2Click();
    void ber1Click();
    // Toolbars of the list and chart tabs
    void BtnFilterClick();
    void BtnListeDruckenClick();
    void BtnCopyBitmapClick();
    void BtnCopyDataClick();
    void BtnPrintClick();
    void BtnShowAreaClick();
    void BtnShowBarClick();
    void BtnShowLinesClick();
    void Btn3DClick();
    void BtnAnzeigeClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void createParts();
    void createStatusLine();
    void createActions();
    void createMenus();
    void createToolbars();
    void createTabKeys();
    void showEntryTab();
    QAction* menuItem(const QString& caption, const QKeySequence& shortcut, int helpContext,
                      void (TStrom::*handler)());
    QAction* toolButton(const QString& objectName, const QString& icon, const QString& shortHint,
                        const QString& longHint, void (TStrom::*handler)());
    void setEntryItemsEnabled(bool enabled);
    void showToolbar(QToolBar* toolbar);
    void setDateiTitel(const QString& dataFileName);
    void updateTitle();
    void ShowHint(const QString& text);
    int helpContextOf(QObject* object) const;
    // "Datei öffnen" when the kind folder holds a data file, otherwise "Neue Datei".
    void OpenOrCreateDataFile();
    bool openDataFile(const QString& dbfPath);
    bool acceptableDataFile(const QString& dbfPath);
    void afterFileReplaced();
    void loescheDatei(const QString& dbfPath);
    // The list and chart hooks (strom_views.cpp).
    void createViews();
    void FillListe();
    void RefreshListe();
    void ComputeGrafik();
    void RefreshGrafik();
    void FillAnzeige(const QStringList& items);
    // Switches an active date filter off as the filter button does; false when none was on.
    bool FilterAusschalten();
    // Readings, tariff changes, filter and currency (strom_bookkeeping.cpp).
    void createBookkeeping();

    QPointer<HelpWindow> help_;
    QString dateiTitel_;
    bool activated_ = false;
    // Gone before StromDBF, whose events it handles.
    std::unique_ptr<BookkeepingCommands> bookkeeping_;
};

} // namespace pelumo

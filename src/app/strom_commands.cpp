// The command table of the main window: every menu item with its caption, shortcut, help
// context and hint, the hidden tab keys and the three toolbars.
#include "app/strom.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>

namespace pelumo {

namespace {

// Help context numbers, stored on each menu item through menuItem. Several items share one number
// (kHelpAblesung serves four reading commands, kHelpBlaettern four navigation commands), so they
// all lead to the same help context.
constexpr int kHelpNeueDatei = 32;
constexpr int kHelpDateiLoeschen = 50;
constexpr int kHelpDateiOeffnen = 12;
constexpr int kHelpProgrammWechseln = 7;
constexpr int kHelpAblesung = 55;
constexpr int kHelpBlaettern = 42;
constexpr int kHelpBeenden = 41;
constexpr int kHelpBearbeiten = 50;
constexpr int kHelpEinstellungen = 51;
constexpr int kHelpInhalt = 1;

// Ctrl with the Ä key of a German keyboard.
const QKeySequence kCtrlAe(Qt::CTRL | Qt::Key_Adiaeresis);

// Carriage returns mark line breaks in the short hints. This turns them into newlines, so "Kopiert
// die Grafik in \rdie Zwischenablage" shows as a two-line tooltip.
QString ToolTipText(const QString& shortHint)
{
    QString text = shortHint;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Qt reads an ampersand as the mnemonic marker, so every one is removed: "Neue &Datei" becomes
// "Neue Datei". The parameter is taken by value, so remove works on a copy and the caller's
// caption stays unchanged.
QString WithoutAmpersand(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

// Builds a menu action owned by the window. An empty shortcut sequence skips setShortcut, so those
// items get no key. The handler takes no arguments, so the checked flag that triggered carries is
// dropped.
QAction* TStrom::menuItem(const QString& caption, const QKeySequence& shortcut, int helpContext,
                          void (TStrom::*handler)())
{
    auto* action = new QAction(caption, this);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // The help context is kept as the dynamic property "helpContext" on the action, where
    // property() can read it back.
    action->setProperty("helpContext", helpContext);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// Builds a toolbar action whose icon is the resource ":/pelumo/icons/<icon>.svg". The short hint
// becomes both the button text and the tooltip, and the long hint goes to the status bar.
QAction* TStrom::toolButton(const QString& objectName, const QString& icon, const QString& shortHint,
                            const QString& longHint, void (TStrom::*handler)())
{
    // The button text is the short hint with its line breaks turned into spaces and its ampersands
    // removed. For example, "Zeigt Grafik als\rBalkendiagramm" becomes the text "Zeigt Grafik als
    // Balkendiagramm", while the tooltip below keeps the two lines.
    auto* action = new QAction(QIcon(QStringLiteral(":/pelumo/icons/") + icon + QStringLiteral(".svg")),
                               WithoutAmpersand(ToolTipText(shortHint)).replace(QLatin1Char('\n'), QLatin1Char(' ')), this);
    action->setObjectName(objectName);
    action->setToolTip(ToolTipText(shortHint));
    action->setStatusTip(longHint);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// Creates every menu action and stores it in its member. createMenus adds these members to the
// menus, so it must run after this.
void TStrom::createActions()
{
    MenuNeueDatei = menuItem(QStringLiteral("Neue &Datei"), Qt::Key_F5, kHelpNeueDatei, &TStrom::NeueDatei1Click);
    MenuDateiLoeschen = menuItem(QStringLiteral("Datei lö&schen"), Qt::Key_F6, kHelpDateiLoeschen, &TStrom::MenuDateiLoeschenClick);
    MenuDateioeffnen = menuItem(QStringLiteral("Datei &öffnen"), Qt::Key_F7, kHelpDateiOeffnen, &TStrom::MenuDateioeffnenClick);
    Programmwechseln1 = menuItem(QStringLiteral("Programm &wechseln"), Qt::Key_F8, kHelpProgrammWechseln, &TStrom::Programmwechseln1Click);
    MenuNeu = menuItem(QStringLiteral("&Neue Ablesung"), Qt::CTRL | Qt::Key_N, kHelpAblesung, &TStrom::BtnNeuClick);
    MenuAendern = menuItem(QStringLiteral("Ablesung &ändern"), kCtrlAe, kHelpAblesung, &TStrom::BtnAendernClick);
    MenuLoeschen = menuItem(QStringLiteral("Ablesung &löschen"), Qt::CTRL | Qt::Key_L, kHelpAblesung, &TStrom::BtnLoeschenClick);
    // The empty sequence means menuItem sets no shortcut, so importing is reached only through the
    // menu.
    MenuImportieren = menuItem(QStringLiteral("Ablesungen &importieren…"), {}, kHelpAblesung, &TStrom::MenuImportierenClick);
    MenuAnfang = menuItem(QStringLiteral("&Anfang"), Qt::CTRL | Qt::Key_A, kHelpBlaettern, &TStrom::BtnAnfangClick);
    MenuZurueck = menuItem(QStringLiteral("&Zurückblättern"), Qt::CTRL | Qt::Key_Z, kHelpBlaettern, &TStrom::BtnZurueckClick);
    MenuVor = menuItem(QStringLiteral("&Vorblättern"), Qt::CTRL | Qt::Key_V, kHelpBlaettern, &TStrom::BtnVorClick);
    MenuEnde = menuItem(QStringLiteral("&Ende"), Qt::CTRL | Qt::Key_E, kHelpBlaettern, &TStrom::BtnEndeClick);
    MenuSchliessen = menuItem(QStringLiteral("&Beenden"), Qt::ALT | Qt::Key_F4, kHelpBeenden, &TStrom::MenuSchliessenClick);

    Datenreorganisieren1 = menuItem(QStringLiteral("&Daten reorganisieren"), {}, kHelpBearbeiten, &TStrom::Datenreorganisieren1Click);
    Neuberechnen1 = menuItem(QStringLiteral("&Neu berechnen"), {}, kHelpBearbeiten, &TStrom::Neuberechnen1Click);

    // All five supplier and tariff items share EWerkDaten1Click, which picks the change mode by
    // comparing sender() with these members. VersorgerDaten1 matches none of the comparisons and
    // so gets the default mode, SupplierData.
    VersorgerDaten1 = menuItem(QStringLiteral("&Versorger-Daten"), Qt::CTRL | Qt::ALT | Qt::Key_V, kHelpEinstellungen, &TStrom::EWerkDaten1Click);
    Grundpreis1 = menuItem(QStringLiteral("&Grundpreis"), Qt::CTRL | Qt::ALT | Qt::Key_G, kHelpEinstellungen, &TStrom::EWerkDaten1Click);
    PreisproKWh1 = menuItem(QStringLiteral("&Preis pro kWh"), Qt::CTRL | Qt::ALT | Qt::Key_P, kHelpEinstellungen, &TStrom::EWerkDaten1Click);
    AbschlagproMonat1 = menuItem(QStringLiteral("&Abschlag pro Monat"), Qt::CTRL | Qt::ALT | Qt::Key_A, kHelpEinstellungen, &TStrom::EWerkDaten1Click);
    MWSt1 = menuItem(QStringLiteral("&MWSt"), Qt::CTRL | Qt::ALT | Qt::Key_M, kHelpEinstellungen, &TStrom::EWerkDaten1Click);
    Whrungszeichen1 = menuItem(QStringLiteral("&Währungszeichen"), Qt::CTRL | Qt::ALT | Qt::Key_W, kHelpEinstellungen, &TStrom::Waehrung1Click);
    // Status tips are set here because menuItem takes none. Menu items without one show no status
    // text.
    MenuImportieren->setStatusTip(QStringLiteral("Ablesungen aus einer CSV-Datei einer Tabellenkalkulation anfügen"));
    VersorgerDaten1->setStatusTip(QStringLiteral("erste Ablesung ändern"));
    Grundpreis1->setStatusTip(QStringLiteral("Jahresgrundpreis ändern"));
    PreisproKWh1->setStatusTip(QStringLiteral("Preis pro Einheit ändern"));
    AbschlagproMonat1->setStatusTip(QStringLiteral("monatlichen Abschlag ändern"));
    MWSt1->setStatusTip(QStringLiteral("Mehrwertsteuersatz ändern"));
    Whrungszeichen1->setStatusTip(QStringLiteral("das Währungszeichen ist nur zur Anzeige"));

    Hilfe2 = menuItem(QStringLiteral("&Hilfe"), {}, kHelpInhalt, &TStrom::Hilfe2Click);
    ber1 = menuItem(QStringLiteral("&Über"), {}, kHelpInhalt, &TStrom::ber1Click);
    ber1->setStatusTip(QStringLiteral("Zeigt Informationen zum Programm"));

    // Pairs each member with its own name so every action gets an object name equal to that
    // member's name. The item field is a reference to the pointer member, so the loop reads the
    // pointers assigned above.
    const struct {
        QAction*& item;
        const char* name;
    } names[] = {
        {MenuNeueDatei, "MenuNeueDatei"}, {MenuDateiLoeschen, "MenuDateiLoeschen"},
        {MenuDateioeffnen, "MenuDateioeffnen"}, {Programmwechseln1, "Programmwechseln1"},
        {MenuNeu, "MenuNeu"}, {MenuAendern, "MenuAendern"}, {MenuLoeschen, "MenuLoeschen"},
        {MenuImportieren, "MenuImportieren"},
        {MenuAnfang, "MenuAnfang"}, {MenuZurueck, "MenuZurueck"}, {MenuVor, "MenuVor"},
        {MenuEnde, "MenuEnde"}, {MenuSchliessen, "MenuSchliessen"},
        {Datenreorganisieren1, "Datenreorganisieren1"}, {Neuberechnen1, "Neuberechnen1"},
        {VersorgerDaten1, "VersorgerDaten1"}, {Grundpreis1, "Grundpreis1"},
        {PreisproKWh1, "PreisproKWh1"}, {AbschlagproMonat1, "AbschlagproMonat1"},
        {MWSt1, "MWSt1"}, {Whrungszeichen1, "Whrungszeichen1"}, {Hilfe2, "Hilfe2"}, {ber1, "ber1"},
    };
    // The names are plain ASCII, so fromLatin1 converts them exactly.
    for (const auto& n : names)
        n.item->setObjectName(QString::fromLatin1(n.name));
    // Only these two menu items get icons.
    Hilfe2->setIcon(QIcon(QStringLiteral(":/pelumo/icons/help.svg")));
    MenuSchliessen->setIcon(QIcon(QStringLiteral(":/pelumo/icons/exit.svg")));
}

// Adds four menus to the menu bar. The file menu is split by separators into file commands,
// reading commands, navigation and quit. The menu actions are separate objects from the toolbar
// buttons, even where both call the same handler.
void TStrom::createMenus()
{
    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("MenuDatei"));
    datei->addActions({MenuNeueDatei, MenuDateiLoeschen, MenuDateioeffnen, Programmwechseln1});
    datei->addSeparator();
    datei->addActions({MenuNeu, MenuAendern, MenuLoeschen, MenuImportieren});
    datei->addSeparator();
    datei->addActions({MenuAnfang, MenuZurueck, MenuVor, MenuEnde});
    datei->addSeparator();
    datei->addAction(MenuSchliessen);

    QMenu* bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("MenuBearbeiten"));
    bearbeiten->addActions({Datenreorganisieren1, Neuberechnen1});

    QMenu* einstellungen = menuBar()->addMenu(QStringLiteral("Ein&stellungen"));
    einstellungen->setObjectName(QStringLiteral("MenuEinstellungen"));
    einstellungen->addActions({VersorgerDaten1, Grundpreis1, PreisproKWh1, AbschlagproMonat1, MWSt1, Whrungszeichen1});

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("MenuHilfe"));
    hilfe->addActions({Hilfe2, ber1});

    // Menu entries show no tooltips on hover; their status tips still appear.
    for (QMenu* menu : {datei, bearbeiten, einstellungen, hilfe})
        menu->setToolTipsVisible(false);
}

// The tab keys work through a menu that is never shown: only their shortcuts act.
void TStrom::createTabKeys()
{
    // The three tab keys share HotKeyAuswahl. Each one gets a distinct data value so the shared
    // handler can tell them apart.
    Eingabe1 = menuItem(QStringLiteral("&Eingabe"), Qt::ALT | Qt::Key_E, kHelpEingabe, &TStrom::HotKeyAuswahl);
    Liste1 = menuItem(QStringLiteral("&Liste"), Qt::ALT | Qt::Key_L, kHelpListe, &TStrom::HotKeyAuswahl);
    Grafik1 = menuItem(QStringLiteral("&Grafik"), Qt::ALT | Qt::Key_G, kHelpGrafik, &TStrom::HotKeyAuswahl);
    int tag = 0;
    for (QAction* item : {Eingabe1, Liste1, Grafik1}) {
        // The object name is derived from the caption, so "&Eingabe" becomes "Eingabe1", matching
        // the member's name.
        item->setObjectName(WithoutAmpersand(item->text()) + QStringLiteral("1"));
        // Tags run 0, 1 and 2 in the order Eingabe, Liste, Grafik.
        item->setData(tag++);
        // Adding the action to the window itself lets its shortcut fire while the window is
        // active, even though it sits in no visible menu.
        addAction(item);
    }
}

// Builds three toolbars, one per tab, plus a bar holding the filter label. Each tab toolbar ends
// with its own filter button and exit button.
void TStrom::createToolbars()
{
    const QString beenden = QStringLiteral("Programm beenden");
    const QString filterShort = QStringLiteral("Filter setzen");
    const QString filterLong = QStringLiteral("Filtert einen bestimten Teil der Ablesungen aus");

    BtnAnfang = toolButton(QStringLiteral("BtnAnfang"), QStringLiteral("first"), QStringLiteral("Zur ersten Ablesung"), QStringLiteral("Zur ersten Ablesung"), &TStrom::BtnAnfangClick);
    BtnZurueck = toolButton(QStringLiteral("BtnZurueck"), QStringLiteral("prior"), QStringLiteral("Einer Ablesung zurück"), QStringLiteral("Einer Ablesung zurück"), &TStrom::BtnZurueckClick);
    BtnVor = toolButton(QStringLiteral("BtnVor"), QStringLiteral("next"), QStringLiteral("Eine Ablesung weiter"), QStringLiteral("Eine Ablesung weiter"), &TStrom::BtnVorClick);
    BtnEnde = toolButton(QStringLiteral("BtnEnde"), QStringLiteral("last"), QStringLiteral("Zur letzten Ablesung"), QStringLiteral("Zur letzten Ablesung"), &TStrom::BtnEndeClick);
    BtnNeu = toolButton(QStringLiteral("BtnNeu"), QStringLiteral("new"), QStringLiteral("Neue Ablesung"), QStringLiteral("Neue Ablesung eingeben"), &TStrom::BtnNeuClick);
    BtnAendern = toolButton(QStringLiteral("BtnAendern"), QStringLiteral("edit"), QStringLiteral("Ablesung ändern"), QStringLiteral("Angezeigte Ablesung ändern"), &TStrom::BtnAendernClick);
    BtnLoeschen = toolButton(QStringLiteral("BtnLoeschen"), QStringLiteral("delete"), QStringLiteral("Angezeigte Ablesung löschen"), QStringLiteral("Angezeigte Ablesung löschen"), &TStrom::BtnLoeschenClick);
    // Each toolbar gets its own filter and exit actions, all with the same handlers. The three
    // filter buttons are the ones handed to BookkeepingCommands as filterButtons.
    BtnFilter1 = toolButton(QStringLiteral("BtnFilter1"), QStringLiteral("filter"), filterShort, filterLong, &TStrom::BtnFilterClick);
    BtnZurueck1 = toolButton(QStringLiteral("BtnZurueck1"), QStringLiteral("exit"), beenden, beenden, &TStrom::MenuSchliessenClick);

    BtnListeDrucken = toolButton(QStringLiteral("BtnListeDrucken"), QStringLiteral("print"), QStringLiteral("Liste drucken"), QStringLiteral("Druckt eine Liste mit dem gewählten Filter"), &TStrom::BtnListeDruckenClick);
    BtnFilter2 = toolButton(QStringLiteral("BtnFilter2"), QStringLiteral("filter"), filterShort, filterLong, &TStrom::BtnFilterClick);
    BtnZurueck2 = toolButton(QStringLiteral("BtnZurueck2"), QStringLiteral("exit"), beenden, beenden, &TStrom::MenuSchliessenClick);

    BtnCopyBitmap = toolButton(QStringLiteral("BtnCopyBitmap"), QStringLiteral("copy-picture"), QStringLiteral("Kopiert die Grafik in \rdie Zwischenablage"), QStringLiteral("Die Grafik kann mit 'Strg+V' z.B. in WinWord eingebunden werden"), &TStrom::BtnCopyBitmapClick);
    BtnCopyData = toolButton(QStringLiteral("BtnCopyData"), QStringLiteral("copy-data"), QStringLiteral("Kopiert die Daten in\rdie Zwischenablage"), QStringLiteral("Die Daten können mit 'Strg+V' z.B. in Excel eingebunden werden"), &TStrom::BtnCopyDataClick);
    BtnPrint = toolButton(QStringLiteral("BtnPrint"), QStringLiteral("print"), QStringLiteral("Grafik drucken"), QStringLiteral("Druckt die angezeigte Grafik mit den gewählten Einstellungen"), &TStrom::BtnPrintClick);
    BtnShowArea = toolButton(QStringLiteral("BtnShowArea"), QStringLiteral("chart-area"), QStringLiteral("Zeigt Grafik als\rBereichsdiagramm"), QStringLiteral("Zeigt Grafik als Bereichsdiagramm"), &TStrom::BtnShowAreaClick);
    BtnShowBar = toolButton(QStringLiteral("BtnShowBar"), QStringLiteral("chart-bar"), QStringLiteral("Zeigt Grafik als\rBalkendiagramm"), QStringLiteral("Die Grafik wird in Balkendarstellung gezeigt"), &TStrom::BtnShowBarClick);
    BtnShowLine = toolButton(QStringLiteral("BtnShowLine"), QStringLiteral("chart-line"), QStringLiteral("Zeigt Grafik als\rLiniendiagramm"), QStringLiteral("Die Grafik wird in Liniendarstellung gezeigt"), &TStrom::BtnShowLinesClick);
    Btn3D = toolButton(QStringLiteral("Btn3D"), QStringLiteral("chart-3d"), QStringLiteral("Schaltet zwischen 2D \rund 3D Ansicht um"), QStringLiteral("Schaltet die Grafikanzeige zwischen 2D und 3D um (gedrückt 3D)"), &TStrom::Btn3DClick);
    // Btn3D starts checked; per its long hint, the pressed state means the 3D view.
    Btn3D->setCheckable(true);
    Btn3D->setChecked(true);
    // The short hint has two carriage returns, so its tooltip spans three lines.
    BtnAnzeige = toolButton(QStringLiteral("BtnAnzeige"), QStringLiteral("chart-choice"), QStringLiteral("Wechselt die Darstellung\rKWh, KWh/Tag, DM, DM/Tag,\rRück-/Nachzahlung"), QStringLiteral("Ermöglicht die Umschaltung zwischen den verschiedenen Auswertungen"), &TStrom::BtnAnzeigeClick);
    BtnFilter3 = toolButton(QStringLiteral("BtnFilter3"), QStringLiteral("filter"), filterShort, filterLong, &TStrom::BtnFilterClick);
    BtnZurueck3 = toolButton(QStringLiteral("BtnZurueck3"), QStringLiteral("exit"), beenden, beenden, &TStrom::MenuSchliessenClick);

    // The three filter buttons are one toggle: each shows the filter's state.
    for (QAction* filter : {BtnFilter1, BtnFilter2, BtnFilter3})
        filter->setCheckable(true);

    // Each bar is fixed in the top area and shows icons only. Its object name equals its title.
    auto makeBar = [this](const QString& name, std::initializer_list<QAction*> buttons) {
        auto* bar = new QToolBar(name, this);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setIconSize(QSize(22, 22));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The buttons are added in list order.
        bar->addActions(buttons);
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    ToolbarEingabe = makeBar(QStringLiteral("ToolbarEingabe"), {BtnAnfang, BtnZurueck, BtnVor, BtnEnde, BtnNeu, BtnAendern, BtnLoeschen});
    ToolbarEingabe->addSeparator();
    ToolbarEingabe->addActions({BtnFilter1, BtnZurueck1});
    ToolbarListe = makeBar(QStringLiteral("ToolbarListe"), {BtnListeDrucken});
    ToolbarListe->addSeparator();
    ToolbarListe->addActions({BtnFilter2, BtnZurueck2});
    ToolbarGrafik = makeBar(QStringLiteral("ToolbarGrafik"), {BtnCopyBitmap, BtnCopyData, BtnPrint});
    ToolbarGrafik->addSeparator();
    ToolbarGrafik->addActions({BtnShowArea, BtnShowBar, BtnShowLine, Btn3D, BtnAnzeige});
    ToolbarGrafik->addSeparator();
    ToolbarGrafik->addActions({BtnFilter3, BtnZurueck3});
    // Gives each button widget an accessible name taken from its action's text. Separators are
    // skipped, and widgetForAction can return null. This must come after the actions are on the
    // bars, or there are no widgets yet.
    for (QToolBar* bar : {ToolbarEingabe, ToolbarListe, ToolbarGrafik})
        for (QAction* action : bar->actions())
            if (QWidget* widget = bar->widgetForAction(action); widget != nullptr && !action->isSeparator())
                widget->setAccessibleName(WithoutAmpersand(action->text()));

    // A fourth bar holds only the FilterText label, which BookkeepingCommands receives as
    // filterText. It starts with the text "Kein Filter gesetzt".
    auto* filterBar = new QToolBar(QStringLiteral("Filter"), this);
    filterBar->setObjectName(QStringLiteral("Dock971"));
    filterBar->setMovable(false);
    FilterText = new QLabel(QStringLiteral("Kein Filter gesetzt"), filterBar);
    FilterText->setObjectName(QStringLiteral("FilterText"));
    FilterText->setAccessibleName(QStringLiteral("FilterText"));
    FilterText->setContentsMargins(12, 0, 12, 0);
    filterBar->addWidget(FilterText);
    addToolBar(Qt::TopToolBarArea, filterBar);
    // The window starts with only the entry toolbar and the filter bar showing.
    ToolbarListe->hide();
    ToolbarGrafik->hide();
}

} // namespace pelumo

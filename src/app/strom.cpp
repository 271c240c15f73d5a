/*
 * Builds the main window around StromDBF: the three tab pages, the status line, the invisible
 * navigator bound to the table, the two status panels, the close timer and the selection dialog,
 * then the parts set up by the other TStrom files. FormActivate runs once after the window is
 * shown: it makes the window an event filter of the whole application, which sends every status
 * tip to the status line and plain F1 to the help window, then asks for the kind before opening or
 * creating a data file. Ending the program from the selection dialog only starts the close timer;
 * closing the window deactivates the table.
 */
#include "app/strom.h"

#include "app/about_box.h"
#include "app/app_resources.h"
#include "app/entry_tab.h"
#include "app/help_window.h"
#include "app/programm_wahl.h"
#include "app/status_panel.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/dialogs/bookkeeping_commands.h"
#include "controls/tz_navigator.h"
#include "controls/program_state.h"
#include "controls/ui_services.h"
#include "xbase/base/dates.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pelumo {

namespace {

QVBoxLayout* PageLayout(QWidget* page)
{
    // A margin-free vertical layout installed on the page; ListePage and GrafikPage later fetch it
    // back through layout().
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

void ProcessPendingPaint()
{
    // Lets the panels paint during a long computation without delivering mouse or key input that
    // could start another command meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The long hint that applies under the mouse: the widget's own, else its nearest parent's.
QString InheritedStatusTip(const QWidget* widget)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (!widget->statusTip().isEmpty())
            return widget->statusTip();
    }
    return {};
}

} // namespace

TStrom::TStrom(QWidget* parent) : QMainWindow(parent)
{
    InitAppResources();
    setObjectName(QStringLiteral("Strom"));
    setWindowIcon(QIcon(QStringLiteral(":/pelumo/pelumo.svg")));
    setWindowTitle(QStringLiteral("Pelumo"));
    setProperty("helpContext", kHelpWindow);
    // The table is set up before the navigator and the tab parts bind to it.
    StromDBF.DbfFields = bookkeeping::ReadingFieldLines();
    StromDBF.SetExclusive(true);
    StromDBF.SetHideDeletedRecs(true);
    TzNavigator1 = new TTzNavigator(this);
    TzNavigator1->setObjectName(QStringLiteral("TzNavigator1"));
    TzNavigator1->SetDataSource(&StromDBF);
    // Each change of the navigator's button states is mirrored onto the toolbar.
    connect(TzNavigator1, &TTzNavigator::ButtonsChanged, this, &TStrom::CopyNavigatorStates);
    createParts();
    createStatusLine();
    createActions();
    createMenus();
    createToolbars();
    createViews();
    createBookkeeping();
    createTabKeys();
    FormCreate();
    resize(1040, 660);
}

TStrom::~TStrom()
{
    // The filter goes first so that no application event reaches the window while it is torn down,
    // and the navigator is unbound before the table closes.
    qApp->removeEventFilter(this);
    TzNavigator1->SetDataSource(nullptr);
    StromDBF.SetActive(false);
}

void TStrom::FormCreate()
{
    PreviewReturn = false;
    Program().programFolder = ProgramState::DefaultProgramFolder();
    QDir().mkpath(Program().programFolder);
    FilterVon = QStringLiteral("erster Ablesung");
    FilterBis = QStringLiteral("letzte Ablesung");
    // Repeats the engine's epoch and century settings made when the application started.
    xbase::SetEpoch(1970);
    xbase::SetCentury(true);
}

void TStrom::createParts()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    Eingabe = new QWidget;
    Eingabe->setObjectName(QStringLiteral("Eingabe"));
    Liste = new QWidget;
    Liste->setObjectName(QStringLiteral("Liste"));
    Grafik = new QWidget;
    Grafik->setObjectName(QStringLiteral("Grafik"));
    // The tab keys Alt+E, Alt+L and Alt+G are the hidden menu's shortcuts, so the tab
    // captions carry no mnemonic of their own that would make the keys ambiguous.
    PageControl1->addTab(Eingabe, QStringLiteral("Eingabe"));
    PageControl1->addTab(Liste, QStringLiteral("Liste"));
    PageControl1->addTab(Grafik, QStringLiteral("Grafik"));
    // The tooltips name the hidden menu's keys, as the captions carry no mnemonics.
    PageControl1->setTabToolTip(0, QStringLiteral("Alt+E"));
    PageControl1->setTabToolTip(1, QStringLiteral("Alt+L"));
    PageControl1->setTabToolTip(2, QStringLiteral("Alt+G"));
    Eingabe->setProperty("helpContext", kHelpEingabe);
    Liste->setProperty("helpContext", kHelpListe);
    Grafik->setProperty("helpContext", kHelpGrafik);
    EingabeFelder = new EntryTab(StromDBF, Eingabe);
    PageLayout(Eingabe)->addWidget(EingabeFelder);
    PageLayout(Liste);
    PageLayout(Grafik);
    setCentralWidget(PageControl1);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TStrom::PageControl1Change);

    // Both panels are created hidden and shown only through the bookkeeping hooks below.
    PanelGauge = new StatusPanel(QStringLiteral("PanelGauge"), QString::fromUtf8(bookkeeping::kRecalcPanelText), true, this);
    PanelIndex = new StatusPanel(QStringLiteral("PanelIndex"), QString::fromUtf8(bookkeeping::kIndexPanelText), false, this);

    CloseTimer = new QTimer(this);
    CloseTimer->setObjectName(QStringLiteral("CloseTimer"));
    // Fires at the next pass of the event loop; CloseTimerTimer stops it so it fires once.
    CloseTimer->setInterval(1);
    connect(CloseTimer, &QTimer::timeout, this, &TStrom::CloseTimerTimer);

    ProgrammWahl = new TProgrammWahl(this);
    // The end choice only starts the timer, so the window is closed from the event loop and not
    // from inside the dialog's own choice handling.
    ProgrammWahl->onEndProgram = [this] { CloseTimer->start(); };
    AboutBox = new TAboutBox(this);
    ProgrammWahl->onShowAbout = [this] { ber1Click(); };
}

void TStrom::createStatusLine()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    StatusPanel0 = new QLabel(bar);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setMinimumWidth(500);
    StatusPanel1 = new QLabel(bar);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setMinimumWidth(50);
    StatusPanel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Keeps the blanks of the right-aligned reading number.
    StatusPanel1->setTextFormat(Qt::PlainText);
    StatusPanel1->setStyleSheet(QStringLiteral("padding: 0 8px;"));
    // Stretch 1 gives the hint label the spare width, while the reading position stays at the
    // right edge.
    bar->addWidget(StatusPanel0, 1);
    bar->addPermanentWidget(StatusPanel1);
    setStatusBar(bar);
}

QVBoxLayout* TStrom::ListePage() const { return static_cast<QVBoxLayout*>(Liste->layout()); }

QVBoxLayout* TStrom::GrafikPage() const { return static_cast<QVBoxLayout*>(Grafik->layout()); }

// The first activation asks for the kind and then for a data file of that kind. It runs
// once: not again when a modal dialog gives the focus back, nor on the return from the
// print preview.
void TStrom::FormActivate()
{
    if (PreviewReturn || activated_)
        return;
    // Set before the modal dialog runs, so an activation that the dialog causes returns at once.
    activated_ = true;
    PageControl1->setCurrentWidget(Eingabe);
    // From here on the window sees the events of every object in the application, the selection
    // dialog's included.
    qApp->installEventFilter(this);
    Ui().execDialog(ProgrammWahl);
    // With the end choice the close timer has already been started, so neither captions nor data
    // file are touched.
    if (ProgrammWahl->Auswahl == TProgrammWahl::WahlBeenden)
        return;
    ApplyKindCaptions();
    OpenOrCreateDataFile();
}

void TStrom::CloseTimerTimer()
{
    CloseTimer->stop();
    close();
}

void TStrom::closeEvent(QCloseEvent* event)
{
    // The table is deactivated before the window goes, and an open help window closes with it.
    StromDBF.SetActive(false);
    if (help_)
        help_->close();
    event->accept();
}

// The application's hint handler: every status tip goes to the first status panel. The
// panel follows the control under the mouse, so entering one without a hint clears it: a
// hint must not outlive the window that gave it (the selection picture's "wird geladen"
// stays while the file loads and goes with the first move over the main window).
bool TStrom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // Returning true keeps the tip from QMainWindow's own status bar handling.
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    // Entering any widget whose chain of parents carries no hint clears the line.
    if (event->type() == QEvent::Enter && watched->isWidgetType()
        && InheritedStatusTip(static_cast<QWidget*>(watched)).isEmpty())
        ShowHint(QString());
    // Only F1 without modifiers opens help, and the key is consumed so no control acts on it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        ShowHelp(helpContextOf(watched));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TStrom::ShowHint(const QString& text)
{
    StatusPanel0->setText(text);
}

// The help context of an object: its own, its active menu item's, or its nearest
// parent's; the window's topic when none says otherwise.
int TStrom::helpContextOf(QObject* object) const
{
    // An open menu answers for its highlighted item when that item carries a context.
    if (auto* menu = qobject_cast<QMenu*>(object); menu != nullptr && menu->activeAction() != nullptr) {
        const QVariant context = menu->activeAction()->property("helpContext");
        if (context.isValid())
            return context.toInt();
    }
    // F1 on the tab bar answers for the page being shown, e.g. 10 with the list tab open; walking
    // up from the bar itself would reach only the window's topic.
    if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && widget == static_cast<QWidget*>(PageControl1->tabBar()))
        object = PageControl1->currentWidget();
    // The walk goes through QObject parents, so an item without a context takes its container's.
    for (QObject* o = object; o != nullptr; o = o->parent()) {
        const QVariant context = o->property("helpContext");
        if (context.isValid())
            return context.toInt();
    }
    return kHelpWindow;
}

void TStrom::ShowHelp(int context)
{
    // QPointer turns null when the help window is destroyed, so a new one is then made; otherwise
    // the same window is reused.
    if (!help_)
        help_ = new HelpWindow(this);
    help_->showTopic(context);
}

void TStrom::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Visible panels are centred again so that they stay over the middle after a resize.
    for (StatusPanel* panel : {PanelGauge, PanelIndex})
        if (panel->isVisible())
            panel->showCentred();
}

void TStrom::setDateiTitel(const QString& dataFileName)
{
    // For the file "haus" the part is " - Datei: haus".
    dateiTitel_ = QStringLiteral(" - Datei: ") + dataFileName;
    updateTitle();
}

void TStrom::updateTitle()
{
    const QString kind = Program().kindName;
    // Without a kind the title is just "Pelumo"; otherwise kind and file part, e.g. "Strom -
    // Datei: haus".
    setWindowTitle(kind.isEmpty() ? QStringLiteral("Pelumo") : kind + dateiTitel_);
}

bookkeeping::IndexPanel TStrom::IndexPanelHooks()
{
    bookkeeping::IndexPanel panel;
    panel.show = [this](const std::string& text) {
        PanelIndex->setText(QString::fromStdString(text));
        // Every show sets the text and centres again, since the text may change the panel's size.
        PanelIndex->showCentred();
    };
    panel.processPendingPaint = ProcessPendingPaint;
    panel.hide = [this] { PanelIndex->hide(); };
    return panel;
}

bookkeeping::RecalcProgress TStrom::RecalcProgressHooks()
{
    bookkeeping::RecalcProgress progress;
    progress.show = [this](const std::string& text) {
        PanelGauge->setText(QString::fromStdString(text));
        // Each show restarts the bar at 1, the bottom of its range, so a new run never begins at
        // the previous run's percentage.
        PanelGauge->gauge()->setValue(1);
        PanelGauge->showCentred();
    };
    progress.setPosition = [this](int percent) { PanelGauge->gauge()->setValue(percent); };
    progress.processPendingPaint = ProcessPendingPaint;
    progress.hide = [this] { PanelGauge->hide(); };
    return progress;
}

} // namespace pelumo

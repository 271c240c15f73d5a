/*
 * Shows the pages of a report's page store in a maximised modal window through a TQRPreview, and
 * lets the user page, zoom, print, save, load and export them as PDF. Each command is a QAction
 * shared by the menu bar, the toolbar and the view's context menu, so enabling an action updates
 * every place it appears. Zoom is a tag from 1 to 7: tags 1 to 5 pick a percentage from
 * kZoomPercents, 6 and 7 fit page width or the whole page, and the combo box index is the tag
 * minus one. The page controls are refreshed whenever the view reports new or replaced pages.
 * Leaving by Zurück, Escape or the close button runs previewReturned and detaches the page store.
 */
#include "printing/my_preview.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/ui_services.h"
#include "printing/report/banded_report.h"
#include "printing/report/page_output.h"
#include "printing/report/page_view.h"

namespace pelumo {

namespace {

// Percentages for zoom tags 1 to 5, so tag z uses kZoomPercents[z - 1]; tags 6 and 7 follow these.
const int kZoomPercents[] = {50, 75, 100, 150, 200};
constexpr int kPageWidthZoom = 6;
constexpr int kWholePageZoom = 7;
constexpr int kStartZoom = 2;   // 75 %

// Adding the action to owner makes its shortcut work while the window is active.
QAction* MakeAction(QWidget* owner, const QString& text, const QString& hint,
                    const QKeySequence& shortcut)
{
    auto* action = new QAction(text, owner);
    // The window has no status line; a status tip would land in the main window's.
    action->setToolTip(hint);
    action->setShortcut(shortcut);
    owner->addAction(action);
    return action;
}

} // namespace

// Gives the name a list file is written under: "liste" and "liste.txt" both become "liste.qrp" in
// the same folder, while "liste.qrp" stays as it is. The check is case-sensitive, so "LISTE.QRP"
// becomes "LISTE.qrp".
QString WithListExtension(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.fileName().endsWith(QLatin1String(".qrp")) && !info.completeBaseName().isEmpty())
        return fileName;
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".qrp"));
}

// QRPreview1 is created in the initializer list, before the Build methods, which hook the context
// menu and the page signals to it.
TMypreview::TMypreview(QWidget* parent)
    : QDialog(parent), QRPreview1(new TQRPreview(this)), VoPrinter1(this)
{
    setObjectName(QStringLiteral("Mypreview"));
    setWindowTitle(QStringLiteral("Pelumo -  Druckvorschau"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The whole screen also where no window manager carries out the maximised state.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    setSizeGripEnabled(false);
    VoPrinter1.dialogParent = this;

    // Order matters: the menus, toolbar and popup take the actions and zoomActions_ made by
    // BuildActions, and the layout needs Bedienungsleiste from BuildToolBar.
    BuildActions();
    auto* bar = new QMenuBar(this);
    BuildMenus(bar);
    BuildToolBar();
    BuildPopup();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(Bedienungsleiste);
    layout->addWidget(QRPreview1, 1);

    // Both signals refresh the page number and count, so the controls follow pages as they arrive
    // and after a load replaces them.
    connect(QRPreview1, &TQRPreview::PageAvailable, this, &TMypreview::RefreshPageControls);
    connect(QRPreview1, &TQRPreview::PagesReplaced, this, &TMypreview::RefreshPageControls);
    // edPageNumber and lblPages exist once BuildToolBar has run, so the controls can be filled
    // now, before any report is set.
    RefreshPageControls();
}

void TMypreview::BuildActions()
{
    actFirstPage = MakeAction(this, QStringLiteral("&Erste Seite"), QStringLiteral("zur ersten Seite"),
                              QKeySequence(Qt::CTRL | Qt::Key_E));
    actLastPage = MakeAction(this, QStringLiteral("&Letzte Seite"), QStringLiteral("letzte Seite"),
                             QKeySequence(Qt::CTRL | Qt::Key_L));
    actPrevPage = MakeAction(this, QStringLiteral("&Vorherige Seite"), QStringLiteral("eine Seite zurück"),
                             QKeySequence(Qt::CTRL | Qt::Key_V));
    actNextPage = MakeAction(this, QStringLiteral("&Nächste Seite"), QStringLiteral("nächste Seite"),
                             QKeySequence(Qt::CTRL | Qt::Key_Z));
    actLoad = MakeAction(this, QStringLiteral("Liste ö&ffnen..."),
                         QStringLiteral("Laden einer gespeicherten Liste"), QKeySequence(Qt::CTRL | Qt::Key_F));
    actSave = MakeAction(this, QStringLiteral("Liste &speichern"), QStringLiteral("Speichern der Liste"),
                         QKeySequence(Qt::CTRL | Qt::Key_S));
    actPrint = MakeAction(this, QStringLiteral("Liste &drucken"), QStringLiteral("Liste ausdrucken"),
                          QKeySequence(Qt::CTRL | Qt::Key_D));
    actPdf = MakeAction(this, QStringLiteral("Als &PDF speichern..."),
                        QStringLiteral("Die Liste als PDF-Datei speichern"), QKeySequence(Qt::CTRL | Qt::Key_P));
    // Alt+F4 leaves through btnzurueckClick, the same way as the Zurück button.
    actBack = MakeAction(this, QStringLiteral("&Zurück"), QStringLiteral("Druckvorschau verlassen"),
                         QKeySequence(Qt::ALT | Qt::Key_F4));

    actFirstPage->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    actPrevPage->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    actNextPage->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    actLastPage->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    connect(actFirstPage, &QAction::triggered, this, &TMypreview::aClick);
    connect(actPrevPage, &QAction::triggered, this, &TMypreview::btnPrevPageClick);
    connect(actNextPage, &QAction::triggered, this, &TMypreview::btnNextPageClick);
    connect(actLastPage, &QAction::triggered, this, &TMypreview::btnLastPageClick);
    connect(actLoad, &QAction::triggered, this, &TMypreview::btnLoadClick);
    connect(actSave, &QAction::triggered, this, &TMypreview::btnSaveClick);
    connect(actPrint, &QAction::triggered, this, &TMypreview::Btn97print);
    connect(actPdf, &QAction::triggered, this, &TMypreview::BtnPdfClick);
    connect(actBack, &QAction::triggered, this, &TMypreview::btnzurueckClick);

    const QStringList zoomTexts = {QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                                   QStringLiteral("150%"), QStringLiteral("200%"),
                                   QStringLiteral("Seiten&breite"), QStringLiteral("&Ganze Seite")};
    // Each zoom action gets the tag i + 1, so "50%" is 1 and "Ganze Seite" is 7, matching the
    // combo box entries.
    for (int i = 0; i < zoomTexts.size(); ++i)
        zoomActions_ << AddZoomAction(zoomTexts[i], i + 1);
}

// The zoom actions form no QActionGroup; SetZoomIndex keeps exactly one checked by setting each
// from its tag.
QAction* TMypreview::AddZoomAction(const QString& text, int tag)
{
    auto* action = new QAction(text, this);
    action->setData(tag);
    action->setCheckable(true);
    action->setChecked(tag == kStartZoom);
    // The lambda passes the action itself, since MenuZoomClick reads the tag from its data.
    connect(action, &QAction::triggered, this, [this, action] { MenuZoomClick(action); });
    return action;
}

void TMypreview::BuildMenus(QMenuBar* bar)
{
    MenuDatei = bar->addMenu(QStringLiteral("&Datei"));
    MenuDatei->addActions({actFirstPage, actLastPage, actPrevPage, actNextPage});
    MenuDatei->addSeparator();
    MenuDatei->addActions({actLoad, actSave});
    MenuDatei->addSeparator();
    MenuDatei->addActions({actPrint, actPdf});
    MenuDatei->addSeparator();
    MenuDatei->addAction(actBack);
    MenuSeitengroesse = bar->addMenu(QStringLiteral("&Seitengröße"));
    MenuSeitengroesse->addActions(zoomActions_);
}

void TMypreview::BuildPopup()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions(zoomActions_);
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({actFirstPage, actLastPage, actPrevPage, actNextPage});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({actLoad, actSave});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actPrint);
    // With CustomContextMenu the view emits customContextMenuRequested with a position in its own
    // coordinates, which mapToGlobal turns into screen coordinates for popup.
    QRPreview1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(QRPreview1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(QRPreview1->mapToGlobal(at)); });
}

// Returns the button so the caller can give it a text other than the action's menu text.
QToolButton* TMypreview::AddTextButton(const QString& name, QAction* action)
{
    auto* button = new QToolButton(Bedienungsleiste);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    Bedienungsleiste->addWidget(button);
    return button;
}

void TMypreview::BuildToolBar()
{
    Bedienungsleiste = new QToolBar(QStringLiteral("Bedienungsleiste"), this);
    Bedienungsleiste->setObjectName(QStringLiteral("Bedienungsleiste"));

    cmbZoom = new QComboBox(Bedienungsleiste);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                       QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("Seitenbreite"),
                       QStringLiteral("Ganze Seite")});
    // Index kStartZoom - 1 selects "75%", matching the zoom action checked at start.
    cmbZoom->setCurrentIndex(kStartZoom - 1);
    cmbZoom->setToolTip(QStringLiteral("Seite vergrößern oder verkleinern"));
    cmbZoom->setAccessibleName(QStringLiteral("Seitengröße"));
    Bedienungsleiste->addWidget(cmbZoom);
    // activated fires only on a user's choice, not on setCurrentIndex, so SetZoomIndex setting the
    // combo box does not call back into itself.
    connect(cmbZoom, &QComboBox::activated, this, &TMypreview::cmbZoomChange);

    Bedienungsleiste->addAction(actFirstPage);
    Bedienungsleiste->addAction(actPrevPage);
    edPageNumber = new QLineEdit(Bedienungsleiste);
    edPageNumber->setObjectName(QStringLiteral("edPageNumber"));
    edPageNumber->setToolTip(QStringLiteral("Seitenzahl"));
    edPageNumber->setAccessibleName(QStringLiteral("Seitenzahl"));
    edPageNumber->setAlignment(Qt::AlignRight);
    edPageNumber->setMaximumWidth(edPageNumber->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    Bedienungsleiste->addWidget(edPageNumber);
    // editingFinished fires on Return or when the field loses focus.
    connect(edPageNumber, &QLineEdit::editingFinished, this, &TMypreview::edPageNumberExit);

    lblPages = new QLabel(Bedienungsleiste);
    lblPages->setObjectName(QStringLiteral("lblPages"));
    lblPages->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblPages->setAlignment(Qt::AlignCenter);
    lblPages->setMinimumWidth(lblPages->fontMetrics().horizontalAdvance(QStringLiteral("von 0000")) + 12);
    Bedienungsleiste->addWidget(lblPages);
    Bedienungsleiste->addAction(actNextPage);
    Bedienungsleiste->addAction(actLastPage);
    Bedienungsleiste->widgetForAction(actFirstPage)->setObjectName(QStringLiteral("btnfirstpage"));
    Bedienungsleiste->widgetForAction(actPrevPage)->setObjectName(QStringLiteral("btnprevpage"));
    Bedienungsleiste->widgetForAction(actNextPage)->setObjectName(QStringLiteral("btnnextpage"));
    Bedienungsleiste->widgetForAction(actLastPage)->setObjectName(QStringLiteral("btnlastpage"));

    Bedienungsleiste->addSeparator();
    // The toolbar texts are shorter than the menu texts and carry their own accelerators.
    AddTextButton(QStringLiteral("ToolbarButton971"), actPrint)->setText(QStringLiteral("&Drucken"));
    AddTextButton(QStringLiteral("btnPdf"), actPdf)->setText(QStringLiteral("Als PD&F"));
    AddTextButton(QStringLiteral("btnsave"), actSave)->setText(QStringLiteral("&Speichern"));
    AddTextButton(QStringLiteral("btnload"), actLoad)->setText(QStringLiteral("L&aden"));
    Bedienungsleiste->addSeparator();
    // A tool button drops the "&" of its action's text; set again, Alt+Z works on it too.
    AddTextButton(QStringLiteral("btnzurueck"), actBack)->setText(QStringLiteral("&Zurück"));
}

// The view only points into the report's page store, so the report has to stay alive while the
// window is open; a null report empties the view.
void TMypreview::SetReport(TBandedReport* report)
{
    report_ = report;
    VoPrinter1.aQuickrep = report;
    QRPreview1->SetPageStore(report ? &report->Pages() : nullptr);
    RefreshPageControls();
}

TPageStore* TMypreview::PageStore() const
{
    return QRPreview1->PageStore();
}

int TMypreview::CurrentPage() const
{
    return QRPreview1->PageNumber();
}

// FormShow runs only on the first show; later shows, such as after restoring a minimised window,
// keep the page and zoom the user chose.
void TMypreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Starts on page 1 at 75%, with the page store's title in the window title; with no store the
// title has nothing after "Druckvorschau ".
void TMypreview::FormShow()
{
    const QString title = PageStore() ? PageStore()->Title() : QString();
    setWindowTitle(QStringLiteral("Druckvorschau ") + title);
    QRPreview1->SetPageNumber(1);
    SetZoomIndex(kStartZoom);
    RefreshPageControls();
}

// On page 3 of 3, Erste and Vorherige are enabled and Nächste and Letzte disabled; with no store
// the count is 0 and both forward actions are off.
void TMypreview::RefreshPageControls()
{
    const int page = CurrentPage();
    const int count = PageStore() ? PageStore()->PageCount() : 0;
    edPageNumber->setText(QString::number(page));
    lblPages->setText(QStringLiteral("von %1").arg(count));
    lblPages->setAccessibleName(lblPages->text());
    actFirstPage->setEnabled(page > 1);
    actPrevPage->setEnabled(page > 1);
    actNextPage->setEnabled(page < count);
    actLastPage->setEnabled(page < count);
}

// Tags outside 1 to 7 return before the combo box or the zoom actions are touched, so an unknown
// tag changes nothing.
void TMypreview::SetZoomIndex(int z)
{
    if (z >= 1 && z <= static_cast<int>(std::size(kZoomPercents)))
        QRPreview1->SetZoom(kZoomPercents[z - 1]);
    else if (z == kPageWidthZoom)
        QRPreview1->SetZoomMode(ZoomMode::PageWidth);
    else if (z == kWholePageZoom)
        QRPreview1->SetZoomMode(ZoomMode::WholePage);
    else
        return;
    // The combo box and the zoom actions are both set here, whichever of them started the change,
    // so they show the same zoom.
    cmbZoom->setCurrentIndex(z - 1);
    for (QAction* item : std::as_const(zoomActions_))
        item->setChecked(item->data().toInt() == z);
}

void TMypreview::cmbZoomChange(int index)
{
    SetZoomIndex(index + 1);
}

void TMypreview::MenuZoomClick(QAction* item)
{
    SetZoomIndex(item->data().toInt());
}

// Page jumps from the actions and after a load go through here, so the page field and the enabled
// actions follow the new page.
void TMypreview::GoToPage(int n)
{
    QRPreview1->SetPageNumber(n);
    RefreshPageControls();
}

void TMypreview::aClick()
{
    GoToPage(1);
}

void TMypreview::btnPrevPageClick()
{
    if (CurrentPage() > 1)
        GoToPage(CurrentPage() - 1);
}

void TMypreview::btnNextPageClick()
{
    if (PageStore() && CurrentPage() < PageStore()->PageCount())
        GoToPage(CurrentPage() + 1);
}

void TMypreview::btnLastPageClick()
{
    // An empty store has no last page, so nothing moves.
    if (PageStore() && PageStore()->PageCount() > 0)
        GoToPage(PageStore()->PageCount());
}

// A number outside 1 to the page count, such as "7" with 5 pages, is ignored silently and the
// field is reset to the current page; text that is no number is reset too and then reported.
// Refreshing before the message means the field already shows the valid page while the error is
// open.
void TMypreview::edPageNumberExit()
{
    const QString text = edPageNumber->text().trimmed();
    bool isNumber = false;
    const int n = text.toInt(&isNumber);
    if (isNumber && PageStore() && n >= 1 && n <= PageStore()->PageCount())
        QRPreview1->SetPageNumber(n);
    RefreshPageControls();
    if (!isNumber)
        ShowError(this, QStringLiteral("'%1' ist keine gültige ganze Zahl.").arg(text));
}

void TMypreview::btnSaveClick()
{
    if (!PageStore())
        return;
    // The report's run is completed before the store is written; btnLoadClick does the opposite
    // and stops it.
    if (report_)
        report_->CompleteRun();
    FileDialogRequest request;
    request.caption = QStringLiteral("Speichern ") + PageStore()->Title();
    request.directory = programFolder;
    request.filter = QStringLiteral("Listen (*.qrp)");
    request.defaultSuffix = QStringLiteral("qrp");
    const QString chosen = Ui().saveFileName(this, request);
    if (chosen.isEmpty())
        return;
    // The dialog asked about the name it was given; a file under the corrected name
    // would otherwise be replaced without a word.
    const QString target = WithListExtension(chosen);
    if (target != chosen && QFileInfo::exists(target)
        && !ConfirmYesNo(this, QStringLiteral("Die Datei \"%1\" gibt es schon.\nSoll sie ersetzt werden?")
                                   .arg(QDir::toNativeSeparators(target))))
        return;
    QString message;
    bool saved = false;
    {
        // The busy cursor ends with this block, before any error message is shown.
        BusyCursor busy;
        saved = PageStore()->Save(target, message);
    }
    if (!saved)
        ShowError(this, message);
}

void TMypreview::btnLoadClick()
{
    if (!PageStore())
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Gespeicherte Liste öffnen");
    request.directory = programFolder;
    request.filter = QStringLiteral("Listen (*.qrp);;Alle Dateien (*)");
    request.defaultSuffix = QStringLiteral("qrp");
    const QString chosen = Ui().openFileName(this, request);
    if (chosen.isEmpty())
        return;
    // Pages still being produced would mix with the loaded ones.
    if (report_)
        report_->StopRun();
    QString message;
    // On a failed load the error is shown and the window title stays as it was.
    if (!PageStore()->Load(chosen, message)) {
        ShowError(this, message);
        return;
    }
    GoToPage(1);
    // The title now names the loaded file, since its pages are no longer those built from the open
    // data file.
    setWindowTitle(QStringLiteral("Druckvorschau Liste ") + QFileInfo(chosen).fileName());
}

void TMypreview::Btn97print()
{
    VoPrinter1.Print();
    RefreshPageControls();
}

void TMypreview::BtnPdfClick()
{
    if (!PageStore())
        return;
    if (report_)
        report_->CompleteRun();
    FileDialogRequest request;
    request.caption = QStringLiteral("Als PDF speichern");
    request.directory = programFolder;
    request.filter = QStringLiteral("PDF-Dateien (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    QString chosen = Ui().saveFileName(this, request);
    if (chosen.isEmpty())
        return;
    // The check ignores case: "liste.PDF" is kept, "liste" becomes "liste.pdf" and "liste.txt"
    // becomes "liste.txt.pdf".
    if (QFileInfo(chosen).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        chosen += QStringLiteral(".pdf");
    QString message;
    bool saved = false;
    {
        BusyCursor busy;
        saved = SavePdf(*PageStore(), chosen, message);
    }
    if (!saved)
        ShowError(this, message);
}

void TMypreview::btnzurueckClick()
{
    // The callback is optional and runs before the store is detached and the dialog ends.
    if (previewReturned)
        previewReturned();
    // Detaching leaves the view with no pointer into the report's pages once the dialog has
    // closed.
    QRPreview1->SetPageStore(nullptr);
    done(QDialog::Accepted);
}

// Escape and the window's close button both end in reject, so they leave the same way as Zurück,
// with the callback and Accepted as the result.
void TMypreview::reject()
{
    btnzurueckClick();
}

} // namespace pelumo

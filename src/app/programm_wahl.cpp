/*
 * Builds the modal kind-selection dialog: the picture rendered from an SVG resource and its
 * clickable spots read from a stored spot list, both handed to a THotImage. A click on a spot, a
 * letter key or the window manager's close sets Auswahl, and carryOut acts on it. A kind goes to
 * Program().chooseKind and the dialog is accepted, while the about box and the program's end go
 * through the onShowAbout and onEndProgram callbacks. closeEvent lets a close through only once a
 * choice has set closingByChoice_, and otherwise turns it into the choice to end the program.
 */
#include "app/programm_wahl.h"

#include "app/app_resources.h"
#include "app/hot_image.h"
#include "controls/program_state.h"
#include "controls/ui_services.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace pelumo {

namespace {

// A missing resource or bytes that are not a complete spot list give an empty spot list rather
// than an error; the letter keys choose without any spot.
THotSpots SelectionSpots()
{
    QFile stored(QStringLiteral(":/pelumo/wahl_spots.bin"));
    if (!stored.open(QIODevice::ReadOnly))
        return {};
    return ReadHotSpots(stored.readAll()).value_or(THotSpots{});
}

} // namespace

// The pixmap is 320 by 240 times the ratio (640 by 480 at ratio 2), and the ratio is set only
// after painting, so the renderer fills every device pixel and the picture still lays out at 320
// by 240.
QPixmap SelectionPicture(qreal devicePixelRatio)
{
    QSvgRenderer renderer(QStringLiteral(":/pelumo/wahl.svg"));
    QPixmap picture(QSize(320, 240) * devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the usual window
// buttons.
TProgrammWahl::TProgrammWahl(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      picture_(new THotImage(this))
{
    InitAppResources();
    setObjectName(QStringLiteral("ProgrammWahl"));
    setWindowTitle(QStringLiteral("Wählen Sie STROM , GAS  oder WASSER"));
    setProperty("helpContext", kHelpContext);
    setModal(true);
    picture_->setObjectName(QStringLiteral("Auswahl"));
    picture_->setAccessibleName(QStringLiteral("Auswahl"));
    picture_->setAccessibleDescription(
        QStringLiteral("S: Strom, W: Wasser, G: Gas, Ü: Über Pelumo, B: Programm beenden"));
    picture_->setPicture(SelectionPicture(devicePixelRatioF()));
    picture_->setSpots(SelectionSpots());
    // The picture never takes the keyboard focus, so key presses reach the dialog's keyPressEvent.
    picture_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_);
    // The dialog takes the picture's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(picture_, &THotImage::clicked, this, [this] { AuswahlClick(); });
}

void TProgrammWahl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts with no choice, so a choice from an earlier showing is neither repeated
    // nor lets a later close pass.
    Auswahl = KeineWahl;
    closingByChoice_ = false;
}

void TProgrammWahl::AuswahlClick()
{
    // The spot index is used as the choice number, so the stored spots must follow the Choice
    // order (0 Strom, 1 Wasser, 2 Gas, 3 Über, 4 Beenden); a click beside every spot leaves
    // Auswahl as it is.
    if (picture_->activeSpot() >= 0)
        Auswahl = picture_->activeSpot();
    carryOut();
    // After carryOut, so a kind just chosen is the one whose folder is checked.
    EnsureKindFolder();
}

void TProgrammWahl::carryOut()
{
    switch (Auswahl) {
    case WahlStrom:
    case WahlWasser:
    case WahlGas:
        // Choices 0 to 2 are cast to UtilityKind as they stand, so its values must match these.
        Program().chooseKind(static_cast<UtilityKind>(Auswahl));
        closingByChoice_ = true;
        accept();
        break;
    case WahlUeber:
        // The about box leaves the dialog open: a choice is still needed.
        if (onShowAbout)
            onShowAbout();
        break;
    case WahlBeenden:
        if (onEndProgram)
            onEndProgram();
        // Set before accept() so that closeEvent lets the close pass instead of running the end
        // choice again.
        closingByChoice_ = true;
        accept();
        break;
    default:
        break;
    }
}

// A kind folder that cannot be made would only show up later as empty file dialogs, so
// the user hears of it here, with the folder named.
void TProgrammWahl::EnsureKindFolder()
{
    const QString folder = Program().kindFolder();
    // An empty folder name, an existing folder or one that mkpath creates leaves nothing to
    // report.
    if (folder.isEmpty() || QDir(folder).exists() || QDir().mkpath(folder))
        return;
    ShowError(this, QStringLiteral("Der Ordner\n%1\nkann nicht angelegt werden.").arg(QDir::toNativeSeparators(folder)));
}

void TProgrammWahl::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event);
}

void TProgrammWahl::FormKeyDown(QKeyEvent* event)
{
    // Every key press starts from no choice, so an unlisted key never carries out a choice left
    // from a click.
    Auswahl = KeineWahl;
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    // F4 alone chooses nothing; only Alt+F4 ends the program.
    case Qt::Key_F4: Auswahl = alt ? WahlBeenden : KeineWahl; break;
    case Qt::Key_B: Auswahl = WahlBeenden; break;
    case Qt::Key_G: Auswahl = WahlGas; break;
    case Qt::Key_S: Auswahl = WahlStrom; break;
    case Qt::Key_W: Auswahl = WahlWasser; break;
    case Qt::Key_Udiaeresis: Auswahl = WahlUeber; break;
    default: break;
    }
    if (Auswahl != KeineWahl) {
        // The key decides, not a spot that happens to be under the mouse.
        carryOut();
        EnsureKindFolder();
    }
}

// There is no way out but a choice: Escape does nothing.
void TProgrammWahl::reject() {}

// The window manager's close (its Alt+F4) counts as the choice to end the program.
void TProgrammWahl::closeEvent(QCloseEvent* event)
{
    if (closingByChoice_) {
        event->accept();
        return;
    }
    // The close is refused and turned into the end choice, whose accept() then ends the dialog
    // with closingByChoice_ set.
    event->ignore();
    Auswahl = WahlBeenden;
    carryOut();
}

} // namespace pelumo

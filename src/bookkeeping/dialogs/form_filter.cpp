/*
 * Asks for a from date and a to date, builds a date filter from their texts and applies it to the
 * table, and closes only when that filter finds readings. BuildLayout installs the dialog as event
 * filter on both date fields and both buttons, so Enter in any of them runs BtnFilterOkClick;
 * keyPressEvent does the same for keys that reach the dialog itself. showEvent sets cancelled_ to
 * true on each showing, BtnFilterOkClick clears it, and reject and Abbrechen set it back.
 * rangeText_ changes only on a successful accept.
 */
#include "bookkeeping/dialogs/form_filter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookkeeping/core/date_filter.h"
#include "bookkeeping/dialogs/date_field.h"
#include "bookkeeping/dialogs/dialog_parts.h"
#include "controls/ez_date_edit.h"

namespace pelumo {

namespace {

// The panel and both date fields share this hint, since leaving one date blank narrows the range
// from or up to the other.
const QString kOnlyOneDateHint = QStringLiteral(
    "Es ist auch möglich nur ein Datum\rzu setzen, dann wird von oder bis\rzu diesem Datum angezeigt.");

} // namespace

TFormFilter::TFormFilter(xbase::TTzODbf& table, QWidget* parent) : QDialog(parent), table_(table)
{
    setObjectName(QStringLiteral("FormFilter"));
    setWindowTitle(QStringLiteral("Filtereinstellungen"));
    WithoutCloseBox(this);
    BuildLayout();
}

void TFormFilter::BuildLayout()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    SetHint(panel, kOnlyOneDateHint);
    Heading = new QLabel(QStringLiteral("Setze Datumsbereich"), panel);
    Heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = Heading->font();
    bold.setBold(true);
    Heading->setFont(bold);
    Heading->setAlignment(Qt::AlignCenter);

    EditDatumVon = NewDateField(panel, QStringLiteral("EditDatumVon"));
    EditDatumBis = NewDateField(panel, QStringLiteral("EditDatumBis"));
    // Each date edit gets the dialog as event filter, so Enter there reaches eventFilter before
    // the edit handles it.
    for (TEzDateEdit* edit : {EditDatumVon, EditDatumBis}) {
        SetHint(edit, kOnlyOneDateHint);
        edit->installEventFilter(this);
    }

    auto* grid = new QGridLayout(panel);
    grid->addWidget(Heading, 0, 0, 1, 2);
    grid->addWidget(NewCaption(EditDatumVon, QStringLiteral("&von")), 1, 0);
    grid->addWidget(EditDatumVon, 1, 1);
    grid->addWidget(NewCaption(EditDatumBis, QStringLiteral("&bis")), 2, 0);
    grid->addWidget(EditDatumBis, 2, 1);

    BtnFilterOk = NewButton(this, QStringLiteral("BtnFilterOk"), QStringLiteral("&Filter setzen"), {});
    BtnFilterAbbrechen = NewButton(this, QStringLiteral("BtnFilterAbbrechen"), QStringLiteral("&Abbrechen"), {});
    // Filtering the buttons too means Enter on a focused button does not press it: the event is
    // consumed and runs BtnFilterOkClick instead.
    for (QPushButton* button : {BtnFilterOk, BtnFilterAbbrechen})
        button->installEventFilter(this);
    connect(BtnFilterOk, &QPushButton::clicked, this, &TFormFilter::BtnFilterOkClick);
    connect(BtnFilterAbbrechen, &QPushButton::clicked, this, &TFormFilter::BtnFilterAbbrechenClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnFilterOk);
    buttons->addWidget(BtnFilterAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    // The dialog takes exactly its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(EditDatumVon, EditDatumBis);
    setTabOrder(EditDatumBis, BtnFilterOk);
    setTabOrder(BtnFilterOk, BtnFilterAbbrechen);
}

void TFormFilter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reset on each showing, so a filter set in an earlier run is not reported for this one.
    cancelled_ = true;
    EditDatumVon->setFocus(Qt::OtherFocusReason);
}

void TFormFilter::BtnFilterOkClick()
{
    // Cleared before the checks: a refused input keeps the dialog open with cancelled_ false until
    // a later reject sets it true again.
    cancelled_ = false;
    if (!DateFieldChecked(EditDatumVon) || !DateFieldChecked(EditDatumBis))
        return;
    // An empty result is answered with the message that no date was given.
    const auto filter = bookkeeping::BuildDateFilter(DateFieldText(EditDatumVon).toStdString(),
                                                     DateFieldText(EditDatumBis).toStdString());
    if (!filter) {
        Refuse(this, EditDatumVon,
               {QStringLiteral("Sie haben kein Datum angegeben!"), QStringLiteral("Information"),
                MessageIcon::Information, true});
        return;
    }
    // A filter that matches no reading is refused and the dialog stays open for other dates.
    if (!bookkeeping::ApplyDateFilter(table_, filter->expression)) {
        Refuse(this, EditDatumVon,
               {QStringLiteral("Mit den angegebenen Daten wurden keine Ablesungen gefunden!"),
                QStringLiteral("Information"), MessageIcon::Information, true});
        return;
    }
    rangeText_ = QString::fromStdString(filter->filterText);
    accept();
}

void TFormFilter::BtnFilterAbbrechenClick()
{
    cancelled_ = true;
    // Calls the base class directly, because this class's reject calls this slot and would
    // recurse.
    QDialog::reject();
}

void TFormFilter::reject()
{
    // Escape also comes through here, so it sets cancelled_ like the Abbrechen button.
    BtnFilterAbbrechenClick();
}

bool TFormFilter::IsEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Return is the main keyboard's key and Key_Enter the keypad's; both count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Enter anywhere in the dialog sets the filter, even on "Abbrechen".
bool TFormFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnter(event)) {
        BtnFilterOkClick();
        // Returning true consumes the key, so the watched widget never sees it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormFilter::keyPressEvent(QKeyEvent* event)
{
    // Handles Enter when no filtered child has focus; otherwise QDialog would press its default
    // button.
    if (IsEnter(event)) {
        BtnFilterOkClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pelumo

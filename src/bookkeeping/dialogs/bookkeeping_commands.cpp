/*
 * Carries out the main window's bookkeeping commands on the reading table through four dialogs
 * that are created once and reused. The constructor also makes a navigator when the window
 * supplies none and hooks the table's before-post and after-delete events; the destructor unhooks
 * them. Each command checks the table first, runs its dialog modally, and after a save calls the
 * window hooks in a fixed order: recalculate, mark data changed, reposition, update navigation.
 * Hooks left empty are skipped. filterActive_ follows the checked state the filter buttons are
 * given.
 */
#include "bookkeeping/dialogs/bookkeeping_commands.h"

#include <QAction>
#include <QLabel>

#include "bookkeeping/core/change_date.h"
#include "bookkeeping/core/date_filter.h"
#include "bookkeeping/core/reading_entry.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/table_scopes.h"
#include "bookkeeping/dialogs/form_aenderungen.h"
#include "bookkeeping/dialogs/form_filter.h"
#include "bookkeeping/dialogs/form_waehrung.h"
#include "bookkeeping/dialogs/neuanlage.h"
#include "controls/tz_navigator.h"
#include "controls/ui_services.h"

namespace pelumo {

namespace {

namespace f = bookkeeping::field;

const QString kSupplierReadingRefused = QStringLiteral(
    "Die Versorger-Ablesung kann nur mit dem Menüpunkt\r\"Einstellungen\" + \"Versorger-Daten\" geändert werden");
// Both hints are "short|long" texts, split by SetActionHint into tooltip and status tip.
const QString kFilterOffHint = QStringLiteral("Filter setzen|Filtert einen bestimten Teil der Ablesungen aus");
const QString kFilterOnHint = QStringLiteral("Filter aus|Filter wieder abschalten, alle Ablesungen zeigen");

// Empty hooks are skipped, so tests and windows can leave any hook unset.
void Call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// Without a bar, indexOf gives -1. left(-1) and mid(0) then both return the whole hint, which
// becomes both the tooltip and the status tip.
void SetActionHint(QAction* action, const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    action->setToolTip(hint.left(bar));
    action->setStatusTip(hint.mid(bar + 1));
}

} // namespace

// hooks_ is declared before table_, so it has been moved in when table_ binds to *hooks_.table.
// hooks.table must not be null and must outlive the commands.
BookkeepingCommands::BookkeepingCommands(MainWindowHooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), table_(*hooks_.table)
{
    if (hooks_.navigator == nullptr) {
        // Its delete question stands over the window.
        hooks_.navigator = new TTzNavigator(hooks_.window != nullptr ? static_cast<QObject*>(hooks_.window) : this);
        hooks_.navigator->setObjectName(QStringLiteral("TzNavigator1"));
        hooks_.navigator->SetDataSource(&table_);
    }
    // The navigator exists by now, because the currency dialog is given it. With a null window the
    // dialogs have no parent, and the destructor deletes them.
    neuanlage_ = new TNeuanlage(table_, hooks_.window);
    aenderungen_ = new TFormAenderungen(table_, hooks_.window);
    filter_ = new TFormFilter(table_, hooks_.window);
    waehrung_ = new TFormWaehrung(table_, *hooks_.navigator, hooks_.window);
    // The handlers capture this; the destructor clears them so the table does not call into a
    // destroyed object.
    table_.DSBeforePost() = [this](xbase::TTzDataSet&, bool&) { StromDBFDSBeforePost(); };
    table_.DSAfterDelete() = [this](xbase::TTzDataSet&) { StromDBFDSAfterDelete(); };
}

BookkeepingCommands::~BookkeepingCommands()
{
    table_.DSBeforePost() = nullptr;
    table_.DSAfterDelete() = nullptr;
    // The dialogs belong to the window when there is one.
    if (hooks_.window == nullptr) {
        delete neuanlage_;
        delete aenderungen_;
        delete filter_;
        delete waehrung_;
    }
}

QString BookkeepingCommands::SupplierReadingDate() const
{
    return hooks_.supplierReadingDate ? hooks_.supplierReadingDate() : QString();
}

bool BookkeepingCommands::HasCurrentReading()
{
    // Requires an open table, a current record and at least one record.
    return table_.Active() && !table_.dEOF() && table_.RecCount() > 0;
}

// New reading ------------------------------------------------------------------------------

void BookkeepingCommands::BtnNeuClick()
{
    if (!table_.Active())
        return;
    table_.GoBottom();
    const auto ends = bookkeeping::ReadFileEnds(table_);
    // The new entry is prepared from the last reading's date and count.
    neuanlage_->PrepareNew(QString::fromStdString(ends.lastDate), ends.lastCount, SupplierReadingDate());
    Ui().execDialog(neuanlage_);
    if (!neuanlage_->EntrySaved())
        return;
    Call(hooks_.dataChanged);
    {
        // The busy cursor covers the recalculation and the balance only; navigation is updated
        // after the cursor is restored.
        BusyCursor busy;
        Call(hooks_.recalculate);
        table_.GoBottom();
        Call(hooks_.showBalance);
    }
    Call(hooks_.updateNavigation);
}

void BookkeepingCommands::BtnAendernClick()
{
    if (!HasCurrentReading())
        return;
    // Reading number 1 is the supplier reading, which only the supplier data command may change.
    if (table_.GetLongField(f::kAbleseNr) == 1) {
        Ui().beep();
        ShowInformation(hooks_.window, kSupplierReadingRefused);
        return;
    }
    QString previousDate;
    qint32 previousCount = 0;
    {
        // The reading before it in the whole file, not only within the filter.
        bookkeeping::SuspendedLinks links(table_);
        bookkeeping::WholeFile whole(table_);
        // This steps to the previous record even if the filter hides it, then back to the reading
        // being corrected. That previous date and count are handed to the correction dialog.
        table_.Skip(-1);
        previousDate = QString::fromStdString(table_.GetDField(f::kDatum));
        previousCount = table_.GetLongField(f::kZaehlNeu);
        table_.Skip(1);
    }
    neuanlage_->PrepareCorrection(previousDate, previousCount, SupplierReadingDate());
    Ui().execDialog(neuanlage_);
    if (!neuanlage_->EntrySaved())
        return;
    // The record number is kept so the corrected reading can be made current again after the
    // recalculation and change hooks.
    const std::int32_t recNo = table_.RecNo();
    Call(hooks_.recalculate);
    Call(hooks_.dataChanged);
    table_.Go(recNo);
    Call(hooks_.updateNavigation);
}

void BookkeepingCommands::StromDBFDSBeforePost()
{
    // Entering and correcting share one fill; the flag says whether the post inserts a new record.
    bookkeeping::FillPostedReading(table_, table_.DataSet().State() == xbase::TzDataSetState::Insert);
}

// Deletion -----------------------------------------------------------------------------------

void BookkeepingCommands::BtnLoeschenClick()
{
    if (!HasCurrentReading())
        return;
    // The navigator does the delete with its question; a completed delete runs
    // StromDBFDSAfterDelete.
    hooks_.navigator->BtnClick(TNavigateBtn::nbDelete);
    Call(hooks_.updateNavigation);
}

void BookkeepingCommands::StromDBFDSAfterDelete()
{
    {
        BusyCursor busy;
        bookkeeping::SuspendedLinks links(table_);
        // Pack removes the records marked as deleted, before the recalculation runs over what is
        // left.
        table_.Pack();
        Call(hooks_.recalculate);
        Call(hooks_.dataChanged);
        table_.GoBottom();
    }
    // The deleted reading may have been the supplier reading, so its date is shown again.
    Call(hooks_.showSupplierReadingDate);
}

// Tariff and supplier data -------------------------------------------------------------------

void BookkeepingCommands::EWerkDaten1Click(bookkeeping::ChangeMode mode)
{
    if (!table_.Active())
        return;
    // SuspendedLinks is held for the whole dialog run, including the writes the dialog makes.
    bookkeeping::SuspendedLinks links(table_);
    aenderungen_->FormActivate(mode, hooks_.unitText ? hooks_.unitText() : QString(), SupplierReadingDate());
    Ui().execDialog(aenderungen_);
    if (aenderungen_->ChangeCancelled())
        return;
    Call(hooks_.showEntryTab);
    Call(hooks_.recalculate);
    table_.GoBottom();
    Call(hooks_.showSupplierReadingDate);
    Call(hooks_.updateNavigation);
}

// Filter -----------------------------------------------------------------------------------

void BookkeepingCommands::BtnFilterClick()
{
    // The button toggles: while a filter is set, a click removes it.
    if (filterActive_) {
        RemoveFilter();
        return;
    }
    if (!table_.Active()) {
        // With no open table the buttons are shown unchecked and no dialog opens.
        ShowFilterState(false);
        return;
    }
    Ui().execDialog(filter_);
    if (filter_->FilterCancelled()) {
        ShowFilterState(false);
    } else {
        // The view is rebuilt before the buttons and range label show the new filter.
        Call(hooks_.refreshActiveView);
        ShowFilterState(true);
        if (hooks_.filterText != nullptr)
            hooks_.filterText->setText(filter_->RangeText());
    }
    Call(hooks_.updateNavigation);
}

void BookkeepingCommands::RemoveFilter()
{
    if (!filterActive_)
        return;
    // The date filter is lifted only on an open table; buttons, label and navigation are reset in
    // either case.
    if (table_.Active())
        bookkeeping::RemoveDateFilter(table_);
    Call(hooks_.refreshActiveView);
    ShowFilterState(false);
    if (hooks_.filterText != nullptr)
        hooks_.filterText->setText(QString::fromUtf8(bookkeeping::kNoFilterText));
    Call(hooks_.updateNavigation);
}

void BookkeepingCommands::ShowFilterState(bool active)
{
    filterActive_ = active;
    for (QAction* button : hooks_.filterButtons) {
        button->setChecked(active);
        SetActionHint(button, active ? kFilterOnHint : kFilterOffHint);
    }
}

// Currency ---------------------------------------------------------------------------------

void BookkeepingCommands::Waehrung1Click()
{
    if (!HasCurrentReading())
        return;
    waehrung_->FormActivate();
    // currencyChanged is called only when the dialog was accepted and the hook is set.
    if (Ui().execDialog(waehrung_) == QDialog::Accepted && hooks_.currencyChanged)
        hooks_.currencyChanged(waehrung_->CurrencySymbol());
}

} // namespace pelumo

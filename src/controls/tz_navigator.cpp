/*
 * Holds an enabled flag for each navigator operation, computed from the state of its data link.
 * The link calls ActiveChanged, DataChanged and EditingChanged. ActiveChanged clears every flag
 * when the navigator is unusable and otherwise runs the other two. DataChanged caches the record
 * place and whether a current record exists; move and delete decisions use this cache. BtnClick
 * sends an operation to the data set and then raises OnClick.
 */
#include "controls/tz_navigator.h"

#include <QWidget>

#include "controls/nav_data_link.h"
#include "controls/ui_services.h"
#include "xbase/component/tz_data_source.h"

namespace pelumo {

namespace {

// The enum value indexes the ten-entry arrays, so kNames and kDefaultHints must keep the enum's
// order.
int Index(TNavigateBtn button) { return static_cast<int>(button); }

const char* const kNames[kNavigateButtonCount] = {
    "first", "prior", "next", "last", "insert", "delete", "edit", "post", "cancel", "refresh"};

const char* const kDefaultHints[kNavigateButtonCount] = {
    "Gehe zum ersten Datensatz",  "Gehe zum vorherigen Datensatz", "Gehe zum nächsten Datensatz",
    "Gehe zum letzten Datensatz", "Datensatz einfügen",            "Datensatz löschen/restaurieren",
    "Datensatz editieren",        "Editieren sichern",             "Editieren abbrechen",
    "Datensatz auffrischen"};

} // namespace

TTzNavigator::TTzNavigator(QObject* parent)
    : QObject(parent), link_(std::make_unique<TNavDataLink>(*this))
{
}

TTzNavigator::~TTzNavigator() = default;

void TTzNavigator::SetDataSource(xbase::TTzDataSource* source)
{
    link_->SetDataSource(source);
    ActiveChanged();
}

xbase::TTzDataSource* TTzNavigator::DataSource() const { return link_->DataSource(); }

bool TTzNavigator::ButtonEnabled(TNavigateBtn button) const { return buttonEnabled_[Index(button)]; }

void TTzNavigator::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    ActiveChanged();
}

bool TTzNavigator::ButtonVisible(TNavigateBtn button) const
{
    // Bit i belongs to button i; the default mask (1 << 10) - 1 = 1023 shows all ten.
    return (visibleButtons_ & (1u << Index(button))) != 0;
}

QString TTzNavigator::DefaultHint(TNavigateBtn button)
{
    return QString::fromUtf8(kDefaultHints[Index(button)]);
}

QString TTzNavigator::Hint(TNavigateBtn button) const
{
    const int i = Index(button);
    // For example, a list of three hints leaves buttons 3 to 9 on their defaults.
    if (i < hints_.size() && !hints_[i].isEmpty())
        return hints_[i];
    return DefaultHint(button);
}

QString TTzNavigator::GlyphName(TNavigateBtn button)
{
    // For example, nbPrior gives "tzn_prior".
    return QStringLiteral("tzn_") + QLatin1String(kNames[Index(button)]);
}

bool TTzNavigator::Usable() const { return enabled_ && link_->Active(); }

void TTzNavigator::SetButton(TNavigateBtn button, bool enabled) { buttonEnabled_[Index(button)] = enabled; }

void TTzNavigator::ActiveChanged()
{
    if (!Usable()) {
        // The cached place is reset so that stale start and end flags do not carry into the next
        // state.
        buttonEnabled_.fill(false);
        place_ = {};
        emit ButtonsChanged();
        return;
    }
    DataChanged();
    EditingChanged();
}

void TTzNavigator::DataChanged()
{
    const bool usable = Usable();
    // While a record is edited or inserted the buffer holds the user's input, so the
    // place is not looked up again (that would re-read the record) until the edit ends.
    if (usable && !link_->Editing()) {
        place_ = link_->Place();
        // A zero bookmark counts as having no current record, which disables delete.
        hasRecord_ = DataSource()->GetBookmark() != 0;
    }
    // First and Prior share the start flag, and Next and Last share the end flag.
    SetButton(TNavigateBtn::nbFirst, usable && !place_.atBeginning);
    SetButton(TNavigateBtn::nbPrior, usable && !place_.atBeginning);
    SetButton(TNavigateBtn::nbNext, usable && !place_.atEnd);
    SetButton(TNavigateBtn::nbLast, usable && !place_.atEnd);
    SetButton(TNavigateBtn::nbDelete, usable && hasRecord_);
    emit ButtonsChanged();
}

void TTzNavigator::EditingChanged()
{
    const bool usable = Usable();
    const bool editing = usable && link_->Editing();
    SetButton(TNavigateBtn::nbInsert, usable);
    SetButton(TNavigateBtn::nbEdit, usable && !editing);
    SetButton(TNavigateBtn::nbPost, editing);
    SetButton(TNavigateBtn::nbCancel, editing);
    // Refresh is set on here whatever Usable says; only the unusable branch of ActiveChanged turns
    // it off.
    SetButton(TNavigateBtn::nbRefresh, true);
    emit ButtonsChanged();
}

void TTzNavigator::BtnClick(TNavigateBtn button)
{
    // Without an active link, nothing happens and OnClick is not raised.
    if (!link_->Active())
        return;
    xbase::TTzDataSet& dataSet = DataSource()->DataSet();
    switch (button) {
    case TNavigateBtn::nbFirst:
    case TNavigateBtn::nbPrior:
    case TNavigateBtn::nbNext:
    case TNavigateBtn::nbLast:
        Move(button);
        break;
    case TNavigateBtn::nbInsert:
        dataSet.Insert();
        break;
    case TNavigateBtn::nbDelete:
        DeleteOrRestore();
        break;
    case TNavigateBtn::nbEdit:
        dataSet.Edit();
        break;
    case TNavigateBtn::nbPost:
        dataSet.Post();
        break;
    case TNavigateBtn::nbCancel:
        dataSet.Cancel();
        break;
    case TNavigateBtn::nbRefresh:
        dataSet.Refresh();
        break;
    }
    if (OnClick)
        OnClick(*this, button);
}

void TTzNavigator::Move(TNavigateBtn button)
{
    xbase::TTzDataSet& dataSet = DataSource()->DataSet();
    // Stepping past the last record would leave the table on the empty end-of-file
    // record and every bound edit blank, so the step stops at the last record.
    switch (button) {
    case TNavigateBtn::nbFirst:
        dataSet.First();
        break;
    case TNavigateBtn::nbPrior:
        // While editing, the cached place is not refreshed, so it cannot hold the step back.
        if (!place_.atBeginning || link_->Editing())
            dataSet.Prior();
        break;
    case TNavigateBtn::nbNext:
        if (!place_.atEnd || link_->Editing())
            dataSet.Next();
        break;
    // Only the four move buttons reach this point, so the default case is nbLast.
    default:
        dataSet.Last();
        break;
    }
}

void TTzNavigator::DeleteOrRestore()
{
    xbase::TTzDataSource& source = *DataSource();
    // A current record marked deleted is restored; any other state deletes.
    if (source.GetBookmark() != 0 && source.Deleted()) {
        if (!ConfirmRestore || Confirmed(QStringLiteral("Datensatz restaurieren ?")))
            source.DataSet().Restore();
        return;
    }
    if (!ConfirmDelete || Confirmed(QStringLiteral("Datensatz löschen ?")))
        source.DataSet().Delete();
}

bool TTzNavigator::Confirmed(const QString& question) const
{
    // The box gets the parent window when the navigator's parent is a widget, and nullptr
    // otherwise.
    auto* window = qobject_cast<QWidget*>(parent());
    // Any answer except Cancel counts as a confirmation.
    return Ui().message(window, question, QStringLiteral("Bestätigen"), MessageIcon::Question,
                        MessageButtons::OkCancel) != MessageResult::Cancel;
}

} // namespace pelumo

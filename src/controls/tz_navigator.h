#pragma once
// TTzNavigator: the one place where the program's record operations on a table happen.
// It offers the ten operations of a navigator bar (first, prior, next, last, insert,
// delete/restore, edit, post, cancel, refresh) on the table of its DataSource, asks
// "Datensatz löschen ?" / "Datensatz restaurieren ?" through pelumo::Ui(), and keeps an
// enabled flag per operation that follows the table (read them with ButtonEnabled and
// copy them onto toolbar buttons when ButtonsChanged is emitted). It is not visible:
// windows call BtnClick(nbNext) etc. from their own commands.
//
//   auto* nav = new pelumo::TTzNavigator(this);
//   nav->SetDataSource(&table);
//   nav->OnClick = [](pelumo::TTzNavigator&, pelumo::TNavigateBtn) { ... };
//   nav->BtnClick(pelumo::TNavigateBtn::nbLast);

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

#include "controls/nav_data_link.h"

namespace xbase {
class TTzDataSource;
}

namespace pelumo {

enum class TNavigateBtn {
    nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh
};
constexpr int kNavigateButtonCount = 10;

class TTzNavigator : public QObject {
    Q_OBJECT
public:
    using ClickEvent = std::function<void(TTzNavigator& sender, TNavigateBtn button)>;

    explicit TTzNavigator(QObject* parent = nullptr);
    ~TTzNavigator() override;

    // Setting the source re-evaluates every enabled flag.
    void SetDataSource(xbase::TTzDataSource* source);
    xbase::TTzDataSource* DataSource() const;

    // Carries out the operation of button; nothing happens without an active table.
    // Exceptions of the table component pass through to the caller.
    void BtnClick(TNavigateBtn button);

    bool ButtonEnabled(TNavigateBtn button) const;
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    bool ConfirmDelete = true;
    bool ConfirmRestore = true;
    // Raised after every operation, also when the user refused the confirmation.
    ClickEvent OnClick;

    // Buttons of a visible bar; kept for windows that configure them.
    void SetVisibleButtons(unsigned mask) { visibleButtons_ = mask; }
    unsigned VisibleButtons() const { return visibleButtons_; }
    bool ButtonVisible(TNavigateBtn button) const;
    // Line i replaces the hint of button i; an empty line keeps the default.
    void SetHints(const QStringList& hints) { hints_ = hints; }
    QString Hint(TNavigateBtn button) const;
    static QString DefaultHint(TNavigateBtn button);
    // "tzn_first" ... "tzn_refresh": the glyph resource of a button.
    static QString GlyphName(TNavigateBtn button);

signals:
    // Some enabled flag may have changed.
    void ButtonsChanged();

private:
    friend class TNavDataLink;
    void ActiveChanged();
    void DataChanged();
    void EditingChanged();

    bool Usable() const;
    void SetButton(TNavigateBtn button, bool enabled);
    void DeleteOrRestore();
    bool Confirmed(const QString& question) const;
    void Move(TNavigateBtn button);

    std::unique_ptr<TNavDataLink> link_;
    std::array<bool, kNavigateButtonCount> buttonEnabled_{};
    RecordPlace place_;
    bool hasRecord_ = false;
    bool enabled_ = true;
    unsigned visibleButtons_ = (1u << kNavigateButtonCount) - 1;
    QStringList hints_;
};

} // namespace pelumo

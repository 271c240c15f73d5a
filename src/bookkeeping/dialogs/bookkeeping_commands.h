#pragma once
// The main window's bookkeeping commands: new, corrected and deleted readings, tariff and
// supplier data changes, the date filter and the currency symbol. The main window's slots
// call these; what they need of the window comes in through MainWindowHooks, so the
// commands run (and are tested) without the window itself.

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

#include "bookkeeping/core/tariff_change.h"
#include "xbase/component/tz_dbf.h"

class QAction;
class QLabel;
class QWidget;

namespace pelumo {

class TFormAenderungen;
class TFormFilter;
class TFormWaehrung;
class TNeuanlage;
class TTzNavigator;

struct MainWindowHooks {
    QWidget* window = nullptr;
    xbase::TTzDbf* table = nullptr;
    // The main window's hidden navigator (deleting, editing the supplier reading); the
    // commands make their own when the window has none.
    TTzNavigator* navigator = nullptr;
    std::function<QString()> unitText;
    std::function<QString()> supplierReadingDate;
    // BerechneAblesungen over the whole file with the progress panel; keeps the supplier
    // reading date up to date.
    std::function<void()> recalculate;
    // Marks the list and the chart for rebuilding.
    std::function<void()> dataChanged;
    // Shows the balance of the current reading.
    std::function<void()> showBalance;
    // Navigation buttons and status display after the current reading changed.
    std::function<void()> updateNavigation;
    // "Beginn Zeitraum" after the supplier reading may have changed.
    std::function<void()> showSupplierReadingDate;
    std::function<void()> showEntryTab;
    // The currency symbol in memory changed: every unit and currency label anew.
    std::function<void(const QString& symbol)> currencyChanged;
    // After the filter changed: the active tab's view rebuilt, the others marked stale.
    std::function<void()> refreshActiveView;
    // The three filter buttons and the label that states the range.
    QList<QAction*> filterButtons;
    QLabel* filterText = nullptr;
};

class BookkeepingCommands : public QObject {
    Q_OBJECT
public:
    explicit BookkeepingCommands(MainWindowHooks hooks, QObject* parent = nullptr);
    ~BookkeepingCommands() override;

    void BtnNeuClick();
    void BtnAendernClick();
    void BtnLoeschenClick();
    void EWerkDaten1Click(bookkeeping::ChangeMode mode);
    void BtnFilterClick();
    void Waehrung1Click();

    bool FilterActive() const { return filterActive_; }
    // Removes an active filter as the filter button does (a file is being replaced).
    void RemoveFilter();

    // The dialogs, created with the commands and reused.
    TNeuanlage* Neuanlage() const { return neuanlage_; }
    TFormAenderungen* FormAenderungen() const { return aenderungen_; }
    TFormFilter* FormFilter() const { return filter_; }
    TFormWaehrung* FormWaehrung() const { return waehrung_; }

private:
    void StromDBFDSBeforePost();
    void StromDBFDSAfterDelete();
    void AfterEntrySaved();
    void ShowFilterState(bool active);
    bool HasCurrentReading();
    QString SupplierReadingDate() const;

    MainWindowHooks hooks_;
    xbase::TTzDbf& table_;
    TNeuanlage* neuanlage_ = nullptr;
    TFormAenderungen* aenderungen_ = nullptr;
    TFormFilter* filter_ = nullptr;
    TFormWaehrung* waehrung_ = nullptr;
    bool filterActive_ = false;
};

} // namespace pelumo

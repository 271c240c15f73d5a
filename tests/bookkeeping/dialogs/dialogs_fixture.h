/*
 * Builds a fixture that opens the reading table through ReadingTableTest and builds the
 * bookkeeping commands lazily, on the first call to Commands(). Each main-window hook is wired to
 * a lambda that records the request in a counter or field of the fixture. Tests add their readings
 * first and then call Commands(). That call recalculates, moves to the last record, and attaches a
 * navigator and three checkable filter actions before it hands the hooks over. TearDown checks
 * that every scripted dialog and message answer was used and that busy nesting is back to zero.
 */
#pragma once
// A reading file opened as the main window opens it, the bookkeeping commands on it with
// hooks that record what the window was asked to do, and scripted UI services.

#include "bookkeeping/reading_fixture.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "bookkeeping/core/recalculation.h"
#include "bookkeeping/dialogs/bookkeeping_commands.h"
#include "controls/ez_date_edit.h"
#include "controls/tz_custom_mask_edit.h"
#include "controls/tz_ez_date_edit.h"
#include "controls/tz_navigator.h"
#include "bookkeeping/dialogs/dialog_script.h"
#include "support/scripted_ui_services.h"

// GoogleTest uses this overload to print a QString in failure messages as quoted UTF-8 text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class DialogsTest : public ReadingTableTest {
protected:
    void SetUp() override
    {
        ReadingTableTest::SetUp();
        // The file starts with no readings; each test adds its own before it calls Commands().
        table = OpenReadings();
    }

    void TearDown() override
    {
        // Each queued dialog script must have been consumed by a shown dialog, otherwise the test
        // expected a dialog that never appeared.
        EXPECT_TRUE(ui->dialogAnswers.empty()) << "a scripted dialog was never shown";
        EXPECT_TRUE(ui->messageAnswers.empty()) << "a scripted answer was never asked for";
        // Every busy indicator the commands raised must have been lowered again.
        EXPECT_EQ(ui->busyDepth, 0);
        // Commands are destroyed before the navigator because the hooks they hold point at it and
        // at the table.
        commands.reset();
        navigator.reset();
    }

    // The commands, once the file holds its readings.
    pelumo::BookkeepingCommands& Commands()
    {
        // Built only once, so readings added before the first call are part of the state the
        // commands start from.
        if (commands)
            return *commands;
        // As the main window leaves a file it opened: recalculated, on the last reading.
        Recalculate();
        // The setup recalculation is not counted, so recalcs counts only the ones the commands ask
        // for.
        recalcs = 0;
        table->GoBottom();
        navigator = std::make_unique<pelumo::TTzNavigator>();
        navigator->SetDataSource(table.get());
        // The actions are checkable so the commands can show the filter state as checked or
        // unchecked on all three.
        for (auto& button : filterButtons) {
            button = std::make_unique<QAction>();
            button->setCheckable(true);
        }
        pelumo::MainWindowHooks hooks;
        hooks.table = table.get();
        hooks.navigator = navigator.get();
        hooks.unitText = [this] { return unit; };
        hooks.supplierReadingDate = [this] { return supplierDate; };
        hooks.recalculate = [this] { Recalculate(); };
        hooks.dataChanged = [this] { ++dataChanges; };
        // The balance is read from the current record, so it means something only when the
        // commands leave the table on the last reading.
        hooks.showBalance = [this] { balance = table->GetRealField("bezahlt") - table->GetRealField("betragg"); };
        hooks.updateNavigation = [this] { ++navigationUpdates; };
        hooks.showSupplierReadingDate = [this] { shownSupplierDate = supplierDate; };
        hooks.showEntryTab = [this] { ++entryTabShown; };
        hooks.currencyChanged = [this](const QString& symbol) { currency = symbol; };
        hooks.refreshActiveView = [this] { ++viewRefreshes; };
        for (auto& button : filterButtons)
            hooks.filterButtons.push_back(button.get());
        // The label starts as "Kein Filter gesetzt", and the commands write the filter description
        // into it.
        hooks.filterText = &filterText;
        commands = std::make_unique<pelumo::BookkeepingCommands>(std::move(hooks));
        return *commands;
    }

    void Recalculate()
    {
        ++recalcs;
        // Stores the supplier reading date that the recalculation reports, which is what
        // supplierReadingDate and showSupplierReadingDate hand back.
        supplierDate = QString::fromStdString(bookkeeping::BerechneAblesungen(*table).supplierReadingDate);
    }

    template <typename Dialog>
    void WhenShown(std::function<void(Dialog&)> steps)
    {
        testsupport::WhenDialogShown<Dialog>(*ui, std::move(steps));
    }
    static void Type(QLineEdit* edit, const QString& text) { testsupport::TypeInto(edit, text); }
    static void TypeDate(QLineEdit* edit, const QString& date) { testsupport::TypeDateInto(edit, date); }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::vector<unsigned char> FileBytes() const { return testsupport::ReadBytes(Base() + ".dbf"); }

    // Date, count and one field of every reading in date order, over the whole file.
    std::vector<std::string> Rows(const char* name)
    {
        std::vector<std::string> rows;
        // The filter is lifted so every reading in the file is listed, then put back so the test's
        // filter state is unchanged.
        auto lifted = table->LiftFilter();
        for (table->GoTop(); !table->dEOF(); table->Skip(1))
            rows.push_back(table->GetDField("datum") + " " + Stored(*table, "zaehlneu") + " " + Stored(*table, name));
        table->PutBackFilter(std::move(lifted));
        return rows;
    }

    testsupport::ScopedUiScript ui;
    std::unique_ptr<xbase::TTzDbf> table;
    std::unique_ptr<pelumo::TTzNavigator> navigator;
    std::unique_ptr<QAction> filterButtons[3];
    QLabel filterText{QStringLiteral("Kein Filter gesetzt")};
    std::unique_ptr<pelumo::BookkeepingCommands> commands;

    QString unit = QStringLiteral("kWh");
    QString supplierDate;
    QString shownSupplierDate;
    QString currency;
    // Starts at an impossible value so a test can tell whether showBalance ever ran.
    double balance = 1e9;
    int recalcs = 0;
    int dataChanges = 0;
    int navigationUpdates = 0;
    int entryTabShown = 0;
    int viewRefreshes = 0;
};

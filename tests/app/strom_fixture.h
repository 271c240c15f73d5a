/*
 * Gives each test a new TStrom built after AppTest's set-up and destroyed before its tear-down,
 * plus helpers that queue scripted answers for the dialogs the window will show. ChooseKind
 * answers the kind selection with a key press, CreateFile fills in and closes the new-file form,
 * and OpenAnswer queues the path that a file dialog returns. The answers go into the script before
 * the call that shows the dialogs, such as FormActivate, and are used in the order they were
 * queued. Activate and Keys send shortcuts through the shown window, and the small getters read
 * the position panel and the balance fields.
 */
#pragma once
// The main window on a fresh application data folder, with scripted UI services and the
// steps a user takes in the selection and in the file dialogs.

#include "app/entry_tab.h"
#include "app/help_window.h"
#include "app/status_panel.h"
#include "app/programm_wahl.h"
#include "app/strom.h"
#include "app_fixture.h"
#include "bookkeeping/dialogs/form_neu.h"
#include "controls/ez_date_edit.h"
#include "controls/c_edit.h"
#include "controls/currency_edit.h"
#include "controls/tz_edit.h"
#include "controls/qn_edit.h"
#include "support/scripted_ui_services.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

namespace apptest {

// SetUp creates the window only after the base set-up, and TearDown destroys it before the base
// tear-down, so the window exists only while AppTest's preparations are in place.
class StromTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        strom = std::make_unique<pelumo::TStrom>();
    }
    void TearDown() override
    {
        strom.reset();
        AppTest::TearDown();
    }

    // The selection answered with a key, as the user presses it.
    void ChooseKind(Qt::Key key)
    {
        // Each answer is a callable that receives the shown dialog. The key click lets the
        // selection act on the key as it would on a real press, and the callable returns whatever
        // result the dialog is left with.
        script->dialogAnswers.push_back([key](QDialog* dialog) {
            QTest::keyClick(dialog, key);
            return dialog->result();
        });
    }

    // The new-file dialog filled in as the user types, then "Speichern" (or "Abbrechen").
    struct NewFile {
        QString name = QStringLiteral("Haus");
        QString date = QStringLiteral("01.01.2026");
        QString count = QStringLiteral("1000");
        QString basePrice = QStringLiteral("120");
        QString instalment = QStringLiteral("50");
        QString price = QStringLiteral("0,25");
        QString tax = QStringLiteral("16");
        QString currency = QStringLiteral("eur");
        bool save = true;
    };
    void CreateFile(const NewFile& input)
    {
        script->dialogAnswers.push_back([input](QDialog* dialog) {
            // When the next dialog is not the new-file form, the failure is recorded and Rejected
            // is returned, as if the user had cancelled.
            auto* form = dynamic_cast<pelumo::TFormNeu*>(dialog);
            EXPECT_NE(form, nullptr);
            if (form == nullptr)
                return int(QDialog::Rejected);
            // Preset to Rejected, so the returned result reads as cancelled unless the pressed
            // button sets another.
            form->setResult(QDialog::Rejected);
            const std::pair<QLineEdit*, QString> fields[] = {
                {form->EditName, input.name}, {form->EditDatum, input.date},
                {form->EditZStand, input.count}, {form->EditGPreis, input.basePrice},
                {form->EditAbschlag, input.instalment}, {form->EditKWH, input.price},
                {form->EditMWSt, input.tax}, {form->EditWaehrung, input.currency},
            };
            // Each field gets focus and its cursor moves to the start without selecting anything.
            // The text is then typed key by key, as a user would type it.
            for (const auto& [edit, text] : fields) {
                edit->setFocus();
                edit->home(false);
                QTest::keyClicks(edit, text);
            }
            // With save false, BtnBeendenDNeu is pressed instead of Speichern.
            QTest::mouseClick(input.save ? form->BtnSpeichern : form->BtnBeendenDNeu, Qt::LeftButton);
            return form->result();
        });
    }

    void OpenAnswer(const QString& path) { script->fileAnswers.push_back(path); }

    // Shortcuts act only in the active window.
    void Activate()
    {
        strom->show();
        QApplication::setActiveWindow(strom.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(strom.get()));
    }
    // Sends the combination to the window as a key sequence. Shortcuts react only after Activate.
    void Keys(QKeyCombination keys) { QTest::keySequence(strom.get(), QKeySequence(keys)); }

    // For example "   5 / 5": the position, right-aligned in four characters, then the record
    // count.
    QString StatusPosition() const { return strom->StatusPanel1->text(); }
    QString Balance() const { return strom->EingabeFelder->EditPlusMinus->text(); }
    QString BalanceLabel() const { return strom->EingabeFelder->LabelPlusMinus->text(); }
    bool ToolbarShown(QToolBar* bar) const { return !bar->isHidden(); }

    testsupport::ScopedUiScript script;
    std::unique_ptr<pelumo::TStrom> strom;
};

} // namespace apptest

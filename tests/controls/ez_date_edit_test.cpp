// The date edits in use: leaving reads the typed text, refuses what is no date with its
// message and keeps the focus, the button opens the calendar, the bound edit writes the
// field and takes today's date when left untouched.

#include "controls_table.h"
#include "focus_host.h"
#include "qstring_printer.h"

#include "controls/date_button.h"
#include "controls/ez_date_edit.h"
#include "controls/ez_date_popup.h"
#include "controls/tz_ez_date_edit.h"
#include "support/scripted_ui_services.h"

#include <QTest>

namespace {

// Fixture holding a focus host whose window parents every edit created in the tests.
class EzDateEditTest : public controlstest::ControlsTableTest {
protected:
    // The new-reading dialog's date edit on the date field of table.
    pelumo::TTzEzDateEdit* EntryDateEdit(xbase::TTzDbf& table)
    {
        // Parented to the host window, which deletes the edit with itself under Qt's ownership, so
        // no test deletes its edits.
        auto* edit = new pelumo::TTzEzDateEdit(&host.window);
        edit->SetEditMask("!90/90/0000;1;_");
        edit->SetDataSource(&table);
        edit->SetDataField("datum");
        // AllowBlank is off and day, month and year are all required. TodayString is the blank
        // mask text, so leaving an untouched edit fills in today.
        edit->AllowBlank = false;
        edit->RequiredFields = pelumo::fdr_Day | pelumo::fdr_Month | pelumo::fdr_Year;
        edit->TodayString = "  .  .    ";
        return edit;
    }

    controlstest::FocusHost host;
};

// Today's date in the dd.MM.yyyy form the edits show.
QString Today() { return QDate::currentDate().toString("dd.MM.yyyy"); }

} // namespace

TEST_F(EzDateEditTest, LeavingReadsLooseInputAndShowsTheDate)
{
    auto* edit = new pelumo::TEzDateEdit(&host.window);
    edit->RequiredFields = pelumo::fdr_Month | pelumo::fdr_Day;
    int setDates = 0;
    // Counts how often the date is set, to prove that leaving sets it exactly once.
    edit->OnSetDate = [&](QLineEdit&) { ++setDates; };
    host.Enter(edit);
    // Loose text with a month name and spaces is read when the edit is left, not while typing.
    QTest::keyClicks(edit, "15 jan 1998");
    host.Leave();
    EXPECT_EQ(edit->Date(), QDate(1998, 1, 15));
    EXPECT_EQ(edit->text(), QStringLiteral("15.01.1998"));
    EXPECT_EQ(setDates, 1);
    // Changing the format shows the date already read in the new form.
    edit->SetDateFormat("yyyy-MM-dd");
    EXPECT_EQ(edit->text(), QStringLiteral("1998-01-15"));
}

TEST_F(EzDateEditTest, TextThatIsNoDateShowsItsMessageAndKeepsTheFocus)
{
    testsupport::ScopedUiScript ui;
    auto* edit = new pelumo::TEzDateEdit(&host.window);
    edit->RequiredFields = pelumo::fdr_Month | pelumo::fdr_Day;
    edit->SetDate(QDate(2001, 1, 1));
    host.Enter(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "31.02.1998");
    host.Leave();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Invalid Date \"31.02.1998\""));
    EXPECT_EQ(edit->Date(), QDate(2001, 1, 1));
    EXPECT_EQ(edit->text(), QStringLiteral("31.02.1998")) << "kept for correction";
    // Pending events are run first, so the focus check sees the state after leaving has been
    // handled.
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(EzDateEditTest, BlankTextFollowsAllowBlankAndTodayStringGivesToday)
{
    testsupport::ScopedUiScript ui;
    auto* edit = new pelumo::TEzDateEdit(&host.window);
    edit->SetDate(QDate(2001, 1, 1));
    // An empty edit passes while AllowBlank is on and leaves an invalid date. With AllowBlank off,
    // the same empty text is refused with a message.
    edit->clear();
    EXPECT_TRUE(edit->CheckDate());
    EXPECT_FALSE(edit->Date().isValid());
    edit->AllowBlank = false;
    EXPECT_FALSE(edit->CheckDate());
    EXPECT_EQ(ui->lastMessage(), QStringLiteral("Leeres Datumsfeld ist nicht erlaubt."));
    // A text of only separators and blanks is taken as today's date.
    edit->setText("  .  .  ");
    EXPECT_TRUE(edit->CheckDate());
    EXPECT_EQ(edit->text(), Today());
}

TEST_F(EzDateEditTest, ButtonSitsInsideTheRightEdgeAndOpensTheCalendar)
{
    testsupport::ScopedUiScript ui;
    auto* edit = new pelumo::TEzDateEdit(&host.window);
    edit->setGeometry(10, 10, 120, 23);
    edit->SetDate(QDate(2001, 5, 9));
    host.Enter(edit);
    pelumo::TDateButton* button = edit->DateButton();
    // The button is 17 by 17 and its right edge sits 3 pixels inside the 120-pixel edit. Without
    // focus, a click leaves the focus in the edit.
    EXPECT_EQ(button->size(), QSize(17, 17));
    EXPECT_EQ(button->geometry().right(), 120 - 3);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);

    // The scripted answer presses keys in the popup before accepting. PageDown turns 9 May into 9
    // Jun, and Right gives 10 Jun.
    ui->dialogAnswers.push_back([](QDialog* dialog) {
        QTest::keyClick(dialog, Qt::Key_PageDown);
        QTest::keyClick(dialog, Qt::Key_Right);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(ui->dialogs.size(), 1u);
    EXPECT_EQ(ui->dialogs[0], QStringLiteral("frmEzDatePopup"));
    EXPECT_EQ(edit->Date(), QDate(2001, 6, 10));
    EXPECT_EQ(edit->text(), QStringLiteral("10.06.2001"));

    // Home would move a year back, but the popup is cancelled, so the edit's date stays.
    ui->dialogAnswers.push_back([](QDialog* dialog) {
        QTest::keyClick(dialog, Qt::Key_Home);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edit->Date(), QDate(2001, 6, 10)) << "Cancel keeps the date";
}

TEST_F(EzDateEditTest, BoundDateEditWritesTheFieldAndRefusesNonDates)
{
    testsupport::ScopedUiScript ui;
    auto table = OpenTable({{"Anna", "03.01.2001", 30, 1.5}});
    auto* edit = EntryDateEdit(*table);
    EXPECT_EQ(edit->text(), QStringLiteral("03.01.2001"));
    EXPECT_EQ(edit->Date(), QDate(2001, 1, 3));

    host.Enter(edit);
    edit->setCursorPosition(0);
    // Typing at position 0 overwrites the day and month and keeps the year 2001, which gives the
    // impossible 31.02.2001.
    QTest::keyClicks(edit, "31.02.");
    host.Leave();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Falsches Datum \"31.02.2001\""));
    EXPECT_EQ(table->GetDField("datum"), "03.01.2001") << "never reaches the field";

    QApplication::processEvents();
    edit->setCursorPosition(0);
    // Overwriting only the day gives 28.02.2001. The field is posted and read back after the file
    // is reopened.
    QTest::keyClicks(edit, "28");
    host.Leave();
    table->DataSet().Post();
    EXPECT_EQ(ReadBack(*table, "datum", 1), "28.02.2001");
}

TEST_F(EzDateEditTest, UntouchedMaskedDateTakesTodayWhenLeft)
{
    testsupport::ScopedUiScript ui;
    auto table = OpenTable({{"Anna", "03.01.2001", 30, 1.5}});
    auto* edit = EntryDateEdit(*table);
    // Insert starts a blank record, so the bound edit shows the empty mask with its blank
    // characters.
    table->DataSet().Insert();
    EXPECT_EQ(edit->text(), QStringLiteral("__.__.____"));
    host.Enter(edit);
    host.Leave();
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(edit->text(), Today());
    EXPECT_EQ(QString::fromStdString(table->GetDField("datum")), Today());
}

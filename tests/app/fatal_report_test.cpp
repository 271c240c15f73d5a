// An engine error reported while error raising is on: the stop box with the report, the
// tables closed so that their headers stay correct, and the end with the error's code.
#include "app/pelumo_application.h"
#include "app_fixture.h"
#include "support/scripted_ui_services.h"
#include "xbase/base/dates.h"
#include "xbase/base/errors.h"
#include "xbase/table/table.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

using apptest::AppTest;

TEST_F(AppTest, EngineErrorShowsTheStopBoxClosesTablesAndEndsWithItsCode)
{
    const QString path = kindFolder("Strom") + QStringLiteral("/Offen.dbf");
    apptest::MakeDataFile(path, {{"01.01.2026", 1000}});
    xbase::TTzDbf table("Offen");
    table.SetDbfFileName(path.toStdString());
    table.SetActive(true);
    ASSERT_TRUE(table.Active());

    int status = -1;
    testsupport::ScopedUiScript script;
    pelumo::InstallFatalReportHandler([&status](int exitStatus) { status = exitStatus; });
    xbase::SetErrorRaising(true);
    xbase::ReportError(2, "Datei 'x.dbf' [USE]");
    xbase::SetFatalReportHandler(nullptr);

    EXPECT_EQ(status, 2);
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_EQ(script->messages[0].caption, QStringLiteral("Programm angehalten."));
    EXPECT_TRUE(script->messages[0].text.contains(QStringLiteral("[USE]"))) << script->messages[0].text.toStdString();
    EXPECT_FALSE(table.IsOpen());
    EXPECT_EQ(pelumo::ExitStatusOf(256), 255);   // never the status of success
    EXPECT_EQ(pelumo::ExitStatusOf(351), 95);
}

} // namespace

namespace {

// On a machine whose language is not German the engine would read "01.02.2026" in another
// order; the program pins the German form, the century and the epoch at start.
TEST_F(AppTest, StartPinsGermanDatesAndNumbersWhateverTheMachinesLanguage)
{
    xbase::SetDateForm(0);
    xbase::SetCentury(false);
    xbase::SetEpoch(1900);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    pelumo::UseGermanSettings(*QCoreApplication::instance());
    EXPECT_EQ(xbase::DateForm(), 5);
    EXPECT_TRUE(xbase::Century());
    EXPECT_EQ(xbase::Epoch(), 1970);
    EXPECT_EQ(xbase::DtosToDateText("20260201"), "01.02.2026");
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

} // namespace

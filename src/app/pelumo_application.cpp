#include "app/pelumo_application.h"

#include "controls/ui_services.h"
#include "xbase/base/dates.h"
#include "xbase/base/errors.h"
#include "xbase/component/vudiv_error.h"
#include "xbase/engine.h"
#include "xbase/table/table.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>

namespace pelumo {

PelumoApplication::PelumoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    NameTheApplication();
    setApplicationVersion(QStringLiteral(PELUMO_VERSION));
    setDesktopFileName(QStringLiteral("pelumo"));
    xbase::InitEngine();
    UseGermanSettings(*this);
    InstallFatalReportHandler();
}

void NameTheApplication()
{
    // No display name: the window system would append it to every window title, and the
    // titles are exactly the program's own ("Strom - Datei: haus").
    QCoreApplication::setApplicationName(QStringLiteral("Pelumo"));
}

// The windows are German with day.month.year masks and the date filter hands the shown
// text to the engine, so the engine and QLocale are pinned to German whatever the
// machine's language: otherwise every date would be misread on a non-German system.
void UseGermanSettings(QCoreApplication& application)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto* translator = new QTranslator(&application);
    if (translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    xbase::SetDateForm(5);
    xbase::SetCentury(true);
    xbase::SetEpoch(1970);
}

bool PelumoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const xbase::EVudivError& error) {
        ShowComponentError(error.what());
    }
    return false;
}

void ShowComponentError(const std::string& message)
{
    ShowError(nullptr, QString::fromStdString(message));
}

int ExitStatusOf(int code)
{
    const int status = code & 0xFF;
    return status == 0 ? 0xFF : status;
}

void InstallFatalReportHandler(std::function<void(int status)> exitProcess)
{
    if (!exitProcess)
        exitProcess = [](int status) { std::exit(status); };
    xbase::SetFatalReportHandler([exitProcess](xbase::ErrorCode code, const std::string& report) {
        // No second report while the tables are being closed.
        xbase::SetErrorRaising(false);
        xbase::CloseAllAreas();
        ShowError(nullptr, QString::fromStdString(report), QStringLiteral("Programm angehalten."));
        exitProcess(ExitStatusOf(code));
    });
}

} // namespace pelumo

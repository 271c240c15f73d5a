#pragma once
// The application object: German texts and settings whatever the machine's language, and
// the one place where errors reach the user. Errors of the table component are shown in a
// message box and the program goes on; an engine error reported while error raising is on
// shows the stop box "Programm angehalten.", closes the tables so that their headers stay
// correct, and ends the program with the error code.

#include <QApplication>

#include <functional>
#include <string>

namespace pelumo {

class PelumoApplication : public QApplication {
    Q_OBJECT
public:
    PelumoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The application's name, which the window system must not add to the window titles.
void NameTheApplication();

// The German Qt texts (buttons "Abbrechen", "Ja", "Nein") and the German settings of the
// windows and of the engine, whatever the machine's language.
void UseGermanSettings(QCoreApplication& application);

// Shows a component error (EVudivError) from one place; the program goes on.
void ShowComponentError(const std::string& message);
// The engine's fatal report: stop box, tables closed, exit with the code (its low byte;
// 255 when that is 0, so the end never reads as success).
void InstallFatalReportHandler(std::function<void(int status)> exitProcess = {});
int ExitStatusOf(int code);

} // namespace pelumo

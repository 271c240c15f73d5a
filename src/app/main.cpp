// Pelumo: choose electricity, water or gas, then keep the meter readings of one data file.
#include "app/pelumo_application.h"
#include "app/strom.h"
#include "app/termination_signals.h"

#include <QTimer>

int main(int argc, char** argv)
{
    pelumo::PelumoApplication app(argc, argv);
    pelumo::TStrom strom;
    pelumo::TerminationSignals endings([&strom] {
        strom.close();
        QCoreApplication::quit();
    });
    strom.show();
    QTimer::singleShot(0, &strom, &pelumo::TStrom::FormActivate);
    return app.exec();
}

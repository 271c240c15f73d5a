// The main of every window test: a QApplication on the offscreen platform, German locale,
// the engine pinned to the German date form, and strict scripted UI services installed,
// so a modal step that a test did not script fails instead of waiting for a click.
#include "support/engine_settings.h"
#include "support/scripted_ui_services.h"

#include "xbase/engine.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelumo"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    xbase::InitEngine();
    testsupport::PinEngineSettings();

    testsupport::ScriptedUiServices strict;
    pelumo::SetUiServices(&strict);

    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    pelumo::SetUiServices(nullptr);
    return result;
}

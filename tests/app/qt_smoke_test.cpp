// Proves the Qt tool chain: a QApplication starts on the offscreen platform and lays out
// a widget with a real font.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPrinter>

#include <gtest/gtest.h>

TEST(QtSmoke, ApplicationStartsOffscreenAndMeasuresText)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "qt_smoke";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));

    QLabel label(QStringLiteral("Zählerstand März"));
    label.adjustSize();
    EXPECT_GT(QFontMetrics(label.font()).horizontalAdvance(label.text()), 0);
    EXPECT_GT(label.width(), 0);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
}

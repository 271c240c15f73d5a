// Proves the Qt tool chain: the test application runs on the offscreen platform, lays out
// a widget with a real font and has a PDF printer.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPrinter>

#include <gtest/gtest.h>

TEST(QtSmoke, ApplicationStartsOffscreenAndMeasuresText)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));

    QLabel label(QStringLiteral("Zählerstand März"));
    label.adjustSize();
    EXPECT_GT(QFontMetrics(label.font()).horizontalAdvance(label.text()), 0);
    EXPECT_GT(label.width(), 0);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
}

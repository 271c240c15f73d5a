// "Liste exportieren": the file read back by a CSV parser holds the list's titles and
// cells; a file that cannot be written is reported.
#include <QFile>

#include "support/scripted_ui_services.h"
#include "views/reading_grid.h"
#include "views/reading_list_model.h"
#include "view_fixture.h"

namespace {

// RFC 4180 with ";" as the separator: quoted fields may hold separators, quotes (doubled)
// and line breaks.
std::vector<QStringList> ParseCsv(const QString& text)
{
    std::vector<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false;
    // A small state machine: inside quotes only a doubled quote or a closing quote is special;
    // outside, a semicolon ends a field and a line feed ends a record.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Two quotes inside a quoted field stand for one literal quote; the index skips the
            // second.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\r')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            fields << field;
            lines.push_back(fields);
            fields.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return lines;
}

// Two readings, the second with a note holding a separator and quotes, so the export must quote
// and double them.
class ListCsvExportTest : public ViewFileTest {
protected:
    void SetUp() override
    {
        ViewFileTest::SetUp();
        MakeFile({{"01.01.2020", 12000, 0, 0, 0, 0, 0, 1},
                  {"31.01.2020", 13234, 1234, 1234, 1234.5, 1234.5, 50, 2, "Ab;\"GP\""}});
        grid.SetContext(Context("01.01.2020"));
        grid.SetzeGrid();
    }

    pelumo::TReadingGrid grid;
};

TEST_F(ListCsvExportTest, AGermanSpreadsheetReadsTheListsTitlesAndCells)
{
    testsupport::ScopedUiScript ui;
    const QString path = QString::fromStdString(dir.file("liste.csv"));
    ui->fileAnswers.push_back(path);
    grid.ListeExportierenClick();
    ASSERT_EQ(ui->fileDialogs.size(), 1u);
    EXPECT_EQ(ui->fileDialogs[0].defaultSuffix, QStringLiteral("csv"));
    // The dialog suggests "konto.csv" with the suffix csv.
    EXPECT_EQ(ui->fileDialogs[0].selectedFile, QStringLiteral("konto.csv"));
    EXPECT_TRUE(ui->messages.empty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const auto lines = ParseCsv(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 15);
    EXPECT_EQ(lines[0].at(2), QStringLiteral("Zählerstand"));
    EXPECT_EQ(lines[0].at(11), QStringLiteral("Preis kWh"));
    const QStringList& second = lines[2];
    ASSERT_EQ(second.size(), 15);
    EXPECT_EQ(second.at(1), QStringLiteral("31.01.2020"));
    EXPECT_EQ(second.at(2), QStringLiteral("13.234"));
    EXPECT_EQ(second.at(5), QStringLiteral("30"));
    EXPECT_EQ(second.at(6), QStringLiteral("41,133"));
    EXPECT_EQ(second.at(7), QStringLiteral("1.234,50"));
    EXPECT_EQ(second.at(8), QStringLiteral("-1.184,50"));
    EXPECT_EQ(second.at(9), QStringLiteral("Ab;\"GP\""));
    EXPECT_EQ(second.at(14), QStringLiteral("2"));
}

// An empty answer means the dialog was cancelled: nothing is written and nothing is reported.
TEST_F(ListCsvExportTest, CancellingTheDialogWritesNothingAndAnUnwritableFileIsReported)
{
    testsupport::ScopedUiScript ui;
    ui->fileAnswers.push_back(QString());
    grid.ListeExportierenClick();
    EXPECT_TRUE(ui->messages.empty());

    // The directory "fehlt" is not created, so writing fails; the error message must name the
    // path.
    const QString path = QString::fromStdString(dir.file("fehlt/liste.csv"));
    ui->fileAnswers.push_back(path);
    grid.ListeExportierenClick();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_TRUE(ui->messages[0].text.contains(path));
    EXPECT_EQ(ui->messages[0].icon, pelumo::MessageIcon::Error);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace

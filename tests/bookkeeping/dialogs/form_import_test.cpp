// "Ablesungen importieren…": the file dialog, the preview with every refused line, the
// confirmation through the real buttons, and a data file left alone unless confirmed.

#include "bookkeeping/reading_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <fstream>

#include "bookkeeping/core/recalculation.h"
#include "bookkeeping/dialogs/form_import.h"
#include "bookkeeping/dialogs/reading_import_command.h"
#include "support/dbf_image.h"
#include "support/scripted_ui_services.h"

namespace f = bookkeeping::field;

namespace {

// Starts from a file holding only the supplier reading of 01.04.2025 at 1000, recalculated, with
// the table on its last record.
class ImportCommandTest : public ReadingTableTest {
protected:
    void SetUp() override
    {
        ReadingTableTest::SetUp();
        table = OpenReadings();
        Add(*table, {"01.04.2025", 1000, 0.30, 120, 19, 125, "EUR"});
        bookkeeping::BerechneAblesungen(*table);
        table->GoBottom();
    }

    QString WriteCsv(const std::string& bytes)
    {
        const std::string file = dir.file("zaehler.csv");
        // Written in binary mode so the bytes reach the importer exactly as given.
        std::ofstream(file, std::ios::binary) << bytes;
        return QString::fromStdString(file);
    }

    bool Import()
    {
        // The temp directory is the start folder of the file dialog. Each recalculation the import
        // asks for is counted and then really performed.
        return pelumo::ImportReadings(nullptr, *table, QString::fromStdString(dir.path().string()), [this] {
            ++recalcs;
            bookkeeping::BerechneAblesungen(*table);
        });
    }

    std::vector<unsigned char> DataFile() const { return testsupport::ReadBytes(Base() + ".dbf"); }

    std::unique_ptr<xbase::TTzDbf> table;
    int recalcs = 0;
};

// Reads the preview as the user sees it, then presses the given button.
struct SeenPreview {
    QString summary;
    QStringList refused;
    bool refusedShown = false;
    bool importEnabled = false;
};

// The returned script inspects the preview and clicks the button whose object name is given. It
// returns the dialog's result, which decides whether the import goes ahead. seen is captured by
// reference and must outlive the script's use.
std::function<int(QDialog*)> LookAndClick(SeenPreview& seen, const char* button)
{
    return [&seen, button](QDialog* dialog) {
        auto* form = qobject_cast<pelumo::TFormImport*>(dialog);
        EXPECT_NE(form, nullptr);
        if (!form)
            return int(QDialog::Rejected);
        seen.summary = form->LabelAnzahl->text();
        for (int i = 0; i < form->ListeAbgelehnt->count(); ++i)
            seen.refused << form->ListeAbgelehnt->item(i)->text();
        seen.refusedShown = !form->ListeAbgelehnt->isHidden();
        seen.importEnabled = form->BtnImportieren->isEnabled();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        return dialog->result();
    };
}

} // namespace

TEST_F(ImportCommandTest, ConfirmedPreviewAppendsTheGoodLinesAndRecalculates)
{
    testsupport::ScopedUiScript ui;
    ui->fileAnswers.push_back(WriteCsv("Datum;Zählerstand\n01.05.2025;1300\n32.05.2025;1400\n01.06.2025;1610\n"));
    SeenPreview seen;
    ui->dialogAnswers.push_back(LookAndClick(seen, "BtnImportieren"));
    int busyWhileRecalculating = 0;
    EXPECT_TRUE(pelumo::ImportReadings(nullptr, *table, QStringLiteral("/daten"), [&] {
        ++recalcs;
        busyWhileRecalculating = ui->busyDepth;
        bookkeeping::BerechneAblesungen(*table);
    }));
    ASSERT_EQ(ui->fileDialogs.size(), 1u);
    EXPECT_EQ(ui->fileDialogs[0].caption, QStringLiteral("Ablesungen importieren"));
    EXPECT_EQ(ui->fileDialogs[0].directory, QStringLiteral("/daten"));
    EXPECT_EQ(ui->dialogs, std::vector<QString>{QStringLiteral("FormImport")});
    EXPECT_EQ(seen.summary, QStringLiteral("2 Ablesungen werden hinzugefügt."));
    EXPECT_EQ(seen.refused, QStringList{QStringLiteral(
                                "Zeile 3: ungültiges Datum „32.05.2025“ (erwartet TT.MM.JJJJ oder JJJJ-MM-TT)")});
    EXPECT_TRUE(seen.refusedShown);
    EXPECT_TRUE(seen.importEnabled);
    EXPECT_EQ(recalcs, 1);
    // The recalculation runs while exactly one busy indicator is raised, and that indicator is
    // lowered once the import returns.
    EXPECT_EQ(busyWhileRecalculating, 1);
    EXPECT_EQ(ui->busyDepth, 0);

    // Two imported readings follow the supplier reading, so the last one is number 3. Its total
    // consumption is 1610 − 1000 = 610. It carries the 0.30 price of the earlier reading.
    EXPECT_EQ(table->GetLongField(f::kAbleseNr), 3);   // left on the last reading
    EXPECT_EQ(table->GetLongField(f::kZaehlNeu), 1610);
    EXPECT_EQ(table->GetLongField(f::kVerbrauchG), 610);
    EXPECT_DOUBLE_EQ(table->GetRealField(f::kPreisKwh), 0.30);
}

TEST_F(ImportCommandTest, CancelledOrRefusedImportsLeaveTheFileByteForByte)
{
    // The files as they stand once closed, compared again after closing.
    table.reset();
    const auto before = DataFile();
    table = OpenReadings();
    // The table is moved to the first record to show that no failed import moves it.
    table->GoTop();
    {
        testsupport::ScopedUiScript ui;
        ui->fileAnswers.push_back(WriteCsv("01.05.2025;1300\n"));
        SeenPreview seen;
        ui->dialogAnswers.push_back(LookAndClick(seen, "BtnAbbrechen"));
        EXPECT_FALSE(Import());
        EXPECT_EQ(seen.summary, QStringLiteral("1 Ablesung wird hinzugefügt."));
        EXPECT_FALSE(seen.refusedShown);
    }
    {
        // Every line refused: the preview shows why, and there is nothing to confirm.
        testsupport::ScopedUiScript ui;
        // Both lines are refused, so the import button is disabled. The click on it has no effect
        // and ImportReadings returns false.
        ui->fileAnswers.push_back(WriteCsv("01.04.2025;1000\n2025-03-01;900\n"));
        SeenPreview seen;
        ui->dialogAnswers.push_back(LookAndClick(seen, "BtnImportieren"));
        EXPECT_FALSE(Import());
        EXPECT_EQ(seen.summary, QStringLiteral("0 Ablesungen werden hinzugefügt."));
        EXPECT_EQ(seen.refused.size(), 2);
        EXPECT_FALSE(seen.importEnabled);
    }
    struct FileCase {
        std::string bytes;
        const char* message;
    };
    // An empty file and a binary file containing zero bytes are both refused before any preview.
    // The warning names the file.
    const FileCase refusedFiles[] = {
        {"", "zaehler.csv\nDie Datei enthält keine Ablesungen."},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16), "zaehler.csv\nDie Datei ist keine Textdatei."},
    };
    for (const FileCase& c : refusedFiles) {
        testsupport::ScopedUiScript ui;
        ui->fileAnswers.push_back(WriteCsv(c.bytes));
        EXPECT_FALSE(Import());
        EXPECT_EQ(ui->lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(ui->messages.back().icon, pelumo::MessageIcon::Warning);
        EXPECT_EQ(ui->beeps, 1);
        // A file refused outright never opens the preview dialog.
        EXPECT_TRUE(ui->dialogs.empty());
    }
    {
        testsupport::ScopedUiScript ui;
        // An empty path is the answer of a cancelled file dialog. It ends the import without any
        // message.
        ui->fileAnswers.push_back(QString());   // the file dialog cancelled
        EXPECT_FALSE(Import());
        EXPECT_TRUE(ui->messages.empty());
    }
    EXPECT_EQ(table->RecNo(), 1);
    EXPECT_EQ(recalcs, 0);
    table.reset();
    // None of the five attempts may have changed a single byte of the data file.
    EXPECT_EQ(DataFile(), before);
}

TEST(FormImport, EveryControlIsNamedAndTheTabOrderFollowsTheLayout)
{
    pelumo::TFormImport form;
    bookkeeping::ImportPreview preview;
    // One accepted reading and one refused line, so the refused list and its singular heading are
    // shown.
    preview.readings.push_back({2, 100, 5});
    preview.refused.push_back({3, "Zählerstand fehlt"});
    form.ShowPreview(QStringLiteral("/tmp/a.csv"), preview);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ablesungen importieren"));
    EXPECT_EQ(form.EditDatei->accessibleName(), QStringLiteral("Datei"));
    EXPECT_EQ(form.ListeAbgelehnt->accessibleName(), QStringLiteral("Abgelehnte Zeilen"));
    EXPECT_EQ(form.LabelAbgelehnt->buddy(), form.ListeAbgelehnt);
    EXPECT_EQ(form.LabelAbgelehnt->text(), QStringLiteral("1 Zeile wird abgelehnt:"));
    EXPECT_EQ(form.BtnImportieren->accessibleName(), QStringLiteral("Importieren"));
    EXPECT_EQ(form.BtnAbbrechen->accessibleName(), QStringLiteral("Abbrechen"));

    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Focus starts on the import button. Tab then cycles through cancel, file name and refused
    // list and back to import.
    EXPECT_EQ(QApplication::focusWidget(), form.BtnImportieren);
    const QWidget* order[] = {form.BtnAbbrechen, form.EditDatei, form.ListeAbgelehnt, form.BtnImportieren};
    for (const QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

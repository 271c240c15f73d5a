/*
 * Imports readings step by step. It asks for a file, reads it whole and lets PreviewImport check
 * it against the table, then shows the preview. The readings are appended only after confirmation
 * and only when preview.CanWrite() holds; recalculate then runs if given and the table moves to
 * its last record. Every early exit returns false. A read failure or a preview problem beeps and
 * warns with the file name.
 */
#include "bookkeeping/dialogs/reading_import_command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bookkeeping/core/reading_import.h"
#include "bookkeeping/dialogs/form_import.h"
#include "controls/ui_services.h"

namespace pelumo {

namespace {

bool ReadCsvFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // Checked after readAll, so an error during reading also refuses the file.
    return file.error() == QFileDevice::NoError;
}

void RefuseFile(QWidget* parent, const QString& text)
{
    Ui().beep();
    ShowWarning(parent, text, QString::fromUtf8(kImportCaption));
}

} // namespace

bool ImportReadings(QWidget* parent, xbase::TTzODbf& table, const QString& startFolder,
                    const std::function<void()>& recalculate)
{
    FileDialogRequest request;
    request.caption = QString::fromUtf8(kImportCaption);
    request.directory = startFolder;
    request.filter = QStringLiteral("CSV-Dateien (*.csv *.txt);;Alle Dateien (*)");
    const QString path = Ui().openFileName(parent, request);
    // An empty path means the file dialog was cancelled, so the function returns without a
    // message.
    if (path.isEmpty())
        return false;

    QByteArray bytes;
    if (!ReadCsvFile(path, bytes)) {
        RefuseFile(parent, QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(QFileInfo(path).fileName()));
        return false;
    }
    const bookkeeping::ImportPreview preview =
        bookkeeping::PreviewImport(table, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!preview.problem.empty()) {
        RefuseFile(parent, QStringLiteral("%1\n%2").arg(QFileInfo(path).fileName(), QString::fromStdString(preview.problem)));
        return false;
    }

    TFormImport dialog(parent);
    dialog.ShowPreview(QDir::toNativeSeparators(path), preview);
    // An accepted dialog still writes nothing unless the preview reports it can write.
    if (Ui().execDialog(&dialog) != QDialog::Accepted || !preview.CanWrite())
        return false;
    // The busy cursor covers both the append and the recalculation.
    const BusyCursor busy;
    bookkeeping::AppendImportedReadings(table, preview);
    if (recalculate)
        recalculate();
    table.GoBottom();
    return true;
}

} // namespace pelumo

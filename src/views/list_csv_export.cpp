/*
 * Turns the list model into CSV text and writes it through QSaveFile. The text is a title line
 * taken from the horizontal header data, then one line per row from the model's cell texts.
 * QSaveFile replaces the target only when the commit succeeds.
 */
#include "views/list_csv_export.h"

#include <QSaveFile>
#include <QStringList>

#include "views/reading_list_model.h"

namespace pelumo {

namespace {

QString CsvField(const QString& text)
{
    // Quoting is needed only for the separator, the quote sign and line breaks; a"b becomes
    // "a""b", while a plain 1.234,50 stays unquoted.
    const bool needsQuotes = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
                             text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvLine(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted << CsvField(field);
    // Every line ends in CR LF, the last one included.
    return quoted.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

} // namespace

QString ListCsvText(const TReadingListModel& model)
{
    QStringList titles;
    for (int column = 0; column < model.columnCount(); ++column)
        titles << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QString text = CsvLine(titles);
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.CellText(row, column);
        text += CsvLine(cells);
    }
    return text;
}

bool WriteListCsv(const TReadingListModel& model, const QString& path, QString& problem)
{
    QSaveFile file(path);
    // When open fails, nothing is committed and the message carries the open error. When commit
    // fails, the target keeps its earlier content.
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray bom("\xEF\xBB\xBF");
        file.write(bom);
        file.write(ListCsvText(model).toUtf8());
        if (file.commit())
            return true;
    }
    problem = QStringLiteral("Die Liste konnte nicht in die Datei \"%1\" geschrieben werden:\n%2")
                  .arg(path, file.errorString());
    return false;
}

} // namespace pelumo

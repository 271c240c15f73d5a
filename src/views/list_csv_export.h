#pragma once
// The reading list as a CSV file the way German spreadsheets read it: UTF-8 with a byte
// order mark, ";" between the fields, the list's titles as the first line and every cell
// in the list's own form (decimal comma, "." between groups of three).

#include <QString>

namespace pelumo {

class TReadingListModel;

// The whole file text (without the byte order mark).
QString ListCsvText(const TReadingListModel& model);
// False with the German message for the user when the file could not be written.
bool WriteListCsv(const TReadingListModel& model, const QString& path, QString& problem);

} // namespace pelumo

#pragma once
// The preview of a reading import: how many readings will be added and every refused line
// with its number and reason. "&Importieren" confirms, "&Abbrechen" leaves the file alone.

#include <QDialog>

#include "bookkeeping/core/reading_import.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pelumo {

class TFormImport : public QDialog {
    Q_OBJECT
public:
    explicit TFormImport(QWidget* parent = nullptr);

    void ShowPreview(const QString& csvFile, const bookkeeping::ImportPreview& preview);

    QLineEdit* EditDatei = nullptr;
    QLabel* LabelAnzahl = nullptr;
    QLabel* LabelAbgelehnt = nullptr;
    QListWidget* ListeAbgelehnt = nullptr;
    QPushButton* BtnImportieren = nullptr;
    QPushButton* BtnAbbrechen = nullptr;

private:
    void BuildLayout();
};

} // namespace pelumo

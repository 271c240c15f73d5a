/*
 * Shows the preview of a reading import before anything is written: the file path, a count line
 * and one list entry for each refused line. The caller must call ShowPreview with the file and its
 * preview before showing the dialog. Importieren and Abbrechen are wired straight to accept and
 * reject, so the caller reads the outcome from the dialog's result. Importieren is enabled only
 * when the preview can be written; otherwise Abbrechen becomes the default button.
 */
#include "bookkeeping/dialogs/form_import.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookkeeping/dialogs/dialog_parts.h"

namespace pelumo {

namespace {

// Turns the UTF-8 text of the core's preview into a QString.
QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

TFormImport::TFormImport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormImport"));
    setWindowTitle(QStringLiteral("Ablesungen importieren"));
    WithoutCloseBox(this);
    BuildLayout();
}

void TFormImport::BuildLayout()
{
    EditDatei = new QLineEdit(this);
    EditDatei->setObjectName(QStringLiteral("EditDatei"));
    // Read-only: the edit only shows the path passed to ShowPreview.
    EditDatei->setReadOnly(true);
    EditDatei->setMinimumWidth(420);
    LabelAnzahl = new QLabel(this);
    LabelAnzahl->setObjectName(QStringLiteral("LabelAnzahl"));
    // The label's text changes with each preview, so a fixed accessible name identifies it.
    LabelAnzahl->setAccessibleName(QStringLiteral("LabelAnzahl"));
    ListeAbgelehnt = new QListWidget(this);
    ListeAbgelehnt->setObjectName(QStringLiteral("ListeAbgelehnt"));
    LabelAbgelehnt = NewCaption(ListeAbgelehnt, QStringLiteral("Abgelehnte Zeilen"));

    BtnImportieren = NewButton(this, QStringLiteral("BtnImportieren"), QStringLiteral("&Importieren"),
                               QStringLiteral("Ablesungen anfügen|Die Ablesungen anfügen und alle Werte neu berechnen"));
    BtnAbbrechen = NewButton(this, QStringLiteral("BtnAbbrechen"), QStringLiteral("&Abbrechen"),
                             QStringLiteral("Abbrechen|Nichts importieren, die Datei bleibt unverändert"));
    connect(BtnImportieren, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(NewCaption(EditDatei, QStringLiteral("&Datei")));
    fileRow->addWidget(EditDatei, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnImportieren);
    buttons->addWidget(BtnAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(LabelAnzahl);
    layout->addWidget(LabelAbgelehnt);
    layout->addWidget(ListeAbgelehnt, 1);
    layout->addLayout(buttons);
    setTabOrder(EditDatei, ListeAbgelehnt);
    setTabOrder(ListeAbgelehnt, BtnImportieren);
    setTabOrder(BtnImportieren, BtnAbbrechen);
    // Starting size; the list takes the extra height through its stretch factor.
    resize(560, 360);
}

void TFormImport::ShowPreview(const QString& csvFile, const bookkeeping::ImportPreview& preview)
{
    EditDatei->setText(csvFile);
    // The first line is the count line. The second is read only when lines were refused, so
    // PreviewText must then give at least two lines.
    const std::vector<std::string> lines = bookkeeping::PreviewText(preview);
    LabelAnzahl->setText(Text(lines.front()));
    ListeAbgelehnt->clear();
    for (const bookkeeping::RefusedLine& refused : preview.refused)
        ListeAbgelehnt->addItem(QStringLiteral("Zeile %1: %2").arg(refused.line).arg(Text(refused.reason)));
    const bool anyRefused = !preview.refused.empty();
    // "2 Zeilen werden abgelehnt:" above the list of them.
    LabelAbgelehnt->setText(anyRefused ? Text(lines.at(1)) : QString());   // the list keeps its name
    LabelAbgelehnt->setVisible(anyRefused);
    ListeAbgelehnt->setVisible(anyRefused);
    // When the preview cannot be written, Abbrechen becomes the default button and takes focus, so
    // Enter closes without importing.
    BtnImportieren->setEnabled(preview.CanWrite());
    (preview.CanWrite() ? BtnImportieren : BtnAbbrechen)->setDefault(true);
    (preview.CanWrite() ? BtnImportieren : BtnAbbrechen)->setFocus(Qt::OtherFocusReason);
}

} // namespace pelumo

/*
 * Builds the whole about dialog in its constructor. It shows a logo from the compiled resources,
 * the product name in larger bold type, the version from the PELUMO_VERSION build macro and a
 * German description. An OK button accepts the dialog. The logo sits left of the stacked texts
 * with the buttons underneath, and the fixed size constraint sizes the dialog to its contents.
 */
#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelumo {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Über Pelumo"));
    // 1 is the context that the help window's topic table titles "Inhalt: Pelumo".
    setProperty("helpContext", 1);

    auto* logo = new QLabel(this);
    // The SVG is rendered to a 72 by 72 pixmap for the label.
    logo->setPixmap(QIcon(QStringLiteral(":/pelumo/pelumo.svg")).pixmap(72, 72));
    logo->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(QStringLiteral("Pelumo"), this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont big = name->font();
    // Scales the default point size by 1.8; for example, 9 pt becomes 16.2 pt.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    name->setFont(big);

    auto* version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(PELUMO_VERSION)), this);
    version->setObjectName(QStringLiteral("Version"));
    auto* text = new QLabel(QStringLiteral(
        "Verbrauchsabrechnung für Strom, Wasser und Gas.\n\n"
        "Aus den Zählerständen berechnet Pelumo Verbrauch, Kosten und geleistete "
        "Abschläge und zeigt, ob eine Rückzahlung oder eine Nachzahlung zu erwarten ist.\n\n"
        "Die Ablesewerte liegen als dBASE-Dateien (*.dbf) mit Index (*.ndx) vor."), this);
    text->setObjectName(QStringLiteral("Comments"));
    text->setWordWrap(true);
    text->setMinimumWidth(320);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addSpacing(8);
    texts->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addWidget(logo);
    row->addSpacing(12);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->addLayout(row);
    layout->addSpacing(10);
    layout->addWidget(buttons);
    // SetFixedSize makes the dialog take its size hint and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace pelumo

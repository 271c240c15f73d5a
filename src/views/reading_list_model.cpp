/*
 * Serves the readings as a flat table model. Rows are stored values replaced in one reset, and
 * each cell's text is formed on request from them. Text fields pass through Cp850ToUtf8, counts
 * and amounts through the number forms, and three columns through their table field form. Colour,
 * background, alignment and font come by role; titles come from a fixed table, except the price
 * title, which is built from the unit text.
 */
#include "views/reading_list_model.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>

#include "views/number_forms.h"
#include "views/reading_walk.h"
#include "xbase/base/codepage.h"

namespace pelumo {

namespace {

QString FromFile(const std::string& text)
{
    return QString::fromStdString(xbase::Cp850ToUtf8(text));
}

QString FieldText(double value, const FieldForm& form)
{
    return QString::fromStdString(NumberFieldText(value, form.width, form.decimals));
}

double AverageOf(const ReadingListRow& row)
{
    // A day count of 0 counts as 1: 255 over 30 days gives 8.5, and over 0 days it gives 255.
    return row.verbrauchm / static_cast<double>(row.days == 0 ? 1 : row.days);
}

// headerData indexes this array by column number, so its order must follow the column constants.
// The "Preis " entry is never shown, because priceTitle_ takes its place.
const char* const kTitles[] = {"W.Tag", "Datum", "Zählerstand", "Verbrauch", "Verb. gesamt",
                               "Tage", "Durchschnitt", "Kosten", "PlusMinus", "Änderungen",
                               "Grundpreis", "Preis ", "Abschlag", "MwSt", "Nr"};

const QFont& ListFont()
{
    // Built once on first use and shared by all cells and titles.
    static const QFont font(QStringLiteral("Arial"), 9);
    return font;
}

// clInfoBk: the pale yellow behind tooltips.
const QColor kInfoBackground(0xFF, 0xFF, 0xE1);
const QColor kBackPaymentRed(Qt::red);

} // namespace

TReadingListModel::TReadingListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TReadingListModel::SetRows(std::vector<ReadingListRow> rows, const ReadingListForms& forms)
{
    // A reset rather than row inserts: attached views drop their current index and selection along
    // with it.
    beginResetModel();
    rows_ = std::move(rows);
    forms_ = forms;
    endResetModel();
}

void TReadingListModel::SetUnitText(const QString& unitText)
{
    priceTitle_ = QStringLiteral("Preis ") + unitText;
    // Only the price title changes, so only that section is reported.
    emit headerDataChanged(Qt::Horizontal, ColPreis, ColPreis);
}

QString TReadingListModel::CellText(int row, int column) const
{
    const ReadingListRow& r = Row(row);
    switch (column) {
    case ColWTag: return FromFile(r.wtag);
    case ColDatum: return FromFile(r.datum);
    case ColZaehlerstand: return GroupedInteger(r.zaehlneu);
    case ColVerbrauch: return GroupedInteger(r.verbrauchm);
    case ColVerbGesamt: return GroupedInteger(r.verbrauchg);
    case ColTage: return QString::number(r.days);
    case ColDurchschnitt: return GroupedThreeDecimals(AverageOf(r));
    case ColKosten: return MoneyForm(r.betragm);
    case ColPlusMinus: return MoneyForm(r.balance);
    case ColAenderungen: return FromFile(r.geaendert);
    case ColGrundpreis: return MoneyForm(r.grundpreis);
    case ColPreis: return FieldText(r.preiskwh, forms_.preiskwh);
    case ColAbschlag: return MoneyForm(r.abschlag);
    case ColMwSt: return FieldText(r.mwst, forms_.mwst);
    case ColNr: return FieldText(r.ablesenr, forms_.ablesenr);
    // A column outside the constants gives an empty text.
    default: return {};
    }
}

bool TReadingListModel::IsBackPaymentRow(int row) const
{
    // Tested on the shown money text, not on the number, so the colour matches the cell. A balance
    // of -0.004 shows as "0,00" and stays black.
    return IsBackPaymentText(MoneyForm(Row(row).balance));
}

int TReadingListModel::ColumnWidth(int column)
{
    switch (column) {
    case ColAenderungen: return 140;
    case ColMwSt:
    case ColNr: return 40;
    default: return 80;
    }
}

int TReadingListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, which keeps the model flat.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TReadingListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TReadingListModel::data(const QModelIndex& index, int role) const
{
    // Only the row is checked here; an unknown column falls through to CellText's empty text.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (index.column() == ColAenderungen ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::ForegroundRole:
        // The whole row turns red, not just the balance cell.
        return IsBackPaymentRow(index.row()) ? QVariant(kBackPaymentRed) : QVariant(QColor(Qt::black));
    case Qt::BackgroundRole:
        // The first reading sits in the grid's first data row, an odd one.
        return index.row() % 2 == 0 ? QVariant(QApplication::palette().color(QPalette::Base))
                                    : QVariant(kInfoBackground);
    case Qt::FontRole:
        return ListFont();
    default:
        return {};
    }
}

QVariant TReadingListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical titles and out-of-range sections get the base class answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return section == ColPreis ? priceTitle_ : QString::fromUtf8(kTitles[section]);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignCenter);
    case Qt::FontRole:
        return ListFont();
    default:
        return {};
    }
}

} // namespace pelumo

#pragma once
// The rows of the reading list: the values of each reading that passes the filter, kept as
// numbers and stored texts and formatted only when a cell is shown, so that a long file
// costs one walk and no grid of texts.

#include <QAbstractTableModel>
#include <QString>

#include <string>
#include <vector>

namespace pelumo {

struct ReadingListRow {
    std::string wtag, datum, geaendert;   // file code page, trimmed
    double zaehlneu = 0, verbrauchm = 0, verbrauchg = 0, betragm = 0, balance = 0,
           grundpreis = 0, preiskwh = 0, abschlag = 0, mwst = 0, ablesenr = 0;
    long days = 0;
};

// Width and decimals of the fields the list shows as the table writes them.
struct FieldForm {
    int width = 0;
    int decimals = 0;
};
struct ReadingListForms {
    FieldForm preiskwh{7, 4}, mwst{2, 0}, ablesenr{4, 0};
};

class TReadingListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColWTag, ColDatum, ColZaehlerstand, ColVerbrauch, ColVerbGesamt, ColTage,
        ColDurchschnitt, ColKosten, ColPlusMinus, ColAenderungen, ColGrundpreis, ColPreis,
        ColAbschlag, ColMwSt, ColNr, ColumnCount
    };

    explicit TReadingListModel(QObject* parent = nullptr);

    // Replaces every row at once.
    void SetRows(std::vector<ReadingListRow> rows, const ReadingListForms& forms = {});
    const ReadingListRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // "Preis " followed by the unit text.
    void SetUnitText(const QString& unitText);

    // The text of a cell as the list shows it.
    QString CellText(int row, int column) const;
    // A back-payment row: its "PlusMinus" text starts with "-"; every cell is drawn red.
    bool IsBackPaymentRow(int row) const;
    static int ColumnWidth(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ReadingListRow> rows_;
    ReadingListForms forms_;
    QString priceTitle_ = QStringLiteral("Preis ");
};

} // namespace pelumo

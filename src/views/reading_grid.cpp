/*
 * Shows every reading as one row of the list model and keeps the rows and the table's current
 * record in step both ways. SetzeGrid walks the table once into row values. GridSelectCell moves
 * the table to a row's reading, and GridEnter moves the view to the current record's row.
 * selecting_ marks view changes the code makes itself, so CurrentRowChanged does not send them
 * back to the table.
 */
#include "views/reading_grid.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>

#include "bookkeeping/core/reading_schema.h"
#include "controls/ui_services.h"
#include "views/chart_icons.h"
#include "views/hint_text.h"
#include "views/list_csv_export.h"
#include "views/reading_list_model.h"
#include "views/reading_walk.h"
#include "xbase/base/dates.h"
#include "xbase/base/numbers.h"
#include "xbase/component/tz_odbf.h"

namespace pelumo {

namespace {

// Stored as the grid's "helpContext" property.
constexpr int kListHelpContext = 10;
constexpr int kRowHeight = 18;
constexpr int kTitleRowHeight = 25;

void FillRow(ReadingListRow& row, const ReadingCursor& r, long days)
{
    row.wtag = r.Text(r.wtag);
    row.datum = r.DateText();
    row.zaehlneu = r.Number(r.zaehlneu);
    row.verbrauchm = r.Number(r.verbrauchm);
    row.verbrauchg = r.Number(r.verbrauchg);
    row.days = days;
    row.betragm = r.Number(r.betragm);
    // balance is r.bezahlt less r.betragg, so it drops below zero when betragg exceeds bezahlt.
    row.balance = r.Number(r.bezahlt) - r.Number(r.betragg);
    row.geaendert = r.Text(r.geaendert);
    row.grundpreis = r.Number(r.grundpreis);
    row.preiskwh = r.Number(r.preiskwh);
    row.abschlag = r.Number(r.abschlag);
    row.mwst = r.Number(r.mwst);
    row.ablesenr = r.Number(r.ablesenr);
}

FieldForm FormOf(xbase::TTzODbf& table, const char* name)
{
    const int field = table.FieldNumber(name);
    // A field number not above zero yields a default FieldForm instead of asking the table for its
    // length and decimals.
    return field > 0 ? FieldForm{table.FieldLen(field), table.FieldDec(field)} : FieldForm{};
}

ReadingListForms FormsOf(xbase::TTzODbf& table)
{
    namespace f = bookkeeping::field;
    // Only these three columns are shown in their table field form; the others use fixed number
    // forms.
    return {FormOf(table, f::kPreisKwh), FormOf(table, f::kMWSt), FormOf(table, f::kAbleseNr)};
}

// The index key of a row: "Dtos(Datum) + Str(AbleseNr,4,0)".
std::string IndexKeyOf(const ReadingListRow& row)
{
    // Has to match the table's index key, or FindExact in GridSelectCell misses and the last
    // record becomes current.
    return xbase::DateTextToDtos(row.datum) + xbase::IntToText(static_cast<long>(row.ablesenr), 4);
}

} // namespace

TReadingGrid::TReadingGrid(QWidget* parent)
    : QTableView(parent), model_(new TReadingListModel(this)),
      exportAction_(new QAction(QStringLiteral("Liste exportieren"), this))
{
    setObjectName(QStringLiteral("Grid"));
    setAccessibleName(QStringLiteral("Grid"));
    // setModel comes before the connection to selectionModel(), which the view creates along with
    // the model.
    setModel(model_);
    SetUpLook();
    ApplyHint(this, QStringLiteral("zum Bearbeiten einer Ablesung:\rdoppelckick auf die Ablesung"));
    setProperty("helpContext", kListHelpContext);

    exportAction_->setObjectName(QStringLiteral("BtnListeExportieren"));
    exportAction_->setIcon(ChartToolIcon(ChartGlyph::Export));
    ApplyHint(exportAction_, QStringLiteral("Liste exportieren|Speichert die Liste als CSV-Datei "
                                            "für eine Tabellenkalkulation"));
    connect(exportAction_, &QAction::triggered, this, &TReadingGrid::ListeExportierenClick);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TReadingGrid::CurrentRowChanged);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit GridDblClick(); });
}

void TReadingGrid::SetUpLook()
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    // Fixed heights let the view place any row without measuring the rows above it.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    QHeaderView* titles = horizontalHeader();
    titles->setFixedHeight(kTitleRowHeight);
    titles->setHighlightSections(false);
    titles->setSectionsClickable(false);
    titles->setDefaultAlignment(Qt::AlignCenter);
    for (int column = 0; column < TReadingListModel::ColumnCount; ++column)
        setColumnWidth(column, TReadingListModel::ColumnWidth(column));
}

void TReadingGrid::SetzeGrid()
{
    // Without a table the model keeps its old rows.
    if (context_.table == nullptr)
        return;
    // Redrawing comes back also when the walk ends with a component error.
    struct RedrawLock {
        QWidget* grid;
        ~RedrawLock() { grid->setUpdatesEnabled(true); }
    } lock{this};
    setUpdatesEnabled(false);
    model_->SetUnitText(context_.unitText);
    std::vector<ReadingListRow> rows;
    // A negative record count is clamped to 0 first; cast to size_t it would become a huge
    // reservation.
    rows.reserve(static_cast<std::size_t>(std::max(context_.table->RecCount(), 0)));
    const ReadingListForms forms = FormsOf(*context_.table);
    // The callback appends one row for each reading the walk reports, with the day count it passes
    // along.
    WalkReadings(*context_.table, context_.firstReadingDate, context_.progress,
                 [&rows](const ReadingCursor& reading, long days) {
                     FillRow(rows.emplace_back(), reading, days);
                 });
    {
        // Filling replaces the rows: no row is "selected" by the reset itself.
        const QSignalBlocker quiet(selectionModel());
        model_->SetRows(std::move(rows), forms);
    }
}

void TReadingGrid::GridSelectCell(int row)
{
    // An out-of-range row, for example from an emptied list, is ignored.
    if (stale_ || context_.table == nullptr || row < 0 || row >= model_->rowCount())
        return;
    xbase::TTzODbf& table = *context_.table;
    if (!table.FindExact(IndexKeyOf(model_->Row(row))))
        table.GoBottom();
    emit CurrentReadingChanged();
}

void TReadingGrid::GridEnter()
{
    if (stale_ || context_.table == nullptr || context_.table->IsFilterOn() ||
        context_.table->dEOF())
        return;
    // The row is the reading number minus one, so ablesenr 1 gives row 0. The filter check above
    // keeps a filtered list out of this mapping.
    const int row = context_.table->GetLongField("ablesenr") - 1;
    if (row < 0 || row >= model_->rowCount())
        return;
    // A fill only schedules the layout; without it the scroll range is still the empty
    // list's and the row of the current reading would stay out of sight.
    executeDelayedItemsLayout();
    selecting_ = true;   // the row shows the current record already
    // Keeps the user's column when a current index exists; otherwise the first column is used.
    setCurrentIndex(model_->index(row, currentIndex().isValid() ? currentIndex().column() : 0));
    selecting_ = false;
    scrollTo(currentIndex());
}

void TReadingGrid::focusInEvent(QFocusEvent* event)
{
    // GridEnter first makes the current record's row current when it can, before the base handler
    // looks for a current row.
    GridEnter();
    // Without a current row the view makes the first row current on getting the focus;
    // that row is nobody's choice and must not move the table to the first reading.
    selecting_ = true;
    QTableView::focusInEvent(event);
    selecting_ = false;
}

void TReadingGrid::CurrentRowChanged(const QModelIndex& current, const QModelIndex&)
{
    // Only changes the user makes reach GridSelectCell; those under selecting_ and invalid indexes
    // are ignored.
    if (!selecting_ && current.isValid())
        GridSelectCell(current.row());
}

QString TReadingGrid::ProposedExportName() const
{
    if (context_.table == nullptr || context_.table->OpenFileName().empty())
        return QStringLiteral("Liste.csv");
    // completeBaseName drops only the last suffix, so "a.b.dbf" gives "a.b.csv".
    return QFileInfo(QString::fromStdString(context_.table->OpenFileName())).completeBaseName() +
           QStringLiteral(".csv");
}

void TReadingGrid::ListeExportierenClick()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Liste exportieren");
    request.directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.filter = QStringLiteral("CSV-Dateien (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    request.selectedFile = ProposedExportName();
    const QString path = Ui().saveFileName(this, request);
    // An empty path ends here without writing anything.
    if (path.isEmpty())
        return;
    QString problem;
    if (!WriteListCsv(*model_, path, problem))
        ShowError(this, problem);
}

} // namespace pelumo

#pragma once
// The list tab's grid ("Grid"): every reading that passes the filter as one row, filled by
// SetzeGrid when the tab is shown and the list is stale. Selecting a row makes its reading
// the current record; a double click asks the main window for the entry tab.

#include <QTableView>

#include "views/view_context.h"

class QAction;

namespace pelumo {

class TReadingListModel;

class TReadingGrid : public QTableView {
    Q_OBJECT
public:
    explicit TReadingGrid(QWidget* parent = nullptr);

    void SetContext(const ViewContext& context) { context_ = context; }
    const ViewContext& Context() const { return context_; }

    // The list-stale flag: while set, selecting and entering leave the current record alone.
    void SetListStale(bool stale) { stale_ = stale; }
    bool ListStale() const { return stale_; }

    // Fills the list from the table of the context in one walk.
    void SetzeGrid();
    // Makes the reading of a row current (search by its index key; the last record when
    // no record has it). Nothing happens while the list is stale.
    void GridSelectCell(int row);
    // The row of the current reading becomes the current row, when no filter is set.
    void GridEnter();

    TReadingListModel& Model() const { return *model_; }
    // "Liste exportieren": the list as CSV for German spreadsheets, through a save dialog.
    QAction* ExportAction() const { return exportAction_; }
    void ListeExportierenClick();

signals:
    // Double click: the main window shows the entry tab.
    void GridDblClick();
    // The current record was moved by a selection: the main window refreshes its balance.
    void CurrentReadingChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void SetUpLook();
    void CurrentRowChanged(const QModelIndex& current, const QModelIndex& previous);
    QString ProposedExportName() const;

    TReadingListModel* model_;
    QAction* exportAction_;
    ViewContext context_;
    bool stale_ = true;
    bool selecting_ = false;
};

} // namespace pelumo

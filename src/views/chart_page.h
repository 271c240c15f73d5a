#pragma once
// The chart tab's content: the chart Chart1, the selection panel AnzeigePanel with its
// radio group Anzeige, and the chart toolbar's actions. BerechneGrafik computes the chosen
// evaluation from the table; the main window calls ZeigeGrafik when the tab is shown and
// the chart is stale, and puts ToolbarActions into its chart toolbar.

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "views/chart_icons.h"
#include "views/view_context.h"

class QAction;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QPrinter;
class QRadioButton;

namespace pelumo {

class TChartFX;

class TChartPage : public QWidget {
    Q_OBJECT
public:
    explicit TChartPage(QWidget* parent = nullptr);
    ~TChartPage() override;

    void SetContext(const ViewContext& context) { context_ = context; }
    const ViewContext& Context() const { return context_; }
    // The main window's printer, shared with its printer setup; the page has its own until then.
    void SetPrinter(QPrinter* printer) { printer_ = printer; }

    TChartFX& Chart() const { return *chart_; }
    QFrame& AnzeigePanel() const { return *panel_; }
    QGroupBox& Anzeige() const { return *group_; }
    // The chart toolbar's own buttons in order, from BtnCopyBitmap to BtnAnzeige.
    QList<QAction*> ToolbarActions() const;
    QAction* Btn3D() const { return btn3D_; }
    // A window with a chart toolbar of its own hands its 3D toggle over; the page then
    // keeps that button's state as it keeps its own.
    void UseBtn3D(QAction* button);

    // The chosen evaluation, -1 while none is chosen.
    int Auswertung() const;
    // Chooses an evaluation as a click on its item does: hides the panel and computes.
    void WaehleAnzeige(int evaluation);
    // Apply kind captions: the items carry unit and currency; no item stays chosen.
    void SetzeAnzeigeTexte(const QString& unitText, const QString& currencyText);
    void SetzeAnzeigeTexte(const QStringList& captions);

    // Showing the stale chart tab: the fifth evaluation when none is chosen, else the chosen.
    void ZeigeGrafik();
    void BerechneGrafik();

    void AnzeigeClick();
    void AnzeigeExit();
    void BtnAnzeigeClick();
    void BtnShowAreaClick();
    void BtnShowBarClick();
    void BtnShowLinesClick();
    void Btn3DClick();
    void Setze3DSchalter();
    void BtnCopyBitmapClick();
    void BtnCopyDataClick();
    void BtnPrintClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildPanel();
    // The points of an evaluation from a walk over the readings, with the axis limits.
    void LoadPoints(int evaluation);
    void BuildActions();
    QAction* AddAction(const char* name, const QString& hint, ChartGlyph glyph,
                       void (TChartPage::*handler)());
    void SetDrawing(std::uint16_t drawing);
    void ClearChoice();
    void PlacePanel();
    void FocusMoved(QWidget* from, QWidget* to);
    QPrinter& Printer();

    ViewContext context_;
    TChartFX* chart_;
    QFrame* panel_ = nullptr;
    QGroupBox* group_ = nullptr;
    QButtonGroup* choices_ = nullptr;
    QList<QAction*> actions_;
    QAction* btn3D_ = nullptr;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPrinter> ownPrinter_;
};

} // namespace pelumo

/*
 * Builds and runs the chart tab: a TChartFX filling the page, a floating panel of radio items for
 * the evaluations, and the toolbar actions. Picking an evaluation by a click, by WaehleAnzeige or
 * through ZeigeGrafik ends in BerechneGrafik. That sets titles and type, loads one point per
 * reading through LoadPoints and shows the chart. The drawing buttons and the 3D toggle only
 * change the chart's type. SetContext must supply a table before anything is computed, and btn3D_
 * can be swapped for another window's action, whose check Setze3DSchalter keeps equal to the
 * chart's 3D state.
 */
#include "views/chart_page.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QPrinter>
#include <QRadioButton>
#include <QStringBuilder>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/ui_services.h"
#include "views/chart_evaluation.h"
#include "views/chart_fx.h"
#include "views/chart_icons.h"
#include "views/hint_text.h"
#include "views/number_forms.h"
#include "views/reading_walk.h"
#include "xbase/component/tz_odbf.h"

namespace pelumo {

namespace {

constexpr int kChartHelpContext = 11;
constexpr int kSupplierLegendLength = 31;
// One caption per evaluation id, in order; the ampersands make 1 to 5 the items' mnemonic keys.
const char* const kDesignCaptions[] = {"&1. in KW/h", "&2. in KW/h / Tag", "&3. in DM",
                                       "&4. in DM / Tag", "&5. in Plus Minus"};

QString CategoryTitle()
{
    return QStringLiteral("Anzahl der Tage zwischen den Ablesungen");
}

// Short and long label of a point: "VA" for the supplier's reading that opens the file,
// else the day count; the long label names the reading and its date.
void LabelPoint(TChartFX& chart, int point, const ReadingCursor& reading, long days)
{
    // A date text holds digits and separators only.
    const QLatin1StringView date(reading.DateText());
    // Reading number 1 gets the short label VA and a supplier legend.
    const long number = static_cast<long>(reading.Number(reading.ablesenr));
    if (number == 1) {
        chart.SetPointLabel(point, QStringLiteral("VA"));
        const QString legend = u"Versorger-Ablesung - " % date;
        // The legend is cut to 31 characters.
        chart.SetPointLegend(point, legend.left(kSupplierLegendLength));
    } else {
        chart.SetPointLabel(point, QString::number(days));
        chart.SetPointLegend(point, QString::number(number) % u".Ablesung - " % date);
    }
}

} // namespace

TChartPage::TChartPage(QWidget* parent) : QWidget(parent), chart_(new TChartFX(this))
{
    setObjectName(QStringLiteral("Grafik"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_);
    // Stays hidden until BerechneGrafik has loaded points into it.
    chart_->hide();
    ApplyHint(chart_, QStringLiteral("blaue Werte: Überzahlung\rrote Werte: Nachzahlung|"
                                     "blaue Werte: Überzahlung / rote Werte: Nachzahlung"));
    chart_->setProperty("helpContext", kChartHelpContext);
    BuildPanel();
    BuildActions();
    // Watched application-wide so that FocusMoved can close the panel when focus leaves it.
    connect(qApp, &QApplication::focusChanged, this, &TChartPage::FocusMoved);
}

TChartPage::~TChartPage() = default;

void TChartPage::BuildPanel()
{
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("AnzeigePanel"));
    panel_->setAccessibleName(QStringLiteral("AnzeigePanel"));
    // The panel is a child of the page but not part of its layout, so it floats over the chart
    // wherever PlacePanel puts it.
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setLineWidth(2);
    panel_->setAutoFillBackground(true);
    ApplyHint(panel_, QStringLiteral("eine Grafik wählen|eine Grafik wählen"));
    group_ = new QGroupBox(QStringLiteral("Anzeige wählen"), panel_);
    group_->setObjectName(QStringLiteral("Anzeige"));
    group_->setAccessibleName(QStringLiteral("Anzeige wählen"));
    choices_ = new QButtonGroup(this);
    auto* items = new QGridLayout(group_);
    items->setHorizontalSpacing(18);
    // Two columns, filled downwards: three items in the first, two in the second.
    for (int i = 0; i < kEvaluationCount; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(kDesignCaptions[i]), group_);
        item->setAccessibleName(item->text().remove(QLatin1Char('&')));
        // The button id is the evaluation number, so checkedId gives Auswertung directly.
        choices_->addButton(item, i);
        // Row i%3, column i/3: items 0 to 2 fill the first column, items 3 and 4 the second.
        items->addWidget(item, i % 3, i / 3);
    }
    auto* frame = new QVBoxLayout(panel_);
    frame->setContentsMargins(8, 8, 8, 8);
    frame->addWidget(group_);
    panel_->hide();
    // idClicked fires only on user clicks, not on setChecked, which is why WaehleAnzeige calls
    // AnzeigeClick itself.
    connect(choices_, &QButtonGroup::idClicked, this, [this](int) { AnzeigeClick(); });
}

QAction* TChartPage::AddAction(const char* name, const QString& hint, ChartGlyph glyph,
                               void (TChartPage::*handler)())
{
    auto* action = new QAction(ChartToolIcon(glyph), HintTooltip(hint), this);
    action->setObjectName(QString::fromLatin1(name));
    ApplyHint(action, hint);
    connect(action, &QAction::triggered, this, handler);
    // actions_ keeps the call order, which ToolbarActions hands out and BuildActions indexes.
    actions_ << action;
    return action;
}

void TChartPage::BuildActions()
{
    struct Tool {
        const char* name;
        const char* hint;
        ChartGlyph glyph;
        void (TChartPage::*handler)();
    };
    // The order of this table is the toolbar's order; Btn3D is its seventh entry.
    static const Tool tools[] = {
        {"BtnCopyBitmap", "Kopiert die Grafik in \rdie Zwischenablage|Die Grafik kann mit 'Strg+V' z.B. in "
                          "WinWord eingebunden werden",
         ChartGlyph::CopyPicture, &TChartPage::BtnCopyBitmapClick},
        {"BtnCopyData", "Kopiert die Daten in\rdie Zwischenablage|Die Daten können mit 'Strg+V' z.B. in Excel "
                        "eingebunden werden",
         ChartGlyph::CopyData, &TChartPage::BtnCopyDataClick},
        {"BtnPrint", "Grafik drucken|Druckt die angezeigte Grafik mit den gewählten Einstellungen",
         ChartGlyph::Print, &TChartPage::BtnPrintClick},
        {"BtnShowArea", "Zeigt Grafik als\rBereichsdiagramm|Zeigt Grafik als Bereichsdiagramm", ChartGlyph::Area,
         &TChartPage::BtnShowAreaClick},
        {"BtnShowBar", "Zeigt Grafik als\rBalkendiagramm|Die Grafik wird in Balkendarstellung gezeigt",
         ChartGlyph::Bar, &TChartPage::BtnShowBarClick},
        {"BtnShowLine", "Zeigt Grafik als\rLiniendiagramm|Die Grafik wird in Liniendarstellung gezeigt",
         ChartGlyph::Line, &TChartPage::BtnShowLinesClick},
        {"Btn3D", "Schaltet zwischen 2D \rund 3D Ansicht um|Schaltet die Grafikanzeige zwischen 2D und 3D um "
                  "(gedrückt 3D)",
         ChartGlyph::Depth, &TChartPage::Btn3DClick},
        {"BtnAnzeige", "Wechselt die Darstellung\rKWh, KWh/Tag, DM, DM/Tag,\rRück-/Nachzahlung|Ermöglicht die "
                       "Umschaltung zwischen den verschiedenen Auswertungen",
         ChartGlyph::Select, &TChartPage::BtnAnzeigeClick},
    };
    for (const Tool& tool : tools)
        AddAction(tool.name, QString::fromUtf8(tool.hint), tool.glyph, tool.handler);
    // Index 6 depends on the order of the tools table.
    btn3D_ = actions_.at(6);
    // A toggle, down at start: the charts are drawn with depth.
    btn3D_->setCheckable(true);
    btn3D_->setChecked(true);
}

QList<QAction*> TChartPage::ToolbarActions() const
{
    return actions_;
}

int TChartPage::Auswertung() const
{
    return choices_->checkedId();
}

void TChartPage::WaehleAnzeige(int evaluation)
{
    // Not a click: the main window disables its tabs while it shows a stale chart.
    if (QAbstractButton* item = choices_->button(evaluation)) {
        item->setChecked(true);
        AnzeigeClick();
    }
}

void TChartPage::ClearChoice()
{
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // for the clearing and then restored.
    choices_->setExclusive(false);
    for (QAbstractButton* item : choices_->buttons())
        item->setChecked(false);
    choices_->setExclusive(true);
}

void TChartPage::SetzeAnzeigeTexte(const QString& unitText, const QString& currencyText)
{
    QStringList captions;
    for (int i = 0; i < kEvaluationCount; ++i)
        captions << EvaluationCaption(i, unitText, currencyText);
    SetzeAnzeigeTexte(captions);
}

void TChartPage::SetzeAnzeigeTexte(const QStringList& captions)
{
    // Stops at the shorter of the list and the evaluation count; extra captions are ignored.
    for (int i = 0; i < kEvaluationCount && i < captions.size(); ++i) {
        QAbstractButton* item = choices_->button(i);
        item->setText(captions.at(i));
        item->setAccessibleName(QString(captions.at(i)).remove(QLatin1Char('&')));
    }
    // With no choice left, Auswertung returns -1 and the next ZeigeGrafik picks the plus-minus
    // evaluation. The panel is placed again because the new captions may change its size.
    ClearChoice();
    PlacePanel();
}

void TChartPage::UseBtn3D(QAction* button)
{
    // The new button takes over the current 3D state; the old action stays in actions_ but is no
    // longer updated.
    button->setCheckable(true);
    button->setChecked(btn3D_->isChecked());
    btn3D_ = button;
}

void TChartPage::ZeigeGrafik()
{
    // WaehleAnzeige both checks the item and computes, so no second computation follows.
    if (Auswertung() < 0)
        WaehleAnzeige(kPlusMinusEvaluation);
    else
        BerechneGrafik();
    // Only a visible chart takes the focus; without a table, BerechneGrafik leaves the chart as it
    // was.
    if (chart_->isVisible())
        chart_->setFocus();
}

void TChartPage::BerechneGrafik()
{
    const int evaluation = Auswertung();
    // Without a table or a choice, the chart is left untouched.
    if (context_.table == nullptr || evaluation < 0)
        return;
    BusyCursor busy;
    // Hidden during the load and shown again only after points, limits and grid are set.
    chart_->hide();
    const EvaluationTitles titles =
        TitlesOfEvaluation(evaluation, context_.kindName, context_.unitText, context_.currencyText);
    chart_->SetTitle(kChartTitle, titles.chart);
    chart_->SetTitle(kValueAxisTitle, titles.valueAxis);
    // The evaluation's drawing type, plus the k3D bit when the toggle is down.
    chart_->SetType_(static_cast<std::uint16_t>(titles.type | (btn3D_->isChecked() ? charttype::k3D : 0)));
    chart_->SetTitle(kCategoryAxisTitle, CategoryTitle());
    LoadPoints(evaluation);
    chart_->SetGrid(1);
    chart_->show();
    Setze3DSchalter();
}

void TChartPage::LoadPoints(int evaluation)
{
    xbase::TTzODbf& table = *context_.table;
    // The loads are closed also when the walk ends with a component error, so that the
    // chart does not wait for them for ever.
    struct OpenLoads {
        TChartFX& chart;
        ~OpenLoads()
        {
            chart.CloseData(kLoadValues);
            chart.CloseData(kLoadLabels);
        }
    };
    chart_->OpenData(kLoadValues, 1, 1);
    chart_->OpenData(kLoadLabels, table.RecCount(), 1);
    const OpenLoads closeAfterwards{*chart_};
    // Starting at 0.1 and 0 keeps 0 on the value axis and the range non-empty even with no points.
    // Values -3 and 5 give limits of -3 and 5.
    double upper = 0.1, lower = 0;
    int point = 0;
    WalkReadings(table, context_.firstReadingDate, context_.progress,
                 [&](const ReadingCursor& reading, long days) {
                     // point counts the readings in walk order and serves as the point index.
                     chart_->SetPointValue(point, ValueOfEvaluation(evaluation, reading, days));
                     LabelPoint(*chart_, point, reading, days);
                     // Paid minus owed; IsBackPayment decides whether the point is red or blue.
                     const double balance = reading.Number(reading.bezahlt) - reading.Number(reading.betragg);
                     chart_->SetPointColor(point, IsBackPayment(balance) ? kBackPaymentRed : kCreditBlue);
                     upper = std::max(upper, chart_->PointValue(point));
                     lower = std::min(lower, chart_->PointValue(point));
                     ++point;
                 });
    chart_->SetAxisLimit(1, upper);
    chart_->SetAxisLimit(0, lower);
}

void TChartPage::AnzeigeClick()
{
    panel_->hide();
    BerechneGrafik();
}

void TChartPage::AnzeigeExit()
{
    panel_->hide();
}

void TChartPage::BtnAnzeigeClick()
{
    PlacePanel();
    panel_->show();
    panel_->raise();
    // Focus goes to the chosen item, or to the first item when none is chosen.
    QAbstractButton* focus = choices_->checkedButton() ? choices_->checkedButton() : choices_->button(0);
    focus->setFocus();
}

void TChartPage::FocusMoved(QWidget* from, QWidget* to)
{
    // Only a move from inside the panel to outside it, or to no widget, closes the panel; moves
    // within the panel do not.
    const bool leftPanel = from != nullptr && panel_->isAncestorOf(from) &&
                           (to == nullptr || !panel_->isAncestorOf(to));
    if (panel_->isVisible() && leftPanel)
        AnzeigeExit();
}

void TChartPage::SetDrawing(std::uint16_t drawing)
{
    // kAlways is always set. The 3D bit comes from the toggle, which Setze3DSchalter then re-reads
    // from the chart.
    chart_->SetType_(static_cast<std::uint16_t>(charttype::kAlways | drawing |
                                                (btn3D_->isChecked() ? charttype::k3D : 0)));
    Setze3DSchalter();
}

void TChartPage::BtnShowAreaClick() { SetDrawing(charttype::kArea); }
void TChartPage::BtnShowBarClick() { SetDrawing(charttype::kBars); }
void TChartPage::BtnShowLinesClick() { SetDrawing(charttype::kLines); }

void TChartPage::Btn3DClick()
{
    // A checkable action has already flipped its own check when triggered. The new state is
    // therefore taken from the chart and written back to the action, keeping the two equal.
    const bool on = !chart_->Chart3D();
    chart_->SetChart3D(on);
    btn3D_->setChecked(on);
}

void TChartPage::Setze3DSchalter()
{
    btn3D_->setChecked(chart_->Chart3D());
}

void TChartPage::BtnCopyBitmapClick()
{
    chart_->CopyPicture();
}

void TChartPage::BtnCopyDataClick()
{
    chart_->CopyData();
}

QPrinter& TChartPage::Printer()
{
    // A shared printer set by SetPrinter takes precedence. Otherwise one high-resolution landscape
    // printer is made on first use and kept, so its setup carries over to later prints.
    if (printer_ != nullptr)
        return *printer_;
    if (!ownPrinter_) {
        ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        ownPrinter_->setPageOrientation(QPageLayout::Landscape);
    }
    return *ownPrinter_;
}

void TChartPage::BtnPrintClick()
{
    Ui().beep();
    // Nothing is printed unless the user confirms.
    if (!ConfirmOkCancel(this, QStringLiteral("Soll die Grafik wirklich gedruckt werden?")))
        return;
    QPrinter& printer = Printer();
    Ui().printerSetup(this, printer);   // as before: the setup's answer does not stop printing
    chart_->Print(printer);
}

void TChartPage::PlacePanel()
{
    panel_->adjustSize();
    // Centred horizontally, 40 pixels below the top; a panel wider than the page starts at x 0.
    panel_->move(std::max(0, (width() - panel_->width()) / 2), 40);
}

void TChartPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the panel centred as the page changes size.
    PlacePanel();
}

} // namespace pelumo

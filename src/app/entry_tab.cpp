/*
 * Builds the read-only entry tab that shows the current reading. Most controls are edit controls
 * bound through SetDataSource and SetDataField to the shared table by field name. The period
 * start, balance and forecast are filled by calls from outside or computed here. The constructor
 * creates every control through textField, numberField and sideLabel and arranges them in four
 * group boxes on a two-by-two grid. setUnitText and setCurrencyText fill the side labels,
 * showBalance sets the balance and its wording, and showForecast computes the year-end forecast
 * from the table.
 */
#include "app/entry_tab.h"

#include "bookkeeping/core/forecast.h"
#include "bookkeeping/core/reading_schema.h"
#include "controls/c_edit.h"
#include "controls/currency_edit.h"
#include "controls/qn_edit.h"
#include "controls/tz_edit.h"
#include "xbase/component/tz_dbf.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace pelumo {

namespace field = bookkeeping::field;

namespace {

QGroupBox* Group(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    // The title doubles as accessible name, so assistive tools announce each group.
    box->setAccessibleName(title);
    return box;
}

// A row of caption, display field and unit or currency. The caption is the field's
// companion label, named after it ("ZaehlAltCaption").
void AddRow(QGridLayout* grid, const QString& caption, QLineEdit* edit, QLabel* side)
{
    // Each call takes the grid's next row, so rows appear in the order AddRow is called.
    const int row = grid->rowCount();
    // Parented to the edit's parent, the tab; adding it to the grid reparents it into the group
    // box.
    auto* label = new QLabel(caption, edit->parentWidget());
    label->setObjectName(edit->objectName() + QStringLiteral("Caption"));
    // The buddy and the accessible description link the caption with its field for assistive
    // tools.
    label->setBuddy(edit);
    edit->setAccessibleDescription(caption);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    if (side != nullptr)
        grid->addWidget(side, row, 2);
}

} // namespace

EntryTab::EntryTab(xbase::TTzDbf& table, QWidget* parent) : QWidget(parent), table_(table)
{
    setObjectName(QStringLiteral("EingabeFelder"));
    // These are display patterns: counts get thousands separators and no decimals, and amounts get
    // two decimals.
    const QString counts = QStringLiteral("#,##0");
    const QString amounts = QStringLiteral("#,##0.00");
    EditDatum = textField(QStringLiteral("EditDatum"), field::kDatum);
    EditDatum->SetEditMaskStyle(TTzMaskStyle::dBaseStyle);
    EditDatum->SetEditMask(QStringLiteral("@D99/99/9999;1;_"));
    // Ten characters match the mask's 99/99/9999 layout with a four-digit year.
    EditDatum->SetMaxLength(10);
    EditDatum->SetOverwrite(true);
    EditWTag = textField(QStringLiteral("EditWTag"), field::kWTag);
    EditMonat = textField(QStringLiteral("EditMonat"), field::kMonat);
    // Ten places, not eight: the date has a four-digit year and would be cut otherwise.
    EditEWerkDatum = new TQnEdit(this);
    EditEWerkDatum->SetAlignment(TAlignment::taRightJustify);
    EditEWerkDatum->setMaxLength(10);
    asDisplay(EditEWerkDatum, QStringLiteral("EditEWerkDatum"));
    ZaehlAlt = numberField(QStringLiteral("ZaehlAlt"), field::kZaehlAlt, counts);
    ZaehlNeu = numberField(QStringLiteral("ZaehlNeu"), field::kZaehlNeu, QStringLiteral("#,##"));
    VerbrauchM = numberField(QStringLiteral("VerbrauchM"), field::kVerbrauchM, counts);
    VerbrauchG = numberField(QStringLiteral("VerbrauchG"), field::kVerbrauchG, counts);
    BetragM = numberField(QStringLiteral("BetragM"), field::kBetragM, amounts);
    BetragG = numberField(QStringLiteral("BetragG"), field::kBetragG, amounts);
    Bezahlt = numberField(QStringLiteral("Bezahlt"), field::kBezahlt, amounts);
    Bezahlt->setToolTip(QStringLiteral("Die Abschläge werden tageweise angerechnet,\nnicht zu den Zahlungsterminen"));
    Bezahlt->setStatusTip(QStringLiteral("Die Abschläge werden tageweise angerechnet, nicht zu den Zahlungsterminen des Versorgers"));
    EditPlusMinus = new TCEdit(this);
    EditPlusMinus->SetAlignment(TAlignment::taRightJustify);
    // Positive values are drawn in the ordinary window text colour.
    EditPlusMinus->SetPosColor(palette().color(QPalette::WindowText));
    EditPlusMinus->SetDisplayFormat(amounts);
    asDisplay(EditPlusMinus, QStringLiteral("EditPlusMinus"));
    // Shows zero until showBalance is first called.
    EditPlusMinus->setText(QStringLiteral("0,00"));

    Labelkwh1 = sideLabel(QStringLiteral("Labelkwh1"));
    Labelkwh2 = sideLabel(QStringLiteral("Labelkwh2"));
    LabelKWh3 = sideLabel(QStringLiteral("LabelKWh3"));
    LabelKWh4 = sideLabel(QStringLiteral("LabelKWh4"));
    LabelDM1 = sideLabel(QStringLiteral("LabelDM1"));
    LabelDM2 = sideLabel(QStringLiteral("LabelDM2"));
    LabelDM3 = sideLabel(QStringLiteral("LabelDM3"));
    LabelDM4 = sideLabel(QStringLiteral("LabelDM4"));

    auto* reading = Group(QStringLiteral("Ablesung"), this);
    auto* readingGrid = new QGridLayout(reading);
    AddRow(readingGrid, QStringLiteral("Ablesedatum"), EditDatum, nullptr);
    AddRow(readingGrid, QStringLiteral("Wochentag"), EditWTag, nullptr);
    AddRow(readingGrid, QStringLiteral("Monat"), EditMonat, nullptr);
    AddRow(readingGrid, QStringLiteral("Beginn Zeitraum"), EditEWerkDatum, nullptr);

    auto* counted = Group(QStringLiteral("Zählerstand und Verbrauch"), this);
    auto* countGrid = new QGridLayout(counted);
    AddRow(countGrid, QStringLiteral("Zählerstand alt"), ZaehlAlt, Labelkwh1);
    AddRow(countGrid, QStringLiteral("Zählerstand neu"), ZaehlNeu, Labelkwh2);
    AddRow(countGrid, QStringLiteral("Verbrauch seit letzter Ablesung"), VerbrauchM, LabelKWh3);
    AddRow(countGrid, QStringLiteral("Verbrauch seit Beginn"), VerbrauchG, LabelKWh4);

    auto* money = Group(QStringLiteral("Kosten und Zahlungen"), this);
    auto* moneyGrid = new QGridLayout(money);
    AddRow(moneyGrid, QStringLiteral("Kosten seit letzter Ablesung"), BetragM, LabelDM1);
    AddRow(moneyGrid, QStringLiteral("Kosten seit Beginn"), BetragG, LabelDM2);
    AddRow(moneyGrid, QStringLiteral("Geleistete Zahlungen"), Bezahlt, LabelDM3);

    auto* balance = Group(QStringLiteral("Saldo"), this);
    balance->setObjectName(QStringLiteral("SaldoGruppe"));
    auto* balanceGrid = new QGridLayout(balance);
    // The text, trailing space included, matches what showBalance sets when there is no
    // back-payment.
    LabelPlusMinus = new QLabel(QStringLiteral("Rückzahlung "), balance);
    LabelPlusMinus->setObjectName(QStringLiteral("LabelPlusMinus"));
    LabelPlusMinus->setBuddy(EditPlusMinus);
    QFont strong = LabelPlusMinus->font();
    strong.setBold(true);
    // The balance row is bold and 1.15 times the default size; the same font goes to the value
    // field.
    strong.setPointSizeF(strong.pointSizeF() * 1.15);
    LabelPlusMinus->setFont(strong);
    EditPlusMinus->setFont(strong);
    balanceGrid->addWidget(LabelPlusMinus, 0, 0);
    balanceGrid->addWidget(EditPlusMinus, 0, 1);
    balanceGrid->addWidget(LabelDM4, 0, 2);
    LabelPrognose = sideLabel(QStringLiteral("LabelPrognose"));
    LabelPrognose->setAccessibleName(QStringLiteral("Prognose"));
    LabelPrognose->setWordWrap(true);
    // The forecast spans all three columns of the second row, under the balance.
    balanceGrid->addWidget(LabelPrognose, 1, 0, 1, 3);

    // All four grids get the same column rules: the caption column takes the spare width, and the
    // field and side columns keep their minimum widths, so columns line up across groups.
    for (QGridLayout* grid : {readingGrid, countGrid, moneyGrid, balanceGrid}) {
        grid->setColumnStretch(0, 1);
        grid->setColumnMinimumWidth(1, 150);
        grid->setColumnMinimumWidth(2, 36);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(6);
    }

    auto* columns = new QGridLayout(this);
    columns->setContentsMargins(16, 16, 16, 16);
    columns->setHorizontalSpacing(16);
    columns->setVerticalSpacing(12);
    // The reading group goes top left, counts top right, costs bottom right, and the balance
    // bottom left, held at the top of its cell.
    columns->addWidget(reading, 0, 0);
    columns->addWidget(counted, 0, 1);
    columns->addWidget(money, 1, 1);
    columns->addWidget(balance, 1, 0, Qt::AlignTop);
    // An empty stretching third row takes any spare height, so the groups stay packed at the top.
    columns->setRowStretch(2, 1);
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 1);
}

EntryTab::~EntryTab() = default;

// Display fields: read-only, no tab stop, in the colour of hints.
void EntryTab::asDisplay(QLineEdit* edit, const QString& name)
{
    edit->setObjectName(name);
    edit->setAccessibleName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    // Using the tooltip background as base colour marks the field as a display rather than an
    // input.
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    edit->setPalette(colours);
}

// Text fields are centred and set read-only both through SetReadOnly and through asDisplay. The
// field name is read as Latin-1.
TTzEdit* EntryTab::textField(const QString& name, const char* fieldName)
{
    auto* edit = new TTzEdit(this);
    edit->SetAlignment(TAlignment::taCenter);
    edit->SetReadOnly(true);
    asDisplay(edit, name);
    edit->SetDataSource(&table_);
    edit->SetDataField(QString::fromLatin1(fieldName));
    return edit;
}

TCurrencyEdit* EntryTab::numberField(const QString& name, const char* fieldName, const QString& pattern)
{
    auto* edit = new TCurrencyEdit(this);
    edit->SetAlignment(TAlignment::taRightJustify);
    edit->SetReadOnly(true);
    // Each number field gets its display pattern before binding, and positive values are drawn in
    // the window text colour.
    edit->SetPosColor(palette().color(QPalette::WindowText));
    edit->SetDisplayFormat(pattern);
    asDisplay(edit, name);
    edit->SetDataSource(&table_);
    edit->SetDataField(QString::fromLatin1(fieldName));
    return edit;
}

QLabel* EntryTab::sideLabel(const QString& name)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAccessibleName(name);
    return label;
}

// Sets the same unit on all four labels beside the meter counts and consumptions.
void EntryTab::setUnitText(const QString& unit)
{
    for (QLabel* label : {Labelkwh1, Labelkwh2, LabelKWh3, LabelKWh4})
        label->setText(unit);
}

void EntryTab::setCurrencyText(const QString& currency)
{
    // Sets the same currency on the three cost labels and the one beside the balance.
    for (QLabel* label : {LabelDM1, LabelDM2, LabelDM3, LabelDM4})
        label->setText(currency);
    showForecast();   // it names the file's currency too
}

void EntryTab::showBalance(const QString& text, bool backPayment)
{
    // The text is shown as passed in. backPayment chooses the wording and makes the label red;
    // otherwise it is black.
    EditPlusMinus->setText(text);
    LabelPlusMinus->setText(backPayment ? QStringLiteral("Nachzahlung") : QStringLiteral("Rückzahlung "));
    QPalette colours = LabelPlusMinus->palette();
    colours.setColor(QPalette::WindowText, backPayment ? QColor(Qt::red) : QColor(Qt::black));
    LabelPlusMinus->setPalette(colours);
}

void EntryTab::showForecast()
{
    // While the table is inactive, the default outcome is used and the forecast label is left
    // empty.
    bookkeeping::ForecastOutcome outcome;
    if (table_.Active())
        outcome = bookkeeping::ForecastOf(table_);
    // A negative balance counts as a back-payment; for example, -12.50 turns the line red.
    const bool backPayment = outcome.forecast && outcome.forecast->balance < 0;
    LabelPrognose->setText(outcome.forecast ? QString::fromStdString(bookkeeping::ForecastLine(*outcome.forecast))
                                            : QString());
    LabelPrognose->setToolTip(QString::fromStdString(outcome.reason));
    QPalette colours = LabelPrognose->palette();
    // Otherwise it uses the tab's own text colour, where showBalance uses fixed black.
    colours.setColor(QPalette::WindowText, backPayment ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    LabelPrognose->setPalette(colours);
}

} // namespace pelumo

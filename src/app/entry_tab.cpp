#include "app/entry_tab.h"

#include "bookkeeping/core/forecast.h"
#include "bookkeeping/core/reading_schema.h"
#include "xbase/component/tz_data_link.h"
#include "xbase/component/tz_dbf.h"
#include "xbase/component/tz_field.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace pelumo {

namespace field = bookkeeping::field;

// Follows every move of the table, so the fields always show the current record.
class EntryTab::Link : public xbase::TTzDataLink {
public:
    explicit Link(EntryTab& tab) : tab_(tab) {}

protected:
    void RecordChanged(xbase::TTzField*) override { tab_.showRecord(); }
    void ActiveChanged() override { tab_.showRecord(); }

private:
    EntryTab& tab_;
};

namespace {

QString FieldText(xbase::TTzDbf& table, const char* name)
{
    if (!table.Active())
        return {};
    xbase::TTzField* f = table.DataSet().FieldByName(name);
    return f == nullptr ? QString() : QString::fromStdString(f->DisplayText()).trimmed();
}

QString Grouped(const QString& plain, int decimals, bool emptyForZero = false)
{
    bool ok = false;
    const double value = QString(plain).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return plain;
    if (emptyForZero && value == 0)
        return {};
    return QLocale().toString(value, 'f', decimals);
}

void Colour(QLineEdit* edit, bool negative)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, negative ? QColor(Qt::red) : edit->parentWidget()->palette().color(QPalette::WindowText));
    edit->setPalette(palette);
}

QGroupBox* Group(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setAccessibleName(title);
    return box;
}

} // namespace

EntryTab::EntryTab(xbase::TTzDbf& table, QWidget* parent)
    : QWidget(parent), table_(table), link_(std::make_unique<Link>(*this))
{
    setObjectName(QStringLiteral("EingabeFelder"));
    const auto centre = Qt::AlignCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    EditDatum = displayField(QStringLiteral("EditDatum"), centre);
    EditWTag = displayField(QStringLiteral("EditWTag"), centre);
    EditMonat = displayField(QStringLiteral("EditMonat"), centre);
    EditEWerkDatum = displayField(QStringLiteral("EditEWerkDatum"), right);
    ZaehlAlt = displayField(QStringLiteral("ZaehlAlt"), right);
    ZaehlNeu = displayField(QStringLiteral("ZaehlNeu"), right);
    VerbrauchM = displayField(QStringLiteral("VerbrauchM"), right);
    VerbrauchG = displayField(QStringLiteral("VerbrauchG"), right);
    BetragM = displayField(QStringLiteral("BetragM"), right);
    BetragG = displayField(QStringLiteral("BetragG"), right);
    Bezahlt = displayField(QStringLiteral("Bezahlt"), right);
    EditPlusMinus = displayField(QStringLiteral("EditPlusMinus"), right);
    EditPlusMinus->setText(QStringLiteral("0,00"));
    Bezahlt->setToolTip(QStringLiteral("Die Abschläge werden tageweise angerechnet,\nnicht zu den Zahlungsterminen"));
    Bezahlt->setStatusTip(QStringLiteral("Die Abschläge werden tageweise angerechnet, nicht zu den Zahlungsterminen des Versorgers"));

    Labelkwh1 = sideLabel(QStringLiteral("Labelkwh1"));
    Labelkwh2 = sideLabel(QStringLiteral("Labelkwh2"));
    LabelKWh3 = sideLabel(QStringLiteral("LabelKWh3"));
    LabelKWh4 = sideLabel(QStringLiteral("LabelKWh4"));
    LabelDM1 = sideLabel(QStringLiteral("LabelDM1"));
    LabelDM2 = sideLabel(QStringLiteral("LabelDM2"));
    LabelDM3 = sideLabel(QStringLiteral("LabelDM3"));
    LabelDM4 = sideLabel(QStringLiteral("LabelDM4"));

    auto addRow = [](QGridLayout* grid, const QString& caption, QLineEdit* edit, QLabel* side) {
        const int row = grid->rowCount();
        auto* label = new QLabel(caption, edit->parentWidget());
        label->setObjectName(edit->objectName() + QStringLiteral("Caption"));
        label->setBuddy(edit);
        edit->setAccessibleDescription(caption);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (side != nullptr)
            grid->addWidget(side, row, 2);
    };

    auto* reading = Group(QStringLiteral("Ablesung"), this);
    auto* readingGrid = new QGridLayout(reading);
    addRow(readingGrid, QStringLiteral("Ablesedatum"), EditDatum, nullptr);
    addRow(readingGrid, QStringLiteral("Wochentag"), EditWTag, nullptr);
    addRow(readingGrid, QStringLiteral("Monat"), EditMonat, nullptr);
    addRow(readingGrid, QStringLiteral("Beginn Zeitraum"), EditEWerkDatum, nullptr);

    auto* counts = Group(QStringLiteral("Zählerstand und Verbrauch"), this);
    auto* countGrid = new QGridLayout(counts);
    addRow(countGrid, QStringLiteral("Zählerstand alt"), ZaehlAlt, Labelkwh1);
    addRow(countGrid, QStringLiteral("Zählerstand neu"), ZaehlNeu, Labelkwh2);
    addRow(countGrid, QStringLiteral("Verbrauch seit letzter Ablesung"), VerbrauchM, LabelKWh3);
    addRow(countGrid, QStringLiteral("Verbrauch seit Beginn"), VerbrauchG, LabelKWh4);

    auto* money = Group(QStringLiteral("Kosten und Zahlungen"), this);
    auto* moneyGrid = new QGridLayout(money);
    addRow(moneyGrid, QStringLiteral("Kosten seit letzter Ablesung"), BetragM, LabelDM1);
    addRow(moneyGrid, QStringLiteral("Kosten seit Beginn"), BetragG, LabelDM2);
    addRow(moneyGrid, QStringLiteral("Geleistete Zahlungen"), Bezahlt, LabelDM3);

    auto* balance = Group(QStringLiteral("Saldo"), this);
    balance->setObjectName(QStringLiteral("SaldoGruppe"));
    auto* balanceGrid = new QGridLayout(balance);
    LabelPlusMinus = new QLabel(QStringLiteral("Rückzahlung "), balance);
    LabelPlusMinus->setObjectName(QStringLiteral("LabelPlusMinus"));
    LabelPlusMinus->setBuddy(EditPlusMinus);
    QFont strong = LabelPlusMinus->font();
    strong.setBold(true);
    strong.setPointSizeF(strong.pointSizeF() * 1.15);
    LabelPlusMinus->setFont(strong);
    EditPlusMinus->setFont(strong);
    EditPlusMinus->setAccessibleName(QStringLiteral("EditPlusMinus"));
    balanceGrid->addWidget(LabelPlusMinus, 0, 0);
    balanceGrid->addWidget(EditPlusMinus, 0, 1);
    balanceGrid->addWidget(LabelDM4, 0, 2);
    LabelPrognose = sideLabel(QStringLiteral("LabelPrognose"));
    LabelPrognose->setAccessibleName(QStringLiteral("Prognose"));
    LabelPrognose->setWordWrap(true);
    balanceGrid->addWidget(LabelPrognose, 1, 0, 1, 3);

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
    columns->addWidget(reading, 0, 0);
    columns->addWidget(counts, 0, 1);
    columns->addWidget(money, 1, 1);
    columns->addWidget(balance, 1, 0, Qt::AlignTop);
    columns->setRowStretch(2, 1);
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 1);

    link_->SetDataSource(&table_);
}

EntryTab::~EntryTab()
{
    link_->SetDataSource(nullptr);
}

QLineEdit* EntryTab::displayField(const QString& name, Qt::Alignment alignment)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setAccessibleName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(alignment);
    edit->setProperty("displayField", true);
    return edit;
}

QLabel* EntryTab::sideLabel(const QString& name)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAccessibleName(name);
    return label;
}

void EntryTab::setUnitText(const QString& unit)
{
    for (QLabel* label : {Labelkwh1, Labelkwh2, LabelKWh3, LabelKWh4})
        label->setText(unit);
}

void EntryTab::setCurrencyText(const QString& currency)
{
    for (QLabel* label : {LabelDM1, LabelDM2, LabelDM3, LabelDM4})
        label->setText(currency);
    showForecast();   // it names the file's currency too
}

void EntryTab::showBalance(const QString& text, bool backPayment)
{
    EditPlusMinus->setText(text);
    Colour(EditPlusMinus, text.startsWith(QLatin1Char('-')));
    LabelPlusMinus->setText(backPayment ? QStringLiteral("Nachzahlung") : QStringLiteral("Rückzahlung "));
    QPalette palette = LabelPlusMinus->palette();
    palette.setColor(QPalette::WindowText, backPayment ? QColor(Qt::red) : QColor(Qt::black));
    LabelPlusMinus->setPalette(palette);
}

void EntryTab::showForecast()
{
    bookkeeping::ForecastOutcome outcome;
    if (table_.Active())
        outcome = bookkeeping::ForecastOf(table_);
    const bool backPayment = outcome.forecast && outcome.forecast->balance < 0;
    LabelPrognose->setText(outcome.forecast ? QString::fromStdString(bookkeeping::ForecastLine(*outcome.forecast))
                                            : QString());
    LabelPrognose->setToolTip(QString::fromStdString(outcome.reason));
    QPalette palette = LabelPrognose->palette();
    palette.setColor(QPalette::WindowText, backPayment ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    LabelPrognose->setPalette(palette);
}

void EntryTab::showRecord()
{
    EditDatum->setText(FieldText(table_, field::kDatum));
    EditWTag->setText(FieldText(table_, field::kWTag));
    EditMonat->setText(FieldText(table_, field::kMonat));
    const struct {
        QLineEdit* edit;
        const char* name;
        int decimals;
        bool emptyForZero;
    } numbers[] = {
        {ZaehlAlt, field::kZaehlAlt, 0, false},   {ZaehlNeu, field::kZaehlNeu, 0, true},
        {VerbrauchM, field::kVerbrauchM, 0, false}, {VerbrauchG, field::kVerbrauchG, 0, false},
        {BetragM, field::kBetragM, 2, false},     {BetragG, field::kBetragG, 2, false},
        {Bezahlt, field::kBezahlt, 2, false},
    };
    for (const auto& n : numbers) {
        const QString text = FieldText(table_, n.name);
        n.edit->setText(text.isEmpty() ? QString() : Grouped(text, n.decimals, n.emptyForZero));
        Colour(n.edit, n.edit->text().startsWith(QLatin1Char('-')));
    }
}

} // namespace pelumo

/*
 * Creates a new consumption file from a name, the date and meter count of the supplier reading and
 * the tariff values, which may be filled in from an existing file in the kind folder.
 * FormActivate, run from the constructor, lists the .dbf files of dataFolder and sets the unit
 * texts. Choosing a file runs readTemplate, which copies prices and tax from that file's last
 * record and the currency from its first. BtnSpeichernClick checks the name and then every field
 * through firstInvalidInput. Only then does it reopen the shared table_ on the new path, write the
 * record with writeFirstRecord and store the date, currency and base name in Program().
 */
#include "bookkeeping/dialogs/form_neu.h"

#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/recalc_file.h"
#include "bookkeeping/dialogs/date_field.h"
#include "controls/code_page_text_filter.h"
#include "controls/program_state.h"
#include "controls/ez_date_edit.h"
#include "controls/tz_custom_mask_edit.h"
#include "controls/ui_services.h"
#include "xbase/base/dates.h"
#include "xbase/base/errors.h"
#include "xbase/base/numbers.h"
#include "xbase/component/tz_dbf.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace pelumo {

namespace field = bookkeeping::field;

namespace {

// Shown, with the combo box disabled, when the folder holds no .dbf file; FileComboBox1Change
// ignores this entry.
const QString kKeineDatei = QStringLiteral("Keine Datei vorhanden");

QString RightTrimmed(const QString& text)
{
    // Trims only trailing whitespace, so " Strom  " becomes " Strom" and the leading blank stays
    // part of the name.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// What the user sees in an edit: a date edit shows its empty positions as blanks.
QString ShownText(const QLineEdit* edit)
{
    // A date edit gives DateFieldText, which shows empty positions as blanks; any other edit gives
    // its plain text.
    const auto* date = dynamic_cast<const TEzDateEdit*>(edit);
    return date != nullptr ? DateFieldText(date) : edit->text();
}

// A number is refused when it would not fit its field: the file would hold stars instead.
bool FitsField(double value, int length, int decimals)
{
    // Compares the length of the formatted text with the field length. If the text is "12345.67",
    // eight characters, a field of length 7 refuses it; a minus sign counts as a character too.
    return static_cast<int>(xbase::NumberToText(value, 0, decimals).size()) <= length;
}

bool ReadWhole(const QLineEdit* edit, int length, long& value)
{
    bool ok = false;
    // Uses the default locale; blank text or text with decimals fails to parse and is refused.
    value = QLocale().toLong(edit->text().trimmed(), &ok);
    return ok && FitsField(double(value), length, 0);
}

bool ReadNumber(const QLineEdit* edit, int length, int decimals, double& value)
{
    bool ok = false;
    value = QLocale().toDouble(edit->text().trimmed(), &ok);
    // isfinite also refuses infinity and NaN that the locale parser may accept.
    return ok && std::isfinite(value) && FitsField(value, length, decimals);
}

// Without group separators, a template value such as 1234.5 shows as "1234,50" in a locale with a
// decimal comma.
QString PlainNumber(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

} // namespace

// indexPanel_ is kept for the index check after saving; FormActivate at the end fills the combo
// box and the unit texts.
TFormNeu::TFormNeu(QWidget* parent, xbase::TTzDbf& table, bookkeeping::IndexPanel indexPanel)
    : QDialog(parent), table_(table), indexPanel_(std::move(indexPanel))
{
    setObjectName(QStringLiteral("FormNeu"));
    setWindowTitle(QStringLiteral("Neuanlage einer Verbrauchsdatenbank"));
    setProperty("helpContext", kHelpContext);

    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    EditName = edit("EditName");
    EditDatum = NewDateField(this, QStringLiteral("EditDatum"));
    EditZStand = edit("EditZStand");
    // Eight characters, matching the length that ReadWhole checks for the meter count.
    EditZStand->setMaxLength(8);
    EditGPreis = edit("EditGPreis");
    EditAbschlag = edit("EditAbschlag");
    EditKWH = edit("EditKWH");
    EditMWSt = edit("EditMWSt");
    EditWaehrung = NewCurrencyEdit();
    for (QLineEdit* number : {EditZStand, EditGPreis, EditAbschlag, EditKWH, EditMWSt})
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FileComboBox1 = new QComboBox(this);
    FileComboBox1->setObjectName(QStringLiteral("FileComboBox1"));

    auto side = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAccessibleName(QString::fromLatin1(name));
        l->setMinimumWidth(34);
        return l;
    };
    LabelWaehrung1 = side("LabelWaehrung1");
    LabelWaehrung2 = side("LabelWaehrung2");
    LabelKWH = side("LabelKWH");
    LabelWaehrung3 = side("LabelWaehrung3");
    QLabel* percent = side("LabelProzent");
    percent->setText(QStringLiteral("%"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // Each row's caption becomes the buddy of its input, so the & mnemonic focuses that input. The
    // input's accessible name is the caption without the &.
    auto row = [this, grid](const QString& caption, QWidget* input, QLabel* after) {
        const int r = grid->rowCount();
        auto* label = new QLabel(caption, this);
        label->setBuddy(input);
        input->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        grid->addWidget(label, r, 0);
        grid->addWidget(input, r, 1);
        if (after != nullptr)
            grid->addWidget(after, r, 2);
        return label;
    };
    row(QStringLiteral("&Name der Datenbank"), EditName, nullptr);
    row(QStringLiteral("&Datum der Versorger-Ablesung"), EditDatum, nullptr);
    row(QStringLiteral("&Zählerstand bei Versorger-Abl."), EditZStand, nullptr);
    row(QStringLiteral("&Grundpreis pro Jahr"), EditGPreis, LabelWaehrung1);
    row(QStringLiteral("A&bschlag pro Monat"), EditAbschlag, LabelWaehrung2);
    // The returned caption is kept so that FormActivate can put the unit into it.
    LabelEditKWH = row(QStringLiteral("&Preis pro"), EditKWH, LabelKWH);
    LabelEditKWH->setObjectName(QStringLiteral("LabelEditKWH"));
    row(QStringLiteral("&Mehrwertsteuer"), EditMWSt, percent);
    row(QStringLiteral("&Währung (z.B. DM, EUR)"), EditWaehrung, nullptr);
    row(QStringLiteral("Basierend a&uf"), FileComboBox1, nullptr);
    grid->setColumnMinimumWidth(1, 200);
    // The unit label beside the price carries the currency per unit.
    LabelWaehrung3->hide();

    BtnSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    BtnSpeichern->setObjectName(QStringLiteral("BtnSpeichern"));
    BtnSpeichern->setAccessibleName(QStringLiteral("Speichern"));
    // Default button, so Enter in an edit presses Speichern.
    BtnSpeichern->setDefault(true);
    BtnBeendenDNeu = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BtnBeendenDNeu->setObjectName(QStringLiteral("BtnBeendenDNeu"));
    BtnBeendenDNeu->setAccessibleName(QStringLiteral("Abbrechen"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(BtnSpeichern, QDialogButtonBox::AcceptRole);
    buttons->addButton(BtnBeendenDNeu, QDialogButtonBox::RejectRole);

    auto* intro = new QLabel(QStringLiteral("Die erste Ablesung einer Datei ist die Ablesung Ihres Versorgers "
                                            "zu Beginn des Abrechnungszeitraums."), this);
    intro->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(EditName, EditDatum);
    setTabOrder(EditDatum, EditZStand);
    setTabOrder(EditZStand, EditGPreis);
    setTabOrder(EditGPreis, EditAbschlag);
    setTabOrder(EditAbschlag, EditKWH);
    setTabOrder(EditKWH, EditMWSt);
    setTabOrder(EditMWSt, EditWaehrung);
    setTabOrder(EditWaehrung, FileComboBox1);
    setTabOrder(FileComboBox1, BtnSpeichern);
    setTabOrder(BtnSpeichern, BtnBeendenDNeu);

    connect(BtnSpeichern, &QPushButton::clicked, this, &TFormNeu::BtnSpeichernClick);
    connect(BtnBeendenDNeu, &QPushButton::clicked, this, &TFormNeu::BtnBeendenDNeuClick);
    // activated fires only on a user's choice, so the entries FormActivate adds do not read a
    // template.
    connect(FileComboBox1, &QComboBox::activated, this, &TFormNeu::FileComboBox1Change);
    // The filter watches EditWaehrung only for focus loss, to update the currency labels.
    EditWaehrung->installEventFilter(this);
    FormActivate();
}

QLineEdit* TFormNeu::NewCurrencyEdit()
{
    auto* currency = new TTzCustomMaskEdit(this);
    currency->setObjectName(QStringLiteral("EditWaehrung"));
    currency->SetMaxLength(3);
    currency->SetCharCase(TEditCharCase::ecUpperCase);
    CodePageTextFilter::InstallOn(*currency);
    return currency;
}

QString TFormNeu::dataFolder() const
{
    return Program().kindFolder();
}

void TFormNeu::FormActivate()
{
    FileComboBox1->clear();
    // Only files, sorted by name.
    const QStringList files = QDir(dataFolder()).entryList({QStringLiteral("*.dbf")}, QDir::Files, QDir::Name);
    // Only the date is cleared on activation; the other edits keep their text.
    SetDateFieldText(EditDatum, QString());
    if (files.isEmpty()) {
        FileComboBox1->addItem(kKeineDatei);
        FileComboBox1->setCurrentIndex(0);
        FileComboBox1->setEnabled(false);
    } else {
        // A blank first entry leaves no template chosen, and choosing it later does nothing.
        FileComboBox1->addItem(QString());
        FileComboBox1->addItems(files);
        FileComboBox1->setEnabled(true);
    }
    const QString unit = Program().unitText;
    LabelKWH->setText(unit);
    LabelEditKWH->setText(QStringLiteral("&Preis pro ") + unit);
    EditKWH->setAccessibleName(QStringLiteral("Preis pro ") + unit);
    EditKWH->setToolTip(QStringLiteral("Der Preis pro ") + unit + QStringLiteral(" ist auf der \nRechnung zu finden"));
}

bool TFormNeu::eventFilter(QObject* watched, QEvent* event)
{
    // Runs on every focus loss, also when focus moves to Abbrechen.
    if (watched == EditWaehrung && event->type() == QEvent::FocusOut)
        EditWaehrungExit();
    return QDialog::eventFilter(watched, event);
}

void TFormNeu::EditWaehrungExit()
{
    const QString currency = EditWaehrung->text();
    LabelWaehrung1->setText(currency);
    LabelWaehrung2->setText(currency);
    LabelWaehrung3->setText(currency);
}

void TFormNeu::FileComboBox1Change()
{
    const QString name = FileComboBox1->currentText();
    if (!FileComboBox1->isEnabled() || name.isEmpty() || name == kKeineDatei)
        return;
    // readTemplate sets the currency text without moving focus, so the labels are updated here,
    // and only after a successful read.
    if (readTemplate(QDir(dataFolder()).filePath(name)))
        EditWaehrungExit();
}

// The template is read beside the open file, never in its place: a template that cannot
// be read then leaves the main window's file and record as they were.
bool TFormNeu::readTemplate(const QString& dbfPath)
{
    // Canonical paths make different spellings of the open file compare equal, so that file is
    // read through table_ itself instead of a second table.
    const bool isOpenFile = table_.Active() &&
        QFileInfo(dbfPath).canonicalFilePath() == QFileInfo(QString::fromStdString(table_.OpenFileName())).canonicalFilePath();
    xbase::TTzDbf other("Vorlage");
    other.CreateIfNotFound = false;
    xbase::TTzDbf& source = isOpenFile ? table_ : other;
    const xbase::ErrorRaisingOff raisingOff;
    // Errors are cleared first, so ErrorReportText reports only this opening.
    xbase::ClearLastError();
    std::string problem;
    if (!isOpenFile) {
        other.SetDbfFileName(dbfPath.toStdString());
        other.SetActive(true);
        // Only a file other than the open one gets the schema check; a file that fails to open
        // reports the error text.
        problem = other.Active() ? bookkeeping::ReadingSchemaProblem(other) : xbase::ErrorReportText();
    }
    // An empty file is refused, since the last and first records are read below.
    if (problem.empty() && source.RecCount() == 0)
        problem = "Die Datei enthält keine Ablesung.";
    if (!problem.empty()) {
        xbase::ClearLastError();
        Ui().beep();
        ShowInformation(this, QStringLiteral("Die Datei '%1' kann nicht als Vorlage gelesen werden.\n%2")
                                  .arg(QFileInfo(dbfPath).fileName(), QString::fromStdString(problem)));
        return false;
    }
    // The record number is kept so the open file's position can be restored; a value of 0 or less
    // leaves nothing to go back to.
    const auto current = source.RecNo();
    source.DisableControls();
    // Prices and tax come from the last record; the currency comes from the first.
    source.GoBottom();
    EditGPreis->setText(PlainNumber(source.GetRealField(field::kGrundpreis), 2));
    EditAbschlag->setText(PlainNumber(source.GetRealField(field::kAbschlag), 2));
    EditKWH->setText(PlainNumber(source.GetRealField(field::kPreisKwh), 4));
    EditMWSt->setText(QString::number(source.GetLongField(field::kMWSt)));
    source.GoTop();
    EditWaehrung->setText(QString::fromStdString(source.GetCFieldUtf8(field::kWaehrung)).toUpper());
    if (current > 0)
        source.Go(current);
    source.EnableControls();
    // Cleared again, so nothing from this read remains as the last error.
    xbase::ClearLastError();
    return true;
}

// A name that leaves the kind folder or hides the file is no file name here.
bool TFormNeu::nameIsSafe(const QString& name) const
{
    // Refuses names such as ".x" and "a..b".
    if (name.startsWith(QLatin1Char('.')) || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

QLineEdit* TFormNeu::firstInvalidInput()
{
    // The checks run in a fixed order and return the first failing edit, so the currency is
    // checked before the numbers even though it comes later in tab order.
    const QString date = ShownText(EditDatum);
    if (RightTrimmed(EditName->text()).isEmpty())
        return EditName;
    // A date edit shows an empty date as the empty date text, which counts as blank here.
    if (date.trimmed().isEmpty() || date == QString::fromStdString(xbase::EmptyDateText()) ||
        !xbase::IsValidDateText(date.toStdString()))
        return EditDatum;
    if (EditWaehrung->text().trimmed().isEmpty())
        return EditWaehrung;
    long whole = 0;
    double number = 0;
    // The limits are 8 digits for the count, 7 characters with 2 or 4 decimals for prices, and 2
    // digits for the tax rate.
    if (!ReadWhole(EditZStand, 8, whole))
        return EditZStand;
    if (!ReadNumber(EditGPreis, 7, 2, number))
        return EditGPreis;
    if (!ReadNumber(EditAbschlag, 7, 2, number))
        return EditAbschlag;
    if (!ReadNumber(EditKWH, 7, 4, number))
        return EditKWH;
    if (!ReadWhole(EditMWSt, 2, whole))
        return EditMWSt;
    return nullptr;
}

void TFormNeu::refuse(QLineEdit* edit)
{
    Ui().beep();
    const QString text = ShownText(edit);
    // Quotes the refused input; for an empty edit it asks for an entry instead.
    if (!text.isEmpty())
        ShowInformation(this, QStringLiteral("Die Eingabe von \"") + text + QStringLiteral("\" ist hier nicht erlaubt!"));
    else
        Ui().message(this, QStringLiteral("Hier muß eine Eingabe erfolgen!"), QStringLiteral("Fehler"),
                     MessageIcon::Information, MessageButtons::Ok);
    edit->setFocus();
}

void TFormNeu::BtnSpeichernClick()
{
    const QString name = RightTrimmed(EditName->text());
    // An empty name passes here and is refused later by firstInvalidInput, which asks for an
    // entry.
    if (!name.isEmpty() && !nameIsSafe(name)) {
        refuse(EditName);
        return;
    }
    const QString path = QDir(dataFolder()).filePath(name + QStringLiteral(".dbf"));
    // An existing file is never overwritten; focus goes back to the name.
    if (!name.isEmpty() && QFileInfo::exists(path)) {
        ShowInformation(this, QStringLiteral("Es ist schon eine Datei mit diesem Namen vorhanden! Bitte einen anderen Namen eingeben"));
        EditName->setFocus();
        return;
    }
    // A typed date is read as the edit reads it when it is left, and it names a wrong one
    // itself; the checks below then see the date in full.
    if (!name.isEmpty() && !DateFieldText(EditDatum).trimmed().isEmpty() && !DateFieldChecked(EditDatum))
        return;
    if (QLineEdit* invalid = firstInvalidInput()) {
        refuse(invalid);
        return;
    }
    // table_ is closed and reopened on the new path. If it does not become active, the dialog
    // stays open without a message from here.
    table_.SetActive(false);
    table_.SetDbfFileName(path.toStdString());
    table_.SetActive(true);
    if (!table_.Active())
        return;
    writeFirstRecord();
    // The date is read back from the written record rather than from the edit.
    Program().firstReadingDate = QString::fromStdString(table_.GetDField(field::kDatum));
    Program().currencyText = EditWaehrung->text().trimmed();
    Program().dataFileBase = QString::fromStdString(bookkeeping::DataFileBaseOf(table_.DbfFileName()));
    bookkeeping::Pruefe_Index(table_, Program().dataFileBase.toStdString(), indexPanel_);
    // Leaves the data set on the new file's first record before the dialog closes.
    table_.DataSet().First();
    accept();
}

void TFormNeu::writeFirstRecord()
{
    const std::string date = ShownText(EditDatum).toStdString();
    long count = 0, tax = 0;
    double basePrice = 0, instalment = 0, unitPrice = 0;
    // The results are ignored because firstInvalidInput has already accepted the same edits with
    // the same lengths.
    ReadWhole(EditZStand, 8, count);
    ReadWhole(EditMWSt, 2, tax);
    ReadNumber(EditGPreis, 7, 2, basePrice);
    ReadNumber(EditAbschlag, 7, 2, instalment);
    ReadNumber(EditKWH, 7, 4, unitPrice);

    table_.ClearRecord();
    // The month name is stored with trailing blanks removed.
    table_.SetCFieldUtf8(field::kMonat, RightTrimmed(QString::fromStdString(xbase::MonthNameUtf8(date))).toStdString());
    // Old and new counts are equal: the first reading has no consumption, so consumption, amounts
    // and payment are zero.
    table_.SetLongField(field::kZaehlAlt, std::int32_t(count));
    table_.SetLongField(field::kZaehlNeu, std::int32_t(count));
    table_.SetLongField(field::kVerbrauchG, 0);
    table_.SetLongField(field::kVerbrauchM, 0);
    table_.SetRealField(field::kBetragG, 0);
    table_.SetRealField(field::kBetragM, 0);
    table_.SetRealField(field::kBezahlt, 0);
    table_.SetCFieldUtf8(field::kWTag, xbase::WeekdayNameUtf8(date));
    table_.SetDField(field::kDatum, date);
    table_.SetRealField(field::kGrundpreis, basePrice);
    table_.SetRealField(field::kAbschlag, instalment);
    table_.SetRealField(field::kPreisKwh, unitPrice);
    table_.SetLongField(field::kMWSt, std::int32_t(tax));
    // The supplier reading is reading number 1 of the file.
    table_.SetLongField(field::kAbleseNr, 1);
    table_.SetCFieldUtf8(field::kWaehrung, EditWaehrung->text().trimmed().toStdString());
    table_.SetCFieldUtf8(field::kGeaendert, "");
    // The table is locked for the append and unlocked after it.
    table_.ALock();
    table_.Append();
    table_.UnLock();
}

void TFormNeu::BtnBeendenDNeuClick()
{
    // Goes through QDialog's reject, which closes the dialog with a rejected result.
    reject();
}

} // namespace pelumo

// The life of the open data file: open, create, delete, index upkeep, reorganisation and
// recalculation.
#include "app/strom.h"

#include "app/entry_tab.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/recalc_file.h"
#include "bookkeeping/dialogs/bookkeeping_commands.h"
#include "bookkeeping/dialogs/form_neu.h"
#include "controls/qn_edit.h"
#include "controls/program_state.h"
#include "controls/ui_services.h"
#include "xbase/base/errors.h"
#include "xbase/component/vudiv_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

namespace pelumo {

namespace {

// The open and delete dialogs offer only .dbf files.
const QString kDateiFilter = QStringLiteral("Ablesewerte (*.dbf)");

// Reduces a chosen path to its base name through DataFileBaseOf. The .dbf and .ndx names are
// rebuilt from that base.
QString WithoutExtension(const QString& path)
{
    return QString::fromStdString(bookkeeping::DataFileBaseOf(path.toStdString()));
}

// canonicalFilePath is empty for a path that does not exist. Because of the empty check, a missing
// file never counts as the same file, even when both paths are missing.
bool SameFile(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// Both dialogs start in the folder of the current kind and add ".dbf" when the user types a name
// without a suffix.
FileDialogRequest DataFileRequest(const QString& caption)
{
    FileDialogRequest request;
    request.caption = caption;
    request.directory = Program().kindFolder();
    request.filter = kDateiFilter;
    request.defaultSuffix = QStringLiteral("dbf");
    return request;
}

} // namespace

// If the kind folder holds at least one .dbf file, the open dialog is offered; otherwise a new
// file is created.
void TStrom::OpenOrCreateDataFile()
{
    if (!QDir(Program().kindFolder()).entryList({QStringLiteral("*.dbf")}, QDir::Files).isEmpty())
        MenuDateioeffnenClick();
    else
        NeueDatei1Click();
}

// OpenDone is set first and cleared again on cancel or on a failed open. If no table is active
// afterwards, CloseTimer is started.
void TStrom::MenuDateioeffnenClick()
{
    OpenDone = true;
    const QString chosen = Ui().openFileName(this, DataFileRequest(QStringLiteral("Datei laden")));
    if (chosen.isEmpty())
        OpenDone = false;
    else if (!openDataFile(chosen))
        OpenDone = false;
    if (!StromDBF.Active())
        CloseTimer->start();
}

// A file that is no reading table, or that cannot be read at all, is refused before the
// open file is closed: the recalculation would otherwise rewrite a foreign table.
bool TStrom::acceptableDataFile(const QString& dbfPath)
{
    // Choosing the file that is already open skips the probe.
    if (StromDBF.Active() && SameFile(dbfPath, QString::fromStdString(StromDBF.OpenFileName())))
        return true;
    // The probe is a separate table. With CreateIfNotFound off, a missing file is not created by
    // the check.
    xbase::TTzDbf probe("Pruefung");
    probe.CreateIfNotFound = false;
    probe.SetDbfFileName(dbfPath.toStdString());
    std::string problem;
    {
        // With error raising off, a failed open only leaves an error code. Clearing the last error
        // before and after keeps the probe from leaving an error behind.
        xbase::ErrorRaisingOff raisingOff;
        xbase::ClearLastError();
        probe.SetActive(true);
        if (!probe.Active())
            problem = "Die Datei '" + QFileInfo(dbfPath).fileName().toStdString() +
                      "' kann nicht geöffnet werden.\n" + xbase::ErrorReportText();
        else
            problem = bookkeeping::ReadingSchemaProblem(probe);
        probe.SetActive(false);
        xbase::ClearLastError();
    }
    if (problem.empty())
        return true;
    Ui().beep();
    ShowInformation(this, QString::fromStdString(problem));
    return false;
}

bool TStrom::openDataFile(const QString& dbfPath)
{
    if (!acceptableDataFile(dbfPath))
        return false;
    // The filter is removed and the open table closed only after the new file has been accepted.
    FilterAusschalten();
    StromDBF.SetActive(false);
    Program().dataFileBase = WithoutExtension(dbfPath);
    StromDBF.SetDbfFileName((Program().dataFileBase + QStringLiteral(".dbf")).toStdString());
    StromDBF.SetActive(true);
    // On a failed reopen the table stays closed; MenuDateioeffnenClick then sees an inactive table
    // and starts CloseTimer.
    if (!StromDBF.Active())
        return false;
    Pruefe_Index();
    StromDBF.GoTop();
    // The file is recalculated only when its first record is not a clean start record. GoTop then
    // puts the cursor back on the first record, whose date and currency are read next.
    if (!bookkeeping::IsCleanStartRecord(StromDBF))
        Neuberechnung();
    StromDBF.GoTop();
    DatenGeaendert();
    Program().firstReadingDate = QString::fromStdString(StromDBF.GetDField(bookkeeping::field::kDatum));
    EingabeFelder->EditEWerkDatum->setText(Program().firstReadingDate);
    Program().currencyText = QString::fromStdString(StromDBF.GetCFieldUtf8(bookkeeping::field::kWaehrung));
    // The cursor finishes on the last reading.
    StromDBF.DataSet().Last();
    setDateiTitel(QFileInfo(dbfPath).completeBaseName());
    afterFileReplaced();
    return true;
}

void TStrom::afterFileReplaced()
{
    // A filter belongs to the file it was set on.
    FilterAusschalten();
    showEntryTab();
    ApplyKindCaptions();
    UpdateNavigation();
}

// The form lives in a block, so it is destroyed before the state is checked. If no table is active
// afterwards, the window closes through CloseTimer. The views are marked stale only when the file
// base has changed.
void TStrom::NeueDatei1Click()
{
    const QString openBefore = Program().dataFileBase;
    {
        TFormNeu form(this, StromDBF, IndexPanelHooks());
        Ui().execDialog(&form);
    }
    if (!StromDBF.Active()) {
        CloseTimer->start();
        return;
    }
    EingabeFelder->EditEWerkDatum->setText(Program().firstReadingDate);
    ZeigeSaldo();
    setDateiTitel(QFileInfo(QString::fromStdString(StromDBF.DbfFileName())).completeBaseName());
    if (Program().dataFileBase != openBefore)
        DatenGeaendert();
    afterFileReplaced();
}

void TStrom::MenuDateiLoeschenClick()
{
    const QString chosen = Ui().openFileName(this, DataFileRequest(QStringLiteral("Datei löschen")));
    if (chosen.isEmpty())
        return;
    loescheDatei(chosen);
}

// The open file is refused: deleting it would succeed here, and the open table would go
// on writing into a file that no longer exists.
void TStrom::loescheDatei(const QString& dbfPath)
{
    // The table and index names are rebuilt from the base. The results of QFile::remove are not
    // checked.
    const QString base = WithoutExtension(dbfPath);
    const QString table = base + QStringLiteral(".dbf");
    if (StromDBF.Active() && SameFile(table, QString::fromStdString(StromDBF.OpenFileName()))) {
        Ui().beep();
        ShowInformation(this, QStringLiteral("Die geöffnete Datei kann nicht gelöscht werden.\n"
                                             "Bitte zuerst eine andere Datei öffnen."));
        return;
    }
    Ui().beep();
    if (!ConfirmYesNo(this, QStringLiteral("Soll die Datei\n") + QFileInfo(table).fileName() +
                                QStringLiteral("\ngelöscht werden?")))
        return;
    QFile::remove(table);
    QFile::remove(base + QStringLiteral(".ndx"));
}

void TStrom::Pruefe_Index()
{
    bookkeeping::Pruefe_Index(StromDBF, Program().dataFileBase.toStdString(), IndexPanelHooks());
}

void TStrom::MacheIndex()
{
    bookkeeping::MacheIndex(StromDBF, Program().dataFileBase.toStdString(), IndexPanelHooks());
}

// Drops the index, rebuilds it and attaches it again. If attaching reports an error, the index is
// rebuilt once more and attached a second time. The record is restored only when RecNo was
// positive.
void TStrom::Datenreorganisieren1Click()
{
    if (!StromDBF.Active())
        return;
    const auto current = StromDBF.RecNo();
    {
        xbase::ErrorRaisingOff raisingOff;
        StromDBF.SetIndexTo("");
        MacheIndex();
        xbase::ClearLastError();
        const std::string index = bookkeeping::IndexFileOf(Program().dataFileBase.toStdString());
        StromDBF.SetIndexTo(index);
        if (xbase::LastErrorCode() != 0) {
            MacheIndex();
            StromDBF.SetIndexTo(index);
        }
    }
    if (current > 0)
        StromDBF.Go(current);
    StromDBF.DataChanged();
    UpdateNavigation();
}

void TStrom::Neuberechnung()
{
    // firstReadingDate is replaced only when the recalculation returns a non-empty date.
    const bookkeeping::RecalcResult result = bookkeeping::BerechneAblesungen(StromDBF, RecalcProgressHooks());
    if (!result.supplierReadingDate.empty())
        Program().firstReadingDate = QString::fromStdString(result.supplierReadingDate);
    // Every change of readings or tariff ends here.
    EingabeFelder->showForecast();
}

// Only marks the list and the chart as stale.
void TStrom::DatenGeaendert()
{
    ListeVeraltet = true;
    GrafikVeraltet = true;
}

void TStrom::Neuberechnen1Click()
{
    if (!StromDBF.Active())
        return;
    BusyCursor busy;
    const auto current = StromDBF.RecNo();
    StromDBF.DisableControls();
    // Neuberechnung runs here only when no filter was active; when one was, removing it is all
    // this step does. With no current record, the cursor moves to the last record.
    if (!FilterAusschalten())
        Neuberechnung();
    DatenGeaendert();
    if (current > 0)
        StromDBF.Go(current);
    else
        StromDBF.GoBottom();
    StromDBF.EnableControls();
    EingabeFelder->EditEWerkDatum->setText(Program().firstReadingDate);
    showEntryTab();
    UpdateNavigation();
}

} // namespace pelumo

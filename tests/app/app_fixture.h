#pragma once
// Window tests of the program: a fresh application data folder per test (through
// XDG_DATA_HOME, as users move it), the program-wide state cleared, the engine pinned.

#include "controls/program_state.h"
#include "support/engine_settings.h"
#include "support/temp_dir.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <ostream>

// Readable texts in failure reports.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace apptest {

class AppTest : public testsupport::PinnedEngineTest {
protected:
    void SetUp() override
    {
        testsupport::PinnedEngineTest::SetUp();
        previousDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome_.path().string()));
        pelumo::Program() = pelumo::ProgramState{};
        pelumo::Program().programFolder = pelumo::ProgramState::DefaultProgramFolder();
    }
    void TearDown() override
    {
        pelumo::Program() = pelumo::ProgramState{};
        qputenv("XDG_DATA_HOME", previousDataHome_);
        testsupport::PinnedEngineTest::TearDown();
    }

    QString programFolder() const { return pelumo::Program().programFolder; }
    QString kindFolder(const char* kind) const { return programFolder() + QString::fromLatin1(kind); }

    testsupport::TempDir dataHome_;

private:
    QByteArray previousDataHome_;
};

} // namespace apptest

#include "bookkeeping/core/index_upkeep.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/recalculation.h"
#include "xbase/component/tz_dbf.h"

#include <vector>

namespace apptest {

// One typed reading: what a user or another tool puts into a data file.
struct Reading {
    const char* date;
    int count;
    double price = 0.25;
    double basePrice = 120.0;
    int tax = 16;
    double instalment = 50.0;
    const char* currency = "EUR";
};

// A data file as the program leaves it: readings, recalculated, with its index.
inline void MakeDataFile(const QString& dbfPath, const std::vector<Reading>& readings, bool recalculate = true)
{
    namespace f = bookkeeping::field;
    QDir().mkpath(QFileInfo(dbfPath).absolutePath());
    xbase::TTzDbf table("Datei");
    table.DbfFields = bookkeeping::ReadingFieldLines();
    table.SetExclusive(true);
    table.SetDbfFileName(dbfPath.toStdString());
    table.SetActive(true);
    for (const Reading& r : readings) {
        table.ClearRecord();
        table.SetDField(f::kDatum, r.date);
        table.SetLongField(f::kZaehlNeu, r.count);
        table.SetRealField(f::kPreisKwh, r.price);
        table.SetRealField(f::kGrundpreis, r.basePrice);
        table.SetLongField(f::kMWSt, r.tax);
        table.SetRealField(f::kAbschlag, r.instalment);
        table.SetCFieldUtf8(f::kWaehrung, &r == &readings.front() ? r.currency : "");
        table.ALock();
        table.Append();
        table.UnLock();
    }
    const std::string base = QString(dbfPath).chopped(4).toStdString();
    bookkeeping::Pruefe_Index(table, base);
    if (recalculate)
        bookkeeping::BerechneAblesungen(table);
    table.SetActive(false);
}

} // namespace apptest

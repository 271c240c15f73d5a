#pragma once
// Window tests of the program: a fresh application data folder per test (through
// XDG_DATA_HOME, as users move it), the program-wide state cleared, the engine pinned.

#include "controls/program_state.h"
#include "support/engine_settings.h"
#include "support/temp_dir.h"

#include <QByteArray>
#include <QDir>
#include <QString>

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

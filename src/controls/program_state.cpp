/*
 * Maps supply kinds to their folder names and units and keeps the one process-wide ProgramState.
 * chooseKind sets the name and the unit together; kindFolder joins the name to programFolder and
 * relies on its trailing "/".
 */
#include "controls/program_state.h"

#include <QStandardPaths>

namespace pelumo {

QString KindNameOf(UtilityKind kind)
{
    switch (kind) {
    case UtilityKind::Strom: return QStringLiteral("Strom");
    case UtilityKind::Wasser: return QStringLiteral("Wasser");
    case UtilityKind::Gas: return QStringLiteral("Gas");
    }
    // A value outside the enum gives an empty name.
    return {};
}

QString UnitTextOf(UtilityKind kind)
{
    return kind == UtilityKind::Strom ? QStringLiteral("kWh") : QStringLiteral("m³");
}

void ProgramState::chooseKind(UtilityKind kind)
{
    kindName = KindNameOf(kind);
    unitText = UnitTextOf(kind);
}

QString ProgramState::kindFolder() const
{
    return programFolder + kindName;
}

QString ProgramState::DefaultProgramFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

ProgramState& Program()
{
    // Created at the first call; every later call returns the same object.
    static ProgramState state;
    return state;
}

} // namespace pelumo

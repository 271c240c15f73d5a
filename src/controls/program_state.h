#pragma once
// The program-wide state that every window reads: where the data files live, which kind
// of supply is being kept, its unit and currency texts, and which data file is open.
// One instance for the whole process, owned by the shell and reached through Program().

#include <QString>

namespace pelumo {

// In the order of the selection picture's spots; the value is the selection's choice code.
enum class UtilityKind { Strom = 0, Wasser = 1, Gas = 2 };

QString KindNameOf(UtilityKind kind);   // "Strom", "Wasser", "Gas"
QString UnitTextOf(UtilityKind kind);   // "kWh", "m³"

class ProgramState {
public:
    // The folder holding the kind folders, with a trailing "/".
    QString programFolder;
    // Empty until the first choice of kind.
    QString kindName;
    QString unitText;
    // Up to three characters, shown beside every amount.
    QString currencyText;
    // Full path of the open data file without its extension; empty while none is open.
    QString dataFileBase;
    // The first reading's date as "DD.MM.YYYY".
    QString firstReadingDate;

    void chooseKind(UtilityKind kind);
    // programFolder + kindName; the program folder itself while no kind is chosen.
    QString kindFolder() const;

    // The user's application data folder (XDG_DATA_HOME/Pelumo on Linux), with "/".
    static QString DefaultProgramFolder();
};

ProgramState& Program();

} // namespace pelumo

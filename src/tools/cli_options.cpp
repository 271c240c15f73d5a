/*
 * Parses the global options in front of the command name and splits off the command with its
 * arguments. Options are read from the left until the first argument that starts neither with "--"
 * nor is "-h". That argument is the command, and the rest are handed on untouched. Bad values or
 * unknown options throw a UsageError, which ends the program with exit code 64. ApplyGlobalOptions
 * starts the engine before applying the chosen settings.
 */
#include "tools/cli_options.h"

#include <charconv>

#include "tools/cli_error.h"
#include "xbase/base/dates.h"
#include "xbase/engine.h"

namespace pelumo_db {

namespace {

bool ParseOnOff(const std::string& text)
{
    // Only the exact lowercase words are accepted, and the message names --century because that is
    // its only caller.
    if (text == "on")
        return true;
    if (text == "off")
        return false;
    throw UsageError("--century erwartet on oder off, nicht \"" + text + "\".");
}

const std::string& OptionValue(const std::vector<std::string>& args, std::size_t& i)
{
    // The value is the next argument, and i is advanced onto it so the loop's own increment moves
    // past it; for example, "--epoch 1950 dump" leaves i at 1, and the loop goes on at 2.
    if (i + 1 >= args.size())
        throw UsageError("Zur Option " + args[i] + " fehlt der Wert.");
    return args[++i];
}

} // namespace

int ParseWholeNumber(const std::string& text, const std::string& what)
{
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a leading minus but not a plus or blanks, ptr != end rejects text left
    // over such as "12x", and a number out of the int range sets ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw UsageError(what + " muss eine ganze Zahl sein, nicht \"" + text + "\".");
    return value;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    std::size_t i = 0;
    // Any argument that starts with "--" is treated as an option, so a lone "--" is an unknown
    // option, while "-" or any other word becomes the command.
    for (; i < args.size() && (args[i].rfind("--", 0) == 0 || args[i] == "-h"); ++i) {
        const std::string& option = args[i];
        // Help returns at once; later arguments are not checked and the command stays empty.
        if (option == "--help" || option == "-h") {
            line.help = true;
            return line;
        } else if (option == "--date-form") {
            const int form = ParseWholeNumber(OptionValue(args, i), "Die Datumsform");
            if (form < 0)
                throw UsageError("Die Datumsform darf nicht negativ sein.");
            line.global.dateForm = form;
        } else if (option == "--century") {
            line.global.century = ParseOnOff(OptionValue(args, i));
        } else if (option == "--epoch") {
            line.global.epoch = ParseWholeNumber(OptionValue(args, i), "Das Epochenjahr");
        } else {
            throw UsageError("Unbekannte Option: " + option);
        }
    }
    // Options alone, or no arguments at all, leave no command.
    if (i >= args.size())
        throw UsageError("Kein Befehl angegeben.");
    line.command = args[i];
    line.args.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    return line;
}

void ApplyGlobalOptions(const GlobalOptions& options)
{
    // The engine is started before any setter runs; the date form is set only when given, while
    // century and epoch are always set, from their defaults true and 1970 when not given.
    xbase::InitEngine();
    if (options.dateForm)
        xbase::SetDateForm(*options.dateForm);
    xbase::SetCentury(options.century);
    xbase::SetEpoch(options.epoch);
}

std::string UsageText()
{
    return "Aufruf: pelumo-db [--date-form N] [--century on|off] [--epoch JAHR] BEFEHL ARGUMENTE\n"
           "  info DATEI\n"
           "  create DATEI FELD... | create DATEI --readings      (FELD wie \"datum, D, 8, 0\")\n"
           "  dump DATEI [--index NDX] [--filter AUSDRUCK] [--hide-deleted]\n"
           "  append DATEI NAME=WERT... [--index NDX...]\n"
           "  replace DATEI SATZNR NAME=WERT... [--index NDX...]\n"
           "  delete DATEI SATZNR | recall DATEI SATZNR | pack DATEI [--index NDX...]\n"
           "  eval DATEI|- AUSDRUCK [--index NDX] [--filter AUSDRUCK]\n"
           "  index DATEI NDX AUSDRUCK [--unique]\n"
           "  find DATEI NDX SCHLUESSEL [--exact]\n"
           "  check DATEI [NDX...]\n"
           "  recalc DATEI\n"
           "  forecast DATEI [--date JJJJMMTT]\n"
           "  import DATEI CSV [--preview] [--skip-refused]\n";
}

} // namespace pelumo_db

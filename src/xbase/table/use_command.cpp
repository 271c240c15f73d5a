// USE: opens a table into the current work area.

#include <new>
#include <vector>

#include "xbase/table/field_slot.h"
#include "xbase/base/text.h"
#include "xbase/table/table_support.h"

namespace xbase {

namespace {

// Longest alias kept from an ALIAS option, so ALIAS ABCDEFGHIJKL becomes ABCDEFGHIJ.
constexpr std::size_t kAliasLength = 10;

struct UseCommand {
    std::string fileName;
    std::string alias;      // empty: the file's own name
    bool exclusive = false;
};

struct Word {
    std::size_t position;
    std::string upper;
};

// Splits on blanks and keeps where each word starts in the text, uppercased: " use  a" gives {1,
// "USE"} and {6, "A"}.
std::vector<Word> WordsOf(std::string_view text)
{
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        std::string upper;
        while (i < text.size() && text[i] != ' ')
            upper += UpperAscii(text[i++]);
        if (!upper.empty())
            words.push_back({start, upper});
    }
    return words;
}

// The file name runs up to the first option word, so that names with blanks still work.
UseCommand ParseUseCommand(std::string_view text)
{
    UseCommand command;
    const std::vector<Word> words = WordsOf(text);
    std::size_t nameEnd = text.size();
    // Starts at the second word, so the name's first word is never an option; an ALIAS with
    // nothing after it stays part of the name.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const bool isAlias = words[i].upper == "ALIAS" && i + 1 < words.size();
        if (words[i].upper != "EXCLUSIVE" && !isAlias)
            continue;
        // min keeps the earliest option as the name's end: "a b EXCLUSIVE ALIAS x" gives the name
        // "a b" and the alias X.
        nameEnd = std::min(nameEnd, words[i].position);
        if (isAlias)
            command.alias = UpperAscii(words[++i].upper.substr(0, kAliasLength));
        else
            command.exclusive = true;
    }
    command.fileName = std::string(TrimBlanks(text.substr(0, nameEnd)));
    return command;
}

// Cuts at the last dot of the base name, so Strom.dbf gives STROM; with no dot rfind gives npos
// and the whole name is kept.
std::string DefaultAlias(const std::string& fileName)
{
    const std::string base = BaseName(fileName);
    return UpperAscii(base.substr(0, base.rfind('.')));
}

// nullptr with size 0 passes, and so does a buffer with a nonzero size; a buffer with 0 or nullptr
// with a size fails.
bool BufferArgumentsAgree(const void* buffer, std::size_t size) { return (buffer == nullptr) == (size == 0); }

// Closes the half-opened current area before reporting, so a refused open leaves no table behind.
bool RefuseOpen(ErrorCode code, const std::string& context)
{
    CloseArea();
    return Fail(code, context);
}

bool PrepareFieldBuffer(WorkArea& area, const std::string& command, void* buffer, std::size_t size)
{
    const std::size_t needed = FieldBufferSize(area.table.fields);
    if (buffer != nullptr && size != needed)
        return RefuseOpen(errc::kInvalidBufferSize, "Ungleiche Puffer- und Datensatzgröße der Datenbank:  [USE()] Record Size="
                                         + std::to_string(needed) + ", Buffer Size=" + std::to_string(size));
    area.callerBuffer = static_cast<std::uint8_t*>(buffer);
    try {
        LayOutFieldBuffer(area);
    } catch (const std::bad_alloc&) {
        return RefuseOpen(errc::kOutOfMemory, "[USE(" + command + ",Nil,0)]");
    }
    return true;
}

} // namespace

bool USE(std::string_view commandText, void* buffer, std::size_t size)
{
    // Any table in the current area is closed first, so an empty command just closes it and
    // succeeds.
    CloseArea();
    const std::string command(TrimBlanks(commandText));
    if (command.empty())
        return true;
    if (!BufferArgumentsAgree(buffer, size))
        return Fail(errc::kInvalidParameter, "Puffer ist NIL oder Größe ist Null beim Öffnen von " + command + " [USE]");
    const UseCommand parsed = ParseUseCommand(command);
    const std::string ownAlias = DefaultAlias(parsed.fileName);
    // Checked before opening and after the current area was closed, so only another open area can
    // hold this name.
    if (FindAreaByAlias(ownAlias) != 0)
        return Fail(errc::kAlreadyInUse, "Datei: " + ownAlias + " bereits benutzt. [" + command + "]");

    WorkArea& area = CurrentArea();
    area.table.fileName = parsed.fileName;
    area.table.shareMode = parsed.exclusive ? ShareMode::Exclusive : tableSettings().sharedMode;
    if (!OpenDbf(area.table)) {
        // The area is reset to empty rather than closed, dropping the file name and share mode set
        // above.
        area = WorkArea{};
        return false;
    }
    const std::string alias = parsed.alias.empty() ? ownAlias : parsed.alias;
    if (FindAreaByAlias(alias) != 0)
        return RefuseOpen(errc::kInvalidParameter, "Alias-Name \"" + alias + "\" bereits benutzt. [USE]");
    area.alias = alias;
    // Follows the mode actually used, so a default share mode of Exclusive counts too.
    area.exclusive = area.table.shareMode == ShareMode::Exclusive;
    if (!PrepareFieldBuffer(area, command, buffer, size))
        return false;
    // An empty table gets a cleared field buffer instead of a GoTop.
    if (area.table.recordCount < 1) {
        ClearFieldBuffer(area);
        return true;
    }
    return GoTop();
}

} // namespace xbase

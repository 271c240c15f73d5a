/*
 * Feeds fuzzer bytes to the xbase engine in one of three ways. The bytes are written to a scratch
 * file and opened as a table, or written as an index and attached to the sample table, or compiled
 * as expression text and evaluated against that table. Each body gets the shared environment,
 * works in area 1 and ends with closeAll, so the next input starts with no open areas and no
 * recorded error. The walk helpers move with GoTop or GoBottom and SKIP, and read every field of
 * each record they reach.
 */
#include "fuzz_bodies.h"

#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_environment.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/ndx.h"
#include "xbase/ndx/check.h"
#include "xbase/table/table.h"

namespace fuzzbodies {

namespace {

// A damaged file may make every step fail; the walks are bounded so that a fault that
// keeps the position from moving shows as a finding of its own, not as a hang here.
constexpr int kMaxSteps = 2000;

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    // trunc empties whatever the previous input left in the file, so a short input never keeps an
    // older input's tail.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ReadEveryField()
{
    // Field numbers run from 1 up to FieldCount inclusive; a count of zero or less reads nothing.
    for (int n = 1; n <= xbase::FieldCount(); ++n) {
        (void)xbase::SField(n);
        (void)xbase::GetFieldText(n);
    }
}

void WalkForward()
{
    xbase::GoTop();
    // The walk stops at end of file, after kMaxSteps records, or as soon as SKIP reports failure.
    for (int step = 0; step < kMaxSteps && !xbase::dEOF(); ++step) {
        ReadEveryField();
        if (!xbase::SKIP(1))
            break;
    }
}

void WalkBackward()
{
    xbase::GoBottom();
    for (int step = 0; step < kMaxSteps && !xbase::dBOF(); ++step) {
        ReadEveryField();
        if (!xbase::SKIP(-1))
            break;
    }
}

} // namespace

void TableFromBytes(const std::uint8_t* data, std::size_t size)
{
    FuzzEnvironment& environment = FuzzEnvironment::instance();
    const std::string path = environment.file("input.dbf");
    WriteFile(path, data, size);
    xbase::Select(1);
    if (xbase::USE(path)) {
        WalkForward();
        WalkBackward();
        // Positions directly on the record number RecCount reports and reads it there, so direct
        // positioning is tested as well as skipping.
        xbase::GO(xbase::RecCount());
        ReadEveryField();
    }
    environment.closeAll();
}

void IndexFromBytes(const std::uint8_t* data, std::size_t size)
{
    FuzzEnvironment& environment = FuzzEnvironment::instance();
    const std::string path = environment.file("input.ndx");
    WriteFile(path, data, size);
    environment.openSampleTable();
    if (xbase::SetIndexTo(path, 1)) {
        WalkForward();
        WalkBackward();
        // Each key goes through both Find and FindExact; the empty key is among them.
        for (std::string_view key : {"5", "mueller", "20010301", "", "zzzz"}) {
            xbase::Find(key);
            xbase::FindExact(key);
        }
        // Moves to record 3 before SyncIndex and then runs the file check, whose result is
        // ignored.
        xbase::GO(3);
        xbase::SyncIndex();
        (void)xbase::CheckIndex(path);
    }
    environment.closeAll();
}

void ExpressionFromBytes(const std::uint8_t* data, std::size_t size)
{
    FuzzEnvironment& environment = FuzzEnvironment::instance();
    environment.openSampleTable();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (xbase::CompiledExpr* expr = xbase::AssignExpr(text)) {
        xbase::GoTop();
        // At most four records are evaluated; SKIP's result is not checked because dEOF ends the
        // loop.
        for (int step = 0; step < 4 && !xbase::dEOF(); ++step) {
            (void)xbase::EvaluateExpr(expr);
            xbase::SKIP(1);
        }
        xbase::DisposeExpr(expr);
    }
    environment.closeAll();
}

} // namespace fuzzbodies

#include "app/record_navigation.h"

#include "xbase/component/tz_dbf.h"

namespace pelumo {

void RecordNavigation::First()
{
    if (table_.Active())
        table_.DataSet().First();
}

// At either end a step does nothing: the newest (oldest) reading stays in view instead of
// the blank record behind the end of the file.
void RecordNavigation::Prior()
{
    if (CanGoBack())
        table_.DataSet().Prior();
}

void RecordNavigation::Next()
{
    if (CanGoForward())
        table_.DataSet().Next();
}

void RecordNavigation::Last()
{
    if (table_.Active())
        table_.DataSet().Last();
}

bool RecordNavigation::CanGoBack() { return probe(-1); }

bool RecordNavigation::CanGoForward() { return probe(1); }

// Steps one visible record in the direction and back again, with the bound controls
// held still, so that the answer follows the filter and the hidden deleted records.
bool RecordNavigation::probe(int direction)
{
    if (!table_.Active() || table_.RecCount() == 0 || table_.dEOF())
        return false;
    const auto current = table_.RecNo();
    table_.DisableControls();
    table_.Skip(direction);
    const bool stopped = direction < 0 ? table_.dBOF() : table_.dEOF();
    table_.Go(current);
    table_.EnableControls();
    return !stopped;
}

} // namespace pelumo

#pragma once
// The main window's record moves in index order within the filter, and whether a move
// backwards or forwards is possible from the current record.

namespace xbase {
class TTzDbf;
}

namespace pelumo {

class RecordNavigation {
public:
    explicit RecordNavigation(xbase::TTzDbf& table) : table_(table) {}

    void First();
    void Prior();
    void Next();
    void Last();

    // False at the first (last) visible record, on an empty table and while it is closed.
    bool CanGoBack();
    bool CanGoForward();

private:
    bool probe(int direction);

    xbase::TTzDbf& table_;
};

} // namespace pelumo

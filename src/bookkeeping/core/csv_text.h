#pragma once
// A CSV file as spreadsheets write it: UTF-8 (with or without byte-order mark),
// Windows-1252 or UTF-16 with its mark ("Unicode text"), lines ended by CR LF, LF or CR, fields separated by ";", tab or "," and
// quoted with '"' where they hold the separator.

#include <string>
#include <string_view>
#include <vector>

namespace bookkeeping {

struct CsvLine {
    int number = 0;                    // line in the file, from 1
    std::vector<std::string> fields;   // UTF-8, unquoted, blanks around removed
};

struct CsvText {
    std::vector<CsvLine> lines;   // lines with at least one non-empty field
    std::string problem;          // German, when the bytes are no text
};

CsvText ReadCsvText(std::string_view bytes);

} // namespace bookkeeping

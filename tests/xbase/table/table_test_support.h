#pragma once
// A fixture for the table operations: the engine state guarded (pinned settings, default
// table settings, every work area closed before and after each test), tables written by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dbf_image.h"
#include "support/engine_state_guard.h"
#include "support/temp_dir.h"
#include "xbase/base/errors.h"
#include "xbase/base/os_file.h"
#include "xbase/table/table.h"

class TableTest : public testsupport::EngineTest {
protected:
    std::string WriteTable(const std::string& name, const std::vector<testsupport::ImageField>& fields,
                           const std::vector<std::string>& records)
    {
        const std::string path = dir.file(name);
        testsupport::WriteBytes(path, testsupport::DbfImage(fields, records));
        return path;
    }

    // NAME C5 and NUM N3: enough to tell records apart by name.
    static const std::vector<testsupport::ImageField>& NamedFields()
    {
        static const std::vector<testsupport::ImageField> fields{{"NAME", 'C', 5, 0}, {"NUM", 'N', 3, 0}};
        return fields;
    }

    // One record per letter; an upper-case letter is live, a lower-case one deleted.
    std::string WriteNamedTable(const std::string& letters, const std::string& name = "named.dbf")
    {
        std::vector<std::string> records;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const bool deleted = std::islower(static_cast<unsigned char>(letters[i])) != 0;
            records.push_back(testsupport::ImageRecord(NamedFields(), deleted,
                                                       {std::string(1, letters[i]), std::to_string(i + 1)}));
        }
        return WriteTable(name, NamedFields(), records);
    }

    // The NAME of the current record, without its padding.
    static std::string CurrentName()
    {
        const std::string text = xbase::GetFieldText(1);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    testsupport::TempDir dir;
};

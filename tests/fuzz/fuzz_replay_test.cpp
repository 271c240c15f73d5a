// Replays the seed corpus and every input a fuzzer once found through the same bodies the
// fuzz targets run, so that a fixed fault stays fixed in every ordinary test run (and under
// the sanitizers in CI).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz_bodies.h"
#include "xbase/base/errors.h"
#include "xbase/table/table.h"

namespace {

using Body = void (*)(const std::uint8_t*, std::size_t);

std::vector<std::filesystem::path> Inputs(const std::string& target)
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = std::filesystem::path(PELUMO_TEST_DATA_DIR) / "fuzz" / target;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    return files;
}

void ReplayAll(const std::string& target, Body body)
{
    const auto inputs = Inputs(target);
    ASSERT_FALSE(inputs.empty()) << "no seed inputs for " << target;
    for (const auto& file : inputs) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // Every input must leave the engine with all work areas closed and usable.
        EXPECT_FALSE(xbase::CurrentArea().isOpen());
    }
}

TEST(FuzzReplay, TableInputs) { ReplayAll("table", fuzzbodies::TableFromBytes); }
TEST(FuzzReplay, IndexInputs) { ReplayAll("index", fuzzbodies::IndexFromBytes); }
TEST(FuzzReplay, ExpressionInputs) { ReplayAll("expression", fuzzbodies::ExpressionFromBytes); }

} // namespace

#pragma once
// The bodies of the fuzz targets, shared by the libFuzzer programs and by the regression
// test that replays every input a fuzzer once found.

#include <cstddef>
#include <cstdint>

namespace fuzzbodies {

// Opens the bytes as a table and walks, dumps and checks it.
void TableFromBytes(const std::uint8_t* data, std::size_t size);
// Opens the bytes as an index over a small valid table, navigates and searches it.
void IndexFromBytes(const std::uint8_t* data, std::size_t size);
// Compiles the bytes as an expression and evaluates it against a small table.
void ExpressionFromBytes(const std::uint8_t* data, std::size_t size);

} // namespace fuzzbodies

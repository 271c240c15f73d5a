// libFuzzer entry point; the body is shared with the regression test.
#include "fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzbodies::IndexFromBytes(data, size);
    return 0;
}

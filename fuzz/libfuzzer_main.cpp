// libFuzzer's entry for one target, chosen at build time.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WOLKE_FUZZ_TARGET(data, size);
    return 0;
}

// Int arrays: the unplayed levels.
#include "JsonArrayCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckArrayText<int>(fuzz::Text(data, size), false);
    return 0;
}

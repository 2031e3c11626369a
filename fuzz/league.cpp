// "leagueData": the five cup records, always written pretty-printed.
#include "JsonArrayCheck.h"

#include "game/state/CupInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckArrayText<game::CupInfo>(fuzz::Text(data, size), true);
    return 0;
}

// Recorded rounds and ghosts: read as either kind, and what was read written and read again to
// the same round.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "game/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (replay::Kind kind : {replay::Kind::Round, replay::Kind::Ghost}) {
        try {
            const replay::Round round = replay::decode(mgfuzz::asText(data, size), kind, "fuzz.run");
            const std::string again = replay::encode(round, kind);
            if (replay::encode(replay::decode(again, kind, "again.run"), kind) != again) abort();
        } catch (const replay::RunFileError& e) {
            mgfuzz::checkMessage(e.what());
        }
    }
    return 0;
}

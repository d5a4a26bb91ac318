// The replay files on the card: keyboard.log read event by event to its end
// (codes, press and release, times) and the replay mode file, both from the
// input: a first byte gives the length of the repmode text, the rest is the
// key log.
#include "backend/dc_simul.h"
#include "fuzz/fuzz_support.h"
#include "platform/sys_input.h"

#include <cstdio>

namespace {

// More events than a log of the sizes fuzzed holds lines.
constexpr int kMostEvents = 20000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    fuzz_Require(quiet, "stdout cannot be silenced");
    fuzz_Sandbox();
    FuzzInput guard;
    FuzzBytes bytes(data, size);
    const std::string repmode = bytes.text(bytes.u8());
    fuzz_WriteText(DC_REPMODE_FILE, repmode);
    const std::vector<uint8_t> log = bytes.take(bytes.remaining());
    fuzz_WriteFile(DC_KEY_LOG, log.data(), log.size());
    int32_t words[2] = {-1, -1};
    dc_Read_Repmode_File(words);
    fuzz_Require((words[0] == 0 || words[0] == 1) && (words[1] == 0 || words[1] == 1), "repmode words not 0 or 1");

    dc_ResetKeyLog();
    FuzzSteps steps("the replay never ends", kMostEvents);
    for (;;) {
        steps();
        DcKeyEvent key{};
        dc_Read_Replay_Key(&key);
        if (key.code == 0 && key.kind == 0) {
            break;
        }
        const int32_t press = key.kind == DC_RELEASE ? key.code - KB_RELEASE_OFFSET : key.code;
        fuzz_Require((key.kind == DC_PRESS || key.kind == DC_RELEASE) && dc_KeyName(press) != nullptr,
                     "a replayed key outside the log's keys");
    }
    dc_ResetKeyLog();
    return 0;
}

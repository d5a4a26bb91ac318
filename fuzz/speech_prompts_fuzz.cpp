// The voice prompt player over its card files: the input is the voice
// settings ("SpeechEngine.ini") and a prompt part's file. A first 16-bit
// value gives the settings' length; the rest is the part, laid down as its
// wave ("En/wave/1000.wav") and its PCM clip ("En/PCM/1000.pcm", with a
// second clip of its first half). The player starts over them: in PCM mode
// each clip reads back whole from memory, in wave mode a prompt of the part
// reaches the sound device byte for byte, and without either nothing is
// played.
#include "fuzz/fuzz_support.h"
#include "platform/sys_devices.h"
#include "road/navigator/speech/CSpeechEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* kAudio = "/mnt/SD/FuzzAudio/";
constexpr const char* kSound = "/dev/dsp";

std::string played()
{
    const std::vector<uint8_t> bytes = fuzz_ReadFile(kSound);
    return std::string(bytes.begin(), bytes.end());
}

void checkClip(const CPcmClipStore& clips, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const int16_t slot = clips.Find(name);
    if (bytes.empty()) {
        return;
    }
    fuzz_Require(slot >= 0, "a clip with data is not found");
    std::vector<uint8_t> back(bytes.size() + 1, 0xA5);
    fuzz_Require(clips.Read(slot, back.data(), 0, static_cast<int32_t>(back.size())) ==
                     static_cast<int32_t>(bytes.size()),
                 "a clip reads back another length");
    fuzz_Require(std::equal(bytes.begin(), bytes.end(), back.begin()), "a clip reads back other bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    static const bool battery = sys_Battery_Open() == 0;
    fuzz_Require(battery, "no battery device in the sandbox");
    FuzzBytes bytes(data, size);
    const std::string settings = bytes.text(bytes.u16());
    const std::vector<uint8_t> part = bytes.take(bytes.remaining());
    const std::vector<uint8_t> half(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(part.size() / 2));
    const std::string audio = kAudio;
    fuzz_WriteText(audio + "SpeechEngine.ini", settings);
    fuzz_WriteFile(audio + "En/wave/1000.wav", part.data(), part.size());
    fuzz_WriteFile(audio + "En/PCM/1000.pcm", part.data(), part.size());
    fuzz_WriteFile(audio + "En/PCM/1001.pcm", half.data(), half.size());
    fuzz_WriteText("/mnt/NAND/rvx/charts.ini", "[AUDIO]\narmPath=" + audio + "\n");
    fuzz_WriteText(kSound, "");

    std::fflush(stdout);
    {
        CSpeechEngine engine;
        engine.SPEECH_Initialise(audio);
        const int32_t mode = CSpeechEngine::GetPlayMode();
        fuzz_Require(mode == CSpeechEngine::PLAY_PCM || mode == CSpeechEngine::PLAY_WAVE ||
                         mode == CSpeechEngine::PLAY_NONE,
                     "an unknown play mode");
        if (mode == CSpeechEngine::PLAY_PCM) {
            checkClip(CSpeechEngine::GetPcmClips(), "1000", part);
            checkClip(CSpeechEngine::GetPcmClips(), "1001", half);
        }
        // A request that meets the player between two waits is dropped:
        // asked again until the part has been played, for a bounded time.
        const std::string expected(part.begin(), part.end());
        for (int attempt = 0; attempt < 20 && mode == CSpeechEngine::PLAY_WAVE && played().size() < part.size();
             ++attempt) {
            CSpeechEngine::SPEECH_QueuePrompt({"1000"}, {}, {"../1000", ""});
            for (int wait = 0; wait < 50 && played().size() < part.size(); ++wait) {
                std::this_thread::sleep_for(1ms);
            }
        }
        std::this_thread::sleep_for(mode == CSpeechEngine::PLAY_NONE ? 0ms : 2ms);
        if (mode == CSpeechEngine::PLAY_WAVE) {
            fuzz_Require(played().substr(0, part.size()) == expected, "the part reached the device otherwise");
        } else {
            CSpeechEngine::SPEECH_QueuePrompt({"1000"}, {}, {});
            std::this_thread::sleep_for(1ms);
            fuzz_Require(played().empty(), "a prompt played without wave prompts");
        }
    }
    return 0;
}

/*
 * Turns the raw bytes collected by the sound device into a wave file. The save first gets the
 * settings in force, whose sample size and channel count fix the frame size, then puts a header
 * before the whole frames. No state is kept between calls, so each save rebuilds the file from the
 * start.
 */
#include "tools/sandbox/speech.h"

#include "tools/sandbox/sandbox.h"
#include "tools/voiceprompts/voiceprompts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr int kSigned16 = 16;
constexpr int kUnsigned8 = 8;

} // namespace

bool sandbox_SoundSettings(const std::string& root, SandboxSound* sound)
{
    std::istringstream lines(sandbox_ReadFile((std::filesystem::path(root) / SANDBOX_SOUND_SETTINGS).string()));
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    if (last.empty()) {
        *sound = SandboxSound{};
        return true;
    }
    SandboxSound read;
    char rest = 0;
    // The final %c catches trailing text: "16 2 44100 x" converts four items and is refused, while
    // trailing white space still gives three.
    if (std::sscanf(last.c_str(), "%d %d %d %c", &read.format, &read.channels, &read.rate, &rest) != 3 ||
        read.channels < 1 || read.channels > 2 || read.rate < 1) {
        return false;
    }
    *sound = read;
    return true;
}

std::string sandbox_SaveSpeech(const std::string& root, const std::string& waveFile)
{
    SandboxSound sound;
    if (!sandbox_SoundSettings(root, &sound)) {
        return std::string("unreadable ") + SANDBOX_SOUND_SETTINGS;
    }
    if (sound.format != kSigned16 && sound.format != kUnsigned8) {
        return "the sound device plays format " + std::to_string(sound.format) + ", not PCM";
    }
    const std::string played = sandbox_ReadFile((std::filesystem::path(root) / SANDBOX_SOUND_DEVICE).string());
    const uint16_t bits = sound.format == kSigned16 ? 16 : 8;
    const uint32_t frame = bits / 8u * static_cast<uint32_t>(sound.channels);
    // Drops an incomplete last frame: 16-bit stereo has 4-byte frames, so 10 bytes played give 8.
    // The settings check keeps channels at 1 or 2, so the divisor is never zero.
    const auto bytes = static_cast<uint32_t>(played.size() - played.size() % frame);
    std::string wave = voiceprompts_WaveHead(static_cast<uint16_t>(sound.channels), sound.rate, bits, bytes);
    wave.append(played, 0, bytes);
    // Being in the target's own directory, it can be renamed without crossing file systems.
    const std::string temporary = waveFile + ".tmp";
    if (!sandbox_WriteFile(temporary, wave)) {
        return "cannot write " + temporary;
    }
    std::error_code error;
    std::filesystem::rename(temporary, waveFile, error);
    return error ? "cannot write " + waveFile + ": " + error.message() : "";
}

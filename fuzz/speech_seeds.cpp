/*
 * Builds eight named inputs for the prompt player's fuzz target and hands each to the caller's
 * sink as it is made. One generated tone, wrapped as a wave, serves them all, whole, cut short or
 * left out, while the settings text varies beside it.
 */
#include "fuzz/speech_seeds.h"

#include "tools/inifiles/inifiles.h"
#include "tools/voiceprompts/voiceprompts.h"

#include <cmath>

namespace {

// The settings' length, the settings, then the part.
std::vector<uint8_t> seed(const std::string& settings, const std::string& part)
{
    // The length goes low byte first: 300 bytes of settings give 0x2C, 0x01. Two bytes hold at
    // most 65535.
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(settings.size() & 0xFF),
                                  static_cast<uint8_t>(settings.size() >> 8)};
    bytes.insert(bytes.end(), settings.begin(), settings.end());
    bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// Works on its own copy of the sections, so the caller's settings stay unchanged for the next
// seed. A key that is not found leaves the text as it was.
std::string withValue(std::vector<IniSection> sections, const std::string& key, const std::string& value)
{
    for (IniSection& section : sections) {
        for (IniKey& entry : section.keys) {
            if (entry.key == key) {
                entry.value = value;
            }
        }
    }
    return inifiles_Text(sections);
}

} // namespace

void speechPromptSeeds(const SpeechSeedSink& add)
{
    std::vector<int16_t> tone;
    for (int k = 0; k < 700; ++k) {
        tone.push_back(static_cast<int16_t>(8000.0 * std::sin(k * 0.3)));
    }
    const std::string wave = voiceprompts_Wave(tone, VOICE_RATE);
    const std::vector<IniSection> settings = voiceprompts_SpeechSettings();
    add("wave", seed(inifiles_Text(settings), wave));
    add("wave_8000", seed(inifiles_Text(voiceprompts_SpeechSettings(8000)), wave.substr(0, 300)));
    add("pcm", seed(withValue(settings, "PCMEnable", "1"), wave));
    add("silent", seed(withValue(settings, "WaveEnable", "0"), wave));
    // With 45 bytes of part, the target's half clip gets 22.
    add("mulaw", seed(withValue(settings, "FileFormat", "0"), wave.substr(0, 45)));
    add("no_number", seed(withValue(settings, "Frequency", "fast"), wave));
    add("empty_part", seed(inifiles_Text(settings), ""));
    add("no_settings", seed("", wave));
}

// The road program's prompt parts: the text of every text id that the
// instruction texts use, in each language the program offers, and the
// writers of what the card carries for them: the instruction texts
// ("rg_instructions.ini", one section per language code), the voice
// settings ("SpeechEngine.ini") and one wave file per part and language,
// spoken by Debian's espeak-ng.
#pragma once

#include "tools/inifiles/inifiles.h"

#include <cstdint>
#include <string>
#include <vector>

// The languages of the program's setup, in its order, with the espeak-ng
// voice that speaks each.
struct VoiceLanguage {
    const char* code;   // the folder and section name: "En", "It", ...
    const char* voice;  // espeak-ng's voice name
};
const std::vector<VoiceLanguage>& voiceprompts_Languages();

// One prompt part: its text id and its text in each language (Latin-1, the
// program's character set), in the order of voiceprompts_Languages().
struct VoicePart {
    std::string id;
    std::vector<std::string> texts;
};
const std::vector<VoicePart>& voiceprompts_Parts();

// The rate the waves are made at and "SpeechEngine.ini" sets (Hz).
constexpr int32_t VOICE_RATE = 22050;

// "rg_instructions.ini": a section per language code, a key per text id.
std::vector<IniSection> voiceprompts_InstructionTexts();
// "SpeechEngine.ini": wave prompts on, PCM clips off, raw 16-bit mono at
// the rate.
std::vector<IniSection> voiceprompts_SpeechSettings(int32_t rate = VOICE_RATE);

// The 44-byte RIFF head of PCM data: the channels, the rate, the bits of a
// sample and the bytes of data that follow it.
std::string voiceprompts_WaveHead(uint16_t channels, int32_t rate, uint16_t bits, uint32_t dataBytes);
// A wave file: the head of 16-bit mono PCM at the rate, then the samples,
// little-endian.
std::string voiceprompts_Wave(const std::vector<int16_t>& samples, int32_t rate);
// The samples of a 16-bit PCM wave (the first channel of several) and its
// rate: false for anything else, a truncated head or no data chunk. A data
// chunk longer than the file (a stream's head) ends with the file.
bool voiceprompts_ReadWave(const std::string& bytes, std::vector<int16_t>* samples, int32_t* rate);
// The samples at another rate (linear interpolation).
std::vector<int16_t> voiceprompts_Resample(const std::vector<int16_t>& samples, int32_t from, int32_t to);
// The samples without the near-silence before and after the sound, but for
// 20 ms at either end; nothing when all is silent.
std::vector<int16_t> voiceprompts_Trim(const std::vector<int16_t>& samples, int32_t rate);

// The text spoken by espeak-ng (found on the PATH) in the voice, as the
// wave the card carries: trimmed, at the rate. "" or what failed.
std::string voiceprompts_Speak(const std::string& voice, const std::string& latin1Text, int32_t rate,
                               std::string* wave);
// Writes "<folder>/<code>/wave/<id>.wav" for every part in the language
// (each through a temporary file renamed over the old one). "" or what
// failed.
std::string voiceprompts_WriteLanguage(const std::string& folder, const VoiceLanguage& language,
                                       int32_t rate = VOICE_RATE);

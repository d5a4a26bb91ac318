// What the program played on the sandbox's sound device, as a wave file.
//
// The sound device "dev/dsp" is a plain file that collects the raw bytes
// written to it, in order; "dev/dsp.settings" gets one line "format
// channels rate" for each setting request of the program (the OSS format
// code: 16 signed 16-bit little-endian, 8 unsigned 8-bit), its last line
// the settings in force; before any request the device plays unsigned
// 8-bit mono at 8000 Hz. A reader (the simulator window) takes the stream
// from the end of what it has read so far.
#pragma once

#include <string>

constexpr const char* SANDBOX_SOUND_DEVICE = "dev/dsp";
constexpr const char* SANDBOX_SOUND_SETTINGS = "dev/dsp.settings";

// The format, channels and rate in force; false when the settings' last
// line is not three numbers with 1 or 2 channels and a rate (the device's
// start settings when there is no line).
struct SandboxSound {
    int format = 8;
    int channels = 1;
    int rate = 8000;
};
bool sandbox_SoundSettings(const std::string& root, SandboxSound* sound);

// Writes everything played so far as a PCM wave file (through a temporary
// file renamed over the old one): 16-bit or 8-bit samples, as the settings
// in force say. "" or what failed (another format, a file not written).
std::string sandbox_SaveSpeech(const std::string& root, const std::string& waveFile);

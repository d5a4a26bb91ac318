// What was played on the sandbox's sound device, saved as a wave file.
#include "tools/sandbox/sandbox_test.h"
#include "tools/sandbox/speech.h"

#include <gtest/gtest.h>

namespace {

using SandboxSpeech = SandboxTest;

// Each test fills the sandbox's dev/dsp and dev/dsp.settings, saves a wave through
// sandbox_SaveSpeech and judges the returned text, where an empty string means success. The first
// test reads the wave back and checks its head field by field, with word() assembling the
// little-endian numbers; the second expects an error text and no file.
uint32_t word(const std::string& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t k = 0; k < size; ++k) {
        // The cast to uint8_t comes first because a plain char may be signed, and a byte of 0x80
        // or more would then set the higher bits too. Bytes 0x22 0x56 give 0x5622, which is 22050.
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + k])) << (8 * k);
    }
    return value;
}

// The wave holds the bytes played (whole frames) under the head of the
// settings in force: the last line, the start settings before any.
TEST_F(SandboxSpeech, TheBytesPlayedUnderTheSettingsInForce)
{
    // Five bytes do not divide into 16-bit frames: 16-bit mono keeps two frames of 2 bytes, 16-bit
    // stereo one frame of 4, so both expect 4 data bytes.
    const std::string played = std::string("\x01\x02\x03\x04\x05", 5);
    ASSERT_TRUE(Write("/dev/dsp", played));
    const struct {
        const char* settings;
        uint32_t channels, rate, bits, dataBytes;
    } cases[] = {
        {"", 1, 8000, 8, 5},
        {"8 1 8000\n16 1 8000\n16 1 22050\n", 1, 22050, 16, 4},
        {"16 2 44100\n", 2, 44100, 16, 4},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Write("/dev/dsp.settings", c.settings));
        const std::string file = Path("/speech.wav");
        ASSERT_EQ(sandbox_SaveSpeech(root_, file), "") << c.settings;
        const std::string wave = sandbox_ReadFile(file);
        // This has to stop the test on a short file, since word() indexes without a check.
        ASSERT_EQ(wave.size(), 44 + c.dataBytes);
        EXPECT_EQ(wave.substr(0, 4), "RIFF");
        // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
        EXPECT_EQ(word(wave, 4, 4), 36 + c.dataBytes);
        EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(word(wave, 20, 2), 1u);
        EXPECT_EQ(word(wave, 22, 2), c.channels);
        EXPECT_EQ(word(wave, 24, 4), c.rate);
        // Bytes a second: 44100 * 2 * 16 / 8 = 176400 for the stereo case.
        EXPECT_EQ(word(wave, 28, 4), c.rate * c.channels * c.bits / 8);
        EXPECT_EQ(word(wave, 34, 2), c.bits);
        EXPECT_EQ(wave.substr(36, 4), "data");
        EXPECT_EQ(word(wave, 40, 4), c.dataBytes);
        EXPECT_EQ(wave.substr(44), played.substr(0, c.dataBytes));
    }
}

TEST_F(SandboxSpeech, OtherFormatsAndUnreadableSettingsAreRefused)
{
    // In turn: an unsupported sample size, a missing rate, no channels, too many channels, no
    // number at all.
    for (const char* settings : {"1 1 8000\n", "16 1\n", "16 0 8000\n", "16 3 8000\n", "sixteen\n"}) {
        ASSERT_TRUE(Write("/dev/dsp.settings", settings));
        EXPECT_NE(sandbox_SaveSpeech(root_, Path("/speech.wav")), "") << settings;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("/speech.wav")));
}

} // namespace

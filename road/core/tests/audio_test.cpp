/*
 * Runs the audio calls against sandbox files that take the place of the sound device, its settings
 * and its mixer. A test opens the devices, makes its calls and compares the result code and the
 * files' text with what it expects. The open state belongs to the process, not to a test, so the
 * fixture closes the devices after each one. Two tests also count write system calls, to see how a
 * buffer is cut up and where writing stops.
 */
#include "road/core/devices.h"

#include "tools/sandbox/file_size_limit.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <linux/soundcard.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kSound = "/dev/dsp";
constexpr const char* kSettings = "/dev/dsp.settings";
constexpr const char* kMixer = "/dev/mixer";

// Counts the write calls this thread makes from its construction on.
class WriteCalls {
public:
    // The first reading can cost writes of its own (the sanitizers' start).
    WriteCalls() : start_((Count(), Count())) {}
    // -1 where the system does not count them.
    long Made() const
    {
        const long now = Count();
        return start_ < 0 || now < 0 ? -1 : now - start_;
    }

private:
    // Reads the "name number" pairs of the thread's own statistics until it meets the count of
    // write system calls. A file that cannot be opened, or that lacks this name, ends the loop and
    // gives -1.
    static long Count()
    {
        std::ifstream in("/proc/thread-self/io");
        std::string key;
        long value = 0;
        while (in >> key >> value) {
            if (key == "syscw:") {
                return value;
            }
        }
        return -1;
    }
    // The constructor's comma expression takes two readings and keeps the second, so writes caused
    // by the first are not counted. It is -1 where there is no count.
    long start_;
};

// Bytes that show where each one was written.
std::string Samples(size_t count)
{
    // The values step by 7 modulo 256: 1, 8, 15 and so on, with byte 37 wrapping to 4. As 7 is
    // odd, no value returns within 256 bytes, so a piece of a 150-byte buffer that is lost,
    // repeated or moved changes the comparison.
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>(i * 7 + 1);
    }
    return bytes;
}

class Audio : public SandboxTest {
protected:
    void TearDown() override
    {
        // The result is ignored because a test may have closed the devices already, and then this
        // reports an error.
        audio_close();
        SandboxTest::TearDown();
    }
};

TEST_F(Audio, NothingWorksUntilBothDevicesAreOpen)
{
    EXPECT_EQ(audio_set_format(1, AFMT_S16_LE, 22050), SYS_ERR_AUDIO);
    EXPECT_EQ(audio_write("abc", 3), SYS_ERR_AUDIO_WRITE);
    EXPECT_EQ(audio_set_volume(50), SYS_ERR_AUDIO_VOLUME);
    EXPECT_EQ(audio_close(), SYS_ERR_AUDIO);
    EXPECT_EQ(Read(kSettings), "");
    EXPECT_EQ(Read(kMixer), "0\n");

    ASSERT_EQ(audio_open(), 0);
    EXPECT_EQ(audio_open(), SYS_ERR_AUDIO);
    EXPECT_EQ(audio_close(), 0);
    EXPECT_EQ(audio_close(), SYS_ERR_AUDIO);

    // Without the sound device nothing stays open, so a later open works.
    ASSERT_TRUE(std::filesystem::remove(Path(kSound)));
    EXPECT_EQ(audio_open(), SYS_ERR_AUDIO);
    ASSERT_TRUE(Write(kSound, ""));
    EXPECT_EQ(audio_open(), 0);
}

TEST_F(Audio, AMissingMixerLeavesTheSoundDeviceOpen)
{
    // The devices stay open for the process: the child keeps them.
    ASSERT_TRUE(std::filesystem::remove(Path(kMixer)));
    // The failed open still leaves the sound device writable, while format, volume and close
    // report errors. As close fails too, TearDown could not undo this state in the test process
    // itself.
    EXPECT_EXIT(
        {
            bool ok = audio_open() == SYS_ERR_AUDIO && audio_open() == SYS_ERR_AUDIO &&
                      audio_write("abc", 3) == 0 && audio_set_format(1, AFMT_U8, 8000) == SYS_ERR_AUDIO &&
                      audio_set_volume(10) == SYS_ERR_AUDIO_VOLUME && audio_close() == SYS_ERR_AUDIO &&
                      Read(kSound) == "abc";
            ExitChild(ok);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Audio, FormatAndChannelsAsAskedWhileTheRateMayBeAdjusted)
{
    ASSERT_EQ(audio_open(), 0);
    // Each line is "bits channels rate" after one request, made in the order format, channels,
    // rate. The rows build on each other: the second starts at the 22050 the first one left. A
    // differing format or channel count stops the call, so 3 channels, answered with 2, gives two
    // lines and no rate request. A differing rate is accepted: 96000 becomes 48000 with result 0.
    struct Case {
        int channels;
        int format;
        int rate;
        int result;
        const char* lines;  // what the requests append to the settings
    } cases[] = {
        {1, AFMT_S16_LE, 22050, 0, "16 1 8000\n16 1 8000\n16 1 22050\n"},
        {2, AFMT_U8, 11025, 0, "8 1 22050\n8 2 22050\n8 2 11025\n"},
        {1, AFMT_S16_LE, 96000, 0, "16 2 11025\n16 1 11025\n16 1 48000\n"},  // the rate the driver took
        {1, AFMT_MPEG, 16000, SYS_ERR_AUDIO, "16 1 48000\n"},                 // a format it does not play
        {3, AFMT_U8, 16000, SYS_ERR_AUDIO, "8 1 48000\n8 2 48000\n"},         // more channels than it has
        {0, AFMT_S16_LE, 16000, SYS_ERR_AUDIO, "16 2 48000\n16 1 48000\n"},
    };
    std::string settings;
    for (const Case& c : cases) {
        EXPECT_EQ(audio_set_format(c.channels, c.format, c.rate), c.result) << c.lines;
        settings += c.lines;
        EXPECT_EQ(Read(kSettings), settings);
    }

    // A request the device cannot answer fails.
    ASSERT_TRUE(std::filesystem::remove(Path(kSettings)));
    // A directory cannot be opened for writing, whatever rights the test runs with.
    ASSERT_TRUE(std::filesystem::create_directory(Path(kSettings)));
    EXPECT_EQ(audio_set_format(1, AFMT_S16_LE, 22050), SYS_ERR_AUDIO);
}

TEST_F(Audio, VolumeIsTheAlternatePcmLevelUpToOneHundred)
{
    ASSERT_EQ(audio_open(), 0);
    struct Case {
        unsigned int volume;
        // The largest unsigned value would be -1 as a signed number; it ends at 100, so the limit
        // is applied to it as a large volume.
        const char* level;
    } cases[] = {{250, "100\n"}, {0, "0\n"}, {100, "100\n"}, {57, "57\n"}, {101, "100\n"}, {0xFFFFFFFFu, "100\n"}};
    for (const Case& c : cases) {
        EXPECT_EQ(audio_set_volume(c.volume), 0) << c.volume;
        EXPECT_EQ(Read(kMixer), c.level) << c.volume;
    }
    ASSERT_EQ(audio_close(), 0);

    // A mixer that refuses the request.
    ASSERT_TRUE(std::filesystem::remove(Path(kMixer)));
    // The null device can be opened but does not know the mixer's request, so the failure comes
    // from setting the volume and not from opening.
    std::filesystem::create_symlink("/dev/null", Path(kMixer));
    ASSERT_EQ(audio_open(), 0);
    EXPECT_EQ(audio_set_volume(50), SYS_ERR_AUDIO_VOLUME);
}

TEST_F(Audio, WritesGoInPiecesOfSixtyFourBytes)
{
    ASSERT_EQ(audio_open(), 0);
    const std::string samples = Samples(150);
    const WriteCalls calls;
    EXPECT_EQ(audio_write(samples.data(), 150), 0);
    if (const long made = calls.Made(); made >= 0) {
        EXPECT_EQ(made, 3) << "64, 64 and 22 bytes";
    }
    EXPECT_EQ(Read(kSound), samples);

    // Lengths of zero and below succeed without writing, while a null buffer with a positive
    // length is an error. The file is compared once, after all three calls.
    EXPECT_EQ(audio_write(samples.data(), 0), 0);
    EXPECT_EQ(audio_write(samples.data(), -5), 0);
    EXPECT_EQ(audio_write(nullptr, 4), SYS_ERR_AUDIO_WRITE);
    EXPECT_EQ(Read(kSound), samples);

    // What a later opening plays follows what was played before.
    ASSERT_EQ(audio_close(), 0);
    ASSERT_EQ(audio_open(), 0);
    EXPECT_EQ(audio_write(samples.data(), 64), 0);
    EXPECT_EQ(Read(kSound), samples + samples.substr(0, 64));
}

TEST_F(Audio, AShortWriteEndsTheWrite)
{
    ASSERT_EQ(audio_open(), 0);
    const std::string samples = Samples(150);
    struct Case {
        rlim_t room;  // bytes the sound device takes
        long calls;
    } cases[] = {{21, 1}, {100, 2}};
    // With room for 21 bytes the first piece of 64 is cut short and no second call follows. With
    // room for 100 the first piece fits, the second gets 36 bytes in, and the last 22 are not
    // tried.
    for (const Case& c : cases) {
        ASSERT_TRUE(Write(kSound, ""));
        const WriteCalls calls;
        int result = 0;
        {
            // The inner block ends the limit before the checks, which may have output of their own
            // to write.
            FileSizeLimit limit(c.room);
            result = audio_write(samples.data(), 150);
        }
        EXPECT_EQ(result, SYS_ERR_AUDIO_WRITE) << c.room;
        if (const long made = calls.Made(); made >= 0) {
            EXPECT_EQ(made, c.calls) << c.room;
        }
        EXPECT_EQ(Read(kSound), samples.substr(0, c.room));
    }
}

} // namespace

#include "road/navigator/speech/CSpeechEngine.h"
#include "road/navigator/speech/tests/speech_test_support.h"

#include "platform/sys_devices.h"
#include "road/core/app_threads.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Parts = std::vector<std::string>;

constexpr const char* kAudio = "/mnt/SD/audio/";
constexpr const char* kSound = "/dev/dsp";
constexpr const char* kSoundSettings = "/dev/dsp.settings";
constexpr const char* kCharts = "/mnt/NAND/rvx/charts.ini";
constexpr const char* kWaveSettings = "[VOICE]\nWaveEnable=1\nPCMEnable=0\n[SETTINGS]\nFrequency=48000\nChannels=2\n";

// A wave file: a 44-byte header (never read by the player) and samples that
// tell the file apart.
std::string Wave(const std::string& name, size_t samples)
{
    std::string bytes = "RIFF";
    bytes.resize(44, 'h');
    for (size_t i = 0; i < samples; ++i) {
        bytes += static_cast<char>(name[i % name.size()] + static_cast<char>(i % 7));
    }
    return bytes;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Reads the sound device's FIFO a little at a time, as a slow sound driver
// takes samples; can be held and let go.
class SlowReader {
public:
    explicit SlowReader(const std::string& fifo) : fd_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK))
    {
        thread_ = std::thread([this] { Run(); });
    }
    ~SlowReader()
    {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    void Hold(bool held) { held_ = held; }
    std::string Bytes()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return bytes_;
    }
    size_t Size() { return Bytes().size(); }
    // Reads that found the FIFO drained with no writer.
    int EndsSeen() const { return ends_; }

private:
    void Run()
    {
        char chunk[4096];
        while (!stop_) {
            if (!held_) {
                const ssize_t got = read(fd_, chunk, sizeof chunk);
                if (got > 0) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    bytes_.append(chunk, static_cast<size_t>(got));
                } else if (got == 0) {
                    ++ends_;
                }
            }
            std::this_thread::sleep_for(5ms);
        }
    }
    int fd_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> held_{false};
    std::atomic<int> ends_{0};
    std::mutex mutex_;
    std::string bytes_;
    std::thread thread_;
};

class Speech : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_EQ(sys_Battery_Open(), 0);
        speech_TestLanguageCode = "En";
        Charts(kAudio);
        std::filesystem::create_directories(Path(std::string(kAudio) + "En"));
    }
    void TearDown() override
    {
        engine_.reset();
        sys_Battery_Close();
        SandboxTest::TearDown();
    }

    // Writes a file, making its folders.
    bool Put(const std::string& absolute, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(Path(absolute)).parent_path());
        return Write(absolute, text);
    }
    void Charts(const std::string& armPath) { ASSERT_TRUE(Put(kCharts, "[AUDIO]\narmPath=" + armPath + "\n")); }
    void Settings(const std::string& text) { ASSERT_TRUE(Put(std::string(kAudio) + "SpeechEngine.ini", text)); }
    void Prompt(const std::string& name, const std::string& bytes, const std::string& folder = "En/wave/")
    {
        ASSERT_TRUE(Put(std::string(kAudio) + folder + name + ".wav", bytes));
    }
    CSpeechEngine& Start(const std::string& folder = kAudio)
    {
        engine_ = std::make_unique<CSpeechEngine>();
        engine_->SPEECH_Initialise(folder);
        return *engine_;
    }
    // Queues the parts until the device has taken expected bytes in all:
    // a request that meets the player awake with nothing to play is dropped.
    bool PlayUntil(const Parts& parts, const std::function<size_t()>& played, size_t expected)
    {
        return PlayUntil(parts, {}, {}, played, expected);
    }
    bool PlayUntil(const Parts& first, const Parts& second, const Parts& third, const std::function<size_t()>& played,
                   size_t expected)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            engine_->SPEECH_QueuePrompt(first, second, third);
            if (WaitFor([&] { return played() >= expected; }, 300ms)) {
                return true;
            }
        }
        return false;
    }
    size_t DspSize() { return Read(kSound).size(); }
    // Makes the sound device a FIFO read by a slow reader.
    std::unique_ptr<SlowReader> SlowDevice()
    {
        std::filesystem::remove(Path(kSound));
        EXPECT_EQ(mkfifo(Path(kSound).c_str(), 0600), 0);
        return std::make_unique<SlowReader>(Path(kSound));
    }

    std::unique_ptr<CSpeechEngine> engine_;
};

TEST_F(Speech, WavePromptsGoToTheSoundDeviceByteForByte)
{
    Settings(kWaveSettings);
    const std::string first = Wave("1008", 1500);  // three blocks, the last one short
    const std::string third = Wave("1092", 100);
    Prompt("1008", first);
    Prompt("1092", third);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Start();
    EXPECT_TRUE(PlayUntil({"1008"}, {}, {"1092"}, [&] { return DspSize(); }, first.size() + third.size()));
    std::this_thread::sleep_for(50ms);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Read(kSound), first + third);
    EXPECT_NE(out.find(" m_strWavePath  : /mnt/SD/audio/En/wave/ \n "), std::string::npos) << out;
    EXPECT_NE(out.find("---------m_sFragments 524304  nDSPChannels 2  m_sSoundFormat 16  m_sFrequency 48000--------\n\r"),
              std::string::npos)
        << out;
    // Signed 16-bit, one channel, 48000 Hz; volume 100.
    const std::string settings = Read(kSoundSettings);
    EXPECT_EQ(settings.substr(settings.rfind('\n', settings.size() - 2) + 1), "16 1 48000\n");
    EXPECT_EQ(Read("/dev/mixer"), "100\n");
    EXPECT_EQ(err.find("failed Initalize"), std::string::npos) << err;
    EXPECT_EQ(err.find("Error setting volume"), std::string::npos) << err;
}

TEST_F(Speech, TheSettingsChooseTheModeAndTheFolders)
{
    std::filesystem::create_directories(Path(std::string(kAudio) + "It"));
    ASSERT_TRUE(Put(std::string(kAudio) + "En/PCM/1000.pcm", "0123456789"));
    struct Case {
        const char* settings;  // nullptr: no settings file
        const char* armPath;
        const char* language;
        int32_t mode;
        std::optional<std::string> wavePath;  // unset: left as it was
    } cases[] = {
        {kWaveSettings, kAudio, "En", CSpeechEngine::PLAY_WAVE, "/mnt/SD/audio/En/wave/"},
        {kWaveSettings, "/MNT/SD/AUDIO/", "En", CSpeechEngine::PLAY_WAVE, "/mnt/SD/audio/En/WAVE/"},
        {kWaveSettings, "/mnt/SD/audio", "En", CSpeechEngine::PLAY_WAVE, "/mnt/SD/audio/En/WAVE/"},
        {kWaveSettings, kAudio, "It", CSpeechEngine::PLAY_WAVE, "/mnt/SD/audio/It/wave/"},
        {kWaveSettings, kAudio, "Fr", CSpeechEngine::PLAY_WAVE, "/mnt/SD/audio/En/wave/"},  // no Fr folder
        {"[VOICE]\nWaveEnable=1\nPCMEnable=1\n", kAudio, "En", CSpeechEngine::PLAY_PCM, "/mnt/SD/audio/En/wave/"},
        {"[VOICE]\nWaveEnable=0\nPCMEnable=0\n", kAudio, "En", CSpeechEngine::PLAY_NONE, std::nullopt},
        {"[VOICE]\nWaveEnable=yes\n", kAudio, "En", CSpeechEngine::PLAY_NONE, std::nullopt},
        {nullptr, kAudio, "En", CSpeechEngine::PLAY_NONE, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings ? c.settings : "no file") + " armPath " + c.armPath + " " + c.language);
        if (c.settings) {
            Settings(c.settings);
        } else {
            std::filesystem::remove(Path(std::string(kAudio) + "SpeechEngine.ini"));
        }
        Charts(c.armPath);
        speech_TestLanguageCode = c.language;
        const std::string before = CSpeechEngine::GetWavePath();
        Start();
        EXPECT_EQ(CSpeechEngine::GetPlayMode(), c.mode);
        EXPECT_EQ(CSpeechEngine::GetWavePath(), c.wavePath.value_or(before));
        EXPECT_EQ(thread_slot_empty(SLOT_VOICE_PLAYER), c.mode == CSpeechEngine::PLAY_NONE);
        if (c.mode == CSpeechEngine::PLAY_PCM) {
            EXPECT_EQ(CSpeechEngine::GetPcmClips().Find("1000"), 0);
        }
        engine_.reset();
        EXPECT_TRUE(thread_slot_empty(SLOT_VOICE_PLAYER));
    }
}

TEST_F(Speech, WithoutSoundNoDeviceIsOpened)
{
    Settings("[VOICE]\nWaveEnable=0\n[SETTINGS]\nChannels=1\n");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Start();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // No "Frequency": the rate is 0.
    EXPECT_NE(out.find("---------m_sFragments 524304  nDSPChannels 1  m_sSoundFormat 16  m_sFrequency 0--------\n\r"),
              std::string::npos)
        << out;
    EXPECT_NE(err.find("Error setting volume\n: "), std::string::npos) << err;
    EXPECT_EQ(err.find("failed opening"), std::string::npos) << err;
    EXPECT_EQ(Read(kSoundSettings), "");
    EXPECT_TRUE(thread_slot_empty(SLOT_VOICE_PLAYER));
}

TEST_F(Speech, MissingPartsAndNamesOutsideTheFolderAreSkipped)
{
    Settings(kWaveSettings);
    const std::string first = Wave("1008", 30);
    const std::string last = Wave("1092", 20);
    Prompt("1008", first);
    Prompt("1092", last);
    // What "../x" and "a/b" would name.
    ASSERT_TRUE(Put(std::string(kAudio) + "En/x.wav", "outside"));
    ASSERT_TRUE(Put(std::string(kAudio) + "En/wave/a/b.wav", "nested"));
    ASSERT_TRUE(Put(std::string(kAudio) + "En/wave/.wav", "hidden"));
    Start();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(PlayUntil({"1008", "missing", "../x", "a/b", ""}, [&] { return DspSize(); }, first.size()));
    ASSERT_TRUE(PlayUntil({}, {}, {"1092"}, [&] { return DspSize(); }, first.size() + last.size()));
    std::this_thread::sleep_for(50ms);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Read(kSound), first + last);
    for (const char* name : {"missing", "../x", "a/b", ""}) {
        EXPECT_NE(out.find(std::string("wave file /mnt/SD/audio/En/wave/") + name + ".wav not found\n"), std::string::npos)
            << name << "\n"
            << out;
    }
}

TEST_F(Speech, WithoutTheAudioDeviceNothingIsQueued)
{
    Settings(kWaveSettings);
    const std::string marker = Wave("1092", 10);
    Prompt("1008", Wave("1008", 10));
    Prompt("1092", marker);
    Start();
    struct Case {
        const char* battery;
        const char* line;
    } cases[] = {
        {"0 3900 0\n", "-------------Audio Device not connected----------------\n"},
        {"garbled\n", "------------System error-------------\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Put("/dev/battery", c.battery));
        testing::internal::CaptureStdout();
        engine_->SPEECH_QueuePrompt({"1008"}, {}, {});
        std::this_thread::sleep_for(50ms);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.line), std::string::npos) << c.battery << out;
    }
    // Once the device is back, the next request alone is heard.
    ASSERT_TRUE(Put("/dev/battery", "0 3900 1\n"));
    ASSERT_TRUE(PlayUntil({"1092"}, [&] { return DspSize(); }, marker.size()));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Read(kSound), marker);
}

TEST_F(Speech, ARequestDuringAPromptIsDropped)
{
    Settings(kWaveSettings);
    const std::string longPrompt = Wave("1047", 300000);
    const std::string deviation = Wave("1092", 40);
    const std::string marker = Wave("1008", 40);
    Prompt("1047", longPrompt);
    Prompt("1092", deviation);
    Prompt("1008", marker);
    std::unique_ptr<SlowReader> device = SlowDevice();
    Start();
    ASSERT_TRUE(PlayUntil({"1047"}, [&] { return device->Size(); }, 1));

    // Dropped while the long prompt plays, held in a full device.
    device->Hold(true);
    engine_->SPEECH_QueuePrompt({"1092"}, {}, {});
    device->Hold(false);
    ASSERT_TRUE(WaitFor([&] { return device->Size() >= longPrompt.size(); }));
    ASSERT_TRUE(PlayUntil({"1008"}, [&] { return device->Size(); }, longPrompt.size() + marker.size()));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(device->Bytes(), longPrompt + marker);
}

// The start prompt is asked for once a run: each case in a process of its own.
TEST_F(Speech, TheStartPromptIsAskedForOncePerRun)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    Settings(kWaveSettings);
    const std::string start = Wave("1000", 40);
    const std::string longPrompt = Wave("1047", 300000);
    const std::string marker = Wave("1008", 40);
    Prompt("1000", start);
    Prompt("1047", longPrompt);
    Prompt("1008", marker);
    EXPECT_EXIT(
        {
            Start();
            const bool played = WaitFor([&] {
                engine_->SPEECH_PlayStartPrompt();
                return DspSize() > 0;
            });
            for (int i = 0; i < 3; ++i) {
                engine_->SPEECH_PlayStartPrompt();
            }
            std::this_thread::sleep_for(100ms);
            const bool once = Read(kSound) == start;
            engine_.reset();
            ExitChild(played && once);
        },
        ::testing::ExitedWithCode(0), "");
    // A start prompt dropped during another prompt counts as asked.
    EXPECT_EXIT(
        {
            std::unique_ptr<SlowReader> device = SlowDevice();
            Start();
            bool ok = PlayUntil({"1047"}, [&] { return device->Size(); }, 1);
            device->Hold(true);
            engine_->SPEECH_PlayStartPrompt();
            device->Hold(false);
            ok = ok && WaitFor([&] { return device->Size() >= longPrompt.size(); });
            engine_->SPEECH_PlayStartPrompt();
            ok = ok && PlayUntil({"1008"}, [&] { return device->Size(); }, longPrompt.size() + marker.size());
            std::this_thread::sleep_for(50ms);
            ok = ok && device->Bytes() == longPrompt + marker;
            engine_.reset();
            device.reset();
            ExitChild(ok);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Speech, ALaterInitialiseKeepsTheDeviceAndThePlayer)
{
    Settings(kWaveSettings);
    Start();
    const std::string deviceSettings = Read(kSoundSettings);
    ASSERT_FALSE(deviceSettings.empty());

    // Another folder, another rate and a folder of the other case.
    const std::string other = "/mnt/SD/other/";
    std::filesystem::create_directories(Path(other + "En"));
    ASSERT_TRUE(Put(other + "SpeechEngine.ini", "[VOICE]\nWaveEnable=1\n[SETTINGS]\nFrequency=8000\n"));
    const std::string prompt = Wave("1092", 64);
    ASSERT_TRUE(Put(other + "En/WAVE/1092.wav", prompt));
    engine_->SPEECH_Initialise(other);
    EXPECT_EQ(CSpeechEngine::GetWavePath(), other + "En/WAVE/");
    EXPECT_EQ(Read(kSoundSettings), deviceSettings);
    EXPECT_EQ(CSpeechEngine::GetPlayMode(), CSpeechEngine::PLAY_WAVE);
    ASSERT_TRUE(PlayUntil({"1092"}, [&] { return DspSize(); }, prompt.size()));
    EXPECT_EQ(Read(kSound), prompt);
}

TEST_F(Speech, TheEngineEndsDuringALongPromptAndStartsAgain)
{
    Settings(kWaveSettings);
    const std::string longPrompt = Wave("1047", 400000);
    const std::string next = Wave("1092", 100);
    Prompt("1047", longPrompt);
    Prompt("1092", next);
    std::unique_ptr<SlowReader> device = SlowDevice();
    Start();
    ASSERT_TRUE(PlayUntil({"1047"}, [&] { return device->Size(); }, 10000));

    // The player is held in a write to a full device when the engine ends.
    device->Hold(true);
    std::this_thread::sleep_for(100ms);
    const size_t taken = device->Size();
    auto ended = std::async(std::launch::async, [&] { engine_.reset(); });
    std::this_thread::sleep_for(100ms);
    device->Hold(false);
    ASSERT_EQ(ended.wait_for(10s), std::future_status::ready) << "the engine did not end";
    EXPECT_TRUE(thread_slot_empty(SLOT_VOICE_PLAYER));
    // The device is closed: what it holds is read to its end.
    const int ends = device->EndsSeen();
    ASSERT_TRUE(WaitFor([&] { return device->EndsSeen() > ends; }));
    const size_t played = device->Size();
    EXPECT_LT(played, longPrompt.size());
    EXPECT_LE(played, taken + 65536 + 512) << "the playback stops at its next block";

    // A new engine takes the lock the old player gave back.
    auto started = std::async(std::launch::async, [&] { Start(); });
    ASSERT_EQ(started.wait_for(10s), std::future_status::ready) << "the set-up waits for ever";
    EXPECT_FALSE(thread_slot_empty(SLOT_VOICE_PLAYER));
    ASSERT_TRUE(PlayUntil({"1092"}, [&] { return device->Size(); }, played + next.size()));
    EXPECT_EQ(device->Bytes().substr(played), next);
}

// The sandbox's road card: a guidance prompt of three parts (the words
// before the distance, the spoken distance, the words after it) plays the
// card's wave of each part in order, byte for byte, in the language of the
// setup, at the rate of the card's voice settings.
TEST_F(Speech, TheCardsPromptPartsPlayInOrder)
{
    // Fresh: the sandbox keeps the charts.ini the set-up wrote.
    ASSERT_EQ(sandbox_WriteRoadFiles(root_, true), "");
    const struct {
        const char* language;
        Parts first, second, third;
    } prompts[] = {
        {"En", {"1001"}, {"2035", "1089"}, {"1049"}},  // in one hundred metres turn right
        {"De", {"1062", "1063"}, {"2002"}, {"1064"}},  // at the roundabout take exit three
    };
    for (const auto& prompt : prompts) {
        speech_TestLanguageCode = prompt.language;
        ASSERT_TRUE(Write(kSound, ""));
        std::string expected;
        for (const Parts* parts : {&prompt.first, &prompt.second, &prompt.third}) {
            for (const std::string& part : *parts) {
                const std::string wave =
                    Read("/mnt/SD/Audio/" + std::string(prompt.language) + "/wave/" + part + ".wav");
                ASSERT_GT(wave.size(), 44u) << part;
                expected += wave;
            }
        }
        testing::internal::CaptureStdout();
        Start("/mnt/SD/Audio/");
        EXPECT_TRUE(PlayUntil(prompt.first, prompt.second, prompt.third, [&] { return DspSize(); }, expected.size()));
        std::this_thread::sleep_for(50ms);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(Read(kSound) == expected) << prompt.language;
        EXPECT_NE(out.find("/mnt/SD/Audio/" + std::string(prompt.language) + "/wave/"), std::string::npos) << out;
        const std::string settings = Read(kSoundSettings);
        EXPECT_EQ(settings.substr(settings.rfind('\n', settings.size() - 2) + 1), "16 1 22050\n");
        engine_.reset();
    }
}

} // namespace

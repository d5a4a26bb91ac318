// The simulator window: its key map and strip, its reading of the sandbox's
// sound device, and the window itself under an X server of the test's own
// beside the ski program: its pixels are the frame buffer's, doubled, and a
// key typed into it reaches the program.
#include "cmake/k5_test_output_dir.h"
#include "tools/sandbox/keys.h"
#include "tools/sandbox/sandbox_test.h"
#include "tools/sandbox/test_programs.h"
#include "tools/simwindow/sound.h"
#include "tools/simwindow/strip.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr uint16_t kStripText = 0xFFE0;

TEST(SimWindowKeys, EveryDeviceKeyHasAPcKeyAndTheStripNamesThem)
{
    std::set<std::string> mapped;
    for (const SandboxPcKey& pc : SANDBOX_PC_KEYS) {
        bool known = false;
        for (const SandboxKey& key : SANDBOX_KEYS) {
            known = known || pc.deviceKey == std::string(key.name);
        }
        EXPECT_TRUE(known) << pc.pcKey << " -> " << pc.deviceKey;
        mapped.insert(pc.deviceKey);
    }
    EXPECT_EQ(mapped.size(), std::size(SANDBOX_KEYS));
    for (const char* word : {"ENTER", "ZOOM", "PAGE", "GOTO", "PWR", "diagonals", "cursor", "F12"}) {
        EXPECT_NE(std::string(SANDBOX_KEY_MAP).find(word), std::string::npos) << word;
    }
}

// The strip's lines of text fill its width and wrap: a narrower window has
// more of them; each line band has letters in it.
TEST(SimWindowKeys, TheStripWrapsTheMapToTheWindowsWidth)
{
    const Rgb565Image wide = simwindow_Strip(SANDBOX_KEY_MAP, 2 * kWidth, 1);
    const Rgb565Image narrow = simwindow_Strip(SANDBOX_KEY_MAP, kWidth, 1);
    EXPECT_EQ(wide.width, 2 * kWidth);
    EXPECT_EQ(narrow.width, kWidth);
    EXPECT_GT(narrow.height, wide.height);
    for (const Rgb565Image* strip : {&wide, &narrow}) {
        std::vector<int> rows;
        for (int y = 0; y < strip->height; ++y) {
            int text = 0;
            for (int x = 0; x < strip->width; ++x) {
                text += strip->pixels[static_cast<size_t>(y) * strip->width + x] == kStripText;
            }
            rows.push_back(text);
        }
        // Bands of rows with text, separated by rows without.
        int bands = 0;
        for (size_t y = 0; y < rows.size(); ++y) {
            bands += rows[y] > 0 && (y == 0 || rows[y - 1] == 0);
        }
        EXPECT_GE(bands, strip == &wide ? 2 : 3);
    }
    const std::string png = std::string(K5_TEST_OUTPUT_DIR) + "/strip.png";
    EXPECT_TRUE(scr_WritePng(wide, png));
}

class SimWindowSound : public SandboxTest {};

// What is played after the window opened, at the rate set last; an odd
// byte waits for its other half.
TEST_F(SimWindowSound, TheSamplesPlayedSinceTheWindowOpenedAtTheLastRate)
{
    ASSERT_TRUE(Write("/dev/dsp", std::string(6, '\x01')));
    const std::unique_ptr<SimSound> sound = simwindow_SandboxSound(root_);
    EXPECT_EQ(sound->Rate(), 0);
    ASSERT_TRUE(Write("/dev/dsp.settings", "16 1 8000\n16 1 22050\n"));
    EXPECT_EQ(sound->Rate(), 22050);
    const int16_t played[] = {1000, -1000, 32767};
    std::string bytes(reinterpret_cast<const char*>(played), sizeof played);
    ASSERT_TRUE(Write("/dev/dsp", std::string(6, '\x01') + bytes.substr(0, 5)));
    std::vector<int16_t> samples;
    sound->Read(&samples);
    EXPECT_EQ(samples, (std::vector<int16_t>{1000, -1000}));
    ASSERT_TRUE(Write("/dev/dsp", std::string(6, '\x01') + bytes));
    sound->Read(&samples);
    EXPECT_EQ(samples, (std::vector<int16_t>{1000, -1000, 32767}));
}

// ---- The window under Xvfb ----

bool onPath(const char* program)
{
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    size_t from = 0;
    for (size_t colon; from <= path.size(); from = colon + 1) {
        colon = path.find(':', from);
        colon = colon == std::string::npos ? path.size() : colon;
        if (access((path.substr(from, colon - from) + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// A command's standard output, run with DISPLAY set.
std::string output(const std::vector<std::string>& command, const std::string& display)
{
    int out[2];
    if (pipe(out) != 0) {
        return "";
    }
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        dup2(out[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& part : command) {
            argv.push_back(const_cast<char*>(part.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    waitFor(child, 30s);
    return text;
}

class SimWindow : public SandboxTest {
protected:
    void SetUp() override
    {
        if (!onPath("Xvfb") || !onPath("xdotool")) {
            GTEST_SKIP() << "Xvfb and xdotool (scripts/setup installs them)";
        }
        SandboxTest::SetUp();
        // The server picks a free display and names it. Servers started at
        // the same moment (other test runs on the machine) can race for one
        // display and the loser ends without naming one: start another.
        for (int attempt = 0; attempt < 10 && display_.empty(); ++attempt) {
            int number[2];
            ASSERT_EQ(pipe(number), 0);
            server_ = fork();
            if (server_ == 0) {
                close(number[0]);
                const std::string fd = std::to_string(number[1]);
                execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x800x24", "-nolisten",
                       "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            close(number[1]);
            std::string text;
            char buffer[16];
            for (ssize_t n; (n = read(number[0], buffer, sizeof buffer)) > 0 && text.find('\n') == std::string::npos;) {
                text.append(buffer, static_cast<size_t>(n));
            }
            close(number[0]);
            text = text.substr(0, text.find('\n'));
            const bool named = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (named && waitpid(server_, nullptr, WNOHANG) == 0) {
                display_ = ":" + text;
            } else {
                kill(server_, SIGTERM);
                waitFor(server_, 10s);
                server_ = -1;
                std::this_thread::sleep_for(std::chrono::milliseconds(100 * (attempt + 1)));
            }
        }
        ASSERT_FALSE(display_.empty()) << "the X server's display";
        shots_ = root_ + "/shots";
        std::filesystem::create_directories(shots_);
    }

    void TearDown() override
    {
        if (run_ > 0) {
            kill(run_, SIGTERM);
            waitFor(run_, 20s);
        }
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitFor(server_, 10s);
        }
        SandboxTest::TearDown();
    }

    // The ski program with its window, the screenshots written in shots_.
    void Start()
    {
        run_ = fork();
        if (run_ == 0) {
            setenv("DISPLAY", display_.c_str(), 1);
            if (chdir(shots_.c_str()) != 0) {
                _exit(127);
            }
            execl(K5_SANDBOX_TOOL, K5_SANDBOX_TOOL, "run", root_.c_str(), "--quiet", "--window", K5_SIMWINDOW,
                  "--", K5_SKI, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    std::string Frame() const { return Read("/dev/fb"); }

    // The frame buffer once it has a picture that has not changed for a
    // second (the start-up warning drawn).
    std::string FirstScreen(std::chrono::seconds limit)
    {
        const auto end = Clock::now() + limit;
        std::string frame = Frame();
        auto since = Clock::now();
        while (Clock::now() < end) {
            std::this_thread::sleep_for(50ms);
            const std::string now = Frame();
            const bool drawn = now.find_first_not_of('\0') != std::string::npos;
            if (now != frame || !drawn) {
                since = Clock::now();
                frame = now;
            } else if (Clock::now() - since > 1s) {
                return frame;
            }
        }
        return "";
    }

    std::string Window(std::chrono::seconds limit)
    {
        const auto end = Clock::now() + limit;
        std::string id;
        while (id.empty() && Clock::now() < end) {
            id = output({"xdotool", "search", "--name", "K5 " + root_}, display_);
            id = id.substr(0, id.find('\n'));
            if (id.empty()) {
                std::this_thread::sleep_for(100ms);
            }
        }
        return id;
    }

    void Type(const std::string& window, const std::string& key)
    {
        output({"xdotool", "mousemove", "--window", window, "20", "20", "windowfocus", "--sync", window, "key",
                key},
               display_);
    }

    // The screenshot F12 writes: the newest PNG in shots_ after `before` of
    // them, read back.
    bool Shot(size_t before, Rgb565Image* image)
    {
        const auto end = Clock::now() + 20s;
        while (Clock::now() < end) {
            std::vector<std::string> pngs;
            for (const auto& entry : std::filesystem::directory_iterator(shots_)) {
                pngs.push_back(entry.path().string());
            }
            if (pngs.size() > before) {
                std::sort(pngs.begin(), pngs.end());
                std::this_thread::sleep_for(200ms);  // written whole
                return scr_ReadPng(pngs.back(), image);
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    size_t Shots() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(shots_),
                                                 std::filesystem::directory_iterator()));
    }

    pid_t server_ = -1;
    pid_t run_ = -1;
    std::string display_;
    std::string shots_;
};

// The frame buffer doubled, pixel for pixel, over the strip; Tab (PAGE)
// typed into the window takes the program from its start-up warning as the
// key command's PAGE does; and the window's end stops the program.
TEST_F(SimWindow, ShowsTheFrameBufferDoubledAndTakesTheKeys)
{
    Start();
    const std::string warning = FirstScreen(180s);
    ASSERT_FALSE(warning.empty()) << "the first screen";
    const std::string window = Window(30s);
    ASSERT_FALSE(window.empty()) << "the window";
    bool equal = false;
    for (int attempt = 0; attempt < 5 && !equal; ++attempt) {
        const std::string before = Frame();
        const size_t shots = Shots();
        // Windows are named by the second: one a second.
        std::this_thread::sleep_for(1100ms);
        Type(window, "F12");
        Rgb565Image shot;
        ASSERT_TRUE(Shot(shots, &shot)) << "the F12 screenshot";
        ASSERT_EQ(shot.width, 2 * kWidth);
        ASSERT_GT(shot.height, 2 * kHeight);
        equal = Frame() == before;
        for (int y = 0; equal && y < 2 * kHeight; ++y) {
            for (int x = 0; equal && x < 2 * kWidth; ++x) {
                uint16_t pixel = 0;
                std::memcpy(&pixel, before.data() + (static_cast<size_t>(y / 2) * kWidth + x / 2) * 2, 2);
                equal = shot.pixels[static_cast<size_t>(y) * shot.width + x] == pixel;
            }
        }
    }
    EXPECT_TRUE(equal) << "the window's pixels";

    Type(window, "Tab");
    const auto end = Clock::now() + 30s;
    while (Frame() == warning && Clock::now() < end) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_NE(Frame(), warning) << "PAGE from the window";

    const std::string pid = output({"xdotool", "getwindowpid", window}, display_);
    ASSERT_FALSE(pid.empty());
    kill(std::stoi(pid), SIGTERM);
    EXPECT_NE(waitFor(run_, 30s), -1) << "the program stops with the window";
    run_ = -1;
}

} // namespace

// The outdoor and marine programs started as a user starts them on a PC.
#include "platform/host.h"
#include "platform/nv.h"
#include "platform/sys_input.h"
#include "tools/sandbox/drive.h"
#include "tools/sandbox/feeder.h"
#include "tools/sandbox/keys.h"
#include "tools/sandbox/marine_card.h"
#include "tools/sandbox/region.h"
#include "tools/sandbox/sandbox_test.h"
#include "tools/sandbox/test_programs.h"
#include "tools/simfiles/simfiles.h"
#include "ui/tests/reference_compare.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kMainAndSevenTasks = 8;

// The run command writes the sandbox's charts before it starts the program;
// with six runs at once on a loaded machine that alone has taken 17 s. The
// waits for a run's port, tasks or first screens allow for it.
constexpr auto kRunStartLimit = 60s;

pid_t childOf(pid_t parent)
{
    DIR* proc = opendir("/proc");
    pid_t found = -1;
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string pid, name, state;
        pid_t ppid = 0;
        if (stat >> pid >> name >> state >> ppid && ppid == parent) {
            found = std::stoi(pid);
            break;
        }
    }
    if (proc) {
        closedir(proc);
    }
    return found;
}

int threadsOf(pid_t pid)
{
    int count = 0;
    if (DIR* tasks = opendir(("/proc/" + std::to_string(pid) + "/task").c_str())) {
        while (dirent* entry = readdir(tasks)) {
            count += entry->d_name[0] != '.';
        }
        closedir(tasks);
    }
    return count;
}

// The threads of the process never seen waiting (in no state but running)
// while it is sampled over the time given: a thread that spins.
std::vector<std::string> spinningThreads(pid_t pid, std::chrono::milliseconds during)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::vector<std::string> running, waited;
    const auto end = std::chrono::steady_clock::now() + during;
    bool first = true;
    while (std::chrono::steady_clock::now() < end) {
        std::vector<std::string> seen;
        DIR* folder = opendir(tasks.c_str());
        while (dirent* entry = folder ? readdir(folder) : nullptr) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            std::ifstream in(tasks + "/" + entry->d_name + "/stat");
            const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const size_t name = stat.rfind(')');
            if (name == std::string::npos || name + 2 >= stat.size()) {
                continue;
            }
            seen.push_back(entry->d_name);
            if (stat[name + 2] != 'R') {
                waited.push_back(entry->d_name);
            }
        }
        if (folder) {
            closedir(folder);
        }
        // Threads that end or start meanwhile are not judged.
        if (first) {
            running = seen;
            first = false;
        }
        std::erase_if(running, [&](const std::string& tid) {
            return std::find(seen.begin(), seen.end(), tid) == seen.end() ||
                   std::find(waited.begin(), waited.end(), tid) != waited.end();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return running;
}

// Everything a process with its end open writes into the pipe.
std::string drain(int fd)
{
    std::string text;
    char buffer[256];
    for (ssize_t length; (length = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(length));
    }
    close(fd);
    return text;
}

// The System V objects keyed for the sandbox that exist.
std::vector<std::string> ipcObjects()
{
    std::vector<std::string> found;
    for (key_t key : {1, 2, 3, 4, 5, 6, 7}) {
        if (msgget(host_IpcKey(key), 0) >= 0) {
            found.push_back("queue " + std::to_string(key));
        }
    }
    for (key_t key : {3, 4}) {
        if (semget(host_IpcKey(key), 0, 0) >= 0) {
            found.push_back("semaphores " + std::to_string(key));
        }
    }
    if (shmget(host_IpcKey(1), 0, 0) >= 0) {
        found.push_back("shared memory 1");
    }
    return found;
}

class OutdoorProgram : public SandboxTest {
protected:
    static std::string Program(const char* name) { return std::string(K5_PROGRAM_DIR) + "/" + name; }

    // Runs the sandbox tool with the arguments after its command word and
    // returns its exit status and what it wrote on stderr.
    std::pair<int, std::string> Tool(const std::vector<std::string>& arguments)
    {
        int errors[2];
        EXPECT_EQ(pipe(errors), 0);
        std::vector<std::string> command = built({K5_SANDBOX_TOOL});
        command.insert(command.end(), arguments.begin(), arguments.end());
        pid_t tool = spawn(command, -1, errors[1]);
        close(errors[1]);
        std::string text = drain(errors[0]);
        return {waitFor(tool, 20s), text};
    }

    // Runs the serial stand-in through the tool with its options: the
    // stand-in's exit status and what it read.
    std::pair<int, std::string> Reader(const std::vector<std::string>& options, const std::string& delayMs,
                                       const std::string& lines = "1")
    {
        int output[2];
        EXPECT_EQ(pipe(output), 0);
        std::vector<std::string> command = built({K5_SANDBOX_TOOL, "run", root_});
        command.insert(command.end(), options.begin(), options.end());
        command.push_back("--");
        for (const std::string& part : built({K5_SERIAL_STANDIN, delayMs, lines})) {
            command.push_back(part);
        }
        pid_t tool = spawn(command, output[1]);
        close(output[1]);
        std::string read = drain(output[0]);
        return {waitFor(tool, kRunStartLimit + 10s), read};
    }

    // The port's terminal side once a run has linked it, opened without
    // changing its settings; -1 after the start limit.
    int AwaitPort()
    {
        const auto end = std::chrono::steady_clock::now() + kRunStartLimit;
        int fd = -1;
        while ((fd = open(Path("/dev/ttySAC1").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK)) < 0 &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(10ms);
        }
        return fd;
    }

    // Starts the program in the sandbox through the tool, with the tool's
    // options (--nmea FILE) before the program.
    pid_t Run(const char* name, const std::vector<std::string>& options = {})
    {
        std::vector<std::string> command = built({K5_SANDBOX_TOOL, "run", root_});
        command.insert(command.end(), options.begin(), options.end());
        command.push_back("--");
        for (const std::string& part : built({Program(name)})) {
            command.push_back(part);
        }
        return spawn(command);
    }

    // PWR held: its presses, more than a second apart, open the shutdown
    // countdown and count it down. One long hold, not several short ones: a
    // front end busy drawing handles the presses in bursts, and a release
    // inside a burst would close the countdown again. The program's exit
    // status.
    int ShutDown(pid_t tool)
    {
        int ended = -1;
        for (int press = 0; press < 40 && ended < 0; ++press) {
            Tool({"key", root_, "PWR:down", "wait:1200"});
            int status = 0;
            if (waitpid(tool, &status, WNOHANG) == tool) {
                ended = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        if (ended >= 0) {
            return ended;
        }
        Tool({"key", root_, "PWR:up"});
        return waitFor(tool, 20s);
    }

    // The settings' start-up position in each of the edition's two flash
    // blocks: the settings page follows the block's 4-byte tag, the position
    // lies at its bytes 36 and 40.
    std::vector<NvMeterPos> StartupPositions()
    {
        std::vector<NvMeterPos> positions;
        for (const char* block : {"/mnt/NAND/Backup_block_3", "/mnt/NAND/Backup_block_4"}) {
            const std::string bytes = Read(block);
            EXPECT_GE(bytes.size(), 48u) << block;
            NvMeterPos at = {};
            if (bytes.size() >= 48) {
                std::memcpy(&at.x, bytes.data() + 4 + 36, sizeof at.x);
                std::memcpy(&at.y, bytes.data() + 4 + 40, sizeof at.y);
            }
            positions.push_back(at);
        }
        return positions;
    }
};

TEST_F(OutdoorProgram, StaysUpWithItsSevenTasksUntilStopped)
{
    for (const char* name : {"K5_ski", "K5_hike", "K5_svx"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> command = built({K5_SANDBOX_TOOL, "run", root_, "--"});
        for (const std::string& part : built({Program(name)})) {
            command.push_back(part);
        }
        pid_t tool = spawn(command);
        // The tool has one thread of its own; an emulator adds its own
        // threads to every process it runs.
        pid_t program = -1;
        int expected = -1;
        int threads = 0;
        auto end = std::chrono::steady_clock::now() + kRunStartLimit;
        while (std::chrono::steady_clock::now() < end && (expected < 0 || threads != expected)) {
            std::this_thread::sleep_for(10ms);
            if (program <= 0 && (program = childOf(tool)) > 0) {
                // The front end starts the 3D view's refiner and loader
                // threads.
                const int viewThreads = 2;
                expected = kMainAndSevenTasks + viewThreads + threadsOf(tool) - 1;
            }
            threads = program > 0 ? threadsOf(program) : 0;
        }
        EXPECT_EQ(threads, expected);
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(threadsOf(program), expected);
        EXPECT_EQ(waitpid(tool, nullptr, WNOHANG), 0);  // still running
        EXPECT_NE(ipcObjects(), std::vector<std::string>{});
        kill(tool, SIGTERM);
        EXPECT_EQ(waitFor(tool, 10s), 128 + SIGTERM);
        EXPECT_EQ(Read("/dev/tty0"), "");  // no halt screen
        // The next run starts as after a reboot: nothing of this one is left.
        EXPECT_EQ(ipcObjects(), std::vector<std::string>{});
    }
}

TEST_F(OutdoorProgram, TheOutdoorFrontEndRunsItsLoop)
{
    // The front end's loop waits about a second a pass for a message: after
    // a few idle passes of periodic work the program is still up, with no
    // halt screen.
    for (const char* name : {"K5_ski", "K5_hike"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> command = built({K5_SANDBOX_TOOL, "run", root_, "--"});
        for (const std::string& part : built({Program(name)})) {
            command.push_back(part);
        }
        pid_t tool = spawn(command);
        std::this_thread::sleep_for(3500ms);
        EXPECT_EQ(waitpid(tool, nullptr, WNOHANG), 0);  // still running
        kill(tool, SIGTERM);
        EXPECT_EQ(waitFor(tool, 10s), 128 + SIGTERM);
        EXPECT_EQ(Read("/dev/tty0"), "");
    }
}

TEST_F(OutdoorProgram, TheRunCommandRemovesWhatAnEarlierRunLeft)
{
    // A message left in a queue by a run that was killed.
    int queue = msgget(host_IpcKey(3), IPC_CREAT | 0600);
    ASSERT_GE(queue, 0);
    struct {
        long type;
        char body[4];
    } message = {1, {28}};
    ASSERT_EQ(msgsnd(queue, &message, sizeof message.body, 0), 0);
    auto [status, errors] = Tool({"run", root_, "--", "/bin/true"});
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(ipcObjects(), std::vector<std::string>{});
}

TEST_F(OutdoorProgram, TheRunCommandSaysWhenTheNmeaFileCannotBeOpened)
{
    auto [status, errors] = Tool({"run", root_, "--nmea", root_ + "/none.nmea", "--", "/bin/true"});
    EXPECT_EQ(status, 1);
    EXPECT_THAT(errors,
                ::testing::EndsWith("k5_sandbox: cannot open the NMEA file " + root_ + "/none.nmea: No such file or directory\n"));
    ASSERT_TRUE(Write("/empty.nmea", "\r\n"));
    std::tie(status, errors) = Tool({"run", root_, "--nmea", root_ + "/empty.nmea", "--", "/bin/true"});
    EXPECT_EQ(status, 1);
    EXPECT_THAT(errors, ::testing::EndsWith("k5_sandbox: no NMEA lines in " + root_ + "/empty.nmea\n"));
}

TEST_F(OutdoorProgram, TheKeyCommandWritesWhatTheKeypadDriverReads)
{
    // This process holds the keypad open, as the program does.
    ASSERT_EQ(sys_KB_Open(), 0);
    auto [status, errors] = Tool({"key", root_, "ENTER", "zoom+:down", "ZOOM+:up", "GOTO"});
    EXPECT_EQ(status, 0) << errors;
    std::vector<int> codes;
    for (int i = 0; i < 6; ++i) {
        uint8_t code = 0;
        EXPECT_EQ(KB_Read_Char(&code), 1);
        codes.push_back(code);
    }
    EXPECT_EQ(codes, (std::vector<int>{28, 156, 78, 206, 71, 199}));
    std::tie(status, errors) = Tool({"key", root_, "MENU"});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors, "k5_sandbox: no key named MENU\n");
    sys_KB_Close();
}

TEST_F(OutdoorProgram, AMissingDeviceEndsInTheHaltScreen)
{
    ASSERT_GE(OpenSerialPort(), 0);
    struct Case {
        const char* device;
        const char* code;
    } cases[] = {{"/dev/keypad", "8000203"}, {"/dev/ttySAC1", "4000061"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_EQ(unlink(Path(c.device).c_str()), 0);
        EXPECT_EQ(waitFor(spawn(built({Program("K5_ski")})), 20s), 0);
        std::string screen = Read("/dev/tty0");
        EXPECT_NE(screen.find(std::string(" Error code : 0x") + c.code + " "), std::string::npos) << screen;
    }
}

// The feed's lines as the program reads them: the empty line left out, each
// line ended with CR LF.
TEST_F(OutdoorProgram, TheRunCommandFeedsNmeaLinesToTheSerialPort)
{
    const std::string nmea = Path("/tmp/feed.log");
    ASSERT_TRUE(sandbox_WriteFile(nmea, "$GPRMC,081836,A,3751.65,S,14507.36,E,000.0,360.0,130998,011.3,E*62\r\n"
                                        "\n"
                                        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n"));
    auto [status, read] = Reader({"--nmea", nmea}, "0", "2");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read, "$GPRMC,081836,A,3751.65,S,14507.36,E,000.0,360.0,130998,011.3,E*62\r\n"
                    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
}

// The feed waits for the program's line settings: a program that opens the
// port 2 s after the start reads the file's first line, whole.
TEST_F(OutdoorProgram, TheFeedStartsWithTheProgramsLineSettings)
{
    const std::string capture = std::string(K5_TEST_SOURCE_DIR) + "/../../backend/tests/data/nmea/bu353s4.log";
    std::vector<std::string> lines;
    ASSERT_TRUE(sandbox_ReadNmeaLines(capture, &lines));
    auto [status, read] = Reader({"--nmea", capture}, "2000");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read, lines[0]);
}

// With no program on the port the feed starts after 10 s, into the
// terminal's own line mode.
TEST_F(OutdoorProgram, WithoutAProgramOnThePortTheFeedStartsAfterTenSeconds)
{
    ASSERT_TRUE(Write("/tmp/feed.log", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"));
    const auto started = std::chrono::steady_clock::now();
    const pid_t tool =
        spawn(built({K5_SANDBOX_TOOL, "run", root_, "--nmea", Path("/tmp/feed.log"), "--", "/bin/sleep", "60"}));
    const int port = AwaitPort();
    ASSERT_GE(port, 0);
    pollfd readable{port, POLLIN, 0};
    const int ready = poll(&readable, 1, 25000);
    const auto waited = std::chrono::steady_clock::now() - started;
    close(port);
    kill(tool, SIGTERM);
    EXPECT_EQ(waitFor(tool, 10s), 128 + SIGTERM);
    ASSERT_EQ(ready, 1) << "no line after 25 s";
    EXPECT_GE(waited, 10s);
}

// One run a sandbox: a second run while the first holds it is refused with
// one line and status 1 and leaves the first's objects alone; once the
// first has ended, a run starts.
TEST_F(OutdoorProgram, TheRunCommandRefusesASecondRunOfTheSandbox)
{
    const pid_t first = spawn(built({K5_SANDBOX_TOOL, "run", root_, "--", "/bin/sleep", "60"}));
    const int port = AwaitPort();
    ASSERT_GE(port, 0) << "the first run is up";
    close(port);
    // A queue of the first run's program.
    ASSERT_GE(msgget(host_IpcKey(3), IPC_CREAT | 0600), 0);
    const std::vector<std::string> objects = {"queue 3", "semaphores 3", "shared memory 1"};
    ASSERT_EQ(ipcObjects(), objects);
    auto [status, errors] = Tool({"run", root_, "--", "/bin/true"});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors, "k5_sandbox: another run holds the sandbox " + std::filesystem::canonical(root_).string() + "\n");
    EXPECT_EQ(ipcObjects(), objects);
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first run goes on";
    kill(first, SIGTERM);
    EXPECT_EQ(waitFor(first, 10s), 128 + SIGTERM);
    EXPECT_EQ(ipcObjects(), std::vector<std::string>{});
    std::tie(status, errors) = Tool({"run", root_, "--", "/bin/true"});
    EXPECT_EQ(status, 0) << errors;
}

} // namespace

namespace {

// The frame buffer's pixel at (x, y), y counted from the top.
uint16_t pixelAt(const std::string& frameBuffer, int x, int y)
{
    const size_t at = (static_cast<size_t>(y) * 240 + static_cast<size_t>(x)) * 2;
    if (frameBuffer.size() < at + 2) {
        return 0;
    }
    return static_cast<uint16_t>(static_cast<uint8_t>(frameBuffer[at]) | static_cast<uint8_t>(frameBuffer[at + 1]) << 8);
}

TEST_F(OutdoorProgram, TheRevisionTextShowsForThreeSecondsAtStartUp)
{
    // The edition's revision file: 14 bytes at offset 32, blanks trimmed.
    std::filesystem::create_directories(Path("/mnt/NAND/ski"));
    std::ofstream(Path("/mnt/NAND/ski/SKI_info"), std::ios::binary) << std::string(32, 'x') << "  2.07.113 b  ";
    std::vector<std::string> command = built({K5_SANDBOX_TOOL, "run", root_, "--"});
    for (const std::string& part : built({Program("K5_ski")})) {
        command.push_back(part);
    }
    pid_t tool = spawn(command);
    // The box: 126 x 17 at (60, 16) from the bottom, white, the text black.
    const int top = 320 - 16 - 17;
    auto letters = [&](const std::string& fb) {
        int black = 0;
        for (int y = top; y < top + 17; ++y) {
            for (int x = 60; x < 186; ++x) {
                black += pixelAt(fb, x, y) == 0x0000;
            }
        }
        return black;
    };
    // The box is filled before its text is written: both are awaited.
    auto shown = [&](const std::string& fb) { return pixelAt(fb, 180, top + 8) == 0xFFFF && letters(fb) > 100; };
    auto end = std::chrono::steady_clock::now() + kRunStartLimit;
    std::string frame = Read("/dev/fb");
    while (!shown(frame) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
        frame = Read("/dev/fb");
    }
    ASSERT_TRUE(shown(frame)) << "the revision box with its letters";
    const auto seen = std::chrono::steady_clock::now();
    // Cleared after 3 s: the start-up warning that follows is white there too,
    // so the box's pixels are compared, not its colour.
    auto box = [&](const std::string& fb) {
        std::vector<uint16_t> pixels;
        for (int y = top; y < top + 17; ++y) {
            for (int x = 60; x < 186; ++x) {
                pixels.push_back(pixelAt(fb, x, y));
            }
        }
        return pixels;
    };
    // The text may still be being written when its first letters are seen:
    // the whole text is the box once it has stood still for 300 ms.
    std::vector<uint16_t> withText = box(frame);
    for (auto still = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - still < 300ms && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(20ms);
        frame = Read("/dev/fb");
        if (box(frame) != withText) {
            ASSERT_TRUE(shown(frame)) << "the revision box kept while its text is written";
            withText = box(frame);
            still = std::chrono::steady_clock::now();
        }
    }
    while (box(Read("/dev/fb")) == withText && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - seen).count();
    EXPECT_GT(seconds, 2.0) << "cleared after 3 s";
    EXPECT_NE(box(Read("/dev/fb")), withText);
    kill(tool, SIGTERM);
    EXPECT_EQ(waitFor(tool, 10s), 128 + SIGTERM);
    EXPECT_EQ(Read("/dev/tty0"), "");
}

} // namespace

namespace {

// A moving receiver's capture fed to the serial port: the fix answers put the
// ship at its position, and the settings' start-up position follows it into
// the flash block that the shutdown's final store writes.
TEST_F(OutdoorProgram, AnNmeaFeedPlacesTheShipAtItsPosition)
{
    const std::string capture = std::string(K5_TEST_SOURCE_DIR) + "/../../backend/tests/data/nmea/bu353s4.log";
    pid_t tool = Run("K5_ski", {"--nmea", capture});
    std::this_thread::sleep_for(10s);
    ASSERT_EQ(ShutDown(tool), 0) << "the shutdown ends the program; the console: " << Read("/dev/tty0");
    // 3747.0873 S 17518.8938 E, the capture's first fix, in Mercator metres;
    // the ship moves a few metres over the capture.
    NvMeterPos expected = {};
    const NvGeoPos geo = {-(37.0 + 47.0873 / 60.0), 175.0 + 18.8938 / 60.0};
    ASSERT_EQ(nv_DegrToMeter(&geo, &expected), KTX_SUCCESS);
    bool found = false;
    for (const NvMeterPos& at : StartupPositions()) {
        found = found || (std::abs(at.x - expected.x) < 200 && std::abs(at.y - expected.y) < 200);
    }
    EXPECT_TRUE(found) << "the start-up position at the ship's " << expected.x << ", " << expected.y;
}

} // namespace

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr uint16_t kWhite = 0xFFFF;

// An NMEA sentence with its checksum and line end.
std::string sentence(const std::string& body)
{
    uint8_t sum = 0;
    for (char c : body) {
        sum ^= static_cast<uint8_t>(c);
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// A receiver standing at `position` (NMEA latitude and longitude fields,
// 4530.0000 N 01015.0000 E unless given): `fixes` seconds of
// fixes (sent in about a third of a second each at 4800 baud), then `silent`
// comment lines, which the feed sends (about 30 a second) but no reader
// takes, as a receiver that has stopped. `motion` is the RMC's speed (kn)
// and course fields: a ship held at its place that reports way on it.
std::string standingReceiver(int fixes, int silent, const std::string& position = "4530.0000,N,01015.0000,E",
                             const std::string& motion = "0.0,90.0")
{
    std::string text;
    for (int second = 0; second < fixes; ++second) {
        char time[16];
        std::snprintf(time, sizeof time, "1200%02d.00", second % 60);
        text += sentence(std::string("GPRMC,") + time + ",A," + position + "," + motion + ",280221,,,A");
        text += sentence(std::string("GPGGA,") + time + "," + position + ",1,08,0.9,100.0,M,46.9,M,,");
    }
    for (int line = 0; line < silent; ++line) {
        text += "# no sentence\r\n";
    }
    return text;
}

// The NMEA position ("DDMM.MMMM,N,DDDMM.MMMM,E") of a place of the marine
// card, Mercator metres east and north of its start-up position (the
// outdoor card's too: both start at the settings' start-up position).
std::string marinePosition(int32_t east, int32_t north)
{
    const NvMeterPos metres = {SANDBOX_MARINE_START_X + east, SANDBOX_MARINE_START_Y + north};
    NvGeoPos geo = {};
    EXPECT_EQ(nv_MeterToDegr(&metres, &geo), KTX_SUCCESS);
    const auto part = [](double degrees, int width) {
        const double whole = std::floor(std::fabs(degrees));
        char text[24];
        std::snprintf(text, sizeof text, "%0*.0f%07.4f", width, whole, (std::fabs(degrees) - whole) * 60.0);
        return std::string(text);
    };
    return part(geo.lat, 2) + (geo.lat < 0 ? ",S," : ",N,") + part(geo.lon, 3) + (geo.lon < 0 ? ",W" : ",E");
}

// A capture's last second before its fix that lists satellites (a GGA and
// the sentences up to the next), repeated: a receiver that keeps seeing the
// same satellites at the same time, so the page stays still.
std::string beforeTheFix(const std::string& capture, int seconds)
{
    auto field = [](const std::string& line, int index) {
        size_t from = 0;
        for (int at = 0; at < index && from != std::string::npos; ++at) {
            from = line.find(',', from);
            from = from == std::string::npos ? from : from + 1;
        }
        return from == std::string::npos ? std::string() : line.substr(from, line.find_first_of(",*", from) - from);
    };
    std::ifstream in(capture);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind("$GP", 0) != 0) {
            continue;
        }
        const bool gga = line.rfind("$GPGGA,", 0) == 0;
        if ((line.rfind("$GPRMC,", 0) == 0 && field(line, 2) == "A") || (gga && field(line, 6) != "0")) {
            break;
        }
        lines.push_back(line);
    }
    // The seconds start at each GGA; the last that lists satellites is kept.
    std::string second;
    for (size_t at = 0; at < lines.size();) {
        size_t end = at + 1;
        while (end < lines.size() && lines[end].rfind("$GPGGA,", 0) != 0) {
            ++end;
        }
        std::string block;
        bool satellites = false;
        for (size_t line = at; line < end; ++line) {
            block += lines[line] + "\r\n";
            satellites = satellites || lines[line].rfind("$GPGSV,", 0) == 0;
        }
        if (satellites) {
            second = block;
        }
        at = end;
    }
    std::string text;
    for (int at = 0; at < seconds; ++at) {
        text += second;
    }
    return text;
}

// The start-up warning's red title.
bool startupWarning(const std::string& frame)
{
    if (frame.size() < static_cast<size_t>(kWidth * kHeight * 2)) {
        return false;
    }
    for (int y = 20; y < 40; ++y) {
        for (int x = 60; x < 180; ++x) {
            if (pixelAt(frame, x, y) == 0xF800) {
                return true;
            }
        }
    }
    return false;
}

// The satellites page: its grey separators across the screen under the
// title (row 23 from the top) and under the date (row 49).
bool satellitesPage(const std::string& frame)
{
    if (frame.size() < static_cast<size_t>(kWidth * kHeight * 2)) {
        return false;
    }
    constexpr uint16_t kSeparator = 0x8410;
    for (const int y : {23, 49}) {
        for (int x = 0; x < kWidth; x += 8) {
            if (pixelAt(frame, x, y) != kSeparator) {
                return false;
            }
        }
    }
    return true;
}

// The PLAN status bar: red across the bottom rows.
bool statusBar(const std::string& frame)
{
    return frame.size() >= static_cast<size_t>(kWidth * kHeight * 2) && pixelAt(frame, 4, kHeight - 4) == 0xF800 &&
           pixelAt(frame, kWidth - 4, kHeight - 4) == 0xF800;
}

// The plan cursor's cross-hair, drawn in exclusive or over the chart: a
// column that differs from its neighbours three pixels off on three rows in
// four above the ship (roads that cross it take the others), and a row that
// differs from the rows three pixels off across half the screen. Its column
// and row are those that differ most.
bool crossHairAt(const std::string& frame, int* column, int* row)
{
    if (frame.size() < static_cast<size_t>(kWidth * kHeight * 2)) {
        return false;
    }
    auto line = [&](int from, int to, auto differs, int needed, int* at) {
        int most = 0;
        for (int i = from; i < to; ++i) {
            const int differing = differs(i);
            if (differing > most) {
                most = differing;
                *at = i;
            }
        }
        return most >= needed;
    };
    const bool vertical = line(3, kWidth - 3, [&](int x) {
        int differing = 0;
        for (int y = 20; y < 140; ++y) {
            const uint16_t here = pixelAt(frame, x, y);
            differing += here != pixelAt(frame, x - 3, y) && here != pixelAt(frame, x + 3, y);
        }
        return differing;
    }, 90, column);
    const bool horizontal = line(3, kHeight - 3, [&](int y) {
        int differing = 0;
        for (int x = 0; x < kWidth; ++x) {
            const uint16_t here = pixelAt(frame, x, y);
            differing += here != pixelAt(frame, x, y - 3) && here != pixelAt(frame, x, y + 3);
        }
        return differing;
    }, kWidth / 2, row);
    return vertical && horizontal;
}

bool crossHair(const std::string& frame)
{
    int column = 0, row = 0;
    return crossHairAt(frame, &column, &row);
}

// The skier, the ski program's ship, upright on the land colour: its two
// blue skis, two rows each, one pair five rows below the other with no blue
// between them, across its 24 columns. The middle of the skis, where the
// ship's position is.
bool skierAt(const std::string& frame, int* x, int* y)
{
    if (frame.size() < static_cast<size_t>(kWidth * kHeight * 2)) {
        return false;
    }
    constexpr uint16_t kSkis = 0x001F;
    constexpr int kHalf = 12;
    auto blue = [&](int left, int row, int* sum) {
        int count = 0;
        for (int column = left; column < left + 2 * kHalf; ++column) {
            if (pixelAt(frame, column, row) == kSkis) {
                ++count;
                *sum += column;
            }
        }
        return count;
    };
    for (int top = 0; top + 7 <= kHeight; ++top) {
        for (int left = 0; left + 2 * kHalf <= kWidth; ++left) {
            int sum = 0, skis = 0, between = 0;
            bool pair = true;
            for (const int row : {0, 1, 5, 6}) {
                const int count = blue(left, top + row, &sum);
                pair = pair && count >= 12;
                skis += count;
            }
            int unused = 0;
            for (const int row : {2, 3, 4}) {
                between += blue(left, top + row, &unused);
            }
            if (pair && between == 0) {
                *x = sum / skis;
                *y = top + 3;
                return true;
            }
        }
    }
    return false;
}

// The rows where the longitude window stands, above or below the cursor:
// the screen's top, or the chart's bottom over the 40 rows of the plan
// window (whose distance from the ship changes while the ship moves).
std::string coordinateBands(const std::string& frame)
{
    const size_t band = static_cast<size_t>(kWidth) * 20 * 2;
    const size_t planWindow = static_cast<size_t>(kWidth) * 40 * 2;
    if (frame.size() < band * 16) {
        return "";
    }
    return frame.substr(0, band) + frame.substr(frame.size() - planWindow - band, band);
}

// NAV: the chart without the start-up screens, the status bar or the cursor.
bool navScreen(const std::string& frame)
{
    return frame.size() >= static_cast<size_t>(kWidth * kHeight * 2) && !startupWarning(frame) &&
           !satellitesPage(frame) && !statusBar(frame) && !crossHair(frame);
}

// PLAN with a fix: the cursor and its coordinate windows, no status bar.
bool coordinateWindows(const std::string& frame) { return !statusBar(frame) && crossHair(frame); }

// The brightness popup: white beside its navy bar, which is full at the
// sandbox's level 9.
bool brightnessPopup(const std::string& frame)
{
    return frame.size() >= static_cast<size_t>(kWidth * kHeight * 2) && pixelAt(frame, 70, 100) == kWhite &&
           pixelAt(frame, 170, 230) == kWhite && pixelAt(frame, 119, 190) == 0x0010;
}

// The 3D view: a sky of one blue across its top, and below it terrain
// shaded in many colours.
bool threeDView(const std::string& frame)
{
    if (frame.size() < static_cast<size_t>(kWidth * kHeight * 2)) {
        return false;
    }
    const uint16_t sky = pixelAt(frame, 0, 2);
    const int red = sky >> 11;
    const int green = (sky >> 5) & 0x3F;
    const int blue = sky & 0x1F;
    if (red >= blue || 2 * blue <= green) {
        return false;
    }
    for (int x = 0; x < kWidth; ++x) {
        if (pixelAt(frame, x, 2) != sky) {
            return false;
        }
    }
    std::vector<uint16_t> colours;
    int skyPixels = 0;
    for (int y = 100; y < kHeight - 58; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint16_t pixel = pixelAt(frame, x, y);
            skyPixels += pixel == sky;
            if (std::find(colours.begin(), colours.end(), pixel) == colours.end()) {
                colours.push_back(pixel);
            }
        }
    }
    return colours.size() >= 16 && skyPixels < (kHeight - 58 - 100) * kWidth / 2;
}

// A help line over the chart's bottom rows (the port services' or the
// stations'): grey across the screen above the plan window. Its text may
// cross the middle of the band (a current station's line does), so the
// middle is looked at only under the text.
bool helpLine(const std::string& frame)
{
    if (frame.size() < static_cast<size_t>(kWidth * kHeight * 2)) {
        return false;
    }
    for (const int y : {266, 272, 278}) {
        for (const int x : {2, 120, 237}) {
            if ((x != 120 || y == 278) && pixelAt(frame, x, y) != 0xBDF7) {
                return false;
            }
        }
    }
    return true;
}

// A full-screen page on grey (the tide window among them).
bool greyPage(const std::string& frame)
{
    return frame.size() >= static_cast<size_t>(kWidth * kHeight * 2) && pixelAt(frame, 2, 2) == 0xBDF7 &&
           pixelAt(frame, 237, 2) == 0xBDF7 && pixelAt(frame, 2, 200) == 0xBDF7 && pixelAt(frame, 237, 200) == 0xBDF7;
}

// The K5_ski run (or another outdoor program's) in the sandbox, watched
// through its frame buffer.
class PcRun : public OutdoorProgram {
protected:
    void TearDown() override
    {
        if (tool_ > 0) {
            kill(tool_, SIGTERM);
            EXPECT_EQ(waitFor(tool_, 10s), 128 + SIGTERM);
            EXPECT_EQ(Read("/dev/tty0"), "");  // no halt screen
        }
        OutdoorProgram::TearDown();
    }

    // A run after an earlier one starts from a black screen, so that the
    // earlier run's last picture is not taken for this one's.
    void Start(const std::vector<std::string>& options = {}, const char* program = "K5_ski")
    {
        const std::string screen = Read("/dev/fb");
        if (!screen.empty()) {
            ASSERT_TRUE(Write("/dev/fb", std::string(screen.size(), '\0')));
        }
        tool_ = Run(program, options);
    }

    // Polls the frame buffer until `shown` holds for it (false after the limit).
    template <typename Shown>
    bool Await(Shown shown, std::chrono::milliseconds limit = 10s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!shown(Read("/dev/fb"))) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    // The frame once its rows from top to bottom (all when bottom is -1)
    // have not changed for a while (the windows drawn).
    std::string Settled(std::chrono::milliseconds quiet = 400ms, std::chrono::milliseconds limit = 10s,
                        int32_t top = 0, int32_t bottom = -1)
    {
        const size_t from = static_cast<size_t>(kWidth) * top * 2;
        const size_t length = bottom < 0 ? std::string::npos : static_cast<size_t>(kWidth) * (bottom - top) * 2;
        auto watched = [&](const std::string& frame) { return frame.size() < from ? "" : frame.substr(from, length); };
        const auto end = std::chrono::steady_clock::now() + limit;
        std::string frame = Read("/dev/fb");
        auto since = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < end && std::chrono::steady_clock::now() - since < quiet) {
            std::this_thread::sleep_for(20ms);
            std::string now = Read("/dev/fb");
            if (watched(now) != watched(frame)) {
                since = std::chrono::steady_clock::now();
            }
            frame = std::move(now);
        }
        return frame;
    }

    void Keys(std::vector<std::string> words)
    {
        words.insert(words.begin(), {"key", root_});
        auto [status, errors] = Tool(words);
        EXPECT_EQ(status, 0) << errors;
    }

    // The start-up warning left for the satellites page, where the fix
    // takes the start-up to NAV by itself, at the start range (as PAGE with
    // a fix would). Leaving the page before the fix would open PLAN, and the
    // fix's return would take it to NAV at 0.125 NM: the screens compared
    // with references would depend on when the fix came.
    void ReachNav()
    {
        ASSERT_TRUE(Await(startupWarning, kRunStartLimit)) << "the start-up warning";
        Keys({"PAGE"});
        // A page still being drawn under load is none of the screens that
        // navScreen rules out: NAV is the one that stays so once drawn.
        const auto end = std::chrono::steady_clock::now() + 60s;
        bool reached = false;
        while (!reached && std::chrono::steady_clock::now() < end) {
            ASSERT_TRUE(Await(navScreen, 60s)) << "NAV after the fix";
            std::this_thread::sleep_for(1s);
            reached = navScreen(Settled(400ms, 5s));
        }
        ASSERT_TRUE(reached) << "NAV after the fix, drawn";
    }

    // The frame buffer taken with the screenshot tool, compared with its
    // reference in reference/.
    // The screen, or its rows [top, bottom), against a reference picture.
    // A still screen may be a stage of a longer draw (the coarse chart
    // before the region chart under load): shots are taken until one
    // matches the reference or 20 s have passed, and the last is compared.
    // A rewrite of the references waits for a longer stillness instead.
    // Columns [left, right) only, when right is not -1.
    // A frame-buffer file given instead of the screen is compared once.
    void CompareScreen(const std::string& name, int32_t top = 0, int32_t bottom = -1, int32_t left = 0,
                       int32_t right = -1, const std::string& frameBuffer = "")
    {
        const std::string reference = std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png";
        const bool rewrite = std::getenv("K5_UPDATE_REFERENCES") != nullptr;
        Rgb565Image expected;
        std::string error;
        const bool known = !rewrite && scr_ReadPng(reference, &expected, &error);
        const auto end = std::chrono::steady_clock::now() + 20s;
        Rgb565Image rows;
        do {
            if (frameBuffer.empty()) {
                Settled(rewrite ? 2s : 400ms, 10s, top, bottom);
            }
            const std::string png = Path("/tmp/" + name + ".png");
            const pid_t shot = spawn(built({K5_SCREENSHOT_TOOL, png, frameBuffer.empty() ? Path("/dev/fb") : frameBuffer}));
            ASSERT_EQ(waitFor(shot, 10s), 0);
            Rgb565Image image;
            ASSERT_TRUE(scr_ReadPng(png, &image, &error)) << error;
            const int32_t last = bottom < 0 ? image.height : bottom;
            ASSERT_TRUE(0 <= top && top < last && last <= image.height);
            const int32_t rightmost = right < 0 ? image.width : right;
            ASSERT_TRUE(0 <= left && left < rightmost && rightmost <= image.width);
            rows = {rightmost - left, last - top, {}};
            for (int32_t y = top; y < last; ++y) {
                const auto row = image.pixels.begin() + y * image.width;
                rows.pixels.insert(rows.pixels.end(), row + left, row + rightmost);
            }
        } while (known && frameBuffer.empty() && rows.pixels != expected.pixels &&
                 std::chrono::steady_clock::now() < end);
        scr_CompareWithReference(rows, reference, name);
    }

    // Without a fix, with the 3D window on: PAGE from the start-up warning
    // shows the satellites page, PAGE again PLAN with the status bar, and
    // leaving the satellites page once more opens the 3D view at the cursor
    // above the bar.
    void OpenTheViewOverPlan(const char* program)
    {
        Start({}, program);
        ASSERT_TRUE(Await(startupWarning, kRunStartLimit)) << "the start-up warning";
        Keys({"PAGE"});
        ASSERT_TRUE(Await(satellitesPage)) << "the satellites page";
        Keys({"PAGE"});
        ASSERT_TRUE(Await([](const std::string& frame) { return statusBar(frame) && !threeDView(frame); }))
            << "PLAN with the status bar";
        Keys({"PAGE"});
        ASSERT_TRUE(Await(satellitesPage)) << "the satellites page again";
        Keys({"PAGE"});
        ASSERT_TRUE(Await([](const std::string& frame) { return statusBar(frame) && threeDView(frame); }, 60s))
            << "the 3D view above the status bar";
    }

    // PAGE in that view gives back PLAN: the chart and the status bar, none
    // of the satellites page left under the coordinate windows, and so it
    // stays.
    void LeaveTheViewOfPlan(const char* program)
    {
        OpenTheViewOverPlan(program);
        if (HasFatalFailure()) {
            return;
        }
        Keys({"PAGE"});
        auto plan = [](const std::string& frame) {
            return statusBar(frame) && !threeDView(frame) && !satellitesPage(frame);
        };
        EXPECT_TRUE(Await(plan, 20s)) << "PLAN after the 3D view";
        std::this_thread::sleep_for(3s);
        EXPECT_TRUE(plan(Settled(800ms))) << "PLAN still, with no satellites page over its chart";
    }

    // Ends the run with SIGTERM, as the TearDown does.
    void Stop()
    {
        kill(tool_, SIGTERM);
        EXPECT_EQ(waitFor(tool_, 10s), 128 + SIGTERM);
        tool_ = -1;
    }

    // K5_svx on the feed file, once to lay out its flash, then with the
    // settings given, zoomed in from NAV's start range by the presses given
    // and its chart compared with the picture.
    void CompareMarineChartAfterZooms(const std::string& feed, const std::vector<std::pair<size_t, int32_t>>& words,
                                      const std::vector<std::pair<size_t, double>>& doubles, int presses,
                                      const char* picture)
    {
        Start({"--nmea", feed}, "K5_svx");
        ASSERT_TRUE(Await(startupWarning, kRunStartLimit)) << "the start-up warning";
        Stop();
        SetSettings(words, doubles, true);
        Start({"--nmea", feed}, "K5_svx");
        ReachNav();
        ZoomIn(presses);
        CompareScreen(picture, 0, kNavChartRows);
        Stop();
    }

    // ZOOM+ pressed the times given, each picture of the chart waited for.
    void ZoomIn(int presses)
    {
        for (int press = 0; press < presses; ++press) {
            Keys({"ZOOM+"});
            Settled(800ms, 10s, 0, kNavChartRows);
        }
    }

    // The feed "/tmp/site.nmea" of a receiver standing 40 m east and north
    // of the card's port or station named.
    void StandBy(const std::string& name)
    {
        const std::vector<SandboxPort> sites = sandbox_MarinePorts();
        const auto site = std::find_if(sites.begin(), sites.end(), [&](const SandboxPort& s) { return s.name == name; });
        ASSERT_NE(site, sites.end()) << name;
        const std::string at = marinePosition(site->x - SANDBOX_MARINE_START_X + 40, site->y - SANDBOX_MARINE_START_Y + 40);
        ASSERT_TRUE(Write("/tmp/site.nmea", standingReceiver(3600, 0, at)));
    }

    // K5_svx with the ship standing 40 m east and north of the card's port
    // or station named, zoomed in to 1/2 NM: in PLAN the cursor key, pressed
    // again and again, takes the cursor off the route's start at the ship
    // onto the site's icon, whose help line shows.
    void CursorOntoTheSite(const std::string& name, const char* key)
    {
        ASSERT_NO_FATAL_FAILURE(StandBy(name));
        Start({"--nmea", Path("/tmp/site.nmea")}, "K5_svx");
        ReachNav();
        ZoomIn(10);
        Keys({"UP"});
        ASSERT_TRUE(Await(coordinateWindows)) << "PLAN with the cursor";
        bool help = false;
        for (int press = 0; press < 30 && !help; ++press) {
            Keys({key});
            help = Await(helpLine, 1500ms);
        }
        ASSERT_TRUE(help) << "the help line of " << name;
    }

    // Words of the settings page in both flash blocks, as a user's setup
    // leaves them; a run that reached the start-up warning has laid the
    // blocks out. The settings page follows each block's 4-byte tag.
    // Doubles are stored with their more significant word first. The
    // marine program keeps its settings in the first pair of blocks.
    void SetSettings(const std::vector<std::pair<size_t, int32_t>>& words,
                     const std::vector<std::pair<size_t, double>>& doubles = {}, bool marine = false)
    {
        const char* outdoor[] = {"/mnt/NAND/Backup_block_3", "/mnt/NAND/Backup_block_4"};
        const char* marineBlocks[] = {"/mnt/NAND/Backup_block_1", "/mnt/NAND/Backup_block_2"};
        for (const char* block : marine ? marineBlocks : outdoor) {
            std::string bytes = Read(block);
            ASSERT_GE(bytes.size(), 4096u) << block;
            for (const auto& [offset, value] : words) {
                std::memcpy(bytes.data() + 4 + offset, &value, sizeof value);
            }
            for (const auto& [offset, value] : doubles) {
                uint64_t bits = 0;
                std::memcpy(&bits, &value, sizeof bits);
                const uint32_t halves[2] = {static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits)};
                std::memcpy(bytes.data() + 4 + offset, halves, sizeof halves);
            }
            ASSERT_TRUE(Write(block, bytes));
        }
    }

    // Presses ZOOM- until the press that changes only the top rows: the
    // zoom-level warning at the end of the ladder, shown while the key is
    // held. The navigation data strip at the bottom, whose clock ticks, is
    // left out of the comparison.
    bool HoldZoomOutAtTheEnd()
    {
        for (int press = 0; press < 24; ++press) {
            const std::string before = Settled(400ms, 10s, 0, kNavChartRows);
            Keys({"ZOOM-:down"});
            const std::string after = Settled(800ms, 10s, 0, kNavChartRows);
            const size_t top = static_cast<size_t>(kWidth) * kTopRows * 2;
            const size_t chart = static_cast<size_t>(kWidth) * (kHeight - kTopRows - kNavStripRows) * 2;
            if (after.size() == before.size() && after.size() > top + chart &&
                after.compare(0, top, before, 0, top) != 0 && after.compare(top, chart, before, top, chart) == 0) {
                return true;
            }
            Keys({"ZOOM-:up"});
        }
        return false;
    }

    // The card's simulator files: 10 kn on 090 for an hour.
    SimConfig SimulateEastAtTenKnots()
    {
        SimConfig config;
        config.blocks = {{"HEADING 90\xB0", "SHIP_SPEED 10", "CONTINUE 3600"}};
        std::filesystem::create_directories(Path("/mnt/UPDATE/log"));
        EXPECT_TRUE(Write("/mnt/UPDATE/log/simul.cnf", simfiles_Config(config)));
        EXPECT_TRUE(Write("/mnt/UPDATE/log/simul.flg", ""));
        return config;
    }

    static constexpr int kTopRows = 48;
    // NAV's navigation data strip at the bottom shows the receiver's clock,
    // which ticks: NAV's pictures end above it (the strip's own pictures
    // are the front end's).
    static constexpr int kNavStripRows = 58;
    static constexpr int kNavChartRows = kHeight - kNavStripRows;
    pid_t tool_ = -1;
};

// A moving receiver's capture: the start leaves for NAV (no status bar,
// no cursor), and a cursor key goes to
// PLAN with the cursor, at the ship, in the coordinate windows, which stay
// while the ship moves on and change with the cursor.
TEST_F(PcRun, AMovingFeedReachesNavAndACursorKeyShowsTheCursorPosition)
{
    const std::string capture = std::string(K5_TEST_SOURCE_DIR) + "/../../backend/tests/data/nmea/haicom-305N.log";
    Start({"--nmea", capture});
    ReachNav();
    std::this_thread::sleep_for(1500ms);  // fixes come in: NAV opens no window of its own
    EXPECT_TRUE(navScreen(Settled()));
    Keys({"UP"});
    ASSERT_TRUE(Await(coordinateWindows)) << "the coordinate windows";
    const std::string windows = coordinateBands(Settled());
    std::this_thread::sleep_for(1500ms);  // the ship moves on, the cursor stays
    EXPECT_TRUE(coordinateBands(Settled()) == windows) << "the windows kept";
    // LEFT moves the cursor west: the longitude window changes.
    Keys({"LEFT"});
    EXPECT_TRUE(Await([&](const std::string& f) { return coordinateWindows(f) && coordinateBands(f) != windows; }))
        << "the cursor's new longitude";
}

// The marine program from the sandbox: its start-up warning with the
// marine text, then the chart in NAV once the fix has come.
TEST_F(PcRun, TheMarineProgramShowsItsWarningThenTheChart)
{
    // A standing receiver: a recorded drive would move the ship by as much
    // as the run is late.
    ASSERT_TRUE(Write("/tmp/standing.nmea", standingReceiver(3600, 0)));
    Start({"--nmea", Path("/tmp/standing.nmea")}, "K5_svx");
    ASSERT_TRUE(Await(startupWarning, kRunStartLimit)) << "the start-up warning";
    CompareScreen("marine_warning");
    ReachNav();
    CompareScreen("marine_nav", 0, kNavChartRows);
}

// The marine program-mode window by its keys: from the main menu's setup
// item down into the setup rows, "Mode" opens it on the marine row; down to
// the road program's row, which a road program in the flash makes ask to
// hand over (warning 60), and ENTER on the warning ends the program with the
// road program's code.
TEST_F(PcRun, TheMarineProgramModeHandsOverToTheRoadProgram)
{
    std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
    ASSERT_TRUE(Write("/mnt/NAND/RVX_check", "installed\n"));
    ASSERT_TRUE(Write("/mnt/NAND/rvx/K5_rvx", "installed\n"));
    ASSERT_TRUE(Write("/tmp/standing.nmea", standingReceiver(3600, 0)));
    Start({"--nmea", Path("/tmp/standing.nmea")}, "K5_svx");
    ReachNav();
    const std::string nav = Settled();
    Keys({"GOTO", "wait:600", "RIGHT", "wait:600", "DOWN", "wait:600", "ENTER", "wait:600", "DOWN", "wait:300",
          "DOWN", "wait:300", "DOWN", "wait:300", "ENTER"});
    ASSERT_TRUE(Await([&](const std::string& frame) { return frame != nav; })) << "the warning";
    Keys({"wait:1000", "ENTER"});
    constexpr int kRoadProgram = 100;  // the hand-over code the launcher reads
    EXPECT_EQ(waitFor(tool_, 60s), kRoadProgram);
    tool_ = -1;
}

// The marine chart by the card's ports at the start-up position, the ship
// held there making 5 kn on 060: its heading vector to the edge of the
// plane and the port icons with their arrows, by day and at night, north
// up (rotation off) and course up (rotation on up to the view's range).
TEST_F(PcRun, TheMarineChartByThePortsByDayAndNightUprightAndTurned)
{
    ASSERT_TRUE(Write("/tmp/harbour.nmea", standingReceiver(3600, 0, "4352.5198,N,01015.0848,E", "5.0,60.0")));
    // The marine settings page's offsets.
    constexpr size_t kRotation = 1024, kRotationLimit = 1028, kDisplayMode = 1060;
    constexpr int32_t kRotationOff = 1, kRotationOn = 2, kDay = 1, kNight = 2;
    const struct {
        const char* name;
        int32_t mode, rotation;
    } views[] = {
        {"marine_ports_day", kDay, kRotationOff},
        {"marine_ports_night", kNight, kRotationOff},
        {"marine_ports_day_turned", kDay, kRotationOn},
        {"marine_ports_night_turned", kNight, kRotationOn},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        // The ports show from 2 NM down: the rotation's limit there too;
        // 512 NM down to 2 NM.
        CompareMarineChartAfterZooms(Path("/tmp/harbour.nmea"), {{kRotation, view.rotation}, {kDisplayMode, view.mode}},
                                     {{kRotationLimit, 2.0}}, 8, view.name);
    }
}

// The simulator at 10 kn on 090: the start leaves for NAV, and the ship's
// position moves east, as the flash backup's start-up position shows after
// the shutdown.
TEST_F(PcRun, TheSimulatorReachesNavAndMovesTheShipEast)
{
    const SimConfig config = SimulateEastAtTenKnots();
    Start();
    ReachNav();
    Keys({"UP"});
    ASSERT_TRUE(Await(coordinateWindows)) << "the coordinate windows";
    const int ended = ShutDown(tool_);
    tool_ = -1;
    ASSERT_EQ(ended, 0) << "the shutdown ends the program";
    NvMeterPos start = {};
    const NvGeoPos geo = {config.latitude, config.longitude};
    ASSERT_EQ(nv_DegrToMeter(&geo, &start), KTX_SUCCESS);
    // Several seconds at 5.1 m/s: east by more than 10 m, no way north.
    bool moved = false;
    for (const NvMeterPos& at : StartupPositions()) {
        moved = moved || (at.x > start.x + 10 && at.x < start.x + 2000 && std::abs(at.y - start.y) < 30);
    }
    EXPECT_TRUE(moved) << "east of the start " << start.x << ", " << start.y;
}

// A standing receiver: NAV shows the ship on the card's chart; a cursor key
// goes to PLAN with the cursor on the ship, and the cursor keys move the
// coordinate windows.
TEST_F(PcRun, ThePlanCoordinateWindowsFollowTheCursorKeys)
{
    ASSERT_TRUE(Write("/tmp/standing.nmea", standingReceiver(3600, 0)));
    Start({"--nmea", Path("/tmp/standing.nmea")});
    ReachNav();
    CompareScreen("nav_ship", 0, kNavChartRows);
    Keys({"UP"});
    ASSERT_TRUE(Await(coordinateWindows)) << "the coordinate windows";
    const std::string windows = coordinateBands(Settled());
    Keys({"RIGHT", "RIGHT"});
    EXPECT_TRUE(Await([&](const std::string& f) { return coordinateWindows(f) && coordinateBands(f) != windows; }))
        << "the windows at the cursor's new place";
    CompareScreen("plan_cursor");
}

// The zoom-level warning over NAV at the top of the range ladder, in
// English, then after the settings language is set to German (3).
TEST_F(PcRun, TheZoomLevelWarningAtTheEndOfTheLadderInEnglishAndGerman)
{
    ASSERT_TRUE(Write("/tmp/standing.nmea", standingReceiver(3600, 0)));
    for (const char* language : {"english", "german"}) {
        Start({"--nmea", Path("/tmp/standing.nmea")});
        ReachNav();
        ASSERT_TRUE(HoldZoomOutAtTheEnd()) << language;
        CompareScreen(std::string("zoom_levels_nav_") + language, 0, kNavChartRows);
        Keys({"ZOOM-:up"});
        Stop();
        SetSettings({{0, 3}});
    }
}

// PWR held: the short press's brightness popup, then the shutdown
// countdown over it.
TEST_F(PcRun, TheShutdownCountdownWhilePwrIsHeld)
{
    ASSERT_TRUE(Write("/tmp/standing.nmea", standingReceiver(3600, 0)));
    Start({"--nmea", Path("/tmp/standing.nmea")});
    ReachNav();
    const auto chart = [](const std::string& frame) { return frame.substr(0, size_t{kWidth} * kNavChartRows * 2); };
    const std::string nav = chart(Settled());
    // Held 1.7 s: the repeats open the countdown after a second, and the
    // release closes it before its second ends the program. The frame that
    // stood 200 ms meanwhile is the countdown's.
    const pid_t held = spawn(built({K5_SANDBOX_TOOL, "key", root_, "PWR:down", "wait:1700", "PWR:up"}));
    std::string countdown, last;
    auto since = std::chrono::steady_clock::now();
    for (int status = 0; waitpid(held, &status, WNOHANG) != held;) {
        const std::string frame = Read("/dev/fb");
        if (chart(frame) != last) {
            last = chart(frame);
            since = std::chrono::steady_clock::now();
        } else if (last != nav && !brightnessPopup(frame) && std::chrono::steady_clock::now() - since > 200ms) {
            countdown = frame;
        }
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_FALSE(countdown.empty()) << "the countdown";
    ASSERT_TRUE(Write("/tmp/countdown.fb", countdown));
    CompareScreen("shutdown_countdown", 0, kNavChartRows, 0, -1, Path("/tmp/countdown.fb"));
    EXPECT_NE(waitpid(tool_, nullptr, WNOHANG), tool_) << "the program still runs";
}

// Pixel bounds of a shape.
struct Bounds {
    int count = 0, left = kWidth, right = -1, top = kHeight, bottom = -1;
    void add(int x, int y)
    {
        ++count;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The north arrow in the top left corner: patches of the ship's colour that
// stand clear of the corner's edges (the chart's red road lines run across
// them). The corner starts below the battery icon (rows 13-22), which cuts
// a road line running under it.
bool northArrow(const std::string& frame, Bounds* arrow)
{
    constexpr int kRight = 60, kTop = 23, kBottom = 70;
    if (frame.size() < static_cast<size_t>(kWidth * kHeight * 2)) {
        return false;
    }
    std::vector<bool> seen(static_cast<size_t>(kRight * kBottom), false);
    Bounds found;   // the patches together: the arrow's letter splits it
    for (int y0 = kTop; y0 < kBottom; ++y0) {
        for (int x0 = 0; x0 < kRight; ++x0) {
            if (seen[y0 * kRight + x0] || pixelAt(frame, x0, y0) != 0xE041) {
                continue;
            }
            Bounds patch;
            std::vector<std::pair<int, int>> open = {{x0, y0}};
            seen[y0 * kRight + x0] = true;
            while (!open.empty()) {
                auto [x, y] = open.back();
                open.pop_back();
                patch.add(x, y);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && nx < kRight && ny >= kTop && ny < kBottom && !seen[ny * kRight + nx] &&
                            pixelAt(frame, nx, ny) == 0xE041) {
                            seen[ny * kRight + nx] = true;
                            open.push_back({nx, ny});
                        }
                    }
                }
            }
            if (patch.width() <= 32 && patch.height() <= 32 && patch.left > 0 && patch.right < kRight - 1 &&
                patch.top > kTop && patch.bottom < kBottom - 1) {
                found.add(patch.left, patch.top);
                found.add(patch.right, patch.bottom);
                found.count += patch.count - 2;
            }
        }
    }
    *arrow = found;
    return found.count >= 40 && found.width() <= 40 && found.height() <= 40;
}

// The simulator at 10 kn on 090 with the chart rotation on: zoomed in to
// the rotation's range limit (0.5 NM), NAV turns the chart course-up, the
// north arrow pointing across the screen and the ship icon up.
TEST_F(PcRun, TheSimulatorTurnsTheChartCourseUpWithTheNorthArrow)
{
    Start();
    ASSERT_TRUE(Await(startupWarning, kRunStartLimit));
    Stop();
    SetSettings({{3672, 2}});
    SimulateEastAtTenKnots();
    Start();
    ReachNav();
    Bounds arrow;
    ASSERT_FALSE(northArrow(Settled(), &arrow)) << "north up at the start range";
    std::string frame;
    for (int press = 0; press < 20 && !northArrow(frame = Settled(800ms), &arrow); ++press) {
        Keys({"ZOOM+"});
    }
    ASSERT_TRUE(northArrow(frame, &arrow)) << "the north arrow";
    EXPECT_GT(arrow.width(), arrow.height()) << "north lies to the left of a course east";
    // The ship icon's blue lines (no chart colour) run along its course: up
    // the screen.
    Bounds ship;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (pixelAt(frame, x, y) == 0x001F) {
                ship.add(x, y);
            }
        }
    }
    ASSERT_GT(ship.count, 0) << "the ship icon";
    EXPECT_GT(ship.height(), ship.width()) << "the ship icon points up";
}

// The screens of a standing receiver, compared with their references.
TEST_F(PcRun, TheBrightnessPopupAfterAShortPwrPress)
{
    ASSERT_TRUE(Write("/tmp/standing.nmea", standingReceiver(3600, 0)));
    Start({"--nmea", Path("/tmp/standing.nmea")});
    ReachNav();
    Keys({"PWR:down", "wait:100", "PWR:up"});
    ASSERT_TRUE(Await(brightnessPopup)) << "the popup";
    CompareScreen("brightness_popup", 0, kNavChartRows);
}

// A start at once after a run was stopped with SIGTERM: the receiver's
// capture takes the new run out of "No Input" to the fix.
TEST_F(PcRun, AStartAtOnceAfterSigtermReachesTheFix)
{
    const std::string capture = std::string(K5_TEST_SOURCE_DIR) + "/../../backend/tests/data/nmea/bu353s4.log";
    Start({"--nmea", capture});
    ASSERT_TRUE(Await(startupWarning, kRunStartLimit)) << "the first run's start-up warning";
    Stop();
    Start({"--nmea", capture});
    ReachNav();
}

// The card's trails and cableway by the standing receiver at 1 NM: the
// hiking program, after its own start-up warning, draws the hiking trails,
// other trails and the cableway in the standard chart details, by the
// hiking line rules; the ski program's standard details leave them all out.
TEST_F(PcRun, TheTrailsByTheStandingReceiverInEachOutdoorProgram)
{
    ASSERT_TRUE(Write("/tmp/standing.nmea", standingReceiver(3600, 0)));
    for (const char* program : {"K5_hike", "K5_ski"}) {
        SCOPED_TRACE(program);
        const std::string name = program == std::string("K5_hike") ? "hike" : "ski";
        Start({"--nmea", Path("/tmp/standing.nmea")}, program);
        ASSERT_TRUE(Await(startupWarning, kRunStartLimit)) << "the start-up warning";
        if (name == "hike") {
            CompareScreen("hike_startup_warning");
        }
        ReachNav();
        // 512 NM down to 1 NM.
        ZoomIn(9);
        CompareScreen(name + "_nav_trails", 0, kNavChartRows);
        Stop();
    }
}

TEST_F(PcRun, PlanWithTheStatusBarAfterTheFixIsLost)
{
    // About ten seconds of fixes, then minutes of silence.
    ASSERT_TRUE(Write("/tmp/stopping.nmea", standingReceiver(30, 6000)));
    Start({"--nmea", Path("/tmp/stopping.nmea")});
    ReachNav();
    ASSERT_TRUE(Await(statusBar, 30s)) << "the status bar";
    CompareScreen("plan_fix_lost");
}

// Before the fix, PAGE leaves the start-up warning for the satellites page:
// the satellites the receiver sees, their signal bars and places in the sky,
// the receiver's date, time and last position, and no speed or course.
TEST_F(PcRun, TheSatellitesPageBeforeTheFix)
{
    const std::string capture = std::string(K5_TEST_SOURCE_DIR) + "/../../backend/tests/data/nmea/haicom-305N.log";
    ASSERT_TRUE(Write("/tmp/nofix.nmea", beforeTheFix(capture, 3600)));
    Start({"--nmea", Path("/tmp/nofix.nmea")});
    ASSERT_TRUE(Await(startupWarning, kRunStartLimit)) << "the start-up warning";
    Keys({"PAGE"});
    // The page is complete once the receiver's satellite sentences have
    // been taken: the bars of the three satellites heard, runs of rows with navy
    // across the signal column (its grid lines are single rows).
    auto listed = [](const std::string& frame) {
        if (!satellitesPage(frame)) {
            return false;
        }
        int bars = 0;
        int run = 0;
        for (int y = 100; y < 290; ++y) {
            int navy = 0;
            for (int x = 48; x < 96; ++x) {
                navy += pixelAt(frame, x, y) == 0x0010;
            }
            run = navy >= 20 ? run + 1 : 0;
            bars += run == 5;
        }
        // Then the receiver's date: its text in the date box, which
        // holds about 50 pixels of dashes while there is none.
        int date = 0;
        for (int y = 28; y < 46; ++y) {
            for (int x = 12; x < 115; ++x) {
                date += pixelAt(frame, x, y) <= 0x0010;
            }
        }
        return bars == 3 && date > 80;
    };
    ASSERT_TRUE(Await(listed, 60s)) << "the satellites and the date";
    CompareScreen("satellites_no_fix");
}

// The sandbox's stored settings have the 3D window on: PAGE in NAV opens
// the 3D view over the card's terrain, and PAGE again gives back NAV's
// chart as it was before, the map outlines of the arrival in NAV included.
TEST_F(PcRun, TheSandboxsThreeDWindowOpensFromNavAndNavComesBackAsItWas)
{
    // The settings' start-up position, where the card's terrain lies.
    ASSERT_TRUE(Write("/tmp/terrain.nmea", standingReceiver(3600, 0, "4352.5198,N,01015.0848,E")));
    Start({"--nmea", Path("/tmp/terrain.nmea")});
    ReachNav();
    const size_t chartBytes = static_cast<size_t>(kWidth) * kNavChartRows * 2;
    const std::string chart = Settled(400ms, 10s, 0, kNavChartRows).substr(0, chartBytes);
    Keys({"PAGE"});
    ASSERT_TRUE(Await(threeDView, 30s)) << "the 3D view";
    // The terrain around the standing ship once its tiles and textures are
    // in (the strip's clock ticks).
    CompareScreen("view3d_sandbox", 0, kHeight - kNavStripRows);
    Keys({"PAGE"});
    EXPECT_TRUE(Await([&](const std::string& frame) { return frame.compare(0, chartBytes, chart) == 0; }, 20s))
        << "NAV's chart as before the 3D view";
}

// The 3D view as a user reaches it on a device where it is off: the 3D
// window switched on in the window layout setup (GOTO, Setup, Windows,
// "3D Window" to On), the settings backup keeping it, and PAGE in NAV
// opening the view over the card's terrain with the navigation data below
// it; PAGE again goes back to NAV. Tile arrival varies the terrain's
// frames: the navigation data's speed and altitude boxes are compared (its
// clock ticks), the terrain is checked drawn.
TEST_F(PcRun, TheWindowLayoutSetupTurnsOnTheThreeDViewOfNav)
{
    // The settings' start-up position, where the card's terrain lies.
    ASSERT_TRUE(Write("/tmp/terrain.nmea", standingReceiver(3600, 0, "4352.5198,N,01015.0848,E")));
    Start();
    ASSERT_TRUE(Await(startupWarning, kRunStartLimit)) << "the start-up warning";
    Stop();
    SetSettings({{3816, 1}});  // the 3D window off, as a fresh device has it
    Start({"--nmea", Path("/tmp/terrain.nmea")});
    ReachNav();
    for (const char* block : {"/mnt/NAND/Backup_block_3", "/mnt/NAND/Backup_block_4"}) {
        const std::string bytes = Read(block);
        int32_t word = 0;
        ASSERT_GE(bytes.size(), 4 + 3816 + sizeof word) << block;
        std::memcpy(&word, bytes.data() + 4 + 3816, sizeof word);
        EXPECT_EQ(word, 1) << block << ": the sandbox keeps the device's own backup";
    }
    // NAV's chart, which the setup leaves as it was.
    const size_t chartBytes = static_cast<size_t>(kWidth) * kNavChartRows * 2;
    const std::string chart = Settled(400ms, 10s, 0, kNavChartRows).substr(0, chartBytes);
    auto nav = [&](const std::string& frame) { return frame.compare(0, chartBytes, chart) == 0; };
    Keys({"GOTO", "wait:600", "RIGHT", "wait:300", "DOWN", "wait:600", "DOWN", "wait:200", "DOWN", "wait:200", "DOWN",
          "wait:200", "DOWN", "wait:300", "ENTER", "wait:600", "DOWN", "wait:200", "DOWN", "wait:300", "RIGHT",
          "wait:300", "PAGE", "wait:600", "PAGE"});
    ASSERT_TRUE(Await(nav, 20s)) << "NAV after the setup";
    auto backedUp = [&](const std::string&) {
        for (const char* block : {"/mnt/NAND/Backup_block_3", "/mnt/NAND/Backup_block_4"}) {
            const std::string bytes = Read(block);
            int32_t word = 0;
            if (bytes.size() >= 4 + 3816 + sizeof word) {
                std::memcpy(&word, bytes.data() + 4 + 3816, sizeof word);
                if (word == 2) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(Await(backedUp, 20s)) << "the 3D window on in the flash backup";
    Keys({"PAGE"});
    ASSERT_TRUE(Await(threeDView, 30s)) << "the 3D view";
    CompareScreen("view3d_nav_window", kHeight - kNavStripRows, kHeight, 0, 150);
    EXPECT_TRUE(threeDView(Read("/dev/fb"))) << "the terrain still drawn";
    Keys({"PAGE"});
    EXPECT_TRUE(Await([](const std::string& frame) { return navScreen(frame) && !threeDView(frame); }, 20s))
        << "NAV after the 3D view";
}

// Without a fix, with the sandbox's 3D window on: PAGE from the start-up
// warning shows the satellites page, PAGE again PLAN with the "No Fix" bar,
// and leaving the satellites page once more opens the 3D view at the cursor
// (the start-up position, over the card's terrain) above the bar.
TEST_F(PcRun, WithoutAFixTheThreeDViewOpensOverPlan) { OpenTheViewOverPlan("K5_ski"); }

// The marine program with the sandbox's stored marine settings (its 3D
// window on, as scripts/run stores them for K5_svx): PAGE in NAV, through
// the navigation windows before it, opens the 3D view over the card's
// terrain and the sea at the start-up position; the zoom keys move its
// camera.
TEST_F(PcRun, TheMarineThreeDWindowOpensFromNavOverTheCardsTerrain)
{
    ASSERT_TRUE(Write("/tmp/terrain.nmea", standingReceiver(3600, 0, "4352.5198,N,01015.0848,E")));
    ASSERT_EQ(waitFor(spawn(built({K5_SANDBOX_MARINE_SETTINGS, root_})), 20s), 0);
    Start({"--nmea", Path("/tmp/terrain.nmea")}, "K5_svx");
    ReachNav();
    // PAGE walks the navigation windows the page shows (depth graph, trip,
    // satellites, position, runway) to the 3D window.
    bool shown = false;
    for (int press = 0; press < 8 && !shown; ++press) {
        Keys({"PAGE"});
        shown = Await(threeDView, 10s);
    }
    ASSERT_TRUE(shown) << "the 3D view";
    // The camera moves on once the boat's first depth has been read (after
    // 3 s) and comes to rest at its distance behind the boat.
    std::this_thread::sleep_for(8s);
    CompareScreen("marine_view3d", 0, kHeight - kNavStripRows);
    // The zoom keys move the camera along its view: held, ZOOM+ brings the
    // boat nearer, and the view stays.
    const std::string before = Settled(800ms, 10s, 0, kHeight - kNavStripRows);
    Keys({"ZOOM+:down", "wait:1500", "ZOOM+:up"});
    const std::string after = Settled(800ms, 10s, 0, kHeight - kNavStripRows);
    EXPECT_NE(after, before) << "the camera moved";
    EXPECT_TRUE(threeDView(Read("/dev/fb"))) << "still the 3D view";
}

// Leaving the 3D view opened from the satellites page without a fix gives
// back PLAN: the chart and the status bar, none of the satellites page left
// under the coordinate windows, and so it stays. The outdoor program (the
// sandbox's 3D window on) and the marine one (its stored settings).
TEST_F(PcRun, LeavingTheOutdoorViewOfPlanGivesBackTheChart) { LeaveTheViewOfPlan("K5_ski"); }

TEST_F(PcRun, LeavingTheMarineViewOfPlanGivesBackTheChart)
{
    ASSERT_EQ(waitFor(spawn(built({K5_SANDBOX_MARINE_SETTINGS, root_})), 20s), 0);
    LeaveTheViewOfPlan("K5_svx");
}

// The marine card's harbour at 1/8 NM by the chart-details preset: the
// ship standing west of the 5 m line, the shallow band and the safe water,
// the contour between them; with every chart detail shown ("All") the
// soundings too, which the standard preset leaves out.
TEST_F(PcRun, TheMarineHarbourAtAnEighthOfAMileWithItsSoundings)
{
    ASSERT_TRUE(Write("/tmp/harbour.nmea", standingReceiver(3600, 0, marinePosition(700, 0))));
    // The marine settings page's chart-details preset.
    constexpr size_t kChartDetails = 1200;
    const struct {
        int32_t preset;
        const char* picture;
    } cases[] = {{0, "marine_harbour_eighth_standard"}, {2, "marine_harbour_eighth"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // 512 NM down to 1/8 NM.
        CompareMarineChartAfterZooms(Path("/tmp/harbour.nmea"), {{kChartDetails, c.preset}}, {}, 12, c.picture);
    }
}

// At 1/2 NM the ship stands by the tide station off the coast; in PLAN the
// cursor keys take the cursor off the route's start at the ship onto the
// station's icon, whose help line shows, and ENTER opens its tide window.
TEST_F(PcRun, TheCursorOnAMarineTideStationAndEnterOpenItsTideWindow)
{
    ASSERT_NO_FATAL_FAILURE(CursorOntoTheSite("PORT SEMIDIURNAL", "RIGHT"));
    Keys({"ENTER"});
    ASSERT_TRUE(Await(greyPage, 20s)) << "the tide window";
    CompareScreen("marine_tide_window");
}

// The same by the card's rotary current station: ENTER on its icon opens
// its current window (the day's ebbs, floods and slacks).
TEST_F(PcRun, TheCursorOnAMarineCurrentStationAndEnterOpenItsCurrentWindow)
{
    ASSERT_NO_FATAL_FAILURE(CursorOntoTheSite("ROTARY SOUND", "RIGHT-UP"));
    Keys({"ENTER"});
    ASSERT_TRUE(Await(greyPage, 20s)) << "the current window";
    CompareScreen("marine_current_window");
}

// The same with the ship by the port "MARINA CHIARA": the cursor moved
// onto the port's icon shows its help line, and ENTER opens its port guide
// (the chart has its port database) on the port's list.
TEST_F(PcRun, TheCursorOnAMarinePortAndEnterOpenItsPortGuide)
{
    ASSERT_NO_FATAL_FAILURE(CursorOntoTheSite("MARINA CHIARA", "LEFT-DOWN"));
    CompareScreen("marine_port_help", kNavChartRows);
    Keys({"ENTER"});
    CompareScreen("marine_port_guide");
}

// Tide Info on in the window layout (the general-information page's word)
// with the ship by the tide station: PAGE in NAV walks the cycle's pages,
// the ship's position page, then the general-information page with the
// station's tide curve and the day's sun. The row of the date, the
// receiver's ticking time and the variation is left out of the pictures.
TEST_F(PcRun, TheMarineTideInfoPageIsInTheNavWindowCycle)
{
    ASSERT_NO_FATAL_FAILURE(StandBy("PORT SEMIDIURNAL"));
    Start({"--nmea", Path("/tmp/site.nmea")}, "K5_svx");
    ASSERT_TRUE(Await(startupWarning, kRunStartLimit)) << "the start-up warning";
    Stop();
    // The marine settings page's word of the window layout's "Tide Info" row.
    constexpr size_t kTideInfoWindow = 1340;
    constexpr int32_t kOn = 2;
    SetSettings({{kTideInfoWindow, kOn}}, {}, true);
    Start({"--nmea", Path("/tmp/site.nmea")}, "K5_svx");
    ReachNav();
    // The page's three white boxes of date, time and variation side by side.
    const auto tideInfo = [](const std::string& frame) {
        return frame.size() >= static_cast<size_t>(kWidth * kHeight * 2) && pixelAt(frame, 50, 70) == kWhite &&
               pixelAt(frame, 95, 70) != kWhite && pixelAt(frame, 140, 70) == kWhite &&
               pixelAt(frame, 181, 70) != kWhite && pixelAt(frame, 220, 70) == kWhite;
    };
    Keys({"PAGE"});
    ASSERT_TRUE(Await(greyPage, 20s)) << "the ship position page";
    EXPECT_FALSE(tideInfo(Settled())) << "the ship position page before the general-information page";
    Keys({"PAGE"});
    ASSERT_TRUE(Await(tideInfo, 20s)) << "the general-information page";
    constexpr int32_t kDateRowTop = 63, kDateRowBottom = 92;
    CompareScreen("marine_tide_info_position", 0, kDateRowTop);
    // Between runs under the emulator the curve's pixels were seen to fall
    // a row either way here and there: the page is compared but for the
    // inside of the curve's box, which must hold a curve of the reference's
    // length (382 black pixels).
    constexpr int32_t kCurveTop = kDateRowBottom + 37, kCurveBottom = kDateRowBottom + 137;
    constexpr int32_t kCurveLeft = 36, kCurveRight = 233;
    CompareScreen("marine_tide_info_title", kDateRowBottom, kCurveTop);
    CompareScreen("marine_tide_info_scale", kCurveTop, kCurveBottom, 0, kCurveLeft);
    CompareScreen("marine_tide_info_sky", kCurveBottom);
    const std::string page = Settled();
    int curve = 0;
    for (int y = kCurveTop; y < kCurveBottom; ++y) {
        for (int x = kCurveLeft; x < kCurveRight; ++x) {
            curve += pixelAt(page, x, y) == 0x0000 ? 1 : 0;
        }
    }
    EXPECT_NEAR(curve, 382, 20) << "the tide curve";
    Keys({"PAGE"});
    EXPECT_TRUE(Await([](const std::string& frame) { return navScreen(frame) && !greyPage(frame); }, 20s))
        << "NAV after the last page";
}

// Goto nearest's result window from its top row: white over its grey
// key-help bar.
constexpr int32_t kNearestResultTop = 222;
bool nearestResults(const std::string& frame)
{
    return frame.size() >= static_cast<size_t>(kWidth * kHeight * 2) && pixelAt(frame, 2, 300) == 0xBDF7 &&
           pixelAt(frame, 237, 300) == 0xBDF7 && pixelAt(frame, 120, 280) == kWhite;
}

// Goto nearest from the main menu: the column's first service, "Port",
// finds the card's three ports, the nearest shown first, and up steps to
// the next farther one. The result window at the bottom is compared, the
// blinking icons above it are not.
TEST_F(PcRun, TheMarineNearestPortsAreTheCardsThreePortsNearestFirst)
{
    ASSERT_TRUE(Write("/tmp/station.nmea", standingReceiver(3600, 0, marinePosition(290, 220))));
    Start({"--nmea", Path("/tmp/station.nmea")}, "K5_svx");
    ReachNav();
    // The menu opens on its first row; up goes to "Nearest", down into the
    // column of services, ENTER searches the first.
    Keys({"GOTO", "wait:800", "UP", "wait:800", "DOWN", "wait:800", "ENTER"});
    ASSERT_TRUE(Await(nearestResults, 20s)) << "the result window";
    for (const char* port : {"marine_nearest_port_1", "marine_nearest_port_2", "marine_nearest_port_3"}) {
        SCOPED_TRACE(port);
        CompareScreen(port, kNearestResultTop);
        Keys({"UP"});
    }
}

// ---- The simulator's run: held keys, the drive feed, the quiet terminal ----

// A port-services sign: the white box (14 x 14 pixels) of a port's or a
// tide station's icon with its blue picture.
bool portSign(const std::string& frame)
{
    if (frame.size() < static_cast<size_t>(kWidth * kHeight * 2)) {
        return false;
    }
    constexpr int kBox = 14;
    for (int y = 0; y + kBox <= kHeight - 58; ++y) {
        for (int x = 0; x + kBox <= kWidth; ++x) {
            if (pixelAt(frame, x, y) != kWhite || pixelAt(frame, x + kBox - 1, y + kBox - 1) != kWhite) {
                continue;
            }
            int white = 0, blue = 0;
            for (int dy = 0; dy < kBox; ++dy) {
                for (int dx = 0; dx < kBox; ++dx) {
                    const uint16_t pixel = pixelAt(frame, x + dx, y + dy);
                    white += pixel == kWhite;
                    blue += pixel == 0x001F;
                }
            }
            if (white >= 120 && blue >= 10) {
                return true;
            }
        }
    }
    return false;
}

// A tide station's sign as the outdoor programs draw it: in its black
// frame the gauge's white water above its blue bed (four pixels of each,
// one row over the other).
bool tideSign(const std::string& frame)
{
    if (frame.size() < static_cast<size_t>(kWidth * kHeight * 2)) {
        return false;
    }
    for (int y = 0; y + 1 < kHeight - 58; ++y) {
        for (int x = 1; x + 4 <= kWidth; ++x) {
            bool gauge = pixelAt(frame, x - 1, y) == 0x0000 && pixelAt(frame, x - 1, y + 1) == 0x0000;
            for (int dx = 0; dx < 4 && gauge; ++dx) {
                gauge = pixelAt(frame, x + dx, y) == kWhite && pixelAt(frame, x + dx, y + 1) == 0x001F;
            }
            if (gauge) {
                return true;
            }
        }
    }
    return false;
}

// The outdoor card's sites by the start-up position. Goto nearest's first
// service finds the ski resort; the ski program reads the stations of the
// view only when it shows its cached picture again ('Z'), not after a new
// picture: so the tide station's sign is on the chart only once the
// results are left in PLAN with the cursor still in the view. With
// over-zoom on, leaving looks for a closer view again and draws it (no
// stations on that new picture). Either way the ship and the cursor then
// stand on the chart shown: the ship by the cursor where the search
// started, and a cursor key moves the cursor one step on that chart (to the
// right its longitude changes, its latitude stays).
TEST_F(PcRun, TheOutdoorStationsShowWhenTheNearestResortIsLeft)
{
    const std::vector<SandboxPort> sites = sandbox_OutdoorSites();
    const auto tide = std::find_if(sites.begin(), sites.end(), [](const SandboxPort& s) { return s.name == "PORT SEMIDIURNAL"; });
    ASSERT_NE(tide, sites.end());
    // 60 m east and south of the station.
    const std::string at = marinePosition(tide->x - SANDBOX_MARINE_START_X + 60, tide->y - SANDBOX_MARINE_START_Y - 60);
    ASSERT_TRUE(Write("/tmp/station.nmea", standingReceiver(3600, 0, at)));
    constexpr size_t kOverZoom = 84;
    constexpr int32_t kOverZoomOn = 2;
    for (const bool overZoom : {false, true}) {
        SCOPED_TRACE(overZoom ? "over-zoom on" : "over-zoom as the card's settings leave it (off)");
        if (overZoom) {
            Stop();
            SetSettings({{kOverZoom, kOverZoomOn}});
        }
        Start({"--nmea", Path("/tmp/station.nmea")});
        ReachNav();
        // 1024 km down to 2 km, inside the stations' range.
        ZoomIn(9);
        Keys({"UP"});
        ASSERT_TRUE(Await(coordinateWindows)) << "PLAN with the cursor";
        EXPECT_FALSE(tideSign(Settled(800ms))) << "no station read with a new picture";
        // The menu opens in PLAN on its second row's second item: up to
        // "Nearest", down into its services, ENTER searches the first.
        Keys({"GOTO", "wait:800", "UP", "wait:800", "DOWN", "wait:800", "ENTER"});
        ASSERT_TRUE(Await(nearestResults, 20s)) << "the result window";
        CompareScreen("ski_nearest_resort", kNearestResultTop);
        Keys({"PAGE"});
        if (!overZoom) {
            EXPECT_TRUE(Await(tideSign, 20s)) << "the tide station's sign after the cached picture";
        }
        int crossX = 0, crossY = 0, shipX = 0, shipY = 0;
        auto shipAndCursor = [&](const std::string& frame) {
            return crossHairAt(frame, &crossX, &crossY) && skierAt(frame, &shipX, &shipY);
        };
        ASSERT_TRUE(Await(shipAndCursor, 20s)) << "the ship and the cursor after the results";
        const std::string left = Settled(800ms);
        ASSERT_TRUE(shipAndCursor(left)) << "the ship and the cursor after the results, drawn";
        EXPECT_LE(std::abs(shipX - crossX), 4) << "the ship's column by the cursor's";
        EXPECT_LE(std::abs(shipY - crossY), 4) << "the ship's row by the cursor's";
        // The coordinate windows, 80 x 16: the longitude's at the top, the
        // latitude's on the cursor's row at the left (white at both its ends).
        auto window = [](const std::string& frame, int x, const std::vector<int>& rows) {
            std::string pixels;
            for (const int y : rows) {
                pixels += frame.substr((static_cast<size_t>(kWidth) * y + x) * 2, 80 * 2);
            }
            return pixels;
        };
        std::vector<int> latitudeRows, longitudeRows;
        for (int y = crossY - 16; y <= crossY + 16; ++y) {
            if (pixelAt(left, 0, y) == kWhite && pixelAt(left, 79, y) == kWhite) {
                latitudeRows.push_back(y);
            }
        }
        for (int y = 0; y < 16; ++y) {
            longitudeRows.push_back(y);
        }
        ASSERT_GE(latitudeRows.size(), 12u) << "the latitude window on the cursor's row";
        Keys({"RIGHT"});
        auto longitudeChanged = [&](const std::string& f) {
            return crossHair(f) && window(f, 80, longitudeRows) != window(left, 80, longitudeRows);
        };
        ASSERT_TRUE(Await(longitudeChanged)) << "the cursor's longitude after the key";
        const std::string moved = Settled(800ms);
        EXPECT_TRUE(window(moved, 0, latitudeRows) == window(left, 0, latitudeRows))
            << "the cursor's latitude after the key";
        const int leftX = crossX, leftY = crossY;
        ASSERT_TRUE(shipAndCursor(moved)) << "the ship and the cursor after the key";
        EXPECT_LE(std::abs(crossX - leftX), 1) << "the cross in the middle still";
        EXPECT_EQ(crossY, leftY) << "the cross on its row";
        EXPECT_LE(std::abs(shipX - crossX), 5) << "the ship's column by the cursor's";
        EXPECT_LE(std::abs(shipY - crossY), 4) << "the ship's row by the cursor's";
    }
}

// PWR held, as a user holds it: the sandbox's repeats count the shutdown
// down and the program ends as the device's does.
TEST_F(PcRun, PwrHeldShutsTheProgramDown)
{
    ASSERT_TRUE(Write("/tmp/standing.nmea", standingReceiver(3600, 0)));
    Start({"--nmea", Path("/tmp/standing.nmea")});
    ReachNav();
    Keys({"PWR:down", "wait:6000"});
    EXPECT_EQ(waitFor(tool_, 30s), 0) << "the shutdown's exit";
    tool_ = -1;
}

// Both zoom keys held together lock the keys: a cursor key then opens no
// cursor; held again they unlock, and it does.
TEST_F(PcRun, BothZoomKeysHeldLockAndUnlockTheKeys)
{
    ASSERT_TRUE(Write("/tmp/standing.nmea", standingReceiver(3600, 0)));
    Start({"--nmea", Path("/tmp/standing.nmea")});
    ReachNav();
    const std::vector<std::string> both = {"ZOOM+:down", "ZOOM-:down", "wait:1500", "ZOOM-:up", "ZOOM+:up"};
    Keys(both);
    Settled(800ms);
    Keys({"UP"});
    EXPECT_FALSE(Await(coordinateWindows, 3s)) << "a locked cursor key";
    Keys(both);
    Settled(800ms);
    Keys({"UP"});
    EXPECT_TRUE(Await(coordinateWindows)) << "the cursor once unlocked";
}

// The ski program with tracking on, fed the generated drive: it follows the
// footpath (the start-up position the shutdown stores lies on it, away from
// where the drive starts) and starts its track there.
TEST_F(PcRun, TheDriveFeedTakesTheSkierAlongTheFootpathWithItsTrack)
{
    Start();
    ASSERT_TRUE(Await(startupWarning, kRunStartLimit));
    Stop();
    constexpr size_t kTracking = 104;
    constexpr int32_t kTrackingWasOn = 2;
    SetSettings({{kTracking, kTrackingWasOn}});
    Start({"--drive"});
    ReachNav();
    std::this_thread::sleep_for(15s);
    Keys({"PWR:down", "wait:6000"});
    ASSERT_EQ(waitFor(tool_, 30s), 0) << "the shutdown's exit";
    tool_ = -1;

    std::vector<NvMeterPos> path;
    for (const drivefeed::GeoPoint& point : sandbox_DriveOf(SandboxDriveKind::Ski).path) {
        const NvGeoPos geo = {point.lat, point.lon};
        NvMeterPos at = {};
        ASSERT_EQ(nv_DegrToMeter(&geo, &at), KTX_SUCCESS);
        path.push_back(at);
    }
    const auto fromPath = [&](NvMeterPos p) {
        double nearest = 1e12;
        for (size_t i = 1; i < path.size(); ++i) {
            const double ax = path[i - 1].x, ay = path[i - 1].y, dx = path[i].x - ax, dy = path[i].y - ay;
            const double t = std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(p.x - (ax + t * dx), p.y - (ay + t * dy)));
        }
        return nearest;
    };
    // The positions the ski program's blocks keep (within 60 map metres of
    // the path: a few seconds at its speed), and the track item at 9956
    // after each block's tag: its header's type (4 or 5), point count and
    // the pen-down position of its first segment.
    bool moved = false, tracked = false;
    for (const char* block : {"/mnt/NAND/Backup_block_3", "/mnt/NAND/Backup_block_4"}) {
        const std::string bytes = Read(block);
        ASSERT_GE(bytes.size(), 10100u) << block;
        NvMeterPos at = {};
        std::memcpy(&at.x, bytes.data() + 4 + 36, sizeof at.x);
        std::memcpy(&at.y, bytes.data() + 4 + 40, sizeof at.y);
        moved = moved || (fromPath(at) < 60.0 && std::hypot(at.x - path[0].x, at.y - path[0].y) > 100.0);
        const auto* track = reinterpret_cast<const uint8_t*>(bytes.data()) + 9956;
        const int points = track[10] | track[11] << 8;
        NvMeterPos penDown = {};
        std::memcpy(&penDown.x, track + 24, sizeof penDown.x);
        std::memcpy(&penDown.y, track + 28, sizeof penDown.y);
        tracked = tracked || ((track[2] == 4 || track[2] == 5) && points >= 1 && fromPath(penDown) < 60.0);
    }
    EXPECT_TRUE(moved) << "a start-up position along the footpath";
    EXPECT_TRUE(tracked) << "a track from the footpath";
}

// The ski program's track kept in its flash blocks: the larger point count
// of the two blocks' track items (at 9956 after each tag, of type 4 or 5).
int storedTrackPoints(const std::string& first, const std::string& second)
{
    int most = 0;
    for (const std::string* bytes : {&first, &second}) {
        if (bytes->size() < 10100u) {
            continue;
        }
        const auto* track = reinterpret_cast<const uint8_t*>(bytes->data()) + 9956;
        if (track[2] == 4 || track[2] == 5) {
            most = std::max(most, track[10] | track[11] << 8);
        }
    }
    return most;
}

// A track begun by the harbour, with tracking on through a shutdown, then
// the drive by Valdora some 180 km north: the track goes on from there and
// records along the footpath, instead of keeping its first point alone.
TEST_F(PcRun, TheSkiersTrackRecordsOnAfterTheDeviceWasCarriedFar)
{
    Start();
    ASSERT_TRUE(Await(startupWarning, kRunStartLimit));
    Stop();
    constexpr size_t kTracking = 104;
    constexpr int32_t kTrackingWasOn = 2;
    SetSettings({{kTracking, kTrackingWasOn}});
    ASSERT_TRUE(Write("/tmp/harbour.nmea", standingReceiver(3600, 0, "4352.5198,N,01015.0848,E", "5.0,60.0")));
    const auto shutDown = [this] {
        Keys({"PWR:down", "wait:6000"});
        ASSERT_EQ(waitFor(tool_, 30s), 0) << "the shutdown's exit";
        tool_ = -1;
    };
    Start({"--nmea", Path("/tmp/harbour.nmea")});
    ReachNav();
    std::this_thread::sleep_for(3s);
    shutDown();
    ASSERT_EQ(storedTrackPoints(Read("/mnt/NAND/Backup_block_3"), Read("/mnt/NAND/Backup_block_4")), 1)
        << "the track's begin by the harbour";

    Start({"--drive"});
    ReachNav();
    // At walking speed 15 s gave one point along the path at best, none on a
    // busy machine.
    std::this_thread::sleep_for(40s);
    shutDown();
    // The begin, the steps that carry it north, and points along the path.
    EXPECT_GE(storedTrackPoints(Read("/mnt/NAND/Backup_block_3"), Read("/mnt/NAND/Backup_block_4")), 4);
}

// The marine program fed the generated passage: at 2 NM the port services'
// signs show on the way north.
TEST_F(PcRun, TheDriveFeedTakesTheBoatPastAPort)
{
    Rgb565Image label;
    std::string error;
    ASSERT_TRUE(scr_ReadPng(std::string(K5_TEST_SOURCE_DIR) + "/reference/marine_range_label_2nm.png", &label, &error))
        << error;
    // The range label in the top left corner reads "2NM".
    const auto atTwoMiles = [&](const std::string& frame) {
        for (int y = 0; y < label.height; ++y) {
            for (int x = 0; x < label.width; ++x) {
                if (pixelAt(frame, x, y) != label.pixels[static_cast<size_t>(y) * label.width + x]) {
                    return false;
                }
            }
        }
        return true;
    };
    Start({"--drive"}, "K5_svx");
    ReachNav();
    for (int press = 0; press < 12 && !atTwoMiles(Settled(800ms, 10s, 0, kNavChartRows)); ++press) {
        Keys({"ZOOM+"});
    }
    ASSERT_TRUE(atTwoMiles(Read("/dev/fb"))) << "2 NM";
    EXPECT_TRUE(Await(portSign, 120s)) << "a port on the way";
}

// The marine program's first tide refresh comes with the fix at the start
// range, above the stations' ranges: the draw task answers it and waits
// for the next request, which it draws (a zoom in NAV).
TEST_F(PcRun, TheMarineDrawTaskWaitsAfterTheStartRangesRefreshAndDrawsTheNextView)
{
    ASSERT_TRUE(Write("/tmp/standing.nmea", standingReceiver(3600, 0)));
    Start({"--nmea", Path("/tmp/standing.nmea")}, "K5_svx");
    ReachNav();
    const pid_t program = childOf(tool_);
    ASSERT_GT(program, 0);
    EXPECT_EQ(spinningThreads(program, 3s), std::vector<std::string>{}) << "a task that never waits";
    const auto chart = [](const std::string& frame) {
        return frame.substr(0, static_cast<size_t>(kWidth) * kNavChartRows * 2);
    };
    const std::string before = chart(Settled(400ms, 10s, 0, kNavChartRows));
    Keys({"ZOOM+"});
    EXPECT_TRUE(Await([&](const std::string& frame) { return navScreen(frame) && chart(frame) != before; }, 20s))
        << "the view of the zoom drawn";
}

// A quiet run: the program's console goes into console.log, the terminal
// gets one line once the program has its keypad open, and the halt
// screen's text when a fatal code has ended it.
TEST_F(OutdoorProgram, AQuietRunShowsOneLineAndTheHaltScreen)
{
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    std::vector<std::string> command = built({K5_SANDBOX_TOOL, "run", root_, "--quiet", "--"});
    for (const std::string& part : built({Program("K5_ski")})) {
        command.push_back(part);
    }
    const pid_t tool = spawn(command, -1, errors[1]);
    close(errors[1]);
    fcntl(errors[0], F_SETFL, O_NONBLOCK);
    std::string terminal;
    const auto end = std::chrono::steady_clock::now() + kRunStartLimit;
    while (terminal.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        char buffer[512];
        const ssize_t n = read(errors[0], buffer, sizeof buffer);
        if (n > 0) {
            terminal.append(buffer, static_cast<size_t>(n));
        } else {
            std::this_thread::sleep_for(20ms);
        }
    }
    EXPECT_EQ(terminal, sandbox_UpLine("K5_ski", root_, false) + "\n");
    kill(tool, SIGTERM);
    EXPECT_EQ(waitFor(tool, 20s), 128 + SIGTERM);
    fcntl(errors[0], F_SETFL, 0);
    EXPECT_EQ(drain(errors[0]), "") << "nothing after the line";
    EXPECT_NE(Read("/console.log").find("Task FrontEnd"), std::string::npos) << Read("/console.log");

    // A program that writes the halt screen and ends.
    ASSERT_EQ(pipe(errors), 0);
    command = built({K5_SANDBOX_TOOL, "run", root_, "--quiet", "--", "/bin/sh", "-c",
                     "echo trace; printf '        System Halted' > \"$K5_ROOT/dev/tty0\""});
    const pid_t halted = spawn(command, -1, errors[1]);
    close(errors[1]);
    const std::string halt = drain(errors[0]);
    EXPECT_EQ(waitFor(halted, 60s), 0);
    EXPECT_EQ(halt, "        System Halted\n");
    EXPECT_EQ(Read("/console.log"), "trace\n");
}

} // namespace

// The outdoor and marine programs started as a user starts them on a PC.
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kMainAndSevenTasks = 8;

pid_t spawn(std::vector<std::string> arguments, int stdoutFd = -1)
{
    pid_t child = fork();
    if (child == 0) {
        if (stdoutFd >= 0) {
            dup2(stdoutFd, STDOUT_FILENO);
        }
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Waits for the process to end; -1 when it is still running after the wait
// (it is then killed).
int waitFor(pid_t pid, std::chrono::milliseconds limit)
{
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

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

class OutdoorProgram : public SandboxTest {
protected:
    static std::string Program(const char* name) { return std::string(K5_PROGRAM_DIR) + "/" + name; }
};

TEST_F(OutdoorProgram, StaysUpWithItsSevenTasksUntilStopped)
{
    for (const char* name : {"K5_ski", "K5_hike", "K5_svx"}) {
        SCOPED_TRACE(name);
        pid_t tool = spawn({K5_SANDBOX_TOOL, "run", root_, "--", Program(name)});
        pid_t program = -1;
        int threads = 0;
        for (int i = 0; i < 500 && threads != kMainAndSevenTasks; ++i) {
            std::this_thread::sleep_for(10ms);
            program = program > 0 ? program : childOf(tool);
            threads = program > 0 ? threadsOf(program) : 0;
        }
        EXPECT_EQ(threads, kMainAndSevenTasks);
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(threadsOf(program), kMainAndSevenTasks);
        EXPECT_EQ(waitpid(tool, nullptr, WNOHANG), 0);  // still running
        kill(tool, SIGTERM);
        EXPECT_EQ(waitFor(tool, 5s), 128 + SIGTERM);
        EXPECT_EQ(Read("/dev/tty0"), "");  // no halt screen
    }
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
        EXPECT_EQ(waitFor(spawn({Program("K5_ski")}), 10s), 0);
        std::string screen = Read("/dev/tty0");
        EXPECT_NE(screen.find(std::string(" Error code : 0x") + c.code + " "), std::string::npos) << screen;
    }
}

TEST_F(OutdoorProgram, TheRunCommandFeedsNmeaLinesToTheSerialPort)
{
    const std::string nmea = Path("/tmp/feed.log");
    ASSERT_TRUE(sandbox_WriteFile(nmea, "$GPRMC,081836,A,3751.65,S,14507.36,E,000.0,360.0,130998,011.3,E*62\r\n"
                                        "\n"
                                        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n"));
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    pid_t tool = spawn({K5_SANDBOX_TOOL, "run", root_, "--nmea", nmea, "--", "/bin/sh", "-c",
                        "exec grep -a -m 1 GPGGA \"$K5_ROOT/dev/ttySAC1\""},
                       output[1]);
    close(output[1]);
    EXPECT_EQ(waitFor(tool, 10s), 0);
    char received[256] = {};
    ssize_t length = read(output[0], received, sizeof received - 1);
    close(output[0]);
    ASSERT_GT(length, 0);
    std::string line(received);
    EXPECT_EQ(line.substr(0, line.find_first_of("\r\n")),
              "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
}

} // namespace

// k5_sandbox run: starts a program in a sandbox with its GPS serial port on a
// pseudo-terminal whose other side this process holds for the program's
// whole life. It drains what the program writes to the port, can feed it a
// file of NMEA lines or a generated moving feed (see feeder.h, drive.h),
// passes the keys on with their repeats (keyrepeat.h) and can keep a
// simulator window beside the program.
#include "tools/sandbox/run.h"

#include "tools/sandbox/drive.h"
#include "tools/sandbox/feeder.h"
#include "tools/sandbox/keyrepeat.h"
#include "tools/sandbox/keys.h"
#include "tools/sandbox/sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPollMs = 50;
constexpr const char* kConsole = "dev/tty0";

std::atomic<int> pendingSignal{0};

void onSignal(int signal) { pendingSignal = signal; }

int exitStatusOf(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

// The child side of a fork: the signals as the run found them.
void defaultSignals()
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        ::signal(signal, SIG_DFL);
    }
}

pid_t startWindow(const std::string& root, const SandboxRunOptions& options)
{
    pid_t window = fork();
    if (window == 0) {
        defaultSignals();
        const std::string scale = std::to_string(options.scale);
        execl(options.window.c_str(), options.window.c_str(), root.c_str(), "--scale", scale.c_str(),
              static_cast<char*>(nullptr));
        std::fprintf(stderr, "k5_sandbox: cannot start the window %s\n", options.window.c_str());
        _exit(127);
    }
    return window;
}

std::unique_ptr<SandboxFeeder> feederOf(const SandboxRunOptions& options, const char* program, int master,
                                        int terminal, std::vector<std::string> lines)
{
    if (!options.drive) {
        return std::make_unique<SandboxFeeder>(master, terminal, std::move(lines));
    }
    const SandboxDrive drive = sandbox_DriveOf(sandbox_DriveKindOf(program));
    auto feed = std::make_shared<drivefeed::Feed>(drivefeed::Drive(drive.path, drive.metresPerSecond),
                                                  drive.altitudeMetres);
    return std::make_unique<SandboxFeeder>(master, terminal,
                                           [feed] { return feed->Next(static_cast<int64_t>(std::time(nullptr))); });
}

} // namespace

int sandbox_Run(const std::string& root, const SandboxRunOptions& given, char** program)
{
    // The road program drives the route feed written into the sandbox.
    SandboxRunOptions options = given;
    const bool routeFeed = options.drive && sandbox_DriveKindOf(program[0]) == SandboxDriveKind::Road;
    if (routeFeed) {
        options.drive = false;
        options.nmeaFile = (std::filesystem::path(root) / SANDBOX_ROAD_DRIVE).string();
    }
    std::vector<std::string> lines;
    if (!options.nmeaFile.empty()) {
        if (!sandbox_ReadNmeaLines(options.nmeaFile, &lines)) {
            std::fprintf(stderr, "k5_sandbox: cannot open the NMEA file %s: %s%s\n", options.nmeaFile.c_str(),
                         std::strerror(errno), routeFeed ? " (k5_routefeed ROOT FILE writes the road drive)" : "");
            return 1;
        }
        if (lines.empty()) {
            std::fprintf(stderr, "k5_sandbox: no NMEA lines in %s\n", options.nmeaFile.c_str());
            return 1;
        }
    }
    int master = sandbox_OpenSerialPort(root);
    if (master < 0) {
        std::fprintf(stderr, "k5_sandbox: cannot create the serial port's pseudo-terminal\n");
        return 1;
    }
    // Holding the terminal side too keeps the line up between the program's
    // own opens and closes.
    int terminal = open((std::filesystem::path(root) / SANDBOX_GPS_PORT).c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    SandboxKeyRelay keys(root);
    if (!keys.Failure().empty()) {
        std::fprintf(stderr, "k5_sandbox: %s\n", keys.Failure().c_str());
        return 1;
    }

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // A program gone from dev/keypad fails the write instead.
    signal(SIGPIPE, SIG_IGN);

    pid_t child = fork();
    if (child < 0) {
        std::perror("k5_sandbox: fork");
        return 1;
    }
    if (child == 0) {
        defaultSignals();
        if (options.quiet) {
            const int console = open((std::filesystem::path(root) / SANDBOX_CONSOLE_LOG).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
            if (console >= 0) {
                dup2(console, STDOUT_FILENO);
                dup2(console, STDERR_FILENO);
                close(console);
            }
        }
        std::string path = program[0];
        if (!options.workDir.empty()) {
            // A program named by a relative path is found from the caller's
            // directory.
            if (path.find('/') != std::string::npos) {
                path = std::filesystem::absolute(path).string();
            }
            if (chdir((std::filesystem::path(root) / options.workDir).c_str()) != 0) {
                std::fprintf(stderr, "k5_sandbox: cannot enter %s\n", options.workDir.c_str());
                _exit(127);
            }
        }
        program[0] = path.data();
        execvp(program[0], program);
        std::fprintf(stderr, "k5_sandbox: cannot start %s\n", program[0]);
        _exit(127);
    }
    pid_t window = options.window.empty() ? -1 : startWindow(root, options);
    const std::string name = sandbox_ProgramOf(program);

    std::unique_ptr<SandboxFeeder> feeder = feederOf(options, name.c_str(), master, terminal, std::move(lines));
    bool up = false;
    char drained[512];
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            close(master);
            if (window > 0) {
                kill(window, SIGTERM);
                waitpid(window, nullptr, 0);
            }
            const std::string halt = sandbox_ReadFile((std::filesystem::path(root) / kConsole).string());
            if (options.quiet && !halt.empty()) {
                std::fprintf(stderr, "%s\n", halt.c_str());
            }
            return exitStatusOf(status);
        }
        if (int signal = pendingSignal.exchange(0)) {
            kill(child, signal);
        }
        if (window > 0 && waitpid(window, nullptr, WNOHANG) == window) {
            // The window closed: the program stops as with Ctrl-C.
            window = -1;
            kill(child, SIGINT);
        }
        feeder->Feed();
        const int repeatDue = keys.Turn();
        if (options.quiet && !up && keys.ProgramReading()) {
            up = true;
            std::fprintf(stderr, "%s\n", sandbox_UpLine(name, root, window > 0).c_str());
        }
        pollfd entries[3] = {{master, POLLIN, 0}, {keys.KeysFd(), POLLIN, 0}, {keys.AttributesFd(), POLLIN, 0}};
        const int wait = repeatDue < 0 ? kPollMs : std::min(kPollMs, repeatDue);
        if (poll(entries, 3, wait) > 0 && (entries[0].revents & POLLIN)) {
            while (read(master, drained, sizeof drained) > 0) {
            }
        }
    }
}

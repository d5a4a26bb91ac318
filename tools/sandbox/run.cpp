// k5_sandbox run: starts a program in a sandbox with its GPS serial port on a
// pseudo-terminal whose other side this process holds for the program's
// whole life. It drains what the program writes to the port and can feed
// it a file of NMEA lines (see feeder.h).
#include "tools/sandbox/run.h"

#include "tools/sandbox/feeder.h"
#include "tools/sandbox/sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kPollMs = 50;

std::atomic<int> pendingSignal{0};

void onSignal(int signal) { pendingSignal = signal; }

int exitStatusOf(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

} // namespace

int sandbox_Run(const std::string& root, const std::string& nmeaFile, char** program, const std::string& workDir)
{
    std::vector<std::string> lines;
    if (!nmeaFile.empty()) {
        if (!sandbox_ReadNmeaLines(nmeaFile, &lines)) {
            std::fprintf(stderr, "k5_sandbox: cannot open the NMEA file %s: %s\n", nmeaFile.c_str(),
                         std::strerror(errno));
            return 1;
        }
        if (lines.empty()) {
            std::fprintf(stderr, "k5_sandbox: no NMEA lines in %s\n", nmeaFile.c_str());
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
    int terminal = open((std::filesystem::path(root) / SANDBOX_GPS_PORT).c_str(), O_RDWR | O_NOCTTY);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    pid_t child = fork();
    if (child < 0) {
        std::perror("k5_sandbox: fork");
        return 1;
    }
    if (child == 0) {
        close(master);
        if (terminal >= 0) {
            close(terminal);
        }
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        std::string path = program[0];
        if (!workDir.empty()) {
            // A program named by a relative path is found from the caller's
            // directory.
            if (path.find('/') != std::string::npos) {
                path = std::filesystem::absolute(path).string();
            }
            if (chdir((std::filesystem::path(root) / workDir).c_str()) != 0) {
                std::fprintf(stderr, "k5_sandbox: cannot enter %s\n", workDir.c_str());
                _exit(127);
            }
        }
        program[0] = path.data();
        execvp(program[0], program);
        std::fprintf(stderr, "k5_sandbox: cannot start %s\n", program[0]);
        _exit(127);
    }

    SandboxFeeder feeder(master, terminal, std::move(lines));
    char drained[512];
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            close(master);
            return exitStatusOf(status);
        }
        if (int signal = pendingSignal.exchange(0)) {
            kill(child, signal);
        }
        feeder.Feed();
        pollfd entry{master, POLLIN, 0};
        if (poll(&entry, 1, kPollMs) > 0 && (entry.revents & POLLIN)) {
            while (read(master, drained, sizeof drained) > 0) {
            }
        }
    }
}

// k5_sandbox run: starts a program in a sandbox with its GPS serial port on a
// pseudo-terminal whose other side this process holds for the program's
// whole life. It drains what the program writes to the port and can feed
// it a file of NMEA lines, paced at the port's 4800 baud and repeated.
#include "tools/sandbox/run.h"

#include "tools/sandbox/sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// 4800 baud with 8N1 framing: ten bits per character.
constexpr int64_t kNanosecondsPerCharacter = 1000000000LL * 10 / 4800;
constexpr int kPollMs = 50;

std::atomic<int> pendingSignal{0};

void onSignal(int signal) { pendingSignal = signal; }

int64_t nowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The file's non-empty lines, each ended with CR LF; false when the file
// cannot be opened.
bool readLines(const std::string& path, std::vector<std::string>* lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines->push_back(line + "\r\n");
        }
    }
    return true;
}

// Writes the next line when its time has come; the line after it is due
// once this one has gone out at the port's speed.
class Feeder {
public:
    explicit Feeder(std::vector<std::string> lines) : lines_(std::move(lines)), due_(nowNs()) {}

    void Feed(int master)
    {
        if (lines_.empty() || nowNs() < due_) {
            return;
        }
        const std::string& line = lines_[next_];
        ssize_t written = write(master, line.data(), line.size());
        if (written < 0 && errno == EAGAIN) {
            return;
        }
        next_ = (next_ + 1) % lines_.size();
        due_ = nowNs() + static_cast<int64_t>(line.size()) * kNanosecondsPerCharacter;
    }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
    int64_t due_;
};

int exitStatusOf(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

} // namespace

int sandbox_Run(const std::string& root, const std::string& nmeaFile, char** program)
{
    std::vector<std::string> lines;
    if (!nmeaFile.empty()) {
        if (!readLines(nmeaFile, &lines)) {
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
        execvp(program[0], program);
        std::fprintf(stderr, "k5_sandbox: cannot start %s\n", program[0]);
        _exit(127);
    }

    Feeder feeder(std::move(lines));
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
        feeder.Feed(master);
        pollfd entry{master, POLLIN, 0};
        if (poll(&entry, 1, kPollMs) > 0 && (entry.revents & POLLIN)) {
            while (read(master, drained, sizeof drained) > 0) {
            }
        }
    }
}

// The NMEA feed of the sandbox's GPS port.
#include "tools/sandbox/feeder.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <utility>

// Reads recorded NMEA lines and writes them, or lines generated an epoch at a time, to a
// pseudo-terminal at a serial port's pace. The caller calls Feed again and again; a call writes at
// most one line, or the rest of one, and next_ and written_ keep the place between calls. Recorded
// lines start over after the last, while an epoch's lines are replaced by the next epoch's.
bool sandbox_ReadNmeaLines(const std::string& path, std::vector<std::string>* lines)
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

SandboxFeeder::SandboxFeeder(int master, int terminal, std::vector<std::string> lines, int64_t nanosecondsPerCharacter)
    : master_(master), terminal_(terminal), lines_(std::move(lines)), pace_(nanosecondsPerCharacter),
      startBy_(Clock::now() + std::chrono::nanoseconds(SANDBOX_NMEA_START_LIMIT_NS))
{
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

SandboxFeeder::SandboxFeeder(int master, int terminal, SandboxEpochs epochs, int64_t epochNs,
                             int64_t nanosecondsPerCharacter)
    : SandboxFeeder(master, terminal, std::vector<std::string>(), nanosecondsPerCharacter)
{
    // lines_ is still empty here, so next_ equals its size and the first started turn fetches an
    // epoch at once.
    epochs_ = std::move(epochs);
    epochNs_ = epochNs;
}

bool SandboxFeeder::ProgramSettings() const
{
    termios settings{};
    if (tcgetattr(terminal_ >= 0 ? terminal_ : master_, &settings) != 0) {
        return false;
    }
    return (settings.c_lflag & ICANON) != 0 && (settings.c_lflag & ECHO) == 0;
}

SandboxFeed SandboxFeeder::Feed()
{
    if (lines_.empty() && !epochs_) {
        return SandboxFeed::Waiting;
    }
    const Clock::time_point now = Clock::now();
    if (!started_) {
        if (!ProgramSettings() && now < startBy_) {
            return SandboxFeed::Waiting;
        }
        started_ = true;
        due_ = now;
        epochDue_ = now;
    }
    if (epochs_ && next_ == lines_.size()) {
        if (now < epochDue_) {
            return SandboxFeed::Waiting;
        }
        lines_ = epochs_();
        next_ = 0;
        // On time the epochs keep their beat; a feed held back starts the
        // beat again rather than catching up in a burst.
        const auto period = std::chrono::nanoseconds(epochNs_);
        // With a period of 1 s and an epoch due at 10.0, a turn at 10.2 sets 11.0, but a turn at
        // 11.5 sets 12.5.
        epochDue_ = epochDue_ + period > now ? epochDue_ + period : now + period;
        if (lines_.empty()) {
            return SandboxFeed::Waiting;
        }
    }
    if (written_ == 0 && now < due_) {
        return SandboxFeed::Waiting;
    }
    const std::string& line = lines_[next_];
    // A full port gives -1, which leaves written_ as it was, so the same bytes are offered again.
    const ssize_t put = write(master_, line.data() + written_, line.size() - written_);
    if (put > 0) {
        written_ += static_cast<size_t>(put);
    }
    if (written_ < line.size()) {
        return SandboxFeed::Short;
    }
    written_ = 0;
    next_ = epochs_ ? next_ + 1 : (next_ + 1) % lines_.size();
    ++linesSent_;
    // At 2083333 ns a character, a line of 70 characters holds the next one back about 146 ms.
    due_ = now + std::chrono::nanoseconds(static_cast<int64_t>(line.size()) * pace_);
    return SandboxFeed::Whole;
}

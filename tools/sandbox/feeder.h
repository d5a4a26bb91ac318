// Recorded NMEA lines fed to the GPS port's pseudo-terminal as a receiver
// sends them: whole lines, in order, paced and repeated.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// 4800 baud with 8N1 framing: ten bits a character.
constexpr int64_t SANDBOX_NMEA_NS_PER_CHARACTER = 1000000000LL * 10 / 4800;
// How long the feed waits for the program's line settings before it starts.
constexpr int64_t SANDBOX_NMEA_START_LIMIT_NS = 10000000000LL;

// The file's non-empty lines, each ended with CR LF; false when the file
// cannot be opened.
bool sandbox_ReadNmeaLines(const std::string& path, std::vector<std::string>* lines);

// What one turn of the feed did.
enum class SandboxFeed {
    Waiting,  // nothing due yet: the program's settings or the line's time
    Whole,    // a line has gone out whole
    Short,    // the port took less than the line (or nothing): the rest waits
};

// Writes lines to the pseudo-terminal's master side, which the caller holds
// with its terminal side. The feed starts once the terminal shows the
// program's line settings (line mode on, echo off), so that no line meets
// the terminal's default mode or the flush of the program's open, or after
// SANDBOX_NMEA_START_LIMIT_NS without them. A line is due once the one
// before has gone out at the port's speed; a write the port takes only in
// part keeps the rest, which goes out first at the next turn.
// A generated feed: each call gives the lines of the next epoch.
using SandboxEpochs = std::function<std::vector<std::string>()>;
// A receiver's epoch: one second.
constexpr int64_t SANDBOX_NMEA_EPOCH_NS = 1000000000LL;

class SandboxFeeder {
public:
    // Makes the master non-blocking. terminal may be -1: the master then
    // answers for the terminal's settings.
    SandboxFeeder(int master, int terminal, std::vector<std::string> lines,
                  int64_t nanosecondsPerCharacter = SANDBOX_NMEA_NS_PER_CHARACTER);
    // A generated feed: the epochs' lines go out one epoch apart, each
    // epoch's lines paced as the port's speed allows (an epoch held back
    // by a slow reader delays the next by a whole epoch).
    SandboxFeeder(int master, int terminal, SandboxEpochs epochs, int64_t epochNs = SANDBOX_NMEA_EPOCH_NS,
                  int64_t nanosecondsPerCharacter = SANDBOX_NMEA_NS_PER_CHARACTER);

    // One turn: writes what is due, without blocking.
    SandboxFeed Feed();

    // The number of lines gone out whole so far.
    size_t LinesSent() const { return linesSent_; }

private:
    using Clock = std::chrono::steady_clock;

    bool ProgramSettings() const;

    int master_;
    int terminal_;
    std::vector<std::string> lines_;
    SandboxEpochs epochs_;
    int64_t epochNs_ = 0;
    Clock::time_point epochDue_;
    int64_t pace_;
    Clock::time_point startBy_;
    bool started_ = false;
    Clock::time_point due_;
    size_t next_ = 0;
    size_t written_ = 0;  // of lines_[next_]
    size_t linesSent_ = 0;
};

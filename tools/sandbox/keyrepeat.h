// The kernel input layer of a run: it passes the key events written into
// the run's keypad side (SANDBOX_RUN_KEYS) on to the program's dev/keypad
// and sends the repeat events of every held key at the delay and period the
// program's keypad driver wrote into the key attribute file.
#pragma once

#include <linux/input.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

// An input event of now.
input_event sandbox_InputEvent(uint16_t type, uint16_t code, int32_t value);

// The repeat of a key: the first repeat `delayMs` after the press, then one
// each `periodMs`; 0 for either: none.
struct SandboxKeyRepeat {
    unsigned int delayMs = 0;
    unsigned int periodMs = 0;
};
// The kernel's repeat for keys the program set none for.
constexpr SandboxKeyRepeat SANDBOX_DEFAULT_REPEAT = {250, 33};

// The key attribute file's records ("code,delay,rate", rate being the
// period in milliseconds) as a FIFO delivers them: one read holds whole
// writes, but the records of several writes run together ("78,300,6074,..."),
// the rate of one straight into the code of the next. The keypad's codes all
// have two digits, which splits them.
class SandboxKeyAttributes {
public:
    // The text of one read.
    void Add(const std::string& text);
    // The repeat of the key: the last written for it, else the kernel's.
    SandboxKeyRepeat RepeatOf(uint16_t code) const;

private:
    void Record(const std::string& code, const std::string& delay, const std::string& rate);

    std::map<uint16_t, SandboxKeyRepeat> repeats_;
};

class SandboxKeyRelay {
public:
    using Clock = std::chrono::steady_clock;

    // Makes the run's keypad side and the key attribute file FIFOs of the
    // sandbox and holds them open; the attribute file becomes an empty
    // file again when the relay goes.
    explicit SandboxKeyRelay(const std::string& root);
    ~SandboxKeyRelay();
    SandboxKeyRelay(const SandboxKeyRelay&) = delete;
    SandboxKeyRelay& operator=(const SandboxKeyRelay&) = delete;

    // "" or what failed in the constructor.
    const std::string& Failure() const { return failure_; }
    // The descriptors a caller's poll waits on for input.
    int KeysFd() const { return keys_; }
    int AttributesFd() const { return attributes_; }

    // One turn: takes the records and key events written, passes the events
    // on and sends the repeats due. A held key's repeats keep to the times
    // its press sets (the press's own time, as its writer stamped it): a
    // late turn sends those that fell due before each event it passes, so a
    // release ends them where it was written. Events that find no program
    // reading dev/keypad are dropped, with the held keys. Returns the
    // milliseconds until the next repeat is due (-1: none is).
    int Turn();
    // Whether a program has had dev/keypad open.
    bool ProgramReading() const { return keypad_ >= 0; }

private:
    struct Held {
        Clock::time_point due;
        unsigned int periodMs = 0;  // 0: no repeat
    };

    // The time of an event on the relay's clock: its writer's stamp, no
    // earlier than the turn before found the keypad side empty, no later
    // than this turn's read.
    Clock::time_point TimeOf(const input_event& event, Clock::time_point readAt,
                             std::chrono::system_clock::time_point readStamp) const;
    void Pass(const input_event& event, Clock::time_point at);
    // Sends, in time order, the repeats due at or before `until`.
    void SendRepeats(Clock::time_point until);
    bool Send(uint16_t type, uint16_t code, int32_t value);
    bool OpenKeypad();

    std::string root_;
    std::string failure_;
    int keys_ = -1;
    int keysWriter_ = -1;
    int attributes_ = -1;
    int attributesWriter_ = -1;
    int keypad_ = -1;
    bool passSync_ = false;
    SandboxKeyAttributes repeats_;
    std::map<uint16_t, Held> held_;
    std::string pending_;  // a part of an event
    Clock::time_point lastRead_ = Clock::now();
};

// The run's key repeat: what the device's kernel does for a held key.
#include "tools/sandbox/keyrepeat.h"

#include "tools/sandbox/keys.h"
#include "tools/sandbox/sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

// Relays key events from the run's FIFO to the program's dev/keypad and adds the repeats of held
// keys on the way. Turn drives it all: it reads the attribute records into the repeat table, then
// the waiting events, and for each event sends the repeats due by its time before passing it on.
// held_ carries the pressed keys from turn to turn, and a failed write to a program that has gone
// empties it. Turn's result suits a poll timeout, since a repeat can fall due without new input.
constexpr const char* kKeypad = "dev/keypad";
constexpr const char* kKeyAttributes = "sys/devices/platform/keyboard/keyattr";
constexpr int32_t kRelease = 0;
constexpr int32_t kPress = 1;
constexpr int32_t kRepeat = 2;
constexpr size_t kCodeDigits = 2;
// A FIFO's whole capacity: a read never splits a write.
constexpr size_t kReadSize = 65536;

bool digits(const std::string& text)
{
    // Nine digits at most keep the value below 2^32, so the std::stoul calls in Record cannot
    // throw.
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1) {
        parts.push_back(text.substr(from, comma - from));
    }
    parts.push_back(text.substr(from));
    return parts;
}

// A FIFO at the path, opened for reading and (so that it never reads as
// ended) for writing; -1 in both on failure.
bool holdFifo(const std::string& path, int* reader, int* writer)
{
    struct stat status;
    // lstat looks at a symbolic link itself, so a link here is removed and its target left alone.
    if (lstat(path.c_str(), &status) == 0 && !S_ISFIFO(status.st_mode)) {
        unlink(path.c_str());
    }
    // After the unlink above, EEXIST means a FIFO left in place, which is used again.
    if (mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) {
        return false;
    }
    *reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    *writer = *reader < 0 ? -1 : open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // The reader has to be opened first: a non-blocking open for writing fails with ENXIO while a
    // FIFO has no reader.
    return *writer >= 0;
}

void closeFd(int* fd)
{
    if (*fd >= 0) {
        close(*fd);
        *fd = -1;
    }
}

} // namespace

void SandboxKeyAttributes::Add(const std::string& text)
{
    const std::vector<std::string> parts = split(text);
    if (parts.size() < 3) {
        return;
    }
    std::string code = parts[0];
    // "78,300,6074,250,33" splits into five parts. The first pass cuts 6074 into rate 60 and code
    // 74 and records 78 with 300 and 60; the second takes 33 whole, as the last part, and records
    // 74 with 250 and 33.
    for (size_t i = 1; i + 1 < parts.size(); i += 2) {
        std::string rate = parts[i + 1];
        std::string next;
        if (i + 2 < parts.size()) {
            // A part in the middle must hold a rate and a two-digit code, so two characters or
            // fewer cannot be split. The rest of the text is given up; records already taken stay.
            if (rate.size() <= kCodeDigits) {
                return;
            }
            next = rate.substr(rate.size() - kCodeDigits);
            rate.resize(rate.size() - kCodeDigits);
        }
        Record(code, parts[i], rate);
        code = next;
    }
}

void SandboxKeyAttributes::Record(const std::string& code, const std::string& delay, const std::string& rate)
{
    if (digits(code) && digits(delay) && digits(rate)) {
        repeats_[static_cast<uint16_t>(std::stoul(code))] = {static_cast<unsigned int>(std::stoul(delay)),
                                                            static_cast<unsigned int>(std::stoul(rate))};
    }
}

SandboxKeyRepeat SandboxKeyAttributes::RepeatOf(uint16_t code) const
{
    const auto found = repeats_.find(code);
    return found == repeats_.end() ? SANDBOX_DEFAULT_REPEAT : found->second;
}

SandboxKeyRelay::SandboxKeyRelay(const std::string& root) : root_(root)
{
    const std::string keys = (std::filesystem::path(root) / SANDBOX_RUN_KEYS).string();
    const std::string attributes = (std::filesystem::path(root) / kKeyAttributes).string();
    if (!holdFifo(keys, &keys_, &keysWriter_)) {
        failure_ = std::string("cannot make the FIFO ") + SANDBOX_RUN_KEYS;
    } else if (!holdFifo(attributes, &attributes_, &attributesWriter_)) {
        failure_ = std::string("cannot make the FIFO ") + kKeyAttributes;
    }
}

SandboxKeyRelay::~SandboxKeyRelay()
{
    for (int* fd : {&keys_, &keysWriter_, &attributes_, &attributesWriter_, &keypad_}) {
        closeFd(fd);
    }
    const std::filesystem::path root(root_);
    unlink((root / SANDBOX_RUN_KEYS).c_str());
    const std::string attributes = (root / kKeyAttributes).string();
    // The FIFO must go first, or the write below would open the FIFO instead of making a plain
    // file.
    unlink(attributes.c_str());
    sandbox_WriteFile(attributes, "");
}

bool SandboxKeyRelay::OpenKeypad()
{
    if (keypad_ < 0) {
        // Without a reader this open fails at once and keypad_ stays -1, so each later call tries
        // again until a program has the keypad open.
        keypad_ = open((std::filesystem::path(root_) / kKeypad).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    }
    return keypad_ >= 0;
}

bool SandboxKeyRelay::Send(uint16_t type, uint16_t code, int32_t value)
{
    if (!OpenKeypad()) {
        return false;
    }
    const input_event event = sandbox_InputEvent(type, code, value);
    // One event is far smaller than PIPE_BUF, so the FIFO takes it whole or not at all.
    if (write(keypad_, &event, sizeof event) == static_cast<ssize_t>(sizeof event)) {
        return true;
    }
    if (errno == EPIPE) {
        // The program has gone: its keys with it.
        closeFd(&keypad_);
        held_.clear();
    }
    // Other errors, such as a full FIFO, lose this event but keep the descriptor and the held
    // keys.
    return false;
}

SandboxKeyRelay::Clock::time_point SandboxKeyRelay::TimeOf(const input_event& event, Clock::time_point readAt,
                                                          std::chrono::system_clock::time_point readStamp) const
{
    const auto stamp = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(event.input_event_sec) + std::chrono::microseconds(event.input_event_usec)));
    // The age is measured on the wall clock, which the stamp uses, and then taken off the steady
    // clock's reading of the same moment.
    const auto age = std::chrono::duration_cast<Clock::duration>(readStamp - stamp);
    // With lastRead_ at 100 ms and readAt at 150 ms, an event 30 ms old gets 120 ms, and one 80 ms
    // old gets 100 ms instead of 70. A jump of the wall clock therefore cannot move an event out
    // of this span.
    return std::clamp(readAt - age, lastRead_, readAt);
}

void SandboxKeyRelay::Pass(const input_event& event, Clock::time_point at)
{
    if (event.type == EV_SYN) {
        // A sync follows its event's fate: after a dropped event it is dropped too, so the program
        // sees no empty report.
        if (passSync_) {
            Send(event.type, event.code, event.value);
        }
        passSync_ = false;
        return;
    }
    passSync_ = false;
    if (event.type != EV_KEY) {
        passSync_ = Send(event.type, event.code, event.value);
        return;
    }
    const bool held = held_.count(event.code) != 0;
    // A press of a held key or a release of a free one changes nothing.
    if ((event.value == kPress && held) || (event.value == kRelease && !held)) {
        return;
    }
    passSync_ = Send(event.type, event.code, event.value);
    // An event that did not reach the program leaves held_ alone, so a lost press never starts to
    // repeat.
    if (!passSync_) {
        return;
    }
    if (event.value == kPress) {
        const SandboxKeyRepeat repeat = repeats_.RepeatOf(event.code);
        const bool repeats = repeat.delayMs != 0 && repeat.periodMs != 0;
        // A key without repeat is still entered, with period 0, because its release is passed on
        // only if the key is found in held_.
        held_[event.code] = {at + std::chrono::milliseconds(repeat.delayMs), repeats ? repeat.periodMs : 0};
    } else if (event.value == kRelease) {
        held_.erase(event.code);
    }
}

void SandboxKeyRelay::SendRepeats(Clock::time_point until)
{
    for (;;) {
        auto next = held_.end();
        // Finds the earliest repeat due over all held keys, so that those of several keys go out
        // in time order. For one key pressed at 0 with 250 and 33, a call until 300 sends those of
        // 250 and 283 and leaves 316.
        for (auto key = held_.begin(); key != held_.end(); ++key) {
            if (key->second.periodMs != 0 && key->second.due <= until &&
                (next == held_.end() || key->second.due < next->second.due)) {
                next = key;
            }
        }
        if (next == held_.end()) {
            return;
        }
        // The code is copied and the due time moved on before Send, which may clear held_ and
        // leave the iterator dangling.
        const uint16_t code = next->first;
        next->second.due += std::chrono::milliseconds(next->second.periodMs);
        if (Send(EV_KEY, code, kRepeat)) {
            Send(EV_SYN, SYN_REPORT, 0);
        }
    }
}

int SandboxKeyRelay::Turn()
{
    std::string buffer(kReadSize, '\0');
    // Each read goes to Add by itself, as the split relies on whole writes. The relay's own writer
    // keeps the FIFO from reading as ended, so an empty one gives -1 and ends the loop.
    for (ssize_t n; attributes_ >= 0 && (n = read(attributes_, buffer.data(), buffer.size())) > 0;) {
        repeats_.Add(buffer.substr(0, static_cast<size_t>(n)));
    }
    // Tried even when no event waits, so ProgramReading can turn true before the first key.
    OpenKeypad();
    // Whatever this read leaves is written after it: the next turn's bound.
    const Clock::time_point readAt = Clock::now();
    const auto readStamp = std::chrono::system_clock::now();
    for (ssize_t n; keys_ >= 0 && (n = read(keys_, buffer.data(), buffer.size())) > 0;) {
        pending_.append(buffer.data(), static_cast<size_t>(n));
    }
    size_t at = 0;
    for (; pending_.size() - at >= sizeof(input_event); at += sizeof(input_event)) {
        input_event event;
        // Copied into a local because the bytes in the string need not be aligned for an
        // input_event.
        std::copy_n(pending_.data() + at, sizeof event, reinterpret_cast<char*>(&event));
        const Clock::time_point when = TimeOf(event, readAt, readStamp);
        // Repeats go before the event: a release handled first would erase the key and lose the
        // repeats due while it was still down.
        SendRepeats(when);
        Pass(event, when);
    }
    // The bytes of an incomplete event stay at the front for the next turn to complete.
    pending_.erase(0, at);
    lastRead_ = readAt;

    const Clock::time_point now = Clock::now();
    SendRepeats(now);
    int wait = -1;
    for (const auto& [code, key] : held_) {
        if (key.periodMs != 0) {
            // SendRepeats has left no repeat due by now, so the time left is above zero. Rounding
            // up makes 0.4 ms a wait of 1; rounding down would give 0 and have the caller spin.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(key.due - now).count();
            wait = wait < 0 ? static_cast<int>(left) : std::min(wait, static_cast<int>(left));
        }
    }
    return wait;
}

// k5_sandbox key: input events of the device's keys and encoder, written into
// the sandbox's input FIFOs.
#include "tools/sandbox/keys.h"
#include "tools/sandbox/keyrepeat.h"
#include "tools/sandbox/sandbox.h"

#include <fcntl.h>
#include <linux/input.h>
#include <strings.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

// In the order of the front end's key indexes (ZOOM+ first).
const SandboxKey SANDBOX_KEYS[14] = {
    {"ZOOM+", KEY_KPPLUS},   {"ZOOM-", KEY_KPMINUS}, {"ENTER", KEY_ENTER},  {"LEFT", KEY_KP4},
    {"RIGHT", KEY_KP6},      {"UP", KEY_KP8},        {"DOWN", KEY_KP2},     {"PAGE", KEY_V},
    {"GOTO", KEY_KP7},       {"PWR", KEY_X},         {"LEFT-UP", KEY_N},    {"RIGHT-UP", KEY_U},
    {"LEFT-DOWN", KEY_M},    {"RIGHT-DOWN", KEY_I},
};

// The cursor keys on the arrows and the numeric keypad (whose 7, 9, 1 and 3
// are Home, PageUp, End and PageDown without Num Lock).
const SandboxPcKey SANDBOX_PC_KEYS[26] = {
    {"Up", "UP"},           {"Down", "DOWN"},        {"Left", "LEFT"},          {"Right", "RIGHT"},
    {"Keypad 8", "UP"},     {"Keypad 2", "DOWN"},    {"Keypad 4", "LEFT"},      {"Keypad 6", "RIGHT"},
    {"Home", "LEFT-UP"},    {"PageUp", "RIGHT-UP"},  {"End", "LEFT-DOWN"},      {"PageDown", "RIGHT-DOWN"},
    {"Keypad 7", "LEFT-UP"}, {"Keypad 9", "RIGHT-UP"}, {"Keypad 1", "LEFT-DOWN"}, {"Keypad 3", "RIGHT-DOWN"},
    {"Return", "ENTER"},    {"Keypad Enter", "ENTER"}, {"=", "ZOOM+"},          {"Keypad +", "ZOOM+"},
    {"-", "ZOOM-"},         {"Keypad -", "ZOOM-"},   {"Tab", "PAGE"},           {"G", "GOTO"},
    {"Escape", "PAGE"},     {"P", "PWR"},
};
// Written by hand to match SANDBOX_PC_KEYS, so a change to that table needs one here. F12 has no
// entry there.
const char* const SANDBOX_KEY_MAP = "arrows: cursor, Home PgUp End PgDn: diagonals, Enter: ENTER, + -: ZOOM, "
                                    "Tab Esc: PAGE, G: GOTO, P: PWR, F12: screenshot";

namespace {

// SandboxInputWriter::Write and sandbox_SendKeys compare device pointers with this one by address,
// not by text, so a device must be passed as this constant and not as a copy of its characters.
constexpr const char* kKeypad = "dev/keypad";
constexpr const char* kEncoder = "dev/encoder";

// Key event values.
constexpr int32_t kRelease = 0;
constexpr int32_t kPress = 1;

namespace fs = std::filesystem;

// What one word asks for.
struct Step {
    // Decides how the rest is read: with a device, values holds the events to send in order;
    // without one, pauseMs alone counts.
    const char* device = nullptr;  // null: a pause
    uint16_t code = 0;
    std::vector<int32_t> values;
    int pauseMs = 0;
};

const SandboxKey* keyNamed(const std::string& name)
{
    // Names match in any case. The result points into the static table, so the caller frees
    // nothing.
    for (const SandboxKey& key : SANDBOX_KEYS) {
        if (strcasecmp(key.name, name.c_str()) == 0) {
            return &key;
        }
    }
    return nullptr;
}

// The step of a word, or a message in failure.
bool parse(const std::string& word, Step* step, std::string* failure)
{
    // The first colon splits the word: "LEFT:down" gives LEFT and down. Without a colon substr
    // takes the whole word and the option is empty, and "LEFT:" reads the same as "LEFT".
    const size_t colon = word.find(':');
    const std::string name = word.substr(0, colon);
    const std::string option = colon == std::string::npos ? "" : word.substr(colon + 1);
    if (strcasecmp(name.c_str(), "wait") == 0) {
        char* end = nullptr;
        const long ms = std::strtol(option.c_str(), &end, 10);
        // The empty option needs its own test, since strtol turns it into 0 with nothing left over
        // and a bare "wait" would pass. A number too large for a long comes back as the largest or
        // smallest long and fails the range.
        if (option.empty() || *end != '\0' || ms < 0 || ms > 60000) {
            *failure = "wait takes milliseconds, 0 to 60000: " + word;
            return false;
        }
        // device stays null, which marks the step as a pause.
        step->pauseMs = static_cast<int>(ms);
        return true;
    }
    const bool up = strcasecmp(name.c_str(), SANDBOX_ENCODER_UP) == 0;
    if (up || strcasecmp(name.c_str(), SANDBOX_ENCODER_DOWN) == 0) {
        if (!option.empty()) {
            *failure = "an encoder turn takes no option: " + word;
            return false;
        }
        *step = Step{kEncoder, REL_DIAL, {up ? 1 : -1}, 0};
        return true;
    }
    const SandboxKey* key = keyNamed(name);
    if (!key) {
        *failure = "no key named " + name;
        return false;
    }
    std::vector<int32_t> values;
    if (option.empty()) {
        // A bare name is a full stroke of press and release. With :down the key stays held, and
        // under a run's relay it repeats, until a later :up.
        values = {kPress, kRelease};
    } else if (strcasecmp(option.c_str(), "down") == 0) {
        values = {kPress};
    } else if (strcasecmp(option.c_str(), "up") == 0) {
        values = {kRelease};
    } else {
        *failure = "a key takes :down or :up: " + word;
        return false;
    }
    *step = Step{kKeypad, key->code, values, 0};
    return true;
}

} // namespace

// Opens nothing yet: each device is opened by the first event for it and kept until the writer
// goes.
SandboxInputWriter::SandboxInputWriter(const std::string& root) : root_(root) {}

SandboxInputWriter::~SandboxInputWriter()
{
    for (int fd : {keypad_, encoder_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

std::string SandboxInputWriter::Key(uint16_t code, bool pressed)
{
    return Write(&keypad_, kKeypad, EV_KEY, code, pressed ? kPress : kRelease);
}

std::string SandboxInputWriter::Turn(int32_t movement) { return Write(&encoder_, kEncoder, EV_REL, REL_DIAL, movement); }

std::string SandboxInputWriter::Write(int* fd, const char* device, uint16_t type, uint16_t code, int32_t value)
{
    // A failed open leaves the descriptor at -1, so the next event for the device tries again.
    if (*fd < 0) {
        // Without a reader the open fails at once instead of waiting.
        const int program = open((fs::path(root_) / device).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (program < 0) {
            return errno == ENXIO ? std::string("no program has ") + device + " open"
                                  : std::string("cannot open ") + device + ": " + std::strerror(errno);
        }
        *fd = program;
        // A run's keypad side takes the keys instead.
        if (device == kKeypad) {
            // The program's own keypad was opened first on purpose: the relay always reads its
            // side, so trying that alone would accept keys with no program there to take them. If
            // this open fails, there is no relay and the keys go straight to the program.
            const int run = open((fs::path(root_) / SANDBOX_RUN_KEYS).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (run >= 0) {
                close(program);
                *fd = run;
            }
        }
        // Non-blocking mode was needed for the open alone. From here a full FIFO makes the write
        // wait for its reader instead of failing.
        fcntl(*fd, F_SETFL, fcntl(*fd, F_GETFL) & ~O_NONBLOCK);
    }
    // The event and its sync go out in one write, well below PIPE_BUF, so another writer's events
    // cannot come between them.
    const input_event events[2] = {sandbox_InputEvent(type, code, value), sandbox_InputEvent(EV_SYN, SYN_REPORT, 0)};
    if (write(*fd, events, sizeof events) != static_cast<ssize_t>(sizeof events)) {
        return std::string("cannot write ") + device + ": " + std::strerror(errno);
    }
    return std::string();
}

input_event sandbox_InputEvent(uint16_t type, uint16_t code, int32_t value)
{
    // The stamp has to be wall-clock time, because the relay's TimeOf compares it with
    // system_clock to place the event among the repeats.
    timeval now{};
    gettimeofday(&now, nullptr);
    input_event event{};
    // The input_event_sec and input_event_usec names cover both layouts of the struct, and the
    // casts follow whatever width the fields have.
    event.input_event_sec = static_cast<decltype(event.input_event_sec)>(now.tv_sec);
    event.input_event_usec = static_cast<decltype(event.input_event_usec)>(now.tv_usec);
    event.type = type;
    event.code = code;
    event.value = value;
    return event;
}

std::string sandbox_SendKeys(const std::string& root, const std::vector<std::string>& words)
{
    std::string failure;
    // All words are parsed before the first is sent, so a misspelt last word sends nothing at all.
    std::vector<Step> steps(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        if (!parse(words[i], &steps[i], &failure)) {
            return failure;
        }
    }
    // One writer serves all the steps, so the FIFOs stay open across the pauses.
    SandboxInputWriter writer(root);
    for (const Step& step : steps) {
        if (!step.device) {
            std::this_thread::sleep_for(std::chrono::milliseconds(step.pauseMs));
            continue;
        }
        for (int32_t value : step.values) {
            // A failure ends the sequence, but what was sent stays sent: after "LEFT:down" a
            // failing next step leaves LEFT held.
            failure = step.device == kKeypad ? writer.Key(step.code, value == kPress) : writer.Turn(value);
            if (!failure.empty()) {
                return failure;
            }
        }
    }
    return std::string();
}

std::string sandbox_UpLine(const std::string& program, const std::string& root, bool window)
{
    const std::string name = std::filesystem::path(program).filename().string();
    // Both forms open a bracket that the last line closes. Headless with root /tmp/box, K5_ski
    // gives "K5_ski is up in /tmp/box, headless (keys: k5_sandbox key /tmp/box NAME...); console
    // in" and so on; with a window the bracket holds the key map.
    std::string line = name + " is up in " + root + (window ? ", in the window (" : ", headless (keys: k5_sandbox key ");
    line += window ? std::string(SANDBOX_KEY_MAP) : root + " NAME...";
    return line + "); console in " + SANDBOX_CONSOLE_LOG + "; Ctrl-C stops it";
}

// Keys and encoder turns sent to a program running in a sandbox, as the
// input events its keypad and encoder drivers read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The device's 14 keys: their names and the kernel key codes the keypad
// reports for them.
struct SandboxKey {
    const char* name;
    uint16_t code;
};
extern const SandboxKey SANDBOX_KEYS[14];

// The PC keys of the simulator window (by SDL's key names) and the
// device's keys they stand for; and the map in a line, as the window's strip,
// the terminal and the README give it.
struct SandboxPcKey {
    const char* pcKey;
    const char* deviceKey;
};
extern const SandboxPcKey SANDBOX_PC_KEYS[26];
extern const char* const SANDBOX_KEY_MAP;

// Turns of the encoder: one detent each way, as its movement values.
constexpr const char* SANDBOX_ENCODER_UP = "ENCODER+";
constexpr const char* SANDBOX_ENCODER_DOWN = "ENCODER-";

// The keypad's side of a run (see keyrepeat.h): a FIFO of the key events
// the run passes on to dev/keypad with the repeats of the held keys.
constexpr const char* SANDBOX_RUN_KEYS = "run.keys";

// The one writer of the sandbox's input events. Each event is followed by a
// synchronisation event, as the kernel sends them. Key events go to the
// run's keypad side while a run holds the sandbox, else straight into
// dev/keypad (a program started without a run gets no repeats); encoder
// turns go into dev/encoder. The devices' FIFOs must be open in a program
// (no program: nothing is written). Each call returns an empty string or
// what failed.
class SandboxInputWriter {
public:
    explicit SandboxInputWriter(const std::string& root);
    ~SandboxInputWriter();
    SandboxInputWriter(const SandboxInputWriter&) = delete;
    SandboxInputWriter& operator=(const SandboxInputWriter&) = delete;

    // A press (true) or release (false) of the key with the kernel code.
    std::string Key(uint16_t code, bool pressed);
    // One detent of the encoder (1 or -1).
    std::string Turn(int32_t movement);

private:
    std::string Write(int* fd, const char* device, uint16_t type, uint16_t code, int32_t value);

    std::string root_;
    int keypad_ = -1;
    int encoder_ = -1;
};

// Writes the events of the words, in order, through a SandboxInputWriter. A
// word is a key's name (any case): its press, then its release; NAME:down
// or NAME:up: the press or the release alone; ENCODER+ or ENCODER-: one
// detent of the encoder; wait:MS: a pause of MS milliseconds. Returns an
// empty string or what failed.
std::string sandbox_SendKeys(const std::string& root, const std::vector<std::string>& words);

// The line a quiet run shows once the program is up: the program, the
// sandbox, the window's key map or the key command's hint, and how to stop.
std::string sandbox_UpLine(const std::string& program, const std::string& root, bool window);

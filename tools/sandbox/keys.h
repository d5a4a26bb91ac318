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

// Turns of the encoder: one detent each way, as its movement values.
constexpr const char* SANDBOX_ENCODER_UP = "ENCODER+";
constexpr const char* SANDBOX_ENCODER_DOWN = "ENCODER-";

// Writes the events of the words, in order, into the sandbox's dev/keypad
// and dev/encoder. A word is a key's name (any case): its press, then its
// release; NAME:down or NAME:up: the press or the release alone;
// ENCODER+ or ENCODER-: one detent of the encoder; wait:MS: a pause of MS
// milliseconds. Each event is followed by a synchronisation event, as the
// kernel sends them. The devices' FIFOs must be open in a program (no
// program: nothing is written). Returns an empty string or what failed.
std::string sandbox_SendKeys(const std::string& root, const std::vector<std::string>& words);

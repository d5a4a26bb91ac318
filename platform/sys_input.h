// Keypad and rotary encoder drivers over input-event devices. Drivers return
// 0 or one of the SYS_ERR_ numbers below; callers turn that into a KtxStatus.
#pragma once

#include <linux/input-event-codes.h>

#include <cstdint>

// Driver error numbers.
constexpr int SYS_ERR_KEYPAD = 3;         // keypad not opened, closed or configured
constexpr int SYS_ERR_TIMEOUT = 5;        // no event within the time-out
constexpr int SYS_ERR_KEYPAD_READ = 6;    // short keypad read
constexpr int SYS_ERR_ENCODER = 8;        // encoder not opened or closed
constexpr int SYS_ERR_ENCODER_READ = 10;  // short encoder read

// Size of the available-key table (key codes 0 to 510) and of the supported
// key bits asked of the device.
constexpr int KB_AVAILABLE_KEYS = 511;
constexpr int KB_KEY_BITS_BYTES = 64;

// The keys of the keypad. KB_Read_Char delivers a press as the kernel key
// code and a release as code + KB_RELEASE_OFFSET; any other key as
// KB_UNKNOWN_KEY.
inline constexpr uint8_t KB_KEYPAD_KEYS[] = {
    KEY_U, KEY_I, KEY_ENTER, KEY_X, KEY_V, KEY_N, KEY_M,
    KEY_KP7, KEY_KP8, KEY_KPMINUS, KEY_KP4, KEY_KP6, KEY_KPPLUS, KEY_KP2,
};
constexpr uint8_t KB_RELEASE_OFFSET = 128;
constexpr uint8_t KB_UNKNOWN_KEY = 255;

// Repeat set-up: the release time used when the device does not give one,
// and the lowest repeat rate.
constexpr unsigned int KB_DEFAULT_RELEASE_TIME = 200;
constexpr unsigned int KB_LOWEST_RATE = 30;

// How long an encoder direction counts as held without movement.
constexpr int ENCODER_HOLD_MS = 300;

// One key event: the key's code and whether it was released (1) or pressed
// or repeated (0).
struct KbKeyRecord {
    uint8_t code;
    int32_t released;
};

// ---- Keypad ----

int sys_KB_Open();
int sys_KB_Close();
// Fills the KB_AVAILABLE_KEYS entries of table from the keys the open keypad
// reports: entry i holds i when key i is supported, else 0. Without an open
// keypad every entry becomes 0; when the device cannot be asked the table is
// left as it was. 0 or SYS_ERR_KEYPAD.
int sys_KB_GetAvailKeys(int* table);
// Waits for a press, repeat or release; timeoutMs -1 waits for ever.
int sys_KB_Read_Char(KbKeyRecord* key, int timeoutMs);
// One key code with no time-out: 1 on success, else the driver number.
int KB_Read_Char(uint8_t* code);
int sys_KB_SingleKeySetup(int key, unsigned int delay, unsigned int rate);
// Tables of delays, rates and key codes; the key table ends with -1.
int sys_KB_Setup(const unsigned int* delays, const unsigned int* rates, const int* keys);
int sys_KB_GetInterval(int* interval);

// ---- Rotary encoder: each direction acts as a key ----

int sys_Encoder_Open();
int sys_Encoder_Close();
int sys_Encoder_Read_Char(KbKeyRecord* key, int timeoutMs);

// The road program's device layer. Every operation returns 0 or the error
// number of its device group. The serial ports, the frame buffer and its
// fast copy, the console mode, the LCD and backlight power, the battery
// device, the keypad, the reboot and the graphics library's video hooks are
// the platform's drivers, declared in the headers included here; below are
// the operations only the road program has.
#pragma once

#include "platform/sys_devices.h"
#include "platform/sys_display.h"
#include "platform/sys_input.h"
#include "platform/sys_serial.h"

#include <cstdint>

// Error numbers of the sound devices.
constexpr int SYS_ERR_AUDIO = 18;         // sound device already open, not open, or a call failed
constexpr int SYS_ERR_AUDIO_VOLUME = 20;  // mixer not open or its call failed
constexpr int SYS_ERR_AUDIO_WRITE = 21;   // sound device not open or a short write

// ---- Sound: the OSS digital audio device "/dev/dsp" and "/dev/mixer" ----

// Opens both for writing; refused while either is open. A failed mixer open
// leaves the sound device open.
int audio_open();
// Sets the sample format and then the channels, each of which the driver
// must take as asked, then the rate, which the driver may adjust.
int audio_set_format(int channels, int format, int rate);
// Writes the bytes in pieces of at most AUDIO_PIECE_BYTES; stops at the
// first piece written short. A length of 0 or less writes nothing.
constexpr int AUDIO_PIECE_BYTES = 64;
int audio_write(const void* data, int length);
// The level of the mixer's alternate PCM channel, 0 to AUDIO_LOUDEST (higher
// values give the loudest).
constexpr unsigned int AUDIO_LOUDEST = 100;
int audio_set_volume(unsigned int volume);
// Closes both; refused unless both are open.
int audio_close();

// ---- Backlight ----

// Selects the driver value of the level (0 to 9) from default_backlight_levels,
// limited by the driver's highest value; higher levels give level 9's value.
int set_backlight_level(unsigned int level);

// ---- Battery ----

// The level 0 to 5 of the battery voltage, or the device's status -10 to -6
// (result 0); any other status is stored too, with SYS_ERR_BATTERY_STATUS.
int battery_get_level(int32_t* level);

// ---- Keypad ----

// Gives every key of the list (ended by -1) the same repeat delay and
// interval, in milliseconds; 0 and 0 switch the repeat off.
int keypad_set_keymap(unsigned int interval, unsigned int delay, const int* keys);

// ---- Palette, halt and the power manager's semaphore set ----

// The LCD has no palette: does nothing, returns 0.
int sys_Set_LCD_Palette_Entry(int index, int red, int green, int blue);
// Flushes the file systems and halts the machine; returns only when refused.
void system_halt();
// Semaphore 0 of the System V set: wait for it and take it, or give it back,
// each undone should the process end; the system call's result, 0 or -1.
int sem_lock(int set);
int sem_unlock(int set);

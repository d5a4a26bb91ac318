// Host layer: the few places where the device build and the PC build differ.
//
// The device build talks to the real devices. The PC build resolves the
// device, sysfs and card paths under the sandbox directory $K5_ROOT, offsets
// the System V keys per sandbox, answers the device ioctls itself and never
// halts, reboots or unmounts the host.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// Resolves an absolute path the system names ("/dev/...", "/sys/...", "/mnt/...",
// "/log/...", "/tmp/gpsfifo"). On the PC these lie under $K5_ROOT when it is
// set; other paths, and every path on the device, are returned unchanged.
// The cards (below "/mnt/UPDATE" and "/mnt/SD") are FAT file systems on the
// device: on the PC a name there that exists only in another case resolves
// to the existing entry.
std::string host_Path(const char* path);

// Maps a fixed System V key of the device to the key used on this host. On
// the PC the key is offset by $K5_IPC_BASE, else by a base derived from
// $K5_ROOT, so that sandboxes never share queues.
key_t host_IpcKey(key_t deviceKey);

// The offset host_IpcKey adds (0 on the device).
key_t host_IpcBase();

// ioctl on a device descriptor. On the PC the device requests the system
// makes are answered here: screen information, console mode, the keypad's
// supported keys, the battery monitor (read from the text "status voltage
// audio" held in the battery file), the buzzer tone (its divisor is
// written into the buzzer file, 0 when silent), the sound device's sample
// format, channels and rate (each request appends the line "format channels
// rate" of the settings it leaves to "/dev/dsp.settings") and the mixer's
// alternate PCM level (written into the mixer file).
int host_Ioctl(int fd, unsigned long request, void* arg);

// open() of a device or system path, resolved with host_Path. On the PC a
// FIFO opened read-only is opened read-write instead: the FIFOs stand for
// input devices, which never reach end-of-file when a writer goes away. The
// sound device, a plain file there, is opened for appending what is played.
int host_Open(const char* path, int flags, mode_t mode = 0);

// Halts or restarts the machine (a reboot() command). On the PC the request
// is reported on stderr and the process ends.
int host_Reboot(int command);
// As host_Reboot, safe inside a signal handler: on the PC the report is one
// write() and the process ends with _exit(0).
int host_RebootFromSignal(int command);

// Unmounts a file system. On the PC it is only reported on stderr.
int host_Umount(const char* path);

// Sets the system clock to seconds since 1970-01-01 00:00:00 UTC
// (settimeofday); 0, or -1 when refused. On the PC the host's clock is never
// changed: the request is reported on stderr as one line and answered 0.
int host_SetClock(int64_t seconds);

// Runs a shell command of the system ("halt", "reboot", ...). On the PC the
// command is only reported on stderr; "halt" and "reboot" then end the process.
int host_System(const char* command);

// The process clock in ticks of 10 ms, as times() counts it. Tests on the PC
// can move it forward with host_AdvanceClock, and hold it still with
// host_HoldClock(true): it then moves only when they move it, and a sleep of
// the time base waits its time without waiting for it (the device build
// ignores both).
uint32_t host_Clock();
void host_AdvanceClock(uint32_t ticks);
void host_HoldClock(bool held);
bool host_ClockHeld();

// Ends the process with the status from whichever task calls it, while the
// others run on: stdio is flushed, and no exit handler or static destructor
// runs under them; only the hooks given to host_AtEndProcess run, the last
// given first (tests watch the end with them). 0, or -1 when the hooks are
// full.
[[noreturn]] void host_EndProcess(int status);
int host_AtEndProcess(void (*hook)());

// True in the PC build.
bool host_IsPc();

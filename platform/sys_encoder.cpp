// Rotary encoder driver: "/dev/encoder" relative movements turned into press
// and release events of one pseudo-key per direction.
#include "platform/host.h"
#include "platform/sys_input.h"
#include "platform/sys_device.h"

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Turns encoder movements into key presses and releases, one event per read call. A first movement
// reports a press and holds its direction, further steps the same way extend the hold, and a pause
// or a change of direction reports the release. The held direction and any waiting press persist
// between calls, so the caller must keep reading to receive them.
constexpr const char* kEncoder = "/dev/encoder";

int encoder = -1;

// The direction held (its code), whether none is held, and a press of a new
// direction waiting to be reported.
uint8_t heldCode = 0;
int32_t released = 1;
bool pressPending = false;

int holdTimeout(int timeoutMs)
{
    if (released) {
        return timeoutMs;
    }
    // While a direction is held the wait is capped at ENCODER_HOLD_MS, so that even an endless
    // read returns to report the release. A shorter caller time-out releases sooner.
    return timeoutMs < 0 ? ENCODER_HOLD_MS : std::min(timeoutMs, ENCODER_HOLD_MS);
}

void report(KbKeyRecord* key, uint8_t code, int32_t isRelease)
{
    key->code = code;
    key->released = isRelease;
}

} // namespace

int sys_Encoder_Open() { return sys_OpenDevice(encoder, kEncoder, O_RDONLY | O_NONBLOCK, SYS_ERR_ENCODER); }

int sys_Encoder_Close() { return sys_CloseDevice(encoder, SYS_ERR_ENCODER); }

int sys_Encoder_Read_Char(KbKeyRecord* key, int timeoutMs)
{
    if (encoder < 0 || !key) {
        return SYS_ERR_ENCODER;
    }
    // A change of direction makes two events. The release went out in the previous call, so the
    // press is delivered now without waiting.
    if (!released && pressPending) {
        report(key, heldCode, 0);
        pressPending = false;
        return 0;
    }
    SysDeadline deadline(holdTimeout(timeoutMs));
    for (;;) {
        if (!sys_WaitReadable(encoder, deadline)) {
            // Silence is a time-out only when nothing is held; otherwise it means the turning has
            // stopped.
            if (released) {
                return SYS_ERR_TIMEOUT;
            }
            report(key, heldCode, 1);
            released = 1;
            return 0;
        }
        input_event event;
        if (read(encoder, &event, sizeof event) < static_cast<ssize_t>(sizeof event)) {
            return SYS_ERR_ENCODER_READ;
        }
        if (event.code == 0 && event.value == 0) {
            continue;
        }
        if (event.type != EV_REL) {
            return 0;
        }
        // The low 8 bits of the movement serve as the key code: 1 stays 1 and -1 becomes 255.
        uint8_t code = static_cast<uint8_t>(event.value & 0xFF);
        if (released) {
            heldCode = code;
            released = 0;
            report(key, code, 0);
            return 0;
        }
        if (code == heldCode) {
            // Each step in the held direction restarts the full wait, so steady turning can keep
            // this call running past timeoutMs.
            deadline.Restart(holdTimeout(timeoutMs));
            continue;
        }
        report(key, heldCode, 1);
        heldCode = code;
        pressPending = true;
        return 0;
    }
}

// Serial ports: the driver (0 or a SYS_ERR_ number) and the task-level layer
// over it (KtxStatus, one writer at a time on the GPS port).
#pragma once

#include "platform/ktx_status.h"

#include <termios.h>

#include <cstdint>

// Driver error numbers.
constexpr int SYS_ERR_SERIAL = 15;          // port above 2, closed, or a failed call
constexpr int SYS_ERR_SERIAL_TIMEOUT = 16;  // the time-out passed before an end of line, or room to write
constexpr int SYS_ERR_SERIAL_FULL = 17;     // the buffer filled without an end of line

constexpr int SD_PORTS = 3;
// The GPS and sensor port; the only one the task-level layer accepts.
constexpr int SD_GPS_PORT = 1;

// Line parameters, passed by value. The four flag words are ORed unchanged
// into the line's control flags.
struct SdSerialParameters {
    uint32_t baud;
    uint32_t characterSize;
    uint32_t parity;
    uint32_t stopBits;
    uint32_t flowControl;
    uint8_t endOfLineEnabled;
    char endOfLine;
};

// The GPS port: 4800 baud, 8N1, no flow control, line mode ended by a line feed.
constexpr SdSerialParameters SD_GPS_PARAMETERS = {4800, CS8, 0, 0, 0, 1, '\n'};
static_assert(CS8 == 48, "the character-size flag value of the line settings");

// ---- Driver ----

int sys_SD_Open(int port, SdSerialParameters parameters);
int sys_Set_SD_Serial_Parameters(int port, SdSerialParameters parameters);
// Reads until an end of line, a full buffer or the time-out (-1: none),
// which bounds the whole call. *length holds the wanted length and receives
// the count read.
int sys_SD_Read(int port, void* buffer, uint32_t* length, int timeoutMs);
// Writes all of it, waiting for room while the other side reads late:
// SYS_ERR_SERIAL_TIMEOUT when there was none for 2 s.
int sys_SD_Write(int port, const void* data, uint32_t length);
int sys_SD_Empty(int port);
int sys_SD_Close(int port);

// ---- Task level ----

KtxStatus SD_Initialize();
// The number of bytes read is not returned: callers clear the buffer first
// and read it as a string, so the buffer needs one byte beyond length.
KtxStatus Read_Port(int port, void* buffer, uint32_t length, int reserved, int timeoutMs);
KtxStatus Write_Port(int port, const void* data, uint32_t length);

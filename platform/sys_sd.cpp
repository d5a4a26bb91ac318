// Serial port driver: "/dev/ttySAC0" to "/dev/ttySAC2".
#include "platform/host.h"
#include "platform/sys_serial.h"
#include "platform/sys_device.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// How long a write waits for room in the port's output buffer.
constexpr int kWriteTimeoutMs = 2000;

// One port's state. The end-of-line settings are kept beside the descriptor because sys_SD_Read
// has to recognise the end of a line itself.
struct SerialPort {
    int fd;
    const char* device;
    char endOfLine;
    bool endOfLineEnabled;
};
// Indexed by port number; fd is -1 while a port is closed.
SerialPort ports[SD_PORTS] = {
    {-1, "/dev/ttySAC0", 0, false},
    {-1, "/dev/ttySAC1", 0, false},
    {-1, "/dev/ttySAC2", 0, false},
};

bool validPort(int port) { return port >= 0 && port < SD_PORTS; }
// The range check comes first, so a bad port number never indexes the table.
bool openPort(int port) { return validPort(port) && ports[port].fd >= 0; }

// 4800 baud has no case of its own: it shares the default with every rate not listed.
speed_t speedCode(uint32_t baud)
{
    switch (baud) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B4800;
    }
}

} // namespace

int sys_SD_Open(int port, SdSerialParameters parameters)
{
    if (!validPort(port)) {
        return SYS_ERR_SERIAL;
    }
    // O_NOCTTY keeps the line from becoming the program's controlling terminal. O_NONBLOCK leaves
    // the waiting to the deadlines in the read and write calls.
    int fd = open(host_Path(ports[port].device).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_EXCL);
    if (fd < 0) {
        return SYS_ERR_SERIAL;
    }
    // Stored before the parameters are set, because sys_Set_SD_Serial_Parameters finds the
    // descriptor through the table. If it fails, the port stays open until sys_SD_Close.
    ports[port].fd = fd;
    return sys_Set_SD_Serial_Parameters(port, parameters);
}

int sys_Set_SD_Serial_Parameters(int port, SdSerialParameters parameters)
{
    if (!openPort(port)) {
        return SYS_ERR_SERIAL;
    }
    termios settings;
    // The settings are built from zero, not from the line's present ones, so nothing carries over
    // from an earlier set-up.
    std::memset(&settings, 0, sizeof settings);
    speed_t speed = speedCode(parameters.baud);
    settings.c_iflag = IGNPAR;
    settings.c_oflag = 0;
    settings.c_cflag = speed | parameters.characterSize | parameters.parity | parameters.stopBits |
                       parameters.flowControl | CLOCAL | CREAD;
    settings.c_lflag = 0;
    // In line mode the kernel holds input back until a line is complete; VEOL adds the caller's
    // character to those that end one.
    if (parameters.endOfLineEnabled) {
        settings.c_lflag = ICANON;
        settings.c_cc[VEOL] = static_cast<cc_t>(parameters.endOfLine);
    }
    settings.c_cc[VTIME] = 0;
    settings.c_cc[VMIN] = 1;
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);

    ports[port].endOfLine = parameters.endOfLine;
    ports[port].endOfLineEnabled = parameters.endOfLineEnabled != 0;
    // Flushing drops bytes that were received or queued under the previous settings.
    if (tcflush(ports[port].fd, TCIOFLUSH) != 0 || tcsetattr(ports[port].fd, TCSANOW, &settings) != 0) {
        return SYS_ERR_SERIAL;
    }
    return 0;
}

int sys_SD_Read(int port, void* buffer, uint32_t* length, int timeoutMs)
{
    if (!openPort(port) || !buffer || !length) {
        return SYS_ERR_SERIAL;
    }
    SerialPort& serial = ports[port];
    auto* bytes = static_cast<char*>(buffer);
    // *length is both input and output: the wanted size is saved here, and every way out below
    // stores the count read.
    const uint32_t wanted = *length;
    uint32_t count = 0;
    SysDeadline deadline(timeoutMs);
    // One deadline covers all passes. With 80 bytes wanted, reads of 30 and then 12 bytes ending
    // in the end-of-line character return 0 with a length of 42. A wanted length of 0 skips the
    // loop and returns SYS_ERR_SERIAL_FULL at once.
    while (count < wanted) {
        if (!sys_WaitReadable(serial.fd, deadline)) {
            *length = count;
            return SYS_ERR_SERIAL_TIMEOUT;
        }
        ssize_t got = read(serial.fd, bytes + count, wanted - count);
        if (got == 0 || (got < 0 && errno == EIO)) {
            // The line has hung up (the PC's feeder went away) and delivers
            // nothing more: it reads as a receiver gone silent, waiting out
            // the time-out rather than failing the reader for good.
            poll(nullptr, 0, deadline.RemainingMs());
            *length = count;
            return SYS_ERR_SERIAL_TIMEOUT;
        }
        if (got < 0) {
            *length = count;
            return errno == EAGAIN ? SYS_ERR_SERIAL_TIMEOUT : SYS_ERR_SERIAL;
        }
        count += static_cast<uint32_t>(got);
        // Testing the last byte is enough in line mode, where one read does not go beyond the end
        // of a line.
        if (serial.endOfLineEnabled && bytes[count - 1] == serial.endOfLine) {
            *length = count;
            return 0;
        }
    }
    *length = count;
    return SYS_ERR_SERIAL_FULL;
}

int sys_SD_Write(int port, const void* data, uint32_t length)
{
    if (!openPort(port) || (!data && length > 0)) {
        return SYS_ERR_SERIAL;
    }
    // The port is non-blocking: a full output buffer (the other side reading
    // late) is waited for, as a UART's driver waits for its FIFO, up to one
    // deadline for the whole write.
    const auto* bytes = static_cast<const char*>(data);
    uint32_t written = 0;
    SysDeadline deadline(kWriteTimeoutMs);
    // A write may take just part of the data: if 60 of 100 bytes are accepted, the next pass
    // offers the other 40 from offset 60. An interrupted call is repeated at once, and a full
    // buffer is waited for.
    while (written < length) {
        ssize_t put = write(ports[port].fd, bytes + written, length - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN) {
                return SYS_ERR_SERIAL;
            }
            if (!sys_WaitWritable(ports[port].fd, deadline)) {
                return SYS_ERR_SERIAL_TIMEOUT;
            }
            continue;
        }
        written += static_cast<uint32_t>(put);
    }
    return 0;
}

int sys_SD_Empty(int port)
{
    if (!openPort(port)) {
        return SYS_ERR_SERIAL;
    }
    // Discards both directions: input not yet read and output not yet sent.
    return tcflush(ports[port].fd, TCIOFLUSH) == 0 ? 0 : SYS_ERR_SERIAL;
}

int sys_SD_Close(int port)
{
    if (!validPort(port)) {
        return SYS_ERR_SERIAL;
    }
    // Closing a port that is already closed succeeds; an invalid number is the one error. The
    // entry returns to its initial state.
    if (ports[port].fd >= 0) {
        close(ports[port].fd);
    }
    ports[port].fd = -1;
    ports[port].endOfLine = 0;
    ports[port].endOfLineEnabled = false;
    return 0;
}

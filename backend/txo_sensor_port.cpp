// The sensor board's serial port for the output task.
#include "backend/txo_output.h"

#include "platform/host.h"
#include "platform/sys_serial.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

constexpr const char* kSensorPortPath = "/dev/ttySAC2";

std::mutex portMutex;
bool serialOpen = false;
bool absenceReported = false;

// Appends the whole text to the port's path; false when it cannot.
bool appendToPath(const char* text, size_t length)
{
    int fd = host_Open(kSensorPortPath, O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    size_t written = 0;
    while (written < length) {
        ssize_t put = write(fd, text + written, length - written);
        if (put <= 0) {
            break;
        }
        written += static_cast<size_t>(put);
    }
    close(fd);
    return written == length;
}

} // namespace

KtxStatus txo_WriteSensorPort(const char* sentence)
{
    std::lock_guard<std::mutex> lock(portMutex);
    const size_t length = std::strlen(sentence);
    if (!serialOpen) {
        // The board's line takes the GPS port's settings. A path that is no
        // serial line (the sandbox's file) is written as a file.
        serialOpen = sys_SD_Open(TXO_SENSOR_PORT, SD_GPS_PARAMETERS) == 0;
        if (!serialOpen) {
            sys_SD_Close(TXO_SENSOR_PORT);
        }
    }
    bool sent = serialOpen ? sys_SD_Write(TXO_SENSOR_PORT, sentence, static_cast<uint32_t>(length)) == 0
                           : appendToPath(sentence, length);
    if (!sent) {
        if (!absenceReported) {
            std::printf("Sensor board port not available: its sentences are dropped\n");
            absenceReported = true;
        }
        return SB_PORT_ABSENT;
    }
    return KTX_SUCCESS;
}

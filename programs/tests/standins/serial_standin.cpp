// A program's stand-in for the run command's tests: DELAY milliseconds after
// it starts it opens the GPS port as the programs do, then writes the first
// LINES lines (1 by default) it reads there to stdout, as read. Exit status 0
// when they were read whole, 1 when a read failed (20 s without a line, a
// full buffer), 2 when the port cannot be opened.
//   k5_serial_standin DELAY [LINES]
#include "platform/sys_serial.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    const int delay = argc > 1 ? std::atoi(argv[1]) : 0;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    if (sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS) != 0) {
        return 2;
    }
    for (int i = 0; i < lines; ++i) {
        char line[120];
        uint32_t length = sizeof line;
        const int read = sys_SD_Read(SD_GPS_PORT, line, &length, 20000);
        std::fwrite(line, 1, length, stdout);
        if (read != 0) {
            return 1;
        }
    }
    return 0;
}

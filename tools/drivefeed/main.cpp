// k5_drivefeed PROGRAM SECONDS: prints the generated feed that a run's
// --drive sends the program over its sandbox card, SECONDS epochs of it
// dated from now (one second apart), as an NMEA file that K5_NMEA takes.
#include "tools/drivefeed/drivefeed.h"
#include "tools/sandbox/drive.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv)
{
    char* end = nullptr;
    const long seconds = argc == 3 ? std::strtol(argv[2], &end, 10) : 0;
    if (argc != 3 || *end != '\0' || seconds <= 0 || seconds > 864000) {
        std::fprintf(stderr, "usage: k5_drivefeed K5_ski|K5_hike|K5_svx SECONDS\n");
        return 2;
    }
    if (sandbox_DriveKindOf(argv[1]) == SandboxDriveKind::Road) {
        std::fprintf(stderr, "k5_drivefeed: the road program drives a route: k5_routefeed ROOT FILE writes it\n");
        return 2;
    }
    const SandboxDrive drive = sandbox_DriveOf(sandbox_DriveKindOf(argv[1]));
    drivefeed::Feed feed(drivefeed::Drive(drive.path, drive.metresPerSecond), drive.altitudeMetres);
    const int64_t start = static_cast<int64_t>(std::time(nullptr));
    for (long second = 0; second < seconds; ++second) {
        for (const std::string& line : feed.Next(start + second)) {
            std::fputs(line.c_str(), stdout);
        }
    }
    return 0;
}

// The paths of the generated feeds.
#include "tools/sandbox/drive.h"

#include "tools/sandbox/marine_card.h"
#include "tools/sandbox/region.h"

#include <filesystem>

namespace {

// Turns a command line into the movement of a generated feed's receiver. The program word is
// picked out of the command, its file name gives the kind of drive, and the kind gives a path, a
// speed in metres per second and an altitude.
constexpr double kWalkingSpeed = 1.4;   // m/s, 5 km/h
constexpr double kSkiingSpeed = 10.0;   // m/s, 36 km/h
constexpr double kSailingSpeed = 5.0;   // m/s, about 10 kn
constexpr double kFootpathAltitude = 900.0;
constexpr double kSeaLevel = 0.0;

} // namespace

const char* sandbox_ProgramOf(char** command)
{
    for (char** word = command; *word != nullptr; ++word) {
        // The file name alone is tested: /opt/K5_x/run does not match, while in "qemu-arm -L lib
        // bin/K5_ski" the last word does.
        if (std::filesystem::path(*word).filename().string().rfind("K5_", 0) == 0) {
            return *word;
        }
    }
    return command[0];
}

SandboxDriveKind sandbox_DriveKindOf(const std::string& program)
{
    const std::string name = std::filesystem::path(program).filename().string();
    if (name == "K5_ski") {
        return SandboxDriveKind::Ski;
    }
    if (name == "K5_svx") {
        return SandboxDriveKind::Sail;
    }
    return name == "K5_rvx" ? SandboxDriveKind::Road : SandboxDriveKind::Hike;
}

SandboxDrive sandbox_DriveOf(SandboxDriveKind kind)
{
    switch (kind) {
    case SandboxDriveKind::Sail:
        return {sandbox_MarinePassage(), kSailingSpeed, kSeaLevel};
    case SandboxDriveKind::Road:
        return {};
    case SandboxDriveKind::Ski:
        return {sandbox_RegionFootpath(), kSkiingSpeed, kFootpathAltitude};
    case SandboxDriveKind::Hike:
        break;
    }
    // A value outside the enum would end here too, as a walk.
    return {sandbox_RegionFootpath(), kWalkingSpeed, kFootpathAltitude};
}

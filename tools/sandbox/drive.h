// The generated moving feed of a run (--drive): a receiver moving over the
// card of the program it feeds, along paths taken from the descriptions the
// cards are written from.
#pragma once

#include "tools/drivefeed/drivefeed.h"

#include <string>
#include <vector>

// How a program's receiver moves, over which card: hiking and skiing over
// the outdoor card, sailing over the marine card, driving over the road card.
enum class SandboxDriveKind { Hike, Ski, Sail, Road };
// By the program's file name: K5_ski skis, K5_svx sails, K5_rvx drives, any
// other hikes.
SandboxDriveKind sandbox_DriveKindOf(const std::string& program);
// The program a command (a null-terminated argument vector) runs, which
// names its drive and its ready line: the first word, or, under an emulator
// ("qemu-arm -L ... K5_ski"), the first word naming one of the programs.
const char* sandbox_ProgramOf(char** command);

struct SandboxDrive {
    std::vector<drivefeed::GeoPoint> path;
    double metresPerSecond = 0.0;
    double altitudeMetres = 0.0;
};
// The outdoor programs go along the region chart's footpath (the skier
// faster), the marine program sails the marine card's coast. The road
// program has no path (an empty one): it drives a computed route, the feed
// file SANDBOX_ROAD_DRIVE that k5_routefeed writes.
SandboxDrive sandbox_DriveOf(SandboxDriveKind kind);

// The road program's drive in the sandbox root (tools/routefeed).
constexpr const char* SANDBOX_ROAD_DRIVE = "drive.nmea";

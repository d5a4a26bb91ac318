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

struct SandboxDrive {
    std::vector<drivefeed::GeoPoint> path;
    double metresPerSecond = 0.0;
    double altitudeMetres = 0.0;
};
// The outdoor programs go along the region chart's footpath (the skier
// faster), the marine program sails the marine card's coast, the road
// program drives the road map's main road from end to end.
SandboxDrive sandbox_DriveOf(SandboxDriveKind kind);

// The road map's roads joined end to end from the first main road's start,
// main roads first: a road that meets the end of the last one is taken
// next, until none does.
std::vector<drivefeed::GeoPoint> sandbox_RoadDrivePath();

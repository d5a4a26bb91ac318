// The generated moving feed of a run (--drive): a receiver moving over the
// card of the program it feeds, along paths taken from the descriptions the
// cards are written from.
#pragma once

#include "tools/drivefeed/drivefeed.h"

#include <string>
#include <vector>

// Which card a program runs over.
enum class SandboxProgramCard { Outdoor, Marine, Road };
// By the program's file name: K5_svx the marine card, K5_rvx the road card,
// any other the outdoor card.
SandboxProgramCard sandbox_CardOf(const std::string& program);

struct SandboxDrive {
    std::vector<drivefeed::GeoPoint> path;
    double metresPerSecond = 0.0;
    double altitudeMetres = 0.0;
};
// The outdoor programs walk the region chart's footpath, the marine program
// sails the harbour chart's coast, the road program drives the road map's
// main road from end to end.
SandboxDrive sandbox_DriveOf(SandboxProgramCard card);

// The road map's roads joined end to end from the first main road's start,
// main roads first: a road that meets the end of the last one is taken
// next, until none does.
std::vector<drivefeed::GeoPoint> sandbox_RoadDrivePath();

// What the road map fuzz targets share: a map folder in the sandbox with
// the map data open over it, and the standard output silenced while an
// input runs (the readers print a line for every record they miss).
#pragma once

#include "road/mapreader/tests/map_fixture.h"

// The map of "/mnt/SD/FUZZMAP", opened without themes at the first call, so
// that the work buffers exist and MapConfigDir is its "ConfigFiles/" (the
// readers are given the system's path; its files are written at the
// folder the host resolves it to).
TestMap& fuzz_RoadMap();

class QuietOutput {
public:
    QuietOutput();
    ~QuietOutput();
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    int saved_;
};

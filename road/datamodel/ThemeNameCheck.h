// The self-check of the installed map's names: "test.ini" in the current
// map data folder lists, per name index (its section), object ids (keys)
// with the names they must have (values); the check asks the map data
// reader for the names and prints one result line per id on the standard
// output.
#pragma once

#include <cstdint>

// The map data folder is DataPath + Name of the section CURRENTCHART of
// "./charts.ini" (DataPath "./" when empty). 0 when no Name is configured,
// else 1, also when the test file is missing.
int32_t CheckThemeNames();

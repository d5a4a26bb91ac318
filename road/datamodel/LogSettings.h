// The log switches and log folders of the road program: the switches
// (g_bPlayLog, g_bTraceLog, g_bGpsLog, declared with GetLogFolder in
// road/core/core_neighbours.h) are read from the card's log settings file
// at the start of main, the folders from "./charts.ini" when a log opens.
#pragma once

#include "road/core/core_neighbours.h"

// Clears the three switches, then sets those whose keyword (PLAYLOG,
// TRACELOG, GPSLOG; ERRORLOG switches nothing) stands alone on one of the
// first four lines of "/mnt/SD/LogSetting.txt", compared whole and
// case-sensitively. A line of 80 characters or more ends the reading. The
// file is opened for reading only.
void read_log_settings();

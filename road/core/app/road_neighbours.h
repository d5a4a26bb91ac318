// What the road program's start-up, GUI thread and controller call in
// libraries above the core: the log settings of the data utility, the 3D
// view's refresh and the navigator's voice (the map data reader's are in
// road/mapreader/MapDataReader.h, the map engine's callback in
// road/render/MAPDE.h).
#pragma once

#include <cstdint>
#include <string>

// Reads the PLAYLOG, ERRORLOG, TRACELOG and GPSLOG switches.
void read_log_settings();

// Redraws the 3D view window (window 49).
void refresh_3d_view();

// Speaks the current guidance instruction.
void SPEECH_SayCurrentInstruction();

// The travel mode of the program (3 car ... 7 cycling), 3 at start.
extern int32_t g_nTravelMode;

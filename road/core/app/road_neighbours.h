// What the road program's start-up, GUI thread and controller call in
// libraries above the core: the log settings of the data utility, the map
// engine's drawing callback, the 3D view's refresh and the navigator's
// voice (the map data reader's are in road/mapreader/MapDataReader.h).
#pragma once

#include <cstdint>
#include <string>

// Reads the PLAYLOG, ERRORLOG, TRACELOG and GPSLOG switches.
void read_log_settings();

// The map engine's callback while it draws: given the step flag, whether a
// key is waiting (0 none, 1 movement, 2 zoom).
typedef int (*MAPDE_CALLBACK)(int stepFlag);
void MAPDE_SetCallback(MAPDE_CALLBACK callback);

// Redraws the 3D view window (window 49).
void refresh_3d_view();

// Speaks the current guidance instruction.
void SPEECH_SayCurrentInstruction();

// The travel mode of the program (3 car ... 7 cycling), 3 at start.
extern int32_t g_nTravelMode;

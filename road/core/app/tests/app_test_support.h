// What the road program's start-up, GUI thread and controller tests set and
// read of their calls up (app_neighbours.cpp).
#pragma once

#include "road/core/CNewRVXController.h"
#include "road/gui/PagedListWin.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Every window-layer and controller call, by name ("wm_Win8ProcessKey 28").
extern std::vector<std::string> app_Calls;
// Results by call name (0x80000000 when none is set) and query answers.
extern std::map<std::string, uint32_t> app_Results;
extern std::map<std::string, bool> app_Answers;
extern bool app_IsMapScreen;
extern enumAPPMODE app_AppMode;
extern int32_t app_NetworkId;
extern size_t app_ViewCount;
extern int32_t app_SetupLoads;
extern int app_Navigators;
// The key handler window 26 was last built with, and the guidance texts the
// navigator was last initialised with.
extern WIN26CALLBACK app_Win26Handler;
class CIniFile;
extern CIniFile* app_NavigatorGuidance;
// The route the navigators hold, in links.
extern int32_t app_RouteLinks;
// The message box never returns (it blocks inside the toolkit).
extern bool app_BoxBlocks;

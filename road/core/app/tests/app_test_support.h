// What the road program's start-up, GUI thread and controller tests set and
// read of their calls up (app_neighbours.cpp).
#pragma once

#include "road/core/CNewRVXController.h"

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

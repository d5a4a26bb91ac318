// The user data's calls up as its tests and fuzz targets define them: the
// setup windows keep the blocks they are handed and give them back, the
// router and the setup menu record what they are sent, the town of a
// position comes from a table, as do the names of map objects; the marker
// name entry holds a record the test sets. Everything lives in ud_Calls().
#pragma once

#include "road/userdata/Favourite.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct UserDataCalls {
    // The window blocks; applied counts how often each was handed over.
    uint8_t units[20] = {};
    uint8_t other[16] = {};
    uint8_t windows[40] = {};
    uint32_t window44 = 0;
    uint8_t options[80] = {};
    int32_t travelMode = 3;
    int unitsApplied = 0;
    int otherApplied = 0;
    int windowsApplied = 0;
    int window44Applied = 0;
    int optionsApplied = 0;
    int modeApplied = 0;
    bool noOptions = false;  // wm_GetSetupText answers null

    // The router: the handle it knows answers 1, any other -1.
    int32_t routerHandle = 7;
    struct Speed {
        int32_t handle;
        int16_t index;
        int16_t value;
    };
    std::vector<Speed> speeds;
    std::vector<int32_t> setupModeHandles;

    // The towns of positions (x, y) as GetCityAndCountryAt answers them.
    std::map<std::pair<int32_t, int32_t>, std::string> towns;

    // The router's avoided roads: every call (added or removed, the handle,
    // the ids as counted); the known handle answers avoidAnswer, any other -1.
    struct AvoidCall {
        bool added;
        int32_t handle;
        std::vector<int32_t> ids;
        bool operator==(const AvoidCall&) const = default;
    };
    std::vector<AvoidCall> avoidCalls;
    int16_t avoidAnswer = 1;

    // The trip log.
    std::vector<std::string> tripLogFolders;

    // The marker store's neighbours: the position a new marker takes, the
    // names of map objects by position (any other is "Unnamed Road"), the
    // name entry's record and how often each was asked.
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    std::map<std::pair<int32_t, int32_t>, std::string> objectNames;
    FAVOURITE nameEntry;
    int cursorAsked = 0;
    int nameEntryAsked = 0;
    // The system-wide syncs (counted, not done, in the user-data tests).
    int syncs = 0;

    // The texts of the current language by number (get_lang_string).
    std::map<int, std::string> texts{{54, "Anywhere"}};
};

UserDataCalls& ud_Calls();
void ud_ResetCalls();

// The fuzz targets' profile: the manager pointed once at the base folder
// (its route folder made first) with the recording router's handle; false
// when it refuses.
bool ud_FuzzProfile(const char* baseFolder);

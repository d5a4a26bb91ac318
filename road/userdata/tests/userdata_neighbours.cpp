// The user data's calls up as its tests and fuzz targets define them.
#include "platform/host.h"
#include "road/core/lang_string.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/wm_windows.h"
#include "road/router/RouterLib.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/TripLog.h"
#include "road/userdata/tests/userdata_calls.h"
#include "road/userdata/userdata_neighbours.h"
#include "road/userdata/Favourite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// Stands in for the setup windows, the router, the position lookups and the controller with one
// shared record. Getters copy their block out of it, appliers copy a block in and count the call,
// and the router's road functions log their arguments and answer by comparing the handle. A test
// fills the record through ud_Calls(), runs the user data code and reads the record back.
std::unique_ptr<UserDataCalls> calls = std::make_unique<UserDataCalls>();

} // namespace

UserDataCalls& ud_Calls() { return *calls; }

// A new record takes the old one's place, so counts, logs and tables return to their initial
// values. A reference kept from an earlier ud_Calls() dangles afterwards.
void ud_ResetCalls() { calls = std::make_unique<UserDataCalls>(); }

bool ud_FuzzProfile(const char* baseFolder)
{
    // The lambda runs on the first call only; later calls return that first answer whatever folder
    // they pass. The folder has to end in a slash because user/routes is appended directly. Only
    // SetProfile's answer counts, not the result of creating the folders.
    static const bool profiled = [baseFolder] {
        std::error_code error;
        std::filesystem::create_directories(host_Path((std::string(baseFolder) + "user/routes").c_str()), error);
        return GetUserDataManager()->SetProfile(calls->routerHandle, baseFolder) == 1;
    }();
    return profiled;
}

void wm_UnitsGetSetup(uint8_t* block) { std::memcpy(block, calls->units, sizeof calls->units); }
void wm_UnitsApplySetup(const uint8_t* block)
{
    std::memcpy(calls->units, block, sizeof calls->units);
    ++calls->unitsApplied;
}
void wm_Win8GetSetup(uint8_t* block) { std::memcpy(block, calls->other, sizeof calls->other); }
void wm_Win8ApplySetup(const uint8_t* block)
{
    std::memcpy(calls->other, block, sizeof calls->other);
    ++calls->otherApplied;
}
void wm_Win7GetSetup(uint8_t* block) { std::memcpy(block, calls->windows, sizeof calls->windows); }
void wm_Win7ApplySetup(const uint8_t* block)
{
    std::memcpy(calls->windows, block, sizeof calls->windows);
    ++calls->windowsApplied;
}
void wm_Win44GetSetup(uint32_t* word) { *word = calls->window44; }
void wm_Win44ApplySetup(uint32_t word)
{
    calls->window44 = word;
    ++calls->window44Applied;
}
// Hands out the record's own array, not a copy, so the pointer shows later changes and dies with
// ud_ResetCalls().
const uint8_t* wm_GetSetupText() { return calls->noOptions ? nullptr : calls->options; }
void wm_SetSetupText(const uint8_t* flags)
{
    std::memcpy(calls->options, flags, sizeof calls->options);
    ++calls->optionsApplied;
}
int32_t wm_GetSetupMode() { return calls->travelMode; }
void wm_SetSetupMode(int32_t mode)
{
    calls->travelMode = mode;
    ++calls->modeApplied;
}
void wm_ApplySetupMode(int32_t routerHandle) { calls->setupModeHandles.push_back(routerHandle); }

int16_t ROUTERLIB_SetRoadClassSpeed(int32_t handle, int16_t roadClass, int16_t speed)
{
    // Logged before the handle is compared, so refused calls show up too.
    calls->speeds.push_back({handle, roadClass, speed});
    return handle == calls->routerHandle ? 1 : -1;
}

void GetCityAndCountryAt(int32_t x, int32_t y, MYSTRING* country, MYSTRING* city)
{
    const auto it = calls->towns.find({x, y});
    *country = it != calls->towns.end() ? "Italia" : "";
    *city = it != calls->towns.end() ? it->second : "";
}

namespace {

int16_t recordAvoid(bool added, int32_t handle, int16_t count, const int32_t* ids)
{
    // A negative count is taken as 0: -1 gives an empty list, 3 copies three ids, and the log does
    // not depend on the caller's array afterwards.
    calls->avoidCalls.push_back({added, handle, std::vector<int32_t>(ids, ids + std::max<int16_t>(count, 0))});
    return handle == calls->routerHandle ? calls->avoidAnswer : -1;
}

} // namespace

int16_t ROUTERLIB_AddAvoidedRoads(int32_t handle, int16_t count, const int32_t* links)
{
    return recordAvoid(true, handle, count, links);
}

int16_t ROUTERLIB_RemoveAvoidedRoads(int32_t handle, int16_t count, const int32_t* links)
{
    return recordAvoid(false, handle, count, links);
}

char* get_lang_string(int n)
{
    // One buffer serves every call, so a caller must copy the text before asking for another. A
    // number without a text leaves the buffer as it was.
    static char buffer[LANG_STRING_BUFFER];
    const auto text = calls->texts.find(n);
    if (text != calls->texts.end()) {
        std::snprintf(buffer, sizeof buffer, "%s", text->second.c_str());
    }
    return buffer;
}

void TRIPLOG_SetFolder(const char* folder) { calls->tripLogFolders.emplace_back(folder); }

void controller_getCurrentCursorPosition(int32_t* x, int32_t* y)
{
    ++calls->cursorAsked;
    *x = calls->cursorX;
    *y = calls->cursorY;
}

int32_t GetObjectDisplayName(int32_t x, int32_t y, ROUTEPOINT*, MYSTRING* name)
{
    // The name is added to what the caller's string already holds, and the fallback name answers
    // 0.
    const auto it = calls->objectNames.find({x, y});
    *name += it != calls->objectNames.end() ? it->second : "Unnamed Road";
    return it != calls->objectNames.end() ? 1 : 0;
}

void wm_LocNameGet(FAVOURITE* favourite)
{
    ++calls->nameEntryAsked;
    *favourite = calls->nameEntry;
}

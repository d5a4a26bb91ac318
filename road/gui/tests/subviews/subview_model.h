// The sub-view tests' data model and controller: a navigator whose road,
// speed, clock, fix, matched position, nearest POIs and tooltip texts the
// test sets, the controller's GPS values and selection, the settings of
// the units page and the travel mode; and what reached the toolkit: every
// text printed into a text or drawing area and every language label set.
#pragma once

#include "road/core/CNewRVXController.h"
#include "road/navigator/CNavigator.h"

#include <cstdint>
#include <string>
#include <vector>

struct Print {
    int32_t area;
    int32_t font;
    int32_t x;
    int32_t y;
    std::string text;

    bool operator==(const Print&) const = default;
};

// A toolkit failure (its upper four bits zero).
constexpr uint32_t kRefused = 0x00000005u;

struct SubViewModel {
    // The navigator's advice: the road being driven (null: none).
    const char* road = "E 45";
    std::string clock = "12:34";
    // The controller.
    float speed = 0.0f;
    float course = 0.0f;
    int32_t altitude = 0;
    uint16_t unitsMode = 0;
    uint16_t routePoints = 0;
    bool selectable = false;
    bool poiSelection = false;
    bool favouriteSelection = false;
    uint32_t keyResult = 0x80000000u;
    // The map data and the map engine.
    uint8_t mapVersion = 4;
    bool topListTaken = true;
    std::vector<int32_t> onTop;
    // The units page.
    int32_t distanceUnit = 0;
    int16_t timeSetting = 0;
    int32_t bearing = 0;
    // The fix texts of CGpsFixInfo::FormatTime and the controller's
    // magnetic variation (valid when variationValid).
    std::string fixDate;
    std::string fixTime;
    float variation = 0.0f;
    bool variationValid = false;

    // "SetLocCase 3 1", "ProcessKey 83", "wm_LocNameShowHide 1 0",
    // "wm_Win27PanelShowHide 0", "keymap 240 300".
    std::vector<std::string> calls;
    std::vector<Print> prints;
    // The print (counted from 0 in prints) that the toolkit refuses with
    // kRefused, -1 none.
    int32_t refusedPrint = -1;
    // (label, text id) of each language label set.
    std::vector<std::pair<int32_t, int32_t>> labels;
    // The drawing colour in force at each text printed into a drawing area.
    std::vector<std::pair<std::string, uint16_t>> inks;
    uint16_t drawColour = 0;
};

SubViewModel& Model();
// A fresh model, a navigator with a 3D fix at (1000, 2000), metric, no
// POIs and no tooltip texts, travel mode 3, the controller's navigator.
void ResetModel();
CNavigator& Navigator();
// The navigator's fix-mode character.
void SetFix(char mode);
bool Recorded(const std::string& call);

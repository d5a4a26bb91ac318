// The map view's decisions that do not draw: what a key does, which panel a
// position shows, when the automatic zoom runs, the flag a route point gets
// and what the no-fix message shows.
#pragma once

#include <cstdint>

// Texts of the map screen's messages.
constexpr int16_t kTextNoInput = 83;        // "No Input"
constexpr int16_t kTextNoFix = 174;         // "No Fix"
constexpr int16_t kTextPathNotFound = 102;  // "Path not found"
constexpr int16_t kTextPathAborted = 70;    // "Path Aborted"

// The keys the map screen's key handling tells apart.
enum class MapKeyAction : uint8_t {
    Other,          // redraws only an unfinished map (422 always)
    HideTooltip,    // 409
    Clear,          // 83: leaves the nearest points of interest
    MoveVertical,   // 72, 80: reach the POI list even with one entry
    MoveOther,      // left, right and the diagonals
    ZoomOut,        // 74: Zoom(1)
    ZoomIn,         // 78: Zoom(0)
    ReleaseMove,    // release of a movement key
    ReleaseZoom,    // release of a zoom key
};

MapKeyAction mapview_KeyAction(int32_t key);

// Where a movement key goes.
enum class MapMoveTarget : uint8_t { Nothing, PoiSelection, Panning };

// While the nearest points of interest are shown, up and down move their
// selection, the other movement keys only with two or more of them; else
// every movement key pans. Nothing for keys that do not move.
MapMoveTarget mapview_MoveTarget(MapKeyAction action, bool nearPoiActive, uint32_t poiCount);

// Key 422 always redraws the map, any other key only an unfinished one.
inline bool mapview_OtherKeyRedraws(int32_t key, uint32_t mapComplete)
{
    return key == 422 || mapComplete == 0;
}

// A release completes the map when it was cut short and no key waits.
inline bool mapview_ReleaseCompletes(uint32_t mapComplete, int32_t keysQueued)
{
    return mapComplete == 0 && keysQueued == 0;
}

// The schematic junction panel serves a route with links in travel modes 3
// (car) and 4 (walking); the no-destination panel serves the rest.
inline bool mapview_UsesSchematic(bool routeHasLinks, int32_t travelMode)
{
    return routeHasLinks && (travelMode == 3 || travelMode == 4);
}

// The panel a position switches: which of the two, and on or off.
enum class MapPanel : uint8_t { None, Schematic, NoDestination };
struct MapPanelSwitch {
    MapPanel panel;
    bool on;
};

// Hidden panels are switched off; shown ones on except in planning (use
// case 2); none while the nearest points of interest are shown.
MapPanelSwitch mapview_PositionPanel(bool nearPoiActive, bool panelsHidden, int32_t useCase, bool routeHasLinks,
                                     int32_t travelMode);

// Whether this position runs the automatic zoom: once the positions counted
// since the last one have reached "MinSignalsToZoom".
inline bool mapview_ZoomsThisPosition(uint16_t positionCount, uint16_t minSignalsToZoom)
{
    return positionCount >= minSignalsToZoom;
}

// The flag kind a route point of the given type is marked with: 2 for type
// 0, 3 for type 1, 1 for type 3; 0 (no flag) for the others.
int32_t mapview_RouteFlagKind(int32_t routePointType);

// What the no-fix message does for the receiver's fix quality character.
struct NoFixMessage {
    bool hide;         // a usable fix: the message goes
    int16_t text;      // the text to show, -1 to keep the one shown last
    int32_t offset;    // the sub-view panels' vertical offset
};
NoFixMessage mapview_NoFixMessage(char fixQuality);

// The page key's hide-or-show of the schematic or no-destination panel.
// Hiding answers false; showing the schematic panel needs the current travel
// mode's information-window flag of group 0 (asked only then), without which
// the panels stay hidden and the answer is false. `acted` is the answer.
struct MapPanelToggle {
    MapPanelSwitch change;
    bool acted;
};
MapPanelToggle mapview_TogglePanels(bool* panelsHidden, bool routeHasLinks, int32_t travelMode,
                                    bool (*infoWindowOn)(int32_t group));

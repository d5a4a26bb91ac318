// The map layer flags of the travel modes and the 3D view's options: the
// two blocks of the setup file that windows 47 and 44 own.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Map layer flags (window 47) ----
constexpr int32_t MAP_LAYER_FLAG_COUNT = 20;
constexpr size_t MAP_LAYER_BLOCK_SIZE = 80;
static_assert(MAP_LAYER_FLAG_COUNT * sizeof(int32_t) == MAP_LAYER_BLOCK_SIZE);
constexpr int32_t MAP_LAYER_ROWS = 4;

// Layer types the renderer asks about.
enum MapLayerType : int {
    LAYER_CONTOURS = 0,
    LAYER_TRAIL_POI = 1,
    LAYER_ROAD_POI = 2,
    LAYER_TRAILS = 3,
    LAYER_ROADS = 4,
    LAYER_SKI_TRAILS = 5,
};

// One row of a travel mode's layers page: its language text, the layer
// type it switches and its word of the flags.
struct MapLayerRow {
    int16_t text;
    int16_t layerType;
    int16_t flagWord;
};
// The four rows of a travel mode 3-7; null for any other mode.
const MapLayerRow* wm_MapLayerRows(int32_t mode);

// The flags, 1 on and 0 off (what a loaded block held otherwise is off).
// The 20 flags (the block the setup file keeps).
int32_t* wm_MapLayerFlags();
int32_t wm_MapLayerFlag(int32_t word);
void wm_SetMapLayerFlag(int32_t word, int32_t value);

// ---- Window 47, the map layers page (instances 0-4 for modes 3-7; the
// keys act on the current mode's instance) ----
class CWin;
CWin* wm_Win47Get(int instance);
// Row 0, the current mode's flags on the choice lists, shown; the flags
// kept to tell a change on commit; the setup key bar with Help Bars on.
uint32_t wm_Win47Open(int instance);
// Hidden, back to the display page, nothing stored.
uint32_t wm_Win47Close(int instance);
uint32_t wm_Win47ShowFlags();
uint32_t wm_Win47MoveRow(int32_t key);
uint32_t wm_Win47ToggleFlag();
// Saves the setup record, back to the display page, 402 to the controller
// when a flag of the mode changed.
uint32_t wm_Win47Commit();
bool wm_Win47FlagsChanged();

// ---- 3D view options (window 44) ----
struct ThreeDimOptions {
    uint8_t photo = 1;
    uint8_t names = 1;
    uint8_t poi = 1;
};
ThreeDimOptions* wm_Win44Options();
// Window 44's description on the window object, at (0, 210).
void wm_Win44Init(CWin* window);
// The choice lists from the options (On for 1, Off for 0).
uint32_t wm_Win44ShowOptions();
// Shown with row 0 selected and drawn; the setup key bar with Help Bars on.
uint32_t wm_Win44Open();
// Saves the setup record and hides the page.
uint32_t wm_Win44Close();
uint32_t wm_Win44Draw();
uint32_t wm_Win44SelectNext();
uint32_t wm_Win44SelectPrevious();
uint32_t wm_Win44ToggleOption();
// Saves, opens the setup menu and, when it opened, closes the page.
uint32_t wm_Win44Commit();
int32_t wm_Win44Row();

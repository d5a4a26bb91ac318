// Test definitions of the chart view drawing's calls up
// (chart/cdt_neighbours.h): a settings page, the redraw state, event coding
// of KBD messages (the first body byte is the event), ship, cursor and the
// overlays recorded in order. The overlay icons' neighbours
// (chart/tests/dam_neighbours.h) record in the same list. The benchmark
// links them too.
#pragma once

#include "chart/cdt_neighbours.h"

#include <functional>
#include <string>
#include <vector>

struct CdtNeighbours {
    uint8_t settings[4036] = {};
    // The redraw state.
    int32_t status = 0;
    int32_t pending = 0;
    int32_t cursorMoving = 0;
    int32_t refreshLocked = 0;
    int32_t mergeRequired = 0;
    std::vector<int32_t> statuses;          // every status set, in order
    // What was called, in order ("cancel", "place", "ports 7", "arrow", ...).
    std::vector<std::string> calls;
    // Called with the name of each overlay as it is drawn.
    std::function<void(const std::string&)> onCall;
    int32_t cursorShown = 0;                // fe_SUB_DrawCursor
    int32_t shipInside = 0;                 // fe_CalcsShipPosition
    int32_t jumped = 0;                     // fe_JumpToNavStatus
    int32_t zoomReleased = 0;               // KQ_IsZoomKeyReleased
    int32_t demoCode = 1;                   // fe_DemoSuspend
    std::vector<int32_t> portFlags;         // bPortsFlag while each port stage asked for its ports
    std::vector<WinPosition> outlinePoints; // fe_ManageVectorialData, as given
    int32_t temporaryRouteIndex = -1;
    uint32_t cyclicTime = 0;
};
extern CdtNeighbours cdtNeighbours;

// Resets the record and the state; db's settings point at the test page.
void ResetCdtNeighbours(FrontEndDBase* db);
// Records a call in `calls` (and hands it to onCall): the one record of
// every neighbour of the chart view and its overlay icons.
void RecordNeighbourCall(const std::string& name);
// Sets a settings field as the front end stores it.
void SetSetting(size_t offset, int32_t value);
void SetSettingDouble(size_t offset, double value);

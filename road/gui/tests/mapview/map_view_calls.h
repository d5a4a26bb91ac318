// What the map view's tests stand in for besides the render tests' fakes:
// the six sub-views (recording their switches, updates and moves), the
// no-fix panel, the message box, the progress popup, the information-window
// flag, the POI categories' icons, and the navigator's advice, POI list
// and network id.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>
#include <string>
#include <vector>

struct MapViewCalls {
    // "CSchematicView::SetActiveStatus 1", "CNavNoDestView::UpdatePos 0 25",
    // "wm_NoFixMsgUpdate 83", "wm_MsgBoxShowText 102 40 160 160 1", ...
    std::vector<std::string> calls;
    bool infoWindowOn = true;
    bool noFixShown = false;
    int32_t adviceDistance = 0;
    // The navigator's road network id: 0 until a network is loaded.
    int32_t networkId = 1;
    // What CMapController::ZoomToExtents was handed (the engine then fits
    // the extents to its zoom levels).
    std::vector<tagMAPRECT> zoomedExtents;

    int Count(const std::string& call) const;
};

MapViewCalls& ViewCalls();
void ResetViewCalls();

// What the navigation data windows' sources share: opening and closing a
// set of boxes, and the speed box.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"
#include "ui/win_types.h"

#include <cstdint>
#include <string>

namespace wm_navdata {

constexpr int32_t kBoxes = 3;

struct Box {
    WD* frame;
    const WinInitInfo* info;
};

using Update = KtxStatus (*)(FrontEndDBase* db, int32_t force);

// Takes the id when it is not current, creates the boxes, fills them,
// opens them side by side from the speed box's place (over the fix status
// bar while it is shown) and leaves the chart the room above them.
KtxStatus openSet(FrontEndDBase* db, int32_t id, const Box (&boxes)[kBoxes], Update update);
// Closes the boxes when the id is current.
KtxStatus closeSet(FrontEndDBase* db, int32_t id, const Box (&boxes)[kBoxes]);
// Hides the boxes that are shown.
KtxStatus hideSet(const Box (&boxes)[kBoxes]);
// The speed over ground in the speed box, bad without a fix.
KtxStatus showSpeed(FrontEndDBase* db);
// The same, bad when bad is set.
KtxStatus showSpeed(FrontEndDBase* db, bool bad);
// The speed box on a full update or a new speed.
KtxStatus showNewSpeed(FrontEndDBase* db, int32_t force);
// The time box: local time or GMT by the settings, on a full update or a
// valid time.
KtxStatus showTime(FrontEndDBase* db, int32_t force);
// The room of the fix status bar under the boxes.
int32_t barRoom(const FrontEndDBase* db);

// The route's target: its 0-based index and position, or none (index 0)
// on an empty route and for a handle the route does not hold. The route
// page's lock is released on every path.
struct Target {
    int16_t index = 0;
    NvMeterPos position{};
};
KtxStatus readTarget(const FrontEndDBase* db, Target* target);
// "WP" and the index, a blank before indexes below 10.
std::string waypointName(int16_t index);

} // namespace wm_navdata

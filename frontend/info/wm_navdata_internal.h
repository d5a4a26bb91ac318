// What the navigation data windows' sources share: opening and closing a
// set of boxes, and the speed box.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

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
// The speed over ground in the speed box.
KtxStatus showSpeed(FrontEndDBase* db);
// The room of the fix status bar under the boxes.
int32_t barRoom(const FrontEndDBase* db);

} // namespace wm_navdata

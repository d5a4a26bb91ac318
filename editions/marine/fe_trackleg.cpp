// One leg of the marine track two pixels wide: the leg and a copy shifted
// by one pixel across it, towards larger values.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

namespace {

constexpr int32_t kShifts[] = {0, 1};

} // namespace

KtxStatus fe_SUB_DrawTrackLeg(FrontEndDBase* db, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style)
{
    return fe_track::drawLegLines(db, x1, y1, x2, y2, style, kShifts);
}

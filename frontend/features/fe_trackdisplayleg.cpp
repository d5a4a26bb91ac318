// The track's legs by drawing record: accumulated until the offset leaves
// the 8-pixel limit (dashed legs of about 8 pixels), or drawn straight to
// the pixel, keeping the record or not (the rubber band).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include <cstdlib>

namespace {

constexpr int32_t kLimit = 7;
constexpr int32_t kSquaredLimit = 64;

bool withinLimit(int32_t dx, int32_t dy)
{
    return std::abs(dx) <= kLimit && std::abs(dy) <= kLimit && dx * dx + dy * dy < kSquaredLimit;
}

} // namespace

KtxStatus fe_SUB_DisplayTrackLeg(FrontEndDBase* db, FeTrackGraphics* record, int32_t x, int32_t y, int32_t mode)
{
    if (!fe_track::drawable() || record->drawnX == FE_TRACK_NO_PIXEL || record->drawnY == FE_TRACK_NO_PIXEL) {
        return KTX_SUCCESS;
    }
    if (mode == FE_TRACK_LEG_ACCUMULATE) {
        record->remainderX += x - record->inputX;
        record->remainderY += y - record->inputY;
        record->inputX = x;
        record->inputY = y;
        if (withinLimit(record->remainderX, record->remainderY)) {
            return KTX_SUCCESS;
        }
        const int32_t toX = record->drawnX + record->remainderX, toY = record->drawnY + record->remainderY;
        const KtxStatus result =
            fe_SUB_DrawTrackLeg(db, record->drawnX, record->drawnY, toX, toY, FE_TRACK_STYLE_DASHED);
        record->drawnX = x;
        record->drawnY = y;
        record->remainderX = record->remainderY = 0;
        return result;
    }
    const uint8_t style =
        withinLimit(x - record->drawnX, y - record->drawnY) ? FE_TRACK_STYLE_SOLID : FE_TRACK_STYLE_DASHED;
    const KtxStatus result = fe_SUB_DrawTrackLeg(db, record->drawnX, record->drawnY, x, y, style);
    if (mode == FE_TRACK_LEG_DIRECT) {
        record->drawnX = x;
        record->drawnY = y;
    }
    return result;
}

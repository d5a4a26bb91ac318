// Start-up of the tide and current windows: their frames, built in the
// order the set-date window, its help (with graphics contexts), the tide
// window and the current window, and the moon phases and the sun drawn
// into their bitmap slot.
#include "frontend/tides/tca.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"

#include "ui/wn_api.h"

#include <cstring>

namespace {

constexpr size_t kSkyBytes = 512;

void drawPictures()
{
    for (int i = 0; i < TCA_SKY_PICTURES; ++i) {
        std::memcpy(Bitmap_32x32 + tca_SkyPictureEntries[i] * kSkyBytes, tca_SkyPictures[i], kSkyBytes);
    }
}

} // namespace

KtxStatus tca_InitAllObjects()
{
    drawPictures();
    KtxStatus result = WN_WinInit(&SetDateWD, &SetDateInfo);
    if (!ktx_IsFatal(result)) {
        result = WN_WinCreate(&hlpSetDateWD, &hlpSetDateInfo);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinInit(&TideWD, &TideInfo);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinInit(&CurrentWD, &CurrentInfo);
    }
    return result;
}

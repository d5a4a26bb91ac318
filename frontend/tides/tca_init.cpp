// Start-up of the tide and current windows: their frames, built in the
// order the set-date window, its help (with graphics contexts), the tide
// window and the current window, and the pictures they show drawn into
// their bitmap slots.
#include "frontend/tides/tca.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_tables.h"

#include "ui/wn_api.h"

#include <cstring>

namespace {

constexpr size_t kSkyBytes = 512;

void drawPictures()
{
    for (int i = 0; i < TCA_SKY_PICTURES; ++i) {
        std::memcpy(Bitmap_32x32 + tca_SkyPictureEntries[i] * kSkyBytes, tca_SkyPictures[i], kSkyBytes);
    }
    for (int i = 0; i < TCA_KEY_PICTURES; ++i) {
        std::memcpy(Bitmap_16x16 + tca_KeyPictureEntries[i] * FE_PICTURE16_BYTES, tca_KeyPictures[i],
                    FE_PICTURE16_BYTES);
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

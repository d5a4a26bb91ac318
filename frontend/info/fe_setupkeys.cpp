// The key caps of the help bars: bitmap table 45.
#include "frontend/info/fe_setupwin.h"

#include "frontend/core/fe_windows.h"

#include "ui/graphics.h"
#include "ui/win_system.h"
#include "ui/wn_api.h"

namespace {

// Registers the key pictures as a bitmap table and then sets the table's colour depth, a step that
// is skipped when adding the table fails fatally.
constexpr int32_t kKeyBytesPerRow = 13;
constexpr uint8_t kKeyDepth = 4;

} // namespace

KtxStatus fe_InstallSetupKeyIcons()
{
    WinAddBitmap table{FE_SETUP_KEY_TABLE, SetupKeyIcons, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT,
                       FE_SETUP_KEY_BYTES, kKeyBytesPerRow};
    const KtxStatus added = WN_AddBitMapTable(&table);
    return ktx_IsFatal(added) ? added : gr_SetBmpColorDepth(FE_SETUP_KEY_TABLE, kKeyDepth);
}

// What the icon routines share: the graphics mode and transparency of the
// window they draw in.
#include "chart/dam_icons.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

KtxStatus dam_BeginIcons(WD* window, int32_t mode)
{
    KtxStatus result = WN_CHSetGMode(window, mode, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinTransparency on{1, DAM_TRANSPARENT};
    return WN_CHSetTransparency(window, &on);
}

KtxStatus dam_EndIcons(WD* window)
{
    WinTransparency off{0, DAM_TRANSPARENT};
    return WN_CHSetTransparency(window, &off);
}

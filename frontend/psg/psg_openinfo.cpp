// Opening the Info item: the categories built, then the icon row and the
// empty type list, or "No Services Present!" when the site shows nothing.
#include "frontend/psg/psg_internal.h"

#include "frontend/core/fe_navplan.h"

#include "ui/wgl_screen.h"

namespace {

constexpr int32_t kTextNoServices = 528;
constexpr int32_t kMessageX = 0, kMessageY = 233;
constexpr int32_t kRowX = 0, kRowY = 223, kListX = 0, kListY = 0;

} // namespace

KtxStatus psg_OpenInfoWindows(FrontEndDBase* db)
{
    KtxStatus result = psg_LoadCategories(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    NumOfDisplayable = TotalPages = CurrentPage = 0;
    LineNum = Highlight = LastPos = -1;
    if (!psg_IsServicesPresent()) {
        return psg_OpenMsgWindow(kTextNoServices, kMessageX, kMessageY);
    }
    return fe_Chain([] { return WN_WinGetGCControl(&PsgMCatBmpsWD); },
                    [] { return psg_DrawServiceIcons(false, false); },
                    [] { return fe_WD_OpenWin(&PsgMCatBmpsWD, kRowX, kRowY); },
                    [] { return WN_WinGetGCControl(&PsgMCatInfoWD); },
                    [] { return WN_DAClearAll(&PsgMCatInfoWD, psg::kArea, &scrfull); },
                    [] { return fe_WD_OpenWin(&PsgMCatInfoWD, kListX, kListY); });
}

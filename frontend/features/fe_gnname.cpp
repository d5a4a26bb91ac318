// The label beside the selected row: the service's name in title case.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

constexpr int32_t kArea = 0;
constexpr int32_t kFont = 3;
constexpr uint16_t kNavy = 0x0010;

} // namespace

// The label text and window position are both worked out afresh from the list state, so a move of
// the selection needs this called again, as fe_GotoNearestMoveOptEvent does after it has closed
// the label.
KtxStatus fe_OpenNameServiceWD(FrontEndDBase*)
{
    const GnServicesList& list = GN_ServicesList;
    // With no selection (-1) or one past the listed services there is no row to label, which
    // counts as success.
    if (list.selected < 0 || list.selected >= list.listed) {
        return KTX_SUCCESS;
    }
    char text[fe_gn::kLabelChars + 1] = "";
    fe_gn::serviceLabel(list.selected, text);
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    WinColorInput ink{10, kNavy};
    // y falls as the row goes down: with firstVisible 2 and selected 4 the label sits 2 *
    // GN_ROW_PIXELS under kLabelTop.
    const int32_t y = fe_gn::kLabelTop - GN_ROW_PIXELS * (list.selected - list.firstVisible);
    WinTransparency cells{1, 0x0000};
    return fe_Chain([] { return WN_DAClearAll(&LabGotoNearWD, kArea, &scrfull); },
                    [&] { return WN_DASetTransparency(&LabGotoNearWD, kArea, &cells); },
                    [&] { return WN_DASetColor(&LabGotoNearWD, kArea, &ink, &scrfull); },
                    [&] { return WN_DAPrintString(&LabGotoNearWD, kArea, &font, 4, 6, text, &scrfull); },
                    [y] { return fe_WD_OpenWin(&LabGotoNearWD, fe_gn::kLabelX, y); });
}

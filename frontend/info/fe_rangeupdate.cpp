// The range label's drawing: the window and its area sized to the text.
#include "frontend/info/fe_rangewin.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/info/fe_info_status.h"

#include "ui/graphics.h"
#include "ui/wn_api.h"

#include <cstring>

namespace {

// Sizes the range label to its text on each update: the string is built from the chart range, the
// distance unit and the easy view setting, its width is worked out, and the window and its area
// are set to fit before the text is printed and shown.
constexpr int32_t kArea = 0;
constexpr int32_t kHeight = 13;
constexpr int32_t kAreaHeight = 12;
constexpr uint16_t kInk = 0x0000;

} // namespace

KtxStatus fe_UpdateRangeWin(FrontEndDBase* db, WD* window, Screen* screen)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    char text[8];
    fe_RangeLabel(db->chartRange, fe_GetCurrentDistUnit(db), pc_GetInt(db->settings, PC_OLD_EYES), text);
    // The text is printed 2 in from the area's left edge, hence width + 2 for the area and + 3 for
    // the window; "2km" takes three font widths.
    const int32_t width = static_cast<int32_t>(std::strlen(text)) * gr_GetFontWidth(FE_RANGE_FONT);
    WinColorInput ink{10, kInk};
    WinTransparency transparent{1, 0};
    FontSpec font{FE_RANGE_FONT, 1, 1, {0, 0}, 0};
    return fe_Chain([&] { return WN_DAClearAll(window, kArea, screen); },
                    [&] { return WN_WinSetDim(window, width + 3, kHeight, screen); },
                    [&] { return WN_DASetDim(window, kArea, width + 2, kAreaHeight, screen); },
                    [&] { return WN_DASetColor(window, kArea, &ink, screen); },
                    [&] { return WN_DASetTransparency(window, kArea, &transparent); },
                    [&] { return WN_DAPrintString(window, kArea, &font, 2, 0, text, screen); },
                    [&] { return WN_WinRefresh(window, WIN_REFRESH_AT_ONCE, screen); });
}

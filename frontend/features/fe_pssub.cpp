// The box of the selected service's sub-services below the grid: one name
// a 13-pixel line, sized for the longest name and kept on the screen.
#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_portserv_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

// Builds the box of names for the service under the bar, then opens and closes it.
// fe_SetSubPortServices reads the tree and tokens left by fe_SetPortServices, measures the names,
// and leaves the place in tPos and the drawn text in ServObjWD. It must therefore succeed before
// fe_OpenServObjWin shows the box.
WinPosition tPos;

namespace {

constexpr int32_t kArea = 0;
constexpr int32_t kFont = 8;
constexpr int32_t kTextX = 2;
constexpr uint16_t kNavy = 0x0010;

} // namespace

KtxStatus fe_SetSubPortServices(FrontEndDBase* db)
{
    const SelBarInfo& bar = PortServSelBar;
    const int32_t selected = bar.selected;
    if (selected < 0 || selected >= bar.count) {
        return BP_NO_SUB_SERVICES;
    }
    static int32_t list[1 + 2 * PS_SUB_SERVICES];
    const KtxStatus listed = bp_GetPortSubServices(PortServTree, PortServTokens[selected][0],
                                                   PortServTokens[selected][1], list, PS_SUB_SERVICES);
    if (!fe_ps::listUsable(listed)) {
        return fe_ps::chartAnswer(listed);
    }
    const int32_t gridHeight = fe_ps::gridHeight(bar.rows);
    // As many lines as fit below the grid.
    const int32_t heightLimit = std::min(fe_ps::kBoxHeightLimit, fe_ps::kScreenHeight - gridHeight);
    // Under one grid row the limit is 286 pixels, room for 21 lines, so the 20-entry cap decides.
    // Under six rows it is 320 - 199 = 121, and only (121 - 8) / 13 = 8 names are taken.
    const int32_t count = std::min({std::clamp(list[0], 0, PS_SUB_SERVICES),
                                    (heightLimit - fe_ps::kBoxMargin) / fe_ps::kBoxLine});
    static char names[PS_SUB_SERVICES][PS_SUB_SERVICE_CHARS + 1];
    int32_t longest = 0;
    for (int32_t i = 0; i < count; ++i) {
        const KtxStatus read = bp_GetToken(&db->portServicesContext, list[1 + 2 * i], list[2 + 2 * i], names[i],
                                           PS_SUB_SERVICE_CHARS + 1);
        // One unread name gives up the whole box, before tPos and the frame are changed.
        if (read != KTX_SUCCESS) {
            return fe_ps::chartAnswer(read);
        }
        longest = std::max(longest, static_cast<int32_t>(std::strlen(names[i])));
    }
    // One character of slack is added: a longest name of 10 gives 6 * 11 = 66, and a box 74 wide.
    const int32_t textWidth = std::min(fe_ps::kBoxCharWidth * (longest + 1), fe_ps::kBoxTextWidthLimit);
    const int32_t width = std::min(textWidth + fe_ps::kBoxMargin, fe_ps::kScreenWidth);
    const int32_t textHeight = fe_ps::kBoxLine * count;
    const int32_t height = std::min(textHeight + fe_ps::kBoxMargin, heightLimit);
    const int32_t column = selected % PS_COLUMNS;
    int32_t x = PS_CELL_STEP * column + (column != 0 ? 1 : 0);
    // Slides the box left when it would cross the right edge: column 6 starts at 199, but a box 74
    // wide is moved to 166.
    x = std::min(x, fe_ps::kScreenWidth - width);
    // The box's top meets the grid's lower edge: three names under one row give a height of 47 and
    // y = 320 - 34 - 47 = 239.
    tPos = {x, fe_ps::kScreenHeight - gridHeight - height};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    WinColorInput ink{10, kNavy};
    WinTransparency cells{1, 0x0000};
    KtxStatus result = fe_Chain([&] { return fe_ps::initBox(tPos.x, tPos.y, width, height); },
                                [] { return WN_WinGetGCControl(&ServObjWD); },
                                [] { return WN_DAClearAll(&ServObjWD, kArea, &scrfull); },
                                [&] { return WN_DASetTransparency(&ServObjWD, kArea, &cells); },
                                [&] { return WN_DASetColor(&ServObjWD, kArea, &ink, &scrfull); });
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        // The first name has the largest y: in a box 47 high the three lines sit at 31, 18 and 5.
        const int32_t y = height - 4 - fe_ps::kBoxLine * (i + 1) + 1;
        result = WN_DAPrintString(&ServObjWD, kArea, &font, kTextX, y, names[i], &scrfull);
    }
    return result;
}

KtxStatus fe_OpenServObjWin(FrontEndDBase*) { return fe_WD_OpenWin(&ServObjWD, tPos.x, tPos.y); }

KtxStatus fe_CloseServObjWin(FrontEndDBase*)
{
    // Moving the bar and leaving the grid both call this without knowing whether a box is open, so
    // a box not shown counts as success.
    const int32_t state = ServObjWD.windowControl.state;
    return state == WST_SHOWN || state == WST_SHOWN_GC ? fe_WD_CloseWin(&ServObjWD, -1, -1) : KTX_SUCCESS;
}

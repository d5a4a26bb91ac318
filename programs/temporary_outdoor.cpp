// Temporary definitions for the outdoor and marine programs: what the
// start-up calls in libraries not built yet. Each entry names what replaces
// it; the issue that builds the owner deletes the entry.
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"
#include "platform/nv.h"

#include <cstdint>
#include <cstring>

// ---- What the front-end core calls in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "backend/rtm.h"
#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "chart/ch2_view.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_task.h"
#include "platform/sys_devices.h"


// ---- Calls up of the chart popups and the chart loading ----

#include "chart/chart_neighbours.h"

// ---- Calls up of the chart-draw task ----

#include "chart/plot/pl_point.h"

// ---- What the front end's start-up calls in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_windows.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_textfield.h"
#include "ui/win_updfield.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"



// Replaced by the owner of the chart area's height (no module builds it
// yet): the chart area's height.
int32_t fe_chartarea_height = 512;


// ---- Window frames of later modules ----
// Each keeps its place in the start-up order and in its chain as an empty
// frame (a 2 x 1 window without widgets); the module that builds the window
// replaces its entry with the window's own frame and descriptor.

namespace {

constexpr WnInit kEmptyWindow = {0, 0, 2, 1, 0, 0, 0, 0, {257, 0}, 1, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0};

WinInitInfo emptyWindow(uint32_t* pixels)
{
    WinInitInfo info{};
    info.pixelArea = pixels;
    info.windowInit = &kEmptyWindow;
    return info;
}

// A stand-in with only the widgets that the front-end core sets or updates
// in it: text labels, language labels, drawing areas, update fields and
// text fields (of the given types), all at (0, 0) and of the window's size.
template <int TL, int LL, int DA, int UF, int TF, int W = 64, int H = 16>
struct StandIn {
    static constexpr int kWidth = W, kHeight = H;
    uint32_t pixels[kWidth * kHeight / 2];
    WnInit wn = {0, 0, kWidth, kHeight, 0, 0, 0, 0, {257, 0}, 1, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0};
    LabelInit tl[TL ? TL : 1], ll[LL ? LL : 1];
    DrawAreaInit da[DA ? DA : 1];
    UpdFieldInit uf[UF ? UF : 1];
    TextFieldInit tf[TF ? TF : 1];
    Widget w[TL + LL + DA + UF + TF + 1];
    LabelControl tlc[TL ? TL : 1], llc[LL ? LL : 1];
    DrawAreaControl dac[DA ? DA : 1];
    UpdFieldControl ufc[UF ? UF : 1];
    TextFieldControl tfc[TF ? TF : 1];

    WinInitInfo info(std::initializer_list<uint8_t> fieldTypes = {})
    {
        const ControlInitHead head = {0, 0, kWidth, kHeight, 0x01000001u, 0xFFFF, 0x0000};
        const FontSpec font = {2, 1, 1, {0, 0}, 0};
        for (auto& l : tl) l = {head, font, 16};
        for (auto& l : ll) l = {head, font, 99};
        for (auto& d : da) d = {head, 0, 0, 0, 0, 0xFFFF, 0x0000};
        for (auto& u : uf) u = {head, font, WIN_UF_AUTO_DECIMALS, 0, 5, 2};
        int i = 0;
        for (auto& t : tf) {
            const uint8_t type = i < static_cast<int>(fieldTypes.size()) ? fieldTypes.begin()[i] : WIN_TF_NAME;
            t = {head, font, 0, type, 8, 0, 0x0010, 0xFFE0};
            ++i;
        }
        WinInitInfo r{};
        r.pixelArea = pixels;
        r.windowInit = &wn;
        Widget* next = w;
        auto put = [&r, &next](int32_t kind, int32_t count, const void* init, void* controls) {
            fe_DescribeWidgets(&r, kind, count, init, next, controls);
            next += count;
        };
        put(WK_TEXT_LABEL, TL, tl, tlc);
        put(WK_LANG_LABEL, LL, ll, llc);
        put(WK_DRAW_AREA, DA, da, dac);
        put(WK_UPD_FIELD, UF, uf, ufc);
        put(WK_TEXT_FIELD, TF, tf, tfc);
        return r;
    }
};

StandIn<0, 0, 0, 0, 1> SetNameStandIn;

} // namespace

#define FE_TEMPORARY_WINDOW(frame, descriptor)                                                          \
    WD frame;                                                                                           \
    uint32_t frame##Pixels[1];                                                                          \
    const WinInitInfo descriptor = emptyWindow(frame##Pixels);
#define FE_TEMPORARY_FRAME(frame) WD frame;

// Stand-in with the widget the front-end core writes: the name field of the
// store and recall windows.
WD SetNameWD;
const WinInitInfo SetNameInfo = SetNameStandIn.info();

// Replaced by the windows of the navigation features (markers, routes and
// tracks: the issues of subsystem 6).
FE_TEMPORARY_WINDOW(StoreRecallWD, StoreRecallInfo)
FE_TEMPORARY_WINDOW(StRecallHlpWD, StRecallHlpInfo)

// Replaced by the information windows, instruments, activity log and setup
// (the issues of subsystem 8).
FE_TEMPORARY_WINDOW(LdChartHlpWD, LdChartHlpInfo)
FE_TEMPORARY_WINDOW(EasyViewRangeWD, EasyViewRangeInfo)

#undef FE_TEMPORARY_WINDOW
#undef FE_TEMPORARY_FRAME

// ---- What the start-up screens, the demo, the calibration and the key
// coding call in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_status_calls.h"


// ---- What the PLAN and NAV statuses and the fix status call in modules
// not built yet ----
// Each answers success and changes nothing.

#include "frontend/core/fe_navplan_calls.h"


// ---- What the DIALOG status, the setup actions and the chart mode call in
// modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_dialog_calls.h"



// ---- What the route editing, the plan windows and the goto menu call in
// modules not built yet ----

#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_goto_windows.h"
#include "ui/cl_lang.h"

// ---- What the main menu and the goto and delete confirmation call in
// modules not built yet ----
// Each answers success and changes nothing.

#include "frontend/info/fe_menu_calls.h"

/*
 * Opens, closes and refreshes one of two front-end data windows, and resizes the 3D picture to fit
 * above the bottom area. All state is in gNavWin: NavWinInit chooses the kind, which selects the
 * open, close and update calls, and the stopwatch decides when a refresh is due. NavWinInit has to
 * come first, since NavWinToggle and NavWinRefresh do nothing until a kind is enabled;
 * NavWinActivate does not check this.
 */
#include "terrain/view3d/navwindows.h"

#include "chart/chart_frontend.h"
#include "terrain/view3d/i3d_window.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/view3d_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cstdio>

NavWinRecord gNavWin;

namespace {

void startWatch(Stopwatch& w)
{
    w.start = v3d_Milliseconds();
    w.accumulated = 0;
    w.running = 1;
}

void stopWatch(Stopwatch& w)
{
    // A watch that is already stopped is left alone, so stopping twice does not count the same
    // span again.
    if (w.running) {
        w.accumulated += v3d_Milliseconds() - w.start;
        w.running = 0;
    }
}

int64_t elapsed(const Stopwatch& w) { return w.accumulated + (w.running ? v3d_Milliseconds() - w.start : 0); }

KtxStatus openWindow(FrontEndDBase* db)
{
    return gNavWin.kind == NAVWIN_WAYPOINT ? wm_OpenNavWptData(db) : wm_OpenNavGenericData(db);
}

KtxStatus closeWindow(FrontEndDBase* db)
{
    return gNavWin.kind == NAVWIN_WAYPOINT ? wm_CloseNavWptData(db) : wm_CloseNavGenericData(db);
}

void printFailure(KtxStatus code) { std::printf("NavWinActivate error opening/cloding windows: %x\n", code); }

KtxStatus show(FrontEndDBase* db)
{
    fe_FixStatusBarRefresh(db);
    // Without a usable fix the data window is neither opened nor closed; only the picture is
    // fitted again.
    if (db->fixStatus != FE_FIX_OK && db->fixStatus != FE_FIX_OK_NO_TIME) {
        return NavWinRescale3DShuttle();
    }
    KtxStatus opened = KTX_SUCCESS;
    if (!gNavWin.open) {
        opened = openWindow(db);
    }
    if (!ktx_IsFatal(opened)) {
        if (!gNavWin.stopwatch.running) {
            startWatch(gNavWin.stopwatch);
        }
        gNavWin.open = 1;
        const KtxStatus rescaled = NavWinRescale3DShuttle();
        // Only plain success keeps the window. A non-fatal code gets this far too, with the window
        // marked open and the picture fitted, but then falls through to be closed again like a
        // fatal one.
        if (opened == KTX_SUCCESS) {
            return rescaled;
        }
    }
    printFailure(opened);
    stopWatch(gNavWin.stopwatch);
    closeWindow(db);
    gNavWin.open = 0;
    return NavWinRescale3DShuttle();
}

KtxStatus hide(FrontEndDBase* db)
{
    KtxStatus closed = KTX_SUCCESS;
    if (gNavWin.open) {
        closed = closeWindow(db);
        // A fatal close returns with the window still marked open and its watch untouched, so the
        // next toggle tries to close it again.
        if (ktx_IsFatal(closed)) {
            printFailure(closed);
            return closed;
        }
    }
    stopWatch(gNavWin.stopwatch);
    gNavWin.open = 0;
    const KtxStatus rescaled = NavWinRescale3DShuttle();
    if (closed != KTX_SUCCESS) {
        printFailure(closed);
        // The close's code rather than the print's character count; a fatal
        // rescale still wins.
        return ktx_IsFatal(rescaled) ? rescaled : closed;
    }
    return rescaled;
}

} // namespace

void NavWinInit(int32_t kind)
{
    gNavWin.enabled = 0;
    // Another kind only clears the enabled flag; the previous kind, interval and watch stay. The
    // open flag is not touched in either case.
    if (kind == NAVWIN_WAYPOINT || kind == NAVWIN_GENERIC) {
        gNavWin.enabled = 1;
        gNavWin.kind = kind;
        gNavWin.interval = NAVWIN_INTERVAL;
        gNavWin.stopwatch = Stopwatch{};
    }
}

void NavWinSetTimeout(uint32_t ms) { gNavWin.interval = ms; }

KtxStatus NavWinActivate(int32_t on)
{
    FrontEndDBase* db = fe_GetFrontendDB();
    return on ? show(db) : hide(db);
}

void NavWinToggle()
{
    if (gNavWin.enabled) {
        NavWinActivate(gNavWin.open ? 0 : 1);
    }
}

KtxStatus NavWinRefresh(FrontEndDBase* db)
{
    // The interval must be exceeded, not just reached: at 1000 ms a refresh is due from 1001.
    if (!gNavWin.enabled || !gNavWin.open || elapsed(gNavWin.stopwatch) <= gNavWin.interval) {
        return KTX_SUCCESS;
    }
    stopWatch(gNavWin.stopwatch);
    // Restarted before the update, so the update's own time counts towards the next interval and
    // is what the print below shows. After a 30 ms update, the next refresh is due 971 ms later.
    startWatch(gNavWin.stopwatch);
    const KtxStatus result =
        gNavWin.kind == NAVWIN_WAYPOINT ? wm_UpdateNavWptData(db, 1) : wm_UpdateNavGenericData(db, 1);
    std::printf("RefreshWindows - %d\n", static_cast<int>(elapsed(gNavWin.stopwatch)));
    return result;
}

KtxStatus NavWinRescale3DShuttle()
{
    int32_t height = 0;
    int32_t bar = 0;
    KtxStatus result = wm_GetBottomAreaHeight(fe_GetFrontendDB(), &height, &bar);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = Focus3DWindow();
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The bottom area's height is halved for both size and position, so the two must change
    // together: a height of 80 gives a picture 40 lines shorter, placed at y 40.
    result = WN_CHSetShuttleDim(&Win3D, RENDERER_WIDTH, RENDERER_HEIGHT - height / 2, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = WN_CHSetPosition(&Win3D, 0, height / 2, &scrfull);
    // Non-fatal codes become success, so callers see either success or a fatal code.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

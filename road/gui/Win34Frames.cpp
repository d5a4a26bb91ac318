// Window 34's objects as the program creates them: the choice bar on first
// use, and the two frames the goto menu's set-up creates (0 the marker
// panel, 1 the choice bar).
#include "road/gui/GotoMenu.h"
#include "road/gui/MarkerPanel.h"
#include "road/gui/wm_windows.h"

CWin* wm_Win34Get()
{
    static CWin bar;
    static const bool created = [] {
        wm_Win34Init(&bar);
        bar.Create();
        return true;
    }();
    (void)created;
    return &bar;
}

uint32_t wm_Win34CreateFrame(int32_t frame)
{
    if (frame == 0) {
        return wm_Win34CreatePanelFrame();
    }
    // The bar is created by its first use; the goto menu does not look at
    // the foreign frames' results.
    wm_Win34Get();
    return 0x80000000u;
}

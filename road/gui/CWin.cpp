/*
 * Takes a toolkit window through creation, opening, redrawing and closing, with `created` and
 * `shown` deciding which calls reach the toolkit. Init has to come first, since the later calls
 * work on the frame, position and screen it stores; Create must then succeed before Show has any
 * effect. Each flag changes only after its toolkit call returned without a fatal result, so a
 * failed step can be tried again.
 */
#include "road/gui/CWin.h"

#include "ui/wn_api.h"

// The road windows' descriptors give counts for thirteen kinds, TextLabel to
// ChoiceList, in the toolkit's descriptor order; the fourteenth, the menu
// list, is always 0.
static_assert(win_KindAt(0) == WK_TEXT_LABEL && win_KindAt(12) == WK_CHOICE_LIST);
static_assert(win_KindAt(WIN_CONTROL_KINDS - 1) == WK_MENU_LIST);

CWin* CWin::Init(WD* window, const WinInitInfo* descriptor, int16_t left, int16_t bottom, Screen* area)
{
    frame = window;
    info = descriptor;
    x = left;
    y = bottom;
    screen = area;
    return this;
}

KtxStatus CWin::Create()
{
    if (!frame) {
        return KTX_SUCCESS;
    }
    const KtxStatus made = WN_WinCreate(frame, info);
    if (ktx_IsFatal(made)) {
        return made;
    }
    created = true;
    return KTX_SUCCESS;
}

KtxStatus CWin::Show()
{
    if (shown || !created) {
        return KTX_SUCCESS;
    }
    const KtxStatus opened = WN_WinOpen(frame, x, y, screen);
    if (ktx_IsFatal(opened)) {
        return opened;
    }
    shown = true;
    return KTX_SUCCESS;
}

KtxStatus CWin::ShowAt(int16_t left, int16_t bottom)
{
    // Tested here as well as in Show, because Hide passes x and y to the toolkit: they must stay
    // those the window was opened with.
    if (shown || !created) {
        return KTX_SUCCESS;
    }
    x = left;
    y = bottom;
    return Show();
}

KtxStatus CWin::Hide()
{
    if (!shown || !created) {
        return KTX_SUCCESS;
    }
    const KtxStatus closed = WN_WinClose(frame, x, y, screen);
    if (ktx_IsFatal(closed)) {
        return closed;
    }
    shown = false;
    return KTX_SUCCESS;
}

KtxStatus CWin::Refresh(int32_t mode)
{
    if (!shown || !created) {
        return KTX_SUCCESS;
    }
    const KtxStatus refreshed = WN_WinRefresh(frame, mode, screen);
    return ktx_IsFatal(refreshed) ? refreshed : KTX_SUCCESS;
}

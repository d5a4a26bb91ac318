// The "Calculating path" popup with its row of progress blocks, the
// router's progress and cancel callbacks, and the confirm box's callback
// that makes the selected location a route point.
#include "platform/host.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app_threads.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/CWin.h"
#include "road/gui/ModeBars.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/wn_api.h"

#include <sys/msg.h>

namespace {

// Shows a small window during a route calculation and lets a key stop it. wm_ProgressCreate comes
// first, then wm_ProgressShowHide opens the window and resets the row of blocks.
// wm_RouteProgressCallback adds blocks as the progress changes and looks for the cancel key. That
// key sets g_nRouteCancelled, which wm_RouteCancelCallback reports and which nothing here resets
// except wm_SetRouteCancelled. wm_RoutePointConfirm shares none of this state.
constexpr int32_t kPopupX = 30;
constexpr int32_t kPopupY = 130;
constexpr int32_t kHelpBarY = 110;
constexpr int32_t kWidth = 180;
constexpr int32_t kHeight = 72;
constexpr uint16_t kBackground = 0xBDD7;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kBlack = 0x0000;
constexpr int32_t kColourSlot = 10;
constexpr int32_t kTextCalculatingPath = 91;
constexpr int32_t kCancelKey = 47;
constexpr int32_t kConfirmKey = 28;

// The blocks: 16 x 22 from y 3, every 20 pixels from x 4 to 144.
constexpr int32_t kFirstBlock = 4;
// Eight blocks fit: the last spans x 144 to 160 in an area 164 wide, and the next step, 164, would
// lie outside it.
constexpr int32_t kLastBlock = 144;
constexpr int32_t kBlockStep = 20;
constexpr int32_t kBlockY = 3;
constexpr int32_t kBlockWidth = 16;
constexpr int32_t kBlockHeight = 22;

constexpr RectangleInit frameRectangle(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return RectangleInit{{x, y, width, height, WIN_RECT_DEFAULT_ATTRIB | WGL_BORDER_OUTLINE, kBlack, kBackground},
                         0, {1, 1}, 0, 8, {0, 0}, 0, kBlack, kBlack, kBlack, kBlack};
}

const WnInit kPopupWindow = panel_Window(0, 0, kWidth, kHeight, kBackground);
const LabelInit kPopupLabel{{20, 47, 150, 12, 0x01000001u | WGL_ALIGN_CENTER, kBackground, kNavy},
                            {2, 1, 1, {0, 0}, 0},
                            kTextCalculatingPath};
const DrawAreaInit kPopupArea{{8, 6, 164, 28, 0x01000001u, kBackground, kNavy}, kBackground, kBackground,
                              kBackground, kBackground, kBackground, kNavy};
const RectangleInit kPopupFrames[] = {frameRectangle(7, 45, 167, 23), frameRectangle(5, 43, 170, 26),
                                      frameRectangle(5, 3, 171, 36)};
// Two bytes for each pixel: 180 x 72 / 2 = 6480 words.
uint32_t popupPixels[kWidth * kHeight / 2];
Widget labelWidget;
LabelControl labelControl;
Widget areaWidget;
DrawAreaControl areaControl;
Widget frameWidgets[3];
RectangleControl frameControls[3];
WinInitInfo popupInfo;
WD popupFrame;

uint8_t shown = 0;
int32_t lastProgress = 0;
// The x of the block to be drawn next, not of the last one drawn.
int32_t nextBlock = kFirstBlock;

const WinInitInfo* describePopup()
{
    popupInfo = WinInitInfo{};
    popupInfo.pixelArea = popupPixels;
    popupInfo.windowInit = &kPopupWindow;
    panel_Place(&popupInfo, WK_LANG_LABEL, 1, &kPopupLabel, &labelWidget, &labelControl);
    panel_Place(&popupInfo, WK_DRAW_AREA, 1, &kPopupArea, &areaWidget, &areaControl);
    panel_Place(&popupInfo, WK_RECTANGLE, 3, kPopupFrames, frameWidgets, frameControls);
    return &popupInfo;
}

bool helpBars() { return g_SetupDisplay.HelpBars() == 1; }

void drawNextBlock()
{
    // Clears only when a row begins, so a full row of eight is wiped before the first block of the
    // next. If clearing or drawing fails, nextBlock stays and the next call tries the same block
    // again.
    if (nextBlock == kFirstBlock && ktx_IsFatal(WN_DAClearAll(&popupFrame, 0, &scrfull))) {
        return;
    }
    WglRect block{nextBlock, kBlockY, kBlockWidth, kBlockHeight};
    if (ktx_IsFatal(WN_DADrawRectangle(&popupFrame, 0, &block, &scrfull))) {
        return;
    }
    // Steps 4, 24, 44 and so on to 144, then back to 4.
    nextBlock = nextBlock < kLastBlock ? nextBlock + kBlockStep : kFirstBlock;
}

// One key from the keyboard queue without waiting; 0 when none waits.
int32_t takeKey()
{
    // Without IPC_CREAT this only finds an existing queue and never makes one; a missing queue
    // counts as no key.
    const int queue = msgget(host_IpcKey(KEYBOARD_QUEUE_KEY), 0);
    APP_MESSAGE message{};
    // IPC_NOWAIT keeps the calculation from stopping here until a key is pressed. A message that
    // is received is also taken off the queue.
    if (queue < 0 || msgrcv(queue, &message, APP_MESSAGE_BODY, KEY_MESSAGE_TYPE, IPC_NOWAIT) < 0) {
        return 0;
    }
    return message.code;
}

} // namespace

int16_t g_nRouteCancelled = 0;

uint32_t wm_ProgressCreate()
{
    KtxStatus result = WN_WinCreate(&popupFrame, describePopup());
    if (!ktx_IsFatal(result)) {
        // The colour needs the created window, so it is set after WN_WinCreate and once only; the
        // blocks are drawn later without setting it again.
        WinColorInput colour{kColourSlot, kNavy};
        result = WN_DASetColor(&popupFrame, 0, &colour, &scrfull);
    }
    return result;
}

uint32_t wm_ProgressShowHide(int32_t mode)
{
    KtxStatus result = KTX_SUCCESS;
    if (mode == 0 && !shown) {
        // Removes the blocks of an earlier calculation before the window becomes visible.
        result = WN_DAClearAll(&popupFrame, 0, &scrfull);
        if (!ktx_IsFatal(result)) {
            result = WN_WinOpen(&popupFrame, kPopupX, kPopupY, &scrfull);
        }
        if (!ktx_IsFatal(result) && helpBars()) {
            result = WN_WinOpen(wm_ExitKeyBarFrame(), kPopupX, kHelpBarY, &scrfull);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        shown = 1;
        // Each opening starts a new row. With lastProgress at 0, a first report of 0 draws no
        // block.
        nextBlock = kFirstBlock;
        lastProgress = 0;
    } else if (mode == 1 && shown) {
        result = WN_WinClose(&popupFrame, kPopupX, kPopupY, &scrfull);
        if (!ktx_IsFatal(result) && helpBars()) {
            result = WN_WinClose(wm_ExitKeyBarFrame(), kPopupX, kHelpBarY, &scrfull);
        }
        lastProgress = 0;
        shown = 0;
    }
    return result;
}

// Returns 1 to go on and -1 after the cancel key.
int32_t wm_RouteProgressCallback(int32_t progress, int32_t, int32_t, int32_t)
{
    // The row shows that progress changes, not how far it is: the reports 10, 10, 20 after an
    // opening draw two blocks.
    if (progress != lastProgress) {
        drawNextBlock();
    }
    lastProgress = progress;
    // Takes at most one key each call, and a key other than 47 is used up as well. A cancel key
    // behind two others is therefore seen on the third call.
    if (takeKey() != kCancelKey) {
        return 1;
    }
    g_nRouteCancelled = 1;
    wm_ProgressShowHide(1);
    lastProgress = 0;
    return -1;
}

int wm_RouteCancelCallback() { return g_nRouteCancelled == 1 ? 1 : 0; }

void wm_SetRouteCancelled(int16_t cancelled) { g_nRouteCancelled = cancelled; }

bool wm_ProgressIsShown() { return shown != 0; }

uint32_t wm_RoutePointConfirm(int32_t key)
{
    // Any other key leaves the route point alone; the result is success either way.
    if (key == kConfirmKey) {
        CNewRVXController* controller = GetController();
        controller->SetRoutePoint(controller->m_selectedLocation);
    }
    return KTX_SUCCESS;
}

// The test modes' message box: which mode starts after the restart.
#include "backend/dc_simul.h"

#include "ui/wex_mbox.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

// Shows a centred two-line box that asks for the keys to be released and names the mode about to
// start. Opening stores the mode, builds the box with a text callback, adds the lines, centres the
// frame and shows it; closing hides the same box. Box, pixel area and mode are static, so there is
// one box at a time.
constexpr int32_t kBoxWidth = 240;
constexpr int32_t kBoxHeight = 150;
constexpr int32_t kScreenWidth = 240;
constexpr int32_t kScreenHeight = 320;
constexpr int32_t kBoxFlags = WEX_MBOX_HAS_SCREEN | WEX_MBOX_HAS_SIZE | WEX_MBOX_HAS_FONT | WEX_MBOX_HAS_MARGIN;
constexpr int32_t kBoxFont = 3;
constexpr int32_t kBoxMargin = 3;
constexpr int32_t kBoxKind = 2;

// 18000 words for 36000 pixels, two bytes a pixel.
uint32_t MesWinArea[kBoxWidth * kBoxHeight / 2];
MessageBox DcMessageBox;
// The callback is registered with a null context, so it learns the mode from here.
int32_t shownMode = DC_MODE_NORMAL;

} // namespace

const char* dc_MessageBoxTextPtr(void* /*context*/, int32_t line)
{
    // The texts are padded to 26 characters each.
    if (line == 0) {
        return "Please Release Keys ...   ";
    }
    switch (shownMode) {
    case DC_MODE_ACQUIRE:
        return "Acquire and Log will start";
    case DC_MODE_REPLAY:
        return "Replay will start         ";
    default:
        return "Simulation will start     ";
    }
}

KtxStatus dc_OpenDisplayMsgWindow(int32_t mode)
{
    shownMode = mode;
    MBoxConfig config = {kBoxFlags, &scrfull, kBoxWidth, kBoxHeight, MesWinArea, kBoxFont, kBoxMargin, kBoxKind};
    KtxStatus result = wex_MBoxInit(&DcMessageBox, &config, dc_MessageBoxTextPtr, nullptr);
    for (int32_t line = 0; line < 2 && result == KTX_SUCCESS; ++line) {
        result = wex_MBoxAddLine(&DcMessageBox, line == 0 ? 1 : 0);
    }
    WinDimension size{};
    if (result == KTX_SUCCESS) {
        result = WN_WinGetDim(&DcMessageBox.frame, &size);
    }
    if (result == KTX_SUCCESS) {
        // Uses the size the window reports: 240 by 150 would go to 0, 85.
        result = WN_WinSetPos(&DcMessageBox.frame, (kScreenWidth - size.width) / 2, (kScreenHeight - size.height) / 2,
                              &scrfull);
    }
    return result == KTX_SUCCESS ? wex_CommandOnMBox(&DcMessageBox, WEX_MBOX_SHOW) : result;
}

KtxStatus dc_CloseDisplayMsgWindow() { return wex_CommandOnMBox(&DcMessageBox, WEX_MBOX_HIDE); }

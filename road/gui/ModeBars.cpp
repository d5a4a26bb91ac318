// The EXIT key bar and the mode title bar.
#include "road/gui/ModeBars.h"

#include "road/core/app/road_bitmaps.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"

namespace {

// Describes two framed bars, one with a key image and a text, the other with a text alone, and
// hands them to the window toolkit. Each description points into file-level storage for its
// pixels, widgets and controls, so nothing has to be allocated or freed. The first bar is filled
// in and created in one call on a plain window frame. The second goes through a CWin that is
// described on first use, and its create, show and hide calls take that object as their argument.
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr int32_t kBorderType = 2;
// The keys' table and its PAGE key, the one that leaves.
constexpr uint8_t kKeyTable = rvxbmp::kKeyTable;
constexpr uint8_t kExitKey = rvxbmp::kKeyExit;

// Starts from the common framed panel and changes the border type alone, so both bars follow the
// panel colours.
WnInit borderedWindow(int32_t width, int32_t height)
{
    WnInit wn = panel_FramedWindow(width, height, kPanelColours);
    wn.borderType = kBorderType;
    return wn;
}

constexpr int32_t kExitWidth = 180;
constexpr int32_t kExitHeight = 20;
const WnInit kExitWindow = borderedWindow(kExitWidth, kExitHeight);
const BitmapInit kExitKeyInit{{55, 2, 20, 16, WIN_BITMAP_DEFAULT_ATTRIB, kFace, kBlack}, kKeyTable, kExitKey, {0, 0},
                              1, kFace};
const LabelInit kExitText{{75, 2, 50, 12, WIN_LABEL_DEFAULT_ATTRIB, kFace, kBlack}, {1, 1, 1, {0, 0}, 0}, 369};
// Two 16-bit pixels share one 32-bit word: 180 x 20 / 2 gives 1800 words. A new width or height
// resizes the buffer with it.
uint32_t exitPixels[kExitWidth * kExitHeight / 2];
Widget exitKeyWidget;
BitmapControl exitKeyControl;
Widget exitTextWidget;
LabelControl exitTextControl;
WinInitInfo exitInfo;
WD exitFrame;

constexpr int16_t kTitleLeft = 0;
constexpr int16_t kTitleBottom = 290;
constexpr int32_t kTitleWidth = 240;
constexpr int32_t kTitleHeight = 30;
const WnInit kTitleWindow = borderedWindow(kTitleWidth, kTitleHeight);
const LabelInit kTitleText{{10, 5, 220, 20, WIN_LABEL_DEFAULT_ATTRIB, kFace, kBlack}, {2, 1, 1, {0, 0}, 0}, 289};
uint32_t titlePixels[kTitleWidth * kTitleHeight / 2];
Widget titleTextWidget;
LabelControl titleTextControl;
WinInitInfo titleInfo;
WD titleFrame;

} // namespace

uint32_t wm_ExitKeyBarCreate()
{
    // Starts from an empty description, so a second call does not build on what the first one
    // placed.
    exitInfo = WinInitInfo{};
    exitInfo.pixelArea = exitPixels;
    exitInfo.windowInit = &kExitWindow;
    panel_Place(&exitInfo, WK_GBITMAP, 1, &kExitKeyInit, &exitKeyWidget, &exitKeyControl);
    panel_Place(&exitInfo, WK_LANG_LABEL, 1, &kExitText, &exitTextWidget, &exitTextControl);
    return WN_WinCreate(&exitFrame, &exitInfo);
}

WD* wm_ExitKeyBarFrame() { return &exitFrame; }

CWin* wm_ModeTitleBar()
{
    static CWin bar;
    // The initialiser of a function-local static runs once, so later calls return the same bar
    // without describing it again. The window itself is not created here.
    static const bool described = [] {
        titleInfo = WinInitInfo{};
        titleInfo.pixelArea = titlePixels;
        titleInfo.windowInit = &kTitleWindow;
        panel_Place(&titleInfo, WK_LANG_LABEL, 1, &kTitleText, &titleTextWidget, &titleTextControl);
        // The CWin receives the addresses of the frame and the description, which is why both are
        // file-level objects.
        bar.Init(&titleFrame, &titleInfo, kTitleLeft, kTitleBottom, &scrfull);
        return true;
    }();
    (void)described;
    return &bar;
}

uint32_t wm_ModeTitleBarCreate(CWin* bar) { return bar->Create(); }

uint32_t wm_ModeTitleBarShow(CWin* bar)
{
    bar->Show();
    return KTX_SUCCESS;
}

uint32_t wm_ModeTitleBarHide(CWin* bar)
{
    // A status that is not fatal is reported as plain success, so callers can test for the one
    // value.
    const KtxStatus hidden = bar->Hide();
    return ktx_IsFatal(hidden) ? hidden : KTX_SUCCESS;
}

// The seven page windows beside the setup menu's list: handles the menu
// describes, creates, shows and hides. The seventh has a description of
// its own, a blank grey page, set again with every initialisation.
#include "road/gui/CWin.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"

namespace {

constexpr int32_t kPages = 7;
constexpr int32_t kSeventh = kPages - 1;
constexpr int16_t kSeventhX = 128;
constexpr int16_t kSeventhY = 148;
constexpr int32_t kSeventhWidth = 105;
constexpr int32_t kSeventhHeight = 24;

const WnInit kSeventhWindow = panel_Window(0, 0, kSeventhWidth, kSeventhHeight, 0xBDD7);
// Two pixels a word, rows of whole words.
uint32_t seventhPixels[(kSeventhWidth + 1) / 2 * kSeventhHeight];
WinInitInfo seventhInfo;
WD seventhFrame;

CWin pages[kPages];
// Each page's frame, for the graphics-built flag cleared before showing.
WD* frames[kPages];

int32_t indexOf(const CWin* page)
{
    for (int32_t index = 0; index < kPages; ++index) {
        if (page == &pages[index]) {
            return index;
        }
    }
    return -1;
}

} // namespace

CWin* wm_SetupSubPage(int32_t index) { return &pages[index >= 0 && index < kPages ? index : 0]; }

void wm_SetupSubInit(CWin* page, WD* frame, const WinInitInfo* description, int16_t x, int16_t y, Screen* screen)
{
    page->Init(frame, description, x, y, screen);
    const int32_t index = indexOf(page);
    if (index >= 0) {
        frames[index] = frame;
    }
    seventhInfo = WinInitInfo{};
    seventhInfo.pixelArea = seventhPixels;
    seventhInfo.windowInit = &kSeventhWindow;
    pages[kSeventh].Init(&seventhFrame, &seventhInfo, kSeventhX, kSeventhY, &scrfull);
    frames[kSeventh] = &seventhFrame;
}

uint32_t wm_SetupSubCreate(CWin* page) { return page->Create(); }

uint32_t wm_SetupSubShow(CWin* page)
{
    const int32_t index = indexOf(page);
    if (index >= 0 && frames[index] != nullptr) {
        frames[index]->owner = 0;
    }
    return page->Show();
}

uint32_t wm_SetupSubHide(CWin* page) { return page->Hide(); }

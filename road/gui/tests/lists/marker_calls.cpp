/*
 * Answers the marker windows' outside calls in the list tests: many functions here just write
 * their name and arguments as one line into Lists().calls and report success. The rest keep state
 * that a test or the list can ask for, namely whether the notice is up, the confirm callback, and
 * the notice's frame with its label. ResetMarkerCalls has to run before the list uses that frame,
 * because it clears the state and builds the frame anew.
 */
#include "road/gui/tests/lists/marker_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/tests/lists/list_calls.h"
#include "road/userdata/Favourite.h"
#include "ui/win_label.h"

#include <string>
#include <vector>

namespace {
MarkerCalls calls;
void note(const std::string& call) { Lists().calls.push_back(call); }

// The notice's frame: one language label, whose text the list sets.
const WnInit kNoticeWindow = panel_FramedWindow(100, 20, kPanelColours);
const LabelInit kNoticeLine{{2, 2, 96, 16, 0x01000001u, 0xBDD7, 0x0010}, {2, 1, 1, {0, 0}, 0}, 72};
// Two 16-bit pixels share one word, so 100 x 20 pixels take 1000 words.
uint32_t noticePixels[100 * 20 / 2];
Widget noticeWidget;
LabelControl noticeControl;
WinInitInfo noticeInfo;
WD noticeFrame;
} // namespace

MarkerCalls& MarkerStandIns() { return calls; }

void ResetMarkerCalls()
{
    // The callback goes back to null here, so a test that finds one later knows it was set since
    // this reset.
    calls = MarkerCalls{};
    noticeInfo = WinInitInfo{};
    noticeInfo.pixelArea = noticePixels;
    noticeInfo.windowInit = &kNoticeWindow;
    panel_Place(&noticeInfo, WK_LANG_LABEL, 1, &kNoticeLine, &noticeWidget, &noticeControl);
    WN_WinCreate(&noticeFrame, &noticeInfo);
}

int32_t NoticeLabelText() { return noticeControl.code; }

uint32_t wm_NoticeShowHide(int32_t op)
{
    // Only 0 shows the notice; another value, such as 1, hides it.
    calls.noticeShown = op == 0;
    note("wm_NoticeShowHide " + std::to_string(op));
    return 0x80000000u;
}
bool wm_NoticeIsShown() { return calls.noticeShown; }
WD* wm_NoticeFrame() { return &noticeFrame; }
void wm_ConfirmSetCallback(CONFIRMCALLBACK callback) { calls.callback = callback; }
uint32_t wm_ConfirmShowRequest(const MSGBOXREQUEST* request)
{
    std::string call = "wm_ConfirmShowRequest";
    // At most five text ids are recorded, even where lineCount is larger.
    for (int i = 0; i < request->lineCount && i < 5; ++i) {
        call += " " + std::to_string(request->textIds[i]);
    }
    note(call + " " + std::to_string(request->width));
    return 0x80000000u;
}
void wm_SetLocSelType(int32_t type) { note("wm_SetLocSelType " + std::to_string(type)); }
uint32_t wm_Win43ShowHide(int32_t mode)
{
    note("wm_Win43ShowHide " + std::to_string(mode));
    return 0x80000000u;
}
int32_t wm_GotoMenuNoop(int32_t x) { return x; }
uint32_t wm_ConfirmShowHide(int32_t op)
{
    note("wm_ConfirmShowHide " + std::to_string(op));
    return 0x80000000u;
}
void wm_CursorInfoMarkShown() { note("wm_CursorInfoMarkShown"); }
bool CNewRVXController::EditFavourite(const FAVOURITE& previous, const FAVOURITE& replacement)
{
    note("EditFavourite " + previous.name + " " + replacement.name + " " + std::to_string(replacement.type));
    return true;
}
bool CNewRVXController::ShowFavouriteList(std::vector<FAVOURITE>* favourites, bool show, bool redraw)
{
    std::string call = "ShowFavouriteList";
    for (const FAVOURITE& f : *favourites) {
        call += " " + f.name;
    }
    // The bools are promoted to int, so show and redraw read as 1 or 0.
    note(call + " " + std::to_string(show) + " " + std::to_string(redraw));
    return true;
}

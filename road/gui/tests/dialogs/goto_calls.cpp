// The goto menu's tab windows in its tests, recorded as "name argument":
// the marker list, the address entry, the setup menu and the frames of
// windows 30 and 34; the controller's active view and the paged lists'
// release guard. The categories window is goto_categories_calls.cpp's.
#include "road/gui/GotoMenu.h"
#include "road/core/CNewRVXController.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/tests/dialogs/dialog_test.h"

#include <string>

namespace {
uint32_t recorded(const std::string& call)
{
    Model().calls.push_back(call);
    return 0x80000000u;
}
} // namespace

uint32_t wm_MarkerListOpen(int32_t mode) { return recorded("wm_MarkerListOpen " + std::to_string(mode)); }
uint32_t wm_LocNameCreateFrame(int32_t frame) { return recorded("wm_LocNameCreateFrame " + std::to_string(frame)); }
uint32_t wm_Win34CreateFrame(int32_t frame) { return recorded("wm_Win34CreateFrame " + std::to_string(frame)); }
uint32_t wm_Win3Open() { return recorded("wm_Win3Open"); }
uint32_t wm_Win3Reset()
{
    wm_SetCurrentWindow(WINID_SETUP_MENU);
    return recorded("wm_Win3Reset");
}
uint32_t wm_Win3CloseSub() { return recorded("wm_Win3CloseSub"); }

// The paged lists' release guard, which the strip clears and sets.
int32_t g_nPagedListReleaseGuard = 0;

void CNewRVXController::SetActiveViewIndex(uint16_t index)
{
    m_activeViewIndex = index;
    recorded("SetActiveViewIndex " + std::to_string(index));
}

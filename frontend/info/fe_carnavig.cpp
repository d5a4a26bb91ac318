// The car-navigation item of the main menu's family (dialog 57): one row
// offering the hand-over to the road program. No screen or key opens it.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_mainmenu.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

// Draws and steers a window that holds a single row. Opening paints the row white with navy text,
// and the up and down moves paint it that way again before passing the focus to a neighbouring
// window. Right acts as select, which raises an alarm, and leaving closes the main menu window.
// The handlers that take the database pointer check it for null before using it.
constexpr int32_t kArea = 0;
constexpr int32_t kX = 0, kY = 238;
constexpr int32_t kTextRoad = 256;   // "Zud Orezuzuru"
constexpr int32_t kNotAvailable = 76;

} // namespace

KtxStatus fe_PrintRowOnCarNavigMenuItemWin(uint16_t background, uint16_t text)
{
    char label[32];
    langText(kTextRoad, label, sizeof label);
    // The box is filled before the label is printed, because filling it afterwards would cover the
    // text.
    return fe_Chain([=] { return fillBox(&CarNavigMenuItemWD, kArea, 1, 1, 109, 21, background); },
                    [&] { return print(&CarNavigMenuItemWD, kArea, kFont, 2, 2, label, text); });
}

KtxStatus fe_OpenCarNavigMenuItemWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    return fe_Chain([] { return WN_WinDraw(&CarNavigMenuItemWD, &scrfull); },
                    [] { return openAt(&CarNavigMenuItemWD, kX, kY); },
                    [] { return fe_PrintRowOnCarNavigMenuItemWin(kWhite, kNavy); });
}

KtxStatus fe_CloseCarNavigMenuItemWin(FrontEndDBase* db)
{
    return db ? closeIfShown(&CarNavigMenuItemWD) : FE_INFO_NO_DATABASE;
}

KtxStatus fe_MoveOptOnCarNavigMenuItemWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    switch (option->direction) {
    case kUp:
        // The row is repainted while this window still has the focus, then the main menu takes
        // over.
        return fe_Chain([] { return fe_PrintRowOnCarNavigMenuItemWin(kWhite, kNavy); },
                        [db] { return fe_FocusBackToMainMenuWin(db); });
    case kDown:
        return fe_Chain([] { return fe_PrintRowOnCarNavigMenuItemWin(kWhite, kNavy); },
                        [db] { return fe_HilightFirstRowOnSetupMainWin(db); });
    case kRight:
        return fe_SelectOptOnCarNavigMenuItemWin(db, option);
    default:
        return KTX_SUCCESS;
    }
}

KtxStatus fe_SelectOptOnCarNavigMenuItemWin(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Both outcomes only set an alarm: a check result of exactly 1 gives the road warning, any
    // other result gives alarm 76.
    return fe_SetAlarmToShow(fd_CheckApplication(FE_PROGRAM_ROAD) == 1 ? FE_WARNING_TO_ROAD : kNotAvailable);
}

KtxStatus fe_LeaveOptOnCarNavigMenuItemWin(FrontEndDBase* db, FeOptEvent*)
{
    return db ? fe_CloseMainMenuWin(db) : FE_INFO_NO_DATABASE;
}

// The outdoor place-name search opened from the find and range menus: warning
// 37 for an empty list, else the keyboard titled by the list above the names
// list, with the focus on the keyboard.
#include "frontend/info/fe_ports_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "ui/cl_lang.h"
#include "ui/wn_api.h"

#include <iterator>
#include <string>

namespace {

using namespace fe_ports;

constexpr int32_t kNoData = 37;
constexpr int32_t kTitleFont = 5;
constexpr uint16_t kNavy = 0x0010;
// Language-string codes indexed by list type 0 to 5, so the order must match the list ids;
// printTitle uses code 0 for an id outside the table.
constexpr int32_t kTitles[] = {693, 361, 741, 694, 359, 742};

KtxStatus printTitle()
{
    const int32_t code = ListId >= 0 && ListId < static_cast<int32_t>(std::size(kTitles)) ? kTitles[ListId] : 0;
    const uint8_t* counted = cl_GetLangString(code);
    // The string carries its length in the first byte, so the text starts one byte in; copying it
    // into a std::string adds the terminator that c_str() hands to printOn. A null string gives a
    // blank title.
    const std::string title = counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]) : "";
    return fe_Chain([] { return WN_DAClearAll(&NewPortsWD, FE_PORTS_TITLE, &scrfull); },
                    [&] { return printOn(FE_PORTS_TITLE, kTitleFont, 5, 1, title.c_str(), kNavy); });
}

} // namespace

KtxStatus fe_OpenCompletePortsWin(FrontEndDBase* db, int32_t listType)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Tested before ListId or a window changes, so the warning for an empty list leaves the search
    // state as it was.
    if (gp_getNumberOfPorts(listType) <= 0) {
        return fe_SetAlarmToShow(kNoData);
    }
    ListId = listType;
    const KtxStatus result = fe_Chain([db, listType] { return fe_OpenNewPortsWin(db, listType); },
                                      [db] { return fe_OpenPortNamesWin(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Set only once both windows have opened without a fatal result; fe_CloseCompletePortsWin
    // closes them only while this is true.
    searchOpen = true;
    db->optEvent.dialogId = FE_DIALOG_NEW_PORTS;
    return crossroadPictures(1);
}

KtxStatus fe_OpenNewPortsWin(FrontEndDBase* db, int32_t listType)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    ListId = listType;
    // Must come before the drawing: printKeyboard reads the pattern and CharNdx, and after the
    // reset it prints "New" with no cursor.
    resetKeyboard();
    return fe_Chain([] { return fe_menuwin::closeIfShown(&NewPortsWD); },
                    [] { return fe_WD_OpenWin(&NewPortsWD, FE_NEW_PORTS_X, FE_NEW_PORTS_Y); },
                    [] { return printTitle(); },
                    [] { return fe_DrawBmpOnNewPortsWin(FE_PORTS_LEFT_KEY, FE_CROSSROAD_TABLE, 0); },
                    [] { return WN_DAClearAll(&NewPortsWD, FE_PORTS_RIGHT_KEY, &scrfull); },
                    [] { return printKeyboard(); });
}

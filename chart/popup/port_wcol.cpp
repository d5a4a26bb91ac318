// Collecting the names of the icons the chart redraw places (the marine
// edition has its own).
#include "chart/popup/chart_popups.h"

#include <cstring>

int32_t Ports_PopUpWinCollect(int32_t x, int32_t y, const char* name)
{
    if (ucPortsCounter < PORTS_POPUP_ENTRIES) {
        PortsPopUpInfo& entry = PortsPopUpInfoArray[ucPortsCounter];
        entry.x = static_cast<int32_t>(static_cast<int64_t>(x) + PORTS_ICON_CENTRE);
        entry.y = static_cast<int32_t>(static_cast<int64_t>(y) + PORTS_ICON_CENTRE);
        std::memset(entry.name, 0, sizeof entry.name);
        std::memcpy(entry.name, name, strnlen(name, PORTS_NAME_CHARS));
        ++ucPortsCounter;
    }
    return PORTS_COLLECT_ANSWER;
}

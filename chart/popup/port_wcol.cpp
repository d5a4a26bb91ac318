// Collecting the names of the icons the chart redraw places.
#include "chart/popup/chart_popups.h"

#include "chart/dam_edition.h"

#include <cstring>

// Entries fill in call order. Once PORTS_POPUP_ENTRIES are stored, further icons are dropped and
// the caller gets the same answer.
int32_t Ports_PopUpWinCollect(int32_t x, int32_t y, const char* name)
{
    if (ucPortsCounter < PORTS_POPUP_ENTRIES) {
        PortsPopUpInfo& entry = PortsPopUpInfoArray[ucPortsCounter];
        entry.x = static_cast<int32_t>(static_cast<int64_t>(x) + dam_EditionIcons.popupCentre);
        entry.y = static_cast<int32_t>(static_cast<int64_t>(y) + dam_EditionIcons.popupCentre);
        // Clearing first leaves zeros after a short name. A name longer than PORTS_NAME_CHARS is
        // cut.
        std::memset(entry.name, 0, sizeof entry.name);
        std::memcpy(entry.name, name, strnlen(name, PORTS_NAME_CHARS));
        ++ucPortsCounter;
    }
    return PORTS_COLLECT_ANSWER;
}

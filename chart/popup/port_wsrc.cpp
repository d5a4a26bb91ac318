// Finding the collected icon under a point.
#include "chart/popup/chart_popups.h"

#include "chart/dam_edition.h"

#include <cstdlib>
#include <cstring>

// Searches from the newest entry back, so where icons overlap the last one collected wins. Without
// a match, name is empty and *found is 0. The name buffer must hold PORTS_NAME_CHARS + 1 bytes.
int32_t Ports_PopUPWin_Search(int32_t x, int32_t y, int32_t* found, char* name)
{
    *found = 0;
    name[0] = '\0';
    const int count = ucPortsCounter < PORTS_POPUP_ENTRIES ? ucPortsCounter : PORTS_POPUP_ENTRIES;
    for (int k = count - 1; k >= 0; --k) {
        const PortsPopUpInfo& entry = PortsPopUpInfoArray[k];
        // The hit area is a square, edges included.
        if (std::llabs(int64_t{entry.x} - x) <= dam_EditionIcons.popupReach &&
            std::llabs(int64_t{entry.y} - y) <= dam_EditionIcons.popupReach) {
            const size_t n = strnlen(entry.name, PORTS_NAME_CHARS);
            std::memcpy(name, entry.name, n);
            name[n] = '\0';
            *found = 1;
            break;
        }
    }
    return PORTS_COLLECT_ANSWER;
}

// The list legend bar as the country and category windows show and close
// it, apart from the bars' unit so that their tests can record it.
#include "road/gui/SearchFrames.h"
#include "road/gui/wm_windows.h"

uint32_t wm_ListLegendBarShowHide(int32_t mode)
{
    if (mode == 0) {
        return wm_ShowReset();
    }
    return mode == 1 ? wm_LegendBar(LEGENDBAR_LIST)->Hide() : KTX_SUCCESS;
}

// The chart's refresh request, carried by chart area 0 of the front end's
// two chart windows.
#include "ui/ui_neighbours.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"
#include "ui/wn_internal.h"

int32_t WN_CHGetNeedsRefresh()
{
    for (const WD* frame : {&ChRotWin, &MergedChAreaWD}) {
        const ChartAreaControl* chart = wn_ChartArea0(frame);
        if (chart && chart->area.core.refreshRequest != 0) {
            return 1;
        }
    }
    return 0;
}

void WN_CHSetNeedsRefresh(int32_t value)
{
    if (ChartAreaControl* chart = wn_ChartArea0(&ChRotWin)) {
        chart->area.core.refreshRequest = value;
    }
}

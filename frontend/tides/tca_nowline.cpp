// The now line follows the fix and the clock while the tide or current
// window shows the station's day.
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace tca;

constexpr int32_t kSlotMinutes = 15;

// The shown window's graph, when the window is shown.
bool shownGraph(WD** window, GraphImage** graph)
{
    return TideCurrentIsOpened && !ktx_IsFatal(tca_GetCurrGraphStructs(window, graph));
}

} // namespace

KtxStatus tca_ManageNoFix()
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    if (!shownGraph(&window, &graph) || !graph->nowShown) {
        return KTX_SUCCESS;
    }
    graph->nowShown = 0;
    return fe_Chain([&] { return tca_LineNow(window, &scrfull, graph); }, [&] { return fe_RefreshWindow(window); });
}

KtxStatus tca_ManageFix(FrontEndDBase* db)
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    // A line already drawn stays: drawing it again would erase it.
    if (!shownGraph(&window, &graph) || graph->nowShown || std::trunc(db->gpsDate) == 0.0 ||
        LocalDate(db) != tca_STATION_GetDate()) {
        return KTX_SUCCESS;
    }
    return fe_Chain([&] { return tca_DrawEvenNow(db, window, &scrfull, graph); },
                    [&] { return fe_RefreshWindow(window); });
}

KtxStatus tca_NewData(FrontEndDBase* db)
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    if (!shownGraph(&window, &graph) || !graph->nowShown) {
        return KTX_SUCCESS;
    }
    double date = 0.0, time = 0.0;
    KtxStatus result = fe_LocalDateTime(db, &date, &time);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (static_cast<int32_t>(std::trunc(date)) != tca_STATION_GetDate()) {
        graph->nowShown = 0;
        result = tca_LineNow(window, &scrfull, graph);
    } else if (std::abs(fe_FETimeMins(time) - fe_FETimeMins(graph->nowTime)) >= kSlotMinutes) {
        result = tca_MoveNow(db, window, &scrfull, graph);
    } else {
        return KTX_SUCCESS;
    }
    return ktx_IsFatal(result) ? result : fe_RefreshWindow(window);
}

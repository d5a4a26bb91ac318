// The road network and the controller as the name lists' map tests see
// them: no controller (network handle 0) and a recording router.
#include "road/gui/tests/search/search_map_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/router/CRouterLib.h"
#include "road/router/RouterLib.h"

#include <algorithm>

RecordingRouter& SearchRouter()
{
    static RecordingRouter router;
    return router;
}

CNewRVXController* GetController() { return nullptr; }
int32_t CNewRVXController::getRoadNetworkID() { return 0; }

int16_t ROUTERLIB_GetAdjacentLinks(int32_t, int16_t count, const int32_t* links, int16_t* countOut, int32_t* linksOut)
{
    RecordingRouter& router = SearchRouter();
    ++router.calls;
    router.givenCount = count;
    router.givenLinks.assign(links, links + std::min<int32_t>(count, 10));
    const size_t room = static_cast<size_t>(count) * ROUTERLIB_ADJACENT_ROOM;
    if (router.fillRoom) {
        std::fill(linksOut, linksOut + room, 99);
    }
    const size_t n = std::min(router.answer.size(), room);
    std::copy(router.answer.begin(), router.answer.begin() + static_cast<ptrdiff_t>(n), linksOut);
    *countOut = static_cast<int16_t>(n);
    return 1;
}

// The data utility's controller calls: the map's own variables and no
// network, so that no road is placed at a point.
RVX_MAP_VARIABLES* controller_GetMapVariables()
{
    static RVX_MAP_VARIABLES variables;
    return &variables;
}
int32_t controller_getRoadNetworkID() { return 0; }
int16_t ROUTERLIB_LocatePoint(int32_t, int32_t, int32_t, int32_t*, POINT*, int32_t*) { return 0; }

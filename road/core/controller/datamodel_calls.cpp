// What the data utility asks of the controller: the map variables, the
// category names, the network, the cursor, the object under the cursor,
// the avoided roads on the map and the selection kind word.
#include "road/core/CNewRVXController.h"
#include "road/datamodel/datamodel_neighbours.h"

RVX_MAP_VARIABLES* controller_GetMapVariables() { return GetController()->GetMapVariables(); }

RVX_CAT_NAMES_VAIABLES* controller_GetCatNamesObj() { return GetController()->GetCatNamesObj(); }

int32_t controller_getRoadNetworkID() { return GetController()->getRoadNetworkID(); }

void controller_getCurrentCursorPosition(int32_t* x, int32_t* y) { GetController()->getCurrentCursorPosition(x, y); }

void controller_ShowObjectAtCursor() { GetController()->ShowObjectAtCursor(); }

void controller_ShowRoadsAvoided(const std::vector<int32_t>& ids, int32_t mode)
{
    std::vector<long> roads(ids.begin(), ids.end());
    GetController()->ShowRoadsAvoided(roads, static_cast<enumSET>(mode));
}

void controller_SetSelectionClass(int32_t roadClass) { GetController()->SetSelectionKindWord(roadClass); }

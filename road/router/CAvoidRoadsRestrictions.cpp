/*
 * Holds a set of road ids that Update edits and Prepare applies to the network's link store, so a
 * change to the set reaches the corridor bits at the next Prepare.
 */
#include "road/router/CAvoidRoadsRestrictions.h"

#include "road/router/CRoadNetwork.h"

CAvoidRoadsRestrictions::~CAvoidRoadsRestrictions() { roads.clear(); }

int32_t CAvoidRoadsRestrictions::Update(int32_t n, const int32_t* ids, int32_t remove)
{
    const int16_t given = static_cast<int16_t>(n);
    removedLast = remove != 0 ? 1 : 0;
    for (int16_t i = 0; ids != nullptr && i < given; ++i) {
        if (remove != 0) {
            roads.erase(ids[i]);
        } else {
            roads.insert(ids[i]);
        }
    }
    return 1;
}

int32_t CAvoidRoadsRestrictions::Prepare(int32_t startLink, int32_t goalLink)
{
    if (network == nullptr) {
        return 1;
    }
    CLinkStore& store = network->GetLinkStore();
    for (int32_t link : roads) {
        // Ids below 1 stay in the set and are passed over here, as Update does not filter them.
        if (link < 1 || link == startLink || link == goalLink) {
            continue;
        }
        int32_t first = 0;
        int32_t second = 0;
        store.GetDirectedPair(link, &first, &second);
        store.SetCorridorBit(first, 0);
        store.SetCorridorBit(second, 0);
    }
    return 1;
}

// The roads the user avoids, by road id (the road's link number in the
// network). A leg's preparation closes both directed ids of every avoided
// link in the search corridor, except on the leg's own start and goal
// links, so that the route search neither enters nor relaxes them.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

class CRoadNetwork;

class CAvoidRoadsRestrictions {
public:
    virtual ~CAvoidRoadsRestrictions();

    // The count (taken as int16) of ids added (remove 0) or removed; an id
    // is held once, an absent one is ignored. 1.
    int32_t Update(int32_t count, const int32_t* ids, int32_t remove);
    // Clears the corridor bits of the avoided links other than the two
    // given ones; the set stays. 1.
    int32_t Prepare(int32_t startLink, int32_t goalLink);

    CRoadNetwork* network = nullptr;
    std::set<int32_t> roads;
    int32_t removedLast = 1;  // 1 after construction and after a removal, 0 after an addition
    int32_t count = 0;
    std::unique_ptr<int32_t[]> buffer;  // nothing fills it
};

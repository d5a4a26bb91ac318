// The toll-roads restriction: a switch and a list of toll-road links, which
// nothing in the router fills; a leg's preparation leaves the corridor as
// it is.
#pragma once

#include <cstdint>
#include <vector>

class CRoadNetwork;

class CTollRoadsRestrictions {
public:
    virtual ~CTollRoadsRestrictions();

    // Changes nothing; 1.
    int32_t Prepare();

    CRoadNetwork* network = nullptr;
    std::vector<int32_t> links;
    int32_t enabled = 1;
};

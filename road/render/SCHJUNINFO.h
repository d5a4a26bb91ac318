// One junction of the schematic junction view: the road into it, the roads
// inside it in travel order and the road out of it, as object ids of the
// routing theme. Kept in memory only.
#pragma once

#include <cstdint>
#include <vector>

struct SCHJUNINFO {
    int32_t nFromRoadId = 0;
    std::vector<int32_t> vecViaRoadIds;
    int32_t nToRoadId = 0;
};

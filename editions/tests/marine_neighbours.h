// The test definition of the front end's range rounding for the marine
// edition's tests and benchmark, which links the rest of the front end, the
// port database and the predictions as they are: it counts the stations
// whose visibility the draw task asks and lets a test act at the n-th.
#pragma once

#include <cstdint>
#include <functional>

struct MarineNeighbours {
    int visibilityAsks = 0;
    // Called with the count of asks so far, before the range is answered.
    std::function<void(int)> onVisibility;
};
extern MarineNeighbours marineNeighbours;

// The map matcher's road-type query: the trail classes up to the edition's
// highest are wanted (ski: runs and lifts; hiking: the hiking trails).
#include "frontend/info/autolog_internal.h"

#include "mapmatch/mapmatch_neighbours.h"

int16_t C_TypeRoadFuncPtr(int32_t segmentId, int16_t* wanted)
{
    if (segmentId == -1) {
        *wanted = gAutoLogObject.currentClass <= gAutoLogEdition.highestRequired ? 1 : 0;
        return 1;
    }
    if (!AutoLog_CheckTrail(segmentId)) {
        return 0;
    }
    *wanted = gAutoLogObject.segments[segmentId].trailClass <= gAutoLogEdition.highestRequired ? 1 : 0;
    return 1;
}

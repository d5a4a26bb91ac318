// The map matcher's road-type query: runs and lifts are wanted. The hiking
// edition has its own.
#include "frontend/info/autolog_internal.h"

#include "mapmatch/mapmatch_neighbours.h"

int16_t C_TypeRoadFuncPtr(int32_t segmentId, int16_t* wanted)
{
    if (segmentId == -1) {
        *wanted = gAutoLogObject.currentClass <= AL_LIFT ? 1 : 0;
        return 1;
    }
    if (!AutoLog_CheckTrail(segmentId)) {
        return 0;
    }
    *wanted = gAutoLogObject.segments[segmentId].trailClass <= AL_LIFT ? 1 : 0;
    return 1;
}

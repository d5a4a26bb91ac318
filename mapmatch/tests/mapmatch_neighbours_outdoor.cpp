// The activity log's callbacks as the outdoor build's tests define them:
// they serve the test host's network.
#include "mapmatch/mapmatch_neighbours.h"
#include "mapmatch/tests/mm_host.h"

int16_t C_SegInRectFuncPtr(uint32_t x, uint32_t y, uint32_t radius, int16_t* count, uint32_t* ids)
{
    return TestSegmentsInRect(x, y, radius, count, ids);
}

int16_t C_ShapeFuncPtr(int32_t segmentId, int16_t* count, tagVERTEX** vertices)
{
    return TestShape(segmentId, count, *vertices);
}

int16_t C_OneWayFuncPtr(int32_t segmentId, int16_t* restriction) { return TestOneWay(segmentId, restriction); }

int16_t C_TypeRoadFuncPtr(int32_t segmentId, int16_t* wanted) { return TestTypeRoad(segmentId, wanted); }

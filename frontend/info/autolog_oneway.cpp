// The map matcher's one-way query of a segment-table entry.
#include "frontend/info/autolog_internal.h"

#include "chart/ch2_s57.h"
#include "mapmatch/mapmatch_neighbours.h"
#include "mapmatch/mm_result.h"

namespace {

constexpr double kLiftClosedSpeed = 30.0;   // knots: nobody rides a lift that fast
constexpr uint32_t kOneWay = 3, kTwoWay = 4;

} // namespace

// Returns 0 for a number outside the segment table. A return of 1 can still leave *restriction as
// the caller set it, for instance for a lift without the traffic attribute.
int16_t C_OneWayFuncPtr(int32_t segmentId, int16_t* restriction)
{
    if (!AutoLog_CheckTrail(segmentId)) {
        return 0;
    }
    const AlSegment& entry = gAutoLogObject.segments[segmentId];
    // maxSpeed is the top speed since the last addition, not the current speed.
    if (entry.trailClass == AL_LIFT && gAutoLogObject.maxSpeed >= kLiftClosedSpeed) {
        *restriction = MM_ONEWAY_CLOSED;
        return 1;
    }
    static AlSegment copy;
    static AttributeValue value;
    // The attribute read takes non-const pointers, so it works on a copy and the table entry keeps
    // its cursors. The copy is static, so calls must not overlap.
    copy = entry;
    if (ch2_GetSpecificAttribute(&copy.context, &copy.feature, &value, AL_ATTR_TRAFIC) == KTX_SUCCESS) {
        if (value.number == kOneWay) {
            *restriction = MM_ONEWAY_FORWARD;
        } else if (value.number == kTwoWay) {
            *restriction = MM_ONEWAY_BOTH;
        }
    } else if (entry.trailClass <= AL_BLACK) {
        *restriction = MM_ONEWAY_FORWARD;
    }
    return 1;
}

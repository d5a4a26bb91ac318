// Which fixes go into the track: HDOP above 1.01 and one of the edition's
// fix-quality steps on the filtered ground speed, the first step with its
// speed.
#include "frontend/features/fe_track.h"

#include "frontend/core/fe_bedata.h"

namespace {

constexpr double kDopFloor = 1.01;

} // namespace

int32_t fe_SUB_TrackFixAccepted(const FrontEndDBase* db)
{
    return db->hdop > kDopFloor && fe_HeightStepHdop(db->hdop, db->speedOverGround) ? 1 : 0;
}

// Which fixes go into the track: HDOP above 1.01 and one speed step of the
// filtered ground speed with its HDOP limit (the hiking edition's steps
// replace this file).
#include "frontend/features/fe_track.h"

namespace {

constexpr double kDopFloor = 1.01;

struct Step {
    double speed;  // knots, at least
    double hdop;   // at most
};
constexpr Step kSteps[] = {{0.7, 2.4}, {1.4, 3.0}, {3.5, 3.4}, {5.6, 4.0}};

} // namespace

int32_t fe_SUB_TrackFixAccepted(const FrontEndDBase* db)
{
    if (!(db->hdop > kDopFloor)) {
        return 0;
    }
    for (const Step& step : kSteps) {
        if (db->speedOverGround >= step.speed && db->hdop <= step.hdop) {
            return 1;
        }
    }
    return 0;
}

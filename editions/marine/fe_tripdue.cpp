// The marine trip data come from speed samples: they are recalculated on a
// new time that brings a new speed, and in calibration also on a new position.
#include "frontend/core/fe_status_edition.h"

namespace {

bool newSpeedSample(const FrontEndDBase* db) { return db->speedChanged != 0 && db->tripChanged != 0; }

} // namespace

bool fe_TripDataDue(const FrontEndDBase* db, bool) { return newSpeedSample(db); }

// A new speed alone is no new position here.
bool fe_CalibTripDataDue(const FrontEndDBase* db, bool) { return db->positionChanged != 0 || newSpeedSample(db); }

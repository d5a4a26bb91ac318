// The outdoor editions' trip-data rule: any new position or new time.
#include "frontend/core/fe_status_edition.h"

bool fe_TripDataDue(const FrontEndDBase* db, bool moved) { return moved || db->tripChanged != 0; }

bool fe_CalibTripDataDue(const FrontEndDBase* db, bool moved) { return fe_TripDataDue(db, moved); }

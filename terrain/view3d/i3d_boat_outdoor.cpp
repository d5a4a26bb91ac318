// The boat as the outdoor editions know it: the front end's ship position
// and course over ground.
#include "chart/chart_frontend.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_dataset.h"

void I3D_LinkCameraToBoat()
{
    const FrontEndDBase* db = fe_GetFrontendDB();
    gI3D.follow = 1;
    gI3D.requestedX = db->ship.x;
    gI3D.requestedY = db->ship.y;
    gI3D.requestedHeading = static_cast<float>(db->courseOverGround);
}

void I3D_BoatPosition(int32_t* x, int32_t* y)
{
    const FrontEndDBase* db = fe_GetFrontendDB();
    *x = db->ship.x;
    *y = db->ship.y;
}

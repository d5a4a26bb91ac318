// The boat as the road program's build knows it: the position and heading
// the road program last handed over.
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_dataset.h"

void I3D_LinkCameraToBoat()
{
    pthread_mutex_lock(&gI3DControl.dataMutex);
    gI3D.follow = 1;
    gI3D.requestedX = gI3DControl.data.x;
    gI3D.requestedY = gI3DControl.data.y;
    gI3D.requestedHeading = gI3DControl.data.heading;
    pthread_mutex_unlock(&gI3DControl.dataMutex);
}

void I3D_BoatPosition(int32_t* x, int32_t* y)
{
    pthread_mutex_lock(&gI3DControl.dataMutex);
    *x = gI3DControl.data.x;
    *y = gI3DControl.data.y;
    pthread_mutex_unlock(&gI3DControl.dataMutex);
}

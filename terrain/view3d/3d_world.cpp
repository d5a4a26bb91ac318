// What both builds' loops share: world and Mercator positions, the boat's
// angle for the camera, the out-of-dataset notice, the camera's height
// over the terrain and the screen error's step.
#include "terrain/view3d/3d_main.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/v3d_math.h"

#include <cstdio>

float gScreenError = 6.0f;
int32_t sStoneFactor = 4400;

int32_t I3D_WorldX(int64_t mercatorX) { return v3d_Saturate((I3D_WrapMercatorX(mercatorX) - gI3D.originX) * 8.0); }
int32_t I3D_WorldZ(int64_t mercatorY) { return v3d_Saturate((gI3D.originY - mercatorY) * 8.0); }

void I3D_CameraMercator(int32_t* x, int32_t* y)
{
    *x = v3d_Saturate(static_cast<double>(int64_t{gI3D.originX} + gNav3D.position.x / 8));
    *y = v3d_Saturate(static_cast<double>(int64_t{gI3D.originY} - gNav3D.position.z / 8));
}

int32_t I3D_BoatAngle(float heading) { return v3d_NearestF((90.0f - heading) * 1024.0f / 360.0f * 8.0f); }

void I3D_BoatToCamera() { SetNav3DBoatTransform(&gBarca.transform, I3D_BoatAngle(gBarca.heading), gBarca.heightValid); }

void ToggleOutOfDDSWindow(int32_t show)
{
    const int32_t state = show ? 1 : 0;
    if (gI3D.outOfDds.noticeShown == state) {
        return;
    }
    std::printf(state ? "OUT__OF__DATASET  -  showing outDDS dialog\n" : "OUT__OF__DATASET  -  hiding outDDS dialog\n");
    gI3D.outOfDds.noticeShown = state;
}

void SetNavigatorHeight()
{
    float height = 0.0f;
    float depth = 0.0f;
    int32_t tile = 0;
    const int r = GetZValue(gNav3D.position.x / 8, -(gNav3D.position.z / 8), 1, &height, &depth, &tile);
    if (r == -1) {
        SetNav3DTerrainHeight(0);
    } else if (r == 1) {
        SetNav3DTerrainHeight(v3d_NearestF((height + depth) * GetVerticalExageration() * 8.0f));
    }
}

void Main3DStepScreenError(int32_t vertices, int32_t fullStepFrom, int32_t* refineNeeded, float* lastChange, float* before)
{
    const float old = gScreenError;
    if (vertices >= fullStepFrom) {
        gScreenError += 1.0f;
    } else if (vertices >= 3001) {
        gScreenError += 0.5f;
    } else if (vertices < 2000 && gScreenError > 2.0f) {
        gScreenError -= 0.5f;
    }
    const float d = gScreenError - old;
    if (d == 0.0f || (d > 0.0f && *lastChange < 0.0f) || (d < 0.0f && *lastChange > 0.0f)) {
        *refineNeeded = 0;
    }
    *lastChange = d;
    *before = old;
    SetScreenError(gScreenError);
}


#include "terrain/view3d/road3d.h"

#include "terrain/view3d/i3d_control.h"

uint32_t road3d_Start(int32_t night, int32_t, int32_t photo, int32_t names, int32_t poi, int32_t x, int32_t y,
                      int32_t navigating)
{
    // The labels are the names' sign bit, the symbols the points of interest's.
    const I3DShowPosition position{poi != 0 ? 1 : 0, x, y, navigating != 0 ? 1 : 0};
    I3D_Show(night != 0 ? 1 : 0, photo != 0 ? 1 : 0, names != 0 ? 1 : 0, position);
    return ROAD3D_DONE;
}

uint32_t road3d_ProcessKey(int32_t key)
{
    return I3D_TranslateKey(key) == I3D_KEY_HANDLED ? ROAD3D_DONE : ROAD3D_KEY_NOT_TAKEN;
}

uint32_t road3d_Stop()
{
    I3D_Hide();
    return ROAD3D_DONE;
}

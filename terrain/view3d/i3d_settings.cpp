// What both builds' initialisations take from the settings: the boat, the
// camera's speeds and heights, and the tile resource manager.
#include "terrain/view3d/i3d_api.h"

#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/v3d_math.h"

namespace {

const float& setting(Config3DKey key) { return gConfigData[key].floatValue; }

} // namespace

void I3D_ConfigureCamera()
{
    BarcaInit();
    InitNav3D();
    SetNav3DSpeedBounds(setting(CONF3D_MIN_SPEED), setting(CONF3D_MIN_SPEED), setting(CONF3D_MIN_SPEED),
                        setting(CONF3D_MIN_STEP), setting(CONF3D_MIN_STEP), setting(CONF3D_MIN_STEP),
                        setting(CONF3D_MIN_ZOOMSPEED), 0.0f, setting(CONF3D_MIN_SPEED_HEIGHT),
                        setting(CONF3D_2X_SPEED_HEIGHT));
    SetNav3DMaxHeight(setting(CONF3D_MAX_HEIGHT));
    SetNav3DMinHeight(setting(CONF3D_MIN_HEIGHT));
}

int32_t I3D_StartResourceManager(const char* texturePath)
{
    // The tile edge of the settings file in 1/8-metre units, held to the
    // 32-bit range.
    const int32_t tileStep = v3d_Saturate(static_cast<double>(gConfigData[CONF3D_TILESIZE].intValue) * 64);
    const char* const levelNames[4] = {gConfigData[CONF3D_RES1].stringValue, gConfigData[CONF3D_RES2].stringValue,
                                       gConfigData[CONF3D_RES3].stringValue, gConfigData[CONF3D_RES4].stringValue};
    TileResMgr_Init(tileStep, v3d_Saturate(tileStep / 2 * 1.15),
                    v3d_Saturate((static_cast<double>(setting(CONF3D_RANGE)) * 0.5 - 0.4) * tileStep),
                    texturePath, "g1", gConfigData[CONF3D_TEXTUREINFOLDERS].intValue,
                    gConfigData[CONF3D_TEXTURELEVELS].intValue, levelNames, gConfigData[CONF3D_USE_TPG].intValue);
    return tileStep;
}

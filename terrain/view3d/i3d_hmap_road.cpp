// The road program's choice of the height colour map: the texture mode and
// safety settings it handed over, applied by the loop at its next pass.
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_hmap.h"

#include <cstdio>

namespace {

constexpr int32_t kTopDown = 3;
constexpr int32_t kContour = 2;
constexpr int32_t kHeight = 1;

} // namespace

void UpdateTextModeAndHMap(const I3DHandOver& data)
{
    if (!data.textureModeChanged && !(data.safetyChanged && data.textureMode == kContour)) {
        return;
    }
    I3D_Log(0, "UpdateTextModeAndHMap: textureMode %d \n", data.textureMode);
    int32_t type = 1;
    if (data.textureMode == kHeight) {
        I3D_LoadSimpleHmap();
    } else if (data.textureMode == kContour) {
        std::printf("BuildContourHmapFromSafetyChartDb\n");
        BuildContourHmapFrom(data.depthUnit, data.safetyDepth, data.displayMode);
        std::printf("BuildContourHmapFromSafetyChartDb: exit\n");
    } else if (data.textureMode == kTopDown) {
        type = 0;
    }
    I3D_ChangeTextureType(type);
}

// The road program's boat: the dart yellow with a fix and red without,
// shaded under an ambient light of 0.3; the arrow picture once the camera is
// 24000 units away; no label over the icon.
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/view3d_edition.h"
#include "terrain/view3d/view3d_road_neighbours.h"

namespace {

constexpr uint16_t kRed = 0xF800;
constexpr int64_t kFar = 24000;

} // namespace

void BarcaInit()
{
    BarcaInitModel();
    int32_t width = 0, height = 0;
    text_to_pixels("NOFIX", gNavSignsEdition.labelFont, kRed, 0, gBarca.labelPixels,
                   BARCA_LABEL_WIDTH * BARCA_LABEL_HEIGHT, &width, &height);
}

void BarcaDraw(int32_t fixValid)
{
    BarcaDrawDart(fixValid ? Tre_RgbToColor(255, 255, 0) : Tre_RgbToColor(255, 0, 0), 0.3f);
}

void GpsIconPostClearZBufferDraw()
{
    if (BarcaDistanceFromCamera() < kFar) {
        return;
    }
    BarcaDrawFarPicture();
}

void GpsHeightInfo(int32_t) {}

// What the outdoor and road builds draw at the boat over everything: the
// far picture and "NOFIX"; neither looks at the water under the boat.
#include "terrain/view3d/gpsarrow.h"

void BarcaOverlayDraw(int32_t fixValid)
{
    GpsIconPostClearZBufferDraw();
    GpsHeightInfo(fixValid);
}

void BarcaDepthStep(int32_t) {}

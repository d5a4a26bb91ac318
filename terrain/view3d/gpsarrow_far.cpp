// What the outdoor editions draw at the boat over the terrain: the arrow
// picture when the camera is far, "NOFIX" beside it when near without a fix.
#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/gpsarrow.h"

void GpsIconPostClearZBufferDraw()
{
    if (BarcaDistanceFromCamera() < BARCA_FAR) {
        return;
    }
    BarcaDrawFarPicture();
}

void GpsHeightInfo(int32_t fixValid)
{
    if (BarcaDistanceFromCamera() > BARCA_FAR - 1 || fixValid != 0) {
        return;
    }
    const int32_t exaggeration = static_cast<int32_t>(GetVerticalExageration());
    TreTexture* const previous = Tre_GetTexture();
    Tre_SetTexture(&gBarca.label);
    Tre_DrawBillBoardWithTrasp(gBarca.position.x, gBarca.position.y - exaggeration * 160, gBarca.position.z, 0, 20, 0);
    Tre_SetTexture(previous);
}

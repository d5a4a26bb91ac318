// The outdoor editions' boat: the dart, red with a fix and grey without,
// shaded under an ambient light of 0.4.
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/gpsarrow.h"

namespace {

TreVertex gTransArrowVert[BARCA_VERTICES];
TreVertex gTransArrowNorm[BARCA_VERTICES];

} // namespace

void BarcaDraw(int32_t fixValid)
{
    const float ambient = Tre_GetAmbientLight();
    Tre_SetAmbientLight(0.4f);
    Tre_EnableShading();
    Tre_DisableTexture();
    Tre_SetColor(fixValid ? Tre_RgbToColor(255, 0, 0) : Tre_RgbToColor(210, 210, 210));
    TreVertex normals[BARCA_VERTICES];
    for (int i = 0; i < BARCA_VERTICES; ++i) {
        normals[i] = {arrowNorm[i][0], arrowNorm[i][1], arrowNorm[i][2]};
    }
    Tre_ApplyTransform(&gBarca.transform, arrowVert, gTransArrowVert, BARCA_VERTICES);
    Tre_ApplyRotation(&gBarca.transform, normals, gTransArrowNorm, BARCA_VERTICES);
    Tre_DrawTriangles(gTransArrowVert, BARCA_VERTICES, nullptr, gTransArrowNorm, arrowIdx, BARCA_VERTICES);
    Tre_SetAmbientLight(ambient);
}

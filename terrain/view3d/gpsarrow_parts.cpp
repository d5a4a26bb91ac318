// The parts of the boat icon both builds use: the model at the start, the
// dart's drawing and the far arrow picture.
#include "terrain/tre/tre_lib.h"
#include "terrain/tre/tre_math.h"
#include "terrain/view3d/billboard.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/v3d_icons.h"
#include "terrain/view3d/v3d_math.h"

namespace {

TreVertex gTransArrowVert[BARCA_VERTICES];
TreVertex gTransArrowNorm[BARCA_VERTICES];

} // namespace

void BarcaInitModel()
{
    // The normals come from the unscaled design; the shift and even scaling below do not change
    // their directions.
    GpsIconNormalCalculate(BARCA_TRIANGLES, arrowIdx, arrowVertf, arrowNormf, arrowNorm, 0);
    for (int i = 0; i < BARCA_VERTICES; ++i) {
        // Moving the design back by 30 sets the point the dart turns about: the nose at 95 becomes
        // 325 and the tail at -50 becomes -400.
        arrowVert[i] = {v3d_NearestF((arrowVertf[i][0] - 30.0f) * 5.0f), v3d_NearestF(arrowVertf[i][1] * 5.0f),
                        v3d_NearestF(arrowVertf[i][2] * 5.0f)};
    }
    BarcaInitState();
}

void BarcaDrawDart(uint16_t colour, float ambient)
{
    // Only the ambient light is put back at the end; shading, texture and colour stay as set here,
    // so later drawing has to choose its own.
    const float previous = Tre_GetAmbientLight();
    Tre_SetAmbientLight(ambient);
    Tre_EnableShading();
    Tre_DisableTexture();
    Tre_SetColor(colour);
    TreVertex normals[BARCA_VERTICES];
    for (int i = 0; i < BARCA_VERTICES; ++i) {
        normals[i] = {arrowNorm[i][0], arrowNorm[i][1], arrowNorm[i][2]};
    }
    Tre_ApplyTransform(&gBarca.transform, arrowVert, gTransArrowVert, BARCA_VERTICES);
    // Normals are directions, so they take the rotation without the boat's position.
    Tre_ApplyRotation(&gBarca.transform, normals, gTransArrowNorm, BARCA_VERTICES);
    Tre_DrawTriangles(gTransArrowVert, BARCA_VERTICES, nullptr, gTransArrowNorm, arrowIdx, BARCA_VERTICES);
    Tre_SetAmbientLight(previous);
}

void BarcaDrawFarPicture()
{
    // The billboard below points to this local texture, so neither may be kept after the draw
    // call.
    TreTexture picture = {V3D_GPS_ARROW_SIDE, V3D_GPS_ARROW_SIDE, 4, 4, const_cast<uint16_t*>(sGps_Arrow), nullptr};
    const BillBoard billboard = {gBarca.position.x, gBarca.position.y, gBarca.position.z, &picture, 0, 18, -18, 2.0f,
                                 0};
    BillBoardDraw(&billboard);
}

// The outdoor editions' boat icon at the start: the dart and its normals,
// the stopwatch and the "NOFIX" label.
#include "terrain/tre/tre_math.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"

namespace {

constexpr uint16_t kRed = 0xF800;

} // namespace

void BarcaInit()
{
    BarcaState& b = gBarca;
    GpsIconNormalCalculate(BARCA_TRIANGLES, arrowIdx, arrowVertf, arrowNormf, arrowNorm, 0);
    for (int i = 0; i < BARCA_VERTICES; ++i) {
        arrowVert[i] = {v3d_NearestF((arrowVertf[i][0] - 30.0f) * 5.0f), v3d_NearestF(arrowVertf[i][1] * 5.0f),
                        v3d_NearestF(arrowVertf[i][2] * 5.0f)};
    }
    b.stopwatch = {v3d_Milliseconds(), 0, 1};
    b.label = TreTexture{BARCA_LABEL_WIDTH, BARCA_LABEL_HEIGHT, 6, 4, b.labelPixels, nullptr};
    TextureFromString("NOFIX", &b.label, kRed, 1, BARCA_LABEL_WIDTH * BARCA_LABEL_HEIGHT);
    b.position = {0, 0, 0};
    Tre_SetTransformPosition(&b.transform, &b.position);
    Tre_SetTransformRotation(&b.transform, 0, 0);
    b.heading = BARCA_NO_HEADING;
    b.waterDepth = 0.0f;
    b.depthMark = BARCA_NO_DEPTH;
    b.heightValid = 0;
}

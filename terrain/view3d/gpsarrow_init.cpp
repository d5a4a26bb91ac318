// The outdoor editions' boat icon at the start: the dart and its normals,
// the stopwatch and the "NOFIX" label.
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/navsigns.h"

namespace {

constexpr uint16_t kRed = 0xF800;

} // namespace

void BarcaInit()
{
    BarcaInitModel();
    TextureFromString("NOFIX", &gBarca.label, kRed, 1, BARCA_LABEL_WIDTH * BARCA_LABEL_HEIGHT);
}

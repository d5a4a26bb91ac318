// The chart layers the marine signs read: the navigation aids (88) and the
// lights (112) with "Navaids", the chart texts (16) with "Names".
#include "chart/ch2_layer.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/read_2d.h"

namespace {

constexpr int32_t kNames = 2;
constexpr int32_t kNavaids = 1;

} // namespace

KtxStatus SetNavSignsLayers(MapContext* map, int32_t mode)
{
    ch2_SetAllLayersOff(map);
    KtxStatus status = KTX_SUCCESS;
    if (mode & kNames) {
        status = ch2_SetLayerOn(map, READ2D_LABEL_LAYER);
    }
    if (mode & kNavaids) {
        ch2_SetLayerOn(map, READ2D_NAVAID_LAYER);
        status = ch2_SetLayerOn(map, READ2D_LIGHT_LAYER);
    }
    return status;
}

// The chart layers the outdoor editions' signs read: the lights (layer
// 112) always, the chart labels (layer 16) in modes 2 and 3.
#include "chart/ch2_layer.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/read_2d.h"

KtxStatus SetNavSignsLayers(MapContext* map, int32_t mode)
{
    ch2_SetAllLayersOff(map);
    if (mode == 2 || mode == 3) {
        ch2_SetLayerOn(map, READ2D_LABEL_LAYER);
    }
    return ch2_SetLayerOn(map, READ2D_LIGHT_LAYER);
}

// Setting up a map context and a map directory.
#include "chart/ch2_map.h"

#include "chart/ch2_view.h"

MapContext stkMapContext;
MapDirectory stkMapDirectory;

namespace {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int32_t kInitialZoom = 14;

} // namespace

KtxStatus ctk2r_InitMapContext(MapContext* context, int32_t width, int32_t height)
{
    ch2_ClearMapHeader(context);
    ch2_ClearMapZoom(context);
    ch2_ClearMapView(context);
    ch2_ClearChartView(context);
    for (uint32_t& word : context->layerMask) {
        word = kAllLayers;
    }
    for (int32_t& depth : context->depthList) {
        depth = CH2_DEPTH_NONE;
    }
    context->nextLayerOffset = 0;
    context->zoom.zoom = kInitialZoom;
    context->header.mapIndex = -1;
    context->screenWidth = width;
    context->screenHeight = height;
    return ch2_SetScreenSize(context, width, height, 0);
}

KtxStatus ctk2_InitMapContext(int32_t width, int32_t height)
{
    return ctk2r_InitMapContext(&stkMapContext, width, height);
}

KtxStatus ctk2r_InitMapDirectory(MapDirectory* directory, const int32_t* sources, int count, int32_t* maps)
{
    ch2_ClearMapDirectory(directory);
    KtxStatus last = KTX_SUCCESS;
    KtxStatus lastFatal = KTX_SUCCESS;
    for (int i = 0; i < count; ++i) {
        int32_t loaded = 0;
        last = ch2_LoadMapDirectory(sources[i], directory, &loaded);
        if (ktx_IsFatal(last)) {
            lastFatal = last;
        }
    }
    *maps = directory->count;
    return lastFatal != KTX_SUCCESS ? lastFatal : last;
}

KtxStatus ctk2_InitMapDirectory(const int32_t* sources, int count, int32_t* maps)
{
    return ctk2r_InitMapDirectory(&stkMapDirectory, sources, count, maps);
}

// Setting up a map context and a map directory.
#include "chart/ch2_map.h"

#include "chart/ch2_resource.h"
#include "chart/ch2_view.h"
#include "chart/chart_status.h"

// Defines the context and directory that the functions without a context argument work on, and
// brings map contexts, map directories and resource contexts to their starting state. A resource
// context has to be initialised before it is loaded, because loading compares its slot with the
// one asked for.
MapContext stkMapContext;
MapDirectory stkMapDirectory;

namespace {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int32_t kInitialZoom = 14;

} // namespace

KtxStatus ctk2r_InitMapContext(MapContext* context, int32_t width, int32_t height)
{
    // The clearing comes first: the zoom and map index set further down would otherwise be wiped.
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
    // -1 means that no map is chosen, and the view functions test for it.
    context->header.mapIndex = -1;
    context->screenWidth = width;
    context->screenHeight = height;
    return ch2_SetScreenSize(context, width, height, 0);
}

KtxStatus ctk2_InitMapContext(int32_t width, int32_t height)
{
    return ctk2r_InitMapContext(&stkMapContext, width, height);
}

// Goes on to the next source after a fatal status, so the maps of the readable sources are still
// counted. The last fatal status is returned; without one, the status of the last source. No
// sources at all give KTX_SUCCESS.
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

KtxStatus ctk2r_InitResourceContext(ResourceContext* context)
{
    // No slot is loaded yet, so the first load for a real slot reads its directory.
    context->slot = -1;
    context->language = 0;
    context->languageCount = 0;
    context->blockCount = 0;
    context->endOffset = 0;
    return KTX_SUCCESS;
}

KtxStatus ctk2_InitResourceContext() { return ctk2r_InitResourceContext(&stkResourcesForEchart); }

KtxStatus ctk2r_LoadResourceContext(ResourceContext* context, int32_t slot, int32_t* count)
{
    // The slot already held is answered from the context, without reading it again.
    if (context->slot == slot) {
        *count = context->languageCount;
        return KTX_SUCCESS;
    }
    context->slot = slot;
    context->languageCount = 0;
    context->blockCount = 0;
    KtxStatus result = ch2_LoadLanguageDirectory(slot, context, count);
    if (result != KTX_SUCCESS) {
        return result;
    }
    if (context->languageCount == 0) {
        return CH2_NO_LANGUAGE;
    }
    // A chart with fewer languages than the current index: its first
    // language serves, as for any language the chart lacks.
    if (context->language >= context->languageCount) {
        // Indexes start at 0, so index 2 is already too high for a chart with two languages.
        context->language = 0;
    }
    return ch2_LoadTextResourceTable(context);
}

KtxStatus ctk2_LoadResourceContext(int32_t slot, int32_t* count)
{
    return ctk2r_LoadResourceContext(&stkResourcesForEchart, slot, count);
}

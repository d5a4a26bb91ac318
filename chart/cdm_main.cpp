// The chart manager's map selection across the chart families, the
// families' contexts and their map directories.
#include "chart/ch2_choose.h"

#include "chart/cha.h"
#include "chart/chart_status.h"

#include <algorithm>

// cdt_FillDrawRequest takes the range and the reference point (points[0]) of a draw request from
// here, so the wanted view must be in place before a request is built.
CdtViewRequest wkCdtViewCtx;
// Stays 1 until cdt_loadMapDir has cut a directory once; that call sets it to 0, so later loads
// leave the counts alone.
int32_t DedazLoaded = 1;

namespace {

constexpr int32_t kBaseChartMapsKept = 2;

// Only these three answers start a retry or a fallback view in chooseFor. Every other result,
// fatal errors included, is handed back at once.
bool noMapFits(KtxStatus result)
{
    return result == CH2_OUTSIDE_CURRENT_MAP || result == CH2_NO_MAP_HOLDS || result == CH2_OUTSIDE_NEW_VIEW;
}

struct Family {
    MapContext* context = nullptr;
    MapDirectory* directory = nullptr;
    ResourceContext* texts = nullptr;
};

// The struct holds only pointers, so a change made through a returned copy reaches the front end's
// own context, directory and texts.
Family familyOf(int family)
{
    Family f;
    fe_GetMapContext(&f.context, family);
    fe_GetMapDirectory(&f.directory, family);
    fe_GetResourceContext(&f.texts, family);
    return f;
}

// The view of one family for the request. repeats counts the auto-zoom
// retries; limit bounds them (-1: only the points bound them).
KtxStatus chooseFor(const Family& f, CdtViewRequest* request, int32_t points, int limit, int* repeats,
                    int32_t* badAmplifier, int32_t* badAutoZoom, int32_t* viewPoints)
{
    int32_t centred = 0;
    // The ordinary choice by range and selector, shared by the single-point views, the amplifier's
    // low selectors and the amplifier's fallback.
    const auto plain = [&] {
        return ctk2r_ChooseView(f.context, f.directory, request->points, points, request->range, request->selector,
                                request->overZoom, &centred);
    };
    switch (request->viewType) {
    case CDT_VIEW_SHIP:
    case CDT_VIEW_CURSOR:
    case CDT_VIEW_NEAREST_ITEM:
        *viewPoints = 1;
        return plain();
    case CDT_VIEW_AUTO_ZOOM: {
        // One position fewer each time no map fits, down to one.
        int32_t level = points;
        *repeats = 0;
        // With points 3 and no map fitting 3 or 2 positions, the third call tries 1: repeats ends
        // as 2 and viewPoints as 1. With limit 0 the first failure is final.
        for (;;) {
            const KtxStatus result = ctk2r_AutoZoom(f.context, f.directory, request->points, level,
                                                    request->minimumRange, request->overZoom, request->freeSide,
                                                    &centred);
            *viewPoints = level;
            if (!noMapFits(result)) {
                return result;
            }
            *badAutoZoom = 1;
            // The level test comes first and keeps the count from reaching 0; a negative limit
            // switches the second test off.
            if (level <= 1 || (limit >= 0 && *repeats >= limit)) {
                return result;
            }
            --level;
            ++*repeats;
        }
    }
    case CDT_VIEW_AMPLIFIER: {
        // Below this selector the range still decides the view, yet two view points are reported.
        if (request->selector < CDT_SELECTOR_AMPLIFIER) {
            *viewPoints = 2;
            return plain();
        }
        const KtxStatus result =
            ctk2r_ScreenAmplifier(f.context, f.directory, request->points[0].x, request->points[0].y,
                                  CDT_AMPLIFIER_DISTANCE, request->course, request->overZoom, &centred);
        // The fallback's own result replaces the failed one, so the caller learns of the failure
        // only through badAmplifier.
        if (noMapFits(result)) {
            *badAmplifier = 1;
            *viewPoints = 1;
            return plain();
        }
        *viewPoints = 2;
        return result;
    }
    default:
        // The view point count is not set here and keeps the 0 that cdt_SelectMap gave it.
        return CH2_VIEW_UNCHANGED;
    }
}

} // namespace

// The chart family must run first: its chart number, result and retry count steer the families
// after it. The two Bad flags are shared, so a fallback in any family sets them, while
// NrViewPoints comes from the chart family alone.
KtxStatus cdt_SelectMap(CdtViewRequest* request, int32_t* BadScreenAmpView, int32_t* BadAutoZoomView,
                        int32_t* NrViewPoints)
{
    *BadScreenAmpView = 0;
    *BadAutoZoomView = 0;
    *NrViewPoints = 0;
    // A count of 0 or less becomes 1, and one above CDT_VIEW_POINTS is cut to that limit.
    const int32_t points = std::clamp(request->pointCount, 1, CDT_VIEW_POINTS);
    int32_t chartNumber = 0;
    KtxStatus family0Result = CH2_NO_MAP_HOLDS;
    int family0Repeats = 0;
    for (int family = CHA_FAMILY_CHART; family < CHA_CONTEXT_FAMILIES; ++family) {
        const ChartSlot slot = family * CHA_CHARTS + chartNumber;
        if (family != CHA_FAMILY_CHART && cha_IsChartLoaded(slot) == 0) {
            continue;
        }
        const Family f = familyOf(family);
        int repeats = 0;
        // Another family may give up no more positions than the chart family did. If that one went
        // from 4 to 2, the limit is 2 and the others stop at 2 as well.
        const int limit = family == CHA_FAMILY_CHART ? -1 : family0Repeats;
        int32_t viewPoints = 0;
        const KtxStatus result =
            chooseFor(f, request, points, limit, &repeats, BadScreenAmpView, BadAutoZoomView, &viewPoints);
        int32_t languages = 0;
        if (family == CHA_FAMILY_CHART) {
            family0Result = result;
            family0Repeats = repeats;
            *NrViewPoints = viewPoints;
            if (f.context->header.slot >= 0) {
                // The remainder is the chart's place within its family, from which the slot of the
                // same chart in each later family is built. A negative slot leaves the number at
                // 0.
                chartNumber = f.context->header.slot % CHA_CHARTS;
                // The texts are best effort: a chart without them still shows.
                ctk2r_LoadResourceContext(f.texts, f.context->header.slot, &languages);
            }
        } else if (f.context->header.slot == slot && result == family0Result) {
            // A family keeps its view only when it landed on the same chart and ended with the
            // same result as the chart family; otherwise its context and texts are emptied below.
            ctk2r_LoadResourceContext(f.texts, slot, &languages);
        } else {
            ctk2r_InitMapContext(f.context, f.context->screenWidth, f.context->screenHeight);
            ctk2r_InitResourceContext(f.texts);
        }
    }
    return family0Result;
}

KtxStatus cdt_Init(int32_t width, int32_t height, int32_t initMaps)
{
    bool cleared = false;
    for (int family = CHA_FAMILY_CHART; family < CHA_CONTEXT_FAMILIES; ++family) {
        const Family f = familyOf(family);
        ctk2r_InitResourceContext(f.texts);
        // Once one family is cleared, all later ones are too. With initMaps 0 and entries only in
        // the third directory, the first two contexts stay and clearing starts at the third.
        const bool clear = family == CHA_FAMILY_CHART ? initMaps == 1
                                                      : initMaps == 1 || f.directory->count > 0 || cleared;
        if (clear) {
            const KtxStatus result = ctk2r_InitMapContext(f.context, width, height);
            if (ktx_IsFatal(result)) {
                return result;
            }
            cleared = true;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus cdt_loadMapDir(int32_t slot)
{
    if (cha_IsChartLoaded(slot) == 0) {
        return KTX_SUCCESS;
    }
    MapDirectory* directory = nullptr;
    fe_GetMapDirectory(&directory, slot / CHA_CHARTS);
    if (directory == nullptr) {
        return KTX_SUCCESS;
    }
    // Slot 0 never triggers the cut. A count of 5 becomes 2, while a count of 1 stays 1.
    if (slot != 0 && DedazLoaded == 1) {
        // Only the first two maps of the base chart stay beside card charts.
        directory->count = std::min(directory->count, kBaseChartMapsKept);
        DedazLoaded = 0;
    }
    int32_t count = 0;
    return ch2_LoadMapDirectory(slot, directory, &count);
}

KtxStatus cdt_initMapdir(int family)
{
    MapDirectory* directory = nullptr;
    fe_GetMapDirectory(&directory, family);
    return directory ? ch2_ClearMapDirectory(directory) : KTX_SUCCESS;
}

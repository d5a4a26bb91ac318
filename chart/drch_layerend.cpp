// One drawing step of the chart-draw task (drch_DrawLayerEnd): the layers
// of the three chart families plotted one at a time into the private area,
// with the aerial photos and the edition's contour step between them and
// the dredged-area outlines after them, the queue polled between layers,
// the edition's step for a view drawn to its end, and the pictures
// published.
#include "chart/drch_state.h"

#include "chart/chart_status.h"
#include "chart/plot/pl_area.h"
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"
#include "chart/plot/pl_marks.h"
#include "chart/plot/pl_util.h"
#include "platform/handle_error.h"
#include "platform/ktx_sync.h"
#include "platform/sys_display.h"

namespace {

constexpr uint8_t kPanoramicLayer = 184;
constexpr uint8_t kPortGuideLayer = 188;
constexpr int32_t kLowestZoom = -2;
constexpr int32_t kFirstFont = 12;
constexpr int32_t kDisplayType = 1;
constexpr int32_t kNoPhotos = 1;
constexpr int32_t kPhotosFirst = 2;
constexpr int32_t kPhotosAfterFirst = 3;
constexpr int32_t kAerialFamilyOffset = CHA_FAMILY_AERIAL * CHA_CHARTS;

bool stops(char command) { return command == DRCH_DRAW_ALL || command == DRCH_STOP || command == DRCH_ZOOM; }

// Pending := nothing, then one poll: a refresh is recorded and drawing
// goes on; true when a new drawing request or a stop arrived.
bool interrupted()
{
    drch_SetRequestCommand(&pDrwData, DRCH_NOTHING);
    return stops(drch_PollRequest());
}

void switchLayers()
{
    drch_Obtain(KTX_SEM_PLTK_SEM);
    KtxStatus result = plt_SetLayerOnOff(&CurrentMapContext2[CHA_FAMILY_CHART], pltConstDB.chartDetails,
                                         pltConstDB.groups);
    ch2_SetAllLayersOff(&CurrentMapContext2[CHA_FAMILY_PANORAMIC]);
    ch2_SetLayerOn(&CurrentMapContext2[CHA_FAMILY_PANORAMIC], kPanoramicLayer);
    ch2_SetAllLayersOff(&CurrentMapContext2[CHA_FAMILY_PORT_GUIDE]);
    ch2_SetLayerOn(&CurrentMapContext2[CHA_FAMILY_PORT_GUIDE], kPortGuideLayer);
    plt_SetLineLayerColor(PL_LAYER_LAKE_LINE_CODE, __getcyan());
    plt_SetAreaLayerColor(PL_LAYER_LAND_AREA, __getbrown());
    drch_Release(KTX_SEM_PLTK_SEM);
    Handle_Error(ktx_IsFatal(result) && !drch_IsChartContentCode(result) ? result : KTX_SUCCESS);
}

void prepareArea()
{
    drch_Obtain(KTX_SEM_PLTK_SEM);
    KtxStatus result = KTX_SUCCESS;
    if (!drch.firstDrawingDone) {
        result = plt_InitWL(&FastZoom.window, 0, nullptr, kFirstFont, kDisplayType);
        drch.firstDrawingDone = 1;
    }
    if (!ktx_IsFatal(result)) {
        result = plt_SetOldEyes(pltConstDB.symbolSize);
    }
    if (!ktx_IsFatal(result)) {
        result = plt_setChartAreaDim(pltConstDB.symbolSize, 1);
    }
    drch_Release(KTX_SEM_PLTK_SEM);
    Handle_Error(result);
}

bool familyOpen(int family)
{
    const int32_t chart = CurrentMapContext2[CHA_FAMILY_CHART].header.slot;
    if (family == CHA_FAMILY_CHART) {
        return true;
    }
    if (pltConstDB.chartDetails == PL_DETAILS_STANDARD || chart < 0 || chart >= CHA_CHARTS) {
        return false;
    }
    return cha_IsChartLoaded(chart + family * CHA_CHARTS) && CurrentMapContext2[family].layerCount > 0 &&
           CurrentMapContext2[family].header.slot >= 0;
}

// Whether the photos start at this publication (first redraw done is set
// when they do not).
void decidePhotos(DrchDrawingState* s)
{
    const int32_t chart = CurrentMapContext2[CHA_FAMILY_CHART].header.slot;
    const int32_t mode = pltConstDB.photoOverlay;
    const bool index = chart >= 0 && chart < CHA_CHARTS && cha_IsChartLoaded(chart + kAerialFamilyOffset);
    const bool asked = index && drch.range <= DRCH_PHOTO_RANGE && mode != kNoPhotos && s->photoSearchPending == 1;
    if (asked && ((mode == kPhotosFirst && !s->firstRedrawDone) || (mode == kPhotosAfterFirst && s->firstRedrawDone))) {
        s->photoActive = 1;
        return;
    }
    s->firstRedrawDone = 1;
}

// The step of one layer (or one photo) of the family; true when the
// family's layers are done.
bool drawOneLayer(DrchDrawingState* s, int family, bool* contoursDone, bool* publish)
{
    MapContext* map = &CurrentMapContext2[family];
    if (s->photoActive) {
        const KtxStatus photo = drch_DrawAerialPhotoForCurrentView(&s->section, &s->photos, map,
                                                                   &PrivateChartAreaGC, s->photoSearchPending);
        if (photo == DRCH_NO_PHOTO || ktx_IsFatal(photo)) {
            s->photoActive = 0;
            drch_CheckContent(ktx_IsFatal(photo) ? photo : KTX_SUCCESS, "an aerial photo", &s->contentReported);
        } else {
            s->photoDrawn = 1;
        }
        s->photoSearchPending = 0;
    } else {
        PlotSettings settings = pltConstDB;
        if (!s->photoDrawn) {
            settings.photoOverlay = kNoPhotos;
        }
        LayerDrawState state{s->lastType, 0, 0};
        const uint32_t before = map->nextLayerOffset;
        drch_Obtain(KTX_SEM_PLTK_SEM);
        const KtxStatus result = plt_DrawLayer(map, &CurrentResourceContext2[family], &settings,
                                               s->familyStarted ? 0 : 1, &state);
        drch_Release(KTX_SEM_PLTK_SEM);
        s->familyStarted = 1;
        s->lastType = state.lastType;
        s->dredgedFound = s->dredgedFound || state.dredged == 1;
        *publish = *publish || state.publish == 1;
        s->lastPlot = result;
        if (ktx_IsFatal(result)) {
            // The plotters stopped the layer; a layer the reader cannot
            // pass ends the family.
            drch_CheckContent(result, "a chart layer", &s->contentReported);
            if (map->nextLayerOffset == before) {
                s->lastPlot = CH2_NO_MORE_LAYERS;
                *publish = true;
            }
        }
    }
    const bool done = s->lastPlot == CH2_NO_MORE_LAYERS;
    drch_DrawContourStep(map, done, contoursDone, publish);
    return done;
}

// Publishes the picture drawn so far; true when a request interrupted.
bool publish(DrchDrawingState* s)
{
    decidePhotos(s);
    if (drch.drawCurrentView != 1) {
        return false;
    }
    drch_CopyPrivateToPublicCA();
    if (interrupted()) {
        return true;
    }
    drch_MergeAndSendtoFE(drch.level, DRCH_MERGE_PARTIAL);
    return false;
}

// The outlines of the dredged areas, after the last family; true when a
// request interrupted.
bool drawDredgedAreas(DrchDrawingState* s)
{
    for (int32_t first = 1;; first = 0) {
        int32_t end = 0;
        drch_Obtain(KTX_SEM_PLTK_SEM);
        const KtxStatus result = plt_DrawDrgArea(&CurrentMapContext2[CHA_FAMILY_CHART], &pltConstDB, first, &end);
        drch_Release(KTX_SEM_PLTK_SEM);
        if (ktx_IsFatal(result)) {
            drch_CheckContent(result, "the dredged areas", &s->contentReported);
            return false;
        }
        drch_SetRequestCommand(&pDrwData, DRCH_NOTHING);
        const char command = drch_PollRequest();
        if (command == DRCH_DRAW_ALL || command == DRCH_STOP) {
            return true;
        }
        if (command == DRCH_ZOOM) {
            // The cached view asked again: it gets the picture so far and
            // the replies of this drawing from now on.
            drch.number = drch_RequestNumber(&pDrwData);
            drch_CopyPrivateToPublicCA();
            drch_SetRequestCommand(&pDrwData, DRCH_NOTHING);
            drch_MergeAndSendtoFE(drch.level, DRCH_MERGE_PARTIAL);
        }
        if (result == CH2_NO_MORE_LAYERS || end) {
            return false;
        }
    }
}

} // namespace

KtxStatus drch_DrawLayerEnd(int32_t level, int32_t phase, int32_t* next)
{
    if (FastZoom.valid == DRCH_ENTRY_COMPLETE) {
        drch.drawCurrentView = 0;
        *next = DRCH_PHASE_IDLE;
        return KTX_SUCCESS;
    }
    presentDrawingIndex = level;
    switchLayers();
    prepareArea();
    if (FastZoom.valid == DRCH_ENTRY_EMPTY) {
        drch_ClearChartRotateWin();
    }
    DrchDrawingState* s = &FastZoom.drawing;
    bool stopped = false;
    if (CurrentMapContext2[CHA_FAMILY_CHART].zoom.zoom < kLowestZoom) {
        if (drch.drawCurrentView == 1) {
            drch_CopyPrivateToPublicCA();
            drch_MergeAndSendtoFE(level, DRCH_MERGE_PARTIAL);
        }
    } else {
        if (phase == DRCH_PHASE_NEW) {
            *s = DrchDrawingState{};
            s->photoSearchPending = 1;
        }
        bool contoursDone = false;
        while (s->family < CHA_CONTEXT_FAMILIES && !stopped) {
            const int family = s->family;
            const bool skipped = !familyOpen(family) || (family > 0 && pltConstDB.chartDetails == PL_DETAILS_STANDARD);
            bool done = skipped;
            while (!done) {
                if (interrupted()) {
                    stopped = true;
                    break;
                }
                bool publishNow = false;
                done = drawOneLayer(s, family, &contoursDone, &publishNow);
                if (publishNow && publish(s)) {
                    stopped = true;
                    break;
                }
            }
            if (!stopped) {
                ++s->family;
                s->familyStarted = 0;
                s->lastPlot = KTX_SUCCESS;
            }
        }
        if (!stopped && s->dredgedFound) {
            stopped = drawDredgedAreas(s);
        }
    }
    if (!stopped) {
        Handle_Error(drch_ViewDrawn());
    }
    // Finish: the entry complete unless a request is pending.
    const bool complete = drch_RequestCommand(&pDrwData) == DRCH_NOTHING;
    drch_Obtain(KTX_SEM_FZ_STR);
    FastZoom.valid = complete ? DRCH_ENTRY_COMPLETE : DRCH_ENTRY_PARTIAL;
    for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
        FastZoom.maps[family] = CurrentMapContext2[family];
        FastZoom.resources[family] = CurrentResourceContext2[family];
    }
    drch_Release(KTX_SEM_FZ_STR);
    *next = complete ? DRCH_PHASE_IDLE : DRCH_PHASE_CONTINUE;
    if (complete && drch.drawCurrentView == 1) {
        drch_CopyPrivateToPublicCA();
        drch.drawCurrentView = 0;
        if (!interrupted()) {
            drch_MergeAndSendtoFE(level, DRCH_MERGE_DONE);
        }
    }
    return KTX_SUCCESS;
}

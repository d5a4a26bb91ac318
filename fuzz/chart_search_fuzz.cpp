// Chart files (".qx2") searched as the object information and the place
// lists search them: the input opened as the charts' family chart, its first
// maps' nearest points, lines and areas from the centre in every mode, points
// by id, ordered named points, source data with covered areas, and the
// object-information store at the centre with each entry's description and
// detail lines. A search that halts, reads outside a buffer or never ends is
// a finding; chart-content codes come back as the chart's own.
#include "chart/cfa.h"
#include "chart/ch2_find_id.h"
#include "chart/ch2_search.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/plot/pl_layer.h"
#include "chart/xp/xp_info.h"
#include "fuzz/chart_card.h"
#include "fuzz/fuzz_support.h"
#include "platform/ktx_task.h"

#include <memory>

namespace {

constexpr ChartSlot kSlot = 1;
constexpr int32_t kMapsSearched = 2;
constexpr int kDeliveries = 35;   // past three batches
constexpr int kSourceEntries = 50;
constexpr int kAreaCalls = 600;

// Drives one resumable search: first is 1 on the opening call and 0 after it, while the state and
// the feature carry over from call to call. Any code other than success ends it. Reaching
// kDeliveries is not a failure; the search is just cut off there.
template <typename Find>
void deliver(Find find)
{
    auto state = std::make_unique<NearestSearch>();
    *state = NearestSearch{};
    FeatureInfo feature = {};
    for (int32_t first = 1, n = 0; n < kDeliveries; first = 0, ++n) {
        if (find(state.get(), &feature, first) != KTX_SUCCESS) {
            return;
        }
    }
}

// Runs seven searches from one position: points once, then lines and areas in each of the modes 0,
// 1 and 2. Each goes through deliver with a state of its own, so none resumes another's.
void nearest(MapContext* map, int32_t x, int32_t y)
{
    // The position is written before every call, the follow-up calls included, because deliver
    // hands over a state that starts out zeroed.
    const auto at = [&](NearestSearch* s) {
        s->x = x;
        s->y = y;
    };
    deliver([&](NearestSearch* s, FeatureInfo* f, int32_t first) {
        at(s);
        s->filter.kind = 2;
        return ch2_FindPoint(map, 0, f, s, first, 1, 1);
    });
    for (int32_t mode = 0; mode < 3; ++mode) {
        deliver([&](NearestSearch* s, FeatureInfo* f, int32_t first) {
            at(s);
            return ch2_FindLine(map, 0, f, s, first, 1, 1, mode);
        });
        deliver([&](NearestSearch* s, FeatureInfo* f, int32_t first) {
            at(s);
            return ch2_FindArea(map, 0, f, s, first, 0, 1, mode);
        });
    }
}

// Looks points up by id across the directory, within the map's own bounds, and as a batch of seven
// ids. The lookups get a context of their own, so the one the caller set up for the map is left
// alone. Only the batch's count is checked; finding nothing is a valid outcome.
void byId(MapDirectory* directory, const MapHeader& header)
{
    auto map = std::make_unique<MapContext>();
    FeatureInfo feature = {};
    ch2_FindPointByID(kSlot, directory, 1, map.get(), &feature);
    ch2_FindPointByIDInArea(kSlot, header.xMin, header.yMin, header.xMax, header.yMax, directory, 2, map.get(),
                            &feature);
    auto found = std::make_unique<Ch2FoundPoints>();
    found->count = 0;
    const uint32_t ids[] = {1, 2, 3, 4, 5, 6, 7};
    ch2_FindPointByMultipeIDsInArea(kSlot, header.xMin, header.yMin, header.xMax, header.yMax, directory, ids, 7,
                                    found.get());
    fuzz_Require(found->count >= 0 && found->count <= CH2_IDS_PER_BATCH, "more points found than a batch holds");
}

// Collects named features within the map's bounds, once for each class. The text pool and the
// items are shared, and each pass starts a new list at their beginning, overwriting the previous
// class's results. The count has to stay below the 20 items, so 19 passes and 20 fails.
void ordered(MapDirectory* directory, const MapHeader& header)
{
    static char pool[600];
    static OrderedFeatureItem items[20];
    const NvMeterPos low = {header.xMin, header.yMin}, high = {header.xMax, header.yMax};
    const uint8_t classes[] = {GetS57CodeNumberFromText("SEAARE"), 201, 214};
    for (uint8_t c : classes) {
        OrderedFeatureList list = {pool, sizeof pool, pool, items, 20, 0};
        ch2_GetOrderedFeaturesInArea(directory, c, GetAttributeCodeNumberFromText("OBJNAM"), CH2_NO_FILTER_ATTRIBUTE,
                                     208, &low, &high, &list);
        fuzz_Require(list.count >= 0 && list.count < 20, "the ordered list passes its items");
    }
}

// Reads the chart's source entries in turn and drains the covered area of each before asking for
// the next. A chart whose source context does not load is left without a finding. The entries may
// be cut off at kSourceEntries, but a covered area has to end by itself.
void sources()
{
    SourceDataCtx context = {};
    if (ch2_LoadSourceDataContext(kSlot, &context) != KTX_SUCCESS) {
        return;
    }
    uint32_t words[1 + CH2_COVERED_AREA_WORDS];
    SourceDataEntry entry = {};
    for (int32_t first = 1, n = 0; n < kSourceEntries; first = 0, ++n) {
        if (ch2_GetSourceData(&context, &entry, first) != KTX_SUCCESS) {
            break;
        }
        int calls = 0;
        // The counter rises only when more is reported. With 599 such answers and then another
        // code it stands at 599 and passes; the 600th stops the loop at 600 and fails the check
        // below.
        while (ch2_GetSourceCoveredArea(&context, words) == CH2_MORE && ++calls < kAreaCalls) {
        }
        fuzz_Require(calls < kAreaCalls, "the covered area does not end");
    }
    ch2_GetSpecificSourceData(&context, &entry, 1);
}

// Sets the global position to the searched point, fills the shared object list from it, then
// formats each entry. The count is checked before it bounds the walk. One buffer takes the
// description and then each detail line, so each text replaces the last.
void store(int32_t x, int32_t y)
{
    metPos = NvMeterPos{x, y};
    xp_search_objects(&ObjectInfoListCtx, x, y, XP_SEARCH_POPUP | XP_SEARCH_SOUNDINGS);
    fuzz_Require(ObjectInfoListCtx.count >= 0 && ObjectInfoListCtx.count <= XP_MAX_OBJECTS, "the store overflows");
    for (int32_t i = 0; i < ObjectInfoListCtx.count; ++i) {
        const ObjectInfoEntry* entry = &ObjectInfoListCtx.entries[i];
        char text[XP_DESCRIPTION_ROOM];
        int32_t abbreviation = 0;
        xp_GetNaturalLanguageString(entry, text, &abbreviation);
        for (int32_t item = 0; item < entry->count; ++item) {
            xp_GetDetailedLanguageStrings(entry, item, 0, text, 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    // The static initialiser runs on the first input only, so the semaphore is created once for
    // the process and later inputs reuse the stored result.
    static const bool semaphore = Create_KTX_Semaphore(KTX_SEM_PLTK_SEM, "PLTK_SEM", 1) == KTX_SUCCESS;
    fuzz_Require(semaphore, "the plotting semaphore is not created");
    pltChartDetails = PL_DETAILS_FULL;
    fuzz_OpenCardFile(CFA_DIR_CHARTS, "FUZZ.qx2", data, size, {kSlot});
    auto directory = std::make_unique<MapDirectory>();
    ch2_ClearMapDirectory(directory.get());
    int32_t count = 0;
    // The status is not looked at: the loop below goes by the directory's own count, which is why
    // the directory is cleared before the load.
    ch2_LoadMapDirectory(kSlot, directory.get(), &count);
    ctk2r_InitResourceContext(&QX2ResourceContext);
    int32_t languages = 0;
    ctk2r_LoadResourceContext(&QX2ResourceContext, kSlot, &languages);
    const int32_t searched = directory->count < kMapsSearched ? directory->count : kMapsSearched;
    for (int32_t m = 0; m < searched; ++m) {
        const MapHeader& header = directory->maps[m];
        // The searches work on the shared global context, so it is initialised anew for each map
        // before the header, zoom and view are set in that order. A fatal code on the way skips
        // this map only.
        MapContext* map = &QX2MapContext;
        ctk2r_InitMapContext(map, 240, 320);
        ch2_SetMapHeader(map, &header);
        if (ktx_IsFatal(ch2_CalcMapZoom(map, CH2_STORED_PIXEL_SHIFT, 240, 320))) {
            continue;
        }
        // Integer division rounds down: a width of 301 gives pixel 150. This pixel centres the
        // view and is later converted to the metre position the searches start from.
        const ChPixel centre = {static_cast<int32_t>(header.width / 2), static_cast<int32_t>(header.height / 2)};
        int32_t centred = 0;
        if (ktx_IsFatal(ch2_CalcMapView(map, &centre, 0, &centred))) {
            continue;
        }
        ch2_CalcChartView(map);
        ch2_SetAllLayersOn(map);
        ch2_CountLayers(map);
        NvMeterPos middle = {};
        if (ktx_IsFatal(ch2_PixelToMeter(map, &centre, &middle))) {
            continue;
        }
        nearest(map, middle.x, middle.y);
        store(middle.x, middle.y);
        byId(directory.get(), header);
        ordered(directory.get(), header);
    }
    // Source data belongs to the chart and not to one map, so it is read once, even when no map
    // could be searched.
    sources();
    // Both contexts are globals that outlive this call, so they are reset here and the next input
    // does not start from this chart's texts or map.
    ctk2r_InitResourceContext(&QX2ResourceContext);
    ctk2r_InitMapContext(&QX2MapContext, 240, 320);
    return 0;
}

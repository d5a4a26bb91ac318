// Chart files (".qx2") as a card brings them: the input written into the
// card's chart folder, opened as a card chart and as its panoramic-photo
// companion, and read through the chart engine's own calls: chart info,
// map directory and headers, the chart manager's map and view choice (ship
// view, auto zoom, screen amplifier), zoom and view geometry, map outlines,
// layers with their group boxes and depth list, features with and without
// the view and zoom filters, every attribute and the texts they name,
// relation pairs, coordinate streams with their bridges, and the
// port-services directory.
#include "chart/cfa.h"
#include "chart/ch2_choose.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_s57.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/chart_status.h"
#include "fuzz/chart_card.h"
#include "fuzz/fuzz_support.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr ChartSlot kSlot = 1;
// Each family owns a block of CHA_CHARTS slots, and a chart keeps its number within every block.
// The release loop at the end of the entry point uses the same formula.
constexpr ChartSlot kCompanion = CHA_FAMILY_PANORAMIC * CHA_CHARTS + kSlot;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
// Maps of the directory whose views are walked.
constexpr int32_t kMapsVisited = 4;
// No walk over a file of the sizes fuzzed takes this many steps.
constexpr long kStepLimit = 2000000;
// Ranges of the range menu the views are chosen at, in nautical miles.
constexpr double kRanges[] = {0.125, 2.0, 64.0};

// The statuses after which decoding may go on; any other one ends the coordinate and bridge loops.
bool decodes(KtxStatus result) { return result == KTX_SUCCESS || result == CH2_MORE || result == CH2_RING_CONTINUES; }

// Relies on the area types and the line types each being an unbroken run of record numbers.
bool hasSegments(int type)
{
    return (type >= CH2_REC_AREA && type <= CH2_REC_AREAS) || (type >= CH2_REC_LINE && type <= CH2_REC_LINES);
}

bool isArea(int type) { return type >= CH2_REC_AREA && type <= CH2_REC_AREAS; }

// Adds in 64 bits because map edges from the file can be far apart or both large: 2000000000 and
// 2000000002 sum to 4000000002, beyond 32 bits, yet their middle 2000000001 fits. Odd sums round
// toward zero.
int32_t middle(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) / 2); }

// The coordinates of a feature, 64 points a call, then its bridges.
void decodeVectors(MapContext* context, LayerInfo* layer, FeatureInfo* feature, FuzzSteps& steps)
{
    // The decoding position is kept here across calls and passed on into the bridge loop, so it
    // must not be cleared between the two loops.
    VectorState state = {};
    VectorBuffer buffer = {};
    KtxStatus result = KTX_SUCCESS;
    do {
        steps();
        result = ch2_GetVector(context, layer, feature, &state, &buffer);
        fuzz_Require(buffer.count >= 0 && buffer.count <= CH2_VECTOR_VALUES, "a vector buffer overflows");
    } while (decodes(result) && layer->state != CH2_STATE_COORDINATES_READ);
    // Bridges are asked for only on areas, and only when the coordinates ended without an error.
    if (!isArea(feature->recordType) || !decodes(result)) {
        return;
    }
    // The layer state already says the coordinates are read when this loop is entered, so the test
    // has to come after the call; a loop testing first would never ask for a bridge.
    do {
        steps();
        result = ch2_GetVectorForBridge(context, layer, feature, &state, &buffer);
        fuzz_Require(buffer.count >= 0 && buffer.count <= CH2_VECTOR_VALUES, "a bridge buffer overflows");
    } while (decodes(result) && layer->state != CH2_STATE_COORDINATES_READ);
}

// What the information windows show of a feature's class and attributes.
void describeAttribute(uint8_t object, uint16_t code)
{
    // The object and attribute codes come from the file, so these lookups must cope with codes
    // their tables do not hold. The results are dropped; only the calls matter.
    IsAttributeValidForS57Code(object, code);
    ch2_GetAttributeTextDescription(code);
    uint16_t parameter = 0;
    uint16_t units = 0;
    ch2_GetAttributeDetailsFromAttributeCode(code, &parameter, &units);
    ch2_GetAttributeStorageType(code);
    ch2_GetAttributeDefaultUnits(code);
    GetAttributeWhereUnitsComeFrom(code);
}

void describeClass(uint8_t object)
{
    ch2_GetS57CodeTextPointer(object);
    ch2_GetS57CodeTextShortDescription(object);
    ch2_GetS57CodeTextDetailedDescription(object);
    ch2_GetS57CodeLayerNumberFromNumber(object);
}

// Every attribute in turn, the texts they name, and the first one by code.
void readAttributes(MapContext* context, FeatureInfo* feature, ResourceContext* texts, FuzzSteps& steps)
{
    auto value = std::make_unique<AttributeValue>();
    uint16_t firstCode = 0;
    // The last argument 1 starts at the feature's first attribute, and 0 moves on from there.
    KtxStatus result = ch2_GetAttribute(context, feature, value.get(), 1);
    // Only CH2_NO_FURTHER_ATTRIBUTE ends the loop. An attribute that fails to read is passed over,
    // which is why the count of results is bounded separately from the step budget.
    for (int n = 0; result != CH2_NO_FURTHER_ATTRIBUTE; ++n) {
        steps();
        fuzz_Require(n <= CH2_CLASS_ATTRIBUTES, "the attributes of a feature do not end");
        if (result == KTX_SUCCESS) {
            // Keeps the first code that is not 0, since 0 means none yet: codes 0, 5, 9 leave 5.
            firstCode = firstCode == 0 ? value->code : firstCode;
            describeAttribute(feature->code, value->code);
            if (value->kind == CH2_VALUE_TEXT_ID) {
                // Dispatches on the kind of value: text ids are narrowed to the 16 bits a lookup
                // takes, enumerated values and codes go to the enum texts, and display values have
                // each of their levels decoded.
                fuzz_ReadText(texts, static_cast<uint16_t>(value->number));
            } else if (value->kind == CH2_VALUE_ENUM || value->kind == CH2_VALUE_CODE) {
                ch2_GetAttributeEnumText(value->code, value->number);
                ch2_GetAttributeEnumTextCode(value->code, value->number);
            } else if (value->kind == CH2_VALUE_DISPLAY) {
                for (const DisplayControl& level : value->levels) {
                    uint8_t kind, placement, hidden, bit7, font;
                    uint16_t word;
                    int8_t dx, dy;
                    ch2_DecodeAttributeDisplayControl(&level, &kind, &placement, &hidden, &bit7, &font, &word, &dx,
                                                      &dy);
                }
            }
        }
        result = ch2_GetAttribute(context, feature, value.get(), 0);
    }
    // The lookup by code comes after the walk, because it reuses the same value record and would
    // overwrite an attribute still being examined.
    if (firstCode != 0) {
        ch2_GetSpecificAttribute(context, feature, value.get(), firstCode);
    }
}

// Takes one feature through all that can be asked of it. Relation pairs and coordinates depend on
// the record type; the rest is done for every feature. The nearest list and the step budget belong
// to the whole walk and are shared by its features.
void readFeature(MapContext* context, LayerInfo* layer, FeatureInfo* feature, ResourceContext* texts,
                 NearestList* nearest, FuzzSteps& steps)
{
    describeClass(feature->code);
    readAttributes(context, feature, texts, steps);
    const FeatureCriteria byCode = {feature->code, 0, CH2_MATCH_NO_VALUE_POINTS};
    const FeatureCriteria byId = {0, 1, CH2_MATCH_NO_POINTS};
    ch2_FeatureMatching(context, feature, &byCode);
    ch2_FeatureMatching(context, feature, &byId);
    uint8_t object[CH2_NEAREST_OBJECT_BYTES] = {};
    // Copies the smaller of the two sizes, so it neither reads past the feature nor writes past
    // the object; bytes left over stay zero.
    std::memcpy(object, feature, sizeof object < sizeof *feature ? sizeof object : sizeof *feature);
    // Ranks the feature by its distance from pixel (0, 0): a feature at (3, 4) is added with 5.
    // The casts come first so that the arithmetic is done in floating point.
    ch2_AddNewNearest(nearest, 1, std::hypot(static_cast<double>(feature->pixelX), static_cast<double>(feature->pixelY)), object);
    if (feature->recordType == CH2_REC_RELATION) {
        auto pairs = std::make_unique<RelationPairs>();
        KtxStatus result = ch2_GetRelationData(context->header.slot, feature, pairs.get(), 1);
        while (result == CH2_MORE) {
            steps();
            // Tested inside the loop, before the next call refills the same record.
            fuzz_Require(pairs->count >= 0 && pairs->count <= CH2_RELATION_PAIRS, "relation pairs overflow");
            result = ch2_GetRelationData(context->header.slot, feature, pairs.get(), 0);
        }
    }
    if (hasSegments(feature->recordType)) {
        decodeVectors(context, layer, feature, steps);
    }
}

// Every layer and feature the view shows, with the filters given.
void walkFeatures(MapContext* context, int32_t flags, ResourceContext* texts)
{
    // One budget covers layers, features, attributes, relation pairs and coordinates, as it is
    // handed down to each reader.
    FuzzSteps steps("a walk of the layers and features does not end", kStepLimit);
    auto nearest = std::make_unique<NearestList>();
    ch2_InitNearest(nearest.get(), 1);
    auto layer = std::make_unique<LayerInfo>();
    KtxStatus result = ch2_GetLayer(context, layer.get(), 1);
    while (result == KTX_SUCCESS) {
        steps();
        ch2_GetLayerTextDescription(layer->code);
        ch2_LayerMatching(context, layer->code, 0, 0);
        // Cleared for each layer and marked as a new record, so that the first call starts afresh.
        // It lives outside the inner loop because later calls continue from what it holds.
        FeatureInfo feature = {};
        feature.newRecord = 1;
        // The inner loop shares the outer result, which afterwards tells why the features stopped.
        while ((result = ch2_GetFeature(context, layer.get(), &feature, flags)) == KTX_SUCCESS) {
            steps();
            readFeature(context, layer.get(), &feature, texts, nearest.get(), steps);
        }
        // Only a normal end of the features leads to the next layer; any other status abandons the
        // walk.
        if (result != CH2_NO_MORE_FEATURES) {
            return;
        }
        result = ch2_GetLayer(context, layer.get(), 0);
    }
}

// The geometry of the view the context holds.
void viewGeometry(MapContext* context, const MapDirectory* directory)
{
    float range = 0;
    ctk2r_GetViewRange(context, &range);
    int32_t width = 0;
    int32_t height = 0;
    ctk2r_GetViewSize(context, &width, &height);
    int32_t words[CH2_OUTLINE_WORDS];
    // The outline comes in pieces: 1 starts it, 0 fetches the next, and each piece overwrites the
    // same words.
    KtxStatus result = ctk2r_GetMapCorners(context, directory, 1, words);
    FuzzSteps steps("the map outlines do not end", kStepLimit);
    while (result == CH2_MORE) {
        steps();
        result = ctk2r_GetMapCorners(context, directory, 0, words);
    }
    const MapView& view = context->view;
    const NvMeterPos centre = {middle(view.rectXMin, view.rectXMax), middle(view.rectYMin, view.rectYMax)};
    ChPixel pixel = {};
    // Each conversion feeds the next: the middle of the view goes from metres to a pixel, back to
    // metres, then through degrees and through degrees, minutes and seconds to a pixel again.
    ch2_MeterToPixel(context, &centre, &pixel);
    NvMeterPos back = {};
    ch2_PixelToMeter(context, &pixel, &back);
    NvGeoPos degrees = {};
    ch2_PixelToDegr(context, &pixel, &degrees);
    ch2_DegrToPixel(context, &degrees, &pixel);
    NvDmsPos dms = {};
    ch2_PixelToGeographic(context, &dms, &pixel);
    ch2_GeographicToPixel(context, &dms, &pixel);
    const ChPixel low = {view.viewMinX, view.viewMinY};
    const ChPixel high = {view.viewMaxX, view.viewMaxY};
    double distance = 0;
    ch2_LinearDistance(context, &low, &high, 0, &distance);
    int32_t outside = 0;
    ch2_IsSegmentOutsideView(context, &low, &high, 8, &outside);
    ChPixel p1 = {};
    ChPixel p2 = {};
    ch2_ViewIntersection(context, 1.0, 0.0, &p1, &p2);
    // Opposite corners of the view rectangle, so the segment runs diagonally across the whole
    // view.
    const NvMeterPos west = {view.rectXMin, view.rectYMin};
    const NvMeterPos east = {view.rectXMax, view.rectYMax};
    ch2_MeterToPixelOnSegment(context, &west, &east, &p1, &p2);
    double boundary = 0;
    ch2_DistanceFromBoundary(context, &centre, &boundary);
}

// The view the chart manager's choice left in the chart family's context,
// walked as the chart is drawn.
void walkChosenView(ResourceContext* texts)
{
    // Both pointers are filled in by the chart engine and refer to its family records; nothing
    // here frees them.
    MapContext* context = nullptr;
    MapDirectory* directory = nullptr;
    fe_GetMapContext(&context, CHA_FAMILY_CHART);
    fe_GetMapDirectory(&directory, CHA_FAMILY_CHART);
    // A negative index means that no map was chosen, so there is no view to walk.
    if (context->header.mapIndex < 0) {
        return;
    }
    viewGeometry(context, directory);
    // The layers are counted and switched on before the walk, so that none is left out for being
    // off.
    ch2_CountLayers(context);
    ch2_SetAllLayersOn(context);
    walkFeatures(context, CH2_FILTER_VIEW | CH2_FILTER_ZOOM, texts);
}

// The chart manager's choice for the map's middle and corners: ship view,
// auto zoom and screen amplifier at a range.
void chooseViews(const MapHeader& map, double range, int32_t course, ResourceContext* texts)
{
    CdtViewRequest request = {};
    // The middle comes first because the ship view and the amplifier use one point; auto zoom
    // takes all three, the middle and two opposite corners.
    request.points[0] = {middle(map.xMin, map.xMax), middle(map.yMin, map.yMax)};
    request.points[1] = {map.xMin, map.yMin};
    request.points[2] = {map.xMax, map.yMax};
    request.pointCount = 1;
    request.range = range;
    request.minimumRange = CH2_SMALLEST_RANGE * 16;
    request.overZoom = CH2_MAGNIFY_FREELY;
    request.freeSide = kWidth / 2;
    request.course = course;
    int32_t badAmplifier = 0;
    int32_t badAutoZoom = 0;
    int32_t viewPoints = 0;
    // One request serves the three choices, and each pass sets the fields that differ. The walk
    // comes once, after the loop, on whatever view the family's context holds then. The returned
    // status is not used: the map index decides whether there is something to walk.
    for (int32_t type : {CDT_VIEW_SHIP, CDT_VIEW_AUTO_ZOOM, CDT_VIEW_AMPLIFIER}) {
        request.viewType = type;
        request.pointCount = type == CDT_VIEW_AUTO_ZOOM ? 3 : 1;
        request.selector = type == CDT_VIEW_AMPLIFIER ? CDT_SELECTOR_AMPLIFIER : 1;
        request.overZoom = type == CDT_VIEW_AUTO_ZOOM ? CH2_MAGNIFY_BY_AREA : CH2_MAGNIFY_FREELY;
        cdt_SelectMap(&request, &badAmplifier, &badAutoZoom, &viewPoints);
    }
    walkChosenView(texts);
}

// The map put into a context of its own at a zoom, the view on its middle,
// walked without filters and with both.
void walkMapAt(const MapHeader& map, int32_t zoom, ResourceContext* texts)
{
    // A private context leaves the chart manager's own view untouched. The order is fixed: size,
    // map header, zoom, scale, view, chart view, then layers, each step building on the context
    // the earlier ones filled.
    auto context = std::make_unique<MapContext>();
    ctk2r_InitMapContext(context.get(), kWidth, kHeight);
    ch2_SetMapHeader(context.get(), &map);
    // Only a fatal status gives up on the map; milder ones still leave a view to walk.
    if (ktx_IsFatal(ch2_CalcMapZoom(context.get(), zoom, kWidth, kHeight))) {
        return;
    }
    int32_t scaled = 0;
    ch2_CalcScale(context.get(), kRanges[1], &scaled);
    const ChPixel centre = {static_cast<int32_t>(map.width / 2), static_cast<int32_t>(map.height / 2)};
    int32_t centred = 0;
    if (ktx_IsFatal(ch2_CalcMapView(context.get(), &centre, 0, &centred))) {
        return;
    }
    ch2_CalcChartView(context.get());
    ch2_CountLayers(context.get());
    ch2_SetAllLayersOn(context.get());
    // Both walks use the same context and start again at its first layer. The first is given no
    // filter flags, so features outside the view or zoom are decoded too.
    walkFeatures(context.get(), 0, texts);
    walkFeatures(context.get(), CH2_FILTER_VIEW | CH2_FILTER_ZOOM, texts);
}

void readChartInfo()
{
    ch2_ChartPresence(kSlot);
    int32_t kind = 0;
    ch2_GetChartType(kSlot, &kind);
    ChartInfo info = {};
    // The product specification is read out of the info record, so it is asked for only once that
    // was filled.
    if (ch2_ChartInfo(kSlot, &info) == KTX_SUCCESS) {
        uint16_t id = 0;
        ch2_GetProdSpecID(&info, &id);
        int32_t flag = 0;
        ch2_GetProdSpecCSPresence(&info, &flag);
    }
}

void readPortDirectory()
{
    BluePagesDir directory = {};
    if (ch2_LoadBluePagesDirectory(kSlot, &directory) != KTX_SUCCESS) {
        return;
    }
    FuzzSteps steps("the port-services tables do not end", kStepLimit);
    uint32_t offset = 0;
    // The first call asks for the first address and the rest for the next one; any status but
    // success ends the table.
    for (KtxStatus result = ch2_GetBluePagesAddress(&directory, &offset, 1); result == KTX_SUCCESS;
         result = ch2_GetBluePagesAddress(&directory, &offset, 0)) {
        steps();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    // The same bytes go into both slots, so one input is read as a chart and as its companion.
    fuzz_OpenCardFile(CFA_DIR_CHARTS, "FUZZ.qx2", data, size, {kSlot, kCompanion});
    readChartInfo();
    DedazLoaded = 1;
    // The directories of all families are set up before any maps are loaded into them.
    for (int family = CHA_FAMILY_CHART; family < CHA_CONTEXT_FAMILIES; ++family) {
        cdt_initMapdir(family);
    }
    cdt_Init(kWidth, kHeight, 1);
    cdt_loadMapDir(kSlot);
    cdt_loadMapDir(kCompanion);

    ResourceContext* texts = nullptr;
    fe_GetResourceContext(&texts, CHA_FAMILY_CHART);
    int32_t languages = 0;
    ctk2r_LoadResourceContext(texts, kSlot, &languages);
    ChartInfo info = {};
    if (ch2_ChartInfo(kSlot, &info) == KTX_SUCCESS) {
        // Only these two ids are taken from the chart's header; other texts are reached through
        // the attributes.
        fuzz_ReadText(texts, info.titleTextId);
        fuzz_ReadText(texts, info.codeTextId);
    }

    MapDirectory* directory = nullptr;
    fe_GetMapDirectory(&directory, CHA_FAMILY_CHART);
    // Checked before the count is used to index the maps.
    fuzz_Require(directory->count >= 0 && directory->count <= CH2_MAX_MAPS, "the map directory overflows");
    const int32_t visited = directory->count < kMapsVisited ? directory->count : kMapsVisited;
    for (int32_t m = 0; m < visited; ++m) {
        // A reference into the engine's directory, not a copy, so the maps must not be released
        // until this loop is over.
        const MapHeader& map = directory->maps[m];
        for (double range : kRanges) {
            // Gives each map and range a different course without using input bytes. Map 3 at
            // range 64 gets 291 + 64 = 355 degrees; range 0.125 truncates to 0 and adds nothing.
            chooseViews(map, range, (m * 97 + static_cast<int32_t>(range)) % 360, texts);
        }
        walkMapAt(map, map.zoom, texts);
        walkMapAt(map, CH2_STORED_PIXEL_SHIFT, texts);
    }
    readPortDirectory();
    // The card went away: its maps leave the directories.
    for (int family = CHA_FAMILY_CHART; family < CHA_CONTEXT_FAMILIES; ++family) {
        fe_GetMapDirectory(&directory, family);
        // Uses the slot number within each family's block, and runs while the slots are still
        // open.
        ch2_ReleaseMaps(directory, family * CHA_CHARTS + kSlot);
    }
    fuzz_CloseCharts();
    return 0;
}

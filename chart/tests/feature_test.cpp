// Layers and features of a map: the walk with the view and zoom filters,
// group boxes, multi-feature records, value words, relations, the depth
// list and damaged layers.
#include "chart/tests/layer_fixture.h"

#include <algorithm>

using namespace chartwriter;

namespace {

// Writes small charts with known layers and features, opens them under a 240 x 320 view and checks
// what the map reader hands back. Records are described as plans, which Open or OpenMap turns into
// a chart in kSlot with context_ set on its map. Walk then runs ch2_GetLayer and ch2_GetFeature
// over that context, while some tests call the readers themselves to see the state between calls.
// Inputs are placed by stored pixel: at zoom 14 the view covers 880 to 1120 by 840 to 1160, so the
// coordinates tell whether a feature should be returned.
constexpr int32_t kLevel = 8;

// Takes stored pixels but fills in metres, since a point plan holds metres while line and area
// boxes hold stored pixels. The default range 0 to 15 includes kLevel, so the zoom filter keeps
// such a point.
FeaturePlan PointAt(uint8_t code, int32_t storedX, int32_t storedY, uint8_t lowest = 0, uint8_t highest = 15)
{
    FeaturePlan f;
    f.type = kPoint;
    f.code = code;
    f.x = LayerTest::MetresX(storedX);
    f.y = LayerTest::MetresY(storedY);
    f.lowest = lowest;
    f.highest = highest;
    return f;
}

// Box and segment use the same two corners, so the geometry spans the box that the view filter
// tests. Callers with a multi-part type add the parts to the returned plan.
FeaturePlan LineIn(int type, uint8_t code, uint16_t xMin, uint16_t yMin, uint16_t xMax, uint16_t yMax)
{
    FeaturePlan f;
    f.type = type;
    f.code = code;
    f.box[0] = xMin;
    f.box[1] = yMin;
    f.box[2] = xMax;
    f.box[3] = yMax;
    f.segments.push_back(Segment({{xMin, yMin}, {xMax, yMax}}));
    return f;
}

// Keeps the order of the walk, so comparing codes checks the sequence as well as the selection.
std::vector<int> codesOf(const std::vector<FeatureInfo>& features)
{
    std::vector<int> codes;
    for (const FeatureInfo& f : features) {
        codes.push_back(f.code);
    }
    return codes;
}

} // namespace

class FeatureTest : public LayerTest {
protected:
    void Open(const std::vector<LayerItem>& layers, int32_t zoom = 14)
    {
        OpenMap(MapWith(layers), zoom);
        // Set after OpenMap, because OpenContext initialises the context and calculates the chart
        // view. The zoom filter compares this level with a feature's lowest and highest.
        context_.chartView.rangeLevel = kLevel;
    }
};

TEST_F(FeatureTest, ViewAndZoomFiltersChooseTheFeatures)
{
    FeaturePlan deleted = PointAt(7, 1000, 1000);
    // The point lies at the centre of the view, so nothing but this flag can keep it out; it is
    // missing even from the walk without filters.
    deleted.valid = false;
    FeaturePlan flagged = PointAt(8, 1100, 1100);
    flagged.flags = kFlagFeature;
    FeaturePlan value = PointAt(9, 900, 900);
    value.type = kValuePoint;
    value.valueWord = 0x2001;
    Open({LayerOf(4, {Item(PointAt(1, 1000, 1000)),            // inside
                      Item(PointAt(2, 500, 1000)),             // west of the view
                      Item(LineIn(kLine, 3, 900, 900, 950, 950)),
                      Item(LineIn(kArea, 4, 2000, 900, 2100, 950)),  // east of the view
                      Item(PointAt(5, 1000, 1000, kLevel + 1, 15)),  // not at this range
                      Item(LineIn(kLine, 6, 850, 900, 870, 950)),    // box west of the view
                      Item(deleted), Item(flagged), Item(value)})});
    struct Case {
        int32_t flags;
        std::vector<int> codes;
    };
    // Code 5 fails just the range test, while 2, 4 and 6 fail just the view test, so each filter
    // is seen alone and combined.
    const Case cases[] = {
        {CH2_FILTER_VIEW | CH2_FILTER_ZOOM, {1, 3, 8, 9}},
        {CH2_FILTER_VIEW, {1, 3, 5, 8, 9}},
        {CH2_FILTER_ZOOM, {1, 2, 3, 4, 6, 8, 9}},
        {0, {1, 2, 3, 4, 5, 6, 8, 9}},
    };
    for (const Case& c : cases) {
        std::vector<FeatureInfo> features;
        EXPECT_EQ(Walk(c.flags, &features), CH2_NO_MORE_LAYERS);
        EXPECT_EQ(codesOf(features), c.codes) << "flags " << c.flags;
    }
    std::vector<FeatureInfo> features;
    Walk(CH2_FILTER_VIEW | CH2_FILTER_ZOOM, &features);
    // The view's origin is stored pixel (880, 840) at zoom 14: one stored
    // pixel a view pixel.
    EXPECT_EQ(features[0].pixelX, 120);
    EXPECT_EQ(features[0].pixelY, 160);
    EXPECT_EQ(features[0].x, MetresX(1000));
    // Box corners come back in view pixels as well: 900 - 880 = 20 in the west, and 950 - 840 =
    // 110 for the largest y.
    EXPECT_EQ(features[1].boxXMin, 20);
    EXPECT_EQ(features[1].boxYMax, 110);
    EXPECT_EQ(features[1].recordType, kLine);
    EXPECT_EQ(features[2].flag, CH2_HDR_FEATURE_FLAG);
    EXPECT_EQ(features[1].flag, 0);
    EXPECT_DOUBLE_EQ(features[3].value, -819.1);
}

TEST_F(FeatureTest, SortedPointsStopAtTheFirstPointEastOfTheView)
{
    // At zoom 12 the view spans stored pixels 970-1030 by 960-1040.
    FeaturePlan points;
    points.type = kPointsCodeEach;
    // The base lies 2000 m west of the view's edge, so a point is dx - 2000 metres past that edge.
    // The view is 60 stored pixels, or 61440 m, wide.
    points.baseX = MetresX(970) - 2000;
    points.baseY = MetresY(1000);
    points.width = 65000;
    points.height = 10;
    // West of the view, inside, east of it, inside again (out of order).
    const uint16_t dx[] = {1000, 20000, 64000, 21000};
    // The four points lie -1000, 18000, 62000 and 19000 m past the west edge. The third exceeds
    // 61440 and ends the record, so point 4 is lost although it is inside: the reader relies on
    // points sorted by x.
    for (int i = 0; i < 4; ++i) {
        PointPlan p;
        p.code = static_cast<uint8_t>(i + 1);
        p.dx = dx[i];
        points.points.push_back(p);
    }
    // A box wholly inside the view switches the point test off: a point
    // outside the view is returned.
    FeaturePlan inside;
    inside.type = kPoints;
    inside.code = 10;
    inside.baseX = MetresX(1000);
    inside.baseY = MetresY(1000);
    inside.width = 1000;
    inside.height = 1000;
    PointPlan far;
    // 60000 m are about 58.6 stored pixels, which puts the point near 1058, beyond the view's 1030
    // and also beyond its own record's box of 1000 m.
    far.dx = 60000;
    inside.points.push_back(far);
    Open({LayerOf(0, {Item(points), Item(inside)})}, 12);
    std::vector<FeatureInfo> features;
    Walk(CH2_FILTER_VIEW | CH2_FILTER_ZOOM, &features);
    EXPECT_EQ(codesOf(features), (std::vector<int>{2, 10}));
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].x, MetresX(970) - 2000 + 20000);
    // Point 3 and point 4 were still unread when the walk copied this feature, so the record was
    // not finished.
    EXPECT_EQ(features[0].newRecord, 0);
    EXPECT_EQ(features[1].x, MetresX(1000) + 60000);
}

TEST_F(FeatureTest, ValueWordsAndSoundings)
{
    struct Case {
        uint16_t word;
        double value;
    };
    // The top two bits scale by 0.1, 1, 10 or 100 and the low 14 bits are a signed number. 0x2001
    // is 8193 - 16384 = -8191 in tenths, so -819.1; 0x5FFF and 0x6000 are the two ends of the
    // range, 8191 and -8192.
    const Case cases[] = {{0x8005, 50.0},  {0x2001, -819.1}, {0x0005, 0.5},  {0x4005, 5.0},
                          {0xC005, 500.0}, {0x3FFF, -0.1},   {0x5FFF, 8191}, {0x6000, -8192}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ch2_DecodeValueWord(c.word), c.value) << std::hex << c.word;
    }
    FeaturePlan soundings;
    soundings.type = kSoundings;
    soundings.code = 136;
    soundings.baseX = MetresX(990);
    soundings.baseY = MetresY(990);
    soundings.width = 20000;
    soundings.height = 20000;
    for (uint16_t word : {uint16_t{0x8005}, uint16_t{0x0123}}) {
        PointPlan p;
        p.valueWord = word;
        // size() is read before the push, so the soundings lie 0 and 1000 m from the base.
        p.dx = static_cast<uint16_t>(soundings.points.size() * 1000);
        soundings.points.push_back(p);
    }
    Open({LayerOf(140, {Item(soundings)})});
    std::vector<FeatureInfo> features;
    Walk(CH2_FILTER_VIEW, &features);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_DOUBLE_EQ(features[0].value, 50.0);
    // 0x0123 is 291 in tenths.
    EXPECT_DOUBLE_EQ(features[1].value, 29.1);
    EXPECT_EQ(features[1].x, MetresX(990) + 1000);
    EXPECT_EQ(features[1].newRecord, 1);
}

TEST_F(FeatureTest, GroupBoxesSkipWhatTheViewMisses)
{
    // A box in stored pixels, 1500 to 1600, east of the view's 1120. Its span of 2 covers the next
    // two items.
    GroupPlan pixelsEast;
    pixelsEast.metres = false;
    pixelsEast.box[0] = 1500;
    pixelsEast.box[1] = 900;
    pixelsEast.box[2] = 1600;
    pixelsEast.box[3] = 1000;
    pixelsEast.span = 2;
    GroupPlan metresAround;
    // This box is in metres and surrounds the view, so the point it covers is read. Point 4 comes
    // after the span of 1 and stands outside the group.
    metresAround.box[0] = MetresX(0);
    metresAround.box[1] = MetresY(0);
    metresAround.box[2] = MetresX(4000);
    metresAround.box[3] = MetresY(4000);
    metresAround.span = 1;
    // Points inside the view within a group whose box misses it are never
    // read: the group's box decides.
    Open({LayerOf(0, {Item(pixelsEast), Item(PointAt(1, 1000, 1000)), Item(PointAt(2, 1000, 1000)),
                      Item(metresAround), Item(PointAt(3, 1000, 1000)), Item(PointAt(4, 1001, 1001))})});
    std::vector<FeatureInfo> features;
    Walk(CH2_FILTER_VIEW, &features);
    EXPECT_EQ(codesOf(features), (std::vector<int>{3, 4}));
    features.clear();
    // Without the view filter the boxes are not applied, and the skipped points appear.
    Walk(0, &features);
    EXPECT_EQ(codesOf(features), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(FeatureTest, LayersWithGroupBoxesDepthRunsAndUnits)
{
    // Each layer has one mask entry under its own code, which lets the loop below notice masks of
    // an earlier layer left in the reused info.
    const auto layer = [](uint8_t code, uint8_t unit, int32_t value1) {
        LayerPlan l;
        l.code = code;
        l.depthUnit = unit;
        l.value1 = value1;
        l.value2 = value1 + 50;
        l.value = 0x1234;
        l.catann = 77;
        l.masks.push_back({code, 0x80000000u, 1});
        return Item(l);
    };
    // Ends at stored pixel 100, far west of the view, so ch2_GetLayer jumps over the layer with
    // code 20.
    GroupPlan west;
    west.box[0] = MetresX(0);
    west.box[1] = MetresY(0);
    west.box[2] = MetresX(100);
    west.box[3] = MetresY(4000);
    west.span = 1;
    Open({layer(38, 0, 100), layer(38, 1, 200), LayerGroup(west), layer(20, 0, 0), layer(38, 2, 300),
          layer(37, 1, 0), layer(16, 0, 0)});
    struct Expected {
        uint8_t code;
        uint16_t run;
        uint8_t unit;
    };
    // The skipped layer does not break the run: the 38 behind it is still the third. The unit is
    // depthUnit + 2 for codes 38 and 37, but 0 for 16.
    const Expected expected[] = {{38, 1, 2}, {38, 2, 3}, {38, 3, 4}, {37, 0, 3}, {16, 0, 0}};
    LayerInfo info = {};
    KtxStatus result = ch2_GetLayer(&context_, &info, 1);
    for (const Expected& e : expected) {
        ASSERT_EQ(result, KTX_SUCCESS);
        EXPECT_EQ(info.code, e.code);
        EXPECT_EQ(info.depthRun, e.run) << int(e.code);
        EXPECT_EQ(info.displayUnit, e.unit) << int(e.code);
        EXPECT_EQ(info.state, CH2_STATE_LAYER_READ);
        EXPECT_EQ(info.masks[e.code][0], 0x80000000u);
        EXPECT_EQ(info.masks[e.code][1], 1u);
        // When 37 follows 38, this looks where the previous layer had its mask and expects it
        // cleared.
        EXPECT_EQ(info.masks[e.code == 38 ? 37 : 38][0], 0u);
        result = ch2_GetLayer(&context_, &info, 0);
    }
    EXPECT_EQ(result, CH2_NO_MORE_LAYERS);

    // The depth list of the map's consecutive layer records, in metres,
    // newest first; the group box ends the count.
    ASSERT_EQ(ch2_CountLayers(&context_), KTX_SUCCESS);
    // Two layers stand before the group box. The second is in feet: 200 / 3.280839895 is 60.96,
    // cut to 60.
    EXPECT_EQ(context_.layerCount, 2);
    EXPECT_EQ(context_.depthList[0], static_cast<int32_t>(200 / 3.280839895));
    EXPECT_EQ(context_.depthList[1], 100);
    EXPECT_EQ(context_.depthList[2], CH2_DEPTH_NONE);
}

TEST_F(FeatureTest, DepthListKeepsFourDistinctDepths)
{
    std::vector<LayerItem> layers;
    // The repeated 10 and the 0/0 layer add no entry. That leaves five depths for a list of four,
    // so the oldest, 10, drops out.
    for (int32_t depth : {10, 10, 20, 0x7FFFFFFF, 30, 0, 40}) {
        LayerPlan l;
        l.code = 38;
        l.value1 = depth;
        l.value2 = depth == 0 ? 0 : 5;
        layers.push_back(Item(l));
    }
    Open(layers);
    ASSERT_EQ(ch2_CountLayers(&context_), KTX_SUCCESS);
    EXPECT_EQ(context_.layerCount, 7);
    // 10, 20, 0 (for 0x7FFFFFFF), 30, the 0/0 layer skipped, 40.
    const int32_t expected[] = {40, 30, 0, 20};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), context_.depthList));
    Open({});
    EXPECT_EQ(ch2_CountLayers(&context_), CH2_NO_MORE_LAYERS);
}

// Fathoms become metres by a division by 0.54702: from 1174716484 fathoms
// on, either sign, the metres do not fit 32 bits and saturate, the largest
// below the no-depth mark.
TEST_F(FeatureTest, FathomDepthsBeyondThe32BitRangeSaturate)
{
    // CH2_DEPTH_NONE marks an entry without a depth, so a saturated value must stop one below it
    // to be read as a depth.
    constexpr int32_t kLargest = CH2_DEPTH_NONE - 1;
    struct Case {
        int32_t fathoms;
        int32_t metres;
    };
    // 50 / 0.54702 is 91.4, cut to 91. The rows at 1174000000 and 1175000000 lie on either side of
    // the limit; negative depths may use the range down to INT32_MIN.
    const Case cases[] = {
        {INT32_MIN, INT32_MIN},
        {-1174000000, -2146173853},
        {-1175000000, INT32_MIN},
        {50, 91},
        {1174000000, 2146173853},
        {1175000000, kLargest},
        {kLargest, kLargest},
    };
    for (const Case& c : cases) {
        LayerPlan l;
        l.code = CH2_DEPTH_LAYER;
        l.depthUnit = 2;
        l.value1 = c.fathoms;
        l.value2 = 1;
        Open({Item(l)});
        ASSERT_EQ(ch2_CountLayers(&context_), KTX_SUCCESS);
        EXPECT_EQ(context_.depthList[0], c.metres) << c.fathoms;
    }
}

TEST_F(FeatureTest, MultiFeatureRecordsReturnEachPart)
{
    // The segment starts at x, so the first decoded value tells which part was returned. The
    // bridge and the attribute byte are further data that the reader must pass to find the next
    // part.
    const auto part = [](uint8_t lowest, uint8_t highest, int x) {
        PartPlan p;
        p.lowest = lowest;
        p.highest = highest;
        p.attributes = {static_cast<uint8_t>(x)};
        p.segments.push_back(Segment({{x, 1000}, {x + 1, 1001}}));
        p.bridges.push_back(Segment({{x, 1000}, {x, 1002}}));
        return p;
    };
    FeaturePlan zoomEach = LineIn(kLinesZoomEach, 1, 900, 900, 1100, 1100);
    // With kLevel at 8, the range 9 to 15 is dropped and 0 to 8 is kept, since highest is
    // inclusive.
    zoomEach.parts = {part(0, 15, 901), part(kLevel + 1, 15, 902), part(0, kLevel, 903)};
    FeaturePlan areas = LineIn(kAreas, 2, 900, 900, 1100, 1100);
    areas.parts = {part(kLevel + 1, 15, 904), part(0, 15, 905)};
    FeaturePlan areasZoomEach = LineIn(kAreasZoomEach, 3, 900, 900, 1100, 1100);
    areasZoomEach.parts = {part(kLevel + 1, 15, 906), part(0, 15, 907)};
    FeaturePlan lines = LineIn(kLines, 4, 900, 900, 1100, 1100);
    lines.parts = {part(0, 15, 908)};
    Open({LayerOf(2, {Item(zoomEach), Item(areas), Item(areasZoomEach), Item(lines)})});

    LayerInfo layer = {};
    ASSERT_EQ(ch2_GetLayer(&context_, &layer, 1), KTX_SUCCESS);
    FeatureInfo feature = {};
    std::vector<int> firstX;
    std::vector<int> newRecords;
    while (ch2_GetFeature(&context_, &layer, &feature, CH2_FILTER_VIEW | CH2_FILTER_ZOOM) == KTX_SUCCESS) {
        VectorState state = {};
        VectorBuffer buffer = {};
        ASSERT_EQ(ch2_GetVector(&context_, &layer, &feature, &state, &buffer), KTX_SUCCESS);
        // Decoded coordinates are view pixels; adding the view's west edge, 880, gives the stored
        // x again.
        firstX.push_back(buffer.values[0] + 880);
        newRecords.push_back(feature.newRecord);
        EXPECT_EQ(feature.attributeLength, 1);
    }
    // Per-part zoom filters the parts of 33 and 25; 26 and 34 return all.
    EXPECT_EQ(firstX, (std::vector<int>{901, 903, 904, 905, 907, 908}));
    // newRecord is 1 once the record has no further part: 901 gives 0 and 903 gives 1. 907 gives 1
    // at once, because the part before it was filtered out.
    EXPECT_EQ(newRecords, (std::vector<int>{0, 1, 0, 1, 1, 1}));
    EXPECT_EQ(layer.state, CH2_STATE_NO_MORE_FEATURES);
}

TEST_F(FeatureTest, RelationPairsComeInBatchesOf128)
{
    FeaturePlan relation;
    relation.type = kRelation;
    relation.code = 203;
    // The kind is the index and the value 1000 plus the index, so a pair read from the wrong place
    // shows.
    for (uint32_t i = 0; i < 130; ++i) {
        relation.pairs.push_back({static_cast<uint8_t>(i), 1000 + i});
    }
    Open({LayerOf(55, {Item(relation), Item(PointAt(1, 1000, 1000))})});
    LayerInfo layer = {};
    FeatureInfo feature = {};
    feature.newRecord = 1;
    EXPECT_EQ(ch2_GetFeature(&context_, &layer, &feature, 0), CH2_NO_LAYER);
    ASSERT_EQ(ch2_GetLayer(&context_, &layer, 1), KTX_SUCCESS);
    // A relation has no position, yet it passes the view filter.
    ASSERT_EQ(ch2_GetFeature(&context_, &layer, &feature, CH2_FILTER_VIEW), KTX_SUCCESS);
    EXPECT_EQ(feature.recordType, kRelation);
    EXPECT_EQ(feature.relationLength, 130 * 5);
    auto pairs = std::make_unique<RelationPairs>();
    // 1 starts at the first pair and 0 goes on behind the last batch, so entry 1 of the second
    // batch is pair 129.
    EXPECT_EQ(ch2_GetRelationData(kSlot, &feature, pairs.get(), 1), CH2_MORE);
    EXPECT_EQ(pairs->count, 128);
    EXPECT_EQ(pairs->pairs[127].value, 1127u);
    EXPECT_EQ(ch2_GetRelationData(kSlot, &feature, pairs.get(), 0), KTX_SUCCESS);
    EXPECT_EQ(pairs->count, 2);
    EXPECT_EQ(pairs->pairs[1].kind, 129);
    ASSERT_EQ(ch2_GetFeature(&context_, &layer, &feature, CH2_FILTER_VIEW), KTX_SUCCESS);
    EXPECT_EQ(ch2_GetRelationData(kSlot, &feature, pairs.get(), 1), CH2_NOT_RELATION);
}

TEST_F(FeatureTest, DamagedLayersEndTheWalkWithAnError)
{
    FeaturePlan overCount = LineIn(kLine, 1, 900, 900, 950, 950);
    // The stated numbers differ from the data written, so the record claims more than it holds.
    overCount.statedSegmentCount = 100000;
    FeaturePlan overAttributes = PointAt(2, 1000, 1000);
    overAttributes.statedAttributeLength = 60000;
    FeaturePlan overPart = LineIn(kLinesZoomEach, 3, 900, 900, 950, 950);
    PartPlan p;
    p.segments.push_back(Segment({{900, 900}, {901, 901}}));
    overPart.parts = {p};
    overPart.statedSegmentCount = 0xFFFF;
    GroupPlan backward;
    backward.metres = false;
    // The box must miss the view, because the jump is taken just for a skipped group. A target
    // behind the reader would repeat the same records without end.
    backward.box[0] = 3000;
    backward.box[2] = 3001;
    backward.span = 1;
    backward.jumpTo = 0;
    GroupPlan layerBack;
    layerBack.box[0] = MetresX(0);
    layerBack.box[2] = MetresX(1);
    layerBack.box[3] = MetresY(1);
    layerBack.span = 1;
    layerBack.jumpTo = 10;
    struct Case {
        const char* name;
        std::vector<LayerItem> layers;
        size_t truncateBy;
        KtxStatus result;
    };
    const Case cases[] = {
        {"segment count past the record", {LayerOf(1, {Item(overCount)})}, 0, CH2_BAD_RECORD},
        {"attribute length past the record", {LayerOf(1, {Item(overAttributes)})}, 0, CH2_BAD_RECORD},
        {"part segment count past the record", {LayerOf(1, {Item(overPart)})}, 0, CH2_BAD_RECORD},
        {"feature group jumping back", {LayerOf(1, {Item(backward), Item(PointAt(4, 1000, 1000))})}, 0, CH2_BAD_RECORD},
        {"layer group jumping back", {LayerGroup(layerBack), LayerOf(1, {})}, 0, CH2_BAD_RECORD},
        {"file cut inside the features", {LayerOf(1, {Item(PointAt(5, 1000, 1000)), Item(PointAt(6, 1000, 1000))})},
         12, CH2_READ_FAILED},
    };
    for (const Case& c : cases) {
        ChartPlan plan;
        plan.maps.push_back(MapWith(c.layers));
        std::vector<uint8_t> bytes = BuildChart(plan);
        // The cut leaves the counts and offsets as written but removes bytes they lead to, so the
        // result is a failed read and not a bad record.
        bytes.resize(bytes.size() - c.truncateBy);
        cha_CloseChartFile();
        OpenBytes(kSlot, bytes);
        OpenContext(14);
        std::vector<FeatureInfo> features;
        // This path bypasses Open, which sets rangeLevel, so only the view filter is asked for.
        // Walk also decodes segments, so the error may come from a layer, a feature or its
        // coordinates.
        EXPECT_EQ(Walk(CH2_FILTER_VIEW, &features), c.result) << c.name;
    }
}

TEST_F(FeatureTest, ADescribedChartReadsBack)
{
    ChartPlan plan;
    std::string error;
    // 4194304 m over 4096 stored pixels are 1024 m each, so the point lies at (2024000 - 1000000)
    // / 1024 = 1000, the view's centre. The line's points are given in stored pixels.
    ASSERT_TRUE(ParseChartPlan("map xmin=1000000 ymin=4000000 xmax=5194304 ymax=8194304 width=4096 height=4096\n"
                               "layer code=20\n"
                               "point code=71 x=2024000 y=5024000\n"
                               "line code=29 points=950,950;960,955;1000,1000\n"
                               "layer code=38 value1=150 value2=300\n",
                               &plan, &error))
        << error;
    cha_CloseChartFile();
    OpenChart(kSlot, plan);
    OpenContext(14);
    std::vector<FeatureInfo> features;
    EXPECT_EQ(Walk(CH2_FILTER_VIEW, &features), CH2_NO_MORE_LAYERS);
    EXPECT_EQ(codesOf(features), (std::vector<int>{71, 29}));
    EXPECT_EQ(features[0].pixelX, 120);
    ASSERT_EQ(ch2_CountLayers(&context_), KTX_SUCCESS);
    EXPECT_EQ(context_.depthList[0], 150);
}

// Coordinate streams: the codes, the stored-pixel shift, the 64-point
// buffer, rings, bridge segments and damaged streams.
#include "chart/tests/layer_fixture.h"

#include <random>

using namespace chartwriter;

namespace {

FeaturePlan lineOf(std::vector<SegmentPlan> segments)
{
    FeaturePlan f;
    f.type = kLine;
    f.code = 1;
    f.box[2] = 4000;
    f.box[3] = 4000;
    f.segments = std::move(segments);
    return f;
}

} // namespace

class VectorTest : public LayerTest {
protected:
    // Opens a map with the features at the zoom and returns the first.
    void OpenFeatures(const std::vector<FeatureItem>& features, int32_t zoom)
    {
        OpenMap(MapWith({LayerOf(4, features)}), zoom);
        ASSERT_EQ(ch2_GetLayer(&context_, &layer_, 1), KTX_SUCCESS);
        // Set before the first feature of a layer is asked for. BridgeSegmentsOfAnArea calls
        // ch2_GetFeature again without setting it and so gets the next part.
        feature_.newRecord = 1;
        ASSERT_EQ(ch2_GetFeature(&context_, &layer_, &feature_, 0), KTX_SUCCESS);
    }

    // Opens a chart image and its first feature.
    void OpenFeatureOf(const std::vector<uint8_t>& bytes)
    {
        // A test may open several images in the same slot, so the one before is closed first.
        cha_CloseChartFile();
        OpenBytes(kSlot, bytes);
        OpenContext(14);
        ASSERT_EQ(ch2_GetLayer(&context_, &layer_, 1), KTX_SUCCESS);
        feature_.newRecord = 1;
        ASSERT_EQ(ch2_GetFeature(&context_, &layer_, &feature_, 0), KTX_SUCCESS);
    }

    std::vector<ChPixel> Points(KtxStatus expected = KTX_SUCCESS)
    {
        std::vector<ChPixel> points;
        EXPECT_EQ(Decode(&layer_, &feature_, &points), expected);
        return points;
    }

    // The view origin in stored pixels at the zoom.
    ChPixel Origin() const { return ChPixel{context_.chartView.originX, context_.chartView.originY}; }

    LayerInfo layer_ = {};
    FeatureInfo feature_ = {};
};

TEST_F(VectorTest, CodesMoveByTheirDeltas)
{
    struct Case {
        std::vector<uint8_t> codes;
        int dx;
        int dy;
    };
    // A code holds the x step in its high and the y step in its low four bits, both signed: 0xF9
    // is -1, -7. A nibble of 8 takes its step from a signed byte that follows, so 0x81 0x9C is
    // -100, 1. The exception is 0x89, which takes both steps from bytes and is not an 8 paired
    // with -7.
    const Case cases[] = {
        {{0x8F, 0x05}, 5, -1},     {{0x38, 0xFB}, 3, -5},  {{0x89, 0x80, 0x7F}, -128, 127},
        {{0x12}, 1, 2},            {{0xF9}, -1, -7},       {{0x70}, 7, 0},
        {{0x09}, 0, -7},           {{0x08, 0x03}, 0, 3},   {{0x81, 0x9C}, -100, 1},
        {{0x98, 0x64}, -7, 100},   {{0x80, 0x01}, 1, 0},   {{0x89, 0x00, 0x00}, 0, 0},
    };
    std::vector<uint8_t> codes;
    for (const Case& c : cases) {
        codes.insert(codes.end(), c.codes.begin(), c.codes.end());
    }
    // An absolute point at the end.
    codes.insert(codes.end(), {0x88, 0x10, 0x04, 0x20, 0x03});
    OpenFeatures({Item(lineOf({RawSegment(1000, 1000, codes)}))}, 14);
    const std::vector<ChPixel> points = Points();
    // The first point, a point per move but the last (0, 0), the absolute point.
    ASSERT_EQ(points.size(), std::size(cases) + 1);
    const ChPixel origin = Origin();
    ChPixel at = {1000 - origin.x, 1000 - origin.y};
    EXPECT_EQ(points[0].x, at.x);
    size_t put = 1;
    for (size_t i = 0; i + 1 < std::size(cases); ++i) {
        at.x += cases[i].dx;
        at.y += cases[i].dy;
        ASSERT_LT(put, points.size());
        EXPECT_EQ(points[put].x, at.x) << i;
        EXPECT_EQ(points[put].y, at.y) << i;
        ++put;
    }
    // 0x88 carries the position itself, low byte first: 0x10 0x04 is 0x0410. The steps added up so
    // far do not count.
    EXPECT_EQ(points.back().x, 0x0410 - origin.x);
    EXPECT_EQ(points.back().y, 0x0320 - origin.y);
}

TEST_F(VectorTest, ShiftTwoPutsAPointOncePerWholePixel)
{
    // At zoom 16 a view pixel is four stored pixels.
    OpenMap(MapWith({}), 16);
    // The origin depends on the zoom, so an empty map is opened first to learn it. Starting the
    // line exactly there puts its first point at fraction 0 of pixel (0, 0).
    const ChPixel origin = Origin();
    OpenFeatures({Item(lineOf({RawSegment(static_cast<uint16_t>(origin.x), static_cast<uint16_t>(origin.y),
                                          {0x11, 0x11, 0x11, 0x11, 0xFF, 0x88, 0x05, 0x00, 0x06, 0x00}),
                               RawSegment(static_cast<uint16_t>(origin.x + 2), static_cast<uint16_t>(origin.y),
                                          {0x20})}))},
                 16);
    // The four steps of 1, 1 pass 1, 2 and 3 without leaving pixel 0 and reach pixel 1 at 4, which
    // is one new point. The 6 points are the start, (1, 1), (0, 0), the absolute point and two for
    // the second segment.
    const std::vector<ChPixel> points = Points();
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[1].x, 1);
    EXPECT_EQ(points[1].y, 1);
    // -1, -1 from (4, 4) stored: back into pixel (0, 0).
    EXPECT_EQ(points[2].x, 0);
    EXPECT_EQ(points[2].y, 0);
    EXPECT_EQ(points[3].x, (5 - origin.x) >> 2);
    // The second segment starts on fraction 2 of pixel 0; +2 reaches pixel 1.
    EXPECT_EQ(points[4].x, 0);
    EXPECT_EQ(points[5].x, 1);
    EXPECT_EQ(points[5].y, 0);
    EXPECT_EQ(layer_.state, CH2_STATE_COORDINATES_READ);
}

TEST_F(VectorTest, NegativeShiftPutsEveryPointWithDoubledDeltas)
{
    OpenMap(MapWith({}), 13);
    const ChPixel origin = Origin();
    OpenFeatures({Item(lineOf({RawSegment(static_cast<uint16_t>(origin.x + 3), static_cast<uint16_t>(origin.y),
                                          {0x10, 0x01, 0x89, 0x00, 0x00, 0x8F, 0x03})}))},
                 13);
    const std::vector<ChPixel> points = Points();
    // A stored pixel is two view pixels here: the start at 3 gives 6, a step of 1 gives 2, and the
    // step 3, -1 leads from (8, 2) to (14, 0). The step 0, 0 repeats (8, 2), whereas at zoom 14 it
    // adds no point.
    const std::vector<std::pair<int, int>> expected = {{6, 0}, {8, 0}, {8, 2}, {8, 2}, {14, 0}};
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(points[i].x, expected[i].first) << i;
        EXPECT_EQ(points[i].y, expected[i].second) << i;
    }
}

TEST_F(VectorTest, HundredPointsSplitIntoBuffersOf64)
{
    std::vector<uint8_t> codes(99, 0x10);
    OpenFeatures({Item(lineOf({RawSegment(1000, 1000, codes)}))}, 14);
    const int32_t x0 = 1000 - Origin().x;
    VectorState state = {};
    VectorBuffer buffer = {};
    // 99 steps make 100 points, and a buffer holds 64 of them as 128 values. The second call
    // repeats point 63 so that the two pieces join, then adds 64 to 99, which makes 37 points; a
    // third call finds nothing left and succeeds with count 0. The state carries the position from
    // call to call.
    EXPECT_EQ(ch2_GetVector(&context_, &layer_, &feature_, &state, &buffer), CH2_MORE);
    EXPECT_EQ(buffer.count, 128);
    EXPECT_EQ(layer_.state, CH2_STATE_BUFFER_FULL);
    EXPECT_EQ(buffer.values[126], x0 + 63);
    EXPECT_EQ(ch2_GetVector(&context_, &layer_, &feature_, &state, &buffer), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, 2 * 37);
    EXPECT_EQ(buffer.values[0], x0 + 63);
    EXPECT_EQ(buffer.values[72], x0 + 99);
    EXPECT_EQ(layer_.state, CH2_STATE_COORDINATES_READ);
    EXPECT_EQ(ch2_GetVector(&context_, &layer_, &feature_, &state, &buffer), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, 0);
}

TEST_F(VectorTest, SegmentsReportWhetherTheNextOneContinuesTheRing)
{
    SegmentPlan flagged = Segment({{1000, 1000}, {1010, 1000}});
    flagged.flag = true;
    OpenFeatures({Item(lineOf({flagged, Segment({{1010, 1000}, {1010, 1010}}, false),
                               Segment({{1010, 1010}, {1000, 1000}}, true)}))},
                 14);
    VectorState state = {};
    VectorBuffer buffer = {};
    struct Step {
        KtxStatus result;
        int32_t state;
        uint8_t flag;
    };
    // One call gives one segment of two points, hence count 4 each time. A flagged segment returns
    // CH2_RING_CONTINUES in place of success; the layer state tells whether another segment
    // follows or the coordinates are used up.
    const Step steps[] = {{CH2_RING_CONTINUES, CH2_STATE_NEXT_SEGMENT, 1},
                          {KTX_SUCCESS, CH2_STATE_NEXT_SEGMENT, 0},
                          {KTX_SUCCESS, CH2_STATE_COORDINATES_READ, 0}};
    for (const Step& s : steps) {
        EXPECT_EQ(ch2_GetVector(&context_, &layer_, &feature_, &state, &buffer), s.result);
        EXPECT_EQ(layer_.state, s.state);
        EXPECT_EQ(state.segmentFlag, s.flag);
        EXPECT_EQ(buffer.count, 4);
    }
    EXPECT_EQ(state.segmentsDone, 3u);
}

TEST_F(VectorTest, BridgeSegmentsOfAnArea)
{
    FeaturePlan areas;
    areas.type = kAreas;
    areas.code = 2;
    areas.box[2] = 4000;
    areas.box[3] = 4000;
    PartPlan withBridge;
    withBridge.segments = {Segment({{1000, 1000}, {1001, 1000}})};
    withBridge.bridges = {Segment({{1005, 1005}, {1006, 1007}, {1008, 1009}})};
    PartPlan without;
    without.segments = {Segment({{1000, 1000}, {1001, 1000}})};
    areas.parts = {withBridge, without};
    OpenFeatures({Item(areas)}, 14);
    const ChPixel origin = Origin();
    VectorState state = {};
    VectorBuffer buffer = {};
    // The outline of the part is read first and its bridge after it, with the same state. A
    // further call finds no bridge left and gives count 0.
    EXPECT_EQ(ch2_GetVector(&context_, &layer_, &feature_, &state, &buffer), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, 4);
    EXPECT_EQ(ch2_GetVectorForBridge(&context_, &layer_, &feature_, &state, &buffer), KTX_SUCCESS);
    ASSERT_EQ(buffer.count, 6);
    EXPECT_EQ(buffer.values[0], 1005 - origin.x);
    EXPECT_EQ(buffer.values[5], 1009 - origin.y);
    EXPECT_EQ(ch2_GetVectorForBridge(&context_, &layer_, &feature_, &state, &buffer), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, 0);

    ASSERT_EQ(ch2_GetFeature(&context_, &layer_, &feature_, 0), KTX_SUCCESS);
    // The second part needs a fresh state. It has no bridges, so the call succeeds with count 0
    // and the coordinates count as read although the outline was not asked for.
    state = VectorState{};
    EXPECT_EQ(ch2_GetVectorForBridge(&context_, &layer_, &feature_, &state, &buffer), KTX_SUCCESS);
    EXPECT_EQ(buffer.count, 0);
    EXPECT_EQ(layer_.state, CH2_STATE_COORDINATES_READ);
}

TEST_F(VectorTest, WrittenPolylinesDecodeExactly)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(-300, 300);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<std::pair<int, int>> line = {{1000, 1000}};
    for (int i = 0; i < 500; ++i) {
        // Six of ten draws are divided by 50 and give steps from -6 to 6, short enough for four
        // bits. The others reach 300, more than a signed byte holds, so a byte step cannot express
        // the longest of them.
        const int scale = kind(random) < 6 ? 50 : 1;  // mostly short steps
        const int dx = step(random) / scale;
        const int dy = step(random) / scale;
        // A copy, not a reference: push_back below may move the elements that line.back() refers
        // to.
        const auto [x, y] = line.back();
        if (dx == 0 && dy == 0) {
            continue;
        }
        line.push_back({std::clamp(x + dx, 0, 4000), std::clamp(y + dy, 0, 4000)});
    }
    OpenFeatures({Item(lineOf({Segment(line)}))}, 14);
    const ChPixel origin = Origin();
    std::vector<std::pair<int, int>> expected;
    for (const auto& [x, y] : line) {
        // Repeats are taken out of both lists before they are compared: clamping at 0 or 4000 can
        // put the same point twice, and a new buffer starts with the last point of the one before.
        if (expected.empty() || expected.back() != std::pair{x - origin.x, y - origin.y}) {
            expected.push_back({x - origin.x, y - origin.y});
        }
    }
    std::vector<std::pair<int, int>> decoded;
    for (const ChPixel& p : Points()) {
        if (decoded.empty() || decoded.back() != std::pair{p.x, p.y}) {
            decoded.push_back({p.x, p.y});
        }
    }
    EXPECT_EQ(decoded, expected);
}

TEST_F(VectorTest, DamagedStreamsEndWithAnError)
{
    // A stream without its end code, cut by the end of the file, and an
    // entry pointing past the file.
    ChartPlan plan;
    plan.maps.push_back(MapWith({LayerOf(4, {Item(lineOf({RawSegment(1000, 1000, std::vector<uint8_t>(300, 0x11))}))})}));
    std::vector<uint8_t> bytes = BuildChart(plan);
    // The stream is the last thing in the image, so dropping one byte removes its end code and the
    // reader runs into the end of the file.
    bytes.resize(bytes.size() - 1);
    OpenFeatureOf(bytes);
    Points(CH2_READ_FAILED);
    EXPECT_EQ(layer_.state, CH2_STATE_COORDINATES_READ);

    // A segment entry whose offset lies past the end of the file.
    FeaturePlan line = lineOf({Segment({{1000, 1000}, {1001, 1001}})});
    plan.maps[0] = MapWith({LayerOf(4, {Item(line)})});
    bytes = BuildChart(plan);
    // Counted back from the end of the image, 17 bytes in all, so it moves with any change to the
    // stream or to what the writer puts behind the entry.
    const size_t entry = bytes.size() - 6 - 7 - 4;  // before the end of the features and the stream
    bytes[entry] = 0xF0;
    bytes[entry + 1] = 0xFF;
    bytes[entry + 2] = 0xFF;
    bytes[entry + 3] = 0xBF;
    OpenFeatureOf(bytes);
    VectorState state = {};
    VectorBuffer buffer = {};
    EXPECT_EQ(ch2_GetVector(&context_, &layer_, &feature_, &state, &buffer), CH2_READ_FAILED);
    // A failed read also ends in the state for coordinates read, so a loop that goes by the state
    // stops after an error.
    EXPECT_EQ(layer_.state, CH2_STATE_COORDINATES_READ);
}

// Outcodes, layer and feature matching, the nearest-objects list, corners
// and segments across the 180th meridian.
#include "chart/tests/layer_fixture.h"

#include "chart/ch2_s57.h"

#include <cstring>

using namespace chartwriter;

TEST(SearchTools, OutcodesOfPointsAndBoxes)
{
    struct Case {
        int32_t x;
        int32_t y;
        int32_t code;
    };
    // The code is a sum of bits: 1 above, 2 below, 4 to the right and 8 to the left. (11, 11) is
    // right and above, 4 + 1 = 5, and (-1, -1) is left and below, 8 + 2 = 10. A point on the edge,
    // such as (10, 10), counts as inside.
    const Case cases[] = {{5, 5, 0},  {5, 11, 1}, {5, -1, 2}, {11, 5, 4},
                          {-1, 5, 8}, {11, 11, 5}, {-1, -1, 10}, {10, 10, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ch2_CheckPointAgainstRect(c.x, c.y, 0, 0, 10, 10), c.code) << c.x << "," << c.y;
        EXPECT_EQ(ch2_CheckPointAgainstRectInMeter(c.x, c.y, 0, 0, 10, 10), c.code);
    }
    // A rectangle across the 180th meridian: x max below x min.
    constexpr int32_t kWest = 20000000;
    constexpr int32_t kEast = -20000000;
    // With x max below x min, a point is within the x range when it is beyond either edge on the
    // side of the meridian: 20010000 is above 20000000 and -20010000 below -20000000.
    EXPECT_EQ(ch2_CheckPointAgainstRectInMeter(20010000, 0, kWest, -10, kEast, 10), 0);
    EXPECT_EQ(ch2_CheckPointAgainstRectInMeter(-20010000, 0, kWest, -10, kEast, 10), 0);
    EXPECT_NE(ch2_CheckPointAgainstRectInMeter(0, 0, kWest, -10, kEast, 10), 0);

    struct Box {
        int32_t box[4];
        int result;
    };
    // A box around the whole rectangle counts as partly inside, since its corners are outside but
    // the two overlap. The box from x 20 to 12 runs round the world past the meridian and so
    // covers 0 to 10.
    const Box boxes[] = {
        {{2, 2, 8, 8}, CH2_INSIDE},
        {{-5, 2, 5, 8}, CH2_PARTLY_INSIDE},
        {{-5, -5, 20, 20}, CH2_PARTLY_INSIDE},   // around the rectangle
        {{12, 2, 20, 8}, CH2_OUTSIDE},
        {{-9, 12, -1, 20}, CH2_OUTSIDE},
        {{20, 2, 12, 8}, CH2_PARTLY_INSIDE},     // a box across the meridian
    };
    for (const Box& b : boxes) {
        EXPECT_EQ(ch2_CheckBoundingBoxesInMeters(b.box[0], b.box[1], b.box[2], b.box[3], 0, 0, 10, 10), b.result)
            << b.box[0] << "," << b.box[1];
    }
}

TEST(SearchTools, NearestObjectsComeInBatchesSkippingReturnedTies)
{
    auto list = std::make_unique<NearestList>();
    // The distance 10 stands at indexes 3, 7 and 11. The first batch has room for just one of
    // them, so the boundary between batches falls within a tie.
    const std::vector<double> distances = {7, 1, 2, 10, 3, 4, 5, 10, 6, 8, 9, 10, 11};
    // Offers all the distances again for each batch, as the list itself must sort out what was
    // returned before. The index in byte 0 identifies an object among equal distances.
    const auto batch = [&](int32_t first) {
        for (size_t i = 0; i < distances.size(); ++i) {
            uint8_t object[CH2_NEAREST_OBJECT_BYTES] = {};
            object[0] = static_cast<uint8_t>(i);
            ch2_AddNewNearest(list.get(), first, distances[i], object);
        }
        std::vector<int> objects;
        for (int i = 0; i < list->count; ++i) {
            objects.push_back(list->objects[i][0]);
        }
        return objects;
    };
    ASSERT_EQ(ch2_InitNearest(list.get(), 1), KTX_SUCCESS);
    // Ascending, the first of equal distances first; the 11th drops out.
    EXPECT_EQ(batch(1), (std::vector<int>{1, 2, 4, 5, 6, 8, 0, 9, 10, 3}));
    ASSERT_EQ(ch2_InitNearest(list.get(), 0), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(list->limit, 10.0);
    EXPECT_EQ(list->tiesToSkip, 1);
    // The one object at 10 already returned is skipped once.
    EXPECT_EQ(batch(0), (std::vector<int>{7, 11, 12}));
    ASSERT_EQ(ch2_InitNearest(list.get(), 0), KTX_SUCCESS);
    // The batch before ended at 11, the greatest distance, so this one stays empty. Only after an
    // empty batch does the next preparation report the end.
    EXPECT_EQ(batch(0), (std::vector<int>{}));
    EXPECT_EQ(ch2_InitNearest(list.get(), 0), CH2_NO_MORE_FEATURES);

    // Whole batches at the limit add up the ties to skip.
    ch2_InitNearest(list.get(), 1);
    const auto same = [&](int32_t first) {
        for (int i = 0; i < 25; ++i) {
            uint8_t object[CH2_NEAREST_OBJECT_BYTES] = {};
            object[0] = static_cast<uint8_t>(i);
            ch2_AddNewNearest(list.get(), first, 5.0, object);
        }
        return list->count == 0 ? -1 : list->objects[0][0];
    };
    // The 25 equal objects come as 0 to 9, 10 to 19 and 20 to 24. The limit stays at 5 throughout,
    // so the ties to skip must grow from 10 to 20 to 25; if each batch replaced the number,
    // objects 10 to 19 would come back for ever.
    EXPECT_EQ(same(1), 0);
    ch2_InitNearest(list.get(), 0);
    EXPECT_EQ(same(0), 10);
    ch2_InitNearest(list.get(), 0);
    EXPECT_EQ(list->tiesToSkip, 20);
    EXPECT_EQ(same(0), 20);
    EXPECT_EQ(list->count, 5);
    ch2_InitNearest(list.get(), 0);
    EXPECT_EQ(same(0), -1);
}

TEST(SearchTools, CornersOfPositions)
{
    const NvMeterPos points[] = {{10, -5}, {-20, 30}, {4, 7}};
    NvMeterPos low = {};
    NvMeterPos high = {};
    NvMeterPos middle = {};
    ASSERT_EQ(ch2_CalcCorners(points, 3, &low, &high, &middle), KTX_SUCCESS);
    // Each axis has its own minimum and maximum, so a corner need not be one of the positions:
    // this x comes from the second one and the y from the first. The middle x is (-20 + 10) / 2 =
    // -5.
    EXPECT_EQ(low.x, -20);
    EXPECT_EQ(low.y, -5);
    EXPECT_EQ(high.x, 10);
    EXPECT_EQ(high.y, 30);
    EXPECT_EQ(middle.x, -5);
    EXPECT_EQ(ch2_CalcCorners(points, 0, &low, &high, &middle), CH2_NO_POSITIONS);
}

class MatchingTest : public LayerTest {};

TEST_F(MatchingTest, LayersAndFeaturesMatchTheSearch)
{
    ch2_SetAllLayersOff(&context_);
    ch2_SetLayerOn(&context_, 38);
    // 255 is the highest code a byte can hold and checks the far end of the mask.
    ch2_SetLayerOn(&context_, 255);
    EXPECT_EQ(ch2_IsLayerOn(&context_, 38), 1);
    EXPECT_EQ(ch2_IsLayerOn(&context_, 39), 0);
    EXPECT_EQ(ch2_IsLayerOn(&context_, 255), 1);
    struct Layer {
        uint8_t code;
        uint8_t wanted;
        int32_t force;
        int match;
    };
    // Layers 38 and 255 are on. Without a wanted layer the mask decides, and force lets a layer
    // through that is off. A wanted layer that differs excludes the layer even with force.
    const Layer layers[] = {{38, 0, 0, 1}, {37, 0, 0, 0}, {37, 0, 1, 1}, {37, 38, 1, 0}, {38, 38, 0, 1}};
    for (const Layer& l : layers) {
        EXPECT_EQ(ch2_LayerMatching(&context_, l.code, l.wanted, l.force), l.match) << int(l.code);
    }
    MapContext copy = {};
    ch2_CopyLayerOnOffFlags(&copy, &context_);
    EXPECT_EQ(std::memcmp(copy.layerMask, context_.layerMask, sizeof copy.layerMask), 0);
    ch2_SetLayerOff(&context_, 38);
    EXPECT_EQ(ch2_IsLayerOn(&context_, 38), 0);
    ch2_SetAllLayersOn(&context_);
    EXPECT_EQ(ch2_IsLayerOn(&context_, 39), 1);

    // Features with a unique id, of a point and a sounding record.
    constexpr uint8_t kWreck = 159;
    const uint16_t uniqid = GetAttributeCodeNumberFromText("uniqid");
    const int k = ch2_PositionOfAttributeInList(kWreck, uniqid);
    ASSERT_GE(k, 0);
    uint32_t masks[2] = {0, 0};
    // The attribute masks count from the highest bit of the first word. Position 5 would be bit 26
    // of the first word, and position 40 bit 23 of the second.
    masks[k < 32 ? 0 : 1] = 1u << (k < 32 ? 31 - k : 63 - k);
    FeaturePlan wreck;
    wreck.type = kPoint;
    wreck.code = kWreck;
    wreck.x = MetresX(1000);
    wreck.y = MetresY(1000);
    wreck.attributes = AttributeBytes().Long(4711).bytes;
    FeaturePlan sounding;
    sounding.type = kValuePoint;
    sounding.code = kWreck;
    sounding.x = MetresX(1000);
    sounding.y = MetresY(1000);
    LayerPlan layer;
    layer.code = 176;
    layer.masks.push_back({kWreck, masks[0], masks[1]});
    layer.features = {Item(wreck), Item(sounding)};
    OpenMap(MapWith({Item(layer)}));
    LayerInfo info = {};
    ASSERT_EQ(ch2_GetLayer(&context_, &info, 1), KTX_SUCCESS);
    FeatureInfo point = {};
    point.newRecord = 1;
    ASSERT_EQ(ch2_GetFeature(&context_, &info, &point, 0), KTX_SUCCESS);
    // The copy carries the reading position on, so the next call reads the second feature into
    // value while point keeps the first.
    FeatureInfo value = point;
    ASSERT_EQ(ch2_GetFeature(&context_, &info, &value, 0), KTX_SUCCESS);
    struct Criteria {
        FeatureCriteria criteria;
        int point;
        int value;
    };
    // A class or id of 0 accepts any. The sounding carries no unique id, so asking for 4711 finds
    // the point alone, and the last two rules each exclude one of the two kinds.
    const Criteria cases[] = {
        {{0, 0, 2}, 1, 1},           {{kWreck, 0, 2}, 1, 1},       {{14, 0, 2}, 0, 0},
        {{0, 4711, 2}, 1, 0},        {{0, 4712, 2}, 0, 0},         {{0, 0, CH2_MATCH_NO_VALUE_POINTS}, 1, 0},
        {{0, 0, CH2_MATCH_NO_POINTS}, 0, 1},
    };
    for (const Criteria& c : cases) {
        EXPECT_EQ(ch2_FeatureMatching(&context_, &point, &c.criteria), c.point);
        EXPECT_EQ(ch2_FeatureMatching(&context_, &value, &c.criteria), c.value);
    }
    ch_ResetFeatureContext(&point);
    EXPECT_EQ(point.code, 0);
    EXPECT_EQ(point.recordType, 0);
    EXPECT_EQ(point.attributeLength, 0);
}

TEST_F(MatchingTest, SegmentsAcrossTheMeridianTakeTheShortWay)
{
    // A map whose east edge is the 180th meridian.
    OpenMap(chartwriter::Map(CH2_MAX_X - 2000000, 0, CH2_MAX_X, 2000000, 1024, 1024), 14);
    const double perPixel = context_.zoom.metresPerPixelX;
    const NvMeterPos inside = {CH2_MAX_X - 1000, 1000};
    // The two positions lie 1000 m on either side of the meridian, so the short way is 2000 m.
    // Without the adjustment, b would land almost a whole world to the west of a.
    const NvMeterPos across = {-CH2_MAX_X + 1000, 1000};
    ChPixel a = {};
    ChPixel b = {};
    ASSERT_EQ(ch2_MeterToPixelOnSegment(&context_, &inside, &across, &a, &b), KTX_SUCCESS);
    // The tolerance of two pixels leaves room for rounding at both ends.
    EXPECT_NEAR((b.x - a.x) * perPixel, 2000.0, 2 * perPixel);
    const NvMeterPos pole = {0, CH2_MAX_Y + 1};
    EXPECT_EQ(ch2_MeterToPixelOnSegment(&context_, &inside, &pole, &a, &b), CH2_LATITUDE_RANGE);
    const NvMeterPos beyond = {CH2_MAX_X + 1, 0};
    EXPECT_EQ(ch2_MeterToPixelOnSegment(&context_, &beyond, &inside, &a, &b), CH2_LONGITUDE_RANGE);
}

TEST_F(MatchingTest, ViewSegmentsLongerThanHalfTheWorldMoveTheEndOutsideTheMap)
{
    OpenMap(MapWith({}), 14);
    // Half a world in view pixels at zoom 14 on this map (1/16 m a pixel).
    const int32_t half = static_cast<int32_t>(CH2_MAX_X / context_.zoom.metresPerPixelX / 16384);
    // Doubled from the truncated half, so world is a whole even number of pixels. The expected
    // results rest on a shift by exactly this amount.
    const int32_t world = 2 * half;
    struct Case {
        int32_t x1;
        int32_t x2;
        int32_t out1;
        int32_t out2;
    };
    // An end moves by one world when the two are more than half a world apart: 100 + world - 10
    // becomes 90, and -100 - world + 10 becomes -90. The end near the map stays, whichever
    // argument it is.
    const Case cases[] = {
        {100, 100 + world - 10, 100, 90},      // the second end lies off the map
        {100 + world - 10, 100, 90, 100},      // the first one does
        {-100 - world + 10, 100, -90, 100},
        {100, 200, 100, 200},                  // short: nothing moves
    };
    for (const Case& c : cases) {
        // The function changes both values in place, so it works on copies and the table keeps its
        // inputs.
        int32_t x1 = c.x1;
        int32_t x2 = c.x2;
        ASSERT_EQ(ch2_AdjustViewCoordsOnSegment(&context_, &x1, &x2), KTX_SUCCESS);
        EXPECT_EQ(x1, c.out1) << c.x1;
        EXPECT_EQ(x2, c.out2) << c.x2;
    }
}

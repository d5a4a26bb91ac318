// The object searches on written charts: nearest points, lines and areas in
// batches of ten, points by id, ordered named features, and source data.
#include "chart/tests/layer_fixture.h"

#include "chart/ch2_find_id.h"
#include "chart/ch2_s57.h"
#include "chart/ch2_search.h"
#include "chart/ch2_view.h"
#include "tools/chartwriter/class_attributes.h"

#include <cmath>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>;
constexpr uint8_t kPointLayer = 88;
constexpr uint8_t kLineLayer = 29;
constexpr uint8_t kAreaLayer = 26;

// Takes x and y in metres, so callers pass stored units through MetresX and MetresY first. Shape
// takes its rings in stored units instead. The named values are texts, numbers included: a unique
// id of 7 is given as "7".
chartwriter::FeaturePlan Point(uint8_t code, int32_t x, int32_t y, chartwriter::NamedValues named = {})
{
    chartwriter::FeaturePlan f;
    f.type = chartwriter::kPoint;
    f.code = code;
    f.x = x;
    f.y = y;
    f.named = std::move(named);
    return f;
}

// Each ring becomes one segment, and the box is set around the points of all rings together. A
// hole therefore belongs to the same feature and the same box as its outer ring.
chartwriter::FeaturePlan Shape(int type, uint8_t code, const std::vector<Points>& rings)
{
    chartwriter::FeaturePlan f;
    f.type = type;
    f.code = code;
    Points all;
    for (const Points& ring : rings) {
        f.segments.push_back(chartwriter::Segment(ring));
        all.insert(all.end(), ring.begin(), ring.end());
    }
    chartwriter::SetBox(all, &f);
    return f;
}

std::vector<chartwriter::FeatureItem> Items(const std::vector<chartwriter::FeaturePlan>& features)
{
    std::vector<chartwriter::FeatureItem> items;
    for (const auto& f : features) {
        items.push_back(chartwriter::Item(f));
    }
    return items;
}

uint8_t Class(const char* acronym) { return chartwriter::WriterClassCode(acronym); }

} // namespace

// The searches keep their position, filter and current batch in state_ between calls. One state
// thus serves a whole run of calls, and a test that wants a fresh search must make a first call
// with it.
class NearestSearchTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        state_ = std::make_unique<NearestSearch>();
        *state_ = NearestSearch{};
    }

    // Every feature a search delivers, first call to the end.
    template <typename Find>
    std::vector<FeatureInfo> All(Find find, KtxStatus* last = nullptr)
    {
        std::vector<FeatureInfo> found;
        FeatureInfo f = {};
        KtxStatus r;
        // The first pass asks with first = 1 and each later one with 0, which continues the same
        // search. The call stands before the size test, so r holds the status that ended the loop.
        // The bound of 100 ends the loop even if a search keeps delivering, and last is then
        // KTX_SUCCESS instead of an end status.
        for (int32_t first = 1; (r = find(&f, first)) == KTX_SUCCESS && found.size() < 100; first = 0) {
            found.push_back(f);
        }
        if (last) {
            *last = r;
        }
        return found;
    }

    // Sets the position in stored units, the same units as the rings given to Shape. The distances
    // in the list are in these units too, so the expected values can be worked out directly from
    // the coordinates in the test.
    void At(int32_t storedX, int32_t storedY)
    {
        state_->x = MetresX(storedX);
        state_->y = MetresY(storedY);
    }

    std::unique_ptr<NearestSearch> state_;
};

// All twelve points lie 3 units from the position and the far one 7. The first batch holds codes
// 10 to 19, all at the same distance, so the second must pass over exactly those ten ties and go
// on with 20, 21 and then 30. Skipping by distance alone would lose 20 and 21; skipping nothing
// would return 10 again.
TEST_F(NearestSearchTest, TwelvePointsAtOneDistanceComeAsTenThenTwo)
{
    std::vector<chartwriter::FeaturePlan> points;
    for (int i = 0; i < 12; ++i) {
        // The twelve points differ in their code alone, so the codes found show which of the ties
        // came back and in which order.
        points.push_back(Point(static_cast<uint8_t>(10 + i), MetresX(1000), MetresY(1000)));
    }
    points.push_back(Point(30, MetresX(1010), MetresY(1000)));   // farther: last
    OpenMap(MapWith({LayerOf(kPointLayer, Items(points))}));
    At(1003, 1000);
    KtxStatus last = KTX_SUCCESS;
    const auto found = All([&](FeatureInfo* f, int32_t first) {
        return ch2_FindPoint(&context_, 0, f, state_.get(), first, 1, 1);
    }, &last);
    EXPECT_EQ(last, CH2_NO_MORE_FEATURES);
    ASSERT_EQ(found.size(), 13u);
    std::vector<int> codes;
    for (const auto& f : found) {
        codes.push_back(f.code);
    }
    // Every one of the twelve once (the ties keep their file order), then the far one.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(codes[i], 10 + i) << i;
    }
    EXPECT_EQ(codes[12], 30);
}

TEST_F(NearestSearchTest, ContinuingWithoutAFirstCallIsRefused)
{
    OpenMap(MapWith({LayerOf(kPointLayer, Items({Point(10, MetresX(1000), MetresY(1000))}))}));
    FeatureInfo f = {};
    // The state is still as SetUp left it, with no batch to continue from, and the call must say
    // so instead of reporting an ordinary end.
    EXPECT_EQ(ch2_FindPoint(&context_, 0, &f, state_.get(), 0, 1, 1), CH2_SEARCH_NOT_PREPARED);
    At(1000, 1000);
    EXPECT_EQ(ch2_FindPoint(&context_, 0, &f, state_.get(), 1, 1, 1), KTX_SUCCESS);
    // The map's one point has been returned, so continuing must end the search and not deliver the
    // same point a second time.
    EXPECT_EQ(ch2_FindPoint(&context_, 0, &f, state_.get(), 0, 1, 1), CH2_NO_MORE_FEATURES);
    // An empty map: nothing at a first call.
    OpenMap(MapWith({LayerOf(kPointLayer, {})}));
    EXPECT_EQ(ch2_FindPoint(&context_, 0, &f, state_.get(), 1, 1, 1), CH2_NO_MORE_FEATURES);
}

TEST_F(NearestSearchTest, LinesByBoxFootAndVertex)
{
    // A horizontal line from x 990 to 1010 at y 1005, one whose box misses
    // the position though it passes 2 pixels away, and a zero-length segment.
    OpenMap(MapWith({LayerOf(kLineLayer, Items({Shape(chartwriter::kLine, 40, {{{990, 1005}, {1010, 1005}}}),
                                                Shape(chartwriter::kLine, 41, {{{1002, 990}, {1002, 999}}}),
                                                Shape(chartwriter::kLine, 42, {{{1000, 1000}, {1000, 1000}}})}))}));
    At(1000, 1000);
    const auto mode0 = All([&](FeatureInfo* f, int32_t first) {
        return ch2_FindLine(&context_, 0, f, state_.get(), first, 1, 1, CH2_MODE_CONTAINS);
    });
    // Only the zero-length line's box holds the position, and its stream
    // is one point: a chunk without a segment is no candidate.
    EXPECT_TRUE(mode0.empty());

    // A line whose box holds the position: the foot of the perpendicular.
    OpenMap(MapWith({LayerOf(kLineLayer, Items({Shape(chartwriter::kLine, 40, {{{990, 990}, {1010, 1010}}}),
                                                Shape(chartwriter::kLine, 43, {{{995, 995}, {995, 1010}, {1010, 1010}}})}))}));
    At(1004, 1000);
    const auto feet = All([&](FeatureInfo* f, int32_t first) {
        return ch2_FindLine(&context_, 0, f, state_.get(), first, 1, 1, CH2_MODE_CONTAINS);
    });
    ASSERT_EQ(feet.size(), 2u);
    EXPECT_EQ(feet[0].code, 40);
    // (1004, 1000) onto y = x: the foot (1002, 1002), 2 * sqrt(2) away.
    EXPECT_NEAR(state_->list.distances[0], 2.8284, 1e-3);
    EXPECT_EQ(feet[1].code, 43);
    EXPECT_NEAR(state_->list.distances[1], 9.0, 1e-9);

    // Mode 1: vertices only, whatever the box.
    const auto vertices = All([&](FeatureInfo* f, int32_t first) {
        return ch2_FindLine(&context_, 0, f, state_.get(), first, 1, 1, CH2_MODE_BOX);
    });
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ(vertices[0].code, 43);
    EXPECT_NEAR(state_->list.distances[0], std::sqrt(81.0 + 25.0), 1e-9);
}

TEST_F(NearestSearchTest, AreasContainByParityAndHolesAreOutside)
{
    // Land with an island hole; a separate area far away.
    const Points outer = {{900, 900}, {1100, 900}, {1100, 1100}, {900, 1100}, {900, 900}};
    // The hole is a second ring of the same feature. A position inside it lies within two rings,
    // an even number, and so counts as outside the area.
    const Points hole = {{980, 980}, {1020, 980}, {1020, 1020}, {980, 1020}, {980, 980}};
    const Points far = {{1105, 1105}, {1115, 1105}, {1115, 1115}, {1105, 1115}, {1105, 1105}};
    OpenMap(MapWith({LayerOf(kAreaLayer, Items({Shape(chartwriter::kArea, 50, {outer, hole}),
                                                Shape(chartwriter::kArea, 51, {far})}))}));
    struct Case {
        int32_t x, y;
        std::vector<int> codes;
    };
    // (1000, 1000) is in the outer ring and the hole, so nothing is found. (950, 950) is in the
    // outer ring alone and gives 50, (1110, 1110) is in the separate square and gives 51, and
    // (800, 800) is in no ring. The empty lists also check that a search without a hit delivers no
    // nearest area in its place.
    const Case cases[] = {{1000, 1000, {}}, {950, 950, {50}}, {1110, 1110, {51}}, {800, 800, {}}};
    for (const Case& c : cases) {
        At(c.x, c.y);
        const auto found = All([&](FeatureInfo* f, int32_t first) {
            return ch2_FindArea(&context_, 0, f, state_.get(), first, 1, 1, CH2_MODE_CONTAINS);
        });
        std::vector<int> codes;
        for (const auto& f : found) {
            codes.push_back(f.code);
        }
        EXPECT_EQ(codes, c.codes) << c.x << ", " << c.y;
    }
    // Mode 1: the nearest box, one candidate.
    At(1000, 1000);
    const auto boxes = All([&](FeatureInfo* f, int32_t first) {
        return ch2_FindArea(&context_, 0, f, state_.get(), first, 1, 1, CH2_MODE_BOX);
    });
    // Unlike the line search in this mode, which returned both lines in order of distance, the
    // area search delivers a single feature.
    ASSERT_EQ(boxes.size(), 1u);
    // The box of area 50 runs from 900 to 1100 and holds the position, although the position is in
    // the hole and the search by containment found nothing here. The box of area 51 starts at
    // 1105.
    EXPECT_EQ(boxes[0].code, 50);
}

TEST_F(NearestSearchTest, AFilterOfClassAndId)
{
    const uint8_t lights = Class("LIGHTS");
    OpenMap(MapWith({LayerOf(kPointLayer, Items({Point(lights, MetresX(1000), MetresY(1000), {{"uniqid", "7"}}),
                                                 Point(lights, MetresX(1001), MetresY(1000), {{"uniqid", "8"}}),
                                                 Point(Class("FOGSIG"), MetresX(1000), MetresY(1001)), }))}));
    At(1000, 1000);
    // The members are class, unique id and a rule for the kinds of point. The light with id 7 lies
    // exactly at the position but fails on its id, and the fog signal fails on its class. That
    // leaves the light one unit away, so the filter must work before the nearest is chosen.
    state_->filter = FeatureCriteria{lights, 8, 2};
    const auto found = All([&](FeatureInfo* f, int32_t first) {
        return ch2_FindPoint(&context_, 0, f, state_.get(), first, 1, 1);
    });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].x, MetresX(1001));
}

// ---- Points by id ----

class FindByIdTest : public LayerTest {
protected:
    // Writes one map with ids 1, 2 and 3 at stored x 1010, 1020 and 1030, so the x of a result
    // tells which id was found. The directory can be loaded only after OpenMap, because it is read
    // from the chart in that slot.
    void SetUp() override
    {
        LayerTest::SetUp();
        const uint8_t code = Class("LNDMRK");
        std::vector<chartwriter::FeaturePlan> points;
        for (int i = 1; i <= 3; ++i) {
            points.push_back(Point(code, MetresX(1000 + 10 * i), MetresY(1000), {{"uniqid", std::to_string(i)}}));
        }
        OpenMap(MapWith({LayerOf(kPointLayer, Items(points))}));
        directory_ = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory_.get());
        int32_t count = 0;
        ASSERT_EQ(ch2_LoadMapDirectory(kSlot, directory_.get(), &count), KTX_SUCCESS);
        result_ = std::make_unique<Ch2FoundPoints>();
        *result_ = Ch2FoundPoints{};
    }

    std::unique_ptr<MapDirectory> directory_;
    std::unique_ptr<Ch2FoundPoints> result_;
    MapContext map_ = {};
};

TEST_F(FindByIdTest, OneInTheChartOrInAnArea)
{
    FeatureInfo f = {};
    ASSERT_EQ(ch2_FindPointByID(kSlot, directory_.get(), 2, &map_, &f), KTX_SUCCESS);
    EXPECT_EQ(f.x, MetresX(1020));
    // The search also fills the map context with the map in which it found the point, so the
    // caller can go on reading there.
    EXPECT_EQ(map_.header.slot, kSlot);
    EXPECT_EQ(ch2_FindPointByID(kSlot, directory_.get(), 9, &map_, &f), CH2_ID_NOT_FOUND);
    // The directory still describes the chart in kSlot. Id 2 exists there, but asking for another
    // slot must not find it.
    EXPECT_EQ(ch2_FindPointByID(kSlot + 1, directory_.get(), 2, &map_, &f), CH2_ID_NOT_FOUND);
    // In an area that holds id 3 but not id 1.
    EXPECT_EQ(ch2_FindPointByIDInArea(kSlot, MetresX(1025), MetresY(990), MetresX(1040), MetresY(1010),
                                      directory_.get(), 3, &map_, &f),
              KTX_SUCCESS);
    EXPECT_EQ(f.x, MetresX(1030));
    EXPECT_EQ(ch2_FindPointByIDInArea(kSlot, MetresX(1025), MetresY(990), MetresX(1040), MetresY(1010),
                                      directory_.get(), 1, &map_, &f),
              CH2_ID_NOT_FOUND);
}

// Ch2FoundPoints collects over several calls: a call stores its finds from index count on and
// raises count by the number stored. The caller sets count back to 0 to start anew.
TEST_F(FindByIdTest, SeveralCountWhatWasStored)
{
    const int32_t l = MetresX(900), b = MetresY(900), r = MetresX(1100), t = MetresY(1100);
    // Three of five ids found: the count says three.
    const uint32_t ids[] = {1, 5, 3, 2, 4};
    EXPECT_EQ(ch2_FindPointByMultipeIDsInArea(kSlot, l, b, r, t, directory_.get(), ids, 5, result_.get()),
              KTX_SUCCESS);
    // Ids 5 and 4 do not exist. They leave no gaps in the arrays and do not turn the call into a
    // failure, since other ids were found.
    EXPECT_EQ(result_->count, 3);
    EXPECT_EQ(result_->features[0].x, MetresX(1010));
    EXPECT_EQ(result_->maps[0].header.slot, kSlot);
    // From a count of 3 on: the next found goes to index 3.
    const uint32_t more[] = {2};
    EXPECT_EQ(ch2_FindPointByMultipeIDsInArea(kSlot, l, b, r, t, directory_.get(), more, 1, result_.get()),
              KTX_SUCCESS);
    // Id 2 was already among the first three finds and is stored again: the search does not
    // compare new finds with the ones it already holds.
    EXPECT_EQ(result_->count, 4);
    EXPECT_EQ(result_->features[3].x, MetresX(1020));
    // Nothing found from a count of 0.
    result_->count = 0;
    const uint32_t none[] = {9};
    EXPECT_EQ(ch2_FindPointByMultipeIDsInArea(kSlot, l, b, r, t, directory_.get(), none, 1, result_.get()),
              CH2_ID_NOT_FOUND);
    EXPECT_EQ(result_->count, 0);
}

// ---- Ordered features ----

class OrderedFeaturesTest : public LayerTest {
protected:
    // Room for eight items, of which a search fills seven before it reports a full list.
    static constexpr int kCapacity = 8;

    // A chart of maps, each with the named points (name, stored x, stored y).
    void Open(const std::vector<std::vector<std::tuple<std::string, int, int>>>& maps, uint32_t level1 = 3,
              uint32_t level2 = 3)
    {
        chartwriter::ChartPlan plan;
        chartwriter::TextBlockPlan block;
        block.first = 10;
        block.last = 100;
        uint16_t id = 10;
        const uint8_t code = Class("SEAARE");
        for (const auto& points : maps) {
            std::vector<chartwriter::FeaturePlan> features;
            for (const auto& [name, x, y] : points) {
                // Each point gets a text id of its own, even where two names are equal. The name
                // goes into the text block under that id and the feature carries just the number,
                // so the search has to look the text up, and repeats must be recognised by their
                // text and place and not by their id.
                block.entries.push_back({id, chartwriter::Bytes(name)});
                features.push_back(Point(code, MetresX(x), MetresY(y), {{"OBJNAM", std::to_string(id)}}));
                ++id;
            }
            // The layer number is derived from the class, as a search by class expects the feature
            // in the layer that belongs to it.
            chartwriter::MapPlan map = MapWith({LayerOf(ch2_GetS57CodeLayerNumberFromNumber(code), Items(features))});
            map.level1 = level1;
            map.level2 = level2;
            plan.maps.push_back(map);
        }
        // The language is built after the loop because the block is copied here; entries added
        // later would not reach the chart.
        plan.languages = {chartwriter::Language("EN", 0, {block})};
        OpenPlan(plan);
    }

    // Opens the chart, its map directory and an empty list.
    void OpenPlan(const chartwriter::ChartPlan& plan)
    {
        // A test may open several charts in turn in the same slot, so the one before is closed
        // first. The directory and the list are renewed with it, as their contents belong to the
        // old chart.
        cha_CloseChartFile();
        OpenChart(kSlot, plan);
        directory_ = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory_.get());
        int32_t count = 0;
        ASSERT_EQ(ch2_LoadMapDirectory(kSlot, directory_.get(), &count), KTX_SUCCESS);
        // The list works in arrays owned by the fixture, here with the full pool and a count of 0.
        // Its items stay valid while the fixture lives and the list is not set up again.
        list_ = OrderedFeatureList{pool_, sizeof pool_, pool_, items_, kCapacity, 0};
    }

    // The area from 0 to 4000 stored units holds every point that the tests give to Open, so a
    // missing item comes from levels, repeats or a full list and not from its position.
    KtxStatus Search(uint16_t filter = CH2_NO_FILTER_ATTRIBUTE, uint8_t value = 0)
    {
        const NvMeterPos low = {MetresX(0), MetresY(0)}, high = {MetresX(4000), MetresY(4000)};
        return ch2_GetOrderedFeaturesInArea(directory_.get(), Class("SEAARE"), GetAttributeCodeNumberFromText("OBJNAM"),
                                            filter, value, &low, &high, &list_);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < list_.count; ++i) {
            // The x is given as a distance from stored 0 in metres. A point at stored x 30 reads
            // as its name, an @ and 30 * kStored.
            names.push_back(list_.items[i].name + std::string("@") + std::to_string(list_.items[i].x - MetresX(0)));
        }
        return names;
    }

    std::unique_ptr<MapDirectory> directory_;
    char pool_[256] = {};
    OrderedFeatureItem items_[kCapacity] = {};
    OrderedFeatureList list_ = {};
};

TEST_F(OrderedFeaturesTest, SortedWithoutRepeatsAcrossMaps)
{
    // Five points give four items. The second map repeats "Bay" at (10, 10), which is dropped,
    // while "bay" at x 5 stays because its place differs. Upper and lower case count as equal in
    // the order, so x decides between the two and "bay" at 5 precedes "Bay" at 10.
    Open({{{"Bay", 10, 10}, {"anchor", 30, 10}, {"bay", 5, 10}}, {{"Bay", 10, 10}, {"Cove", 20, 10}}});
    ASSERT_EQ(Search(), KTX_SUCCESS);
    const int32_t s = kStored;
    EXPECT_EQ(Names(), (std::vector<std::string>{"anchor@" + std::to_string(30 * s), "bay@" + std::to_string(5 * s),
                                                 "Bay@" + std::to_string(10 * s), "Cove@" + std::to_string(20 * s)}));
}

TEST_F(OrderedFeaturesTest, MapsOfOtherLevelsAreSkipped)
{
    // Open's default is 3 for both levels. Here the first level differs and below the second, so
    // either one is enough to leave a map out. The search still succeeds, with an empty list.
    Open({{{"Bay", 10, 10}}}, 2, 3);
    ASSERT_EQ(Search(), KTX_SUCCESS);
    EXPECT_EQ(list_.count, 0);
    Open({{{"Bay", 10, 10}}}, 3, 4);
    ASSERT_EQ(Search(), KTX_SUCCESS);
    EXPECT_EQ(list_.count, 0);
}

TEST_F(OrderedFeaturesTest, FullListsAndWrongAttributes)
{
    std::vector<std::tuple<std::string, int, int>> many;
    for (int i = 0; i < 10; ++i) {
        // The names run from Name9 down to Name0 in the file, the reverse of their sorted order.
        // This makes it visible whether a list was sorted: of the seven items stored, a sorted
        // list would begin with Name3.
        many.emplace_back("Name" + std::to_string(9 - i), 10 + i, 10);
    }
    Open({many});
    EXPECT_EQ(Search(), CH2_ORDERED_ITEMS_FULL);
    EXPECT_EQ(list_.count, kCapacity - 1);
    // Returned unsorted: in file order.
    EXPECT_STREQ(list_.items[0].name, "Name9");
    // A pool too small for the names.
    list_ = OrderedFeatureList{pool_, 12, pool_, items_, kCapacity, 0};
    EXPECT_EQ(Search(), CH2_ORDERED_POOL_FULL);
    // Each name takes five characters and a closing zero. Two names fill the 12 bytes exactly, and
    // the third finds no room.
    EXPECT_EQ(list_.count, 2);
    // The name must be a text, the filter an enumeration or a list.
    const NvMeterPos low = {0, 0}, high = {1, 1};
    // COLOUR is not a text attribute, so the call is refused with a status of its own and does not
    // pass for a search that found nothing.
    EXPECT_EQ(ch2_GetOrderedFeaturesInArea(directory_.get(), 1, GetAttributeCodeNumberFromText("COLOUR"), 0xFFFF, 0,
                                           &low, &high, &list_),
              CH2_NAME_NOT_TEXT);
    EXPECT_EQ(Search(GetAttributeCodeNumberFromText("OBJNAM")), CH2_FILTER_NOT_ENUM);
}

TEST(RectanglesAcrossTheMeridian, InsideAndIntersecting)
{
    // A low x above the high x marks a rectangle across the meridian. A position is then inside
    // when its x is at least the low or at most the high one: 20030000 passes the first test,
    // -20030000 the second, and 0 neither. The y range is compared as usual.
    const NvMeterPos low = {20000000, 0}, high = {-19900000, 100};   // across 180 degrees
    EXPECT_EQ(ch2_IsInsideRect(&low, &high, 20030000, 50), 1);
    EXPECT_EQ(ch2_IsInsideRect(&low, &high, -20030000, 50), 1);
    EXPECT_EQ(ch2_IsInsideRect(&low, &high, 0, 50), 0);
    EXPECT_EQ(ch2_IsInsideRect(&low, &high, 20030000, 101), 0);
    const NvMeterPos plainLow = {0, 0}, plainHigh = {100, 100};
    // The edges belong to the rectangle: 100 is inside and 101 is not.
    EXPECT_EQ(ch2_IsInsideRect(&plainLow, &plainHigh, 100, 100), 1);
    EXPECT_EQ(ch2_IsInsideRect(&plainLow, &plainHigh, 101, 100), 0);
    // The east box overlaps the part from 20000000 upwards, the west box lies in the part up to
    // -19900000, and the plain box around 0 touches neither part.
    const NvMeterPos eastLow = {19990000, 0}, eastHigh = {20010000, 100};
    const NvMeterPos westLow = {-20030000, 0}, westHigh = {-20000000, 100};
    EXPECT_EQ(ch2_IsBoundsIntersecting(&low, &high, &eastLow, &eastHigh), 1);
    EXPECT_EQ(ch2_IsBoundsIntersecting(&low, &high, &westLow, &westHigh), 1);
    EXPECT_EQ(ch2_IsBoundsIntersecting(&low, &high, &plainLow, &plainHigh), 0);
    EXPECT_EQ(ch2_IsBoundsIntersecting(&plainLow, &plainHigh, &plainLow, &plainHigh), 1);
}

TEST(OrderedKeys, CaseThenXThenY)
{
    char a[] = "Bay", b[] = "bay", c[] = "Cove";
    // The members stand in the order y, x, name. The first item is therefore at x 10, y 5, and the
    // last at x 9, y 5.
    const OrderedFeatureItem items[] = {{5, 10, a}, {4, 10, b}, {0, 0, c}, {5, 9, b}};
    EXPECT_EQ(ch2_OrderKeycmp(&items[0], &items[1]), 1);   // same x: by y
    EXPECT_EQ(ch2_OrderKeycmp(&items[3], &items[0]), -1);  // by x
    EXPECT_EQ(ch2_OrderKeycmp(&items[0], &items[2]), -1);
    EXPECT_EQ(ch2_OrderKeycmp(&items[0], &items[0]), 0);
    OrderedFeatureItem sorted[] = {items[2], items[0], items[1], items[3]};
    // Both bounds are included, so 3 is the index of the last of the four items and not their
    // number.
    quicksort(sorted, 0, 3);
    EXPECT_EQ(sorted[0].x, 9);
    EXPECT_EQ(sorted[1].y, 4);
    // This compares the pointers and not the texts: sorting moves whole items, and each keeps
    // pointing to its own name.
    EXPECT_EQ(sorted[3].name, c);
}

// ---- Source data ----

class SourceDataTest : public ChartTest {
protected:
    void Open(const chartwriter::ChartPlan& plan) { OpenChart(1, plan); }
    SourceDataCtx context_ = {};
};

TEST_F(SourceDataTest, EntriesAndACoveredAreaInThreeCalls)
{
    chartwriter::ChartPlan plan;
    chartwriter::SourcePlan first;
    first.id = 11;
    // Four different bytes, so a value read in the wrong byte order cannot pass. The marked fields
    // lie at different indexes to show a shifted entry as well.
    first.values[2] = 0x01020304;
    first.texts[1] = 77;
    first.words3[2] = 0xBEEF;
    std::vector<uint32_t> area(300);
    for (uint32_t i = 0; i < 300; ++i) {
        // Every word differs, so the comparison of the whole area at the end shows a block that
        // was lost, repeated or out of order.
        area[i] = 1000 + i;
    }
    first.coveredArea = area;
    chartwriter::SourcePlan second;
    second.id = 12;
    second.byte1 = 9;
    plan.sources = {first, second};
    Open(plan);
    ASSERT_EQ(ch2_LoadSourceDataContext(1, &context_), KTX_SUCCESS);
    SourceDataEntry e = {};
    ASSERT_EQ(ch2_GetSourceData(&context_, &e, 1), KTX_SUCCESS);
    EXPECT_EQ(e.id, 11);
    EXPECT_EQ(e.values[2], 0x01020304u);
    EXPECT_EQ(e.texts[1], 77);
    EXPECT_EQ(e.words3[2], 0xBEEF);
    // Word 0 receives the number of words delivered and the words themselves follow, hence the one
    // extra element.
    std::vector<uint32_t> words(1 + CH2_COVERED_AREA_WORDS);
    std::vector<uint32_t> read;
    // 300 words come as 128, 128 and 44. CH2_MORE says that words remain, so the last block is the
    // one that returns KTX_SUCCESS.
    const KtxStatus expected[] = {CH2_MORE, CH2_MORE, KTX_SUCCESS};
    const uint32_t counts[] = {128, 128, 44};
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(ch2_GetSourceCoveredArea(&context_, words.data()), expected[call]) << call;
        EXPECT_EQ(words[0], counts[call]) << call;
        read.insert(read.end(), words.begin() + 1, words.begin() + 1 + words[0]);
    }
    EXPECT_EQ(read, area);
    ASSERT_EQ(ch2_GetSourceData(&context_, &e, 0), KTX_SUCCESS);
    EXPECT_EQ(e.id, 12);
    EXPECT_EQ(e.byte1, 9);
    EXPECT_EQ(ch2_GetSourceCoveredArea(&context_, words.data()), KTX_SUCCESS);
    // A source without a covered area is no error: the call succeeds with a count of 0.
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(ch2_GetSourceData(&context_, &e, 0), CH2_NO_FURTHER_SOURCE);
    // Asking again at the end gives the same answer; the context does not wrap round to the first
    // entry.
    EXPECT_EQ(ch2_GetSourceData(&context_, &e, 0), CH2_NO_FURTHER_SOURCE);
    // By id, from the start.
    ASSERT_EQ(ch2_GetSpecificSourceData(&context_, &e, 11), KTX_SUCCESS);
    EXPECT_EQ(e.id, 11);
    EXPECT_EQ(ch2_GetSpecificSourceData(&context_, &e, 13), CH2_NO_FURTHER_SOURCE);
    // An id of 0 is refused as a search that was not prepared, in contrast to 13, which is looked
    // for and not found.
    EXPECT_EQ(ch2_GetSpecificSourceData(&context_, &e, 0), CH2_SEARCH_NOT_PREPARED);
}

TEST_F(SourceDataTest, NoSourceDataAndDamage)
{
    Open(chartwriter::ChartPlan{});
    EXPECT_EQ(ch2_LoadSourceDataContext(1, &context_), CH2_NO_SOURCE_DATA);
    // A failed load leaves the slot at -1, which marks the context as unusable, and both read
    // functions then refuse it.
    EXPECT_EQ(context_.slot, -1);
    uint32_t words[1 + CH2_COVERED_AREA_WORDS];
    EXPECT_EQ(ch2_GetSourceCoveredArea(&context_, words), CH2_SEARCH_NOT_PREPARED);
    SourceDataEntry e = {};
    EXPECT_EQ(ch2_GetSourceData(&context_, &e, 1), CH2_SEARCH_NOT_PREPARED);
    // An area whose byte count runs past its record stays within it.
    chartwriter::ChartPlan plan;
    chartwriter::SourcePlan source;
    source.id = 1;
    source.coveredArea = std::vector<uint32_t>{1, 2, 3, 4};
    // The record states 60000 bytes, which would be 15000 words, but holds four words of 16 bytes.
    // The reader must go by the record's real end and deliver four.
    source.statedAreaBytes = 60000;
    plan.sources = {source};
    cha_CloseChartFile();
    Open(plan);
    ASSERT_EQ(ch2_LoadSourceDataContext(1, &context_), KTX_SUCCESS);
    ASSERT_EQ(ch2_GetSourceData(&context_, &e, 1), KTX_SUCCESS);
    EXPECT_EQ(ch2_GetSourceCoveredArea(&context_, words), KTX_SUCCESS);
    EXPECT_EQ(words[0], 4u);
    // A slot without a chart.
    EXPECT_NE(ch2_LoadSourceDataContext(7, &context_), KTX_SUCCESS);
}

TEST_F(OrderedFeaturesTest, AnAreaAcrossTheMeridianFindsPointsOnBothSides)
{
    const uint8_t code = Class("SEAARE");
    chartwriter::TextBlockPlan block = chartwriter::Block(10, 20, {{10, chartwriter::Bytes("East")},
                                                                   {11, chartwriter::Bytes("West")},
                                                                   {12, chartwriter::Bytes("Far")}});
    const int32_t y = 1000000;
    // The west edge is 19990000 and the east edge -19980000, so the map itself crosses the
    // meridian, as the search area does. The map is built by hand because Open offers no choice of
    // bounds, and its levels must both be 3 or the search would skip it.
    chartwriter::MapPlan map = chartwriter::Map(19990000, y - 100000, -19980000, y + 100000, 128, 256);
    map.level1 = 3;
    map.level2 = 3;
    map.layers = {LayerOf(ch2_GetS57CodeLayerNumberFromNumber(code),
                          Items({Point(code, 20030000, y, {{"OBJNAM", "10"}}), Point(code, -20030000, y, {{"OBJNAM", "11"}}),
                                 Point(code, 0, y, {{"OBJNAM", "12"}})}))};
    chartwriter::ChartPlan plan;
    plan.maps = {map};
    plan.languages = {chartwriter::Language("EN", 0, {block})};
    OpenPlan(plan);
    // East at 20030000 is beyond the low x and West at -20030000 is below the high x, so both are
    // inside. Far at 0 is between the two and stays out. A plain test of low <= x <= high would
    // find none of them.
    const NvMeterPos low = {20000000, y - 1000}, high = {-20000000, y + 1000};
    ASSERT_EQ(ch2_GetOrderedFeaturesInArea(directory_.get(), code, GetAttributeCodeNumberFromText("OBJNAM"),
                                           CH2_NO_FILTER_ATTRIBUTE, 0, &low, &high, &list_),
              KTX_SUCCESS);
    ASSERT_EQ(list_.count, 2);
    EXPECT_STREQ(list_.items[0].name, "East");
    EXPECT_STREQ(list_.items[1].name, "West");
}

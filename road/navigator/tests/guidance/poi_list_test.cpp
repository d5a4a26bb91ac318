// The nearest-POI list over a scripted map data reader.
#include "road/navigator/CPoiList.h"
#include "road/navigator/tests/guidance/guidance_fakes.h"

#include <gtest/gtest.h>

namespace {

class PoiList : public ::testing::Test {
protected:
    // The fakes are shared by all tests, so without this reset the request logs and use case ids
    // checked below would carry over from an earlier test.
    void SetUp() override { fakes_Reset(); }
};

TEST_F(PoiList, SettingsKeepTheirDefaultsForZero)
{
    CPoiList list;
    list.SetRadius(0);
    list.SetMaxCount(0);
    EXPECT_EQ(list.searchRadius, 20000);
    EXPECT_EQ(list.maxCount, 3);
    list.SetRadius(500);
    list.SetMaxCount(5);
    list.Search("pois", 1, 2, 9);
    // The maximum count 5 comes before Search's last argument 9, and the radius 500 ends the
    // request.
    EXPECT_EQ(fakes().radiusRequests.back(), "0 pois 1 2 5 9 500");
}

TEST_F(PoiList, EntriesWithNamesPositionsAndRoads)
{
    fakes().radiusFound = {41, 42, 43};
    // Id 41 checks that padding is trimmed; the all-blank name of 42 and the missing one of 43
    // both end as "Unnamed POI".
    fakes().names = {{41, "  Fuel  "}, {42, "   "}};
    fakes().locations = {{41, {100, 200}}, {42, {300, 400}}};
    // Roads are keyed by position. Id 43 has no location, so it gets (-1, -1) and the road is
    // still looked up there; (300, 400) has no entry, so 42 gets "Unnamed".
    fakes().nearestRoads = {{{100, 200}, "Main Street"}, {{-1, -1}, "nowhere"}};
    CPoiList list;
    ASSERT_EQ(list.Search("pois", 7, 8, 3), 1);
    ASSERT_EQ(list.GetCount(), 3);
    struct Expected {
        int32_t id, x, y;
        const char* name;
        const char* road;
    };
    const Expected expected[] = {{41, 100, 200, "Fuel", "Main Street"},
                                 {42, 300, 400, "Unnamed POI", "Unnamed"},
                                 {43, -1, -1, "Unnamed POI", "nowhere"}};
    for (uint16_t k = 0; k < 3; ++k) {
        POIINFO poi;
        ASSERT_EQ(list.GetPoi(k, &poi), 1);
        EXPECT_EQ(poi.poiId, expected[k].id);
        EXPECT_EQ(poi.x, expected[k].x);
        EXPECT_EQ(poi.y, expected[k].y);
        EXPECT_EQ(poi.name, expected[k].name);
        EXPECT_EQ(poi.roadName, expected[k].road);
    }
    // Each name asked alone, in the shared use case.
    EXPECT_EQ(fakes().nameRequests, (std::vector<std::vector<int32_t>>{{41}, {42}, {43}}));
    POIINFO untouched;
    untouched.name = "kept";
    // An index equal to the count is already out of range and must leave the caller's struct
    // alone.
    EXPECT_EQ(list.GetPoi(3, &untouched), 0);
    EXPECT_EQ(untouched.name, "kept");
    std::vector<int32_t> ids{9};
    // Ids are appended, so the 9 already in the vector stays in front.
    list.GetIds(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{9, 41, 42, 43}));
}

TEST_F(PoiList, NothingFoundAndUseCases)
{
    {
        CPoiList list;
        fakes().radiusFound = {41};
        ASSERT_EQ(list.Search("pois", 1, 1, 3), 1);
        // Nothing of the category around the second point; then a search
        // that cannot run.
        fakes().radiusFound.clear();
        // An empty result still drops the earlier entry and moves the centre to the new point.
        EXPECT_EQ(list.Search("pois", 50, 60, 3), 0);
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(list.centreX, 50);
        EXPECT_EQ(list.centreY, 60);
        fakes().radiusFound = {41};
        // The reader still offers id 41 here, but a failed request must not put it in the list.
        fakes().radiusResult = 0;
        EXPECT_EQ(list.Search("pois", 5, 6, 3), 0);
        EXPECT_EQ(list.GetCount(), 0);
        std::vector<int32_t> ids{1, 2};
        list.GetIds(ids);
        EXPECT_EQ(ids, (std::vector<int32_t>{1, 2}));
        // Each search released the use case before.
        EXPECT_EQ(fakes().registered, (std::vector<int32_t>{0, 1, 2}));
        // Use case 2 is still held by the list and is released only when the list is destroyed at
        // the end of the block.
        EXPECT_EQ(fakes().released, (std::vector<int32_t>{0, 1}));
    }
    EXPECT_EQ(fakes().released, (std::vector<int32_t>{0, 1, 2}));
    {
        // A list that never searched holds no use case, so its destruction must add no release.
        CPoiList never;
    }
    EXPECT_EQ(fakes().released.size(), 3u);
}

} // namespace

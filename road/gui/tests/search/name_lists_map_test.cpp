// The name lists over a written road map and the real readers: countries,
// cities by travel mode, a street's segments and house numbers, the
// house-number point on a segment's shape, and the cross streets through a
// recording router (tests/search/search_map_calls.cpp).
#include "road/gui/NameLists.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/search/search_map_calls.h"
#include "road/mapreader/tests/reader_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Names = std::vector<MYSTRING>;
using Ids = std::vector<int32_t>;

constexpr roadmapwriter::Point kCrossing{2050, 5040};

class NameListsMap : public readermap::ReaderMapTest {
protected:
    void SetUp() override
    {
        ReaderMapTest::SetUp();
        roadmapwriter::MapDirectory map = readermap::ReaderMap(3);
        // Avaria's cities: Alba_r, Bormio and Castello_m of the first list,
        // Aldo_ and Bormio of the second.
        map.cities.lists[0] = {"Alba_r", "Bormio", "Castello_m", "Dorf", "Erlen"};
        map.cities.lists[1] = {"Aldo_", "Bormio", "Faro"};
        // Via Lunga (4) starts where Via Roma's first segment (2) ends.
        for (roadmapwriter::Object& road : map.themes[0].theme.objects) {
            if (road.id == 4) {
                road.parts = {{kCrossing, {kCrossing.x + 50, kCrossing.y + 40}}};
            }
        }
        OpenMap(map);
        g_StreetDetail = STREETDETAIL{};
        SearchRouter() = RecordingRouter{};
    }
    void TearDown() override
    {
        wm_SetSetupMode(3);
        ReaderMapTest::TearDown();
    }
};

TEST_F(NameListsMap, CountriesAndTheCitiesOfATravelMode)
{
    Names names = {"stale"};
    Ids first = {9};
    Ids second = {9};
    EXPECT_TRUE(namelist_BuildCountries(names, first, second));
    EXPECT_EQ(names, (Names{"Avaria", "Belmonte"}));
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 2u);

    struct Case {
        int32_t mode;
        Names cities;
    };
    const Case cases[] = {
        {6, {"Alba_r"}},
        {5, {"Castello_m"}},
        {7, {"Castello_m"}},
        {3, {"Aldo_", "Bormio", "Bormio"}},   // marked names dropped; a last underscore stays
        {4, {"Aldo_", "Bormio", "Bormio"}},
    };
    for (const Case& c : cases) {
        wm_SetSetupMode(c.mode);
        Ids ids;
        EXPECT_EQ(namelist_BuildForCity("Avaria", names, ids), !c.cities.empty()) << c.mode;
        EXPECT_EQ(names, c.cities) << c.mode;
    }
    wm_SetSetupMode(3);
    Ids ids;
    EXPECT_FALSE(namelist_BuildForCity("Nowhere", names, ids));
    EXPECT_TRUE(names.empty());
}

TEST_F(NameListsMap, StreetSearchTracesTheTypedTexts)
{
    std::strcpy(g_KbdTypedText[0], "BOR");
    std::strcpy(g_KbdTypedText[1], "VIA");
    Names names;
    Ids ids;
    testing::internal::CaptureStdout();
    const int32_t count = namelist_BuildForStreetSearch("roads", names, ids, "Bormio");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Getting names for city :BOR\nOn Key:VIA\n"), std::string::npos) << out;
    EXPECT_EQ(count, static_cast<int32_t>(names.size()));
    EXPECT_EQ(ids.size(), names.size());
    // In the index's order, not sorted here.
    EXPECT_EQ(names, (Names{"Via Roma", "Via Lunga"}));
    std::memset(g_KbdTypedText, 0, sizeof g_KbdTypedText);
}

TEST_F(NameListsMap, SegmentsHouseNumbersAndTheirPoints)
{
    Names names = {"stale"};
    EXPECT_EQ(namelist_BuildForStreet("roads", "Via Roma", names, 1), 2);
    EXPECT_EQ(g_StreetDetail.segmentIds, (Ids{2, 3}));
    ASSERT_EQ(g_StreetDetail.segments.size(), 2u);
    EXPECT_EQ(names, (Names{"A", ""}));

    Names numbers;
    const int32_t listed = namelist_BuildHouseNumbers(numbers);
    EXPECT_EQ(listed, static_cast<int32_t>(numbers.size()));
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_FALSE(numbers.empty());

    // "Anywhere": the middle of the last segment, (2500, 5000) to (2550, 5040).
    tagVERTEX point{-1, -1};
    EXPECT_TRUE(namelist_LocateHouseNumber("roads", "", &point));
    EXPECT_EQ(point.x, 2525);
    EXPECT_EQ(point.y, 5020);
    // A number on no segment leaves the point alone.
    point = {-1, -1};
    EXPECT_FALSE(namelist_LocateHouseNumber("roads", "999", &point));
    EXPECT_EQ(point.x, -1);
    // A listed number lies on the first segment, (2000, 5000) to (2050, 5040).
    ASSERT_FALSE(numbers.empty());
    EXPECT_TRUE(namelist_LocateHouseNumber("roads", numbers.front(), &point)) << numbers.front();
    EXPECT_GE(point.x, 2000);
    EXPECT_LE(point.x, 2050);

    // A new street replaces the state wholly.
    EXPECT_EQ(namelist_BuildForStreet("roads", "Nothing Street", names, 1), 0);
    EXPECT_TRUE(g_StreetDetail.segments.empty());
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(namelist_BuildHouseNumbers(numbers), 0);
    EXPECT_FALSE(namelist_LocateHouseNumber("roads", "", &point));
}

TEST_F(NameListsMap, CrossStreetsNamedUniqueAndSorted)
{
    Names names;
    ASSERT_EQ(namelist_BuildForStreet("roads", "Via Roma", names, 1), 2);
    // Via Lunga, an id of no name in the city, and Via Lunga again.
    SearchRouter().answer = {4, 99, 4};
    Ids ids;
    EXPECT_EQ(namelist_BuildCrossStreets(1, "roads", names, ids), 1);
    EXPECT_EQ(names, (Names{"Via Lunga"}));
    EXPECT_EQ(ids, (Ids{4}));
    EXPECT_EQ(SearchRouter().givenLinks, (Ids{2, 3}));

    // No segments: the router is not asked.
    g_StreetDetail = STREETDETAIL{};
    SearchRouter() = RecordingRouter{};
    EXPECT_EQ(namelist_BuildCrossStreets(1, "roads", names, ids), 0);
    EXPECT_EQ(SearchRouter().calls, 0);
}

TEST_F(NameListsMap, CrossingPointIsTheEndTheStreetsShare)
{
    Names names;
    ASSERT_EQ(namelist_BuildForStreet("roads", "Via Roma", names, 1), 2);
    struct Case {
        int32_t crossStreet;
        bool found;
        tagVERTEX point;
    };
    const Case cases[] = {
        {4, true, {kCrossing.x, kCrossing.y}},   // Via Lunga meets segment 2's far end
        {1, false, {-1, -1}},                    // Corso meets neither segment
        {77, false, {-1, -1}},                   // no such road
    };
    for (const Case& c : cases) {
        tagVERTEX point{-1, -1};
        EXPECT_EQ(namelist_FindCrossingPoint("roads", c.crossStreet, &point), c.found) << c.crossStreet;
        EXPECT_EQ(point.x, c.point.x) << c.crossStreet;
        EXPECT_EQ(point.y, c.point.y) << c.crossStreet;
    }
    // The street's own segments are looked through in order: with only the
    // second one, the crossing is not found.
    g_StreetDetail.segmentIds = {3};
    tagVERTEX point{-1, -1};
    EXPECT_FALSE(namelist_FindCrossingPoint("roads", 4, &point));
}

TEST_F(NameListsMap, CrossStreetBufferHoldsTheRoutersRoom)
{
    // A street of more segments than a 16-bit count holds: the router gets
    // 32767 of them and room for its ten links each, which it fills.
    g_StreetDetail.segmentIds.assign(40000, 2);
    g_StreetDetail.segments.resize(40000);
    SearchRouter().fillRoom = true;
    SearchRouter().answer = {4};
    Names names;
    Ids ids;
    EXPECT_EQ(namelist_BuildCrossStreets(1, "roads", names, ids), 1);
    EXPECT_EQ(SearchRouter().givenCount, 32767);
    EXPECT_EQ(names, (Names{"Via Lunga"}));
}

}  // namespace

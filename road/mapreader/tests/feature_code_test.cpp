// Feature codes split by the map data version, and name trimming.
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/NameText.h"
#include "road/mapreader/tests/map_fixture.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each case goes through the open map: its version is written into a city table, the map is opened
// again, and both functions then split by that version. In the decimal coding 123 drops its
// hundreds and gives class 20, subtype 3, while 100 and 200 give class 100. In the bit coding 0x65
// has 5 in its low five bits and 3 in the three above.
TEST(FeatureCode, BothCodings)
{
    struct Case {
        uint8_t version;
        uint32_t code, roadClass, subtype;
    } cases[] = {
        // Decimal (version 3 and lower, 0 while the map data is closed).
        {3, 123, 20, 3}, {3, 100, 100, 0}, {3, 57, 50, 7}, {3, 101, 0, 1}, {3, 199, 90, 9},
        {3, 200, 100, 0}, {3, 9, 0, 9},   {1, 45, 40, 5}, {0, 123, 20, 3},
        // Bit fields (above 3).
        {4, 0x65, 5, 3}, {4, 123, 27, 3}, {4, 0xFF, 31, 7}, {4, 0x1F, 31, 0}, {200, 0x20, 0, 1},
    };
    // The version is the first byte of the open map's "Cities.cty".
    char pattern[] = "/tmp/k5-codes-XXXXXX";
    // mkdtemp replaces the X's in place, so the array must be writable and holds the folder's real
    // path from here on.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    TestMap map(pattern);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "version " << int(c.version) << " code " << c.code);
        roadmapwriter::CityTable cities;
        cities.version = c.version;
        cities.lists = {{"Alba"}};
        cities.references = {0};
        const std::vector<uint8_t> file = roadmapwriter::BuildCityTable(cities);
        // The temporary stream closes at the end of this statement, so the new bytes are in the
        // file before Open reads it.
        std::ofstream(map.ConfigFolder() + "Cities.cty", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        // Version 0 is what the reader reports with no map open, so this case closes the map
        // instead.
        if (c.version == 0) {
            map.Close();
        } else {
            ASSERT_TRUE(map.Open({}, "[Themes]\nThemeCount=0\n"));
        }
        ASSERT_EQ(MAPDATAREADER_GetMapDataVersion(), c.version);
        EXPECT_EQ(road_class_of(c.code), c.roadClass);
        EXPECT_EQ(feature_subtype_of(c.code), c.subtype);
    }
    map.Close();
    std::filesystem::remove_all(pattern);
}

TEST(NameText, TrimsBlanksOnly)
{
    struct Case {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"  Main Street  ", "Main Street"}, {"   ", ""},         {"", ""},           {"Main", "Main"},
        {" a  b ", "a  b"},                 {"\tName \t", "\tName \t"}, {"x ", "x"}, {"\n y", "\n y"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // The text is trimmed in place and its new length returned; a tab at an end also keeps the
        // blanks behind it.
        EXPECT_EQ(trim_blanks(text), static_cast<int32_t>(std::string(c.trimmed).size())) << '"' << c.text << '"';
        EXPECT_EQ(text, c.trimmed);
    }
}

}  // namespace

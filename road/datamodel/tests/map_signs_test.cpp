// The road map's signs for the 3D view over a point-of-interest theme of
// the writer: symbols and labels of layers 58, 59 and 62 strictly inside
// the area, the capacity, a repeated area and names too long for a label.
#include "road/datamodel/tests/datamodel_test_support.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/NavSign.h"
#include "road/datamodel/tests/signs_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kLong(85, 'L');

// Objects inside the area (0, 0)-(1000, 1000) unless said.
const std::vector<SignPoi>& Pois()
{
    static const std::vector<SignPoi> pois = {
        {62, 100, 200, " Summit "},
        {58, 300, 300, ""},
        {59, 400, 400, "   "},        // blanks only: no label
        {59, 1000, 500, "Border"},     // on the border: no sign
        {58, 500, 0, "Border too"},
        {40, 600, 600, "Other layer"},
        {58, 700, 700, kLong},
        {59, 5000, 5000, "Far"},       // outside
    };
    return pois;
}

class MapSigns : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/k5-signs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        dm_ResetCalls();
        dm_Calls().mapVariables.DefaultPoiTheme = "signs";
        Write(Pois());
    }
    void TearDown() override
    {
        while (OpenMapData() != nullptr) {
            MAPDATAREADER_UnInitialise();
        }
        std::filesystem::remove_all(folder);
    }

    void Write(const std::vector<SignPoi>& pois)
    {
        std::string error;
        ASSERT_TRUE(WriteSignsMap(pois, 20000, folder, &error)) << error;
    }

    // Fills over the square (x0, y0)-(x1, y1) given by its corners.
    int32_t Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t capacity, int32_t* more)
    {
        const tagVERTEX corners[4] = {{x1, y0}, {x0, y0}, {x0, y1}, {x1, y1}};
        const VERTEX_LIST area{corners, 4};
        signs.assign(static_cast<size_t>(capacity) + 1, NAV_SIGN{});
        std::memset(signs.data(), 0x5A, signs.size() * sizeof(NAV_SIGN));
        int32_t count = capacity;
        EXPECT_EQ(FillSignsFromRoadMap(&area, signs.data(), &count, more), 1);
        return count;
    }

    std::string folder;
    std::vector<NAV_SIGN> signs;
};

TEST_F(MapSigns, PointsOfTheSignLayersInsideTheAreaGiveSymbolsAndLabels)
{
    int32_t more = 9;
    const int32_t count = Fill(0, 0, 1000, 1000, 100, &more);
    EXPECT_EQ(more, 0);
    ASSERT_EQ(count, 6);
    struct Expected {
        uint8_t kind;
        int32_t x, y;
        int32_t words[2];
        const char* text;
    };
    // Layers in the theme's order (58, 59, 62), objects in id order within
    // each.
    const Expected expected[] = {
        {88, 300, 300, {0, 65}, nullptr},
        {88, 700, 700, {0, 65}, nullptr},
        {16, 700, 700, {8, -8}, "long"},
        {88, 400, 400, {0, 66}, nullptr},
        {88, 100, 200, {0, 69}, nullptr},
        {16, 100, 200, {8, 4}, "Summit"},
    };
    for (int i = 0; i < count; ++i) {
        const NAV_SIGN& s = signs[i];
        const Expected& e = expected[i];
        EXPECT_EQ(s.kind, e.kind) << i;
        EXPECT_EQ(s.x, e.x) << i;
        EXPECT_EQ(s.y, e.y) << i;
        if (e.kind == NAV_SIGN_SYMBOL) {
            const bool summit = e.words[1] == 69;
            EXPECT_EQ(s.symbol[0], 0) << i;
            EXPECT_EQ(s.symbol[1], e.words[1]) << i;
            EXPECT_EQ(s.symbol[2], summit ? 6 : 8) << i;
            EXPECT_EQ(s.symbol[3], summit ? 2 : 8) << i;
        } else {
            EXPECT_EQ(s.label.words[0], e.words[0]) << i;
            EXPECT_EQ(s.label.words[1], e.words[1]) << i;
            // The last two words are not written.
            EXPECT_EQ(s.label.words[2], 0x5A5A5A5A) << i;
            if (std::string(e.text) == "long") {
                // 79 characters and the terminator.
                EXPECT_EQ(std::string(s.label.text), kLong.substr(0, 79)) << i;
            } else {
                EXPECT_STREQ(s.label.text, e.text) << i;
            }
        }
    }
    // The entry past the signs is not touched.
    EXPECT_EQ(signs[count].kind, 0x5A);
}

TEST_F(MapSigns, TheSameAreaFilledAgainGivesTheSameSigns)
{
    int32_t more = 0;
    ASSERT_EQ(Fill(0, 0, 1000, 1000, 100, &more), 6);
    const std::vector<NAV_SIGN> first(signs.begin(), signs.begin() + 6);
    ASSERT_EQ(Fill(0, 0, 1000, 1000, 100, &more), 6);
    EXPECT_EQ(std::memcmp(first.data(), signs.data(), 6 * sizeof(NAV_SIGN)), 0);
    // Another area, then the first again.
    EXPECT_EQ(Fill(0, 0, 350, 350, 100, &more), 3);   // 300,300 and the summit's two
    EXPECT_EQ(Fill(0, 0, 1000, 1000, 100, &more), 6);
}

TEST_F(MapSigns, AFullArrayStopsTheFillAndSaysSo)
{
    struct Case {
        int32_t capacity;
        int32_t count;   // as it comes back
        int32_t more;
    };
    const Case cases[] = {{6, 6, 1}, {3, 3, 1}, {2, 2, 1}, {7, 6, 0}};
    for (const Case& c : cases) {
        int32_t more = 9;
        EXPECT_EQ(Fill(0, 0, 1000, 1000, c.capacity, &more), c.count) << c.capacity;
        EXPECT_EQ(more, c.more) << c.capacity;
        EXPECT_EQ(signs[c.capacity].kind, 0x5A) << c.capacity;
    }
}

TEST_F(MapSigns, AnAreaWithoutFourCornersGivesNoSigns)
{
    const tagVERTEX corners[4] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    for (const int32_t n : {3, 5, 0}) {
        const VERTEX_LIST area{corners, n};
        NAV_SIGN sign{};
        int32_t count = 1, more = 7;
        EXPECT_EQ(FillSignsFromRoadMap(&area, &sign, &count, &more), 0) << n;
        EXPECT_EQ(count, 1);
        EXPECT_EQ(more, 7);
    }
}

TEST_F(MapSigns, AMissingThemeFillsNothing)
{
    dm_Calls().mapVariables.DefaultPoiTheme = "absent";
    int32_t more = 9;
    EXPECT_EQ(Fill(0, 0, 1000, 1000, 100, &more), 0);
    EXPECT_EQ(more, 0);
}

} // namespace

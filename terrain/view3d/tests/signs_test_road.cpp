// The road build's signs: the table comes from the road program's object
// query over the grid's square, in cells of 512 signs and 512 billboards,
// with the road program's icons and texts; the texts go to its log entry.
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/tests/road_doubles_road.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr int32_t kOriginEast = 1000000;
constexpr int32_t kOriginNorth = 5000000;
constexpr int32_t kBig = 1 << 30;           // terrain bounds wider than any zone

NavSignRecord Icon(int32_t east, int32_t north, int32_t index, int32_t anchorX, int32_t anchorY)
{
    NavSignRecord r{};
    r.kind = NAV_SIGN_ICON;
    r.east = kOriginEast + east;
    r.north = kOriginNorth + north;
    r.icon = {0, index, anchorX, anchorY};
    return r;
}

NavSignRecord Label(int32_t east, int32_t north, const char* text, int32_t dx, int32_t dy)
{
    NavSignRecord r{};
    r.kind = NAV_SIGN_TEXT;
    r.east = kOriginEast + east;
    r.north = kOriginNorth + north;
    std::strncpy(r.label.text, text, NAV_SIGN_TEXT_BYTES - 1);
    r.label.display[2] = dx;
    r.label.display[3] = dy;
    return r;
}

class RoadSignsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            std::lock_guard<std::mutex> lock(gRoadDoubles.mutex);
            gRoadDoubles.texts.clear();
        }
        gRoadDoubles.signs.clear();
        gRoadDoubles.queries = 0;
        ASSERT_EQ(InitNavSigns(4096, 0.8f), 0);
        SetNavSignsOrigin(kOriginEast, kOriginNorth);
        ResetNavSigns();
        SetVisibleNavSigns(1);
    }
    void TearDown() override { SetVisibleNavSigns(0); }

    static int32_t Check(int32_t east, int32_t north) { return CheckForUpdates(east, north, kBig, -kBig, -kBig, kBig); }

    static int InUse() { return NAV_SIGN_BILLBOARDS - gSignsMgr.free; }

    // The billboard of the table's sign i (none when it has none).
    static const BillBoard* BillboardOf(int32_t sign)
    {
        for (const auto& row : gSignsMgr.cells) {
            for (const NavSignCell& c : row) {
                for (int32_t i = 0; i < c.count; ++i) {
                    if (c.signs[i] == sign) {
                        return c.billboards[i];
                    }
                }
            }
        }
        return nullptr;
    }
};

TEST_F(RoadSignsTest, TheTableIsAskedOfTheObjectQueryOverTheGridsSquare)
{
    gRoadDoubles.signs = {Icon(100, 200, 3, 8, 8), Label(-300, 50, "Summit", 8, 4)};
    ASSERT_EQ(Check(0, 0), 0);
    ASSERT_EQ(gRoadDoubles.queries, 1);
    EXPECT_EQ(gRoadDoubles.capacity, NAV_SIGNS);
    // The square: the chart position +- half the grid (8 cells of 4096 m).
    const int32_t half = 4 * 4096;
    const std::array<NavSignPoint, 4> square = {{{kOriginEast - half, kOriginNorth - half},
                                                 {kOriginEast + half, kOriginNorth - half},
                                                 {kOriginEast + half, kOriginNorth + half},
                                                 {kOriginEast - half, kOriginNorth + half}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(gRoadDoubles.polygon[i].x, square[i].x) << i;
        EXPECT_EQ(gRoadDoubles.polygon[i].y, square[i].y) << i;
    }
    ASSERT_EQ(gSignsMgr.count, 2);
    EXPECT_EQ(gSignsMgr.signs[0].east, 100);    // relative to the origin once sorted
    EXPECT_EQ(gSignsMgr.signs[1].north, 50);
    EXPECT_EQ(InUse(), 2);
    EXPECT_TRUE(gRoadDoubles.Logged("UpdateSignsZones\n"));
    bool filled = false;
    for (const auto& t : gRoadDoubles.texts) {
        filled = filled || t.second.rfind("FillSignsTable ", 0) == 0;
    }
    EXPECT_TRUE(filled);

    // Within the inner part of the grid no new query; beyond it (grid / 2 -
    // range = 16384 - 3276) the table is asked again around the new point.
    ASSERT_EQ(Check(13000, 0), 0);
    EXPECT_EQ(gRoadDoubles.queries, 1);
    ASSERT_EQ(Check(13200, 0), 0);
    EXPECT_EQ(gRoadDoubles.queries, 2);
    EXPECT_EQ(gRoadDoubles.polygon[0].x, kOriginEast + 13200 - half);
}

TEST_F(RoadSignsTest, BillboardsTakeTheRoadProgramsPicturesAndTexts)
{
    gRoadDoubles.signs = {Icon(100, 200, 3, 8, 8), Icon(150, 200, 7, 6, 2), Label(-300, 50, "Summit", 8, 4),
                          Icon(160, 210, ROAD_DOUBLE_ICONS + 5, 8, 8)};
    NavSignRecord other = Icon(170, 220, 1, 0, 0);
    other.kind = 'Q';
    gRoadDoubles.signs.push_back(other);
    ASSERT_EQ(Check(0, 0), 0);

    struct Case {
        int32_t sign;
        int32_t width, height, offsetX, offsetY;
        uint16_t key, pixel;
    };
    const Case cases[] = {
        {0, 16, 16, 16 / 2 - 8, -8 + 8 - 4, 0xBDD7, RoadIconColour(3)},
        {1, 16, 16, 16 / 2 - 6, -8 + 2 - 4, 0xBDD7, RoadIconColour(7)},
        // The double's text: 6 pixels a character, 10 rows, in the label colour.
        {2, 36, 10, 8, 4 - 5 - 6, 0, 0xFEC2},
        // An icon the routine does not draw stays transparent.
        {3, 16, 16, 0, -4, 0xBDD7, 0xBDD7},
    };
    for (const Case& c : cases) {
        const BillBoard* b = BillboardOf(c.sign);
        ASSERT_NE(b, nullptr) << c.sign;
        EXPECT_EQ(b->texture->width, c.width) << c.sign;
        EXPECT_EQ(b->texture->height, c.height) << c.sign;
        EXPECT_EQ(b->offsetX, c.offsetX) << c.sign;
        EXPECT_EQ(b->offsetY, c.offsetY) << c.sign;
        EXPECT_EQ(b->key, c.key) << c.sign;
        EXPECT_EQ(b->texture->pixels[0], c.pixel) << c.sign;
        EXPECT_EQ(b->texture->pixels[c.width * c.height - 1], c.pixel) << c.sign;
        EXPECT_EQ(b->x, 8 * (gSignsMgr.signs[c.sign].east)) << c.sign;
        EXPECT_EQ(b->z, -8 * (gSignsMgr.signs[c.sign].north)) << c.sign;
        EXPECT_EQ(b->y, BILLBOARD_NO_HEIGHT) << c.sign;
    }
    // A sign of another kind gets none.
    EXPECT_EQ(BillboardOf(4), nullptr);
    EXPECT_EQ(InUse(), 4);
    EXPECT_EQ(gSignsMgr.unplaced, 4);
}

TEST_F(RoadSignsTest, ACellHolds512SignsAndThePool512Billboards)
{
    // 600 signs in the cell of the point ahead, then 100 in its neighbour.
    for (int32_t i = 0; i < 700; ++i) {
        const int32_t east = i < 600 ? 10 + i % 40 : 4096 + 10 + i % 40;
        gRoadDoubles.signs.push_back(Icon(east, 10 + i / 40, 1, 8, 8));
    }
    ASSERT_EQ(Check(0, 0), 0);
    const NavSignCell& cell = gSignsMgr.cells[4][4];
    EXPECT_EQ(cell.count, NAV_SIGNS_PER_CELL);
    EXPECT_EQ(NAV_SIGNS_PER_CELL, 512);
    EXPECT_EQ(gSignsMgr.cells[4][5].count, 100);
    // 612 signs in the zone: the pool gives its 512, the rest stay without.
    EXPECT_EQ(NAV_SIGN_BILLBOARDS, 512);
    EXPECT_EQ(InUse(), 512);
    EXPECT_EQ(gSignsMgr.free, 0);

    // Each billboard over a buffer of its own: the 4096 bytes of the last
    // do not reach past the storage, the first two do not overlap.
    const BillBoard* first = cell.billboards[0];
    const BillBoard* second = cell.billboards[1];
    ASSERT_TRUE(first && second);
    EXPECT_GE(std::abs(first->texture->pixels - second->texture->pixels), NAV_SIGN_BUFFER_PIXELS);
    EXPECT_EQ(NAV_SIGN_BUFFER_PIXELS * 2, 4096);

    // Turning the signs off and on empties everything and the next check
    // reads the table again.
    SetVisibleNavSigns(0);
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(gSignsMgr.count, 0);
    SetVisibleNavSigns(1);
    ASSERT_EQ(Check(0, 0), 0);
    EXPECT_EQ(gRoadDoubles.queries, 2);
    EXPECT_EQ(InUse(), 512);
}

} // namespace

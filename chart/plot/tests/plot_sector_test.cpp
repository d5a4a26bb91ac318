// Light sectors: arcs of 60 and 90 pixels between the limits with dashed
// grey legs, the circle of a light without a usable sector, and the angle
// helpers on bearings.
#include "chart/plot/tests/plotting_fixture.h"

#include "chart/plot/pl_nav.h"

#include <cmath>

namespace {

using namespace plotting;

TEST(SectorAngles, InsideAndSize)
{
    struct Case {
        double angle, start, end;
        int inside;
    } cases[] = {
        {100, 90, 180, 1}, {90, 90, 180, 0}, {180, 90, 180, 0}, {200, 90, 180, 0},
        {5, 350, 10, 1},   {355, 350, 10, 1}, {10, 350, 10, 0},  {180, 350, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pl_IsAngleInsideArc(c.angle, c.start, c.end), c.inside) << c.angle << " in " << c.start << "-" << c.end;
    }
    EXPECT_DOUBLE_EQ(pl_ArcSize(90, 180), 90);
    EXPECT_DOUBLE_EQ(pl_ArcSize(350, 10), 20);
    EXPECT_DOUBLE_EQ(pl_ArcSize(10, 350), 340);
}

class PlottingSectors : public PlottingTest {
protected:
    static constexpr int32_t kX = 256, kY = 256;

    void Draw(std::initializer_list<std::pair<double, double>> sectors, int32_t colour = 3, int32_t litvis = PL_UNSET)
    {
        LightGroupData table{};
        pl_ClearLightGroupData(&table);
        for (const auto& [s1, s2] : sectors) {
            ++table.last;
            table.groups[table.last].colours[0] = colour;
            table.groups[table.last].litvis[0] = litvis;
            table.sectors[table.last] = {s1, s2, 1};
        }
        StartDrawing();
        gr_SetGMode(plu_GetChartAreaGC(), GR_MODE_REPLACE);
        ASSERT_EQ(pl_DrawLightSectors(&table, kX, kY, 0.0), KTX_SUCCESS);
    }

    // Pixels of the colour within 2 pixels of the circle of the radius
    // around the light, between the mathematical angles (degrees).
    int OnArc(uint16_t colour, int32_t radius, double from, double to) const
    {
        int n = 0;
        for (double a = from; a <= to; a += 1.0) {
            bool hit = false;
            for (int dr = -2; dr <= 2 && !hit; ++dr) {
                const int x = kX + static_cast<int>(std::lround((radius + dr) * std::cos(a * M_PI / 180)));
                const int y = kY + static_cast<int>(std::lround((radius + dr) * std::sin(a * M_PI / 180)));
                hit = window.At(x, y) == colour;
            }
            n += hit;
        }
        return n;
    }

    // Pixels of the colour on the leg in the direction (degrees).
    int OnLeg(uint16_t colour, double angle) const
    {
        int n = 0;
        for (int d = 5; d < 145; ++d) {
            const int x = kX + static_cast<int>(std::trunc(d * std::cos(angle * M_PI / 180)));
            const int y = kY + static_cast<int>(std::trunc(d * std::sin(angle * M_PI / 180)));
            n += window.At(x, y) == colour;
        }
        return n;
    }
};

TEST_F(PlottingSectors, RedSectorWithDashedLegs)
{
    // Bearings 90 to 180 are seen from the west and north of the light: the
    // arc spans the upper-left quadrant.
    Draw({{90, 180}});
    EXPECT_GE(OnArc(0xE041, 60, 95, 175), 75);
    EXPECT_EQ(OnArc(0xE041, 60, 185, 445), 0);
    EXPECT_EQ(OnArc(0xE041, 90, 95, 175), 0);
    for (double leg : {90.0, 180.0}) {
        const int grey = OnLeg(PL_SECTOR_LEG_COLOUR, leg);
        EXPECT_GT(grey, 40) << leg;
        EXPECT_LT(grey, 130) << "dashed " << leg;
    }
    EXPECT_EQ(window.At(kX, kY + 150), kPaper) << "legs end at 145";
    EXPECT_EQ(window.At(kX, kY + 2), kPaper) << "legs start 5 pixels out";
}

TEST_F(PlottingSectors, SmallerOverlappingSectorOnTheOuterRadius)
{
    Draw({{10, 350}, {100, 120}}, 4);
    // 10-350 runs from mathematical angle 280 round to 260 at 60 pixels.
    EXPECT_GE(OnArc(0x0F45, 60, 285, 615), 320);
    EXPECT_EQ(OnArc(0x0F45, 60, 263, 277), 0);
    // 100-120 lies inside it: 150 to 170 at 90 pixels.
    EXPECT_GE(OnArc(0x0F45, 90, 152, 168), 15);
    EXPECT_EQ(OnArc(0x0F45, 90, 175, 505), 0);
    EXPECT_EQ(OnArc(0x0F45, 60, 152, 168), 17) << "the larger one under it";
}

TEST_F(PlottingSectors, EqualLimitsAndUnsetSectorsGiveACircle)
{
    for (auto limits : {std::pair<double, double>{45, 45}, std::pair<double, double>{PL_NO_SECTOR, 30}}) {
        Draw({limits}, 1);
        EXPECT_GE(OnArc(0xFFE0, 30, 0, 359), 350);
        EXPECT_EQ(OnArc(0xFFE0, 60, 0, 359), 0);
        EXPECT_EQ(OnLeg(PL_SECTOR_LEG_COLOUR, 0), 0) << "no legs";
    }
}

TEST_F(PlottingSectors, ObscuredSectorsDashedGrey)
{
    Draw({{90, 180}}, 3, 3);
    const int grey = OnArc(PL_SECTOR_LEG_COLOUR, 60, 95, 175);
    EXPECT_GT(grey, 10);
    EXPECT_LT(grey, 78) << "dashed";
    EXPECT_EQ(OnArc(0xE041, 60, 95, 175), 0);
}

} // namespace

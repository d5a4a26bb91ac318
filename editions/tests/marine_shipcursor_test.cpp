// The marine ship cursor on the chart window: the heading vector's lines
// from the ship to the border of the 1024 x 1024 plane, placed and erased
// with the mark in exclusive or from the north-arrow stage on, following
// the screen direction on a rotated chart; own-ship icon 2 as a disc.
#include "frontend/core/fe_shipmark.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/tests/cursor_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class MarineShipCursor : public Cursors {
protected:
    void SetUp() override
    {
        Cursors::SetUp();
        db->headingVector = FeHeadingVector{};
        db->headingVector.state = FE_MARK_HIDDEN;
        db->fixStatus = FE_FIX_OK;
        pc_SetInt(db->settings, PC_OWN_SHIP_ICON, FE_SHIP_SKIER);
        pc_SetInt(db->settings, PC_OLD_EYES, 1);
        PutShipAt(120, 160);
        Stripes();
    }
    void TearDown() override
    {
        RotInfo.on = 0;
        fe_SetChartRotateAngle(0.0);
        Cursors::TearDown();
    }
    // Whether the chart area's pixel differs from the stripes (the lower
    // left 512 x 512 pixels).
    static bool Changed(int32_t x, int32_t y) { return At(x, y) != Stripe(y); }
};

TEST_F(MarineShipCursor, TheVectorsLinesByDirection)
{
    struct Line {
        int32_t x, y;
    };
    using Starts = std::vector<Line>;
    const Starts across = {{119, 160}, {121, 160}, {120, 160}, {118, 160}, {122, 160}};
    const Starts upward = {{120, 161}, {120, 159}, {120, 160}, {120, 162}, {120, 158}};
    const Starts reversed = {{121, 160}, {119, 160}, {120, 160}, {122, 160}, {118, 160}};
    const Starts downward = {{120, 159}, {120, 161}, {120, 160}, {120, 158}, {120, 162}};
    struct Case {
        double direction;
        Starts starts;
        int32_t dx, dy;
    } cases[] = {
        {0, across, 0, 863},       {10, across, 152, 863},    {60, upward, 903, 520},
        {90, upward, 903, 0},      {180, reversed, 0, -160},  {225, downward, -120, -120},
        {270, downward, -120, 0},  {330, across, -119, 206},
    };
    for (const Case& c : cases) {
        db->courseOverGround = c.direction;
        ASSERT_EQ(fe_PlaceShipCursor(db), KTX_SUCCESS) << c.direction;
        EXPECT_EQ(db->headingVector.state, FE_MARK_SHOWN);
        for (int32_t i = 0; i < FE_HEADING_LINES; ++i) {
            const FeHeadingLine& line = db->headingVector.lines[i];
            const std::string name = std::to_string(c.direction) + " line " + std::to_string(i + 1);
            EXPECT_EQ(line.x, c.starts[i].x) << name;
            EXPECT_EQ(line.y, c.starts[i].y) << name;
            EXPECT_EQ(line.dx, c.dx) << name;
            EXPECT_EQ(line.dy, c.dy) << name;
        }
        ASSERT_EQ(fe_CancelShipCursor(db), KTX_SUCCESS);
        EXPECT_EQ(db->headingVector.state, FE_MARK_HIDDEN);
        EXPECT_EQ(db->ship.state, FE_MARK_HIDDEN);
    }
}

TEST_F(MarineShipCursor, ThreeLinesOrFiveWithLargeSymbolsAndPlaceThenCancelLeavesTheWindow)
{
    const std::vector<uint32_t> before = Area();
    db->courseOverGround = 0;   // straight up
    for (int32_t eyes : {1, 2}) {
        pc_SetInt(db->settings, PC_OLD_EYES, eyes);
        ASSERT_EQ(fe_PlaceShipCursor(db), KTX_SUCCESS);
        EXPECT_EQ(db->ship.state, FE_MARK_SHOWN);
        // The ship's pixel doubles on the magnified chart of large symbols.
        const int32_t x0 = db->ship.pixelX;
        ASSERT_LT(x0 + 3, 512);
        for (int32_t x = x0 - 3; x <= x0 + 3; ++x) {
            const bool drawn = eyes == 2 ? std::abs(x - x0) <= 2 : std::abs(x - x0) <= 1;
            EXPECT_EQ(Changed(x, 500), drawn) << "large setting " << eyes << ", column " << x - x0;
        }
        const size_t top = size_t{1023 - 1022} * 1024 + x0;   // pixel (x0, 1022), rows from the top
        EXPECT_NE(Area()[top / 2], before[top / 2]) << "to the top of the plane";
        ASSERT_EQ(fe_CancelShipCursor(db), KTX_SUCCESS);
        EXPECT_TRUE(Area() == before) << "large setting " << eyes;
    }
    // A cancel with nothing placed draws nothing.
    ASSERT_EQ(fe_CancelShipCursor(db), KTX_SUCCESS);
    EXPECT_TRUE(Area() == before);
}

TEST_F(MarineShipCursor, TheVectorWaitsForTheNorthArrowStageAndFollowsTheRotatedChart)
{
    const std::vector<uint32_t> before = Area();
    db->courseOverGround = 90;
    REDRAW_SetStatus(11);
    ASSERT_EQ(fe_PlaceShipCursor(db), KTX_SUCCESS);
    EXPECT_EQ(db->headingVector.state, FE_MARK_HIDDEN);
    EXPECT_TRUE(Area() == before) << "nothing below stage 12";
    REDRAW_SetStatus(12);
    ASSERT_EQ(fe_PlaceShipCursor(db), KTX_SUCCESS);
    EXPECT_EQ(db->headingVector.state, FE_MARK_SHOWN);
    const FeHeadingLine east = db->headingVector.lines[2];
    ASSERT_EQ(fe_CancelShipCursor(db), KTX_SUCCESS);

    // A chart turned to 90 degrees shows a course of 180 as east.
    RotInfo.on = 1;
    fe_SetChartRotateAngle(90.0);
    db->courseOverGround = 180;
    ASSERT_EQ(fe_PlaceShipCursor(db), KTX_SUCCESS);
    EXPECT_EQ(db->headingVector.lines[2].dx, east.dx);
    EXPECT_EQ(db->headingVector.lines[2].dy, east.dy);
    ASSERT_EQ(fe_CancelShipCursor(db), KTX_SUCCESS);
    EXPECT_TRUE(Area() == before);
}

TEST_F(MarineShipCursor, AFailedVectorLeavesTheShipUndrawnAndTheStates)
{
    const std::vector<uint32_t> before = Area();
    const WD window = ChRotWin;
    ChRotWin = WD{};   // a chart window that refuses every call
    int32_t inside = 0;
    ASSERT_FALSE(ktx_IsFatal(fe_CalcsShipPosition(&db->ship, &inside)));
    ASSERT_EQ(inside, 1) << "the ship is placed in the view: the vector is what fails";
    const KtxStatus result = fe_PlaceShipCursor(db);
    ChRotWin = window;
    EXPECT_TRUE(ktx_IsFatal(result));
    EXPECT_EQ(db->headingVector.state, FE_MARK_HIDDEN);
    EXPECT_EQ(db->ship.state, FE_MARK_HIDDEN);
    EXPECT_TRUE(Area() == before);
}

TEST_F(MarineShipCursor, OwnShipIconTwoIsTheSameDiscWhateverTheCourse)
{
    for (int32_t eyes : {1, 2}) {
        pc_SetInt(db->settings, PC_OLD_EYES, eyes);
        Stripes();
        ASSERT_EQ(Draw(0.0, 200, 200, FE_SHIP_DRAW), KTX_SUCCESS);
        const std::vector<uint32_t> north = Area();
        ASSERT_EQ(Draw(0.0, 200, 200, FE_SHIP_REMOVE), KTX_SUCCESS);
        ASSERT_EQ(Draw(135.0, 200, 200, FE_SHIP_DRAW), KTX_SUCCESS);
        EXPECT_TRUE(Area() == north) << "large setting " << eyes;
        // Its 24 x 24 box has its corner at (x - 12, y - 12): nothing drawn
        // outside it, the middle drawn.
        int32_t outside = 0;
        for (int32_t x = 180; x < 220; ++x) {
            for (int32_t y = 180; y < 220; ++y) {
                const bool inBox = x >= 188 && x < 212 && y >= 188 && y < 212;
                outside += !inBox && Changed(x, y);
            }
        }
        EXPECT_EQ(outside, 0) << "large setting " << eyes;
        EXPECT_TRUE(Changed(200, 200)) << "large setting " << eyes;
        ASSERT_EQ(Draw(0.0, 200, 200, FE_SHIP_REMOVE), KTX_SUCCESS);
    }
}

} // namespace

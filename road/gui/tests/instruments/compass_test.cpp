// The compass page on the real toolkit: the rose's geometry, its turning
// (at once or animated in 10-degree steps a tenth of a second apart), the
// heading, bearing and speed boxes, the magnetic-north note, and the page
// looked at as a picture.
#include "road/gui/CurrentWindow.h"
#include "road/gui/instruments/CompassWin.h"
#include "road/gui/tests/instruments/instrument_test.h"
#include "road/gui/wm_windows.h"
#include "ui/win_label.h"
#include "ui/win_updfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Records go in through the page's open and draw calls, and the results are read from the page
// state and from the text and codes of its controls. The rose turns against the heading, so its
// angle is 360 minus the heading, modulo 360, and the tests check both sides. The last angle and
// the note flag persist between draws, which makes the order of calls matter. Animation is
// measured by counting the clock's sleeps, with a hook that reads the bearing box at each one.
constexpr int32_t kCodeKmh = 30;
constexpr int32_t kCodeMph = 58;
constexpr int32_t kCodeMagnetic = 70;
constexpr int32_t kCodeTrue = 71;

// A record with the compass heading (the record's compassValue bits).
COMPASSRECORD Record(float heading, bool valid = true, int32_t mode = 1, bool fix = true)
{
    COMPASSRECORD r;
    // Copies the float's bit pattern; a plain assignment would convert the value to the field's
    // type.
    std::memcpy(&r.compassValue, &heading, sizeof heading);
    // Despite its name this is the number for the speed box, where the box test looks for 12.
    r.remaining = 12;
    r.compassFlag = valid ? 1 : 0;
    r.sensorState = mode;
    r.timeValid = fix ? 2 : 1;
    std::strcpy(r.timeText, fix ? "13:45:07" : "--:--:--");
    return r;
}

class Compass : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        // The last angle lives here, so a leftover one from another test could make the first draw
        // start from the wrong place.
        wm_CompassState() = COMPASSSTATE{};
        ASSERT_EQ(wm_CompassCreate(), KTX_SUCCESS);
        wm_CompassGetNote()->Hide();
    }
    void TearDown() override
    {
        wm_CompassClose(wm_CompassGet());
        wm_CompassGetNote()->Hide();
        InstrumentTest::TearDown();
    }
    static uint32_t Open(const COMPASSRECORD& r) { return wm_CompassOpen(wm_CompassGet(), &r); }
    static uint32_t Draw(const COMPASSRECORD& r) { return wm_CompassDraw(wm_CompassGet(), &r); }
    static UpdFieldControl* Field(int32_t index)
    {
        // The index counts within one widget kind: 0 is the speed box, 1 the bearing box. The cast
        // is unchecked, so the kind looked up and the control type must belong together.
        return static_cast<UpdFieldControl*>(CompassWD.widgetArrays[win_PositionOf(WK_UPD_FIELD)][index].control);
    }
    static int32_t TextCode(int32_t index)
    {
        return static_cast<LabelControl*>(CompassWD.widgetArrays[win_PositionOf(WK_TEXT_LABEL)][index].control)->code;
    }
    static int32_t LangCode(int32_t index)
    {
        return static_cast<LabelControl*>(CompassWD.widgetArrays[win_PositionOf(WK_LANG_LABEL)][index].control)->code;
    }
    // The bearing box's number without the field's padding.
    static std::string Bearing()
    {
        const std::string text = Field(1)->text;
        // For an all-blank text the search returns npos; min cuts that to the length, so substr
        // gives an empty string instead of throwing.
        return Field(1)->badValue ? "bad" : text.substr(std::min(text.find_first_not_of(' '), text.size()));
    }
    static float Angle() { return wm_CompassState().lastAngle; }
};

// Needs no window, so it runs without the fixture. It does write the shared state, which the
// fixture clears for its own tests.
TEST(CompassGeometry, PolarPointsAndTheRoseTurnedByItsAngle)
{
    // x = 117 + trunc(r sin a) + trunc(sin a); the trunc(sin a) term adds 1
    // only at the points of the axes.
    struct Row {
        double angle, radius;
        GrPoint point;
    };
    // At 90 degrees and radius 46, x is 117 + 46 + 1 = 164. At 25 degrees and radius 20, x is 117
    // + trunc(8.45) = 125 and y, with the cosine, 117 + trunc(18.13) = 135.
    const Row rows[] = {
        {0, 46, {117, 164}}, {90, 46, {164, 117}}, {180, 46, {117, 70}}, {270, 46, {70, 117}},
        {45, 36, {142, 142}}, {25, 20, {125, 135}}, {225, 74, {65, 65}},
    };
    for (const Row& row : rows) {
        const GrPoint p = wm_CompassPolar(row.angle, row.radius);
        EXPECT_EQ(p.x, row.point.x) << row.angle << " " << row.radius;
        EXPECT_EQ(p.y, row.point.y) << row.angle << " " << row.radius;
    }
    wm_CompassBuildRose(0.0f);
    const COMPASSSTATE& s = wm_CompassState();
    // The names sit at radius 74, so N starts from y = 117 + 74 + 1 = 192 before its offsets.
    EXPECT_EQ(s.labels[0].x, 112) << "N 5 left of (117, 192)";
    EXPECT_EQ(s.labels[0].y, 182) << "and 10 down";
    EXPECT_EQ(s.labels[1].y, wm_CompassPolar(45, 74).y - 6) << "odd names 6 down";
    const GrPolygon& first = s.triangles[0];
    EXPECT_EQ(first.count, 3);
    EXPECT_EQ(first.vertices[0].x, 117);
    EXPECT_EQ(first.vertices[1].y, 164) << "the north point";
    // The same x as the table's point at 25 degrees and radius 20, the notch beside the long
    // point.
    EXPECT_EQ(first.vertices[2].x, 125);
    EXPECT_EQ(first.minX, 117);
    EXPECT_EQ(first.maxY, 164);
    EXPECT_EQ(s.triangles[15].vertices[2].y, 164) << "the last triangle closes to point 0";
    wm_CompassBuildRose(90.0f);
    EXPECT_EQ(s.triangles[0].vertices[1].x, 164) << "turned: the long point east";
    // Label 2 stands at 90 degrees on an unturned rose, so a quarter turn brings it to 180.
    EXPECT_EQ(s.labels[2].y, wm_CompassPolar(180, 74).y - 10);
}

TEST_F(Compass, TurnsAtOnceOrAnimatesInTenDegreeSteps)
{
    struct Row {
        float from, to;
        // Sleeps fall between the steps. From 0 to 180 there are 18 steps and 17 sleeps; from 0 to
        // 21 the rose goes from 0 to 339, which is 21 degrees the short way: 10, 20, then the
        // rest, with 2 sleeps.
        int sleeps;
    };
    // Rose angle = 360 - heading; turns of 20 or 340 degrees or less than
    // 20 go at once.
    const Row rows[] = {
        {0, 180, 17}, {0, 20, 0}, {0, 340, 0}, {0, 10, 0}, {0, 21, 2}, {0, 339, 2}, {90, 270, 17}, {350, 170, 17},
    };
    for (const Row& row : rows) {
        // A cleared state makes each row's opening a first draw, which sets the starting angle
        // without animation.
        wm_CompassState() = COMPASSSTATE{};
        ASSERT_EQ(Open(Record(row.from)), 0x80000000u);
        clock_.sleeps = 0;
        clock_.elapsedMs = 0;
        std::vector<std::string> shown;
        clock_.onSleep = [&] { shown.push_back(Bearing()); };
        ASSERT_EQ(Draw(Record(row.to)), 0x80000000u);
        EXPECT_EQ(clock_.sleeps, row.sleeps) << row.from << " -> " << row.to;
        EXPECT_EQ(clock_.elapsedMs, 100u * row.sleeps);
        EXPECT_EQ(Angle(), static_cast<float>((360 - static_cast<int>(row.to)) % 360)) << row.to;
        if (row.from == 0 && row.to == 180) {
            ASSERT_EQ(shown.size(), 17u);
            EXPECT_EQ(shown.front(), "350") << "the rose at 10, the heading 350 on the way";
            EXPECT_EQ(shown.back(), "190");
        }
        EXPECT_EQ(Bearing(), std::to_string(static_cast<int>(row.to)));
        // The hook holds a reference to this row's vector, so it must be gone before the vector
        // is.
        clock_.onSleep = nullptr;
        wm_CompassClose(wm_CompassGet());
    }
}

TEST_F(Compass, OpeningNeverAnimatesAndAnInvalidHeadingLeavesTheRose)
{
    ASSERT_EQ(Open(Record(180)), 0x80000000u);
    EXPECT_EQ(clock_.sleeps, 0) << "the first draw turns at once";
    EXPECT_EQ(Angle(), 180.0f);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN) << "keys stay with the map screen";
    // The box turns bad but the stored angle stays, and the next valid draw starts its turn from
    // that 180.
    ASSERT_EQ(Draw(Record(90, false)), 0x80000000u);
    EXPECT_EQ(Angle(), 180.0f);
    EXPECT_EQ(Bearing(), "bad");
    ASSERT_EQ(Draw(Record(359.6f)), 0x80000000u);
    EXPECT_EQ(Bearing(), "0") << "359.6 rounds to 360, shown as 0";
    EXPECT_EQ(Angle(), 0.0f);
    // One more than the 17 of the half turns in the table above.
    EXPECT_EQ(clock_.sleeps, 18) << "from 180 up to 360, where the last step lands on 0";
}

TEST_F(Compass, BoxesUnitsAndTheMagneticNorthNote)
{
    COMPASSRECORD r = Record(100, true, 2, false);
    r.imperial = 1;
    r.gmt = 1;
    ASSERT_EQ(Open(r), 0x80000000u);
    EXPECT_TRUE(Field(0)->badValue) << "no fix: no speed";
    EXPECT_EQ(TextCode(0), kCodeMph);
    EXPECT_EQ(TextCode(1), kCodeMagnetic) << "without a fix the heading is shown uncorrected";
    EXPECT_EQ(Bearing(), "100");
    EXPECT_EQ(LangCode(2), 191);
    EXPECT_TRUE(wm_CompassGetNote()->IsShown());
    EXPECT_EQ(wm_CompassState().noteShown, 1);
    // Hidden by hand, it is not shown again while the page holds it.
    wm_CompassGetNote()->Hide();
    // The note flag is still 1 here, and it is this flag, not the note's visibility, that keeps a
    // second showing away.
    ASSERT_EQ(Draw(r), 0x80000000u);
    EXPECT_FALSE(wm_CompassGetNote()->IsShown());

    // With a fix: the note goes, the heading is corrected by the variation.
    r = Record(100, true, 2, true);
    r.heading = 275.0f;
    ASSERT_EQ(Draw(r), 0x80000000u);
    // With the flag cleared, the next record without a fix can bring the note up again, as the
    // later draw checks.
    EXPECT_EQ(wm_CompassState().noteShown, 0);
    EXPECT_EQ(TextCode(1), kCodeTrue);
    EXPECT_EQ(Bearing(), "15") << "100 + 275 over 360";
    EXPECT_EQ(TextCode(0), kCodeKmh);
    EXPECT_FALSE(Field(0)->badValue);
    EXPECT_NE(std::string(Field(0)->text).find("12"), std::string::npos) << Field(0)->text;
    EXPECT_EQ(LangCode(2), 78);

    // Mode 1 never shows the note; closing takes a shown note along.
    ASSERT_EQ(Draw(Record(100, true, 2, false)), 0x80000000u);
    EXPECT_TRUE(wm_CompassGetNote()->IsShown());
    // Moves the current window elsewhere first, so the map screen found afterwards must have been
    // set by the close.
    wm_SetCurrentWindow(WINID_AUTO_LOG);
    ASSERT_EQ(wm_CompassClose(wm_CompassGet()), KTX_SUCCESS);
    EXPECT_FALSE(wm_CompassGetNote()->IsShown());
    EXPECT_FALSE(wm_CompassGet()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    // Heading and missing fix are those of the draw that showed the note; the mode alone differs.
    ASSERT_EQ(Open(Record(100, true, 1, false)), 0x80000000u);
    EXPECT_FALSE(wm_CompassGetNote()->IsShown());
}

TEST_F(Compass, ThePageAsDrawn)
{
    // Mode 1 with a fix keeps the note off the picture, and the opening draw turns the rose to 330
    // at once, so no half-finished turn is captured.
    COMPASSRECORD r = Record(30);
    ASSERT_EQ(Open(r), 0x80000000u);
    ExpectReference(Cut(0, 0, 240, 320), "compass_page");
}

} // namespace

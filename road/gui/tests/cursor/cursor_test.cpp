// The map cursor drawn in exclusive-or mode onto a patterned 240 x 320
// picture, and its rest timing driven by scripted once-a-second ticks on a
// set calendar clock.
#include "road/gui/CursorInfo.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/tests/cursor/cursor_calls.h"
#include "road/gui/wm_windows.h"
#include "road/router/RouterTypes.h"
#include "ui/screenshot.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kDone = 0x80000000u;
// Exclusive-or with a non-zero colour changes a pixel, and a second time restores it, so the tests
// can take a difference from the old picture as proof of drawing.
constexpr int32_t kColour = 0xF81F;

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCursor();
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
    }
    // Reads from y 319 down to 0, so the image has its top row first. The reference comparison and
    // the lookup of original pixels in the cross test both work on this order.
    static Rgb565Image Picture()
    {
        Rgb565Image image{CursorCalls::kWidth, CursorCalls::kHeight, {}};
        for (int32_t y = CursorCalls::kHeight - 1; y >= 0; --y) {
            for (int32_t x = 0; x < CursorCalls::kWidth; ++x) {
                image.pixels.push_back(PicturePixel(x, y));
            }
        }
        return image;
    }
};

struct DrawCase {
    const char* name;
    int32_t x;
    int32_t y;
    enumCURMODE mode;
};

} // namespace

TEST_F(CursorTest, DrawingTwiceAtThePointGivesThePictureBackByteForByte)
{
    const DrawCase cases[] = {
        {"centre", 120, 160, CURSOR_OBJECT_INFO},  {"centre moving a via point", 120, 160, CURSOR_POINT_MOVE},
        {"lower left corner", 0, 0, CURSOR_POINT_MOVE}, {"upper right corner", 239, 319, CURSOR_POINT_MOVE},
        {"near the left edge", 4, 200, CURSOR_POINT_MOVE}, {"near the top", 60, 315, CURSOR_POINT_MOVE},
        {"negative point", -7, -30, CURSOR_POINT_MOVE}, {"beyond the picture", 300, 400, CURSOR_OBJECT_INFO},
    };
    for (const DrawCase& c : cases) {
        ResetCursor();
        Cursor().cursorMode = c.mode;
        const std::vector<uint32_t> before = Cursor().pixels;
        // The call writes the clamped coordinates back into the point: -7, -30 comes back as 0, 0.
        POINT point{c.x, c.y};
        ASSERT_EQ(wm_CursorDraw(&point, kColour), kDone) << c.name;
        EXPECT_EQ(point.x, std::max(c.x, 0)) << c.name << ": a negative x is set to 0";
        EXPECT_EQ(point.y, std::max(c.y, 0)) << c.name << ": a negative y is set to 0";
        // One coordinate inside the picture is enough for a line to cross it. Only the case 300,
        // 400 lies outside in both, and there no change is demanded.
        if (point.x < CursorCalls::kWidth || point.y < CursorCalls::kHeight) {
            EXPECT_NE(Cursor().pixels, before) << c.name << ": drawn";
        }
        // A new point with the case's own coordinates, since the first was clamped. The second
        // drawing must clamp to the same place to hit the same pixels.
        POINT again{c.x, c.y};
        ASSERT_EQ(wm_CursorDraw(&again, kColour), kDone) << c.name;
        EXPECT_EQ(Cursor().pixels, before) << c.name << ": erased";
    }
}

TEST_F(CursorTest, TheCrossSpansThePictureAndTheViaPointModeAddsTheX)
{
    for (enumCURMODE mode : {CURSOR_OBJECT_INFO, CURSOR_POINT_MOVE}) {
        ResetCursor();
        Cursor().cursorMode = mode;
        const Rgb565Image before = Picture();
        const auto original = [&](int32_t x, int32_t y) {
            return before.pixels[static_cast<size_t>((CursorCalls::kHeight - 1 - y) * CursorCalls::kWidth + x)];
        };
        // Arbitrary settings that differ from what the cursor draws with, so that the checks after
        // the call show they were put back.
        Cursor().picture.color = 0x1234;
        Cursor().picture.rasterMode = GR_MODE_OR;
        POINT point{100, 140};
        ASSERT_EQ(wm_CursorDraw(&point, kColour), kDone);
        EXPECT_EQ(Cursor().picture.color, 0x1234) << "colour kept";
        EXPECT_EQ(Cursor().picture.rasterMode, GR_MODE_OR) << "mode kept";
        // The samples leave out x 100, where the two lines meet. The vertical samples below leave
        // out y 140 for the same reason.
        for (int32_t x : {0, 37, 99, 101, 239}) {
            EXPECT_EQ(PicturePixel(x, 140), original(x, 140) ^ kColour) << "horizontal line at x " << x;
        }
        for (int32_t y : {0, 51, 139, 141, 319}) {
            EXPECT_EQ(PicturePixel(100, y), original(100, y) ^ kColour) << "vertical line at y " << y;
        }
        // The strokes are expected in the via point mode alone; in the other mode the same pixels
        // must equal the original.
        const bool x = mode == CURSOR_POINT_MOVE;
        // For d = -9 this looks at 91, 131 on the rising stroke and 109, 131 on the falling one. d
        // = 0 is left out because it lies on the cross itself.
        for (int32_t d : {-9, -5, -1, 1, 5, 9}) {
            EXPECT_EQ(PicturePixel(100 + d, 140 + d) != original(100 + d, 140 + d), x) << "rising stroke " << d;
            EXPECT_EQ(PicturePixel(100 - d, 140 + d) != original(100 - d, 140 + d), x) << "falling stroke " << d;
        }
        EXPECT_EQ(PicturePixel(111, 151), original(111, 151)) << "the strokes end 10 pixels out";
        const std::string name = x ? "cursor_moving_via_point" : "cursor_cross";
        scr_CompareWithReference(Picture(), std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
    }
}

TEST_F(CursorTest, TheBrushToolsWarningDoesNotStopTheDrawing)
{
    // The same point serves for both drawings here, as 50, 60 is inside the picture and needs no
    // clamping.
    Cursor().picture.drawingTool = GR_TOOL_BRUSH;
    const std::vector<uint32_t> before = Cursor().pixels;
    POINT point{50, 60};
    EXPECT_EQ(wm_CursorDraw(&point, kColour), kDone);
    EXPECT_NE(Cursor().pixels, before);
    EXPECT_EQ(wm_CursorDraw(&point, kColour), kDone);
    EXPECT_EQ(Cursor().pixels, before);
}

namespace {

// A script of steps at clock times: "S0" starts the timing at 0, "P3" stops
// it at 3, "M2" is a cursor move at 2, "T5" a tick at 5, "N4" marks the
// information shown at 4, "W30" makes window 30 current (W-1 the map
// screen).
struct TimingCase {
    const char* name;
    uint16_t timeout;
    const char* script;
    // The log expected after the whole script, in order; an empty list means that nothing was
    // built and no key was sent.
    std::vector<std::string> calls;
};

// Runs the steps in order. The number after the letter is the clock time, except for W, where it
// is a window number and the clock stays as it was.
void run(const std::string& script)
{
    std::istringstream steps(script);
    std::string step;
    while (steps >> step) {
        const int32_t value = std::stoi(step.substr(1));
        if (step[0] == 'W') {
            wm_SetCurrentWindow(value);
            continue;
        }
        // Set before the call, so that the log entry carries this step's time.
        Cursor().now = value;
        switch (step[0]) {
        case 'S': wm_CursorInfoTimer(0); break;
        case 'P': wm_CursorInfoTimer(1); break;
        case 'M': wm_CursorInfoReset(); break;
        case 'T': wm_CursorInfoTick(); break;
        case 'N': wm_CursorInfoMarkShown(); break;
        default: FAIL() << "step " << step;
        }
    }
}

} // namespace

TEST_F(CursorTest, TheInformationComesAfterASecondsRestAndGoesAfterTheTimeOut)
{
    // The first tick after a start or a move begins the rest, and the information comes on a tick
    // at least one second later. In "S0 T0 M0 T1 T2" the move discards the rest begun at 0, T1
    // begins a new one and T2 builds. The time-out counts from the building and must be exceeded:
    // with 3 and information at 1, the tick at 4 is still within it and the one at 5 sends key
    // 409. Ticks do not clear the shown mark, so 6 sends it again.
    const TimingCase cases[] = {
        {"first tick more than a second after rest", 10, "S5 T5 T5 T6 T7", {"info@6"}},
        {"a move restarts the rest", 10, "S0 T0 M0 T1 T2", {"info@2"}},
        {"a move while shown removes it at once", 10, "S0 T0 T1 M1 T2 T3", {"info@1", "key 409@1", "info@3"}},
        {"removed once the time-out has passed, on every tick after", 3, "S0 T0 T1 T2 T3 T4 T5 T6",
         {"info@1", "key 409@5", "key 409@6"}},
        {"a time-out of 0 removes it on the next tick", 0, "S0 T0 T1 T2", {"info@1", "key 409@2"}},
        {"nothing before the timing starts", 0, "T0 T1 T2 M2 T3", {}},
        {"stopping removes it, then nothing", 0, "S0 T0 P0 T1 T2 P3", {"key 409@0"}},
        {"starting again while running keeps the rest", 10, "S0 T0 S1 T1", {"info@1"}},
        {"stopping keeps the shown mark", 10, "S0 T0 T1 P2 S3 T3 T4 T5", {"info@1", "key 409@2"}},
        {"over another window marked shown, not built", 10, "W30 S0 T0 T1 W-1 T2 T3 M3 T4 T5",
         {"key 409@3", "info@5"}},
        {"marked shown by a window of its own", 10, "S0 T0 N0 T1 T2 M2", {"key 409@2"}},
    };
    for (const TimingCase& c : cases) {
        ResetCursor();
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        // A stopped timing with nothing shown, then the script.
        wm_CursorInfoTimer(1);
        // The timing's state outlives a case, and stopping keeps the shown mark, so a move has to
        // follow to clear it. Both calls may log a key, which is why the log is emptied only
        // afterwards.
        wm_CursorInfoReset();
        Cursor().calls.clear();
        GetController()->GetAppVariables()->TooTipCloseTime = c.timeout;
        run(c.script);
        EXPECT_EQ(Cursor().calls, c.calls) << c.name;
    }
}

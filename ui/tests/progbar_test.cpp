// Progress bars: the value within its limits, the keys of the bar's axis
// with their wrap, and the bar drawn for each direction.
#include "ui/wn_api.h"
#include "toolkit.h"

namespace {

// Puts one progress bar into a small window, drives it by key events or direct WN_PB calls, and
// checks the answers, the control's fields and the pixels. The window has to be created first,
// because the controls and pixels that the tests read come from it. Make does this for a bar with
// a frame colour; tests that need several bars or refused limits fill in the descriptor
// themselves. Bar, empty part and frame have different colours, so a pixel shows which part was
// drawn there.
constexpr uint16_t kEmpty = kWhite;
constexpr uint16_t kBar = kBlue;
constexpr uint16_t kFrame = kRed;

class ProgBars : public ToolkitTest {
protected:
    // A bar of 62 x 12 at (10, 10) with a frame: its interior is 60 x 10 at (11, 11).
    void Make(uint32_t attributes, int32_t minimum = 0, int32_t maximum = 60, int32_t step = 1)
    {
        // With the default limits 0..60, the 60 interior columns give one pixel to each unit of a
        // horizontal bar.
        w.progBars.inits.push_back(ProgBar(Head(10, 10, 62, 12, attributes, kEmpty, kBar), minimum, maximum, step, kFrame));
        ASSERT_EQ(w.Create(), KTX_SUCCESS);
    }
    // Bar-coloured pixels of the interior, and whether every one lies in the box.
    int BarPixels(WglRect box) const
    {
        // The scan covers the whole interior, not just the box, so a stray bar pixel outside the
        // box fails too. Gaps inside the box show up only in the returned count, which the caller
        // compares with the expected area.
        int n = 0;
        for (int y = 11; y < 21; ++y) {
            for (int x = 11; x < 71; ++x) {
                if (w.At(x, y) == kBar) {
                    ++n;
                    const bool inside = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
                    EXPECT_TRUE(inside) << x << "," << y;
                }
            }
        }
        return n;
    }
    ProgBarControl& bar() { return w.progBars.controls[0]; }
    KtxStatus Key(int32_t code, KeyAnswer* answer)
    {
        // The fourth argument carries an event's input, such as new limits, and the fifth receives
        // its answer; a key has no input.
        return w.Send(WK_PROG_BAR, 0, code, nullptr, answer);
    }

    TestWindow w{Window(0, 0, 100, 40)};
};

TEST_F(ProgBars, KeysStepAndWrapAroundTheLimits)
{
    Make(WIN_PB_LEFT_TO_RIGHT | WIN_ATTR_NO_PATTERN, 0, 10, 3);
    KeyAnswer answer{};
    std::vector<int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(Key(WEV_KbdRight, &answer), KTX_SUCCESS);
        EXPECT_EQ(answer.code, WIN_ANSWER_CHANGED);
        seen.push_back(answer.value);
    }
    // After 9 the next step would be 12, above the maximum of 10, so the value becomes the minimum
    // itself and not a remainder.
    EXPECT_EQ(seen, (std::vector<int32_t>{3, 6, 9, 0}));
    ASSERT_EQ(Key(WEV_KbdLeft, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.value, 10) << "below the minimum wraps to the maximum";
    ASSERT_EQ(Key(WEV_KbdRight, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.value, 0) << "above the maximum wraps to the minimum";
}

TEST_F(ProgBars, OnlyTheKeysOfTheBarsAxisMoveIt)
{
    struct Case {
        uint32_t direction;
        int up, down, left, right;      // +1 increments, -1 decrements, 0 refused
    };
    const Case cases[] = {
        {WIN_PB_LEFT_TO_RIGHT, 0, 0, -1, 1},
        {WIN_PB_RIGHT_TO_LEFT, 0, 0, 1, -1},
        {WIN_PB_UPWARDS, 1, -1, 0, 0},
        {WIN_PB_DOWNWARDS, -1, 1, 0, 0},
        {0x2800, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TestWindow window(Window(0, 0, 100, 40));
        window.progBars.inits.push_back(ProgBar(Head(10, 10, 62, 12, c.direction, kEmpty, kBar), 0, 60, 5));
        ASSERT_EQ(window.Create(), KTX_SUCCESS);
        const std::pair<int32_t, int> keys[] = {
            {WEV_KbdUp, c.up}, {WEV_KbdDown, c.down}, {WEV_KbdLeft, c.left}, {WEV_KbdRight, c.right}};
        for (auto [code, effect] : keys) {
            // Starting each key from 30 keeps the results 25 and 35 well away from both limits, so
            // no wrap can hide a wrong sign. A refused key must leave 30 both here and in the
            // control.
            int32_t value = 30;
            ASSERT_EQ(WN_PBSetValue(&window.frame, 0, value, nullptr), KTX_SUCCESS);
            const KtxStatus result = code == WEV_KbdUp     ? WN_PBKbdUp(&window.frame, 0, &value, nullptr)
                                     : code == WEV_KbdDown ? WN_PBKbdDown(&window.frame, 0, &value, nullptr)
                                     : code == WEV_KbdLeft ? WN_PBKbdLeft(&window.frame, 0, &value, nullptr)
                                                           : WN_PBKbdRight(&window.frame, 0, &value, nullptr);
            EXPECT_EQ(result, effect == 0 ? WIN_ERR_STATE : KTX_SUCCESS) << c.direction << " key " << code;
            EXPECT_EQ(value, 30 + 5 * effect) << c.direction << " key " << code;
            EXPECT_EQ(window.progBars.controls[0].current, 30 + 5 * effect) << c.direction << " key " << code;
        }
    }
}

TEST_F(ProgBars, SetValueClampsAndAbortGoesBackToTheConfirmedValue)
{
    Make(WIN_PB_LEFT_TO_RIGHT);
    EXPECT_EQ(WN_PBSetValue(&w.frame, 0, 70, nullptr), WIN_CLAMPED);
    EXPECT_EQ(bar().current, 60);
    EXPECT_EQ(WN_PBSetValue(&w.frame, 0, -5, nullptr), WIN_CLAMPED);
    EXPECT_EQ(bar().current, 0);
    ASSERT_EQ(WN_PBSetValue(&w.frame, 0, 20, nullptr), KTX_SUCCESS);
    KeyAnswer answer{};
    // Key steps are provisional: 20 goes to 22, and the abort returns to 20, which WN_PBSetValue
    // had made the confirmed value.
    ASSERT_EQ(Key(WEV_KbdRight, &answer), KTX_SUCCESS);
    ASSERT_EQ(Key(WEV_KbdRight, &answer), KTX_SUCCESS);
    ASSERT_EQ(Key(WEV_KbdAbort, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.code, WIN_ANSWER_ABORTED);
    EXPECT_EQ(answer.value, 20);
    EXPECT_EQ(BarPixels({11, 11, 20, 10}), 200) << "the bar is drawn back";
    // Now 21 is confirmed before the step to 22, so the second abort falls back to 21 and no
    // longer to 20.
    ASSERT_EQ(Key(WEV_KbdRight, &answer), KTX_SUCCESS);
    ASSERT_EQ(Key(WEV_KbdConfirm, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.code, WIN_ANSWER_CONFIRMED);
    ASSERT_EQ(Key(WEV_KbdRight, &answer), KTX_SUCCESS);
    ASSERT_EQ(Key(WEV_KbdAbort, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.value, 21);
    int32_t value = 0;
    ASSERT_EQ(w.Send(WK_PROG_BAR, 0, WEV_GetValue, nullptr, &value), KTX_SUCCESS);
    EXPECT_EQ(value, 21);
}

TEST_F(ProgBars, TheBarByDirection)
{
    struct Case {
        uint32_t direction;
        WglRect box;        // of value 30 in 0..60
    };
    // Half the range fills 30 of the 60 columns or 5 of the 10 rows. y grows upwards, so the
    // upward bar starts at row 11 and the downward one covers the rows from 16.
    const Case cases[] = {
        {WIN_PB_LEFT_TO_RIGHT, {11, 11, 30, 10}},
        {WIN_PB_RIGHT_TO_LEFT, {41, 11, 30, 10}},
        {WIN_PB_UPWARDS, {11, 11, 60, 5}},
        {WIN_PB_DOWNWARDS, {11, 16, 60, 5}},
    };
    for (const Case& c : cases) {
        // Replacing the descriptor instead of adding one keeps a single bar in the window, which
        // bar() reads at index 0.
        w.progBars.inits.assign(1, ProgBar(Head(10, 10, 62, 12, c.direction | WIN_ATTR_NO_PATTERN, kEmpty, kBar),
                                           0, 60, 1, kFrame));
        ASSERT_EQ(w.Create(), KTX_SUCCESS);
        EXPECT_EQ(BarPixels(c.box), 0) << "the minimum draws no bar";
        EXPECT_EQ(w.At(11, 11), kEmpty) << c.direction;
        EXPECT_EQ(w.At(10, 10), kFrame) << c.direction;
        EXPECT_EQ(w.At(71, 21), kFrame) << c.direction;
        ASSERT_EQ(WN_PBSetValue(&w.frame, 0, 30, nullptr), KTX_SUCCESS);
        EXPECT_EQ(BarPixels(c.box), c.box.width * c.box.height) << c.direction;
        // The vertical bars are only 5 rows long here, so this field holds the value last drawn,
        // not a length in pixels.
        EXPECT_EQ(bar().drawn, 30);
    }
}

TEST_F(ProgBars, WithoutAFrameAndWithItsPattern)
{
    Make(WIN_PB_LEFT_TO_RIGHT | WIN_PB_NO_FRAME | WIN_ATTR_USE_PATTERN);
    EXPECT_EQ(bar().scale, 62.0 / 60.0) << "the whole width without a frame";
    bar().pattern[1] = 1;   // every other pixel of a row
    ASSERT_EQ(WN_PBSetValue(&w.frame, 0, 60, nullptr), KTX_SUCCESS);
    // BarPixels would miss columns 10 and 71, which belong to a bar without a frame. One row is
    // counted instead: every other one of 62 pixels gives 31.
    int bars = 0;
    for (int x = 10; x < 72; ++x) {
        bars += w.At(x, 15) == kBar;
    }
    EXPECT_EQ(bars, 31) << "the bar fills the whole width with the pattern";
}

TEST_F(ProgBars, EqualLimitsAreRefused)
{
    w.progBars.inits.push_back(ProgBar(Head(10, 10, 62, 12, WIN_PB_LEFT_TO_RIGHT, kEmpty, kBar), 5, 5));
    EXPECT_EQ(w.Build(), WIN_ERR_RANGE);
    EXPECT_EQ(w.control().firstChild, nullptr) << "the bar is not put into the window";

    TestWindow other(Window(0, 0, 100, 40));
    other.progBars.inits.push_back(ProgBar(Head(10, 10, 62, 12, WIN_PB_LEFT_TO_RIGHT, kEmpty, kBar), 0, 60));
    ASSERT_EQ(other.Create(), KTX_SUCCESS);
    PbLimits same = {9, 9}, wider = {120, 0};
    // The refused change leaves the old limits in force. The accepted one spreads 120 units over
    // 60 interior pixels, hence a scale of 0.5.
    EXPECT_EQ(other.Send(WK_PROG_BAR, 0, WEV_SetLimitValues, &same), WIN_ERR_RANGE);
    EXPECT_EQ(other.progBars.controls[0].maximum, 60);
    ASSERT_EQ(other.Send(WK_PROG_BAR, 0, WEV_SetLimitValues, &wider), KTX_SUCCESS);
    EXPECT_EQ(other.progBars.controls[0].scale, 0.5) << "the scale follows the limits";
}

} // namespace

// The scrolled text box: its geometry, its state machine, the cursor moved
// by blocks of rows, and how it looks with both bars.
#include "popup_fixture.h"

#include <cstring>

namespace {

constexpr int32_t kArrowTable = 5;

// Lets one EXPECT_EQ compare a control's whole position and size, with the stream operator below
// printing both sides on failure.
struct Rect {
    int32_t x, y, width, height;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

Rect Of(const ControlCore& c) { return {c.x, c.y, c.width, c.height}; }

} // namespace

// Gives each test a fresh box and a registered arrow table. The box is not usable yet: a test
// calls Create for memory and window, then DATBox_Init for the content sizes, and only then sends
// commands.
class ScrolledTextBox : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // Four 8 x 8 arrows (up, down, left, right) in dark grey on the light grey.
        for (int image = 0; image < 4; ++image) {
            for (int row = 0; row < 8; ++row) {
                for (int col = 0; col < 8; ++col) {
                    // Row 0 is the top row of the image.
                    const int r = image == 0 ? 7 - row : image == 1 ? row : image == 2 ? 7 - col : col;
                    // r runs from the arrow's tip to its base and c runs across it. Doubling c
                    // keeps the distance from the centre, 3.5, in whole numbers. The lines r = 2,
                    // 3, 4 and 5 get 2, 4, 6 and 8 dark pixels.
                    const int c = image < 2 ? col : row;
                    const bool on = r >= 2 && r <= 5 && std::abs(2 * c - 7) <= 2 * (r - 2) + 1;
                    const uint16_t colour = on ? kBlack : kGrey;
                    // The high byte goes first. Two bytes a pixel make 8 * 8 * 2 = 128 bytes for
                    // each arrow.
                    arrows_.push_back(static_cast<uint8_t>(colour >> 8));
                    arrows_.push_back(static_cast<uint8_t>(colour));
                }
            }
        }
        WinAddBitmap table = {kArrowTable, arrows_.data(), 8, 8, 128, 16};
        ASSERT_EQ(WN_AddBitMapTable(&table), KTX_SUCCESS);
        ASSERT_EQ(gr_SetBmpColorDepth(kArrowTable, 16), KTX_SUCCESS);
        box_ = std::make_unique<DATBox>();
    }

    void TearDown() override
    {
        // BitmapInfo outlives the fixture but arrows_ does not, so the slot is emptied before the
        // pixels go.
        BitmapInfo[kArrowTable] = {};
        PopupTest::TearDown();
    }

    KtxStatus Create(int32_t titleCode, int32_t width, int32_t height)
    {
        // Sized like the popups' own static buffers: 240 x 200 takes 200 * 120 = 24000 words. A
        // test may call Create again, which replaces the contents for the new size.
        memory_.assign(static_cast<size_t>(height) * ((width + 1) / 2), 0);
        return DATBox_Create(box_.get(), memory_.data(), &scrfull, titleCode, kTitleFont, kArrowTable, width, height);
    }

    // Both bars shown: always and automatic on both axes.
    KtxStatus InitBothBars(int32_t totalRows = 20, int32_t visibleRows = 8)
    {
        // After the font come the visible columns and rows, then always and automatic for the
        // horizontal bar, the same pair for the vertical bar, and last the total columns and rows.
        // Here 28 of 40 columns are visible.
        return DATBox_Init(box_.get(), DATBOX_FROM_START, &font_, 28, visibleRows, 1, 1, 1, 1, 40, totalRows);
    }

    Rect Rectangle(int i) { return Of(box_->rectangleControls[i].core); }
    Rect Area() { return Of(box_->areaControl.core); }
    Rect Bitmap(int i) { return Of(box_->bitmapControls[i].core); }

    FontSpec font_ = {kSmallFont, 1, 1, {0, 0}, 0};
    std::unique_ptr<DATBox> box_;
    std::vector<uint32_t> memory_;
    std::vector<uint8_t> arrows_;
};

// Checks every rectangle and arrow against formulas in the box's width W, height H, title height T
// and margin m. For 240 x 200 with a title, T is 21 and the text area is 214 x 153 at (6, 20).
TEST_F(ScrolledTextBox, GeometryWithAndWithoutTitle)
{
    struct Case {
        int32_t titleCode;
        int32_t width, height;
        int32_t title;   // T
    };
    const Case cases[] = {{1, 240, 200, 15 + 6}, {DATBOX_NO_TITLE, 240, 200, 0}, {1, 180, 120, 21},
                          {DATBOX_NO_TITLE, 180, 120, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(Create(c.titleCode, c.width, c.height), KTX_SUCCESS);
        const int32_t m = 4, W = c.width, H = c.height, T = c.title;
        EXPECT_EQ(box_->titleHeight, T);
        const std::string at = std::to_string(W) + " x " + std::to_string(H) + " T " + std::to_string(T);
        EXPECT_EQ(Area(), (Rect{m + 2, m + 16, W - 2 * m - 18, H - T - 2 * m - 18})) << at;
        // y counts from the bottom edge, so the button at H - m - T - 16 is the upper end of the
        // vertical bar and the one at m + 15 its lower end. With 240 x 200 and T 21 the vertical
        // track starts at y 33 and is 127 high.
        const Rect rects[DATBOX_RECTANGLES] = {
            {m, m, W - 2 * m, H - 2 * m - T},
            {W - m - 16, H - m - T - 16, 14, 14},
            {W - m - 16, m + 15, 14, 14},
            {W - m - 16, m + 29, 14, H - 2 * m - T - 44},
            {W - m - 16, m + 29, 14, 28},
            {m + 2, m + 2, 14, 14},
            {W - m - 29, m + 2, 14, 14},
            {m + 16, m + 2, W - 2 * m - 44, 14},
            {m + 16, m + 2, 28, 14},
        };
        for (int i = 0; i < DATBOX_RECTANGLES; ++i) {
            EXPECT_EQ(Rectangle(i), rects[i]) << at << " rectangle " << i;
        }
        // Same order as the images: up, down, left, right. The 8 x 8 arrows are not all exactly
        // centred in their 14 x 14 buttons: the offsets are (4, 4), (4, 2), (2, 3) and (4, 3).
        const Rect bitmaps[DATBOX_BITMAPS] = {
            {W - m - 12, H - m - T - 12, 8, 8}, {W - m - 12, m + 17, 8, 8}, {m + 4, m + 5, 8, 8},
            {W - m - 25, m + 5, 8, 8}};
        for (int i = 0; i < DATBOX_BITMAPS; ++i) {
            EXPECT_EQ(Bitmap(i), bitmaps[i]) << at << " arrow " << i;
            EXPECT_EQ(box_->bitmapControls[i].image, i);
            EXPECT_EQ(box_->bitmapControls[i].table, kArrowTable);
        }
        EXPECT_EQ(box_->frame.windowControl.titleMode, c.titleCode == DATBOX_NO_TITLE ? WIN_TITLE_NONE : 2);
    }
}

TEST_F(ScrolledTextBox, BarsShownAndTheRoomOfAnUnusedBar)
{
    struct Case {
        const char* name;
        int32_t always, automatic, total, visible;
        int32_t shown, stepping;
    };
    // In these cases a bar is shown when automatic is set and either always is set or the text is
    // too long. Stepping replaces the bar when automatic is 0 and the text is too long, so "always
    // alone" shows no bar.
    const Case cases[] = {
        {"always and automatic", 1, 1, 5, 10, 1, 0}, {"always alone", 1, 0, 50, 10, 0, 1},
        {"automatic, text too long", 0, 1, 50, 10, 1, 0}, {"automatic, text fits", 0, 1, 10, 10, 0, 0},
        {"neither", 0, 0, 50, 10, 0, 1},
    };
    ASSERT_EQ(Create(1, 240, 200), KTX_SUCCESS);
    for (const Case& c : cases) {
        ASSERT_FALSE(ktx_IsFatal(DATBox_Init(box_.get(), DATBOX_FROM_START, &font_, c.visible, c.visible, c.always,
                                             c.automatic, c.always, c.automatic, c.total, c.total)))
            << c.name;
        EXPECT_EQ(box_->state, DATBOX_READY) << c.name;
        EXPECT_EQ(box_->vertical.list.barNeeded, c.shown) << c.name;
        EXPECT_EQ(box_->horizontal.list.barNeeded, c.shown) << c.name;
        EXPECT_EQ(box_->vertical.stepping, c.stepping) << c.name;
        EXPECT_EQ(box_->horizontal.stepping, c.stepping) << c.name;
        EXPECT_EQ(box_->horizontal.list.step, DATBOX_HORIZONTAL_STEP);
        EXPECT_EQ(box_->vertical.list.step, 1);
        // Each bar takes 14 pixels from the area: the vertical one from its width, the horizontal
        // one from its height. The horizontal bar also lifts the area's lower edge from y 6 to y
        // 20.
        const Rect area = c.shown ? Rect{6, 20, 240 - 26, 200 - 21 - 26} : Rect{6, 6, 240 - 12, 200 - 21 - 12};
        EXPECT_EQ(Area(), area) << c.name;
    }
    // The vertical bar alone reaches down over the horizontal bar's room.
    ASSERT_FALSE(ktx_IsFatal(DATBox_Init(box_.get(), 0, &font_, 10, 10, 0, 0, 1, 1, 50, 50)));
    EXPECT_EQ(Area(), (Rect{6, 6, 240 - 26, 200 - 21 - 12}));
    // Without the horizontal bar the lower button drops by 14, from y 19 to y 5, and the track
    // below grows by the same 14, from 127 to 141.
    EXPECT_EQ(Rectangle(DATBOX_V_DOWN), (Rect{240 - 20, 5, 14, 14}));
    EXPECT_EQ(Rectangle(DATBOX_V_TRACK).height, 200 - 8 - 21 - 44 + 14);
    // The starting end.
    ASSERT_FALSE(ktx_IsFatal(DATBox_Init(box_.get(), DATBOX_FROM_END, &font_, 10, 8, 1, 1, 1, 1, 30, 20)));
    // Starting from the end shows the last page with the cursor on its last place: 20 - 8 = 12 and
    // 8 - 1 = 7 for rows, 30 - 10 = 20 and 10 - 1 = 9 for columns.
    EXPECT_EQ(box_->vertical.list.first, 12);
    EXPECT_EQ(box_->vertical.list.cursor, 7);
    EXPECT_EQ(box_->horizontal.list.first, 20);
    EXPECT_EQ(box_->horizontal.list.cursor, 9);
    ASSERT_FALSE(ktx_IsFatal(DATBox_Init(box_.get(), DATBOX_FROM_END, &font_, 10, 8, 1, 1, 1, 1, 5, 5)));
    EXPECT_EQ(box_->vertical.list.first, 0) << "a text shorter than the box starts at 0";
    // Conflicting flags are ignored with success: the box stays uninitialised.
    for (uint32_t flags : {0xC0000000u, 0x30000000u, 0xF0000000u}) {
        // The success answer does not mean the box is usable. The box was ready from the Init
        // before, and the refused call takes it back to uninitialised, so the state has to be
        // checked as well.
        EXPECT_EQ(DATBox_Init(box_.get(), flags, &font_, 10, 8, 1, 1, 1, 1, 5, 5), KTX_SUCCESS) << flags;
        EXPECT_EQ(box_->state, DATBOX_NOT_INITIALISED) << flags;
        EXPECT_EQ(DATBox_Command(box_.get(), DATBOX_OPEN_UNFOCUSED), WIN_ERR_STATE);
    }
}

TEST_F(ScrolledTextBox, StateMachine)
{
    struct Case {
        int32_t state;
        int32_t command;
        int32_t next;
        KtxStatus answer;
    };
    // All 20 pairs of states 1 to 4 and commands 0 to 4. State 1 is left only by command 1; the
    // open commands 3 and 4 do nothing there. That move to state 2 is also the one change of state
    // answered with WIN_UNCHANGED.
    const Case cases[] = {
        {1, 0, 1, WIN_UNCHANGED}, {1, 1, 2, WIN_UNCHANGED}, {1, 2, 1, WIN_UNCHANGED}, {1, 3, 1, WIN_UNCHANGED},
        {1, 4, 1, WIN_UNCHANGED}, {2, 0, 1, KTX_SUCCESS},   {2, 1, 2, WIN_UNCHANGED}, {2, 2, 2, WIN_UNCHANGED},
        {2, 3, 3, KTX_SUCCESS},   {2, 4, 4, KTX_SUCCESS},   {3, 0, 1, KTX_SUCCESS},   {3, 1, 3, WIN_UNCHANGED},
        {3, 2, 2, KTX_SUCCESS},   {3, 3, 3, WIN_UNCHANGED}, {3, 4, 4, KTX_SUCCESS},   {4, 0, 1, KTX_SUCCESS},
        {4, 1, 4, WIN_UNCHANGED}, {4, 2, 2, KTX_SUCCESS},   {4, 3, 3, KTX_SUCCESS},   {4, 4, 4, WIN_UNCHANGED},
    };
    ASSERT_EQ(Create(1, 200, 150), KTX_SUCCESS);
    // Create alone is not enough: until DATBox_Init has run, each command is refused and leaves
    // the state as it was.
    for (int32_t command = 0; command <= 4; ++command) {
        EXPECT_EQ(DATBox_Command(box_.get(), command), WIN_ERR_STATE) << "not initialised";
        EXPECT_EQ(box_->state, DATBOX_NOT_INITIALISED);
    }
    for (const Case& c : cases) {
        // Stepping on both axes: the text does not fit and no bar is automatic.
        ASSERT_FALSE(ktx_IsFatal(DATBox_Init(box_.get(), DATBOX_FROM_START, &font_, 10, 5, 1, 0, 1, 0, 30, 20)));
        // Indexed by the wanted state, giving the command that leads there from a fresh Init.
        // State 2 is where Init itself leaves the box, hence -1. Index 0 only fills the place, as
        // no case starts there.
        const int32_t reach[5] = {0, DATBOX_HIDE, -1, DATBOX_OPEN_UNFOCUSED, DATBOX_OPEN_FOCUSED};
        if (reach[c.state] >= 0) {
            ASSERT_FALSE(ktx_IsFatal(DATBox_Command(box_.get(), reach[c.state])));
        }
        ASSERT_EQ(box_->state, c.state);
        EXPECT_EQ(DATBox_Command(box_.get(), c.command), c.answer) << c.state << " " << c.command;
        EXPECT_EQ(box_->state, c.next) << c.state << " " << c.command;
        EXPECT_EQ(DATBox_WithFocus(box_.get()), c.next == DATBOX_FOCUSED ? 1 : 0);
        if (c.next == DATBOX_OPEN || c.next == DATBOX_FOCUSED) {
            // The title shows the focus: mode 1 with it, mode 2 without.
            EXPECT_EQ(box_->frame.windowControl.titleMode, c.next == DATBOX_FOCUSED ? 1 : 2);
            DATBox_Command(box_.get(), DATBOX_CLOSE);
        }
    }
    // A box whose content fits with both bars automatic cannot take the focus.
    ASSERT_FALSE(ktx_IsFatal(DATBox_Init(box_.get(), DATBOX_FROM_START, &font_, 10, 5, 0, 1, 0, 1, 5, 3)));
    ASSERT_FALSE(ktx_IsFatal(DATBox_Command(box_.get(), DATBOX_OPEN_UNFOCUSED)));
    // 5 of 10 columns and 3 of 5 rows leave nothing to scroll, so there is neither a bar nor
    // stepping on either axis. The request for focus leaves the box open and unfocused.
    EXPECT_EQ(DATBox_Command(box_.get(), DATBOX_OPEN_FOCUSED), WIN_UNCHANGED);
    EXPECT_EQ(box_->state, DATBOX_OPEN);
    DATBox_Command(box_.get(), DATBOX_CLOSE);
}

// The row under the cursor is first + cursor, and each move should put it on the first row of the
// next or previous object. Steps build on each other, so their order within a layout matters.
TEST_F(ScrolledTextBox, CursorMovesByObjectBlocks)
{
    ASSERT_EQ(Create(1, 200, 150), KTX_SUCCESS);
    struct Step {
        int32_t direction;
        int32_t top, cursor;
    };
    struct Layout {
        const char* name;
        std::vector<int32_t> extra;   // per row: the extra rows of its object
        int32_t visible;
        std::vector<Step> steps;
    };
    // In the first layout the objects start at rows 0, 3, 4, 6 and 9. Going down, the cursor
    // reaches 0 + 3, 1 + 3, 3 + 3 and 6 + 3, scrolling just enough to bring the object's first row
    // onto the last line. Going up it reaches 6, 4, 3 and 0, scrolling so that the row becomes the
    // top line.
    const Layout layouts[] = {
        {"blocks of 3, 1, 2, 3 and 1 rows, 4 visible",
         {2, 2, 2, 0, 1, 1, 2, 2, 2, 0},
         4,
         {{DATBOX_DOWN, 0, 3},
          {DATBOX_DOWN, 1, 3},
          {DATBOX_DOWN, 3, 3},
          {DATBOX_DOWN, 6, 3},
          {DATBOX_DOWN, 6, 3},   // the last object is visible: nothing
          {DATBOX_UP, 6, 0},
          {DATBOX_UP, 4, 0},
          {DATBOX_UP, 3, 0},
          {DATBOX_UP, 0, 0},
          {DATBOX_UP, 0, 0}}},   // row 0: nothing
        {"a block past the box's end, 3 visible",
         {0, 2, 2, 2, 0},
         3,
         {{DATBOX_DOWN, 0, 1}, {DATBOX_DOWN, 2, 2}, {DATBOX_DOWN, 2, 2}}},
    };
    for (const Layout& layout : layouts) {
        const int32_t rows = static_cast<int32_t>(layout.extra.size());
        ASSERT_FALSE(
            ktx_IsFatal(DATBox_Init(box_.get(), DATBOX_FROM_START, &font_, 10, layout.visible, 1, 1, 1, 1, 10, rows)));
        for (int32_t r = 0; r < rows; ++r) {
            // Each row of a block carries the block's full number of extra rows, not the number
            // still to follow: a block of three is 2, 2, 2. The first value tells whether the
            // object has more than one row. This is filled in after Init, once the row count is
            // set.
            box_->rows[r] = {layout.extra[r] > 0 ? 1 : 0, layout.extra[r], r, 0};
        }
        int n = 0;
        for (const Step& s : layout.steps) {
            EXPECT_FALSE(ktx_IsFatal(DATBox_VertMoveLine(box_.get(), s.direction)));
            EXPECT_EQ(box_->vertical.list.first, s.top) << layout.name << " step " << n;
            EXPECT_EQ(box_->vertical.list.cursor, s.cursor) << layout.name << " step " << n;
            ++n;
        }
    }
}

TEST_F(ScrolledTextBox, ElementIndexAndOutStep)
{
    ASSERT_EQ(Create(1, 200, 150), KTX_SUCCESS);
    ASSERT_FALSE(ktx_IsFatal(InitBothBars(6, 4)));
    // Repeated values stand for objects with several rows. The lookup gives the first row of the
    // object, so 9 is found at row 3, not at 4 or 5.
    const int32_t objects[6] = {7, 7, 3, 9, 9, 9};
    for (int r = 0; r < 6; ++r) {
        box_->rows[r].objectIndex = objects[r];
    }
    EXPECT_EQ(DATBox_GetElementIndex(box_.get(), 7), 0);
    EXPECT_EQ(DATBox_GetElementIndex(box_.get(), 3), 2);
    EXPECT_EQ(DATBox_GetElementIndex(box_.get(), 9), 3);
    EXPECT_EQ(DATBox_GetElementIndex(box_.get(), 4), 6) << "absent: the row count";

    std::strcpy(box_->text[1], "ABCDE");
    box_->vertical.list.first = 0;
    box_->vertical.list.cursor = 1;
    // Pairs of first visible column and expected answer for the five characters on the cursor's
    // row, 0 + 1. At column 4 the E is still visible, so the answer is 0. Beyond that it is the
    // distance from the last character: 5 - 4 = 1 and 7 - 4 = 3.
    const int32_t cases[][2] = {{0, 0}, {4, 0}, {5, 1}, {7, 3}};
    for (const auto& c : cases) {
        box_->horizontal.list.first = c[0];
        EXPECT_EQ(DATBox_GetOutStep(box_.get()), c[1]) << c[0];
    }
}

// Draws a sample page by hand, since the box supplies only the frame, the bars and an empty area.
// The checks here cover the drawing calls' answers; the look itself goes into the screenshot.
TEST_F(ScrolledTextBox, LooksWithBothBars)
{
    ASSERT_EQ(Create(1, 232, 200), KTX_SUCCESS);
    ASSERT_FALSE(ktx_IsFatal(InitBothBars()));
    // Starts away from row 0, with 8 of 20 rows visible, so there is still text to scroll to in
    // both directions.
    box_->vertical.list.first = 3;
    ASSERT_FALSE(ktx_IsFatal(wex_SBVScroll(&box_->verticalBar, DATBOX_DOWN)));
    WN_WinSetPos(&box_->frame, 4, 60, nullptr);
    ASSERT_FALSE(ktx_IsFatal(DATBox_Command(box_.get(), DATBOX_OPEN_FOCUSED)));
    WinDimension area{};
    ASSERT_EQ(WN_DAGetDim(&box_->frame, 0, &area), KTX_SUCCESS);
    const char* rows[] = {"Lateral buoy, port hand", "  Colour: red", "  Shape: can", "Light: Fl.R.4s",
                          "Depth area 5-10 m",       "Wreck, dangerous",  "  Depth: 2.5 m", "Anchorage area"};
    const int32_t lineHeight = 11;
    for (int i = 0; i < 8; ++i) {
        // Rows are placed downwards from the top while y counts from the bottom. In an area 153
        // high, row 0 is at 153 - 11 - 2 = 140 and row 7 at 153 - 88 - 2 = 63.
        const int32_t y = area.height - (i + 1) * lineHeight - 2;
        if (i == 1) {
            // The highlight has to be drawn before its row's text, or it would cover the letters.
            // It starts one pixel lower than the text and is 12 high.
            ASSERT_FALSE(ktx_IsFatal(xp_DrawActiveRect(&box_->frame, nullptr, 0, y - 1, area.width, lineHeight + 1,
                                                       kNavy)));
        }
        ASSERT_FALSE(ktx_IsFatal(xp_PrintStringOnDrawArea(&box_->frame, nullptr, &font_, 2, y,
                                                          i == 1 ? kWhite : kBlack, kWhite, rows[i])));
    }
    // The rows were drawn after the box was opened, so the window is refreshed at once to have
    // them on the screen before the screenshot.
    ASSERT_FALSE(ktx_IsFatal(WN_WinRefresh(&box_->frame, WIN_REFRESH_AT_ONCE, &scrfull)));
    Screenshot("text_box");
    DATBox_Command(box_.get(), DATBOX_CLOSE);
}

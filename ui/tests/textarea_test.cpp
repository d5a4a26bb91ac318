// Text areas: strings printed at a cursor that does not move, transparency
// and colours of the prints, and clearing inside the border.
#include "ui/wn_api.h"
#include "toolkit.h"

namespace {

constexpr uint16_t kFill = 0xFFE0;   // none of the border colours
constexpr uint16_t kClear = kGreen;
constexpr uint16_t kInk = kRed;

class TextAreas : public ToolkitTest {
protected:
    // Replaces the list of areas with a single one and creates the window again, so a test may
    // call it repeatedly with different borders. A failed ASSERT returns from this helper alone;
    // the calling test goes on.
    void Make(int32_t border)
    {
        w.textAreas.inits.assign(
            1, {Head(10, 10, 80, 30, static_cast<uint32_t>(border), kFill, 0), kBlack, kDarkGrey, kGrey, kWhite, kClear, kInk});
        ASSERT_EQ(w.Create(), KTX_SUCCESS);
    }
    // Takes window coordinates. The defaults cover the whole area of 80 x 30 = 2400 pixels at (10,
    // 10).
    int Count(uint16_t color, int x0 = 10, int y0 = 10, int width = 80, int height = 30) const
    {
        int n = 0;
        for (int y = y0; y < y0 + height; ++y) {
            for (int x = x0; x < x0 + width; ++x) {
                n += w.At(x, y) == color;
            }
        }
        return n;
    }
    KtxStatus Print(const char* text, int32_t x = 4, int32_t y = 4)
    {
        return WN_TAPrintString(&w.frame, 0, &font, x, y, text, nullptr);
    }

    TestWindow w{Window(0, 0, 100, 50)};
    FontSpec font = {kSmallFont, 1, 1, {0, 0}, 0};
};

TEST_F(TextAreas, TheCursorStaysWhereItWasSet)
{
    Make(WGL_BORDER_NONE);
    // XOR makes the position visible: the same text drawn twice at one place restores the fill,
    // while a cursor that had moved on would leave two texts behind.
    int32_t xor24 = GR_MODE_XOR;
    ASSERT_EQ(WN_TASetGMode(&w.frame, 0, xor24, nullptr), KTX_SUCCESS);
    ASSERT_EQ(Print("NORTH"), KTX_SUCCESS);
    const int inked = 80 * 30 - Count(kFill);
    ASSERT_GT(inked, 0);
    // The event carries no position, so it prints at the cursor left by the first print.
    ASSERT_EQ(w.Send(WK_TEXT_AREA, 0, WEV_PrintString, const_cast<char*>("NORTH")), KTX_SUCCESS);
    EXPECT_EQ(Count(kFill), 80 * 30) << "printed again at the same place, in XOR, the text is gone";
    EXPECT_EQ(w.frame.context.rasterMode, GR_MODE_REPLACE) << "the raster mode goes back";
}

TEST_F(TextAreas, TransparencyOfThePrints)
{
    Make(WGL_BORDER_NONE);
    ASSERT_EQ(Print("NORTH"), KTX_SUCCESS);
    // There is no border here, so black pixels can come from the glyph cells alone. The area is
    // cleared before the second print so that they are not counted again.
    const int opaque = Count(kBlack);
    EXPECT_GT(opaque, 0) << "the glyph cells are painted around the ink";
    ASSERT_EQ(WN_TAClearAll(&w.frame, 0, nullptr), KTX_SUCCESS);
    WinTransparency on = {1, kRed};
    ASSERT_EQ(WN_TASetTransparency(&w.frame, 0, &on), KTX_SUCCESS);
    ASSERT_EQ(Print("NORTH"), KTX_SUCCESS);
    EXPECT_EQ(Count(kBlack), 0) << "with transparency only the ink is printed";
    EXPECT_GT(Count(kInk), 0);
    EXPECT_EQ(w.frame.context.transparency, 0) << "and the context's transparency is off again";
}

TEST_F(TextAreas, TheTextColourServesLaterPrints)
{
    Make(WGL_BORDER_NONE);
    WinTransparency on = {1, 0};
    ASSERT_EQ(WN_TASetTransparency(&w.frame, 0, &on), KTX_SUCCESS);
    ASSERT_EQ(Print("N", 4, 4), KTX_SUCCESS);
    // The same letter is printed in red and later in blue at another x, without cell backgrounds,
    // so both inks must have the same number of pixels.
    const int red = Count(kInk);
    WinColorInput blue = {10, kBlue};
    ASSERT_EQ(WN_TASetColor(&w.frame, 0, &blue, nullptr), KTX_SUCCESS);
    EXPECT_EQ(Count(kInk), red) << "what is printed keeps its colour";
    ASSERT_EQ(Print("N", 40, 4), KTX_SUCCESS);
    EXPECT_EQ(Count(kBlue), red);
    TextAreaControl& area = w.textAreas.controls[0];
    const std::pair<int32_t, uint16_t*> slots[] = {{0, &area.core.color1}, {1, &area.core.color2},
                                                   {3, &area.border1},     {4, &area.border2},
                                                   {5, &area.border3},     {6, &area.border4},
                                                   {9, &area.clearColor},  {10, &area.textColor}};
    for (auto [slot, field] : slots) {
        // The value contains the slot number, such as 0x1109 for slot 9, so a colour stored in
        // another slot's field is noticed.
        WinColorInput color = {slot, static_cast<uint16_t>(0x1100 + slot)};
        EXPECT_EQ(WN_TASetColor(&w.frame, 0, &color, nullptr), KTX_SUCCESS) << slot;
        EXPECT_EQ(*field, 0x1100 + slot) << slot;
    }
    for (int32_t slot : {2, 7, 8, 11}) {
        WinColorInput color = {slot, 0};
        EXPECT_EQ(WN_TASetColor(&w.frame, 0, &color, nullptr), WIN_ERR_COLOR_SLOT) << slot;
    }
}

TEST_F(TextAreas, ClearingInsideTheBorder)
{
    struct Case {
        int32_t style;
        int cleared;        // pixels of the clear colour after ClearAll
        GrPoint border;     // a pixel of the border
        bool kept;
    };
    // The expected sizes follow from what the border keeps of 80 x 30: an outline takes 1 pixel on
    // each side (78 x 28), the raised bevel 2 (76 x 26), and the corner style 5 in each direction
    // (75 x 25). The four-part bevel keeps nothing. The corner style has two rows because its
    // pixel at (89, 39) survives and the one at (10, 20) does not.
    const Case cases[] = {
        {WGL_BORDER_OUTLINE, 78 * 28, {10, 20}, true},
        {WGL_BORDER_BEVEL2_RAISED, 76 * 26, {10, 20}, true},
        {WGL_BORDER_BEVEL2_FOUR, 80 * 30, {10, 20}, false},
        {WGL_BORDER_CORNERS, 75 * 25, {89, 39}, true},
        {WGL_BORDER_CORNERS, 75 * 25, {10, 20}, false},
    };
    for (const Case& c : cases) {
        Make(c.style);
        // Read before clearing; it must differ from the fill, or the comparison below would say
        // nothing about the border.
        const uint16_t edge = w.At(c.border.x, c.border.y);
        ASSERT_NE(edge, kFill) << c.style;
        ASSERT_EQ(WN_TAClearAll(&w.frame, 0, nullptr), KTX_SUCCESS);
        EXPECT_EQ(Count(kClear), c.cleared) << c.style;
        EXPECT_EQ(w.At(c.border.x, c.border.y) == edge, c.kept) << c.style;
    }
    Make(WGL_BORDER_NONE);
    WglRect part = {5, 6, 10, 4};
    ASSERT_EQ(WN_TAClearArea(&w.frame, 0, &part, nullptr), KTX_SUCCESS);
    // The first count covers the whole area and the second the expected place, 10 + 5 and 10 + 6,
    // so 40 in both means that nothing outside the part was cleared.
    EXPECT_EQ(Count(kClear), 40);
    EXPECT_EQ(Count(kClear, 15, 16, 10, 4), 40) << "relative to the area";
}

} // namespace

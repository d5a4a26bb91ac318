// Rectangles, lines and bitmaps in a window.
#include "toolkit.h"

namespace {

constexpr uint32_t kSquare = 0x400;             // corner bits: square corners
constexpr uint32_t kStyleNone = 4;

// Fixture with one grey window of 100 x 60 pixels at screen position (20, 100). A test first
// pushes its widgets' init records into w, then calls Create, or Build where it needs to look
// before anything is drawn. At reads a pixel of the window by window coordinates, with y upwards;
// Fb reads the screen, so window (10, 10) is screen (30, 110).
class SimpleWidgets : public ToolkitTest {
protected:
    // A window whose pixels are all background, and nothing shown.
    TestWindow w{Window(20, 100, 100, 60, 0, kGrey)};

    int Painted(const TestWindow& win, uint16_t background = kGrey)
    {
        // Counts pixels that differ from the background, so something painted in the background
        // colour itself goes unnoticed.
        int n = 0;
        for (int y = 0; y < win.wn.height; ++y) {
            for (int x = 0; x < win.wn.width; ++x) {
                n += win.At(x, y) != background;
            }
        }
        return n;
    }
};

TEST_F(SimpleWidgets, ARectangleWithoutFillOrBorderDrawsNothing)
{
    // Fill pattern 8 means no fill and kStyleNone no border. The widget still goes through its
    // drawing and ends as drawn, though no pixel changes.
    w.rectangles.inits.push_back(Rectangle(Head(10, 10, 50, 30, kStyleNone | kSquare, 0, kRed), 8));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    EXPECT_EQ(w.core(WK_RECTANGLE, 0)->state, WST_DRAWN);
    EXPECT_EQ(Painted(w), 0);
}

TEST_F(SimpleWidgets, RectangleFillsBordersAndCorners)
{
    // Filled with a two-pixel bevel; an outline with rounded corners; a
    // pattern fill; rounded and filled, which covers the outline.
    w.rectangles.inits.push_back(Rectangle(Head(0, 0, 30, 20, 16 | kSquare, 0, kRed)));
    // The four bits of 0x3C0 round the four corners, where kSquare leaves them square. Style 8 is
    // the plain outline, in border colour 2.
    w.rectangles.inits.push_back(Rectangle(Head(40, 0, 30, 20, 8 | 0x3C0, 0, kBlue), 8));
    w.rectangles.inits.push_back(Rectangle(Head(40, 30, 30, 20, 8 | 0x3C0, 0, kBlue)));
    w.rectangles.inits.push_back(Rectangle(Head(0, 30, 16, 16, kStyleNone | kSquare | WIN_ATTR_USE_PATTERN, 0, kRed), 1, 8));
    w.rectangles.inits[1].border2 = kGreen;
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    EXPECT_EQ(w.At(15, 10), kRed);
    EXPECT_EQ(w.At(0, 0), kWhite) << "style 16: the lower edge in border colour 1";
    EXPECT_EQ(w.At(29, 10), kWhite) << "and the right edge";
    EXPECT_EQ(w.At(0, 10), kDarkGrey) << "the left edge in border colour 3";
    EXPECT_EQ(w.At(15, 19), kDarkGrey) << "and the upper edge";
    EXPECT_EQ(w.At(40, 0), kGrey) << "a rounded corner leaves the box's corner";
    EXPECT_EQ(w.At(55, 0), kGreen) << "the outline in border colour 2";
    EXPECT_EQ(w.At(55, 10), kGrey) << "fill pattern 8: no fill";
    EXPECT_EQ(w.At(55, 30), kBlue);
    EXPECT_EQ(w.At(55, 40), kBlue);
    EXPECT_EQ(w.At(40, 30), kGrey);
    // Pattern 1 (0xaa rows): every other pixel of a row.
    for (int x = 0; x < 15; ++x) {
        // Comparing neighbours checks the alternation without fixing which pixel comes first. x
        // stops at 14 because x + 1 = 15 is the last column of the 16-wide box.
        EXPECT_NE(w.At(x, 40) == kRed, w.At(x + 1, 40) == kRed) << x;
    }
}

TEST_F(SimpleWidgets, RectangleColoursAndSize)
{
    w.rectangles.inits.push_back(Rectangle(Head(10, 10, 40, 20, 16 | kSquare, 0, kRed)));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    RectangleControl& rect = w.rectangles.controls[0];
    // Slot 2 is missing from the list because a rectangle refuses it, as checked below the loop.
    // Slots 0 and 1 are the common colours of the core, 3 to 6 the border colours.
    for (auto [slot, field] : {std::pair{0, &rect.core.color1}, {1, &rect.core.color2}, {3, &rect.border1},
                               {4, &rect.border2}, {5, &rect.border3}, {6, &rect.border4}}) {
        // Each slot gets a value of its own, so a colour stored in the wrong field would show.
        WinColorInput color = {slot, static_cast<uint16_t>(0x1000 + slot)};
        EXPECT_EQ(w.Send(WK_RECTANGLE, 0, WEV_SetColor, &color), KTX_SUCCESS);
        EXPECT_EQ(*field, 0x1000 + slot);
    }
    WinColorInput none = {2, kRed};
    EXPECT_EQ(w.Send(WK_RECTANGLE, 0, WEV_SetColor, &none), WIN_ERR_COLOR_SLOT);
    EXPECT_EQ(w.At(20, 20), kRed) << "colours wait for the next drawing";
    // A size must be smaller than the window's.
    WinDimension full = {100, 20};
    EXPECT_EQ(w.Send(WK_RECTANGLE, 0, WEV_SetDimension, &full), WIN_TOO_LARGE);
    EXPECT_EQ(rect.core.width, 40);
    WinDimension wider = {60, 20};
    ASSERT_EQ(w.Send(WK_RECTANGLE, 0, WEV_SetDimension, &wider), KTX_SUCCESS);
    // Column 65 lies outside the old box, columns 10 to 49, and inside the new one, columns 10 to
    // 69, clear of the two-pixel bevel. The fill is colour slot 1, hence 0x1001.
    EXPECT_EQ(w.At(65, 20), 0x1001) << "redrawn at the new size in the new fill";
    // A rectangle on its own has no window to be smaller than.
    Widget alone{};
    RectangleControl control{};
    RectangleInit init = Rectangle(Head(0, 0, 10, 10, 16 | kSquare));
    ASSERT_EQ(win_RectangleInit(&alone, nullptr, &control, &init), KTX_SUCCESS);
    EXPECT_EQ(win_ProcessEventOnRectangle(&alone, WEV_SetDimension, &wider, nullptr, nullptr), WIN_ERR_STATE);
}

TEST_F(SimpleWidgets, ResetAttribRestoresEachKindsDefault)
{
    w.rectangles.inits.push_back(Rectangle(Head(0, 0, 10, 10, 16 | kSquare)));
    w.lines.inits.push_back({Head(0, 20, 10, 0, WIN_LINE_DOUBLE_HORIZONTAL), {0, 0, 0, 0}});
    w.bitmaps.inits.push_back({Head(30, 30, 4, 4, 0), kIconTable, 0, {0, 0}, 0, 0});
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    // The whole attribute word is compared, so bits given at creation must be gone too: the
    // rectangle loses its style 16 and keeps only the square-corner bit among its low bits.
    for (auto [kind, attributes] : {std::pair{WK_RECTANGLE, 0x01000400u}, {WK_LINE, 0x05000000u},
                                    {WK_GBITMAP, 0x01000001u}}) {
        ASSERT_EQ(w.Send(kind, 0, WEV_ResetAttrib), KTX_SUCCESS) << kind;
        EXPECT_EQ(w.core(kind, 0)->attributes, attributes) << kind;
    }
}

TEST_F(SimpleWidgets, LineForms)
{
    // Single vertical, single horizontal, double horizontal, double vertical, none.
    w.lines.inits.push_back({Head(5, 5, 0, 24, WIN_LINE_SINGLE, 0, kRed), {0, 0, 0, 0}});
    w.lines.inits.push_back({Head(10, 50, 30, 0, WIN_LINE_SINGLE, 0, kRed), {0, 0, 0, 0}});
    w.lines.inits.push_back({Head(10, 40, 30, 9, WIN_LINE_DOUBLE_HORIZONTAL, kBlue, kRed), {0, 0, 0, 0}});
    w.lines.inits.push_back({Head(80, 10, 10, 0, 0, kBlue, kRed), {0, 0, 0, 0}});
    // A double line is always two pixels thick: the width of 9 given here becomes 2, as the height
    // of 9 of the double horizontal line above does. The lowest bit is the stray one that Build
    // warns about.
    w.lines.inits.push_back({Head(60, 10, 9, 20, 0x0D000001, kBlue, kRed), {0, 0, 0, 0}});
    EXPECT_EQ(w.Build(), WIN_ATTRIB_MASKED) << "the last init's warning: a stray bit dropped";
    // Build only sets the widgets up, and its warning is wanted as a result here; this event then
    // draws them into the window.
    ASSERT_EQ(w.SendWindow(WEV_GetGCControl), KTX_SUCCESS);
    const ControlCore& vertical = *w.core(WK_LINE, 4);
    EXPECT_EQ(vertical.width, 2);
    EXPECT_EQ(vertical.attributes, 0x0D000000u);
    EXPECT_EQ(w.core(WK_LINE, 2)->height, 2);
    int rule = 0;
    for (int y = 0; y < 60; ++y) {
        rule += w.At(5, y) == kRed;
    }
    // The line starts at y = 5 and is 24 long, so it covers 5 to 28 and not 29. The horizontal one
    // likewise covers columns 10 to 39.
    EXPECT_EQ(rule, 24);
    EXPECT_EQ(w.At(5, 5), kRed);
    EXPECT_EQ(w.At(5, 28), kRed);
    EXPECT_EQ(w.At(10, 50), kRed);
    EXPECT_EQ(w.At(39, 50), kRed);
    EXPECT_EQ(w.At(40, 50), kGrey) << "the last pixel is left out";
    EXPECT_EQ(w.At(20, 40), kRed) << "double horizontal: colour 2 below";
    EXPECT_EQ(w.At(20, 41), kBlue) << "colour 1 above";
    EXPECT_EQ(w.At(60, 15), kBlue) << "double vertical: colour 1 left";
    EXPECT_EQ(w.At(61, 15), kRed) << "colour 2 right";
    EXPECT_EQ(w.At(85, 10), kGrey) << "form 00 draws nothing";
}

TEST_F(SimpleWidgets, PatternedLine)
{
    w.lines.inits.push_back({Head(0, 10, 40, 0, WIN_LINE_SINGLE | WIN_ATTR_USE_PATTERN, 0, kRed), {1, 0, 0, 0}});
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    int on = 0;
    for (int x = 0; x < 40; ++x) {
        on += w.At(x, 10) == kRed;
    }
    // The pattern sets every other pixel, so half of the 40 are painted.
    EXPECT_EQ(on, 20);
    // The widgets of a window draw through the same context, so a pattern left on would carry over
    // into the next one drawn.
    EXPECT_EQ(w.frame.context.patternOn, 0) << "the pattern is switched off again";
}

TEST_F(SimpleWidgets, Bitmaps)
{
    // Plain, transparent, inverted.
    w.bitmaps.inits.push_back({Head(10, 10, 4, 4, 0), kIconTable, 0, {0, 0}, 0, kDarkGrey});
    // The same image as the first, now with transparency on: its dark grey pixels are skipped and
    // the window's grey shows through, while the red ones are painted as before.
    w.bitmaps.inits.push_back({Head(20, 10, 4, 4, 0), kIconTable, 0, {0, 0}, 1, kDarkGrey});
    w.bitmaps.inits.push_back({Head(30, 10, 6, 6, WIN_BITMAP_INVERTED, 0, kWhite), kIconTable, 1, {0, 0}, 0, 0});
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    EXPECT_EQ(w.At(10, 10), kRed);
    EXPECT_EQ(w.At(11, 11), kDarkGrey);
    EXPECT_EQ(w.At(21, 11), kGrey) << "the transparent colour is not drawn";
    EXPECT_EQ(w.At(20, 10), kRed);
    EXPECT_EQ(w.frame.context.transparency, 0);
    EXPECT_EQ(w.At(31, 11), static_cast<uint16_t>(kBlue ^ kWhite)) << "the image XOR colour 2";
    // (35, 15) is the far corner of the 6 x 6 box, beyond the image. The background there is
    // inverted as well, so the XOR covers the box and not just the image.
    EXPECT_EQ(w.At(35, 15), static_cast<uint16_t>(kGrey ^ kWhite)) << "over the whole box";
    WinColorInput none = {2, 0};
    EXPECT_EQ(w.Send(WK_GBITMAP, 0, WEV_SetColor, &none), WIN_ERR_COLOR_SLOT);
    WinColorInput second = {1, kGreen};
    EXPECT_EQ(w.Send(WK_GBITMAP, 0, WEV_SetColor, &second), KTX_SUCCESS);
    EXPECT_EQ(w.core(WK_GBITMAP, 0)->color2, kGreen);
}

TEST_F(SimpleWidgets, SetBitmapRedrawsOnlyWhatIsDrawn)
{
    w.bitmaps.inits.push_back({Head(10, 10, 4, 4, 0), kIconTable, 0, {0, 0}, 0, 0});
    // Build without a drawing event leaves the window's pixels at 0, not even the background
    // painted, so the new image can only be stored for now.
    ASSERT_EQ(w.Build(), KTX_SUCCESS);
    WinBitmapSelection blue = {kIconTable, 1, {0, 0}};
    ASSERT_EQ(w.Send(WK_GBITMAP, 0, WEV_SetBitmap, &blue), KTX_SUCCESS);
    EXPECT_EQ(w.bitmaps.controls[0].image, 1);
    EXPECT_EQ(w.At(10, 10), 0) << "never drawn, so nothing drawn";
    ASSERT_EQ(w.SendWindow(WEV_GetGCControl), KTX_SUCCESS);
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(30, 110), kBlue);
    WinBitmapSelection red = {kIconTable, 0, {0, 0}};
    // The widget is drawn by now, so the change is painted at once, and passing the screen carries
    // it through to the framebuffer.
    ASSERT_EQ(w.Send(WK_GBITMAP, 0, WEV_SetBitmap, &red, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(30, 110), kRed);
    WinTransparency transparent = {1, kDarkGrey};
    ASSERT_EQ(w.Send(WK_GBITMAP, 0, WEV_SetTransparency, &transparent), KTX_SUCCESS);
    EXPECT_EQ(w.bitmaps.controls[0].transparency, 1);
    // A table that was never installed is refused by the drawing.
    WinBitmapSelection empty = {7, 0, {0, 0}};
    // The error comes from the drawing step, so it takes a widget that is already drawn to bring
    // it out.
    EXPECT_EQ(w.Send(WK_GBITMAP, 0, WEV_SetBitmap, &empty, nullptr, &screen), GR_ERR_COLOR_DEPTH);
}

} // namespace

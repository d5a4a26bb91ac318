// Drawing areas and chart areas: drawing events, drawing attributes, point
// tests, the shuttle and rotation.
#include "surface.h"
#include "toolkit.h"

#include <memory>

namespace {

// A drawing area in a window at (10, 20), 60 x 40, drawn straight into the
// window's context.
class DrawAreas : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // The area covers window pixels 10..69 by 20..59. Its three colours differ so that results
        // can be told apart: black is the ground, green the colour of clearing and white the
        // colour of drawing. The grey window around it shows anything that spills over.
        w.drawAreas.inits.push_back(DrawArea(Head(10, 20, 60, 40, 0x02000004, kBlack), kGreen, kWhite));
        ASSERT_EQ(w.Create(), KTX_SUCCESS);
    }

    KtxStatus Send(int32_t code, void* input = nullptr, void* output = nullptr)
    {
        return w.Send(WK_DRAW_AREA, 0, code, input, output);
    }
    DrawAreaControl& area() { return w.drawAreas.controls[0]; }

    TestWindow w{Window(0, 0, 120, 80, 0, kGrey)};
};

// A drawing area of its own, with its own context.
class OwnArea : public ToolkitTest {
protected:
    // The area is initialised with no window, and attaching a context then moves it to
    // WST_ALONE_GC. The tests below draw in that state; without a context drawing is skipped, as
    // the last test of this fixture shows.
    void SetUp() override
    {
        ToolkitTest::SetUp();
        DrawAreaInit init = DrawArea(Head(0, 0, 32, 32, 0x02000004, kBlack), kGreen, kWhite);
        ASSERT_EQ(win_DrawAreaInit(&widget, nullptr, &control, &init), KTX_SUCCESS);
        ASSERT_EQ(Send(WEV_AttachGC, &surface.ctx), KTX_SUCCESS);
        ASSERT_EQ(control.core.state, WST_ALONE_GC);
    }

    KtxStatus Send(int32_t code, void* input = nullptr, void* output = nullptr)
    {
        return win_ProcessEventOnDrawArea(&widget, code, input, output, nullptr);
    }
    // Sends a block of words as a polyline and returns the point the drawing ended at. The current
    // point travels in the block both ways: start goes in, and end is read back after the event,
    // whatever its status. The safe flag selects the variant that thickens turned lines.
    KtxStatus Polyline(std::vector<int32_t> words, GrPoint start, GrPoint* end, bool safe = false)
    {
        // Words on the heap at their exact size: a read past them is caught.
        auto heap = std::make_unique<int32_t[]>(std::max<size_t>(words.size(), 1));
        std::copy(words.begin(), words.end(), heap.get());
        // The count is that of the words given, so an empty block says 0 even though one word is
        // allocated to keep the pointer valid.
        DaPolyline block = {static_cast<int32_t>(words.size()), heap.get(), start.x, start.y};
        const KtxStatus drawn = Send(safe ? WEV_DrawSafePolyline : WEV_DrawPolyline, &block);
        *end = {block.curX, block.curY};
        return drawn;
    }

    Surface surface{32, 32, kBlack};
    Widget widget{};
    DrawAreaControl control{};
};

TEST_F(DrawAreas, LinesAreDrawnFromTheAreasOrigin)
{
    // Start point and extent, not two end points: 10 to the right of area x 5 paints area x 5..14,
    // which is window x 15..24. The pixel at the far end is left out.
    DaLine line = {5, 5, 10, 0};
    ASSERT_EQ(Send(WEV_DrawLine, &line), KTX_SUCCESS);
    for (int x = 15; x <= 24; ++x) {
        EXPECT_EQ(w.At(x, 25), kWhite) << x;
    }
    EXPECT_EQ(w.At(14, 25), kBlack);
    EXPECT_EQ(w.At(25, 25), kBlack);
    // Clipped to the area.
    DaLine across = {50, 10, 100, 0};
    ASSERT_EQ(Send(WEV_DrawLine, &across), KTX_SUCCESS);
    // The line would run from window x 60 on to 160; the area's last column is 69.
    EXPECT_EQ(w.At(69, 30), kWhite);
    EXPECT_EQ(w.At(70, 30), kGrey);
    EXPECT_EQ(w.frame.context.rasterMode, GR_MODE_REPLACE);
}

TEST_F(DrawAreas, FillsClearsAndPixels)
{
    WglRect box = {0, 0, 10, 10};
    ASSERT_EQ(Send(WEV_DrawRectangle, &box), KTX_SUCCESS);
    EXPECT_EQ(w.At(15, 25), kWhite);
    ASSERT_EQ(Send(WEV_ClearArea, &box), KTX_SUCCESS);
    // Clearing uses the green clear colour and not the black ground the area was created with.
    EXPECT_EQ(w.At(15, 25), kGreen);
    WinPosition p = {30, 30};
    ASSERT_EQ(Send(WEV_PutPixel, &p), KTX_SUCCESS);
    EXPECT_EQ(w.At(40, 50), kWhite) << "PutPixel draws in colour 2";
    // Slot 1 holds the colour PutPixel draws in, so the same pixel turns from white to red.
    WinColorInput c2 = {1, kRed};
    ASSERT_EQ(Send(WEV_SetColor, &c2), KTX_SUCCESS);
    ASSERT_EQ(Send(WEV_PutPixel, &p), KTX_SUCCESS);
    EXPECT_EQ(w.At(40, 50), kRed);
    // A seed fill from inside the area stays inside it.
    WinPosition seed = {40, 5};
    ASSERT_EQ(Send(WEV_FillArea, &seed), KTX_SUCCESS);
    EXPECT_EQ(w.At(69, 59), kWhite);
    EXPECT_EQ(w.At(70, 59), kGrey);
    ASSERT_EQ(Send(WEV_SafeFillArea, &box), KTX_SUCCESS) << "without a rotation context: a plain fill";
    // These slot numbers have no colour in a drawing area, and asking for them is an error and not
    // silently ignored.
    for (int32_t slot : {2, 7, 11}) {
        WinColorInput none = {slot, 0};
        EXPECT_EQ(Send(WEV_SetColor, &none), WIN_ERR_COLOR_SLOT) << slot;
    }
    WinColorInput clear = {9, kBlue}, drawing = {10, kRed};
    ASSERT_EQ(Send(WEV_SetColor, &clear), KTX_SUCCESS);
    ASSERT_EQ(Send(WEV_SetColor, &drawing), KTX_SUCCESS);
    EXPECT_EQ(area().clearColor, kBlue);
    EXPECT_EQ(area().drawingColor, kRed);
}

// Clears the area under five border styles and checks every pixel of the window. Style 4 clears
// all of the 60 x 40 area and style 8 stays one pixel inside it. Style 36 is uneven: it keeps 4
// pixels at the bottom, 5 on the right and 1 at the top.
TEST_F(DrawAreas, ClearAllStaysInsideTheBorder)
{
    struct Case {
        uint32_t style;
        int32_t left, bottom, right, top;     // the cleared box, inclusive, in window pixels
    };
    const Case cases[] = {
        {4, 10, 20, 69, 59}, {8, 11, 21, 68, 58}, {12, 12, 22, 67, 57}, {16, 12, 22, 67, 57}, {36, 10, 24, 64, 58},
    };
    for (const Case& c : cases) {
        uint32_t attributes = WIN_ATTR_NO_PATTERN | c.style;
        // Written straight into the control, so one area can serve all the styles without being
        // created again.
        area().core.attributes = attributes;
        // Clip and ground are reset for each case. A clip left narrow by the last clearing, or
        // green left from a wider box, would falsify the count of the next style.
        gr_SetClipArea(&w.frame.context, 0, 0, 120, 80);
        gr_SetColor(&w.frame.context, kGrey);
        gr_DrawRectangle(&w.frame.context, 0, 0, 120, 80);
        ASSERT_EQ(Send(WEV_ClearAll), KTX_SUCCESS) << c.style;
        int outside = 0, inside = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 120; ++x) {
                // Counts pixels that are as they should be: green inside the box, anything else
                // outside it. For style 4 that makes 60 * 40 = 2400 inside and 9600 - 2400 = 7200
                // outside.
                const bool in = x >= c.left && x <= c.right && y >= c.bottom && y <= c.top;
                (in ? inside : outside) += (w.At(x, y) == kGreen) == in;
            }
        }
        EXPECT_EQ(inside, (c.right - c.left + 1) * (c.top - c.bottom + 1)) << c.style;
        EXPECT_EQ(outside, 120 * 80 - inside) << c.style;
    }
}

// Brush and XOR together draw a warning from whichever of the two is set last, with its own status
// for each order. The setting is stored regardless, so a caller must not take the warning for a
// refusal.
TEST_F(DrawAreas, ModeAndToolWarnTogetherAndDrawWithTheBrushInXor)
{
    int32_t brush = GR_TOOL_BRUSH, xorMode = GR_MODE_XOR, size = 3;
    ASSERT_EQ(Send(WEV_SetDrawingTool, &brush), KTX_SUCCESS);
    EXPECT_EQ(Send(WEV_SetGMode, &xorMode), WIN_XOR_BRUSH);
    EXPECT_EQ(area().rasterMode, GR_MODE_XOR) << "stored all the same";
    EXPECT_EQ(Send(WEV_SetDrawingTool, &brush), WIN_BRUSH_XOR);
    ASSERT_EQ(Send(WEV_SetPixelSize, &size), KTX_SUCCESS);
    DaLine line = {5, 20, 30, 0};
    ASSERT_EQ(Send(WEV_DrawLine, &line), KTX_SUCCESS);
    // The ground is black and the drawing colour white. Row 20 of the area is row 40 of the
    // window, and a brush of size 3 covers rows 39 to 41.
    const uint16_t xored = kBlack ^ kWhite;
    EXPECT_EQ(w.At(25, 40), xored);
    EXPECT_EQ(w.At(25, 41), xored) << "the brush is three pixels wide";
    EXPECT_EQ(w.At(25, 39), xored);
    EXPECT_EQ(w.At(25, 43), kBlack);
    // The context is left with the defaults.
    EXPECT_EQ(w.frame.context.rasterMode, GR_MODE_REPLACE);
    EXPECT_EQ(w.frame.context.drawingTool, GR_TOOL_PEN);
    EXPECT_EQ(w.frame.context.pixelSize, 1);
    ASSERT_EQ(Send(WEV_DrawLine, &line), KTX_SUCCESS);
    EXPECT_EQ(w.At(25, 40), kBlack) << "XOR again undoes it";
}

TEST_F(DrawAreas, TextAtTheCurrentPosition)
{
    // String numbers start at 1 in both tables: 1 fetches NORTH from this one and 2 fetches KM
    // from the codes.
    const std::vector<uint8_t> lang = CountedStrings({"NORTH"});
    const std::vector<uint8_t> codes = CountedStrings({"N", "KM"});
    WinStringTable table = {lang.data(), 1};
    ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddLangTable, &table, nullptr, nullptr), KTX_SUCCESS);
    WinStringTable code = {codes.data(), 2};
    ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_SetCodeTable, &code, nullptr, nullptr), KTX_SUCCESS);
    FontSpec font = {kSmallFont, 1, 1, {0, 0}, 0};
    WinPosition at = {2, 2};
    ASSERT_EQ(Send(WEV_SetFont, &font), KTX_SUCCESS);
    ASSERT_EQ(Send(WEV_SetCurPos, &at), KTX_SUCCESS);
    // Draws the expected picture with plain graphics calls on a surface of the area's size, at the
    // same pen position, and returns its painted pixels.
    auto render = [&](const char* text) {
        Surface s(60, 40, kBlack);
        gr_SetFontType(&s.ctx, kSmallFont);
        gr_SetColor(&s.ctx, kWhite);
        gr_SetAbsPenPos(&s.ctx, 2, 2);
        gr_PrintString(&s.ctx, text);
        return s.Painted(kBlack);
    };
    // Collects what is not black in the area, with the area's origin taken off, so that the set
    // can be compared with that of render.
    auto painted = [&] {
        Pixels out;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (w.At(10 + x, 20 + y) != kBlack) {
                    out.insert({x, y});
                }
            }
        }
        return out;
    };
    // ASSERT inside the lambda ends the lambda and not the test.
    auto clear = [&] { ASSERT_EQ(Send(WEV_ClearAll), KTX_SUCCESS); };
    // Needed before the first clear: with the fixture's green, painted would count every cleared
    // pixel as text.
    WinColorInput black = {9, kBlack};
    ASSERT_EQ(Send(WEV_SetColor, &black), KTX_SUCCESS);
    ASSERT_EQ(Send(WEV_PrintString, const_cast<char*>("HELLO")), KTX_SUCCESS);
    EXPECT_EQ(painted(), render("HELLO"));
    clear();
    // The position is not set again, yet NORTH is expected at (2, 2) as well: printing does not
    // move the area's current position.
    int32_t north = 1, km = 2;
    ASSERT_EQ(Send(WEV_PrintLangString, &north), KTX_SUCCESS);
    EXPECT_EQ(painted(), render("NORTH"));
    clear();
    ASSERT_EQ(Send(WEV_PrintCodeString, &km), KTX_SUCCESS);
    EXPECT_EQ(painted(), render("KM"));
    // Turned text does not leave the window's context turned.
    int32_t direction = -90;
    ASSERT_EQ(Send(WEV_SetPrintingDir, &direction), KTX_SUCCESS);
    // Angles are brought into one turn: -90 becomes 270, and 450 becomes 90.
    EXPECT_EQ(area().printingDirection, 270);
    direction = 450;
    ASSERT_EQ(Send(WEV_SetPrintingDir, &direction), KTX_SUCCESS);
    EXPECT_EQ(area().printingDirection, 90);
    ASSERT_EQ(Send(WEV_PrintString, const_cast<char*>("UP")), KTX_SUCCESS);
    EXPECT_EQ(w.frame.context.printingDirection, 0);
    // The area prints in its own font, but the context goes back to font 0 afterwards.
    EXPECT_EQ(w.frame.context.fontIndex, 0);
}

TEST_F(DrawAreas, PolygonsArriveMovedByTheOrigin)
{
    // The triangle with corners (0, 0), (20, 0) and (0, 20) lands at (10, 20), (30, 20) and (10,
    // 40) in the window.
    WinPolygonCommand command{};
    command.command = WIN_POLYGON_RESET;
    ASSERT_EQ(Send(WEV_PolygonOp, &command), KTX_SUCCESS);
    command.command = WIN_POLYGON_ADD_VERTEX;
    for (GrPoint p : {GrPoint{0, 0}, GrPoint{20, 0}, GrPoint{0, 20}}) {
        command.vertex = p;
        ASSERT_EQ(Send(WEV_PolygonOp, &command), KTX_SUCCESS);
    }
    command.command = WIN_POLYGON_FILL;
    ASSERT_EQ(Send(WEV_PolygonOp, &command), KTX_SUCCESS);
    EXPECT_EQ(w.At(12, 22), kWhite);
    // Area point (18, 18) lies beyond the slanted side. The next check, window pixel (2, 2), would
    // be white if the origin had not been added.
    EXPECT_EQ(w.At(28, 38), kBlack);
    EXPECT_EQ(w.At(2, 2), kGrey);
    EXPECT_EQ(command.polygon.vertices[1].x, 20) << "the caller's polygon is not moved";
    command.command = 9;
    EXPECT_EQ(Send(WEV_PolygonOp, &command), WIN_ERR_POLYGON_CMD);
    // An arrow kind that does not fit a byte is still refused.
    DaArrow arrow = {0, 0, 30, 30, 5, 5, 256 + 1};
    // Cut down to a byte, 257 would become 1, so the kind has to be tested before it is narrowed.
    EXPECT_EQ(Send(WEV_DrawArrow, &arrow), GR_ERR_ARROW_KIND);
}

TEST_F(DrawAreas, ResizedInsideItsWindow)
{
    // The area starts at x 10, so a width of 120 would reach 130 in a window 120 wide. The request
    // is refused as a whole, although the height alone would fit.
    WinDimension full = {120, 30};
    EXPECT_EQ(Send(WEV_SetDimension, &full), WIN_TOO_LARGE);
    WinDimension smaller = {30, 30};
    ASSERT_EQ(Send(WEV_SetDimension, &smaller), KTX_SUCCESS);
    EXPECT_EQ(area().core.width, 30);
    int32_t inside = 0;
    WinPosition point = {40, 10};
    EXPECT_EQ(Send(WEV_CheckPoint, &point, &inside), WIN_OUTSIDE);
    EXPECT_EQ(inside, 0);
    point = {29, 29};
    EXPECT_EQ(Send(WEV_CheckPoint, &point, &inside), KTX_SUCCESS);
    EXPECT_EQ(inside, 1);
}

// Spells out the format of a block. Three zeros announce a jump and are followed by its absolute
// point; other words are pairs of steps from the current point. Here the line jumps to (0, 0),
// goes 3 right and then 3 up, so nothing appears at the start point (9, 9).
TEST_F(OwnArea, PolylineBlocks)
{
    GrPoint end{};
    ASSERT_EQ(Polyline({0, 0, 0, 0, 0, 3, 0, 0, 3}, {9, 9}, &end), KTX_SUCCESS);
    const Pixels expected = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};
    EXPECT_EQ(surface.Painted(kBlack), expected);
    EXPECT_EQ(end.x, 3);
    EXPECT_EQ(end.y, 3);
    // Two runs: the first run's last pixel is set at the jump.
    surface.Fill(kBlack);
    // A run leaves its end pixel open for the next step, so something has to set it when the run
    // stops. Without that, (12, 10) would be missing at the jump and (20, 22) at the end of the
    // block.
    ASSERT_EQ(Polyline({0, 0, 0, 10, 10, 2, 0, 0, 0, 0, 20, 20, 0, 2}, {0, 0}, &end), KTX_SUCCESS);
    const Pixels runs = {{10, 10}, {11, 10}, {12, 10}, {20, 20}, {20, 21}, {20, 22}};
    EXPECT_EQ(surface.Painted(kBlack), runs);
}

// A block may end in the middle of an entry. The unfinished entry is dropped, and the current
// point still gets its closing pixel: that is the start (7, 7), or (1, 1) once a jump has been
// completed. An empty block sets none.
TEST_F(OwnArea, PolylineBlocksCutShortAreNotReadPastTheirEnd)
{
    struct Case {
        std::vector<int32_t> words;
        Pixels painted;
    };
    const Case cases[] = {
        {{0, 0, 0, 5}, {{7, 7}}},                   // a jump without its point
        {{4}, {{7, 7}}},                            // half a pair
        {{0, 0, 0, 1, 1, 2}, {{1, 1}}},             // a jump, then half a pair
        {{}, {}},                                   // nothing read, nothing set
    };
    for (const Case& c : cases) {
        surface.Fill(kBlack);
        GrPoint end{};
        ASSERT_EQ(Polyline(c.words, {7, 7}, &end), KTX_SUCCESS) << c.words.size();
        EXPECT_EQ(surface.Painted(kBlack), c.painted) << c.words.size();
    }
    auto words = std::make_unique<int32_t[]>(1);
    // A negative count is treated like an empty block and must not be taken for a large unsigned
    // one.
    DaPolyline negative = {-3, words.get(), 0, 0};
    surface.Fill(kBlack);
    ASSERT_EQ(Send(WEV_DrawPolyline, &negative), KTX_SUCCESS);
    EXPECT_TRUE(surface.Painted(kBlack).empty());
}

// The same block is drawn with no rotation context, with angle 0 and with 30 degrees, and comes
// out thicker in the last case alone. It jumps to (10, 10) and goes 8 right, so the plain line is
// x 10..18 in row 10.
TEST_F(OwnArea, SafePolylinesThickenOnlyWhenTurned)
{
    const std::vector<int32_t> block = {0, 0, 0, 10, 10, 8, 0};
    GrPoint end{};
    ASSERT_EQ(Polyline(block, {0, 0}, &end, true), KTX_SUCCESS) << "no rotation context: a plain polyline";
    const Pixels plain = surface.Painted(kBlack);
    EXPECT_EQ(plain, RowRun(10, 18, 10));
    GrRotContext turn{};
    gr_ResetRotationContext(&turn);
    ASSERT_EQ(Send(WEV_AttachRotContext, &turn), KTX_SUCCESS);
    surface.Fill(kBlack);
    ASSERT_EQ(Polyline(block, {0, 0}, &end, true), KTX_SUCCESS);
    EXPECT_EQ(surface.Painted(kBlack), plain) << "angle 0: a plain polyline";
    // The area works with the attached context itself: the new angle takes effect without
    // attaching it again, and the context must live as long as it is attached.
    gr_SetRotationAngle(&turn, 30.0);
    surface.Fill(kBlack);
    ASSERT_EQ(Polyline(block, {0, 0}, &end, true), KTX_SUCCESS);
    const Pixels thick = surface.Painted(kBlack);
    EXPECT_TRUE(thick.count({14, 11})) << "drawn again one pixel up";
    EXPECT_TRUE(thick.count({19, 10})) << "and one pixel right";
    EXPECT_TRUE(thick.count({9, 9})) << "the run's start is blown out backwards";
    EXPECT_TRUE(thick.count({19, 11})) << "and its end forwards";
    surface.Fill(kBlack);
    WinPosition seed = {5, 5};
    ASSERT_EQ(Send(WEV_SafeFillArea, &seed), KTX_SUCCESS);
    EXPECT_EQ(surface.At(30, 30), kWhite);
}

TEST_F(OwnArea, RotatingTheAreaFromItsSource)
{
    EXPECT_EQ(Send(WEV_RotateArea), WIN_ERR_STATE) << "without a rotation context";
    Surface source(32, 32, kBlue);
    // Two marks at unrelated places, so that a mirrored or shifted copy cannot match the source.
    source.Set(3, 4, kRed);
    source.Set(30, 1, kGreen);
    GrRotContext turn{};
    gr_ResetRotationContext(&turn);
    gr_SetRotationAreaSource(&turn, &source.ctx);
    // Source and size have to be in the rotation context before RotateArea is sent, since the
    // event itself carries no input.
    gr_SetRotationAreaDim(&turn, 32, 32);
    ASSERT_EQ(Send(WEV_AttachRotContext, &turn), KTX_SUCCESS);
    ASSERT_EQ(Send(WEV_RotateArea), KTX_SUCCESS);
    EXPECT_EQ(surface.Words(), source.Words()) << "angle 0 copies the source unchanged";
    // Turned points go through the same rotation context.
    gr_SetCenterOfRotation(&turn, 16, 16);
    gr_SetRotationAngle(&turn, 180.0);
    DaRotatePoint in = {1, 20, 16};
    DaRotatedPoint out{};
    ASSERT_EQ(Send(WEV_RotatePoint, &in, &out), KTX_SUCCESS);
    EXPECT_EQ(out.inside, 1);
    EXPECT_NEAR(out.x, 12, 1);
    EXPECT_NEAR(out.y, 16, 1);
    ASSERT_EQ(Send(WEV_RotateArea), KTX_SUCCESS);
    EXPECT_NE(surface.Words(), source.Words());
}

TEST_F(OwnArea, BitmapsAtTheCurrentPosition)
{
    WinPosition at = {4, 4};
    ASSERT_EQ(Send(WEV_SetCurPos, &at), KTX_SUCCESS);
    WinTransparency transparent = {1, kDarkGrey};
    ASSERT_EQ(Send(WEV_SetTransparency, &transparent), KTX_SUCCESS);
    DaBitmap icon = {kIconTable, 0, 1, 1};
    // A zoom unlike the record's own, so that using the context's by mistake would colour (8, 4).
    surface.ctx.bitmapZoomX = surface.ctx.bitmapZoomY = 3;
    ASSERT_EQ(Send(WEV_DrawBitmap, &icon), KTX_SUCCESS);
    EXPECT_EQ(surface.At(8, 4), kBlack) << "drawn at the record's zoom 1";
    EXPECT_EQ(surface.ctx.bitmapZoomX, 3) << "the context's zoom comes back";
    EXPECT_EQ(surface.At(4, 4), kRed);
    EXPECT_EQ(surface.At(5, 5), kBlack) << "the area's transparent colour is left out";
    // Transparency is also lent for one drawing: the area keeps its setting while the context goes
    // back to 0.
    EXPECT_EQ(surface.ctx.transparency, 0);
    // No rotation context: drawn upright.
    at = {20, 20};
    ASSERT_EQ(Send(WEV_SetCurPos, &at), KTX_SUCCESS);
    ASSERT_EQ(Send(WEV_RotateGBitmap, &icon), KTX_SUCCESS);
    EXPECT_EQ(surface.At(20, 20), kRed);
    // The pixel at offset 3 in both directions shows that the icon was drawn out to there and not
    // turned away.
    EXPECT_EQ(surface.At(23, 23), kRed);
}

TEST_F(OwnArea, DrawingWaitsWhileTheAreaIsNotDrawn)
{
    // In state 1 (no context, not drawn) nothing is drawn anywhere.
    Widget bare{};
    DrawAreaControl plain{};
    DrawAreaInit init = DrawArea(Head(0, 0, 32, 32, 0x02000004));
    ASSERT_EQ(win_DrawAreaInit(&bare, nullptr, &plain, &init), KTX_SUCCESS);
    DaLine line = {0, 0, 10, 0};
    // The answer is KTX_SUCCESS although nothing was drawn, so the status does not tell a caller
    // whether pixels changed. Passing a screen does not put the area on display either.
    EXPECT_EQ(win_ProcessEventOnDrawArea(&bare, WEV_DrawLine, &line, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(plain.core.state, WST_ALONE);
    EXPECT_EQ(screen.showList, nullptr);
}

// A 1024 x 1024 chart area with its own context, shown alone.
class ChartAreas : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        DrawAreaInit init = DrawArea(Head(0, 0, 1024, 1024, 0x02000004, kBlue));
        ASSERT_EQ(win_ChartAreaInit(&widget, nullptr, &chart, &init), KTX_SUCCESS);
        ASSERT_EQ(Send(WEV_AttachGC, &pixels.ctx), KTX_SUCCESS);
        // In an area of 1024 x 1024 this shuttle can start no further than x 1024 - 240 = 784 and
        // y 1024 - 320 = 704, the limits the tests below come back to.
        WinDimension shuttle = {240, 320};
        ASSERT_EQ(Send(WEV_SetShuttleDim, &shuttle), KTX_SUCCESS);
    }

    // Without a screen the events change the control and its pixels; the frame buffer is reached
    // when a screen is passed.
    KtxStatus Send(int32_t code, void* input = nullptr, void* output = nullptr, Screen* to = nullptr)
    {
        return win_ProcessEventOnChartArea(&widget, code, input, output, to);
    }
    WglRect Shuttle() const { return {chart.shuttleX, chart.shuttleY, chart.shuttleWidth, chart.shuttleHeight}; }

    Surface pixels{1024, 1024, kBlack};
    Widget widget{};
    ChartAreaControl chart{};
};

TEST_F(ChartAreas, TheShuttleStaysInsideTheArea)
{
    WinPosition to = {900, 0}, out{};
    // WIN_OUTSIDE means moved as far as possible, not refused: 900 is cut to 784, and the output
    // reports the origin actually taken.
    EXPECT_EQ(Send(WEV_SetShuttleOrig, &to, &out), WIN_OUTSIDE);
    EXPECT_EQ(chart.shuttleX, 784);
    EXPECT_EQ(out.x, 784);
    EXPECT_EQ(out.y, 0);
    WinDimension tooWide = {1100, 320};
    EXPECT_EQ(Send(WEV_SetShuttleDim, &tooWide), WIN_ERR_SHUTTLE);
    // An impossible size, in contrast, is an error and changes neither the size nor the origin.
    EXPECT_EQ(chart.shuttleWidth, 240);
    EXPECT_EQ(chart.shuttleX, 784);
    to = {-50, 900};
    EXPECT_EQ(Send(WEV_SetShuttleOrig, &to, &out), WIN_OUTSIDE);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 704);
    ChShuttle set = {100, 100, 200, 300, {7, 8}, 0};
    ASSERT_EQ(Send(WEV_SetShuttle, &set), KTX_SUCCESS);
    ChShuttle got{};
    ASSERT_EQ(Send(WEV_GetShuttle, nullptr, &got), KTX_SUCCESS);
    EXPECT_EQ(got.x, 100);
    EXPECT_EQ(got.height, 300);
    EXPECT_EQ(got.words[1], 8);
    EXPECT_EQ(got.showInverted, 0);
    // Moves the area on the screen and replaces the shuttle in one event. The first two numbers
    // become the area's own position, the rest is a complete shuttle.
    ChAdjustShuttle adjust = {5, 6, {0, 0, 240, 320, {0, 0}, 1}};
    ASSERT_EQ(Send(WEV_AdjustShuttle, &adjust, &out), KTX_SUCCESS);
    EXPECT_EQ(chart.area.core.x, 5);
    EXPECT_EQ(chart.showInverted, 1);
}

TEST_F(ChartAreas, ATurnedShuttleMovesOnlyWhereItsCornersStayInside)
{
    GrRotContext turn{};
    gr_ResetRotationContext(&turn);
    gr_SetCenterOfRotation(&turn, 512, 512);
    gr_SetRotationAngle(&turn, 45.0);
    ASSERT_EQ(Send(WEV_AttachRotContext, &turn), KTX_SUCCESS);
    // Centred on the turning point: 392 + 240 / 2 and 352 + 320 / 2 are both 512.
    ChShuttle centred = {392, 352, 240, 320, {0, 0}, 0};
    ASSERT_EQ(Send(WEV_SetShuttle, &centred), KTX_SUCCESS);
    WinPosition to = {442, 352}, out{};
    EXPECT_EQ(Send(WEV_SetShuttleOrig, &to, &out), KTX_SUCCESS) << "a small move to the right stands";
    EXPECT_EQ(out.x, 442);
    // The corner (940, 100) would lie 428 to the right of and 412 below the centre. Turned by 45
    // degrees it comes to (428 + 412) / 1.414, about 594 along one axis, and the area ends at 512.
    // The shuttle keeps its old origin in both directions.
    to = {700, 100};
    EXPECT_EQ(Send(WEV_SetShuttleOrig, &to, &out), WIN_OUTSIDE) << "far right and down: both refused";
    EXPECT_EQ(out.x, 442);
    EXPECT_EQ(out.y, 352);
    // Tested as if not turned, the same move is only clamped.
    int32_t inverted = 1;
    ASSERT_EQ(Send(WEV_SetShowInvFlag, &inverted), KTX_SUCCESS);
    // Both numbers are within the limits of 784 and 704, so the origin is taken as given.
    EXPECT_EQ(Send(WEV_SetShuttleOrig, &to, &out), KTX_SUCCESS);
    EXPECT_EQ(out.x, 700);
    EXPECT_EQ(out.y, 100);
}

TEST_F(ChartAreas, PointsInsideTheAreaAndTheShuttle)
{
    WinPosition to = {784, 0}, out{};
    ASSERT_EQ(Send(WEV_SetShuttleOrig, &to, &out), KTX_SUCCESS) << "flush with the edge, nothing to move";
    struct Case {
        WinPosition p;
        KtxStatus result;
        int32_t inside;
    };
    // The shuttle covers x 784..1023 and y 0..319, last pixels included. The area is tested first:
    // a point outside it answers WIN_OUTSIDE, one inside it but off the shuttle
    // WIN_OUTSIDE_SHUTTLE.
    const Case cases[] = {{{100, 500}, WIN_OUTSIDE_SHUTTLE, 0}, {{2000, 0}, WIN_OUTSIDE, 0},
                          {{-1, 10}, WIN_OUTSIDE, 0},           {{800, 10}, KTX_SUCCESS, 1},
                          {{1023, 319}, KTX_SUCCESS, 1},        {{1023, 320}, WIN_OUTSIDE_SHUTTLE, 0}};
    for (const Case& c : cases) {
        WinPosition p = c.p;
        // Starts at 7, so the event has to write the flag in the refused cases too.
        int32_t inside = 7;
        EXPECT_EQ(Send(WEV_CheckPoint, &p, &inside), c.result) << p.x << "," << p.y;
        EXPECT_EQ(inside, c.inside) << p.x << "," << p.y;
    }
}

TEST_F(ChartAreas, ResizingStaysWithinTheContextsBuffer)
{
    WinDimension half = {512, 512};
    WinPosition out{};
    ASSERT_EQ(Send(WEV_SetDimension, &half, &out), KTX_SUCCESS);
    // The context is narrowed along with the area; if the two differed, rows would be addressed
    // with the wrong width.
    EXPECT_EQ(pixels.ctx.width, 512);
    EXPECT_EQ(chart.area.core.width, 512);
    EXPECT_EQ(chart.shuttleWidth, 240);
    WinDimension narrow = {200, 512};
    ASSERT_EQ(Send(WEV_SetDimension, &narrow, &out), KTX_SUCCESS);
    EXPECT_EQ(chart.shuttleX, 0);
    EXPECT_EQ(chart.shuttleWidth, 200) << "a shuttle wider than the area is cut to it";
    // The limit is the size the context had when it was attached. Testing against its present
    // width of 200 would forbid growing back.
    WinDimension full = {1024, 1024};
    ASSERT_EQ(Send(WEV_SetDimension, &full, &out), KTX_SUCCESS) << "back to the size it was attached with";
    EXPECT_EQ(pixels.ctx.width, 1024);
    WinDimension larger = {1025, 1024};
    EXPECT_EQ(Send(WEV_SetDimension, &larger, &out), WIN_TOO_LARGE);
    EXPECT_EQ(chart.area.core.width, 1024);
    EXPECT_EQ(pixels.ctx.width, 1024);
    EXPECT_TRUE(pixels.GuardIntact());
}

// There are two ways to give a chart area a context, and they do not mix. WEV_AttachGC changes the
// state, and the chart area's own detach event refuses to undo it. WEV_ChArAttachGC leaves the
// state alone, accepts one context at a time, and its detach event hands the pointer back to the
// caller and clears it in the control.
TEST_F(ChartAreas, OwnContextAttachment)
{
    GrContext* out = nullptr;
    EXPECT_EQ(chart.area.core.state, WST_ALONE_GC);
    EXPECT_EQ(Send(WEV_ChArDetachGC, nullptr, &out), WIN_ERR_STATE) << "attached the generic way";
    Widget other{};
    ChartAreaControl second{};
    DrawAreaInit init = DrawArea(Head(0, 0, 64, 64, 0x02000004));
    ASSERT_EQ(win_ChartAreaInit(&other, nullptr, &second, &init), KTX_SUCCESS);
    Surface area(64, 64, kBlack);
    ASSERT_EQ(win_ProcessEventOnChartArea(&other, WEV_ChArAttachGC, &area.ctx, nullptr, nullptr), KTX_SUCCESS);
    EXPECT_EQ(second.area.core.state, WST_ALONE) << "the state stays";
    EXPECT_EQ(win_ProcessEventOnChartArea(&other, WEV_ChArAttachGC, &area.ctx, nullptr, nullptr), WIN_ERR_STATE);
    ASSERT_EQ(win_ProcessEventOnChartArea(&other, WEV_ChArDetachGC, nullptr, &out, nullptr), KTX_SUCCESS);
    EXPECT_EQ(out, &area.ctx);
    EXPECT_EQ(second.area.core.context, nullptr);
}

TEST_F(ChartAreas, ShownAloneThroughItsShuttle)
{
    pixels.Fill(kBlack);
    // One red pixel on black serves as the landmark: with the shuttle at x 784 it shows at screen
    // x 800 - 784 = 16, and at 700 it shows at 100.
    pixels.Set(800, 100, kRed);
    WinPosition to = {784, 0}, out{};
    ASSERT_EQ(Send(WEV_SetShuttleOrig, &to, &out), KTX_SUCCESS);
    ASSERT_EQ(Send(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(chart.area.core.state, WST_SHOWN_GC);
    EXPECT_EQ(Fb(16, 100), kRed);
    EXPECT_EQ(Fb(0, 0), kBlack);
    ASSERT_EQ(screen.showList, &widget);
    // Moving the shuttle shows another part of the area.
    to = {700, 0};
    // With a screen passed, the move redraws at once; the earlier move had none and was just
    // stored until Show.
    ASSERT_EQ(Send(WEV_SetShuttleOrig, &to, &out, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(100, 100), kRed);
    EXPECT_EQ(Fb(16, 100), kBlack);
    ASSERT_EQ(Send(WEV_Hide, nullptr, nullptr, &screen), KTX_SUCCESS);
    // Hide has to unlink the widget, since the show list holds its address.
    EXPECT_EQ(screen.showList, nullptr);
}

} // namespace

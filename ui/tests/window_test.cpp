// The window widget: border and title drawing, titles and colours,
// language changes, show and hide, size, refresh mode.
#include "toolkit.h"

namespace {

// Fixture for window tests. SetUp installs two language tables so that title codes 1 to 3 have
// strings, Titled describes a window with a title, and Band reads its title back from the screen,
// so a window must be shown before Band says anything about it.
class Windows : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // The order fixes the language numbers used below: English goes in first and is 0, French
        // is 1. A failed ASSERT here also keeps the test body from running.
        for (const std::vector<uint8_t>* table : {&english, &french}) {
            // The table carries a raw pointer into the vector and its number of strings, 3, which
            // makes code 4 the first one without a string.
            WinStringTable add = {table->data(), 3};
            ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddLangTable, &add, nullptr, nullptr), KTX_SUCCESS);
        }
    }

    // Describes a 140 by 60 window with border type 2. The code counts from 1 in the language
    // tables, so 1 is "MAIN MENU" and 3 is "SETUP". In a plain title colour 1 fills the band and
    // colour 2 is the text; in a patterned one colour 1 is the text.
    static WnInit Titled(int32_t x, int32_t y, int32_t mode, int32_t code)
    {
        WnInit wn = Window(x, y, 140, 60, 2, kGrey);
        wn.titleMode = mode;
        wn.titleCode = code;
        wn.titleFont = kTitleFont;
        wn.titleColor1 = kBlue;
        wn.titleColor2 = kWhite;
        return wn;
    }

    // The frame-buffer pixels of a window's title band (border 2, font height 15).
    static std::vector<uint16_t> Band(const TestWindow& w)
    {
        std::vector<uint16_t> out;
        const WnInit& wn = w.wn;
        // Rows count upwards, so the band is found from the top: with y 200 and height 60 it runs
        // from 200 + 60 - 2 - 19 = 239 to 257. The 19 rows are the font height plus 4.
        for (int y = wn.y + wn.height - 2 - 19; y < wn.y + wn.height - 2; ++y) {
            for (int x = wn.x + 2; x < wn.x + wn.width - 2; ++x) {
                out.push_back(Fb(x, y));
            }
        }
        return out;
    }

    static int Count(const std::vector<uint16_t>& pixels, uint16_t color)
    {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), color));
    }

    // The null frame means that no single window is addressed; the windows already created are
    // still reached, as the language test shows. The event takes its input as a pointer to the
    // language byte.
    KtxStatus ChangeLanguage(uint8_t language)
    {
        return wfr_ProcessEvent(nullptr, WEV_LangChange, &language, nullptr, &screen);
    }

    // Members rather than locals of SetUp, because the tables are passed by pointer and must
    // outlive the windows in a test body. Both lists keep the same order, so a code means the same
    // title in either language.
    const std::vector<uint8_t> english = CountedStrings({"MAIN MENU", "RANGE", "SETUP"});
    const std::vector<uint8_t> french = CountedStrings({"MENU PRINCIPAL", "ECHELLE", "REGLAGES"});
};

// Needs no fixture, since the conversion works on plain numbers without a widget or screen.
TEST(WindowBorders, BorderTypesAndTheirStyles)
{
    struct Case {
        int32_t type, style, corners;
    };
    // Type 4 is the one row with another corner value. The last row feeds a type below the range
    // and expects the same pair as types 1 and 6.
    const Case cases[] = {{0, 4, 0x400}, {1, 8, 0x400},   {2, 12, 0x400}, {3, 20, 0x400},
                          {4, 8, 0x3C0}, {5, 36, 0x400},  {6, 8, 0x400},  {-1, 8, 0x400}};
    for (const Case& c : cases) {
        // Zero is not an expected value in the table, so an output the call leaves unwritten fails
        // the comparison.
        int32_t style = 0, corners = 0;
        wgl_ConvertWinBorderType(c.type, &style, &corners);
        EXPECT_EQ(style, c.style) << c.type;
        EXPECT_EQ(corners, c.corners) << c.type;
    }
}

TEST_F(Windows, TheTitleBandLiesUnderTheUpperBorder)
{
    TestWindow w(Titled(10, 200, WIN_TITLE_PLAIN, 1));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(Text(w.control().titleText), "MAIN MENU");
    // Band: x 12..147, y 239..257 on the screen.
    EXPECT_EQ(Fb(12, 239), kBlue);
    EXPECT_EQ(Fb(147, 257), kBlue);
    // One row below the band the window's own background begins again, which pins the band's lower
    // edge.
    EXPECT_EQ(Fb(12, 238), kGrey);
    // The window covers x 10 to 149, so its two border columns on the right are 148 and 149; this
    // is the inner one.
    EXPECT_EQ(Fb(148, 245), kDarkGrey) << "the bevel's right edge";
    EXPECT_EQ(Fb(12, 258), kWhite) << "the bevel's upper edge";
    const std::vector<uint16_t> band = Band(w);
    EXPECT_GT(Count(band, kWhite), 40) << "the title's text";
    // The two counts must add up to the whole band, 136 columns by 19 rows or 2584 pixels, so no
    // third colour may appear in it.
    EXPECT_EQ(Count(band, kWhite) + Count(band, kBlue), static_cast<int>(band.size()));
}

TEST_F(Windows, APatternedTitleIsACheckerUnderTheText)
{
    TestWindow w(Titled(10, 200, WIN_TITLE_PATTERNED, 2));
    // Replaces the white set by Titled, so that the squares checked below can be told apart as
    // black and white.
    w.wn.titleColor2 = kBlack;
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    // Left of the centred text: black and white alternate along rows and columns.
    for (int y = 240; y < 256; ++y) {
        // The neighbours read reach x 30 and y 256, still inside the band, which ends at x 147 and
        // y 257.
        for (int x = 12; x < 30; ++x) {
            ASSERT_NE(Fb(x, y), Fb(x + 1, y)) << x << "," << y;
            ASSERT_NE(Fb(x, y), Fb(x, y + 1)) << x << "," << y;
            // Differing neighbours alone would also fit three or more colours; limiting the pixels
            // to two makes it a true checker.
            ASSERT_TRUE(Fb(x, y) == kBlack || Fb(x, y) == kWhite);
        }
    }
    EXPECT_GT(Count(Band(w), kBlue), 20) << "the text in title colour 1";
}

// Follows one window through its states. Created, it can be drawn without a screen; once shown,
// Draw, a second Show and detaching its context are refused with the same state error.
TEST_F(Windows, DrawingAShownWindowIsRefused)
{
    TestWindow w(Titled(10, 200, WIN_TITLE_PLAIN, 1));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    EXPECT_EQ(w.SendWindow(WEV_Draw), KTX_SUCCESS) << "into its context while not shown";
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(w.SendWindow(WEV_Draw, nullptr, nullptr, &screen), WIN_ERR_STATE);
    EXPECT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), WIN_ERR_STATE);
    EXPECT_EQ(w.SendWindow(WEV_DetachGC), WIN_ERR_STATE);
}

TEST_F(Windows, Titles)
{
    TestWindow plain(Window(10, 10, 100, 40));
    ASSERT_EQ(plain.Create(), KTX_SUCCESS);
    WinTitleInput mode = {WIN_TITLE_SELECTOR, WIN_TITLE_SET_MODE, WIN_TITLE_PATTERNED};
    // The call succeeds although nothing changes, so a caller can't learn from the status whether
    // the window has a title.
    EXPECT_EQ(plain.SendWindow(WEV_SetTitle, &mode), KTX_SUCCESS);
    EXPECT_EQ(plain.control().titleMode, WIN_TITLE_NONE) << "a window without a title gets none";

    TestWindow w(Titled(10, 200, WIN_TITLE_PLAIN, 1));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    // Kept as the reference for code 1, to be compared after the title has changed and come back.
    const std::vector<uint16_t> menu = Band(w);
    WinTitleInput missing = {WIN_TITLE_SELECTOR, WIN_TITLE_SET_CODE, 4};
    EXPECT_EQ(w.SendWindow(WEV_SetTitle, &missing, nullptr, &screen), WIN_ERR_NO_STRING);
    // The refused code must leave the old code and the old text in place together, or the control
    // would name one title and show another.
    EXPECT_EQ(w.control().titleCode, 1);
    EXPECT_EQ(Text(w.control().titleText), "MAIN MENU");
    // With the selector value in the first field, the second is a sub-command; 2 is refused even
    // though the code after it, 1, exists.
    WinTitleInput bad = {WIN_TITLE_SELECTOR, 2, 1};
    EXPECT_EQ(w.SendWindow(WEV_SetTitle, &bad, nullptr, &screen), WIN_ERR_KIND);
    // Any other selector is itself the code; the band is redrawn at once.
    WinTitleInput setup = {3, 0, 0};
    ASSERT_EQ(w.SendWindow(WEV_SetTitle, &setup, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(w.control().titleCode, 3);
    EXPECT_EQ(Text(w.control().titleText), "SETUP");
    EXPECT_NE(Band(w), menu);
    WinTitleInput back = {WIN_TITLE_SELECTOR, WIN_TITLE_SET_CODE, 1};
    ASSERT_EQ(w.SendWindow(WEV_SetTitle, &back, nullptr, &screen), KTX_SUCCESS);
    // Equality over the whole band shows that no pixel of "SETUP" survives the redraw.
    EXPECT_EQ(Band(w), menu);
}

// Separates what is drawn in the window's context from what is copied to the screen, first with
// the mode the window is created with, then with mode 0, then with mode 1 and an explicit Refresh.
TEST_F(Windows, ColoursAndTheRefreshMode)
{
    TestWindow w(Titled(10, 200, WIN_TITLE_PLAIN, 1));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    // A copy of the whole screen, so the next check would notice a change anywhere and not just
    // inside the window.
    const std::vector<uint16_t> before = FbCopy();
    WinColorInput background = {0, kRed};
    ASSERT_EQ(w.SendWindow(WEV_SetColor, &background, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(FbCopy(), before) << "the background waits for the next Draw";
    EXPECT_EQ(w.control().background, kRed);
    WinColorInput band = {7, kGreen};
    ASSERT_EQ(w.SendWindow(WEV_SetColor, &band, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(12, 239), kGreen) << "the title band at once";
    // The accepted slots have gaps: 2 is refused although it lies between 0 and 7, both of which
    // are used above.
    for (int32_t slot : {2, 9, -1}) {
        WinColorInput none = {slot, kRed};
        EXPECT_EQ(w.SendWindow(WEV_SetColor, &none, nullptr, &screen), WIN_ERR_COLOR_SLOT) << slot;
    }
    // With refresh mode 0 the change is drawn and only marked.
    int32_t mode = 0;
    ASSERT_EQ(w.SendWindow(WEV_SetRefreshMode, &mode), KTX_SUCCESS);
    WinColorInput again = {7, kBlue};
    ASSERT_EQ(w.SendWindow(WEV_SetColor, &again, nullptr, &screen), KTX_SUCCESS);
    int32_t request = 0;
    ASSERT_EQ(w.SendWindow(WEV_RefreshReq, nullptr, &request), KTX_SUCCESS);
    EXPECT_EQ(request, 1);
    EXPECT_EQ(Fb(12, 239), kGreen);
    // The same pixel in window coordinates: 12 - 10 = 2 and 239 - 200 = 39. The context is already
    // blue while the screen still shows green.
    EXPECT_EQ(w.At(2, 39), kBlue);
    mode = 1;
    ASSERT_EQ(w.SendWindow(WEV_SetRefreshMode, &mode), KTX_SUCCESS);
    ASSERT_EQ(w.SendWindow(WEV_RefreshReq, nullptr, &request), KTX_SUCCESS);
    // The variable held 1 from the query before, so the 0 was written by this one: going back to
    // mode 1 clears the request.
    EXPECT_EQ(request, 0);
    ASSERT_EQ(w.SendWindow(WEV_Refresh, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(12, 239), kBlue);
}

TEST_F(Windows, ALanguageChangeRereadsPlainTitles)
{
    TestWindow plain(Titled(10, 200, WIN_TITLE_PLAIN, 1));
    TestWindow patterned(Titled(60, 100, WIN_TITLE_PATTERNED, 2));
    // The three windows cover rows 200 to 259, 100 to 159 and 0 to 59, so drawing one can't
    // disturb another's band.
    TestWindow hidden(Titled(0, 0, WIN_TITLE_PLAIN, 3));
    for (TestWindow* w : {&plain, &patterned, &hidden}) {
        ASSERT_EQ(w->Create(), KTX_SUCCESS);
    }
    ASSERT_EQ(plain.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    ASSERT_EQ(patterned.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    const std::vector<uint16_t> plainBand = Band(plain), patternedBand = Band(patterned);
    // To the active language: nothing is looked up or drawn again.
    const uint8_t* kept = plain.control().titleText;
    // Plants French bytes behind the title's back. If the event redrew the band from this pointer,
    // the comparison below would fail.
    plain.control().titleText = french.data();
    ASSERT_EQ(ChangeLanguage(0), KTX_SUCCESS);
    EXPECT_EQ(Band(plain), plainBand);
    plain.control().titleText = kept;
    // To French: the shown plain title is redrawn in it.
    ASSERT_EQ(ChangeLanguage(1), KTX_SUCCESS);
    EXPECT_EQ(cl_GetLanguage(), 1);
    EXPECT_EQ(Text(plain.control().titleText), "MENU PRINCIPAL");
    // The control records which language its text was read in; a window not yet shown keeps the
    // old number until its Show.
    EXPECT_EQ(plain.control().language, 1);
    EXPECT_NE(Band(plain), plainBand);
    // Code 2 is "ECHELLE" in the French table, so this text and the unchanged band show that
    // patterned titles are left out of the change.
    EXPECT_EQ(Text(patterned.control().titleText), "RANGE");
    EXPECT_EQ(Band(patterned), patternedBand);
    // A window not shown follows when it is next shown.
    EXPECT_EQ(Text(hidden.control().titleText), "SETUP");
    EXPECT_EQ(hidden.control().language, 0);
    // Show brings the text and the language number up to date together, with no second language
    // event.
    ASSERT_EQ(hidden.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(Text(hidden.control().titleText), "REGLAGES");
    EXPECT_EQ(hidden.control().language, 1);
    // A language that is not installed is refused.
    EXPECT_EQ(ChangeLanguage(5), WIN_ERR_RANGE);
    EXPECT_EQ(cl_GetLanguage(), 1);
}

TEST_F(Windows, HidingKeepsTheControlsDrawnInTheContext)
{
    TestWindow under(Window(0, 150, 200, 100, 0, kGreen));
    TestWindow over(Window(50, 180, 100, 40, 2, kGrey));
    // The line lies in window row 20 from x 10, which is screen row 200 from x 60; the pixel read
    // below, (70, 200), is on it.
    over.lines.inits.push_back({Head(10, 20, 80, 0, WIN_LINE_SINGLE, 0, kRed), {0, 0, 0, 0}});
    ASSERT_EQ(under.Create(), KTX_SUCCESS);
    ASSERT_EQ(over.Create(), KTX_SUCCESS);
    // Shown first, so that the other window lies on top and hiding it has something to bring back.
    ASSERT_EQ(under.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    ASSERT_EQ(over.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(70, 200), kRed);
    ASSERT_EQ(over.SendWindow(WEV_Hide, nullptr, nullptr, &screen), KTX_SUCCESS);
    EXPECT_EQ(over.control().state, WST_ALONE_GC);
    EXPECT_EQ(Fb(70, 200), kGreen);
    EXPECT_EQ(Fb(50, 180), kGreen);
    // The control stays drawn because the context keeps the window's picture while it is off the
    // screen.
    EXPECT_EQ(over.core(WK_LINE, 0)->state, WST_DRAWN);
    EXPECT_EQ(over.SendWindow(WEV_Hide, nullptr, nullptr, &screen), WIN_ERR_STATE);
    // Shown again from its context, without drawing.
    over.core(WK_LINE, 0)->color2 = kBlue;
    ASSERT_EQ(over.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    // The line's colour was changed directly in its control, so a redraw would have given blue.
    // Red proves that Show copied the kept picture.
    EXPECT_EQ(Fb(70, 200), kRed);
}

TEST_F(Windows, ResizingAShownWindowRedrawsItAndItsControls)
{
    TestWindow under(Window(0, 150, 200, 100, 0, kGreen));
    // Covers x 20 to 139 and y 160 to 219; after the change to 80 by 40 it covers x 20 to 99 and y
    // 160 to 199, so the corner at (20, 160) stays where it is.
    TestWindow w(Window(20, 160, 120, 60, 1, kGrey));
    w.wn.border2 = kBlack;
    w.lines.inits.push_back({Head(5, 10, 30, 0, WIN_LINE_SINGLE, 0, kRed), {0, 0, 0, 0}});
    ASSERT_EQ(under.Create(), KTX_SUCCESS);
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    ASSERT_EQ(under.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    WinDimension smaller = {80, 40};
    ASSERT_EQ(w.SendWindow(WEV_SetDimension, &smaller, nullptr, &screen), KTX_SUCCESS);
    WinDimension size{};
    ASSERT_EQ(w.SendWindow(WEV_GetDimension, nullptr, &size), KTX_SUCCESS);
    EXPECT_EQ(size.width, 80);
    EXPECT_EQ(Fb(20 + 79, 180), kBlack) << "the outline at the new right edge";
    // x 120 was inside the old width and is outside the new one, so the lower window must be
    // restored there.
    EXPECT_EQ(Fb(20 + 100, 180), kGreen) << "what it covered comes back";
    // The line begins at (25, 170) on the screen both before and after, since controls are placed
    // from the corner that does not move.
    EXPECT_EQ(Fb(30, 170), kRed);
    EXPECT_EQ(w.core(WK_LINE, 0)->state, WST_DRAWN);
    EXPECT_EQ(w.control().state, WST_SHOWN_GC);
}

// The window stays unshown throughout, since a shown one refuses to give up its context.
TEST_F(Windows, WindowWideSettingsReachTheControls)
{
    TestWindow w(Window(0, 0, 100, 40));
    w.lines.inits.push_back({Head(1, 1, 10, 0, WIN_LINE_SINGLE), {0, 0, 0, 0}});
    w.rectangles.inits.push_back(Rectangle(Head(0, 0, 100, 40, 0x02000410)));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    int32_t mode = 3, flag = 1;
    // Sent to the window alone; the loop below finds the value in the controls as well.
    ASSERT_EQ(w.SendWindow(WEV_SetRefreshMode, &mode), KTX_SUCCESS);
    ASSERT_EQ(w.SendWindow(WEV_SetUsePttrnFlag, &flag), KTX_SUCCESS);
    EXPECT_EQ(w.control().refreshMode, 3);
    EXPECT_EQ(w.control().usePattern, 1);
    for (int32_t kind : {WK_LINE, WK_RECTANGLE}) {
        EXPECT_EQ(w.core(kind, 0)->refreshMode, 3) << kind;
        // The mask leaves just the pattern bits, because the two controls are created with
        // different attributes.
        EXPECT_EQ(w.core(kind, 0)->attributes & WIN_ATTR_PATTERN_MASK, WIN_ATTR_USE_PATTERN) << kind;
    }
    GrContext* out = nullptr;
    ASSERT_EQ(w.SendWindow(WEV_DetachGC, nullptr, &out), KTX_SUCCESS);
    EXPECT_EQ(out, &w.frame.context);
    // Without a context the controls fall back from drawn to merely belonging to the window.
    EXPECT_EQ(w.core(WK_LINE, 0)->state, WST_IN_WINDOW);
    EXPECT_EQ(w.SendWindow(WEV_AttachGC, &w.frame.context), KTX_SUCCESS);
    EXPECT_EQ(w.control().state, WST_ALONE_GC);
    // One context at a time: attaching is refused while the window has one, even when it is the
    // same one.
    EXPECT_EQ(w.SendWindow(WEV_AttachGC, &w.frame.context), WIN_ERR_STATE);
}

} // namespace

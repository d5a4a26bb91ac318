// The scroll bar: thumb sizes from the list's counts, its place at either
// end, scrolling, moving the whole bar, and hiding it.
#include "ui/wex_sbar.h"
#include "toolkit.h"

// Rectangles compared and printed by the tests (found by argument lookup).
static bool operator==(const WglRect& a, const WglRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

static std::ostream& operator<<(std::ostream& out, const WglRect& r)
{
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace {

// Builds a window with the parts of a scroll bar, attaches them to `bar`, and lets each test set
// `list`, initialise the bar and read the thumb's rectangle back. The order is fixed: the widgets
// exist only once the window is created, and the thumb is sized from widgets already attached.
class ScrollBars : public ToolkitTest {
protected:
    // A vertical bar: two buttons, a 100-pixel track from y 30 and its thumb;
    // a horizontal one: a 100-pixel track from x 10.
    void Make(bool vertical)
    {
        // The order is the button at the track's far end, the button at its near end, the track,
        // then the thumb. The thumb starts 28 pixels long, a length that no successful case gives,
        // so a refused initialisation can be seen to leave it alone.
        const std::vector<WglRect> boxes =
            vertical ? std::vector<WglRect>{{80, 130, 14, 14}, {80, 16, 14, 14}, {80, 30, 14, 100}, {80, 30, 14, 28}}
                     : std::vector<WglRect>{{110, 4, 14, 14}, {0, 4, 10, 14}, {10, 4, 100, 14}, {10, 4, 28, 14}};
        for (const WglRect& b : boxes) {
            w.rectangles.inits.push_back(Rectangle(Head(b.x, b.y, b.width, b.height, 0x02000410, 0, kWhite)));
        }
        // The arrows lie at y 132 and 18, two pixels inside the vertical bar's buttons.
        for (int i = 0; i < 2; ++i) {
            w.bitmaps.inits.push_back({Head(82, 132 - 114 * i, 4, 4, 0x01000001), kIconTable, 0, {0, 0}, 0, 0});
        }
        ASSERT_EQ(w.Create(), KTX_SUCCESS);
        ASSERT_EQ(wex_SBAttachWidgets(&bar, w.widget(WK_RECTANGLE, 0), w.widget(WK_GBITMAP, 0)), KTX_SUCCESS);
    }
    ControlCore& thumb() { return *w.core(WK_RECTANGLE, WEX_SB_THUMB); }
    WglRect Thumb() { return {thumb().x, thumb().y, thumb().width, thumb().height}; }

    TestWindow w{Window(0, 0, 140, 160)};
    ScrollBar bar{};
    // The bar goes on reading this state after its initialisation: the tests change `first` here
    // and then scroll without passing the list again. It must therefore outlive the bar's use.
    SbListState list{};
};

TEST_F(ScrollBars, AttachedToTheWindowsWidgets)
{
    Make(true);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar.rectangles[i], w.widget(WK_RECTANGLE, i));
    }
    EXPECT_EQ(bar.arrows[0], w.widget(WK_GBITMAP, 0));
    EXPECT_EQ(bar.arrows[1], w.widget(WK_GBITMAP, 1));
}

TEST_F(ScrollBars, ThumbSizeAndPlace)
{
    struct Case {
        const char* name;
        bool vertical;
        uint32_t flags;
        SbListState list;
        KtxStatus result;
        WglRect thumb;
    };
    // The thumb takes the visible share of the track: 4 of 10 items give 100 * 4 / 10 = 40 pixels.
    // From the top it starts at 30 + 100 - 40 = 90, since y grows upwards. 5 of 200 would give 2.5
    // pixels, so the least length of 8 applies, at 130 - 8 = 122. With nothing hidden it fills the
    // track.
    const Case cases[] = {
        {"10 of 4 from the top", true, 0x80000002u, {10, 4, 0, 0, 0, 1}, KTX_SUCCESS, {80, 90, 14, 40}},
        {"10 of 4 from the bottom", true, 0x40000002u, {10, 4, 0, 0, 0, 1}, KTX_SUCCESS, {80, 30, 14, 40}},
        {"the smallest thumb", true, 0x80000002u, {200, 5, 0, 0, 0, 1}, KTX_SUCCESS, {80, 122, 14, 8}},
        {"all items visible", true, 0x80000002u, {3, 4, 0, 0, 0, 1}, KTX_SUCCESS, {80, 30, 14, 100}},
        {"no items, one line shown", true, 0x80000002u, {0, 1, 0, 0, 0, 1}, KTX_SUCCESS, {80, 30, 14, 100}},
        {"no starting end", true, 0x00000002u, {10, 4, 0, 0, 0, 1}, WIN_ERR_KIND, {80, 30, 14, 28}},
        {"no orientation", true, 0x80000000u, {10, 4, 0, 0, 0, 1}, WIN_ERR_KIND, {80, 30, 14, 28}},
        {"orientation 3: vertical size, horizontal end", true, 0x80000003u, {10, 4, 0, 0, 0, 1}, KTX_SUCCESS,
         {30, 30, 14, 40}},
        {"horizontal from the left", false, 0x80000001u, {10, 4, 0, 0, 0, 1}, KTX_SUCCESS, {10, 4, 40, 14}},
        {"horizontal from the right", false, 0x40000001u, {10, 4, 0, 0, 0, 1}, KTX_SUCCESS, {70, 4, 40, 14}},
        {"horizontal all visible", false, 0x80000001u, {4, 4, 0, 0, 0, 1}, KTX_SUCCESS, {10, 4, 100, 14}},
    };
    for (const Case& c : cases) {
        // Make appends its descriptors, so those of the previous case have to go first. Creating
        // the window again also puts the thumb back to its 28 pixels.
        w.rectangles.inits.clear();
        w.bitmaps.inits.clear();
        Make(c.vertical);
        list = c.list;
        EXPECT_EQ(wex_SBarInit(&bar, c.flags, &list), c.result) << c.name;
        EXPECT_EQ(Thumb(), c.thumb) << c.name;
        if (c.result == KTX_SUCCESS) {
            EXPECT_EQ(bar.thumbLength, c.vertical ? c.thumb.height : c.thumb.width) << c.name;
        }
    }
    EXPECT_EQ(list.count, 4);
    SbListState none = {0, 0, 0, 0, 0, 1};
    ASSERT_EQ(wex_SBarInit(&bar, 0x80000001u, &none), KTX_SUCCESS);
    EXPECT_EQ(none.count, 1) << "no items are taken as one";
}

TEST_F(ScrollBars, ScrollingFollowsTheFirstVisibleItem)
{
    Make(true);
    list = {10, 4, 0, 0, 0, 1};
    ASSERT_EQ(wex_SBarInit(&bar, 0x80000002u, &list), KTX_SUCCESS);
    list.first = 3;
    ASSERT_EQ(wex_SBVScroll(&bar, 0x100), KTX_SUCCESS);
    EXPECT_EQ(thumb().y, 90) << "a horizontal key does not move a vertical bar";
    ASSERT_EQ(wex_SBHScroll(&bar, 0x100), KTX_SUCCESS);
    EXPECT_EQ(thumb().y, 90);
    ASSERT_EQ(wex_SBVScroll(&bar, 0x20), KTX_SUCCESS);
    // The thumb can travel 100 - 40 = 60 pixels over the 10 - 4 = 6 steps of `first`, so item 3
    // lies 30 pixels below the top place, at y 60. The key only selects the axis; the distance
    // comes from `first`.
    EXPECT_EQ(thumb().y, 30 + 100 - 40 - 3 * 60 / 6);
    list.first = 6;
    ASSERT_EQ(wex_SBVScroll(&bar, 0x20), KTX_SUCCESS);
    EXPECT_EQ(thumb().y, 30) << "the last first item puts the thumb at the lower end";
    // Every item visible: the thumb fills the track and stays.
    list = {4, 4, 0, 0, 0, 1};
    ASSERT_EQ(wex_SBarInit(&bar, 0x80000002u, &list), KTX_SUCCESS);
    ASSERT_EQ(wex_SBVScroll(&bar, 0x10), KTX_SUCCESS);
    EXPECT_EQ(Thumb(), (WglRect{80, 30, 14, 100}));
}

TEST_F(ScrollBars, HorizontalScrolling)
{
    Make(false);
    list = {10, 4, 0, 0, 0, 1};
    ASSERT_EQ(wex_SBarInit(&bar, 0x80000001u, &list), KTX_SUCCESS);
    list.first = 3;
    ASSERT_EQ(wex_SBVScroll(&bar, 0x20), KTX_SUCCESS);
    EXPECT_EQ(thumb().x, 10);
    ASSERT_EQ(wex_SBHScroll(&bar, 0x400), KTX_SUCCESS);
    // From the left the offset is added, giving 40, whereas a vertical bar starting at the top
    // subtracts it.
    EXPECT_EQ(thumb().x, 10 + 3 * 60 / 6);
}

TEST_F(ScrollBars, ABarThatIsNotNeededIsHidden)
{
    Make(true);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(w.core(WK_RECTANGLE, i)->state, WST_DRAWN);
    }
    // The last field is `barNeeded`. When it is 0, the initialisation still succeeds but takes all
    // six widgets off the screen, and the thumb keeps the y 30 from Make instead of moving to the
    // top place at 90.
    list = {10, 4, 0, 0, 0, 0};
    ASSERT_EQ(wex_SBarInit(&bar, 0x80000002u, &list), KTX_SUCCESS);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.core(WK_RECTANGLE, i)->state, WST_IN_WINDOW) << i;
    }
    EXPECT_EQ(w.core(WK_GBITMAP, 0)->state, WST_IN_WINDOW);
    EXPECT_EQ(w.core(WK_GBITMAP, 1)->state, WST_IN_WINDOW);
    list.first = 3;
    EXPECT_EQ(wex_SBVScroll(&bar, 0x20), KTX_SUCCESS);
    EXPECT_EQ(thumb().y, 30) << "an unneeded bar does not scroll";
}

TEST_F(ScrollBars, TheSecondInitialiser)
{
    Make(true);
    list = {10, 4, 0, 0, 0, 1};
    // This flag overrides the counts: 4 of 10 items would give 40 pixels, as they do below once it
    // is cleared.
    bar.fullThumb = 1;
    ASSERT_EQ(ScrollBar_Init(&bar, 0x80000002u, &list), KTX_SUCCESS);
    EXPECT_EQ(Thumb(), (WglRect{80, 30, 14, 100})) << "the full thumb";
    bar.fullThumb = 0;
    ASSERT_EQ(ScrollBar_Init(&bar, 0x40000002u, &list), KTX_SUCCESS);
    EXPECT_EQ(Thumb(), (WglRect{80, 30, 14, 40}));
    list.barNeeded = 0;
    ASSERT_EQ(ScrollBar_Init(&bar, 0x40000002u, &list), KTX_SUCCESS);
    EXPECT_EQ(thumb().state, WST_IN_WINDOW);
}

TEST_F(ScrollBars, TheWholeBarMovesAlongItsAxis)
{
    Make(true);
    list = {10, 4, 0, 0, 0, 1};
    ASSERT_EQ(wex_SBarInit(&bar, 0x80000002u, &list), KTX_SUCCESS);
    WinDimension size{};
    ASSERT_EQ(wex_SBGetDim(&bar, &size), KTX_SUCCESS);
    EXPECT_EQ(size.width, 14);
    EXPECT_EQ(size.height, 14 + 14 + 100);
    ASSERT_EQ(wex_SBChangePos(&bar, -5), KTX_SUCCESS);
    // The track's end is the first pixel after it, 30 + 100 = 130 before the move, so both ends
    // shift by the same 5 pixels.
    EXPECT_EQ(bar.trackStart, 25);
    EXPECT_EQ(bar.trackEnd, 125);
    WinPosition at{};
    ASSERT_EQ(wex_SBGetPos(&bar, &at), KTX_SUCCESS);
    EXPECT_EQ(at.x, 80);
    // The bar's position is that of its first rectangle, the upper button at 130 - 5, and not the
    // lowest corner of the whole bar.
    EXPECT_EQ(at.y, 125);
    EXPECT_EQ(thumb().y, 85);
    EXPECT_EQ(w.core(WK_GBITMAP, 1)->y, 18 - 5);
    EXPECT_EQ(w.core(WK_GBITMAP, 1)->x, 82);
}

} // namespace

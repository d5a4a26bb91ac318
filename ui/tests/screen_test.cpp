// Screens: rectangle geometry, the tessellation of the screen by the shown
// windows, and what show, refresh, hide and move leave on the frame buffer.
#include "toolkit.h"

#include <memory>
#include <random>

namespace {

// Half-open intervals: a rectangle covers x up to x + width - 1, so neighbours that only touch do
// not overlap. With a at x 0, width 4, and b at x 4, the test 4 < 0 + 4 fails. This is the
// reference the library's answer is measured against.
bool Overlaps(const WglRect& a, const WglRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(RectGeometry, OverlapIsTheSharedAreaTest)
{
    // Every pair of rectangles on a small grid, against the interval test.
    std::vector<WglRect> rects;
    // 6 * 6 positions times 4 * 4 sizes give 576 rectangles and 331776 ordered pairs, among them
    // equal, nested, touching and distant ones.
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            for (int w = 1; w <= 4; ++w) {
                for (int h = 1; h <= 4; ++h) {
                    rects.push_back({x, y, w, h});
                }
            }
        }
    }
    int mismatches = 0;
    for (const WglRect& a : rects) {
        for (const WglRect& b : rects) {
            // The cast makes the comparison exact: a library result other than 0 or 1 counts as a
            // mismatch too. Counting keeps a broken test to one message in place of thousands.
            mismatches += wgl_RectsOverlap(&a, &b) != static_cast<int32_t>(Overlaps(a, b));
        }
    }
    EXPECT_EQ(mismatches, 0);
    // a covers columns and rows 10..14. The shared area starts at the larger origin, 12,13, and
    // ends at a's edge 15, which gives a width of 15 - 12 = 3 and a height of 15 - 13 = 2.
    const WglRect a = {10, 10, 5, 5}, b = {12, 13, 10, 10};
    WglRect cut{};
    ASSERT_EQ(wgl_RectsInters(&a, &b, &cut), 1);
    EXPECT_EQ(cut.x, 12);
    EXPECT_EQ(cut.y, 13);
    EXPECT_EQ(cut.width, 3);
    EXPECT_EQ(cut.height, 2);
    // Starts in column 15, the first one past a, while sharing rows 10..12 with it. Touching sides
    // must count as no intersection.
    const WglRect apart = {15, 10, 3, 3};
    EXPECT_EQ(wgl_RectsInters(&a, &apart, &cut), 0);
}

TEST(RectGeometry, SegmentsAgainstARectangle)
{
    const WglRect r = {10, 10, 5, 5};   // columns and rows 10..14
    struct Case {
        GrPoint a, b;
        int32_t contains, crosses;
    };
    // A segment counts as crossing when exactly one end is inside, or when it is horizontal or
    // vertical and runs through. The last row pins the answer 0 for a diagonal with both ends
    // outside, even though its points 10..14 lie in the rectangle.
    const Case cases[] = {
        {{11, 11}, {13, 11}, 1, 0},     // inside
        {{11, 11}, {20, 11}, 0, 1},     // one end inside
        {{5, 12}, {20, 12}, 0, 1},      // through, horizontal
        {{5, 15}, {20, 15}, 0, 0},      // just above
        {{5, 12}, {9, 12}, 0, 0},       // both left
        {{12, 5}, {12, 20}, 0, 1},      // through, vertical
        {{15, 5}, {15, 20}, 0, 0},      // just right
        {{5, 5}, {20, 20}, 0, 0},       // diagonal, both outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wgl_RectContainLine(&r, c.a, c.b), c.contains) << c.a.x << "," << c.a.y;
        EXPECT_EQ(wgl_RectIntersectLine(&r, c.a, c.b), c.crosses) << c.a.x << "," << c.a.y;
    }
    GrPoint cross{};
    // A vertical at x 5 and a horizontal at y 3 meet in 5,3. The next call swaps the two segments,
    // because the answer must not depend on their order.
    EXPECT_EQ(wgl_IntersectSegment({5, 0}, {5, 10}, {0, 3}, {9, 3}, &cross), 1);
    EXPECT_EQ(cross.x, 5);
    EXPECT_EQ(cross.y, 3);
    EXPECT_EQ(wgl_IntersectSegment({0, 3}, {9, 3}, {5, 0}, {5, 10}, &cross), 1);
    // This vertical ends at y 2, one short of the horizontal at y 3. The diagonal in the call
    // after it passes through 3,3 and is still expected to report 0.
    EXPECT_EQ(wgl_IntersectSegment({5, 0}, {5, 2}, {0, 3}, {9, 3}, &cross), 0);
    EXPECT_EQ(wgl_IntersectSegment({0, 0}, {5, 5}, {0, 3}, {9, 3}, &cross), 0);
}

TEST(RectGeometry, MergeOnlyWhatFormsOneRectangle)
{
    struct Case {
        WglRect a, b;
        int32_t merges;
        WglRect merged;
    };
    // Rows count upwards, so the rectangle with the larger y is the one above. A merge needs a
    // common edge of full length: same x and width when stacked, same y and height when side by
    // side.
    const Case cases[] = {
        {{0, 0, 10, 5}, {0, 5, 10, 7}, 1, {0, 0, 10, 12}},     // b above a
        {{0, 5, 10, 7}, {0, 0, 10, 5}, 1, {0, 0, 10, 12}},     // b below a
        {{0, 0, 4, 5}, {4, 0, 6, 5}, 1, {0, 0, 10, 5}},        // side by side
        {{0, 0, 10, 5}, {0, 6, 10, 5}, 0, {}},                 // a gap
        {{0, 0, 10, 5}, {0, 5, 9, 5}, 0, {}},                  // other width
        {{0, 0, 4, 5}, {4, 1, 6, 5}, 0, {}},                   // offset rows
    };
    for (const Case& c : cases) {
        WglRect out{};
        ASSERT_EQ(wgl_RectsMerge(&c.a, &c.b, &out), c.merges);
        // After a refused merge only the return value is checked; nothing is expected of the
        // output rectangle.
        if (c.merges) {
            EXPECT_EQ(out.x, c.merged.x);
            EXPECT_EQ(out.y, c.merged.y);
            EXPECT_EQ(out.width, c.merged.width);
            EXPECT_EQ(out.height, c.merged.height);
        }
    }
}

TEST(RectGeometry, RemainingPartsAroundACut)
{
    const WglRect e = {0, 0, 240, 320};
    const WglRect i = {10, 20, 100, 50};
    WglRect parts[4];
    // The order of the parts matters, as the tessellation test further down expects the same one:
    // above, left, right, below. The bands above and below take the full width, the side parts
    // only the height of the cut. Here the cut ends at row 70 and column 110, leaving 320 - 70 =
    // 250 rows above and 240 - 110 = 130 columns on the right.
    ASSERT_EQ(wgl_RectRemaining(&e, &i, parts), 4);
    const WglRect expected[4] = {{0, 70, 240, 250}, {0, 20, 10, 50}, {110, 20, 130, 50}, {0, 0, 240, 20}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(parts[k].x, expected[k].x) << k;
        EXPECT_EQ(parts[k].y, expected[k].y) << k;
        EXPECT_EQ(parts[k].width, expected[k].width) << k;
        EXPECT_EQ(parts[k].height, expected[k].height) << k;
    }
    // A cut along the left and lower edges leaves two parts.
    const WglRect corner = {0, 0, 50, 50};
    // Empty parts are left out and the others move up: parts[0] is the band above, from row 50,
    // and parts[1] the right side, from column 50. A cut equal to the whole leaves nothing.
    ASSERT_EQ(wgl_RectRemaining(&e, &corner, parts), 2);
    EXPECT_EQ(parts[0].y, 50);
    EXPECT_EQ(parts[1].x, 50);
    EXPECT_EQ(wgl_RectRemaining(&e, &e, parts), 0);
}

TEST(RectList, InsertDeleteAndCompress)
{
    ScreenRect rects[WGL_SCREEN_RECTS];
    wgl_ResetTessellation(rects, WGL_SCREEN_RECTS);
    // An empty list has its head at WGL_LIST_END. p is the insertion cursor, and WGL_LIST_FIRST
    // stands for the place before the first entry. Links are indices into the array, not pointers.
    int32_t count = 0, head = WGL_LIST_END, p = WGL_LIST_FIRST;
    Widget owner{}, other{};
    // With no under widget set, the under offset is the rectangle's own screen position, a
    // convention the merge has to keep.
    auto entry = [](WglRect r, Widget* o, int32_t ox, int32_t oy) {
        ScreenRect e{};
        e.rect = r;
        e.owner = o;
        e.ownerX = ox;
        e.ownerY = oy;
        e.underX = r.x;
        e.underY = r.y;
        return e;
    };
    // Upper half, then the lower half of one owner's area, then another owner's.
    const ScreenRect upper = entry({0, 10, 20, 10}, &owner, 0, 10), lower = entry({0, 0, 20, 10}, &owner, 0, 0);
    // Shares a full edge with the lower half at column 20 and has the same height, so by geometry
    // alone the two could merge. The different owner must prevent it.
    const ScreenRect beside = entry({20, 0, 20, 10}, &other, 0, 0);
    ASSERT_TRUE(wgl_InsRectToList(rects, WGL_SCREEN_RECTS, &count, &head, &p, &upper));
    ASSERT_TRUE(wgl_InsRectToList(rects, WGL_SCREEN_RECTS, &count, &head, &p, &lower));
    ASSERT_TRUE(wgl_InsRectToList(rects, WGL_SCREEN_RECTS, &count, &head, &p, &beside));
    EXPECT_EQ(count, 3);
    // Upper and lower halves touch at row 10 and their owner offsets continue each other, 0 + 10 =
    // 10. They become one entry of 20 by 20, so three entries shrink to two.
    wgl_CompressRectList(rects, &count, &head);
    ASSERT_EQ(count, 2);
    const ScreenRect& merged = rects[head];
    EXPECT_EQ(merged.owner, &owner);
    EXPECT_EQ(merged.rect.y, 0);
    EXPECT_EQ(merged.rect.height, 20);
    EXPECT_EQ(merged.ownerY, 0) << "the owner offset follows the new origin";
    EXPECT_EQ(merged.underY, 0) << "without an under widget, the own position";
    EXPECT_EQ(rects[merged.next].owner, &other);
    // Deleting the first entry makes the next the head; freed entries are reused.
    int32_t first = head;
    // The index is passed by address because the call changes it: afterwards it names the entry
    // before the deleted one, which for the head is WGL_LIST_FIRST.
    wgl_DelRectFromList(rects, &count, &head, &first);
    EXPECT_EQ(first, WGL_LIST_FIRST);
    EXPECT_EQ(rects[head].owner, &other);
    EXPECT_EQ(rects[head].previous, WGL_LIST_FIRST);
    EXPECT_EQ(wgl_GetFreeListItem(rects, WGL_SCREEN_RECTS), 0);
    // A full list refuses an insertion.
    for (int k = 0; k < WGL_SCREEN_RECTS - 1; ++k) {
        // One entry is left after the deletion, so WGL_SCREEN_RECTS - 1 insertions fill the array
        // exactly. The copies may share one rectangle because insertion is expected to take them
        // as they are.
        ASSERT_TRUE(wgl_InsRectToList(rects, WGL_SCREEN_RECTS, &count, &head, &p, &beside));
    }
    EXPECT_EQ(count, WGL_SCREEN_RECTS);
    EXPECT_FALSE(wgl_InsRectToList(rects, WGL_SCREEN_RECTS, &count, &head, &p, &beside));
    EXPECT_EQ(count, WGL_SCREEN_RECTS);
}

// Windows shown on the screen, with what the frame buffer should hold.
class Composition : public ToolkitTest {
protected:
    // Creates a window without showing it. The returned reference stays valid while more windows
    // are added, since the vector holds pointers and the TestWindow itself does not move. A failed
    // Create is reported with EXPECT, as ASSERT cannot be used in a function that returns a value.
    TestWindow& Add(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t background)
    {
        windows.push_back(std::make_unique<TestWindow>(Window(x, y, w, h, 2, background)));
        TestWindow& win = *windows.back();
        EXPECT_EQ(win.Create(), KTX_SUCCESS);
        return win;
    }

    static WglRect RectOf(const Widget* w)
    {
        WglRect r{};
        win_GetRectObj(w, &r);
        return r;
    }

    // The topmost shown widget at a pixel, looking no higher than below (null: all).
    const Widget* TopAt(int x, int y, const Widget* below = nullptr) const
    {
        // The show list runs from the bottom window to the top one, so the last hit wins. Stopping
        // at below leaves only what lies beneath it: with a shown before b, TopAt(x, y, b) can
        // only return a or null.
        const Widget* top = nullptr;
        for (const Widget* w = screen.showList; w && w != below; w = w->next) {
            const WglRect r = RectOf(w);
            if (wgl_RectContainPoint(&r, {x, y})) {
                top = w;
            }
        }
        return top;
    }

    static uint16_t PixelOf(const Widget* w, int x, int y)
    {
        const WglRect r = RectOf(w);
        const GrContext* ctx = win_WidgetGetGC(w);
        // Rectangles count rows from the bottom, the context from the top. For a window at y 20
        // with height 50, screen row 69 reads context row 0 and screen row 20 reads row 49.
        return gf_GetPixel(ctx, x - r.x, ctx->height - 1 - (y - r.y));
    }

    // Every pixel of the screen is in one rectangle, whose owner is the
    // topmost widget there and whose under widget the one below it.
    void CheckTessellation()
    {
        // With overflow set the rectangle list is not in use, so there is nothing to compare. This
        // ASSERT leaves only the helper; the calling test goes on.
        ASSERT_EQ(screen.overflow, 0);
        std::vector<int> hits(kScreenWidth * kScreenHeight, 0);
        int bad = 0;
        for (const ScreenRect& r : List()) {
            for (int y = r.rect.y; y < r.rect.y + r.rect.height; ++y) {
                for (int x = r.rect.x; x < r.rect.x + r.rect.width; ++x) {
                    // Must come before the count below, which would otherwise write outside the
                    // vector for a rectangle that reaches past the screen.
                    ASSERT_TRUE(x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight);
                    ++hits[y * kScreenWidth + x];
                    const Widget* top = TopAt(x, y);
                    bad += r.owner != top;
                    // The under widget must be the highest one beneath the owner, not just some
                    // covered window. It is compared only where there is an owner.
                    bad += r.owner && r.under != TopAt(x, y, r.owner);
                    if (r.owner) {
                        const WglRect o = RectOf(r.owner);
                        // ownerX and ownerY locate the rectangle's lower left corner inside its
                        // owner. For a window at x 10 and a rectangle starting at x 60, ownerX is
                        // 50, and each step to the right adds one on both sides.
                        bad += r.ownerX + (x - r.rect.x) != x - o.x || r.ownerY + (y - r.rect.y) != y - o.y;
                    }
                    if (r.under) {
                        const WglRect u = RectOf(r.under);
                        bad += r.underX + (x - r.rect.x) != x - u.x || r.underY + (y - r.rect.y) != y - u.y;
                    }
                }
            }
        }
        EXPECT_EQ(bad, 0);
        int holes = 0;
        for (int h : hits) {
            // Any count but 1 is an error: 0 is a gap between the rectangles, 2 or more an
            // overlap.
            holes += h != 1;
        }
        EXPECT_EQ(holes, 0);
        EXPECT_EQ(static_cast<int32_t>(List().size()), screen.count);
    }

    void CheckFrameBuffer()
    {
        int differing = 0;
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
            // Both sides are stored with the top row first; Expect does the flip when it fills the
            // model.
            differing += Smartcpy_Screen()[i] != expected[static_cast<size_t>(i)];
        }
        EXPECT_EQ(differing, 0);
    }

    // The model's side of each operation.
    void ExpectShown(TestWindow& w)
    {
        // The whole on-screen area is expected, with no look at the show list, because a window
        // being shown goes on top of all others.
        ForEachPixel(w, [&](int x, int y) { Expect(x, y, PixelOf(w.window(), x, y)); });
    }
    void ExpectVisiblePart(TestWindow& w)
    {
        ForEachPixel(w, [&](int x, int y) {
            // Asks the show list as it stands at the call, so after a move the window's new place
            // must already be in effect.
            if (TopAt(x, y) == w.window()) {
                Expect(x, y, PixelOf(w.window(), x, y));
            }
        });
    }
    // Before the window leaves its place: where it was on top, the one below
    // it comes back; where nothing is below, its pixels stay.
    void ExpectRemoved(TestWindow& w)
    {
        ForEachPixel(w, [&](int x, int y) {
            if (TopAt(x, y) == w.window()) {
                if (const Widget* below = TopAt(x, y, w.window())) {
                    Expect(x, y, PixelOf(below, x, y));
                }
            }
        });
    }

    template <typename F>
    void ForEachPixel(TestWindow& w, F f)
    {
        const WglRect r = RectOf(w.window());
        // Windows may start at negative positions or end past the edge. Clipping here keeps the
        // index computed in Expect within the model.
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, kScreenHeight); ++y) {
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, kScreenWidth); ++x) {
                f(x, y);
            }
        }
    }
    void Expect(int x, int y, uint16_t color)
    {
        // Turns an upward row into a top-first index: y 319 is row 0, and y 69 is row 250.
        expected[static_cast<size_t>((kScreenHeight - 1 - y) * kScreenWidth + x)] = color;
    }

    KtxStatus Show(TestWindow& w)
    {
        ExpectShown(w);
        return w.SendWindow(WEV_Show, nullptr, nullptr, &screen);
    }
    KtxStatus Hide(TestWindow& w)
    {
        // Has to run before the event. Once hidden, the window is off the show list, and TopAt
        // could no longer tell where it had been on top.
        ExpectRemoved(w);
        return w.SendWindow(WEV_Hide, nullptr, nullptr, &screen);
    }
    KtxStatus Move(TestWindow& w, int32_t x, int32_t y)
    {
        // The old place is worked out before the event and the new one after it, as both read the
        // window's current rectangle. Where the two places overlap, the second step overwrites the
        // first, which leaves the moved window's pixels there.
        ExpectRemoved(w);
        WinPosition to = {x, y};
        const KtxStatus moved = w.SendWindow(WEV_SetPosition, &to, nullptr, &screen);
        ExpectVisiblePart(w);
        return moved;
    }

    std::vector<std::unique_ptr<TestWindow>> windows;
    // The model of the frame buffer, starting at 0 like the screen itself. It accumulates over all
    // operations, so an error in one step also shows up in later comparisons.
    std::vector<uint16_t> expected = std::vector<uint16_t>(kScreenWidth * kScreenHeight, 0);
};

TEST_F(Composition, VideoModeLeavesOneEmptyRectangle)
{
    const std::vector<ScreenRect> list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].rect.x, 0);
    EXPECT_EQ(list[0].rect.y, 0);
    EXPECT_EQ(list[0].rect.width, 240);
    EXPECT_EQ(list[0].rect.height, 320);
    EXPECT_EQ(list[0].owner, nullptr);
    EXPECT_EQ(list[0].under, nullptr);
    EXPECT_EQ(screen.showList, nullptr);
    EXPECT_EQ(screen.context.videoMode, 1);
}

TEST_F(Composition, ShowingAWindowLeavesFiveRectangles)
{
    TestWindow& w = Add(10, 20, 100, 50, kGrey);
    ASSERT_EQ(Show(w), KTX_SUCCESS);
    EXPECT_EQ(w.control().state, WST_SHOWN_GC);
    const std::vector<ScreenRect> list = List();
    ASSERT_EQ(list.size(), 5u);
    // The four parts around the cut, in the order wgl_RectRemaining gives them, and then the
    // window itself. Their areas add up to the screen: 60000 + 500 + 6500 + 4800 + 5000 = 76800 =
    // 240 * 320.
    const WglRect expectedRects[5] = {
        {0, 70, 240, 250}, {0, 20, 10, 50}, {110, 20, 130, 50}, {0, 0, 240, 20}, {10, 20, 100, 50}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(list[k].rect.x, expectedRects[k].x) << k;
        EXPECT_EQ(list[k].rect.y, expectedRects[k].y) << k;
        EXPECT_EQ(list[k].rect.width, expectedRects[k].width) << k;
        EXPECT_EQ(list[k].rect.height, expectedRects[k].height) << k;
        EXPECT_EQ(list[k].under, nullptr) << k;
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(list[k].owner, nullptr) << k;
    }
    EXPECT_EQ(list[4].owner, w.window());
    EXPECT_EQ(list[4].ownerX, 0);
    EXPECT_EQ(list[4].ownerY, 0);
    // Nothing lies under the window, so the under offset is the rectangle's position on the
    // screen.
    EXPECT_EQ(list[4].underX, 10);
    EXPECT_EQ(list[4].underY, 20);
    CheckFrameBuffer();
    // The bevel's white upper-left and dark lower-right edges are on the screen.
    EXPECT_EQ(Fb(10, 69), kWhite);
    // The window covers columns 10..109 and rows 20..69, so 109,20 is its lower right corner and
    // 10,69 its upper left one.
    EXPECT_EQ(Fb(109, 20), kDarkGrey);
    EXPECT_EQ(Fb(50, 40), kGrey);
}

TEST_F(Composition, HidingRestoresWhatWasCoveredAndOnlyThat)
{
    TestWindow& a = Add(10, 20, 100, 80, kRed);
    TestWindow& b = Add(60, 60, 100, 80, kBlue);
    ASSERT_EQ(Show(a), KTX_SUCCESS);
    // Taken before b is shown, as the reference for the restored pixels. The windows share columns
    // 60..109 and rows 60..99.
    const std::vector<uint16_t> withA = FbCopy();
    ASSERT_EQ(Show(b), KTX_SUCCESS);
    CheckTessellation();
    bool recorded = false;
    for (const ScreenRect& r : List()) {
        recorded = recorded || (r.owner == b.window() && r.under == a.window());
    }
    EXPECT_TRUE(recorded) << "the covered part of the first window is under the second";
    CheckFrameBuffer();
    ASSERT_EQ(Hide(b), KTX_SUCCESS);
    EXPECT_EQ(b.control().state, WST_ALONE_GC);
    CheckFrameBuffer();
    CheckTessellation();
    ASSERT_EQ(screen.showList, a.window());
    EXPECT_EQ(a.window()->next, nullptr);
    // The first window's pixels are back exactly; the second window's part
    // that covered nothing keeps its pixels.
    for (int y = 20; y < 100; ++y) {
        for (int x = 10; x < 110; ++x) {
            ASSERT_EQ(Fb(x, y), withA[static_cast<size_t>((319 - y) * 240 + x)]) << x << "," << y;
        }
    }
    // Column 150, row 130 belongs to b alone. With no widget beneath, hiding has nothing to draw
    // there.
    EXPECT_EQ(Fb(150, 130), kBlue);
    // Shown again, the second window comes back from its context as it was.
    ASSERT_EQ(Show(b), KTX_SUCCESS);
    CheckFrameBuffer();
}

TEST_F(Composition, RefreshCopiesOnlyTheVisibleRectangles)
{
    TestWindow& a = Add(10, 20, 100, 80, kRed);
    TestWindow& b = Add(60, 60, 100, 80, kBlue);
    ASSERT_EQ(Show(a), KTX_SUCCESS);
    ASSERT_EQ(Show(b), KTX_SUCCESS);
    // The first window's whole context changes, under the second as well.
    gr_SetClipArea(&a.frame.context, 0, 0, 100, 80);
    // Drawing goes into the window's own context. The screen does not change until the refresh
    // event copies it.
    gr_SetColor(&a.frame.context, kGreen);
    ASSERT_EQ(gr_DrawRectangle(&a.frame.context, 0, 0, 100, 80), KTX_SUCCESS);
    // Runs after the drawing, so the model picks up green, but only for the pixels where a is the
    // topmost window.
    ExpectVisiblePart(a);
    ASSERT_EQ(a.SendWindow(WEV_Refresh, nullptr, nullptr, &screen), KTX_SUCCESS);
    CheckFrameBuffer();
    // 20,30 lies in a alone, while 80,80 is in the area both windows share.
    EXPECT_EQ(Fb(20, 30), kGreen);
    EXPECT_EQ(Fb(80, 80), kBlue) << "the covered part stays covered";
}

TEST_F(Composition, ShowHideMoveAndRefreshKeepTheScreenRight)
{
    // The fixed seed makes a failing run repeatable with the same compiler and standard library.
    // Elsewhere the layout can differ: the distribution's results depend on the library, and the
    // order in which the arguments of Add are evaluated is not specified.
    std::mt19937 random(20240611);
    const uint16_t colors[] = {kRed, kBlue, kGreen, 0xFFE0, 0xF81F, 0x07FF, 0x7BEF};
    for (uint16_t c : colors) {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        // Some reach past the screen's edges.
        Add(pick(-30, 200), pick(-30, 290), pick(20, 140), pick(20, 160), c);
    }
    std::vector<bool> shown(windows.size(), false);
    for (int step = 0; step < 150; ++step) {
        const size_t i = static_cast<size_t>(random() % windows.size());
        TestWindow& w = *windows[i];
        // A hidden window is always shown. A shown one is moved about one time in three and hidden
        // otherwise.
        if (!shown[i]) {
            ASSERT_EQ(Show(w), KTX_SUCCESS);
        } else if (random() % 3 == 0) {
            ASSERT_EQ(Move(w, static_cast<int32_t>(random() % 200), static_cast<int32_t>(random() % 280)),
                      KTX_SUCCESS);
            // A move leaves the shown flag as it is and also skips the checks below. Its effect
            // stays in the model and is compared at the next step that shows or hides a window.
            continue;
        } else {
            ASSERT_EQ(Hide(w), KTX_SUCCESS);
        }
        shown[i] = !shown[i];
        CheckTessellation();
        CheckFrameBuffer();
        // The ASSERTs in the helpers do not end this test, so the loop stops itself at the first
        // bad step and names it.
        if (HasFailure()) {
            FAIL() << "step " << step;
        }
    }
}

TEST_F(Composition, MoreRectanglesThanTheListHoldsComposeFromTheShowList)
{
    // A grid of small windows cuts the screen into far more than 100
    // rectangles; a larger window lies over some of them.
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The factor 0x0841 is odd, so the 48 products remain distinct after the cast to 16
            // bits, although the larger ones wrap: 2113 * 48 = 101424 becomes 35888.
            Add(4 + column * 29, 8 + row * 50, 20, 30, static_cast<uint16_t>(0x0841 * (row * 8 + column + 1)));
        }
    }
    // Also goes into windows, as its last element, so the loop below shows it after the grid and
    // thus on top.
    TestWindow& cover = Add(50, 100, 90, 90, kWhite);
    for (auto& w : windows) {
        ASSERT_EQ(Show(*w), KTX_SUCCESS);
    }
    // From here on only the frame buffer can be compared, since CheckTessellation requires the
    // list to be in use.
    EXPECT_EQ(screen.overflow, 1);
    CheckFrameBuffer();
    // A covered window changes and is refreshed: only what shows of it.
    TestWindow& covered = *windows[2 * 8 + 2];
    // Row 2, column 2 spans columns 62..81 and rows 108..137, entirely inside the cover at 50..139
    // and 100..189. The refresh must therefore write no pixel; the red appears only when the cover
    // is hidden.
    gr_SetClipArea(&covered.frame.context, 0, 0, 20, 30);
    gr_SetColor(&covered.frame.context, kRed);
    gr_DrawRectangle(&covered.frame.context, 0, 0, 20, 30);
    ExpectVisiblePart(covered);
    ASSERT_EQ(covered.SendWindow(WEV_Refresh, nullptr, nullptr, &screen), KTX_SUCCESS);
    CheckFrameBuffer();
    ASSERT_EQ(Hide(cover), KTX_SUCCESS);
    CheckFrameBuffer();
    // The new place, columns 30..49 and rows 40..69, partly overlaps window 9 at 33..52 and
    // 58..87, so the order of the show list decides what is seen.
    ASSERT_EQ(Move(*windows[0], 30, 40), KTX_SUCCESS);
    CheckFrameBuffer();
    // Once few enough windows are shown, the list is used again.
    for (size_t i = 0; i < 40; ++i) {
        // Leaves the eight windows of the top row, as the cover is already hidden. The frame
        // buffer is compared after each step, so the change back from overflow is covered wherever
        // it happens.
        ASSERT_EQ(Hide(*windows[i]), KTX_SUCCESS);
        CheckFrameBuffer();
    }
    EXPECT_EQ(screen.overflow, 0);
    CheckTessellation();
    ASSERT_EQ(Show(cover), KTX_SUCCESS);
    CheckTessellation();
    CheckFrameBuffer();
}

TEST_F(Composition, AWindowDrawnStraightOntoAScreenIsNotListed)
{
    // A screen that is a plain surface, and a window without a context.
    std::vector<uint32_t> pixels(kScreenWidth * kScreenHeight / 2, 0);
    // Each 32-bit word holds two 16-bit pixels, hence half as many words as pixels. The vector has
    // to outlive the screen that draws into it.
    Screen plain{};
    ASSERT_EQ(wgl_SetVideoGraphMode(&plain, kScreenWidth, kScreenHeight, pixels.data()), KTX_SUCCESS);
    ASSERT_EQ(wgl_ResetVideoGraphMode(&plain, nullptr), KTX_SUCCESS);
    TestWindow w(Window(30, 40, 50, 20, 0, kRed));
    ASSERT_EQ(w.Build(), KTX_SUCCESS);
    // Without its context the window keeps no copy of its pixels, so it has to draw itself
    // directly on the target surface.
    ASSERT_EQ(w.SendWindow(WEV_DetachGC), KTX_SUCCESS);
    EXPECT_EQ(w.control().state, WST_ALONE);
    ASSERT_EQ(w.SendWindow(WEV_Draw, nullptr, nullptr, &plain), KTX_SUCCESS);
    EXPECT_EQ(w.control().state, WST_SHOWN);
    // Screen position 40,50 lies inside the window's columns 30..79 and rows 40..59; the surface
    // counts rows from the top, so the row is flipped.
    EXPECT_EQ(gf_GetPixel(&plain.context, 40, kScreenHeight - 1 - 50), kRed);
    EXPECT_EQ(plain.showList, nullptr);
    // Still the single rectangle of an empty screen: the drawing changed pixels and the window's
    // state, not the tessellation.
    EXPECT_EQ(plain.count, 1);
    // On the video surface the same drawing is refused.
    TestWindow v(Window(30, 40, 50, 20, 0, kRed));
    ASSERT_EQ(v.Build(), KTX_SUCCESS);
    ASSERT_EQ(v.SendWindow(WEV_DetachGC), KTX_SUCCESS);
    EXPECT_EQ(v.SendWindow(WEV_Draw, nullptr, nullptr, &screen), GR_ERR_VIDEO_MODE);
    // The refusal must leave the state as it was, or the window would pass for shown with nothing
    // drawn.
    EXPECT_EQ(v.control().state, WST_ALONE);
}

} // namespace

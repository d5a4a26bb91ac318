// Paging over lists of 0, 5, 30 and 58 items with 3, 11 and 13 rows, the
// row cap, sideways scrolling of the texts and the markers at both ends,
// and the scroll bars' stored position and thumb on the real toolkit.
#include "road/gui/ListWindowParts.h"
#include "road/gui/PageList.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/tests/lists/list_test_support.h"
#include "road/userdata/Favourite.h"
#include "ui/tests/reference_compare.h"

#include <cstring>

namespace {

// Item counts below, above and far above the rows, with 0 for the empty list, reach the short, the
// single and the last page.
struct PagingCase {
    int32_t items;
    int32_t rows;
};

class PageListTest : public ListTest {};

// Forward from the first page and backward from the last, every item is
// shown once, in order, on full pages but one; the end leaves the page as
// it was.
TEST_F(PageListTest, PagesCoverTheListBothWays)
{
    for (const PagingCase c : {PagingCase{0, 3}, {0, 13}, {5, 3}, {5, 11}, {5, 13}, {30, 3}, {30, 11}, {30, 13},
                               {58, 3}, {58, 11}, {58, 13}}) {
        SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.rows) + " rows");
        PAGELIST page{};
        // The start values are taken as given: row 1 and text offset 4 come back unchanged, while
        // turning a page resets both.
        pagelist_Init(c.rows, c.items, 20, 1, 4, 215, 20, &page);
        EXPECT_EQ(page.rowsPerPage, c.rows);
        EXPECT_EQ(page.currentRow, 1);
        EXPECT_EQ(page.textOffset, 4);
        EXPECT_EQ(page.rowWidth, 215);
        EXPECT_EQ(page.rowHeight, 20);
        EXPECT_EQ(page.visibleChars, 20);
        std::vector<int32_t> seen = Rows(page);
        // With no items the span runs from 0 to -1 and is empty; with 5 items on 13 rows it is 0
        // to 4.
        EXPECT_EQ(seen, Span(0, std::min(c.items, c.rows) - 1));
        while (pagelist_NextPage(&page, c.items)) {
            EXPECT_EQ(page.currentRow, 1);
            EXPECT_EQ(page.textOffset, 0);
            const std::vector<int32_t> rows = Rows(page);
            // Only the page that ends the list may be short: 30 items on 13 rows give 0 to 12, 13
            // to 25 and 26 to 29.
            EXPECT_TRUE(rows.size() == static_cast<size_t>(c.rows) || rows.back() == c.items - 1);
            seen.insert(seen.end(), rows.begin(), rows.end());
            // A scrolled text is set up before each further turn, so the next round shows that
            // turning resets the offset to 0. The refused turn at the end must leave the 3 in
            // place.
            page.textOffset = 3;
        }
        EXPECT_EQ(seen, Span(0, c.items - 1));
        PAGELIST before = page;
        EXPECT_EQ(pagelist_NextPage(&page, c.items), 0);
        EXPECT_EQ(std::memcmp(&before, &page, sizeof page), 0);

        pagelist_LastPage(&page, c.items);
        const int32_t last = std::min(c.items, c.rows);
        // The last page is counted from the end of the list and is full where the items allow it:
        // 30 items on 13 rows give 17 to 29, not 26 to 29.
        EXPECT_EQ(Rows(page), Span(c.items - last, c.items - 1));
        EXPECT_EQ(page.currentRow, last);
        std::vector<int32_t> back = Rows(page);
        while (pagelist_PrevPage(&page, c.items)) {
            // Going back puts the highlight on the bottom row, going forward on the top one.
            EXPECT_EQ(page.currentRow, page.visibleRows);
            EXPECT_EQ(page.textOffset, 0);
            const std::vector<int32_t> rows = Rows(page);
            // The first page is kept full, so the last turn back may show items again. With 30
            // items and 13 rows the pages are 17 to 29, 4 to 16 and 0 to 12; for the last one 12
            // has to be below 4 + 13.
            EXPECT_LT(rows.back(), back.front() + c.rows);
            EXPECT_TRUE(rows.front() == 0 || rows.size() == static_cast<size_t>(c.rows));
            back.insert(back.begin(), rows.begin(), rows.end());
            page.textOffset = 3;
        }
        // Calling front() on an empty vector is undefined, so the empty list supplies the 0
        // itself.
        EXPECT_EQ(Rows(page).empty() ? 0 : Rows(page).front(), 0);
        before = page;
        EXPECT_EQ(pagelist_PrevPage(&page, c.items), 0);
        EXPECT_EQ(std::memcmp(&before, &page, sizeof page), 0);
    }
}

TEST_F(PageListTest, ThirtyItemsOfThirteenRows)
{
    PAGELIST page{};
    pagelist_Init(13, 30, 20, 1, 0, 215, 20, &page);
    page.textOffset = 5;
    pagelist_LastPage(&page, 30);
    EXPECT_EQ(Rows(page), Span(17, 29));
    EXPECT_EQ(page.currentRow, 13);
    // Jumping to the last page keeps the sideways offset; only turning a page clears it.
    EXPECT_EQ(page.textOffset, 5);
    ASSERT_EQ(pagelist_PrevPage(&page, 30), 1);
    EXPECT_EQ(Rows(page), Span(4, 16));
    EXPECT_EQ(page.currentRow, 13);
    EXPECT_EQ(page.textOffset, 0);
    ASSERT_EQ(pagelist_PrevPage(&page, 30), 1);
    EXPECT_EQ(Rows(page), Span(0, 12));
    EXPECT_EQ(page.currentRow, 13);
    EXPECT_EQ(pagelist_PrevPage(&page, 30), 0);

    page.textOffset = 2;
    // The page is the one that contains the item: 27 / 13 = 2, so it starts at 26. The highlight
    // goes to the first row, not to item 27, and the text offset stays.
    EXPECT_EQ(pagelist_PageAt(&page, 30, 27), 1);
    EXPECT_EQ(Rows(page), Span(26, 29));
    EXPECT_EQ(page.currentRow, 1);
    EXPECT_EQ(page.textOffset, 2);
    // Item 12 is the last of the first page: 12 / 13 = 0.
    EXPECT_EQ(pagelist_PageAt(&page, 30, 12), 1);
    EXPECT_EQ(Rows(page), Span(0, 12));
}

TEST_F(PageListTest, AnEmptyListShowsNoRows)
{
    PAGELIST page{};
    pagelist_Init(13, 0, 20, 1, 0, 215, 20, &page);
    EXPECT_EQ(page.visibleRows, 0);
    pagelist_LastPage(&page, 0);
    EXPECT_EQ(page.visibleRows, 0);
    // Jumping to the end of an empty list highlights row 0, that is none.
    EXPECT_EQ(page.currentRow, 0);
    EXPECT_EQ(pagelist_NextPage(&page, 0), 0);
    EXPECT_EQ(pagelist_PrevPage(&page, 0), 0);
    // Unlike turning a page, going to an item reports 1 even here; the row count of 0 is what
    // tells that nothing is shown.
    EXPECT_EQ(pagelist_PageAt(&page, 0, 0), 1);
    EXPECT_EQ(page.visibleRows, 0);
}

// More than 15 rows a page are cut to 15: the words after the record stay.
TEST_F(PageListTest, RowsPerPageAreCutToFifteen)
{
    struct Guarded {
        PAGELIST page;
        int32_t after[8];
    } guarded{};
    // The words directly after the record carry a known pattern, so a sixteenth row written past
    // its item array into them would show in the final comparison.
    std::memset(guarded.after, 0x5A, sizeof guarded.after);
    const Guarded clean = guarded;
    PAGELIST& page = guarded.page;
    pagelist_Init(20, 58, 20, 1, 0, 215, 20, &page);
    EXPECT_EQ(page.rowsPerPage, 15);
    EXPECT_EQ(Rows(page), Span(0, 14));
    EXPECT_EQ(pagelist_NextPage(&page, 58), 1);
    EXPECT_EQ(Rows(page), Span(15, 29));
    // Written past pagelist_Init on purpose: the other functions must apply the limit themselves.
    // The last page is then 58 - 15 = 43 to 57, item 50 lies on the page from 3 * 15 = 45, and the
    // one before starts at 30.
    page.rowsPerPage = 40;
    pagelist_LastPage(&page, 58);
    EXPECT_EQ(Rows(page), Span(43, 57));
    EXPECT_EQ(pagelist_PageAt(&page, 58, 50), 1);
    EXPECT_EQ(Rows(page), Span(45, 57));
    EXPECT_EQ(pagelist_PrevPage(&page, 58), 1);
    EXPECT_EQ(Rows(page), Span(30, 44));
    EXPECT_EQ(std::memcmp(guarded.after, clean.after, sizeof guarded.after), 0);
}

// Kinds 0 and 2 stop with visibleChars - 1 characters of the longest text
// left, at 30 + 1 - 20 = 11 for a text of 30; left stops at 0.
TEST_F(PageListTest, SidewaysScrollingStopsAtBothEnds)
{
    const std::string longText(30, 'x');
    const std::vector<std::string> texts = {"short", longText, "also short"};
    std::vector<FAVOURITE> markers(3);
    // For markers the description is what is measured and scrolled; the names are left empty here.
    markers[1].description = longText;
    struct Kind {
        int32_t kind;
        const std::vector<std::string>* texts;
        const std::vector<FAVOURITE>* markers;
    };
    for (const Kind k : {Kind{PAGELIST_TEXTS, &texts, nullptr}, Kind{PAGELIST_MARKERS, nullptr, &markers}}) {
        SCOPED_TRACE(k.kind);
        PAGELIST page{};
        pagelist_Init(3, 3, 20, 1, 0, 215, 20, &page);
        EXPECT_EQ(pagelist_ScrollText(&page, k.texts, 0, k.kind, k.markers), 0);
        int moves = 0;
        // Each call moves by one character and returns 0 once the end is reached, so the loop
        // counts the moves.
        while (pagelist_ScrollText(&page, k.texts, 1, k.kind, k.markers)) {
            ++moves;
        }
        EXPECT_EQ(moves, 11);
        EXPECT_EQ(page.textOffset, 11);
        while (pagelist_ScrollText(&page, k.texts, 0, k.kind, k.markers)) {
            --moves;
        }
        EXPECT_EQ(moves, 0);
        EXPECT_EQ(page.textOffset, 0);
    }

    PAGELIST page{};
    pagelist_Init(3, 3, 20, 1, 0, 215, 20, &page);
    // The longest text has 19 characters, and 19 + 1 - 20 = 0 leaves nothing to scroll.
    const std::vector<std::string> fitting = {"a", "bb", std::string(19, 'c')};
    EXPECT_EQ(pagelist_ScrollText(&page, &fitting, 1, PAGELIST_TEXTS), 0);
    // Without the vector its kind needs, the call reports no movement and leaves the offset alone.
    EXPECT_EQ(pagelist_ScrollText(&page, nullptr, 1, PAGELIST_TEXTS), 0);
    EXPECT_EQ(pagelist_ScrollText(&page, nullptr, 1, PAGELIST_MARKERS), 0);
    // Rows past the texts or the markers count as fitting.
    const std::vector<std::string> one = {"d"};
    const std::vector<FAVOURITE> none;
    EXPECT_EQ(pagelist_ScrollText(&page, &one, 1, PAGELIST_TEXTS), 0);
    EXPECT_EQ(pagelist_ScrollText(&page, nullptr, 1, PAGELIST_MARKERS, &none), 0);
    EXPECT_EQ(page.textOffset, 0);

    EXPECT_EQ(pagelist_LongestText(&texts), 30);
    EXPECT_EQ(pagelist_LongestText(&fitting), 19);
    const std::vector<std::string> empty;
    EXPECT_EQ(pagelist_LongestText(&empty), 0);
    EXPECT_EQ(pagelist_LongestText(nullptr), 0);
}

// A window of the list windows' bars: a vertical bar whose track runs from
// y 18 to 272 and a horizontal one from x 18 to 206.
class ScrollBarTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        using namespace listwin;
        widgets_.areaInit[0] = listArea(5, 20, 216, 265, listwin::kWhite);
        RectangleInit* rectangles = widgets_.rectangleInits;
        // Five parts for each bar, in the same order: the whole bar, its two end boxes, the track
        // between them and the thumb. The vertical track covers 18 + 254 = 272, and its thumb
        // starts at 272 - 15 = 257, the top end, as y grows upwards.
        rectangles[0] = barPart(222, 3, 15, 280);
        rectangles[1] = barPart(222, 272, 15, 15);
        rectangles[2] = barPart(222, 3, 15, 15);
        rectangles[3] = barPart(222, 18, 15, 254);
        rectangles[4] = barPart(222, 257, 15, 15, true);
        rectangles[5] = barPart(3, 3, 213, 16);
        rectangles[6] = barPart(3, 3, 15, 16);
        rectangles[7] = barPart(206, 3, 15, 16);
        rectangles[8] = barPart(18, 3, 188, 16);
        rectangles[9] = barPart(18, 3, 15, 16, true);
        for (int i = 0; i < kBarArrows; ++i) {
            // Arrows 0 and 1 sit in the vertical bar's end boxes at y 275 and 7; from 2 on they
            // belong to the horizontal bar, at x 6 and then 6 + 204 = 210.
            widgets_.arrowInits[i] =
                arrow(i < 2 ? 227 : 6 + 204 * (i - 2), i == 0 ? 275 : 7, static_cast<uint8_t>(i));
        }
        ASSERT_EQ(WN_WinCreate(&frame_, widgets_.Describe(&window_, pixels_)), KTX_SUCCESS);
        vertical_ = {30, 13, 0, 0, 0, 1};
        horizontal_ = {30, 20, 0, 0, 0, 1};
        ASSERT_EQ(attachBars(&frame_, &verticalBar_, &vertical_, &horizontalBar_, &horizontal_), KTX_SUCCESS);
        ASSERT_EQ(WN_WinOpen(&frame_, 0, 0, &scrfull), KTX_SUCCESS);
    }
    void TearDown() override
    {
        WN_WinClose(&frame_, 0, 0, &scrfull);
        ListTest::TearDown();
    }
    static WinPosition Thumb(ScrollBar& bar)
    {
        WinPosition at{};
        // The position comes from the widget itself, so it shows that the thumb was really moved
        // and not only the range's number.
        win_SendToWidget(bar.rectangles[WEX_SB_THUMB], WEV_GetPosition, nullptr, &at, nullptr);
        return at;
    }
    // Refreshes the screen from the window; the navy of the thumb at (x, y).
    bool ThumbDrawnAt(int x, int y)
    {
        WN_WinRefresh(&frame_, 1, &scrfull);
        return Fb(x, y) == listwin::kNavy;
    }

    // The frame keeps working on the storage given to it in SetUp, so pixels, widgets and ranges
    // are members that last until TearDown has closed the window.
    uint32_t pixels_[240 * 290 / 2]{};
    WnInit window_ = panel_Window(0, 0, 240, 290, listwin::kPanel);
    listwin::ListWidgets widgets_{};
    WD frame_{};
    ScrollRange vertical_{};
    ScrollRange horizontal_{};
    ScrollBar verticalBar_{};
    ScrollBar horizontalBar_{};
};

TEST_F(ScrollBarTest, TheVerticalThumbFollowsTheFirstRow)
{
    const WinPosition top = Thumb(verticalBar_);
    EXPECT_EQ(top.y, 272 - verticalBar_.thumbLength);
    // A request below 0 stores 0; past the end, the last full page.
    vertical_.first = 9;
    EXPECT_EQ(scrollbar_SetPos(-4, &verticalBar_, &vertical_), KTX_SUCCESS);
    EXPECT_EQ(vertical_.first, 0);
    EXPECT_EQ(Thumb(verticalBar_).y, top.y);
    EXPECT_EQ(scrollbar_SetPos(26, &verticalBar_, &vertical_), KTX_SUCCESS);
    // 30 - 13 = 17 is the last first row that still fills the page; there the thumb rests on the
    // lower end of the track at y 18.
    EXPECT_EQ(vertical_.first, 17);
    EXPECT_EQ(Thumb(verticalBar_).y, 18);
    EXPECT_TRUE(ThumbDrawnAt(229, 23));
    EXPECT_FALSE(ThumbDrawnAt(229, 266));
    EXPECT_EQ(scrollbar_SetPos(13, &verticalBar_, &vertical_), KTX_SUCCESS);
    EXPECT_EQ(vertical_.first, 13);
    const int32_t room = 254 - verticalBar_.thumbLength;
    // The thumb moves down by its share of the free track, multiplied before the division so that
    // whole numbers keep their precision. At 17 the term is the whole room, and 272 - length -
    // (254 - length) = 18.
    EXPECT_EQ(Thumb(verticalBar_).y, 272 - verticalBar_.thumbLength - 13 * room / 17);

    // A list that fits stores nothing and leaves the thumb.
    ScrollRange fits{5, 13, 3, 0, 0, 1};
    const WinPosition before = Thumb(verticalBar_);
    // The bar is pointed at the shorter range, whose 5 items fit in 13 rows, so there is nothing
    // to scroll. Even the position 3 already stored is left as it is.
    verticalBar_.list = &fits;
    EXPECT_EQ(scrollbar_SetPos(2, &verticalBar_, &fits), KTX_SUCCESS);
    EXPECT_EQ(fits.first, 3);
    EXPECT_EQ(Thumb(verticalBar_).y, before.y);
}

TEST_F(ScrollBarTest, TheHorizontalThumbStepsAndRefusesRequestsOutside)
{
    EXPECT_EQ(Thumb(horizontalBar_).x, 18);
    EXPECT_EQ(scrollbar_Step(&horizontalBar_, &horizontal_, 0), KTX_SUCCESS);
    EXPECT_EQ(horizontal_.first, 0);
    // Two steps more than the 30 - 20 = 10 that are possible; the extra ones report success and
    // change nothing.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(scrollbar_Step(&horizontalBar_, &horizontal_, 1), KTX_SUCCESS);
    }
    EXPECT_EQ(horizontal_.first, 10);
    EXPECT_EQ(Thumb(horizontalBar_).x, 206 - horizontalBar_.thumbLength);
    EXPECT_TRUE(ThumbDrawnAt(200, 10));
    EXPECT_EQ(scrollbar_Step(&horizontalBar_, &horizontal_, 0), KTX_SUCCESS);
    EXPECT_EQ(horizontal_.first, 9);

    // The values -1 and 11 lie just outside 0 to 10. This call leaves the position at 9, where
    // scrollbar_SetPos would move to the nearest end; the result is success in both, so only the
    // position tells them apart.
    for (int32_t refused : {-1, 11, 300}) {
        EXPECT_EQ(scrollbar_SetPosChecked(refused, &horizontalBar_, &horizontal_), KTX_SUCCESS);
        EXPECT_EQ(horizontal_.first, 9);
    }
    EXPECT_EQ(scrollbar_SetPosChecked(0, &horizontalBar_, &horizontal_), KTX_SUCCESS);
    EXPECT_EQ(horizontal_.first, 0);
    EXPECT_EQ(Thumb(horizontalBar_).x, 18);
    EXPECT_TRUE(ThumbDrawnAt(24, 10));
}

// Rows drawn into two DrawAreas: icon rows (the search windows' form: the
// text of rowItems[item], the icon of that text's kind from the category
// icon list, icon 0 past it; the bar from the text column on) and texts
// running sideways; looked at.
TEST_F(ListTest, RowsWithIconsAndRowsSideways)
{
    for (int32_t n = 0; n < 12; ++n) {
        Lists().categoryNames.push_back("c" + std::to_string(n));
        Lists().categoryIds.push_back(n);
    }
    // One icon number a line; the row drawing takes its icons from this file once it is loaded.
    WriteCard("/mnt/SD/Map/categories.ini", "20\n21\n22\n23\n24\n10\n");
    ASSERT_EQ(wm_PoiCategoriesLoad("/mnt/SD/Map/"), 1u);
    const DrawAreaInit areas[] = {listwin::listArea(5, 30, 216, 62, listwin::kWhite),
                                  listwin::listArea(5, 5, 216, 20, listwin::kWhite)};
    Widget widgets[2]{};
    DrawAreaControl controls[2]{};
    // Two 16-bit pixels a word, so 240 x 100 pixels take 12000 words.
    static uint32_t pixels[240 * 100 / 2];
    const WnInit window = panel_Window(0, 0, 240, 100, listwin::kPanel);
    WinInitInfo info{};
    info.pixelArea = pixels;
    info.windowInit = &window;
    panel_Place(&info, WK_DRAW_AREA, 2, areas, widgets, controls);
    WD frame{};
    ASSERT_EQ(WN_WinCreate(&frame, &info), KTX_SUCCESS);
    ASSERT_EQ(WN_WinOpen(&frame, 0, 0, &scrfull), KTX_SUCCESS);

    const std::vector<std::string> texts = {"Inn at the bridge", "Fuel", "Park and ride", "unused"};
    // Row 1 shows texts[2] with kind 40, which is past the icon list, row 2 texts[0] with kind 5,
    // and row 3 texts[1] with kind 0. The fourth entry, 7, points past the texts but belongs to no
    // row of this page of three.
    const std::vector<int32_t> rowItems = {2, 0, 1, 7};
    const std::vector<int32_t> kinds = {5, 0, 40, 3};
    PAGELIST page{};
    pagelist_Init(3, 4, 20, 2, 0, 215, 20, &page);
    // The rectangle is the top row in the area's own coordinates; the rows below follow 20 lower
    // each, at 22 and 2.
    const WglRect rows{0, 42, 216, 20};
    FontSpec font{1, 1, 1, {0, 0}, 0};
    ASSERT_EQ(pagelist_DrawIconRows(&frame, 0, &rows, &font, listwin::kWhite, listwin::kNavy, &page, &texts,
                                    &rowItems, &kinds),
              KTX_SUCCESS);
    // The highlighted second row's bar starts at the text column.
    EXPECT_NE(Fb(5 + 10, 30 + 22 + 8), listwin::kNavy);
    // The area starts at (5, 30) and the second row at 22, so y 60 is inside that row. At x 15 is
    // the icon column, which stays free of the bar; x 205 is far into it.
    EXPECT_EQ(Fb(5 + 200, 30 + 22 + 8), listwin::kNavy);

    const std::vector<std::string> sideways = {"North", "East", "South"};
    PAGELIST strip{};
    // Three cells of 70 side by side with the third selected: it covers 140 to 210 in the area, so
    // x 205 on the screen is navy, while x 65 in the first cell is not.
    pagelist_Init(3, 3, 9, 3, 0, 70, 20, &strip);
    const WglRect cells{0, 2, 70, 18};
    ASSERT_EQ(pagelist_DrawRows(&frame, 1, &cells, &font, listwin::kWhite, listwin::kNavy, &strip, &sideways, 0),
              KTX_SUCCESS);
    EXPECT_EQ(Fb(5 + 140 + 60, 5 + 10), listwin::kNavy);
    EXPECT_NE(Fb(5 + 60, 5 + 10), listwin::kNavy);
    WN_WinRefresh(&frame, 1, &scrfull);
    scr_CompareWithReference(Cut(0, 0, 240, 100), std::string(K5_TEST_SOURCE_DIR) + "/reference/list_icon_rows.png",
                             "list_icon_rows");
    // The frame and its widgets are local to the test, so the window has to be closed before they
    // go out of scope.
    WN_WinClose(&frame, 0, 0, &scrfull);
}

} // namespace

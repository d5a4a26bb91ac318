// Menu lists: the counts their arrays bound, the grid and its page, the
// selector moved by scripted keys through the frame's dispatch, items
// replaced at run time, two-line items and the selector's colours.
#include "lists.h"

namespace {

constexpr uint16_t kBack = kWhite;
constexpr uint16_t kInk = kBlack;

// first and last are item indexes, both inclusive, while cell is a position in the grid. On a
// scrolling page current = first + cell: item 4 on page 1..4 sits in cell 3.
struct Page {
    int32_t current;
    int32_t first;
    int32_t last;
    int32_t cell;
};

bool operator==(const Page& a, const Page& b)
{
    return a.current == b.current && a.first == b.first && a.last == b.last && a.cell == b.cell;
}

std::ostream& operator<<(std::ostream& out, const Page& p)
{
    return out << "{item " << p.current << ", page " << p.first << ".." << p.last << ", cell " << p.cell << "}";
}

// One key of a scripted sequence: its result and the page after it.
struct Step {
    int32_t key;
    KtxStatus result;
    Page after;
};

class MenuLists : public ListTest {
protected:
    // A menu list in a 200 x 200 window, created (drawn into the window).
    KtxStatus Make(MenuListInit init)
    {
        // Replaces the list description instead of adding one, so a test can call Make repeatedly
        // in a loop and still find its list as the only one.
        w.menuLists.inits.assign(1, init);
        return w.Create();
    }
    MenuListInit Vertical(int count, int rows, uint32_t attributes = 0x02000008)
    {
        return MenuList(Head(10, 10, 0, 0, attributes, kBack, kInk), kSmallFont, 1, rows, Items(count));
    }
    KtxStatus Send(int32_t code, void* input = nullptr, void* output = nullptr)
    {
        return w.Send(WK_MENU_LIST, 0, code, input, output, nullptr);
    }
    KtxStatus Key(int32_t code, KeyAnswer* answer = nullptr) { return Send(code, nullptr, answer); }
    KtxStatus SetElement(int32_t item) { return Send(WEV_SetElement, &item); }
    KtxStatus Select(int32_t flag) { return Send(WEV_Select, &flag); }
    Page Now() { return {list().current, list().firstVisible, list().lastVisible, list().cell}; }
    MenuListControl& list() { return w.menu(); }

    // The selector box of a cell in the window.
    WglRect Cell(int32_t cell)
    {
        const MenuListControl& m = list();
        const MenuListLayout& l = m.layout;
        // y grows upwards, so bottomOffset raises the lower edge and shortens the box by the same
        // amount, while topExtension moves only the upper edge. The stored column width includes
        // columnExtra: 33 - 3 - 1 leaves a box 29 wide.
        return {m.core.x + m.cells[cell].x, m.core.y + m.cells[cell].y + l.bottomOffset,
                m.columnWidths[cell % m.columns] - l.columnExtra - l.selectorXBase,
                win_MLContentHeight(&m) + l.topExtension - l.bottomOffset};
    }
    // The cells showing the highlight background.
    std::vector<int32_t> Highlighted()
    {
        // One navy pixel is enough, so this finds the filled and the outlined selector alike. It
        // walks the cells of the grid, not the items, and so also notices a highlight left in an
        // empty cell. Once a test gives the highlight background another colour, this finds
        // nothing.
        std::vector<int32_t> out;
        for (int32_t c = 0; c < list().rows * list().columns; ++c) {
            if (w.Count(Cell(c), kNavy) > 0) {
                out.push_back(c);
            }
        }
        return out;
    }

    // Presses the keys in turn: each moves the page and the selector as
    // given and answers the new item, or is refused and answers nothing.
    void Script(const std::vector<Step>& steps)
    {
        for (const Step& s : steps) {
            // Primed with -1 so that a refused key which still wrote an answer would show up in
            // the checks below.
            KeyAnswer answer = {-1, -1, nullptr};
            EXPECT_EQ(Key(s.key, &answer), s.result) << s.after;
            EXPECT_EQ(Now(), s.after);
            EXPECT_EQ(answer.code, s.result == KTX_SUCCESS ? WIN_ANSWER_CHANGED : -1) << s.after;
            EXPECT_EQ(answer.value, s.result == KTX_SUCCESS ? s.after.current : -1) << s.after;
            EXPECT_EQ(Highlighted(), (std::vector<int32_t>{s.after.cell})) << s.after;
        }
    }

    // The grey window differs from the list's white background, so pixels outside the list can be
    // told from its own.
    ListWindow w{Window(0, 0, 200, 200, 0, kGrey)};
};

TEST_F(MenuLists, CountsBeyondItsArraysAreRefused)
{
    struct Case {
        int count, columns, rows, oneCell;
        KtxStatus result;
    };
    // Accepted rows sit on the limits: 20 x 2 uses all 20 widths and all 40 cells at once. A
    // single column or row may have fewer cells than items because it scrolls, as 39 rows for 40
    // items do; a grid with several of both does not scroll and must hold every item.
    const Case cases[] = {
        {41, 1, 4, 0, WIN_ERR_RANGE},   // 40 items
        {10, 21, 1, 0, WIN_ERR_RANGE},  // 20 column widths
        {40, 7, 6, 0, WIN_ERR_RANGE},   // 40 selector cells
        {10, 1, 0, 0, WIN_ERR_RANGE},   // no rows
        {10, 0, 4, 0, WIN_ERR_RANGE},   // no columns
        {10, 3, 3, 0, WIN_ERR_RANGE},   // a grid of 9 cells cannot show 10 items
        {0, 1, 1, 0, WIN_ERR_RANGE},    // no items
        {5, 0, 0, 1, KTX_SUCCESS},      // one cell: the grid is forced to 1 x 1
        {40, 20, 2, 0, KTX_SUCCESS},
        {40, 1, 39, 0, KTX_SUCCESS},
    };
    for (const Case& c : cases) {
        // A new window for each case, so that a first child can only come from the list just
        // tried.
        ListWindow window(Window(0, 0, 240, 320));
        // Items is asked for no more than the arrays hold, and the count under test is written in
        // afterwards. That way 41 reaches the list as a number without the test itself overrunning
        // an array.
        MenuListInit init = MenuList(Head(0, 0, 0, 0, 0x01000004, kBack, kInk), kSmallFont, c.columns, c.rows,
                                     Items(std::min(c.count, WIN_ML_ITEMS)), 8);
        init.count = c.count;
        init.oneCell = c.oneCell;
        window.menuLists.inits.assign(1, init);
        EXPECT_EQ(window.Create(), c.result) << c.count << " items in " << c.columns << " x " << c.rows;
        EXPECT_EQ(window.control().firstChild != nullptr, c.result == KTX_SUCCESS)
            << "a refused list is not put into the window";
    }
}

TEST_F(MenuLists, TheGridDecidesTheScrollModeAndThePage)
{
    struct Case {
        int columns, rows, count, oneCell;
        uint8_t mode;
        int32_t isOneCell, last;
    };
    // A scrolling list ends its first page at cells - 1: 4 rows give 0..3, 5 columns give 0..4.
    // Without scrolling the page spans the whole list, so last is count - 1, even for one cell,
    // where 10 items give 0..9 though a single one is on show.
    const Case cases[] = {
        {1, 4, 10, 0, WIN_ML_VERTICAL, 0, 3},
        {5, 1, 10, 0, WIN_ML_HORIZONTAL, 0, 4},
        {1, 1, 10, 0, WIN_ML_NO_SCROLL, 1, 9},
        {1, 10, 10, 0, WIN_ML_NO_SCROLL, 0, 9},
        {3, 3, 7, 0, WIN_ML_NO_SCROLL, 0, 6},
        {3, 2, 6, 1, WIN_ML_NO_SCROLL, 1, 5},
    };
    for (const Case& c : cases) {
        MenuListInit init = MenuList(Head(0, 0, 0, 0, 0x01000004), kSmallFont, c.columns, c.rows, Items(c.count), 30);
        init.oneCell = c.oneCell;
        // Nonzero on purpose: a one-cell list has to reset all three to 0, which the sum below
        // could not show if they started at 0.
        init.layout.lineGap = init.layout.columnExtra = init.layout.rowSpacing = 3;
        ASSERT_EQ(Make(init), KTX_SUCCESS);
        EXPECT_EQ(list().scrollMode, c.mode) << c.columns << " x " << c.rows;
        EXPECT_EQ(list().oneCell, c.isOneCell) << c.columns << " x " << c.rows;
        EXPECT_EQ(list().lastVisible, c.last) << c.columns << " x " << c.rows;
        if (c.isOneCell) {
            EXPECT_EQ(list().rows * list().columns, 1);
            EXPECT_EQ(list().layout.lineGap + list().layout.columnExtra + list().layout.rowSpacing, 0);
        }
    }
}

TEST_F(MenuLists, CellsLieRowByRowFromTheTopAndTheListTakesTheirSize)
{
    // Frame and gap 1, outer margin 2, row spacing 1, selector base 1,
    // column extra 3; font height 11 and vertical inset 1: content 15,
    // end rows 18 high, the middle row 17.
    MenuListInit init = MenuList(Head(10, 10, 0, 0, 0x01000008), kSmallFont, 2, 3, Items(6), 30);
    init.columnWidths[1] = 40;
    init.layout.outerMargin = 2;
    init.layout.rowSpacing = 1;
    init.layout.selectorXBase = 1;
    init.layout.columnExtra = 3;
    ASSERT_EQ(Make(init), KTX_SUCCESS);
    // The contents lie 3 apart and 3 from the list's edges, upwards from the bottom: 3 + 15 + 3 =
    // 21, 21 + 15 + 3 = 39, and 39 + 15 + 3 = 57, the full height checked below.
    EXPECT_EQ(list().endRowHeight, 18);
    EXPECT_EQ(list().middleRowHeight, 17);
    // Cell 0 is the top left one and so has the largest y. The second column starts at 2 + 33 + 1
    // = 36: margin, first column with its extra, and the gap of 1 that the width sum below counts
    // again.
    const MenuListCell expected[] = {{2, 39}, {36, 39}, {2, 21}, {36, 21}, {2, 3}, {36, 3}};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(list().cells[c].x, expected[c].x) << c;
        EXPECT_EQ(list().cells[c].y, expected[c].y) << c;
    }
    EXPECT_EQ(list().core.width, 33 + 43 + 2 + 1);
    EXPECT_EQ(list().core.height, 18 + 17 + 18 + 2 + 2);
    // The selector of item 0 fills its box in the top row: 29 x 15.
    EXPECT_EQ(w.Count({12, 49, 29, 15}, kNavy) + w.Count({12, 49, 29, 15}, kYellow), 29 * 15);
    EXPECT_NE(w.At(11, 49), kNavy);
    EXPECT_NE(w.At(41, 49), kNavy);
    EXPECT_EQ(w.At(10, 10), kBlack) << "the frame";
    EXPECT_EQ(Highlighted(), (std::vector<int32_t>{0}));
}

TEST_F(MenuLists, KeysScrollTheVerticalPage)
{
    ASSERT_EQ(Make(Vertical(10, 4)), KTX_SUCCESS);
    // Inside the page just the cell moves; at its edge the page moves by one and the cell stays,
    // as from item 3 to 4 with page 1..4. Up from item 0 wraps to item 9 on the last page, 10 - 4
    // = 6 to 9, and Down from 9 returns to page 0..3. Keys across the scroll direction are refused
    // and change nothing.
    Script({
        {WEV_KbdDown, KTX_SUCCESS, {1, 0, 3, 1}},   {WEV_KbdDown, KTX_SUCCESS, {2, 0, 3, 2}},
        {WEV_KbdDown, KTX_SUCCESS, {3, 0, 3, 3}},   {WEV_KbdDown, KTX_SUCCESS, {4, 1, 4, 3}},
        {WEV_KbdUp, KTX_SUCCESS, {3, 1, 4, 2}},     {WEV_KbdUp, KTX_SUCCESS, {2, 1, 4, 1}},
        {WEV_KbdUp, KTX_SUCCESS, {1, 1, 4, 0}},     {WEV_KbdUp, KTX_SUCCESS, {0, 0, 3, 0}},
        {WEV_KbdUp, KTX_SUCCESS, {9, 6, 9, 3}},     {WEV_KbdUp, KTX_SUCCESS, {8, 6, 9, 2}},
        {WEV_KbdDown, KTX_SUCCESS, {9, 6, 9, 3}},   {WEV_KbdDown, KTX_SUCCESS, {0, 0, 3, 0}},
        {WEV_KbdLeft, WIN_ERR_STATE, {0, 0, 3, 0}}, {WEV_KbdRight, WIN_ERR_STATE, {0, 0, 3, 0}},
    });
}

TEST_F(MenuLists, KeysScrollTheHorizontalPage)
{
    ASSERT_EQ(Make(MenuList(Head(10, 10, 0, 0, 0x02000008, kBack, kInk), kSmallFont, 3, 1, Items(8), 40)),
              KTX_SUCCESS);
    // The same rules turned sideways: Left from item 0 wraps to item 7 with page 8 - 3 = 5 to 7.
    // Here Down and Up are the refused pair.
    Script({
        {WEV_KbdRight, KTX_SUCCESS, {1, 0, 2, 1}},  {WEV_KbdRight, KTX_SUCCESS, {2, 0, 2, 2}},
        {WEV_KbdRight, KTX_SUCCESS, {3, 1, 3, 2}},  {WEV_KbdLeft, KTX_SUCCESS, {2, 1, 3, 1}},
        {WEV_KbdLeft, KTX_SUCCESS, {1, 1, 3, 0}},   {WEV_KbdLeft, KTX_SUCCESS, {0, 0, 2, 0}},
        {WEV_KbdLeft, KTX_SUCCESS, {7, 5, 7, 2}},   {WEV_KbdRight, KTX_SUCCESS, {0, 0, 2, 0}},
        {WEV_KbdDown, WIN_ERR_STATE, {0, 0, 2, 0}}, {WEV_KbdUp, WIN_ERR_STATE, {0, 0, 2, 0}},
    });
}

TEST_F(MenuLists, KeysMoveThroughAGridWithEmptyCells)
{
    // Seven items fill rows 0 1 2, 3 4 5 and 6, leaving cells 7 and 8 empty. Down and Up stay in
    // their column and pass over empty cells: Down from 4 would meet 7 and goes on to 1, Up from 1
    // goes to 4. Left and Right run through the items in order and wrap, 6 to 0 and back. With
    // four items column 1 holds item 1 alone, so Up from it ends where it began.
    struct Case {
        int count;
        int32_t from, key, to;
    };
    // A 3 x 3 grid.
    const Case cases[] = {
        {7, 0, WEV_KbdDown, 3},  {7, 6, WEV_KbdDown, 0}, {7, 4, WEV_KbdDown, 1}, {7, 5, WEV_KbdDown, 2},
        {7, 3, WEV_KbdUp, 0},    {7, 0, WEV_KbdUp, 6},   {7, 1, WEV_KbdUp, 4},   {7, 2, WEV_KbdUp, 5},
        {7, 6, WEV_KbdRight, 0}, {7, 0, WEV_KbdLeft, 6}, {7, 4, WEV_KbdLeft, 3},
        // Up from the top row stays within the items however many cells are empty.
        {4, 1, WEV_KbdUp, 1},    {4, 2, WEV_KbdUp, 2},   {4, 0, WEV_KbdUp, 3},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Make(MenuList(Head(10, 10, 0, 0, 0x01400008, kBack, kInk), kSmallFont, 3, 3, Items(c.count), 40)),
                  KTX_SUCCESS);
        ASSERT_EQ(SetElement(c.from), KTX_SUCCESS);
        KeyAnswer answer{};
        ASSERT_EQ(Key(c.key, &answer), KTX_SUCCESS);
        EXPECT_EQ(answer.value, c.to) << c.count << " items, from " << c.from << " key " << c.key;
        // This grid does not scroll, so the page is the whole list and the cell number equals the
        // item number.
        EXPECT_EQ(Now(), (Page{c.to, 0, c.count - 1, c.to}));
        EXPECT_EQ(Highlighted(), (std::vector<int32_t>{c.to})) << "from " << c.from << " key " << c.key;
    }
}

TEST_F(MenuLists, SetElementBringsTheItemOntoThePage)
{
    ASSERT_EQ(Make(Vertical(10, 4)), KTX_SUCCESS);
    struct Case {
        int32_t item;
        KtxStatus result;
        Page after;
    };
    // The page moves just far enough. Item 7 lies after page 0..3 and becomes the last of 4..7;
    // item 5 is already on it and only the cell changes; item 2 lies before it and becomes the
    // first of 2..5. The cases run on one list, so the two refused ones must leave the state of
    // the case before them.
    const Case cases[] = {
        {7, KTX_SUCCESS, {7, 4, 7, 3}},  {5, KTX_SUCCESS, {5, 4, 7, 1}},    {2, KTX_SUCCESS, {2, 2, 5, 0}},
        {10, WIN_ERR_RANGE, {2, 2, 5, 0}}, {-1, WIN_ERR_RANGE, {2, 2, 5, 0}}, {9, KTX_SUCCESS, {9, 6, 9, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetElement(c.item), c.result) << c.item;
        EXPECT_EQ(Now(), c.after) << c.item;
        EXPECT_EQ(Highlighted(), (std::vector<int32_t>{c.after.cell})) << c.item;
    }
    int32_t current = -1;
    ASSERT_EQ(Send(WEV_GetElement, nullptr, &current), KTX_SUCCESS);
    EXPECT_EQ(current, 9);
}

TEST_F(MenuLists, AbortGoesBackOneItem)
{
    ASSERT_EQ(Make(Vertical(10, 4)), KTX_SUCCESS);
    KeyAnswer answer{};
    // Two steps reach item 2 and leave item 1 as the one to go back to. Abort undoes only the last
    // move, not both.
    ASSERT_EQ(Key(WEV_KbdDown), KTX_SUCCESS);
    ASSERT_EQ(Key(WEV_KbdDown), KTX_SUCCESS);
    ASSERT_EQ(Key(WEV_KbdAbort, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.code, WIN_ANSWER_ABORTED);
    EXPECT_EQ(answer.value, 1);
    // Confirm makes the current item the one Abort returns to, so the Abort after it still answers
    // 1.
    ASSERT_EQ(Key(WEV_KbdConfirm, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.code, WIN_ANSWER_CONFIRMED);
    EXPECT_EQ(answer.value, 1);
    ASSERT_EQ(Key(WEV_KbdAbort, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.value, 1) << "after Confirm, Abort stays";
    // Across the wrap: back to the last item, with its page.
    ASSERT_EQ(SetElement(9), KTX_SUCCESS);
    ASSERT_EQ(Key(WEV_KbdDown), KTX_SUCCESS);
    EXPECT_EQ(Now(), (Page{0, 0, 3, 0}));
    ASSERT_EQ(Key(WEV_KbdAbort, &answer), KTX_SUCCESS);
    EXPECT_EQ(Now(), (Page{9, 6, 9, 3}));
    EXPECT_EQ(Highlighted(), (std::vector<int32_t>{3}));
}

TEST_F(MenuLists, AnUnselectedListTakesNoKeys)
{
    ASSERT_EQ(Make(Vertical(10, 4)), KTX_SUCCESS);
    ASSERT_EQ(Select(0), KTX_SUCCESS);
    EXPECT_TRUE(Highlighted().empty()) << "the selector is taken off";
    // All four keys are refused, including Down and Up, which this vertical list accepts while
    // selected. The -1 shows that the answer stays untouched.
    for (int32_t key : {WEV_KbdDown, WEV_KbdUp, WEV_KbdLeft, WEV_KbdRight}) {
        KeyAnswer answer = {-1, -1, nullptr};
        EXPECT_EQ(Key(key, &answer), WIN_ERR_STATE) << key;
        EXPECT_EQ(answer.code, -1) << key;
    }
    EXPECT_EQ(SetElement(3), WIN_ERR_STATE);
    EXPECT_EQ(Key(WEV_KbdAbort), WIN_ERR_STATE);
    EXPECT_EQ(Now(), (Page{0, 0, 3, 0}));
    ASSERT_EQ(Select(5), KTX_SUCCESS) << "a flag other than 1 clears: no change";
    EXPECT_TRUE(Highlighted().empty());
    // The list kept its current item while unselected, so the selector returns to item 0 without a
    // SetElement.
    ASSERT_EQ(Select(1), KTX_SUCCESS);
    EXPECT_EQ(Highlighted(), (std::vector<int32_t>{0}));
}

// A one-cell list turns through its items in place, selected or not; what it
// shows is what a list that starts on the item shows.
TEST_F(MenuLists, AOneCellListTurnsThroughItsItems)
{
    for (int32_t selected : {0, 1}) {
        for (uint32_t style : {0u, WIN_ML_SELECTOR_OUTLINE}) {
            const MenuListInit init =
                MenuList(Head(10, 10, 0, 0, 0x01000008 | style, kBack, kInk), kSmallFont, 1, 1, Items(3));
            ASSERT_EQ(Make(init), KTX_SUCCESS);
            ASSERT_EQ(Select(selected), KTX_SUCCESS);
            const int32_t keys[] = {WEV_KbdDown, WEV_KbdDown, WEV_KbdDown, WEV_KbdUp, WEV_KbdUp};
            // With three items the turn wraps both ways: the third Down goes from 2 to 0 and the
            // first Up from 0 to 2.
            const int32_t items[] = {1, 2, 0, 2, 1};
            for (int k = 0; k < 5; ++k) {
                KeyAnswer answer{};
                ASSERT_EQ(Key(keys[k], &answer), KTX_SUCCESS);
                EXPECT_EQ(answer.value, items[k]);
                ListWindow fresh(Window(0, 0, 200, 200, 0, kGrey));
                MenuListInit starting = init;
                // The comparison list gets the expected item's text in first place, so it shows it
                // without any key having been sent. Comparing all pixels then catches remains of
                // the previous text anywhere in the window.
                starting.itemCodes[0] = ItemCode(items[k]);
                fresh.menuLists.inits.assign(1, starting);
                ASSERT_EQ(fresh.Create(), KTX_SUCCESS);
                int32_t flag = selected;
                ASSERT_EQ(fresh.Send(WK_MENU_LIST, 0, WEV_Select, &flag), KTX_SUCCESS);
                EXPECT_EQ(w.pixels, fresh.pixels) << "selected " << selected << " style " << style << " item "
                                                  << items[k];
            }
            EXPECT_EQ(Key(WEV_KbdLeft), WIN_ERR_STATE);
            EXPECT_EQ(Key(WEV_KbdRight), WIN_ERR_STATE);
        }
    }
}

// The selector's colours, and the item under it back in its own colours
// when it moves on, in both styles.
TEST_F(MenuLists, TheSelectorLeavesTheItemAsItWas)
{
    for (uint32_t style : {0u, WIN_ML_SELECTOR_OUTLINE}) {
        ASSERT_EQ(Make(Vertical(4, 4, 0x02000004 | style)), KTX_SUCCESS);
        // Cell 1 as drawn before the selector has been on it, the reference for the last check,
        // when the selector has moved on to cell 2.
        const std::vector<uint16_t> plain1 = w.Box(Cell(1));
        ASSERT_EQ(Key(WEV_KbdDown), KTX_SUCCESS);
        const WglRect on = Cell(1), off = Cell(0);
        EXPECT_GT(w.Count(on, kYellow), 0) << "the highlighted text, style " << style;
        if (style == WIN_ML_SELECTOR_OUTLINE) {
            // The perimeter counts each corner once, hence the - 4: a 10 x 5 box would have 26
            // outline pixels. The next check accounts for every pixel of the box, so none may be
            // left in the plain ink colour.
            EXPECT_EQ(w.Count(on, kNavy), 2 * (on.width + on.height) - 4) << "an outline";
            EXPECT_EQ(w.Count(on, kYellow) + w.Count(on, kNavy) + w.Count(on, kBack), on.width * on.height);
        } else {
            EXPECT_EQ(w.Count(on, kYellow) + w.Count(on, kNavy), on.width * on.height) << "a filled box";
        }
        EXPECT_EQ(w.Count(off, kNavy) + w.Count(off, kYellow), 0) << "style " << style;
        EXPECT_EQ(w.Count(off, kBack) + w.Count(off, kInk), off.width * off.height) << "style " << style;
        ASSERT_EQ(Key(WEV_KbdDown), KTX_SUCCESS);
        EXPECT_EQ(w.Box(Cell(1)), plain1) << "style " << style;
    }
}

TEST_F(MenuLists, ItemsAreReplacedAndFollowTheLanguage)
{
    MenuListInit init = Vertical(10, 4);
    // A fixed width for this list and the French one built from the same init, so that both have
    // one size and their windows can be compared pixel by pixel.
    std::fill(std::begin(init.columnWidths), std::end(init.columnWidths), 100);
    ASSERT_EQ(Make(init), KTX_SUCCESS);
    MenuItemInput outside = {10, 0, "X"}, negative = {-1, 0, "X"};
    EXPECT_EQ(Send(WEV_SetMenuItem, &outside), WIN_ERR_RANGE);
    EXPECT_EQ(Send(WEV_SetMenuItem, &negative), WIN_ERR_RANGE);

    // Taken before the replacement. Setting item 2 back to its own code must reproduce this box
    // exactly, which fails if anything of "NEW" is left.
    const std::vector<uint16_t> before = w.Box(Cell(2));
    // A given string makes the item plain; a code with a null string, as in the next input, makes
    // it follow the language again.
    MenuItemInput plain = {2, 0, "NEW"};
    ASSERT_EQ(Send(WEV_SetMenuItem, &plain), KTX_SUCCESS);
    EXPECT_EQ(list().itemTypes[2], WIN_ML_PLAIN);
    EXPECT_NE(w.Box(Cell(2)), before) << "a visible item is drawn again";
    MenuItemInput back = {2, ItemCode(2), nullptr};
    ASSERT_EQ(Send(WEV_SetMenuItem, &back), KTX_SUCCESS);
    EXPECT_EQ(list().itemTypes[2], WIN_ML_LANGUAGE);
    EXPECT_EQ(w.Box(Cell(2)), before) << "the item is drawn over its cleared box";

    // The current item keeps its selector when replaced.
    MenuItemInput current = {0, kSpeedCode, nullptr};
    ASSERT_EQ(Send(WEV_SetMenuItem, &current), KTX_SUCCESS);
    EXPECT_EQ(Highlighted(), (std::vector<int32_t>{0}));

    // An item off the page changes without drawing.
    const std::vector<uint32_t> pixels = w.pixels;
    // The page is 0..3, so item 8 is out of sight. Its text must still be stored and follow the
    // language, as the "AUTO" check shows later.
    MenuItemInput hidden = {8, kAutoCode, nullptr};
    ASSERT_EQ(Send(WEV_SetMenuItem, &hidden), KTX_SUCCESS);
    EXPECT_EQ(w.pixels, pixels);

    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    ASSERT_EQ(ChangeLanguage(1), KTX_SUCCESS);
    EXPECT_EQ(Text(static_cast<const uint8_t*>(list().itemStrings[0])), "Vitesse//km/h");
    EXPECT_EQ(Text(static_cast<const uint8_t*>(list().itemStrings[8])), "AUTO");
    EXPECT_EQ(Text(static_cast<const uint8_t*>(list().itemStrings[1])), "OBJET 1");
    EXPECT_EQ(Highlighted(), (std::vector<int32_t>{0})) << "the selector stays on the current item";

    // The same list made in French shows the same.
    ListWindow french(Window(0, 0, 200, 200, 0, kGrey));
    // Only item 0 needs the new code here: item 2 has its first code back, and item 8 is off the
    // page and cannot affect the pixels.
    init.itemCodes[0] = kSpeedCode;
    french.menuLists.inits.assign(1, init);
    ASSERT_EQ(french.Create(), KTX_SUCCESS);
    EXPECT_EQ(w.pixels, french.pixels);
}

TEST_F(MenuLists, ItemsWithoutAStringShowAnEmptyCell)
{
    MenuListInit init = Vertical(4, 4);
    // Two ways of having no text: a code without a string and code 0. The list must still be
    // created, with cells that hold no ink.
    init.itemCodes[1] = kNoString;
    init.itemCodes[2] = 0;
    ASSERT_EQ(Make(init), KTX_SUCCESS);
    EXPECT_EQ(list().itemStrings[1], nullptr);
    EXPECT_EQ(w.Count(Cell(1), kInk), 0);
    EXPECT_EQ(w.Count(Cell(2), kInk), 0);
    // Empty items are not skipped: the selector passes item 1 and comes to rest on item 2.
    ASSERT_EQ(Key(WEV_KbdDown), KTX_SUCCESS);
    ASSERT_EQ(Key(WEV_KbdDown), KTX_SUCCESS);
    EXPECT_EQ(Highlighted(), (std::vector<int32_t>{2}));
    MenuItemInput missing = {3, kNoString, nullptr};
    ASSERT_EQ(Send(WEV_SetMenuItem, &missing), KTX_SUCCESS);
    EXPECT_EQ(w.Count(Cell(3), kInk), 0);
    // Looking the texts up again has to cope with the items that have no string.
    ASSERT_EQ(Send(WEV_LangChange), KTX_SUCCESS);
}

// Rows of a box that hold ink, as runs of consecutive rows.
int InkBands(const ListWindow& w, WglRect box, uint16_t ink)
{
    int bands = 0;
    bool previous = false;
    for (int y = box.y; y < box.y + box.height; ++y) {
        bool any = false;
        for (int x = box.x; x < box.x + box.width; ++x) {
            any = any || w.At(x, y) == ink;
        }
        // Adds one where an inked row follows a blank one. Rows blank, ink, ink, blank, ink give
        // 2, and a box without ink gives 0.
        bands += any && !previous;
        previous = any;
    }
    return bands;
}

TEST_F(MenuLists, TwoLineItemsSplitAtTheDoubleSlash)
{
    for (int32_t twoLine : {0, 1}) {
        MenuListInit init = Vertical(2, 2);
        init.itemCodes[1] = kSpeedCode;
        init.layout.twoLine = twoLine;
        init.layout.lineGap = 3;
        ASSERT_EQ(Make(init), KTX_SUCCESS);
        // Two lines take 11 * 2 + 3 + 2 + 2 = 29, one takes 11 + 2 + 2 = 15. The line gap counts
        // only with twoLine set, although both rounds give it as 3. These 3 blank rows also
        // separate the bands counted below.
        EXPECT_EQ(win_MLContentHeight(&list()), twoLine ? 11 * 2 + 3 + 2 + 2 : 11 + 2 + 2);
        EXPECT_EQ(InkBands(w, Cell(1), kInk), twoLine ? 2 : 1) << twoLine;
        // Item 0 is under the selector, so its text is looked for in the highlight colour rather
        // than in the ink.
        EXPECT_EQ(InkBands(w, Cell(0), kYellow), 1) << "a text without slashes stays on one line";
    }
}

TEST_F(MenuLists, AttributesAndOffsets)
{
    ASSERT_EQ(Make(Vertical(4, 4)), KTX_SUCCESS);
    WinColorInput background = {0, kGreen}, highlight = {11, kRed};
    ASSERT_EQ(Send(WEV_SetColor, &background), KTX_SUCCESS);
    ASSERT_EQ(Send(WEV_SetColor, &highlight), KTX_SUCCESS);

    // A value of 0 leaves the attributes as they were, whereas any other value tried here replaces
    // them whole instead of being merged in.
    uint32_t none = 0, unmasked = 0x4000000Cu;
    ASSERT_EQ(Send(WEV_SetAttrib, &none), KTX_SUCCESS);
    EXPECT_EQ(list().core.attributes, 0x02000008u);
    ASSERT_EQ(Send(WEV_SetAttrib, &unmasked), KTX_SUCCESS);
    EXPECT_EQ(list().core.attributes, 0x4000000Cu) << "stored as given";
    ASSERT_EQ(Send(WEV_ResetAttrib), KTX_SUCCESS);
    EXPECT_EQ(list().core.attributes, WIN_ML_DEFAULT_ATTRIB);

    WinTransparency transparency = {1, kGrey};
    ASSERT_EQ(Send(WEV_SetTransparency, &transparency), KTX_SUCCESS);
    EXPECT_EQ(list().transparency, 1);
    EXPECT_EQ(list().transparentColor, kGrey);

    // The selector box grows by the top extension and starts at the offset.
    ASSERT_EQ(Key(WEV_KbdDown), KTX_SUCCESS);
    const WglRect box = Cell(1);
    // Top extension 3 and bottom offset 2: the lower edge rises by 2 and the height changes by 3 -
    // 2 = 1. The new top row is therefore box.y + 2 + box.height + 1 - 1, the row tested for red,
    // and box.y + 1 is the row just below the box, back in the background colour.
    MenuListOffset offset = {3, 2};
    ASSERT_EQ(Send(WEV_SetOffset, &offset), KTX_SUCCESS);
    EXPECT_EQ(Cell(1).y, box.y + 2);
    EXPECT_EQ(Cell(1).height, box.height + 1);
    EXPECT_EQ(w.At(box.x, box.y + box.height + 2), kRed) << "the highlight background reaches the extension";
    EXPECT_EQ(w.At(box.x, box.y + 1), kGreen) << "and starts above the offset";
}

TEST_F(MenuLists, BitmapItems)
{
    MenuListInit init = Vertical(3, 3, 0x02000004);
    for (int i = 0; i < 3; ++i) {
        init.itemTypes[i] = WIN_ML_BITMAP;
        // The codes are 0, 1, 0. Code 1 is a bitmap of 16 blue pixels; code 0 has 14 red and 2
        // dark grey ones, and those 2 become transparent later on.
        init.itemCodes[i] = i % 2;
    }
    init.bitmapType = kIconTable;
    init.bitmapWidth = init.bitmapHeight = 4;
    init.layout.textInset = 0;
    ASSERT_EQ(Make(init), KTX_SUCCESS);
    EXPECT_EQ(list().columnWidths[0], 4) << "the bitmap width";
    EXPECT_EQ(win_MLContentHeight(&list()), 4 + 2 + 2);
    EXPECT_EQ(w.Count(Cell(1), kBlue), 16);
    EXPECT_EQ(w.Count(Cell(2), kRed), 14);
    EXPECT_EQ(w.Count(Cell(2), kDarkGrey), 2);
    MenuItemInput text = {1, 0, "X"};
    EXPECT_EQ(Send(WEV_SetMenuItem, &text), WIN_ERR_STATE) << "bitmap items are not replaced";
    WinTransparency transparency = {1, kDarkGrey};
    ASSERT_EQ(Send(WEV_SetTransparency, &transparency), KTX_SUCCESS);
    ASSERT_EQ(Key(WEV_KbdDown), KTX_SUCCESS);
    ASSERT_EQ(Key(WEV_KbdDown), KTX_SUCCESS);
    EXPECT_EQ(w.Count(Cell(2), kRed), 14) << "the transparent pixels show the selector";
    // The box is 4 wide and 4 + 2 + 2 = 8 high. Of its 32 pixels 14 stay red and the other 18 are
    // navy, among them the 2 transparent ones.
    EXPECT_EQ(w.Count(Cell(2), kNavy), 8 * 4 - 14);
    EXPECT_EQ(w.Count(Cell(0), kRed), 14);
    EXPECT_EQ(w.Count(Cell(0), kDarkGrey), 0);
    EXPECT_EQ(w.Count(Cell(0), kBack), 8 * 4 - 14) << "the selector taken off, the bitmap printed again";
}

} // namespace

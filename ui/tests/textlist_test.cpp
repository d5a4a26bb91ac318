// Text lists: moving through rows and columns by key sequences sent through
// the frame's dispatch, confirm, abort and set, the counts the list bounds,
// the highlight by colours and by inversion, and language changes.
#include "entry_window.h"

namespace {

// Drives one text list at a time through its whole life: a OneList fills the init data, Create()
// builds the control, then keys, events or direct WN_TX calls act on it and the tests read back
// status, control fields and pixels. Init data is changed before Create(), control fields are read
// after it. In this window y grows upwards, so row 0 has the highest y. The tests tell apart
// current, which arrow keys move, and confirmed, which abort returns to. The last test puts five
// lists in one window on the screen.
constexpr int32_t kFont = 2;      // the fixture's 6 x 11 font
constexpr uint32_t kColours = WIN_TX_HIGHLIGHT_COLORS | WIN_TX_NO_FRAME | WIN_ATTR_NO_PATTERN;
constexpr uint32_t kInverted = WIN_TX_NO_FRAME | WIN_ATTR_NO_PATTERN;
constexpr uint16_t kBack = kWhite;
constexpr uint16_t kInk = kBlack;

// Codes of the string elements "ONE" onwards.
std::vector<int32_t> Numbers(int32_t count)
{
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < count; ++i) {
        // The codes repeat after nine elements, so lists longer than the nine strings still get
        // valid ones. Element 39, for example, takes 39 % 9 = 3, the fourth string.
        codes.push_back(kOne + i % 9);
    }
    return codes;
}

// A list at (10, 10) of cells 40 x 14 in a 200 x 100 window, by default
// as high as its rows with their gaps.
struct OneList : OneEntry {
    OneList(uint32_t attributes, int32_t rows, int32_t columns, int32_t count, int32_t width = 130,
            int32_t height = 0)
        : OneEntry(WK_TEXT_LIST, Window(0, 0, 200, 100))
    {
        if (height == 0) {
            // Each row is 14 high plus a gap of 1, and the last gap is dropped: 3 rows give 3 x 15
            // - 1 = 44. Zero rows count as one here, as they do in the list itself. A framed list
            // needs 2 more, so the framed layouts pass their own height.
            height = std::max(rows, 1) * 15 - 1;
        }
        window.textLists.inits.assign(1, List(Head(10, 10, width, height, attributes, kBack, kInk), kFont, rows,
                                              columns, Numbers(count), {40, 14}));
        window.textLists.inits[0].count = count;
    }
    OneList& Create()
    {
        // The status is stored instead of asserted, so a test can also expect creation to fail.
        // Returning the list itself allows the form l.Create().built.
        built = window.Create();
        return *this;
    }
    // Changes made through this reference must come before Create(), which builds the control from
    // these values.
    TextListInit& init() { return window.textLists.inits[0]; }
    TextListControl& list() { return window.textLists.controls[0]; }
    // Pixels of a colour in a box of the window.
    int Count(WglRect box, uint16_t color) const
    {
        int n = 0;
        // The box excludes its far edges: a cell at y 40 with height 14 covers 40 to 53. Gaps,
        // separators and frame lines next to a cell therefore stay out of its count.
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + box.width; ++x) {
                n += window.At(x, y) == color;
            }
        }
        return n;
    }
    // The 10, 10 is the list's own position from the constructor, which puts the cell in window
    // coordinates that At() and Count() can use. The two must change together.
    WglRect Cell(int32_t element) { return win_TXCellOf(&list(), element, 10, 10); }
};

class TextLists : public EntryTest {};

TEST_F(TextLists, ArrowKeysMoveThroughRowsAndColumns)
{
    // No element has the index -1, so it can mark the cases where the key must be refused and not
    // move.
    constexpr int32_t kRefused = -1;
    struct Case {
        int32_t rows, columns, count;
        int32_t from;
        char key;
        int32_t to;
    };
    // Elements are numbered row by row. Left and Right step through that numbering and wrap at its
    // ends, so 6 goes right to 0 among 7 elements. Up and Down stay in their column and wrap over
    // the cells that hold an element: from 2 in three columns, Up finds no element 8 and lands on
    // 5. A direction with just one row or one column is refused.
    const Case cases[] = {
        // One column of 3.
        {3, 1, 3, 0, 'D', 1}, {3, 1, 3, 2, 'D', 0}, {3, 1, 3, 0, 'U', 2}, {3, 1, 3, 1, 'L', kRefused},
        {3, 1, 3, 1, 'R', kRefused},
        // A grid of 3 columns with 7 elements: row 2 holds element 6 alone.
        {3, 3, 7, 2, 'U', 5}, {3, 3, 7, 5, 'D', 2}, {3, 3, 7, 6, 'R', 0}, {3, 3, 7, 0, 'L', 6},
        {3, 3, 7, 0, 'U', 6}, {3, 3, 7, 1, 'U', 4}, {3, 3, 7, 4, 'D', 1}, {3, 3, 7, 6, 'D', 0},
        {3, 3, 7, 3, 'R', 4},
        // More cells than elements: Up never lands past the last element.
        {5, 1, 3, 0, 'U', 2}, {5, 1, 3, 2, 'D', 0}, {4, 3, 7, 1, 'U', 4}, {4, 3, 7, 0, 'U', 6},
        {4, 3, 7, 2, 'U', 5},
        // One row of 3.
        {1, 3, 3, 0, 'U', kRefused}, {1, 3, 3, 0, 'D', kRefused}, {1, 3, 3, 2, 'R', 0}, {1, 3, 3, 0, 'L', 2},
        // No rows or columns count as one.
        {0, 0, 2, 0, 'D', kRefused}, {0, 0, 2, 0, 'R', kRefused}, {3, 0, 3, 0, 'D', 1}, {0, 3, 3, 1, 'R', 2},
    };
    for (const Case& c : cases) {
        OneList l(kColours, c.rows, c.columns, c.count);
        ASSERT_EQ(l.Create().built, KTX_SUCCESS);
        // SetElement also confirms, so current and confirmed both start at the case's element. The
        // later check that confirmed still equals it shows that an arrow key moves the highlight
        // alone.
        ASSERT_EQ(l.SetElement(c.from), KTX_SUCCESS);
        // A zeroed answer for each case lets the refused cases prove that no answer code was
        // reported.
        KeyAnswer answer{};
        const KtxStatus result = l.Keys(std::string(1, c.key), &answer);
        const std::string what = std::to_string(c.rows) + "x" + std::to_string(c.columns) + " of " +
                                 std::to_string(c.count) + ": " + c.key + " from " + std::to_string(c.from);
        if (c.to == kRefused) {
            EXPECT_EQ(result, WIN_ERR_STATE) << what;
            EXPECT_EQ(l.list().current, c.from) << what;
            EXPECT_EQ(answer.code, 0) << what;
            continue;
        }
        ASSERT_EQ(result, KTX_SUCCESS) << what;
        EXPECT_EQ(answer.code, WIN_ANSWER_CHANGED) << what;
        EXPECT_EQ(answer.value, c.to) << what;
        EXPECT_EQ(l.list().current, c.to) << what;
        EXPECT_EQ(l.list().drawn, c.to) << what;
        EXPECT_EQ(l.list().confirmed, c.from) << what;
    }
}

TEST_F(TextLists, AnUnselectedListTakesNoArrowKey)
{
    OneList l(kColours, 3, 3, 9);
    ASSERT_EQ(l.Create().built, KTX_SUCCESS);
    ASSERT_EQ(l.Select(0), KTX_SUCCESS);
    for (char key : std::string("UDLR")) {
        EXPECT_EQ(l.Keys(std::string(1, key)), WIN_ERR_STATE) << key;
    }
    // The start value 7 differs from the expected 0, so the check shows that the call wrote the
    // element although the list is not selected.
    int32_t element = 7;
    EXPECT_EQ(WN_TXKbdDown(&l.window.frame, 0, &element, nullptr), KTX_SUCCESS) << "the window API lets it pass";
    EXPECT_EQ(element, 0) << "with element 0";
    ASSERT_EQ(l.Select(1), KTX_SUCCESS);
    // Down from 0 in three columns gives 3. Any move made while the list was unselected would have
    // led to another element.
    ASSERT_EQ(WN_TXKbdDown(&l.window.frame, 0, &element, nullptr), KTX_SUCCESS);
    EXPECT_EQ(element, 3);
    ASSERT_EQ(WN_TXGetElem(&l.window.frame, 0, &element, nullptr), KTX_SUCCESS);
    EXPECT_EQ(element, 3);
}

TEST_F(TextLists, ConfirmAbortAndSetElement)
{
    OneList l(kColours, 3, 1, 3);
    ASSERT_EQ(l.Create().built, KTX_SUCCESS);
    // Taken before the first key, with element 0 highlighted, as the reference for the picture
    // after the abort.
    const std::vector<uint32_t> atZero = l.Pixels();
    KeyAnswer answer{};
    // Down twice reaches element 2, then abort goes back to 0 in one step, because nothing has
    // been confirmed since creation.
    ASSERT_EQ(l.Keys("DDA", &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.code, WIN_ANSWER_ABORTED);
    EXPECT_EQ(answer.value, 0);
    EXPECT_TRUE(l.Pixels() == atZero) << "the highlight is back on element 0";
    ASSERT_EQ(l.Keys("DC", &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.code, WIN_ANSWER_CONFIRMED);
    EXPECT_EQ(answer.value, 1);
    ASSERT_EQ(l.Keys("DA", &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.value, 1) << "back to the element confirmed last";

    EXPECT_EQ(l.SetElement(3), WIN_ERR_RANGE);
    EXPECT_EQ(l.SetElement(-1), WIN_ERR_RANGE);
    // The two refused calls before this leave the valid range for three elements at 0 to 2. After
    // this one, Up moves to 1 and abort returns to 2.
    ASSERT_EQ(l.SetElement(2), KTX_SUCCESS);
    EXPECT_EQ(l.list().confirmed, 2);
    ASSERT_EQ(l.Keys("UA", &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.value, 2) << "SetElement confirms";
}

TEST_F(TextLists, CountsBeyondTheElementsAreRefused)
{
    for (int32_t count : {-1, 41}) {
        OneList l(kColours, 3, 1, 3);
        // Only the count is changed and the three codes stay, so the refusal comes from the count
        // itself. 41 is the first value over the limit, as the list of 40 below is accepted.
        l.init().count = count;
        EXPECT_EQ(l.Create().built, WIN_ERR_RANGE) << count;
        EXPECT_EQ(l.window.control().firstChild, nullptr) << count;
    }
    OneList full(kColours, 40, 1, 40);
    ASSERT_EQ(full.Create().built, KTX_SUCCESS);
    EXPECT_EQ(Text(full.list().strings[39]), "FOUR");
    // Up from element 0 wraps to the last one, so a single key reaches element 39. The list is 599
    // high in a window of 100, which does not stop creation or movement.
    ASSERT_EQ(full.Keys("U"), KTX_SUCCESS);
    EXPECT_EQ(full.list().current, 39);

    // An empty list can be created and aborted, but it has no valid element: even SetElement(0) is
    // out of range.
    OneList none(kColours, 3, 1, 0);
    ASSERT_EQ(none.Create().built, KTX_SUCCESS);
    EXPECT_EQ(none.Keys("D"), WIN_ERR_STATE) << "nothing to move to";
    EXPECT_EQ(none.SetElement(0), WIN_ERR_RANGE);
    ASSERT_EQ(none.Keys("A"), KTX_SUCCESS);
}

TEST_F(TextLists, ColourHighlightAndItsMoves)
{
    OneList l(kColours, 3, 1, 3);
    ASSERT_EQ(l.Create().built, KTX_SUCCESS);
    // One column, gap 1, no frame: element 0 on top at y 10 + 2 x 15.
    const WglRect top = l.Cell(0), middle = l.Cell(1);
    EXPECT_EQ(top.x, 10);
    EXPECT_EQ(top.y, 40);
    EXPECT_EQ(top.width, 40);
    EXPECT_EQ(top.height, 14);
    EXPECT_EQ(middle.y, 25);
    EXPECT_EQ(l.window.At(10, 40), kNavy) << "the current cell in the highlight background";
    EXPECT_GT(l.Count(top, kYellow), 10) << "its text in the highlight text colour";
    EXPECT_EQ(l.Count(middle, kNavy), 0);
    EXPECT_GT(l.Count(middle, kInk), 10);
    EXPECT_EQ(l.window.At(10, 39), kBack) << "the gap";

    ASSERT_EQ(l.Keys("D"), KTX_SUCCESS);
    // Neither count can be negative, so a sum of 0 proves that both colours are gone from the
    // cell.
    EXPECT_EQ(l.Count(top, kNavy) + l.Count(top, kYellow), 0) << "the old cell back in colour 1 and 2";
    EXPECT_GT(l.Count(top, kInk), 10);
    EXPECT_EQ(l.window.At(10, 25), kNavy);

    // Select(0) leaves the list as it is drawn unselected.
    ASSERT_EQ(l.Select(0), KTX_SUCCESS);
    // This list stays on element 0 while the other one is on element 1. Equal pixels show that an
    // unselected list gives no hint of its current element, and that taking the highlight off
    // matches a full draw.
    OneList plain(kColours, 3, 1, 3);
    ASSERT_EQ(plain.Create().built, KTX_SUCCESS);
    ASSERT_EQ(plain.Select(0), KTX_SUCCESS);
    ASSERT_EQ(plain.Send(WEV_Draw), KTX_SUCCESS);
    EXPECT_TRUE(l.Pixels() == plain.Pixels());
    ASSERT_EQ(l.Select(1), KTX_SUCCESS);
    EXPECT_EQ(l.window.At(10, 25), kNavy);

    // New highlight colours show at the next SetElement, also of the same element.
    WinColorInput background = {WIN_TX_SLOT_HIGHLIGHT, kRed}, text = {WIN_TX_SLOT_HIGHLIGHT_TEXT, kWhite};
    ASSERT_EQ(l.Send(WEV_SetColor, &background), KTX_SUCCESS);
    ASSERT_EQ(l.Send(WEV_SetColor, &text), KTX_SUCCESS);
    EXPECT_EQ(l.window.At(10, 25), kNavy) << "no redraw";
    ASSERT_EQ(l.SetElement(1), KTX_SUCCESS);
    EXPECT_EQ(l.window.At(10, 25), kRed);
    EXPECT_EQ(l.Count(middle, kNavy) + l.Count(middle, kYellow), 0);
}

TEST_F(TextLists, InvertedHighlightAndItsMoves)
{
    OneList l(kInverted, 3, 1, 3);
    ASSERT_EQ(l.Create().built, KTX_SUCCESS);
    // The operator ~ promotes the 16-bit colour to int and sets the upper bits as well. Without
    // the cast the value would never equal a pixel.
    const uint16_t inverse = static_cast<uint16_t>(~kBack);
    EXPECT_EQ(l.window.At(10, 40), inverse);
    EXPECT_GT(l.Count(l.Cell(0), static_cast<uint16_t>(~kInk)), 10) << "the text inverted too";
    EXPECT_EQ(l.window.At(10, 25), kBack);
    ASSERT_EQ(l.Keys("U"), KTX_SUCCESS);
    EXPECT_EQ(l.window.At(10, 40), kBack);
    EXPECT_EQ(l.window.At(10, 10), inverse);
    // Inverting a cell twice restores it, so setting the element that is already current must not
    // end with the highlight switched off. Up from element 0 had wrapped to element 2, the lowest
    // cell at y 10.
    ASSERT_EQ(l.SetElement(2), KTX_SUCCESS);
    EXPECT_EQ(l.window.At(10, 10), inverse) << "set on the current element, the highlight stays";
    ASSERT_EQ(l.Select(0), KTX_SUCCESS);
    EXPECT_EQ(l.window.At(10, 10), kBack);
}

TEST_F(TextLists, FrameSeparatorsAndGridCells)
{
    const uint32_t attributes = WIN_TX_SEPARATORS | WIN_ATTR_NO_PATTERN | WGL_BORDER_OUTLINE;
    // The size fits exactly: 1 + 3 x 40 + 2 gaps + 1 = 124 wide and 1 + 2 x 14 + 1 gap + 1 = 31
    // high. The frame's far corner is therefore at (133, 40), and the separators fill the gaps.
    OneList l(attributes, 2, 3, 6, 124, 31);
    ASSERT_EQ(l.Create().built, KTX_SUCCESS);
    // Framed, gap 1: cells of 40 x 14 from (11, 11); row 0 on top.
    EXPECT_EQ(l.Cell(0).x, 11);
    EXPECT_EQ(l.Cell(0).y, 26);
    EXPECT_EQ(l.Cell(4).x, 52);
    EXPECT_EQ(l.Cell(4).y, 11);
    EXPECT_EQ(l.window.At(10, 10), kRed) << "the frame";
    EXPECT_EQ(l.window.At(133, 40), kRed);
    EXPECT_EQ(l.window.At(60, 25), kRed) << "the horizontal separator at y + f + cell height";
    EXPECT_EQ(l.window.At(51, 20), kRed) << "the first vertical one at x + f + cell width";
    EXPECT_EQ(l.window.At(92, 20), kRed) << "the next one f + cell width further";
    EXPECT_EQ(l.window.At(11, 26), static_cast<uint16_t>(~kBack)) << "element 0 inverted (the reset highlight)";

    const uint32_t framedLines = WIN_TX_SEPARATORS | kColours;
    // Clearing the frame mask takes out the no-frame setting that kColours brings, so the list is
    // framed. Three rows need 1 + 3 x 14 + 2 + 1 = 46, which puts the upper frame line at y 55.
    OneList column(framedLines & ~WIN_TX_FRAME_MASK, 3, 1, 3, 42, 46);
    ASSERT_EQ(column.Create().built, KTX_SUCCESS);
    EXPECT_EQ(column.window.At(20, 25), kRed) << "above the last element";
    EXPECT_EQ(column.window.At(20, 40), kRed) << "f + the next element's height higher";
    EXPECT_EQ(column.window.At(20, 55), kRed) << "the frame";
    EXPECT_EQ(column.Count({11, 26, 40, 14}, kRed), 0);
    OneList across(framedLines & ~WIN_TX_FRAME_MASK, 1, 3, 3, 124, 16);
    ASSERT_EQ(across.Create().built, KTX_SUCCESS);
    EXPECT_EQ(across.window.At(51, 15), kRed);
    EXPECT_EQ(across.window.At(92, 15), kRed);
    EXPECT_EQ(across.window.At(70, 15), across.window.At(70, 16)) << "no line inside a cell";

    // Without gap and frame the cells touch, so their x is 10, 50 and 90, a plain step of the cell
    // width.
    OneList row(WIN_TX_NO_GAP | kColours, 1, 3, 3, 124, 16);
    ASSERT_EQ(row.Create().built, KTX_SUCCESS);
    EXPECT_EQ(row.Cell(1).x, 50) << "one row without gaps";
    EXPECT_EQ(row.Cell(2).x, 90);
    EXPECT_EQ(row.Cell(2).y, 10);
}

TEST_F(TextLists, BitmapElementsAndLanguageChanges)
{
    OneList l(kColours, 3, 1, 3);
    // Type 1 makes element 1 a bitmap, and its code then selects an entry of the icon table
    // instead of a string. That is why its string pointer is null after creation.
    l.init().types[1] = 1;
    l.init().codes[1] = 1;         // the blue icon
    l.init().bitmapType = kIconTable;
    l.init().bitmapWidth = 4;
    l.init().bitmapHeight = 14;
    ASSERT_EQ(l.Create().built, KTX_SUCCESS);
    EXPECT_EQ(l.list().strings[1], nullptr);
    const WglRect icon = l.Cell(1);
    EXPECT_EQ(icon.width, 40) << "as wide as the column";
    EXPECT_EQ(icon.height, 14);
    EXPECT_EQ(l.Count(icon, kBlue), 16) << "the bitmap in its cell";
    EXPECT_EQ(Text(l.list().strings[0]), "ONE");

    // The language is switched first and the event sent second, and the strings are read only
    // after both. Strings change while the bitmap element keeps its null pointer and its pixels.
    ASSERT_EQ(cl_SetLanguage(1), KTX_SUCCESS);
    ASSERT_EQ(l.Send(WEV_LangChange), KTX_SUCCESS);
    EXPECT_EQ(Text(l.list().strings[0]), "EINS");
    EXPECT_EQ(Text(l.list().strings[2]), "DREI");
    EXPECT_EQ(l.list().strings[1], nullptr) << "the bitmap element stays";
    EXPECT_EQ(l.Count(icon, kBlue), 16);

    ASSERT_EQ(l.Keys("D"), KTX_SUCCESS);
    EXPECT_EQ(l.Count(icon, kBlue), 16) << "a bitmap highlighted keeps its pixels";
    // The cell has 40 x 14 = 560 pixels, 16 of them from the icon, so exactly 544 must show the
    // highlight background. The same number must return to the normal background when the
    // highlight moves on.
    EXPECT_EQ(l.Count(icon, kNavy), 40 * 14 - 16) << "on the highlight background";
    EXPECT_EQ(l.window.At(10, 25), kBlue) << "at the cell's lower-left corner";
    ASSERT_EQ(l.Keys("D"), KTX_SUCCESS);
    EXPECT_EQ(l.Count(icon, kBlue), 16);
    EXPECT_EQ(l.Count(icon, kBack), 40 * 14 - 16);
}

TEST_F(TextLists, ColoursAndAttributes)
{
    OneList l(kColours, 3, 1, 3);
    ASSERT_EQ(l.Create().built, KTX_SUCCESS);
    // Slots 0 to 2 and 11 and 12 are accepted, while slot 3 is refused below. Slot 2 is the frame
    // colour and slot 11 the highlight background, which the blue frame and the black cell confirm
    // after the redraw.
    WinColorInput colors[] = {{0, kGreen}, {1, kRed}, {2, kBlue}, {11, kBlack}, {12, kWhite}};
    for (WinColorInput& c : colors) {
        ASSERT_EQ(WN_TXSetColor(&l.window.frame, 0, &c, nullptr), KTX_SUCCESS);
    }
    WinColorInput wrong = {3, kBlue};
    EXPECT_EQ(l.Send(WEV_SetColor, &wrong), WIN_ERR_COLOR_SLOT);
    EXPECT_EQ(l.list().frameColor, kBlue);
    uint32_t framed = WIN_TX_HIGHLIGHT_COLORS | WIN_ATTR_NO_PATTERN | WGL_BORDER_OUTLINE;
    ASSERT_EQ(l.Send(WEV_SetAttrib, &framed), KTX_SUCCESS);
    EXPECT_EQ(l.window.At(10, 10), kBlue) << "redrawn with its frame";
    // The new frame moves the cells in by 1, so element 0 now starts at (11, 41) instead of (10,
    // 40).
    EXPECT_EQ(l.window.At(11, 41), kBlack) << "the current cell inside the frame";
    ASSERT_EQ(l.Send(WEV_ResetAttrib), KTX_SUCCESS);
    EXPECT_EQ(l.list().core.attributes, WIN_TX_DEFAULT_ATTRIB);
}


// Lists of every layout and highlight, shown on the screen:
// toolkit-demo/text_lists.png.
TEST_F(TextLists, ListsInTheirStates)
{
    FillFb(kBlack);
    EntryWindow w(Window(0, 20, 240, 280, 3, kGrey));
    w.AddPanel();
    const auto list = [](int32_t x, int32_t y, int32_t width, int32_t height, uint32_t attributes, int32_t rows,
                         int32_t columns, int32_t count) {
        // Cells are at most 68 wide, so the framed grid fits exactly: 3 x 68 + 2 gaps + 2 frame
        // lines = 208. The single-column lists get their wider strings set separately below.
        return ::List(Head(x, y, width, height, attributes, kWhite, kNavy), kLargeFont, rows, columns, Numbers(count),
                      WinDimension{std::min(width, 68), 18});
    };
    // The order matters: the position in this array is the list number that the WN_TX calls below
    // pass.
    w.textLists.inits = {
        // The range menus' kind: one column, colours, no frame.
        list(10, 206, 96, 56, 0x82080404, 3, 1, 3),
        // The same list not selected.
        list(126, 206, 96, 56, 0x82080404, 3, 1, 3),
        // A framed grid with separators, highlight by inversion.
        list(10, 124, 208, 58, WIN_TX_SEPARATORS | WIN_ATTR_NO_PATTERN | WGL_BORDER_OUTLINE, 3, 3, 8),
        // One row without gaps, colours.
        list(10, 90, 204, 18, WIN_TX_NO_GAP | kColours, 1, 3, 3),
        // Raised texts, a frame and an indent.
        list(10, 12, 96, 58, WIN_TX_HIGHLIGHT_RAISED | WIN_TX_INDENT | WIN_ATTR_NO_PATTERN | WGL_BORDER_OUTLINE, 3,
             1, 3),
    };
    w.textLists.inits[0].stringWidth = w.textLists.inits[1].stringWidth = 96;
    w.textLists.inits[4].stringWidth = 94;      // inside its frame
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    ASSERT_EQ(WN_WinOpen(&w.frame, -1, -1, &screen), KTX_SUCCESS);
    int32_t element = 0;
    ASSERT_EQ(WN_TXKbdDown(&w.frame, 0, &element, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TXSelect(&w.frame, 1, 0, &screen), KTX_SUCCESS);
    // The grid's first column holds 0, 3 and 6, so Up from 0 lands on 6 and Right then gives 7,
    // the last of 8 elements.
    ASSERT_EQ(WN_TXKbdUp(&w.frame, 2, &element, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TXKbdRight(&w.frame, 2, &element, &screen), KTX_SUCCESS);
    EXPECT_EQ(element, 7);
    // Left from element 0 wraps to the end of the single row, element 2.
    ASSERT_EQ(WN_TXKbdLeft(&w.frame, 3, &element, &screen), KTX_SUCCESS);
    EXPECT_EQ(element, 2);
    ASSERT_EQ(WN_TXSetElem(&w.frame, 4, 1, &screen), KTX_SUCCESS);
    FrameBufferScreenshot(Path("/dev/fb"), "text_lists");
}

} // namespace

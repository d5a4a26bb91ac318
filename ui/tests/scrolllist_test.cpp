// ScrollList: the one-row selector in a drawing area, its scrolling,
// wrapping and highlight.
#include "ui/wn_api.h"
#include "toolkit.h"

#include <span>

namespace {

constexpr uint16_t kNormalBackground = kWhite;
constexpr uint16_t kNormalText = 0x0010;
// Has the same value as kNormalText, so a pixel of normal text looks like the highlight. Probes
// must hit a spot that no glyph covers.
constexpr uint16_t kSelectedBackground = 0x0010;
constexpr uint16_t kSelectedText = 0xFFE0;
constexpr int32_t kItemWidth = 40;

class ScrollLists : public ToolkitTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the string table, then the window. The drawing area
        // has to be in inits before Create builds the window from them.
        ToolkitTest::SetUp();
        WinStringTable table = {strings.data(), 6};
        ASSERT_EQ(WN_AddLangTable(&table), KTX_SUCCESS);
        w.drawAreas.inits.push_back(DrawArea(Head(0, 0, 160, 17, 0x02000004, kWhite, 0), kNormalBackground));
        ASSERT_EQ(w.Create(), KTX_SUCCESS);
    }

    ScrollList List(int32_t count, int32_t visible, int32_t centred)
    {
        // Starts at item 0 in cell 0. The list keeps a pointer to the fixture's items, which hold
        // string numbers from 1 to 6, so count must not exceed 6.
        return {count,       visible, 0, 0, {kSmallFont, 1, 1, {0, 0}, 0}, kNormalBackground, kNormalText,
                kSelectedBackground, kSelectedText, 0, kItemWidth, 17, items, centred};
    }

    // The cell whose background is the selected one, -1 for none.
    int HighlightedCell() const
    {
        int found = -1;
        for (int cell = 0; cell < 4; ++cell) {
            // Looks at column 38 of the 40 in each cell, near its corner, where background is
            // expected and not text. All four cells of the 160 pixel area are probed, so a
            // highlight left behind is noticed.
            if (w.At(cell * kItemWidth + kItemWidth - 2, 15) == kSelectedBackground) {
                EXPECT_EQ(found, -1) << "one highlight only";
                found = cell;
            }
        }
        return found;
    }

    const std::vector<uint8_t> strings = CountedStrings({"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"});
    const int32_t items[6] = {1, 2, 3, 4, 5, 6};
    TestWindow w{Window(0, 0, 170, 20, 0, kGrey)};
};

// first is the item in the leftmost cell and selected the highlighted cell, so the chosen item is
// first + selected.
struct Position {
    int32_t first;
    int32_t selected;
};

TEST_F(ScrollLists, SetElementOfACentredList)
{
    ScrollList list = List(5, 3, 1);
    // With 5 items in 3 cells, first is held within 0..2 and the item goes to the middle cell
    // where possible: item 2 gives 1 + 1. Item 4 would need first 3, is held at 2 and lands in
    // cell 2. The same list is reused, so each case also jumps from the previous position.
    const std::pair<int32_t, Position> cases[] = {{4, {2, 2}}, {2, {1, 1}}, {0, {0, 0}}, {3, {2, 1}}, {1, {0, 1}}};
    for (auto [item, expected] : cases) {
        ASSERT_EQ(WN_SLSetElem(&w.frame, 0, item, &list, nullptr), KTX_SUCCESS);
        EXPECT_EQ(list.first, expected.first) << item;
        EXPECT_EQ(list.selected, expected.selected) << item;
        int32_t got = -1;
        WN_SLGetElem(&list, &got);
        EXPECT_EQ(got, item);
        EXPECT_EQ(HighlightedCell(), expected.selected) << item;
        EXPECT_EQ(list.highlightDrawn, 1);
    }
}

TEST_F(ScrollLists, KeysScrollAndWrap)
{
    struct Step {
        bool right;
        Position after;
    };
    ScrollList centred = List(5, 3, 1);
    // The highlight waits in the middle cell while the items scroll, and leaves it only at the
    // ends. A step right from item 4, at 2 + 2, wraps to 0 + 0, and a step left from there goes
    // back.
    const Step centredSteps[] = {{true, {0, 1}}, {true, {1, 1}}, {true, {2, 1}}, {true, {2, 2}},
                                 {true, {0, 0}}, {false, {2, 2}}, {false, {2, 1}}, {false, {1, 1}}};
    ScrollList plain = List(5, 3, 0);
    // Here the highlight travels to the outermost cell before the items scroll: 0 + 2 becomes 1 +
    // 2, and on the way back it passes cells 1 and 0 before first drops.
    const Step plainSteps[] = {{true, {0, 1}}, {true, {0, 2}}, {true, {1, 2}}, {false, {1, 1}},
                               {false, {1, 0}}, {false, {0, 0}}, {false, {2, 2}}, {true, {0, 0}}};
    for (auto [list, steps] : {std::pair{&centred, std::span<const Step>(centredSteps)},
                               std::pair{&plain, std::span<const Step>(plainSteps)}}) {
        ASSERT_EQ(WN_SLPrintStrs(&w.frame, 0, list, nullptr), KTX_SUCCESS);
        int n = 0;
        for (const Step& s : steps) {
            const KtxStatus moved = s.right ? WN_SLKbdRight(&w.frame, 0, list, nullptr)
                                            : WN_SLKbdLeft(&w.frame, 0, list, nullptr);
            ASSERT_EQ(moved, KTX_SUCCESS);
            EXPECT_EQ(list->first, s.after.first) << list->centred << " step " << n;
            EXPECT_EQ(list->selected, s.after.selected) << list->centred << " step " << n;
            EXPECT_EQ(HighlightedCell(), s.after.selected) << list->centred << " step " << n;
            ++n;
        }
    }
}

TEST_F(ScrollLists, APlainListMovesTheHighlightWithinItsCells)
{
    ScrollList list = List(5, 3, 0);
    ASSERT_EQ(WN_SLPrintStrs(&w.frame, 0, &list, nullptr), KTX_SUCCESS);
    ASSERT_EQ(WN_SLSetElem(&w.frame, 0, 2, &list, nullptr), KTX_SUCCESS);
    EXPECT_EQ(list.first, 0);
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(HighlightedCell(), 2);
    ASSERT_EQ(WN_SLSetElem(&w.frame, 0, 4, &list, nullptr), KTX_SUCCESS);
    // Item 4 is outside cells 0..2, so the list scrolls just far enough to bring it into the last
    // cell: 4 - 2 = 2.
    EXPECT_EQ(list.first, 2);
    EXPECT_EQ(list.selected, 2);
    // The highlight removed twice is removed once.
    ASSERT_EQ(WN_SLSelect(&w.frame, 0, 0, &list, nullptr), KTX_SUCCESS);
    // If removal simply toggled the colours, this second call would draw the highlight again.
    ASSERT_EQ(WN_SLSelect(&w.frame, 0, 0, &list, nullptr), KTX_SUCCESS);
    EXPECT_EQ(HighlightedCell(), -1);
    EXPECT_EQ(w.At(2 * kItemWidth + kItemWidth - 2, 15), kNormalBackground);
}

TEST_F(ScrollLists, FewerItemsThanCellsStartAtTheFirstItem)
{
    ScrollList centred = List(3, 4, 1);
    ASSERT_EQ(WN_SLSetElem(&w.frame, 0, 2, &centred, nullptr), KTX_SUCCESS);
    // The last start position, count - visible, would be 3 - 4 = -1; first has to stop at 0.
    EXPECT_EQ(centred.first, 0);
    EXPECT_EQ(centred.selected, 2);
    ScrollList plain = List(2, 3, 0);
    ASSERT_EQ(WN_SLPrintStrs(&w.frame, 0, &plain, nullptr), KTX_SUCCESS);
    ASSERT_EQ(WN_SLKbdLeft(&w.frame, 0, &plain, nullptr), KTX_SUCCESS);
    EXPECT_EQ(plain.first, 0) << "the wrap goes to the last item";
    EXPECT_EQ(plain.selected, 1);
    ASSERT_EQ(WN_SLKbdRight(&w.frame, 0, &plain, nullptr), KTX_SUCCESS);
    EXPECT_EQ(plain.selected, 0);
    // The cell past the last item stays empty.
    for (int x = 2 * kItemWidth; x < 3 * kItemWidth; ++x) {
        for (int y = 0; y < 17; ++y) {
            ASSERT_EQ(w.At(x, y), kNormalBackground) << x << "," << y;
        }
    }
}

TEST(ScrollListStrings, NullEndedCopyFitsOrIsEmpty)
{
    const std::vector<uint8_t> strings = CountedStrings({std::string(60, 'A'), std::string(49, 'B')});
    char buffer[50];
    // The 60 characters do not fit in 50 bytes. The result is an empty string and still success,
    // not a shortened copy.
    ASSERT_EQ(WN_SLGetNullEndedStr(strings.data(), buffer, 50), KTX_SUCCESS);
    EXPECT_STREQ(buffer, "");
    // Skips one count byte and 60 characters. The 49 characters and the closing null fill the 50
    // bytes exactly.
    ASSERT_EQ(WN_SLGetNullEndedStr(strings.data() + 61, buffer, 50), KTX_SUCCESS);
    EXPECT_EQ(std::string(buffer), std::string(49, 'B'));
    // The buffer still holds the previous string, so an empty result shows that a null source
    // writes the terminator.
    ASSERT_EQ(WN_SLGetNullEndedStr(nullptr, buffer, 50), KTX_SUCCESS);
    EXPECT_STREQ(buffer, "");
}

} // namespace

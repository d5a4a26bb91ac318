// Demonstration of the text list: the find menu's range menu ("In View",
// "In 10Km", "In 100Km") from static descriptor tables, opened beside the
// find menu, moved through with the arrow keys, then left with the
// unfocused highlight colours. The frame buffer is written to
// toolkit-demo/range_menu.png and range_menu_left.png and compared with the
// references.
#include "ui/win_textlist.h"
#include "ui/wn_api.h"
#include "toolkit.h"

namespace {

constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kListFont = 4;      // the fixture's 9 x 15 font

// Language codes of the three ranges.
enum : int32_t { kInView = 750, kIn10Km, kIn100Km };

uint32_t RangeScreenArea[100 * 66 / 2];

const WnInit RangeMenuWnInit = {140, 197, 100, 66, 2, 0, 0, 0, {257, 0}, 1,
                                kGrey, kWhite, kGrey, kBlack, kBlack, kDarkGrey, kGrey, kWhite};

const RectangleInit RangeMenuRTi[] = {
    {{2, 2, 96, 62, 0x02000410, 0, kWhite}, 0, {1, 1}, 0, 0, {1, 1}, 0, kBlack, kDarkGrey, kGrey, kWhite},
};
Widget RangeMenuRTsWids[1];
RectangleControl RangeMenuRTs[1];

TextListInit RangeMenuTXi[] = {
    {{4, 4, 90, 58, 0x82080405, kWhite, kNavy}, {kListFont, 1, 1, {0, 0}, 0}, {0, 0, 0, 0}, 3, 3, 1, 90, 18, 0, 0,
     0, {}, {}, {kInView, kIn10Km, kIn100Km}, kBlack, kNavy, kYellow, {}},
};
Widget RangeMenuTXsWids[1];
TextListControl RangeMenuTXs[1];

// Positions: TL LL TA DA CA TX BM LN RT UF PB TF CL ML.
const WinInitInfo RangeMenuWinInitInfo = {
    {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0},
    RangeScreenArea,
    &RangeMenuWnInit,
    {nullptr, nullptr, nullptr, nullptr, nullptr, RangeMenuTXi, nullptr, nullptr, RangeMenuRTi},
    {nullptr, nullptr, nullptr, nullptr, nullptr, RangeMenuTXsWids, nullptr, nullptr, RangeMenuRTsWids},
    {nullptr, nullptr, nullptr, nullptr, nullptr, RangeMenuTXs, nullptr, nullptr, RangeMenuRTs},
};
WD RangeMenuWD;

// A language table whose codes 750 to 752 are the ranges, all before them empty.
std::vector<uint8_t> RangeLanguage()
{
    std::vector<uint8_t> table(kInView - 1, 0);
    const std::vector<uint8_t> ranges = CountedStrings({"In View", "In 10Km", "In 100Km"});
    table.insert(table.end(), ranges.begin(), ranges.end());
    return table;
}

class RangeMenuDemonstration : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        WinStringTable table = {language.data(), kIn100Km};
        ASSERT_EQ(WN_AddLangTable(&table), KTX_SUCCESS);
    }
    int32_t Key(KtxStatus (*key)(WD*, int32_t, int32_t*, Screen*))
    {
        int32_t row = -1;
        EXPECT_EQ(key(&RangeMenuWD, 0, &row, &screen), KTX_SUCCESS);
        return row;
    }

    const std::vector<uint8_t> language = RangeLanguage();
};

TEST_F(RangeMenuDemonstration, OpenedMovedAndLeft)
{
    FillFb(kBlack);
    ASSERT_EQ(WN_WinCreate(&RangeMenuWD, &RangeMenuWinInitInfo), KTX_SUCCESS);
    EXPECT_EQ(RangeMenuTXs[0].core.attributes, 0x82080404u) << "the descriptor's bit 0 is dropped";
    EXPECT_EQ(Text(RangeMenuTXs[0].strings[2]), "In 100Km");
    // Opened beside row 0 of the find menu, with row 0 selected.
    ASSERT_EQ(WN_WinOpen(&RangeMenuWD, 140, 193, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TXSetElem(&RangeMenuWD, 0, 0, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(144, 193 + 4 + 40), kNavy) << "row 0 highlighted";

    // Up and down move the row; left and right have no row to go to.
    EXPECT_EQ(Key(WN_TXKbdDown), 1);
    EXPECT_EQ(Key(WN_TXKbdDown), 2);
    EXPECT_EQ(Key(WN_TXKbdDown), 0);
    EXPECT_EQ(Key(WN_TXKbdUp), 2);
    EXPECT_EQ(Key(WN_TXKbdUp), 1);
    EXPECT_EQ(Key(WN_TXKbdLeft), 0) << "refused: no answer";
    int32_t row = -1;
    ASSERT_EQ(WN_TXGetElem(&RangeMenuWD, 0, &row, &screen), KTX_SUCCESS);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(Fb(144, 193 + 4 + 21), kNavy) << "row 1 highlighted";
    EXPECT_EQ(Fb(144, 193 + 4 + 40), kWhite);
    FrameBufferScreenshot(Path("/dev/fb"), "range_menu");

    // Leaving the menu shows the row in white on dark blue text.
    WinColorInput background = {WIN_TX_SLOT_HIGHLIGHT, kWhite}, text = {WIN_TX_SLOT_HIGHLIGHT_TEXT, kNavy};
    ASSERT_EQ(WN_TXSetColor(&RangeMenuWD, 0, &background, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TXSetColor(&RangeMenuWD, 0, &text, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TXSetElem(&RangeMenuWD, 0, row, &screen), KTX_SUCCESS);
    EXPECT_EQ(Fb(144, 193 + 4 + 21), kWhite);
    FrameBufferScreenshot(Path("/dev/fb"), "range_menu_left");
    ASSERT_EQ(WN_WinClose(&RangeMenuWD, -1, -1, &screen), KTX_SUCCESS);
}

} // namespace

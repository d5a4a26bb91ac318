// The message window and the three popups built on it: sizes, alignment,
// the port-name list, and how they look over the chart window.
#include "popup_fixture.h"

#include <cstring>

namespace {

// Expected widths and heights below are built from this cell, so putting another font under
// kPopupFont shifts them all.
constexpr int32_t kFontWidth = 7;     // 07x13
constexpr int32_t kFontHeight = 13;

// Builds the array of fixed-size lines that the display call takes. The returned vector owns the
// bytes, so tests keep it in a named local while they use its data pointer.
std::vector<MesgWinLine> Lines(std::initializer_list<const char*> texts)
{
    std::vector<MesgWinLine> lines(texts.size());
    size_t i = 0;
    for (const char* t : texts) {
        std::memset(lines[i], 0, sizeof lines[i]);
        // strncpy writes no terminator when the text fills the limit. Copying one byte less than
        // the line holds leaves the cleared last byte as the terminator.
        std::strncpy(lines[i], t, MESG_WIN_LINE_BYTES - 1);
        ++i;
    }
    return lines;
}

} // namespace

// Holds one message box and its pixel memory. Each test calls Mesg_Win_Create with its own size
// and frame choice before it displays anything.
class MessageWindow : public PopupTest {
protected:
    // Displays ready-made text lines at (10, 100) over the rotated chart window. The language-code
    // argument stays null here; the language test calls Mesg_Win_Display itself to pass codes.
    // Callers check the result with ktx_IsFatal, so a status that is not fatal is accepted.
    KtxStatus Show(int32_t count, const MesgWinLine* lines, int32_t sizeMode = MESG_WIN_AUTO_SIZE,
                   int32_t alignment = 0)
    {
        WinPosition at = {10, 100};
        return Mesg_Win_Display(&box, &ChRotWin, 0xFFFF, 0x0000, count, kPopupFont, 257, 0, sizeMode, alignment,
                                nullptr, lines, &at, nullptr, 0, 0, 0);
    }

    MesgWin box{};
    // One element per pixel of the largest box created here, 240 by 160. The 200 by 35 box uses
    // the same buffer.
    std::vector<uint32_t> memory = std::vector<uint32_t>(240 * 160);
};

TEST_F(MessageWindow, AutomaticSizeFollowsTheTextAndShowsFiveLines)
{
    // The 1 asks for a frame, which makes the offsets 6. The language test passes 0 and gets
    // offsets of 2.
    ASSERT_EQ(Mesg_Win_Create(&box, memory.data(), &scrfull, 1, 240, 160), KTX_SUCCESS);
    // The longest text, "seventh line" with 12 characters, is among the two that are not shown. If
    // hidden lines were measured, the width would be 12 * 7 + 32 = 116 instead of 5 * 7 + 32 = 67.
    const auto seven = Lines({"one", "two", "three", "four", "five", "six", "seventh line"});
    { const KtxStatus r = Show(7, seven.data()); EXPECT_FALSE(ktx_IsFatal(r)) << std::hex << r; }
    EXPECT_EQ(box.lineCount, 5) << "7 lines show 5";
    // Longest of the five shown: "three", 5 characters; offsets 6 (margin 4 + 2).
    EXPECT_EQ(Size(box).width, 5 * kFontWidth + 2 * 6 + 20);
    EXPECT_EQ(Size(box).height, 5 * kFontHeight + 2 * 6 + 10);

    // Closed first, so that the next size comes from a fresh display and not from the five-line
    // box.
    ASSERT_FALSE(ktx_IsFatal(Mesg_Win_Close(&box)));
    const std::string wide(40, 'W');
    const auto one = Lines({wide.c_str()});
    { const KtxStatus r = Show(1, one.data()); EXPECT_FALSE(ktx_IsFatal(r)) << std::hex << r; }
    // Checks only the arithmetic: 280 pixels of text plus 32 is 72 over the limit, so the 240
    // expected next can come only from the limit.
    EXPECT_EQ(40 * kFontWidth + 32, 312);
    EXPECT_EQ(Size(box).width, 240) << "an automatic box is at most 240 wide";
    EXPECT_EQ(Size(box).height, kFontHeight + 22);
    // No case expects -1, so a call that leaves x unwritten fails.
    int32_t x = -1;
    // The text is 280 pixels wide in a 240-pixel box and still gets 5. In a fixed box, text that
    // is too wide starts at 0, as the next test shows.
    ASSERT_EQ(Mesg_Win_Align(&box, wide.c_str(), &x), KTX_SUCCESS);
    EXPECT_EQ(x, 5) << "automatic size: offset 5";
}

TEST_F(MessageWindow, AFixedBoxAlignsItsLines)
{
    ASSERT_EQ(Mesg_Win_Create(&box, memory.data(), &scrfull, 1, 200, 35), KTX_SUCCESS);
    const auto one = Lines({"ABCDEF"});
    ASSERT_FALSE(ktx_IsFatal(Show(1, one.data(), MESG_WIN_FIXED_SIZE, MESG_WIN_ALIGN_CENTRE)));
    // The text needs only 42 pixels, yet the box keeps the size it was created with.
    EXPECT_EQ(Size(box).width, 200);
    EXPECT_EQ(Size(box).height, 35);
    struct Case {
        int32_t alignment;
        const char* text;
        int32_t x;
    };
    const std::string tooWide(30, 'x');   // 210 pixels in a 200-pixel box
    // Right alignment gives 200 - 42 = 158. Centring halves the free space in whole pixels and
    // then takes off 5: six characters give 79 - 5 = 74, seven give 151 / 2 = 75, less 5 = 70.
    // Text wider than the box starts at 0 and never at a negative x.
    const Case cases[] = {
        {MESG_WIN_ALIGN_RIGHT, "ABCDEF", 200 - 42},
        {MESG_WIN_ALIGN_CENTRE, "ABCDEF", (200 - 42) / 2 - 5},
        {MESG_WIN_ALIGN_CENTRE, "ABCDEFG", (200 - 49) / 2 - 5},
        {0, "ABCDEF", 0},
        {MESG_WIN_ALIGN_RIGHT, tooWide.c_str(), 0},
        {MESG_WIN_ALIGN_CENTRE, tooWide.c_str(), 0},
    };
    for (const Case& c : cases) {
        // Align reads the alignment from the box on each call, so one display serves all the rows.
        box.alignment = c.alignment;
        int32_t x = -1;
        ASSERT_EQ(Mesg_Win_Align(&box, c.text, &x), KTX_SUCCESS);
        EXPECT_EQ(x, c.x) << c.alignment << " " << c.text;
    }
}

TEST_F(MessageWindow, LanguageLinesAreCutToWhatALineHolds)
{
    ASSERT_EQ(Mesg_Win_Create(&box, memory.data(), &scrfull, 0, 240, 160), KTX_SUCCESS);
    // String 2 claims 200 characters: counted as 128 and cut to 127.
    std::vector<uint8_t> table = {1, 'A', 200};
    // Each string is a length byte followed by its characters. All 200 bytes that string 2 claims
    // are really there, so the cut is tested without reading past the table.
    table.insert(table.end(), 200, 'B');
    // Drops the fixture's strings, so that the new table becomes language 0, the one selected
    // below.
    cl_Reset();
    ASSERT_EQ(cl_AddLanguage(table.data(), 2), KTX_SUCCESS);
    ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
    // String numbers start at 1. Naming 2 first puts the long string on the first line.
    const int32_t codes[2] = {2, 1};
    WinPosition at = {0, 0};
    // A leftover fixed mode, which the automatic mode passed to the display call must replace. The
    // height of 40 instead of the created 160 shows that it does.
    box.sizeMode = MESG_WIN_FIXED_SIZE;
    ASSERT_FALSE(ktx_IsFatal(Mesg_Win_Display(&box, &ChRotWin, 0xFFFF, 0, 2, kPopupFont, 257, 0,
                                              MESG_WIN_AUTO_SIZE, 0, codes, nullptr, &at, nullptr, 1, 0, 0)));
    EXPECT_EQ(box.lineCount, 2);
    // 127 characters of 7 pixels are 889, so the width stops at the limit of 240.
    EXPECT_EQ(Size(box).width, 240);
    EXPECT_EQ(Size(box).height, 2 * kFontHeight + 2 * 2 + 10) << "unframed: offsets 2";
}

// These tests work on the popups' global windows and flags. The fixture clears the two open flags
// before each test, and a test that opens a popup calls that popup's Init first.
class Popups : public PopupTest {};

TEST_F(Popups, PortNamesAreCollectedAndFoundUnderTheCursor)
{
    Ports_PopUpWinInitializeArray();
    // Icons 40 pixels apart cannot overlap in the search, which reaches 9 pixels from a centre.
    for (int i = 0; i < 101; ++i) {
        const std::string name = "PORT" + std::to_string(i);
        // The 101st call returns the same answer as the others, so only the counter shows that the
        // name was dropped.
        EXPECT_EQ(Ports_PopUpWinCollect(1000 + 40 * i, 50, name.c_str()), PORTS_COLLECT_ANSWER);
    }
    EXPECT_EQ(ucPortsCounter, 100) << "the 101st name is ignored";
    int32_t found = -1;
    char name[PORTS_NAME_CHARS + 1];
    // The dropped port would have its centre at (5010, 60). The nearest stored centre is 40 pixels
    // to the left, so nothing is found.
    Ports_PopUPWin_Search(1000 + 40 * 100 + 10, 60, &found, name);
    EXPECT_EQ(found, 0);

    struct Case {
        int32_t dx, dy;
        int32_t found;
    };
    // The search area is a square: 9 pixels off on both axes still hits, though that is almost 13
    // pixels away in a straight line. 10 on either axis misses.
    const Case cases[] = {{0, 0, 1}, {9, 0, 1}, {-9, 9, 1}, {0, -9, 1}, {10, 0, 0}, {0, 10, 0}, {-10, -10, 0}};
    for (const Case& c : cases) {
        // The icon at (1000, 50) has its centre at (1010, 60).
        Ports_PopUPWin_Search(1010 + c.dx, 60 + c.dy, &found, name);
        EXPECT_EQ(found, c.found) << c.dx << ", " << c.dy;
        // A miss must also empty the name, or the one from the previous hit would remain.
        EXPECT_EQ(std::string(name), c.found ? "PORT0" : "") << c.dx << ", " << c.dy;
    }

    // Two icons close together: the one collected last wins.
    Ports_PopUpWinInitializeArray();
    EXPECT_EQ(ucPortsCounter, 0);
    Ports_PopUpWinCollect(100, 100, "FIRST");
    Ports_PopUpWinCollect(104, 102, "SECOND");
    // The cursor is exactly on the centre of FIRST and (4, 2) away from that of SECOND, so the
    // order of collecting decides and not the distance.
    Ports_PopUPWin_Search(110, 110, &found, name);
    EXPECT_EQ(std::string(name), "SECOND");
    // A name of 50 characters or more keeps 50.
    const std::string longName(70, 'L');
    Ports_PopUpWinCollect(500, 500, longName.c_str());
    Ports_PopUPWin_Search(510, 510, &found, name);
    EXPECT_EQ(std::string(name), std::string(50, 'L'));
}

TEST_F(Popups, NamesAreCentredInTwentyCharacters)
{
    struct Case {
        const char* name;
        size_t spaces;
    };
    // Both sides get the same number of spaces, so the result can be longer than 20: "ABCDEF"
    // becomes 8 + 6 + 8 = 22 characters.
    const Case cases[] = {{"ABCDE", 8}, {"ABCDEF", 8}, {"AB", 10}, {"", 10}, {"ABCDEFGHIJKLMNOPQR", 2}};
    for (const Case& c : cases) {
        // The padding is done in place, so the buffer needs room for the padded name and not just
        // for the name.
        char name[PORTS_PADDED_BYTES] = {};
        std::strcpy(name, c.name);
        Ports_PaddSpacesToName(name);
        const std::string pad(c.spaces, ' ');
        EXPECT_EQ(std::string(name), pad + c.name + pad) << c.name;
    }
    char twenty[PORTS_PADDED_BYTES] = "ABCDEFGHIJKLMNOPQRST";
    Ports_PaddSpacesToName(twenty);
    EXPECT_EQ(std::string(twenty), "ABCDEFGHIJKLMNOPQRST") << "20 characters stay";
}

TEST_F(Popups, LongPortNamesSplitIntoTwoLines)
{
    ASSERT_EQ(Ports_PopUPWin_Init(), KTX_SUCCESS);
    XpPoint point = {100, 100};
    // 30 characters without a space: 24 and 6.
    ASSERT_FALSE(ktx_IsFatal(Ports_PopUPWin_Open(&point, std::string(30, 'N').c_str())));
    EXPECT_EQ(IsPortWinOpen, 1);
    EXPECT_EQ(PortsPopUpWinDescr.lineCount, 2);
    // The longer of the two lines sets the width: 24 * 7 + 32 = 200.
    EXPECT_EQ(Size(PortsPopUpWinDescr).width, 24 * kFontWidth + 32);
    EXPECT_EQ(Size(PortsPopUpWinDescr).height, 2 * kFontHeight + 22);
    // A space among the first 23 characters: the first line ends with it.
    ASSERT_FALSE(ktx_IsFatal(Ports_PopUPWin_Open(&point, "PORT OF THE NORTHERN HARBOUR")));
    // The popup was still open from the call before. The new text is split again without a close
    // in between.
    EXPECT_EQ(PortsPopUpWinDescr.lineCount, 2);
    // Closed so that the width below is measured on a fresh opening.
    ASSERT_FALSE(ktx_IsFatal(Ports_PopUPWin_Close()));
    ASSERT_FALSE(ktx_IsFatal(Ports_PopUPWin_Open(&point, "PORT OF THE NORTHERN HARBOUR")));
    // The space that ends the first line counts towards the width: 21 * 7 + 32 = 179. "HARBOUR"
    // goes to the second line.
    EXPECT_EQ(Size(PortsPopUpWinDescr).width, 21 * kFontWidth + 32) << "\"PORT OF THE NORTHERN \"";
    // 23 characters: one line.
    ASSERT_FALSE(ktx_IsFatal(Ports_PopUPWin_Open(&point, std::string(23, 'S').c_str())));
    EXPECT_EQ(PortsPopUpWinDescr.lineCount, 1);
    EXPECT_EQ(Size(PortsPopUpWinDescr).height, kFontHeight + 22);
    ASSERT_FALSE(ktx_IsFatal(Ports_PopUPWin_Close()));
    EXPECT_EQ(IsPortWinOpen, 0);
}

TEST_F(Popups, OperationInProgressJoinsItsTwoStrings)
{
    ASSERT_EQ(OperationInProgress_Init(), KTX_SUCCESS);
    ASSERT_FALSE(ktx_IsFatal(OperationInProgress_OpenInCenter()));
    // The fixture zeroes this counter, so the 1 comes from this test's calls alone.
    EXPECT_EQ(loadingNeighbours.alarmRefreshes, 1) << "the alarm window stays on top";
    int32_t x = 0, y = 0;
    WN_WinGetPos(&OperationInProgressWin.frame, &x, &y, nullptr);
    // The 200-pixel box is centred across 240 pixels: (240 - 200) / 2.
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 143);
    EXPECT_EQ(Size(OperationInProgressWin).width, 200);
    EXPECT_EQ(Size(OperationInProgressWin).height, 35);
    ASSERT_FALSE(ktx_IsFatal(OperationInProgress_Close()));
    const WinPosition at = {5, 50};
    ASSERT_FALSE(ktx_IsFatal(OperationInProgress_OpenAtGivenPos(&at)));
    // x and y still hold 20 and 143 here, so a call that wrote nothing would fail the checks.
    WN_WinGetPos(&OperationInProgressWin.frame, &x, &y, nullptr);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 50);
    ASSERT_FALSE(ktx_IsFatal(OperationInProgress_Close()));
}

TEST_F(Popups, TheThreePopupsOverTheChart)
{
    // All three are initialised before the first one opens, since they are on the screen together
    // below.
    ASSERT_EQ(AbbrvStingWin_Init(), KTX_SUCCESS);
    ASSERT_EQ(OperationInProgress_Init(), KTX_SUCCESS);
    ASSERT_EQ(Ports_PopUPWin_Init(), KTX_SUCCESS);
    XpPoint abbreviation = {70, 150};
    ASSERT_FALSE(ktx_IsFatal(AbbrvStingWin_Open(&abbreviation, "Fl(2)WR.10s12M")));
    EXPECT_EQ(IsAbbrWinOpen, 1);
    ASSERT_FALSE(ktx_IsFatal(AbbrvStingWin_Open(&abbreviation, "Iso.G.4s")));
    EXPECT_EQ(IsAbbrWinOpen, 1) << "shown: only the text is redrawn";
    XpPoint port = {150, 70};
    // 25 characters with a space at the 19th, so this name takes two lines in the picture.
    ASSERT_FALSE(ktx_IsFatal(Ports_PopUPWin_Open(&port, "SAINT-MARTIN-DE-RE MARINA")));
    const WinPosition top = {20, 245};
    ASSERT_FALSE(ktx_IsFatal(OperationInProgress_OpenAtGivenPos(&top)));
    // Taken while all three popups are open. Changing a position, text or opening order above can
    // change the picture and then needs a new reference.
    Screenshot("popups");
    ASSERT_FALSE(ktx_IsFatal(AbbrvStingWin_Close()));
    EXPECT_EQ(IsAbbrWinOpen, 0);
    ASSERT_FALSE(ktx_IsFatal(Ports_PopUPWin_Close()));
    ASSERT_FALSE(ktx_IsFatal(OperationInProgress_Close()));
}

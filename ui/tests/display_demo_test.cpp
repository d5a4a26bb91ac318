// Demonstration of the display widgets: a position window of labels, update
// fields, progress bars and a text area from static descriptor tables,
// driven through the window API; then the message box shown over it. The
// frame buffer is written to toolkit-demo/display.png and mbox.png and
// compared with the references.
#include "ui/wex_mbox.h"
#include "ui/wn_api.h"
#include "toolkit.h"

namespace {

constexpr uint16_t kPanel = 0xDEFB;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kSignal = 0x07E0;
constexpr int32_t kSmall = 2;
constexpr int32_t kLarge = 4;
// SetUp puts a font into this slot; the fonts for slots 2 and 4 have to be in the rack already.
constexpr int32_t kMessageFont = 3;   // the simulation's message window: 7 x 13

// Language strings 1..6, code strings 1..2.
enum : int32_t { kTitle = 1, kLatitude, kLongitude, kSpeed, kSignalLevel, kBacklight };

// Two 16-bit pixels share one 32-bit word, so 220 x 230 = 50600 pixels need 25300 words. The size
// has to follow the width and height in DisplayWnInit.
uint32_t DisplayScreenArea[220 * 230 / 2];

const WnInit DisplayWnInit = {10, 60, 220, 230, 3, 1, kTitle, kLarge, {257, 0}, 1,
                              kGrey, kWhite, kGrey, kBlack, kBlack, kDarkGrey, kGrey, kWhite};

const RectangleInit DisplayRTi[] = {
    {{4, 4, 212, 200, 0x02000410, 0, kPanel}, 0, {1, 1}, 0, 0, {1, 1}, 0, kBlack, kDarkGrey, kGrey, kWhite},
};
// Each type of widget comes as three arrays of one length: descriptors, widget records and
// controls. Adding a rectangle means growing all three and raising its count in
// DisplayWinInitInfo.
Widget DisplayRTsWids[1];
RectangleControl DisplayRTs[1];

const LabelInit DisplayLLi[] = {
    {{12, 180, 90, 14, 0x01000001, kPanel, kBlack}, {kSmall, 1, 1, {0, 0}, 0}, kLatitude},
    {{12, 156, 90, 14, 0x01000001, kPanel, kBlack}, {kSmall, 1, 1, {0, 0}, 0}, kLongitude},
    {{12, 132, 90, 14, 0x01000001, kPanel, kBlack}, {kSmall, 1, 1, {0, 0}, 0}, kSpeed},
    {{12, 100, 196, 14, 0x01300002, kPanel, kNavy}, {kSmall, 1, 1, {0, 0}, 0}, kSignalLevel},
    {{150, 12, 60, 14, 0x01300001, kPanel, kBlack}, {kSmall, 1, 1, {0, 0}, 0}, kBacklight},
};
Widget DisplayLLsWids[5];
LabelControl DisplayLLs[5];

// The unit stands right of the speed field, which starts at x 100 and is 70 wide, so it ends
// before this label begins at 172.
const LabelInit DisplayTLi[] = {
    {{172, 132, 36, 14, 0x01000001, kPanel, kNavy}, {kSmall, 1, 1, {0, 0}, 0}, 1},
};
Widget DisplayTLsWids[1];
LabelControl DisplayTLs[1];

// The order matters: WN_UFUpdate and WN_UFBadValue address a field by its place in this table, so
// the test's index 2 is the speed and index 5 the signed field. Inserting a row shifts the indices
// after it.
const UpdFieldInit DisplayUFi[] = {
    {{100, 180, 108, 16, 0x01100001, kPanel, kBlack}, {kLarge, 1, 1, {0, 0}, 0}, WIN_UF_LATITUDE | WIN_UF_ZERO_FILL, 0, 0, 0},
    {{100, 156, 108, 16, 0x01100001, kPanel, kBlack}, {kLarge, 1, 1, {0, 0}, 0}, WIN_UF_LONGITUDE | WIN_UF_ZERO_FILL, 0, 0, 0},
    {{100, 132, 70, 16, 0x01100001, kPanel, kBlack}, {kLarge, 1, 1, {0, 0}, 0}, WIN_UF_UP_TO_999, 0, 4, 0},
    {{12, 60, 90, 14, 0x01000001, kPanel, kBlack}, {kSmall, 1, 1, {0, 0}, 0}, WIN_UF_DATE_DMY | WIN_UF_ZERO_FILL, 0, 0, 0},
    {{12, 40, 90, 14, 0x01000001, kPanel, kBlack}, {kSmall, 1, 1, {0, 0}, 0}, WIN_UF_TIME | WIN_UF_ZERO_FILL, 0, 0, 0},
    {{12, 20, 90, 14, 0x01000001, kPanel, kBlack}, {kSmall, 1, 1, {0, 0}, 0}, WIN_UF_SIGNED, 0, 6, 1},
};
Widget DisplayUFsWids[6];
UpdFieldControl DisplayUFs[6];

const ProgBarInit DisplayPBi[] = {
    {{12, 82, 196, 12, 0x01000800, kWhite, kSignal}, {0, 14, 0, 0}, 60, 0, 1, kBlack},
    {{184, 30, 16, 60, 0x02001800, kWhite, kNavy}, {0, 0, 0, 0}, 9, 0, 1, kBlack},
};
Widget DisplayPBsWids[2];
ProgBarControl DisplayPBs[2];

const TextAreaInit DisplayTAi[] = {
    {{110, 30, 66, 44, 0x02000010, kWhite, 0}, kBlack, kDarkGrey, kGrey, kWhite, kWhite, kNavy},
};
Widget DisplayTAsWids[1];
TextAreaControl DisplayTAs[1];

// Positions: TL LL TA DA CA TX BM LN RT UF PB TF CL ML.
const WinInitInfo DisplayWinInitInfo = {
    {1, 5, 1, 0, 0, 0, 0, 0, 1, 6, 2, 0, 0, 0},
    DisplayScreenArea,
    &DisplayWnInit,
    {DisplayTLi, DisplayLLi, DisplayTAi, nullptr, nullptr, nullptr, nullptr, nullptr, DisplayRTi, DisplayUFi,
     DisplayPBi},
    {DisplayTLsWids, DisplayLLsWids, DisplayTAsWids, nullptr, nullptr, nullptr, nullptr, nullptr, DisplayRTsWids,
     DisplayUFsWids, DisplayPBsWids},
    {DisplayTLs, DisplayLLs, DisplayTAs, nullptr, nullptr, nullptr, nullptr, nullptr, DisplayRTs, DisplayUFs,
     DisplayPBs},
};
// WN_WinCreate sets this window up from the table above. Its counts and its three pointer lists
// share one order of types: entry 8 is the rectangle in all four, entry 10 the progress bars. The
// pointer lists stop there, and the entries left out are null, matching their counts of 0.
WD DisplayWD;

// Room for the largest box the configuration allows, 240 x 150 pixels at two to a word. The box
// shown in the test is smaller.
uint32_t MessageScreenArea[240 * 150 / 2];
MessageBox SimulationBox;

// Callback that gives the message box its text by line number. A number outside 0..1 yields null,
// and the strings are static, so the pointer stays valid after the return. The first argument is
// not used; the test passes null for it.
const char* SimulationLine(void*, int32_t line)
{
    static const char* const kLines[] = {"SIMULATION IS ACTIVE", "PRESS ESC TO END THE SIMULATION"};
    return line >= 0 && line < 2 ? kLines[line] : nullptr;
}

class DisplayDemonstration : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        fnt_INIT_Quillarex07x13(&messageFont);
        WinAddFont font = {kMessageFont, &messageFont};
        // The counts 6 and 2 must equal the number of strings packed into the two vectors below.
        // The vectors are members, so the bytes live as long as the test.
        WinStringTable languages = {language.data(), 6}, codes = {codeStrings.data(), 2};
        ASSERT_EQ(WN_AddFont(&font), KTX_SUCCESS);
        ASSERT_EQ(WN_AddLangTable(&languages), KTX_SUCCESS);
        ASSERT_EQ(WN_SetCodeTable(&codes), KTX_SUCCESS);
    }
    // Takes the value as a copy because WN_UFUpdate wants an address, and the results of Number
    // and Integer are temporaries that have none to give.
    KtxStatus Update(int32_t index, WinValue value) { return WN_UFUpdate(&DisplayWD, index, &value, &screen); }

    GrFont messageFont{};
    // Strings are numbered from 1, so their order has to match the enumeration: kLatitude is 2 and
    // finds the second one.
    const std::vector<uint8_t> language =
        CountedStrings({"POSITION", "LATITUDE", "LONGITUDE", "SPEED", "SIGNAL OF SATELLITE 12", "LIGHT"});
    const std::vector<uint8_t> codeStrings = CountedStrings({"km/h", "NM"});
};

TEST_F(DisplayDemonstration, PositionWindowAndMessageBox)
{
    // Gives the pixels outside the windows a known colour, which the comparison with the reference
    // pictures needs.
    FillFb(kBlack);
    ASSERT_EQ(WN_WinCreate(&DisplayWD, &DisplayWinInitInfo), KTX_SUCCESS);
    ASSERT_EQ(WN_WinOpen(&DisplayWD, -1, -1, &screen), KTX_SUCCESS);
    ASSERT_EQ(Update(0, Number(46.5085)), KTX_SUCCESS);
    ASSERT_EQ(Update(1, Number(-6.5523)), KTX_SUCCESS);
    ASSERT_EQ(Update(2, Number(37.24)), KTX_SUCCESS);
    ASSERT_EQ(Update(3, Integer(150309)), KTX_SUCCESS);
    ASSERT_EQ(Update(4, Number(134531)), KTX_SUCCESS);
    ASSERT_EQ(WN_UFBadValue(&DisplayWD, 5, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_PBSetValue(&DisplayWD, 0, 42, &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_PBSetValue(&DisplayWD, 1, 6, &screen), KTX_SUCCESS);
    FontSpec font = {kSmall, 1, 1, {0, 0}, 0};
    WinTransparency transparent = {1, kWhite};
    // Set ahead of the two prints, so that both are drawn with it.
    ASSERT_EQ(WN_TASetTransparency(&DisplayWD, 0, &transparent), KTX_SUCCESS);
    ASSERT_EQ(WN_TAPrintString(&DisplayWD, 0, &font, 4, 24, "GPS FIX", &screen), KTX_SUCCESS);
    ASSERT_EQ(WN_TAPrintString(&DisplayWD, 0, &font, 4, 8, "3D  9 SV", &screen), KTX_SUCCESS);
    // The speed moves on: the old figures leave no trace.
    ASSERT_EQ(Update(2, Number(104.6)), KTX_SUCCESS);
    // 104.6 is rounded to the nearest whole number; cutting it off would give 104.
    EXPECT_STREQ(DisplayUFs[2].drawn, "105");
    // Taken before the message box appears, since the box covers part of this window.
    FrameBufferScreenshot(Path("/dev/fb"), "display");

    // The flags tell which groups of the fields that follow are filled in.
    MBoxConfig config = {WEX_MBOX_HAS_SCREEN | WEX_MBOX_HAS_SIZE | WEX_MBOX_HAS_FONT | WEX_MBOX_HAS_MARGIN,
                         &screen, 240, 150, MessageScreenArea, kMessageFont, 3, 2};
    ASSERT_EQ(wex_MBoxInit(&SimulationBox, &config, SimulationLine, nullptr), KTX_SUCCESS);
    ASSERT_EQ(wex_MBoxAddLine(&SimulationBox, 1), KTX_SUCCESS);
    ASSERT_EQ(wex_MBoxAddLine(&SimulationBox, 0), KTX_SUCCESS);
    WinDimension size{};
    ASSERT_EQ(WN_WinGetDim(&SimulationBox.frame, &size), KTX_SUCCESS);
    // The longer line has 31 characters of 7 pixels, which gives 6 + 217 + 6 = 229. The height
    // holds two rows of 13 pixels: 6 + 26 + 6 = 38. Both stay below the 240 x 150 of the buffer.
    EXPECT_EQ(size.width, 2 * 3 + 7 * 31 + 6);
    EXPECT_EQ(size.height, 2 * 3 + 13 * 2 + 6);
    // The box gets its size from its lines, so it can be centred only after they have been added.
    ASSERT_EQ(WN_WinSetPos(&SimulationBox.frame, (kScreenWidth - size.width) / 2, (kScreenHeight - size.height) / 2,
                           &screen),
              KTX_SUCCESS);
    ASSERT_EQ(wex_CommandOnMBox(&SimulationBox, WEX_MBOX_SHOW), KTX_SUCCESS);
    FrameBufferScreenshot(Path("/dev/fb"), "mbox");
    ASSERT_EQ(wex_CommandOnMBox(&SimulationBox, WEX_MBOX_HIDE), KTX_SUCCESS);
}

} // namespace

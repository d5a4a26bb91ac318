// The name-search windows' shared key flow on a small concrete window over
// the real toolkit: typing narrows the rows and the keys, one match or a
// full text hands the cursor to the list, deleting searches all names
// again, the list pages and scrolls sideways within its limits, and the
// letter selector cycles without filtering until the key is released.
#include "road/core/app/road_startup.h"
#include "road/gui/CWinUtil.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/userdata/SetupDisplay.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint32_t kDone = 0x80000000u;
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr int32_t kListX = 5;
constexpr int32_t kListY = 5;
constexpr int32_t kListHeight = 100;
constexpr int32_t kKeyboardY = 110;
constexpr int32_t kSlot = 3;
constexpr int32_t kRows = 5;
constexpr uint16_t kNavy = 0x0010;

using Ids = std::vector<int32_t>;

// Pages of five: 0-4, 5-9, 10-14 (with the one name longer than a row) and
// 15-17.
const std::vector<std::string> kNames = {
    "Bergamo", "Berlin",  "Bern",    "Bologna",     "Bolzano",         "Brescia",
    "Como",    "Cremona", "Lecco",   "Lodi",        "Mantova",         "Milano",
    "Santa Maria", "Santa Marinella", "Santa Margherita Ligure e Portofino", "Pavia_r", "San Jos\xE9", "Varese",
};

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    return DrawAreaInit{{x, y, width, height, 0x01000001u, background, kNavy}, background, background, background,
                        background, background, kNavy};
}

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
// 0 rows, 1 keyboard, 2 selection icon, 3 and 4 the icon pair, 5 the text
// field, 6 the title.
const DrawAreaInit kAreas[7] = {
    area(kListX, kListY, 215, kListHeight, 0xFFFF), area(0, kKeyboardY, kWidth, 100, 0xBDD7),
    area(150, 292, 16, 16, 0xBDD7),                 area(180, 292, 16, 16, 0xBDD7),
    area(200, 292, 16, 16, 0xBDD7),                 area(5, 290, 120, 20, 0xFFFF),
    area(5, 260, 200, 20, 0xBDD7),
};
uint32_t pixels[kWidth * kHeight / 2];
Widget areaWidgets[7];
DrawAreaControl areaControls[7];
WinInitInfo info;
WD frame;

// A search window reduced to its list: its scroll bars only count.
class ModelWin : public CWinUtil {
public:
    ModelWin()
    {
        m_nEntrySlot = kSlot;
        m_nTextElement = 5;
    }
    uint32_t DrawList() override
    {
        ++listDraws;
        return listFailure != 0 ? listFailure : DrawNameRows(kListHeight, names, true);
    }
    std::vector<std::string>* GetNames() override { return &names; }
    uint32_t InitRowScrollBar() override { return kDone; }
    uint32_t SetRowScrollPos() override
    {
        rowPosition = m_list.rows.itemIndex[0];
        return kDone;
    }
    uint32_t InitColumnScrollBar() override { return kDone; }
    uint32_t SetColumnScrollPos() override
    {
        ++columnMoves;
        return kDone;
    }
    uint32_t DrawEntryIcons() override { return DrawIconPair(CWINUTIL_ENTRY_ICONS); }

    // A new search as the windows start it: nothing typed, the first page,
    // the keyboard filtered by nothing or the letter selector waiting for
    // its first step.
    void Start(int32_t setting)
    {
        g_SetupDisplay.SetKeyboardType(setting);
        std::memset(g_KbdTypedText[kSlot], 0, KBD_TEXT_SIZE);
        g_KbdTypedLength[kSlot] = 0;
        m_vFilter.clear();
        std::memset(m_szLetters, 0, sizeof m_szLetters);
        m_nCandidateIndex = 0;
        m_bPickFirst = 1;
        m_list = KBDLIST{};
        pagelist_Init(kRows, static_cast<int32_t>(names.size()), 20, 0, 0, 215, 20, &m_list.rows);
        g_KbdCursor = KBDCURSOR{-1, 0};
        Refresh(0);
        if (setting == KBD_SETTING_LETTER_SELECTOR) {
            m_bLetterSelector = 1;
            DrawEntryIcons();
        } else {
            m_bLetterSelector = 0;
            g_KbdCursor.hasFocus = 1;
            kbd_SelectLayout();
            kbd_SetGeometry(15, 80, 15, 15, 5, FontSpec{2, 1, 1, {0, 0}, 1});
            ASSERT_EQ(Refilter(), kDone);
        }
        Refresh(1);
    }
    // One key between refresh off and on: its result.
    uint32_t Press(int32_t code, enumENTRYKEY& outcome)
    {
        Refresh(0);
        const uint32_t result = ProcessEntryKey(code, filtered, outcome);
        Refresh(1);
        return result;
    }
    enumENTRYKEY Key(int32_t code)
    {
        enumENTRYKEY outcome = ENTRYKEY_DONE;
        EXPECT_EQ(Press(code, outcome), kDone) << code;
        return outcome;
    }
    // Enter on the key of each character.
    void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            const char* at = std::strchr(g_KbdLayout, *c);
            ASSERT_NE(at, nullptr) << *c;
            g_KbdCursor.key = static_cast<int16_t>(at - g_KbdLayout);
            Key(28);
        }
    }
    std::string Typed() const { return std::string(g_KbdTypedText[kSlot], static_cast<size_t>(TypedLength())); }
    const PAGELIST& Rows() const { return m_list.rows; }
    Ids FilterIds() const { return Filter(); }

    std::vector<std::string> names = kNames;
    uint8_t filtered = 0;
    int32_t listDraws = 0;
    int32_t rowPosition = -1;
    int32_t columnMoves = 0;
    uint32_t listFailure = 0;
};

class EntryFlow : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        info = WinInitInfo{};
        info.pixelArea = pixels;
        info.windowInit = &kWindow;
        panel_Place(&info, WK_DRAW_AREA, 7, kAreas, areaWidgets, areaControls);
        win.Init(&frame, &info, 0, 0, &scrfull);
        ASSERT_EQ(win.Create(), KTX_SUCCESS);
        ASSERT_EQ(win.Show(), KTX_SUCCESS);
        savedKeyboard = g_SetupDisplay.KeyboardType();
        wm_SetSetupMode(3);
    }
    void TearDown() override
    {
        win.Hide();
        g_SetupDisplay.SetKeyboardType(savedKeyboard);
        wm_SetSetupMode(3);
        PanelTest::TearDown();
    }
    // The face colour inside a key, from the frame buffer.
    static uint16_t Face(int32_t key)
    {
        WglRect rect{0, 0, 0, 0};
        kbd_GetKeyRect(key, &rect);
        return Fb(rect.x + 2, kKeyboardY + rect.y + 2);
    }
    // The colour at the left end of a row's bar (no text reaches it).
    static uint16_t RowBar(int32_t row) { return Fb(kListX + 2, kListY + kListHeight - 20 * row + 1); }

    ModelWin win;
    int32_t savedKeyboard = 0;
};

TEST_F(EntryFlow, TypingNarrowsUntilOneMatchAndDeletingSearchesAllAgain)
{
    win.Start(KBD_SETTING_QWERTY);
    EXPECT_EQ(win.FilterIds().size(), kNames.size());
    EXPECT_EQ(win.Rows().visibleRows, kRows);
    EXPECT_EQ(g_KbdCursor.hasFocus, 1);

    struct Step {
        const char* typed;
        Ids filter;
        uint8_t listFocus;
    };
    const Step steps[] = {
        {"B", {0, 1, 2, 3, 4, 5}, 0},
        {"BE", {0, 1, 2}, 0},
        {"BER", {0, 1, 2}, 0},
        {"BERL", {1}, 1},   // one match left: the cursor goes to row 1
    };
    for (const Step& s : steps) {
        win.Type(s.typed + std::strlen(s.typed) - 1);
        EXPECT_EQ(win.Typed(), s.typed);
        EXPECT_EQ(win.FilterIds(), s.filter) << s.typed;
        EXPECT_EQ(win.List().listFocus, s.listFocus) << s.typed;
        EXPECT_EQ(g_KbdCursor.hasFocus, 1 - s.listFocus) << s.typed;
    }
    EXPECT_EQ(win.Rows().currentRow, 1);
    EXPECT_EQ(win.SelectedItem(), 1);
    EXPECT_EQ(RowBar(1), kNavy);
    EXPECT_EQ(win.Key(28), ENTRYKEY_OWN) << "choosing the row is the window's";

    // Up from row 1 of the first page: back on the keyboard, on its last
    // key with one match left (the delete key).
    win.Key(72);
    EXPECT_EQ(win.List().listFocus, 0);
    EXPECT_EQ(g_KbdCursor.hasFocus, 1);
    EXPECT_EQ(g_KbdCursor.key, KBD_DELETE_KEY);
    EXPECT_EQ(Face(KBD_DELETE_KEY), KBD_CURSOR_FACE);

    // Deleting brings back what the narrowing dropped, whatever it was.
    EXPECT_EQ(win.Key(83), ENTRYKEY_TITLE);
    EXPECT_EQ(win.Typed(), "BER");
    EXPECT_EQ(win.FilterIds(), (Ids{0, 1, 2}));
    EXPECT_EQ(win.Rows().currentRow, 0);
    win.Key(83);
    win.Key(83);
    g_KbdCursor.key = KBD_DELETE_KEY;
    win.Key(28);   // Enter on the delete key deletes too
    EXPECT_EQ(win.Typed(), "");
    EXPECT_EQ(win.FilterIds().size(), kNames.size());
    EXPECT_EQ(win.Key(83), ENTRYKEY_DONE) << "nothing typed, nothing deleted";
    EXPECT_EQ(win.FilterIds().size(), kNames.size());

    // The page holding the first name that starts with the text is shown.
    win.Type("PAV");
    EXPECT_EQ(win.FilterIds(), (Ids{15}));
    win.Key(72);
    win.Key(83);
    win.Key(83);
    win.Key(83);
    win.Type("L");
    EXPECT_EQ(win.FilterIds(), (Ids{8, 9, 14})) << "Lecco, Lodi and Ligure";
    EXPECT_EQ(win.Rows().itemIndex[0], 0);
    EXPECT_EQ(win.Rows().visibleRows, 3);
}

TEST_F(EntryFlow, TheEleventhCharacterIsNotTyped)
{
    win.Start(KBD_SETTING_ALPHABETICAL);
    win.Type("SANTA MAR");
    EXPECT_EQ(win.FilterIds(), (Ids{12, 13, 14}));
    win.Type("I");
    EXPECT_EQ(win.Typed(), "SANTA MARI") << "the tenth character is typed";
    EXPECT_EQ(win.FilterIds(), (Ids{12, 13}));
    EXPECT_EQ(win.List().listFocus, 0);
    const int16_t n = static_cast<int16_t>(std::strchr(g_KbdLayout, 'N') - g_KbdLayout);
    EXPECT_EQ(g_KbdKeyState[n], KBD_AVAILABLE);
    win.Type("N");
    EXPECT_EQ(win.Typed(), "SANTA MARI");
    EXPECT_EQ(win.FilterIds(), (Ids{12, 13}));
    EXPECT_EQ(win.List().listFocus, 1);
    EXPECT_EQ(g_KbdCursor.hasFocus, 0);
    EXPECT_EQ(win.Rows().currentRow, 1);
    EXPECT_EQ(Face(n), KBD_FACE) << "the key is no longer highlighted";
}

TEST_F(EntryFlow, PagingThroughTheRows)
{
    win.Start(KBD_SETTING_QWERTY);
    const int16_t keyBefore = g_KbdCursor.key;
    ASSERT_EQ(win.MoveToList(), kDone);
    // Key, first item on the page, selected row, rows in use.
    struct Step {
        int32_t key;
        int32_t first;
        int32_t row;
        int32_t rows;
    };
    const Step steps[] = {
        {80, 0, 2, 5},  {80, 0, 3, 5},  {80, 0, 4, 5},  {80, 0, 5, 5},
        {80, 5, 1, 5},                   // down on the last row: the next page
        {78, 10, 1, 5}, {78, 15, 1, 3},
        {78, 13, 5, 5},                  // at the end: the last pageful
        {80, 13, 5, 5}, {74, 8, 5, 5},   // the previous page on its last row
        {72, 8, 4, 5},  {72, 8, 3, 5},  {72, 8, 2, 5},  {72, 8, 1, 5},
        {72, 3, 5, 5},                   // up on row 1: the previous page
        {74, 0, 5, 5},
        {74, 0, 1, 5},                   // at the start: the first page
    };
    for (const Step& s : steps) {
        win.Key(s.key);
        EXPECT_EQ(win.Rows().itemIndex[0], s.first) << s.key << " to " << s.first << "/" << s.row;
        EXPECT_EQ(win.Rows().currentRow, s.row) << s.key << " to " << s.first << "/" << s.row;
        EXPECT_EQ(win.Rows().visibleRows, s.rows) << s.key << " to " << s.first << "/" << s.row;
    }
    EXPECT_EQ(win.rowPosition, 0);
    EXPECT_EQ(RowBar(1), kNavy);
    EXPECT_EQ(win.SelectedItem(), 0);

    // Up on row 1 of the first page: back to the keyboard on the key left.
    win.Key(72);
    EXPECT_EQ(win.List().listFocus, 0);
    EXPECT_EQ(win.Rows().currentRow, 0);
    EXPECT_EQ(g_KbdCursor.hasFocus, 1);
    EXPECT_EQ(g_KbdCursor.key, keyBefore);
    EXPECT_EQ(Face(keyBefore), KBD_CURSOR_FACE);
    EXPECT_NE(RowBar(1), kNavy);

    // The page keys do nothing on the keyboard; down hands the cursor to
    // the list only from the bottom row.
    win.Key(78);
    EXPECT_EQ(win.Rows().itemIndex[0], 0);
    for (int i = 0; i < 5 && win.List().listFocus == 0; ++i) {
        win.Key(80);
    }
    EXPECT_EQ(win.List().listFocus, 1);
    EXPECT_EQ(win.Rows().currentRow, 1);
}

TEST_F(EntryFlow, SidewaysScrollStopsAtTheLongestNameOfThePage)
{
    win.Start(KBD_SETTING_QWERTY);
    win.MoveToList();
    // The first page's names fit the row: nothing scrolls.
    win.Key(77);
    EXPECT_EQ(win.Rows().textOffset, 0);
    EXPECT_EQ(win.columnMoves, 0);
    win.Key(78);
    win.Key(78);
    ASSERT_EQ(win.Rows().itemIndex[0], 10);
    for (int i = 0; i < 20; ++i) {
        win.Key(77);
    }
    const int32_t longest = static_cast<int32_t>(kNames[14].size());
    EXPECT_EQ(win.Rows().textOffset, longest - 20);
    EXPECT_EQ(win.columnMoves, longest - 20);
    for (int i = 0; i < 20; ++i) {
        win.Key(75);
    }
    EXPECT_EQ(win.Rows().textOffset, 0);
    EXPECT_EQ(win.columnMoves, 2 * (longest - 20));
    // A page move puts the offset back.
    win.Key(77);
    win.Key(78);
    EXPECT_EQ(win.Rows().textOffset, 0);
}

TEST_F(EntryFlow, LetterSelectorFiltersOnTheKeysRelease)
{
    win.Start(KBD_SETTING_LETTER_SELECTOR);
    // The first right step: the candidates afresh, the first one shown and
    // filtered by once.
    EXPECT_EQ(win.Key(77), ENTRYKEY_TITLE);
    EXPECT_STREQ(win.Candidates(), " BCEJLMPSV");
    EXPECT_STREQ(win.Letters(), "B");
    EXPECT_EQ(win.filtered, 1);
    EXPECT_EQ(win.FilterIds(), (Ids{0, 1, 2, 3, 4, 5}));

    // Holding up or down only changes the letter; the release filters.
    struct Step {
        int32_t key;
        const char* letters;
        Ids filter;
    };
    const Step steps[] = {
        {72, "C", {0, 1, 2, 3, 4, 5}},
        {72, "E", {0, 1, 2, 3, 4, 5}},
        {200, "E", {14}},
        {80, "C", {14}},
        {208, "C", {6, 7}},
        {77, "C ", {6, 7}},   // C taken, the blank shown after it
        {72, "CO", {6, 7}},
        {200, "CO", {6}},
        {77, "CO ", {6}},
    };
    for (const Step& s : steps) {
        const int32_t draws = win.listDraws;
        win.Key(s.key);
        EXPECT_STREQ(win.Letters(), s.letters) << s.key;
        EXPECT_EQ(win.FilterIds(), s.filter) << s.key << " " << s.letters;
        EXPECT_EQ(win.listDraws > draws, s.key >= 200) << s.key << " " << s.letters;
    }
    EXPECT_EQ(win.Typed(), "CO");

    // Right with the blank shown leaves for the list; up on its first row
    // comes back.
    win.Key(77);
    EXPECT_EQ(win.List().listFocus, 1);
    EXPECT_FALSE(win.LetterSelectorOn());
    EXPECT_EQ(win.Rows().currentRow, 1);
    EXPECT_EQ(win.Key(28), ENTRYKEY_OWN);
    win.Key(72);
    EXPECT_EQ(win.List().listFocus, 0);
    EXPECT_TRUE(win.LetterSelectorOn());

    // Delete with the blank shown backs a letter; with a letter shown it
    // blanks it and filters.
    win.Key(83);
    EXPECT_EQ(win.Typed(), "C");
    EXPECT_STREQ(win.Letters(), "C ");
    win.Key(72);
    win.Key(200);
    EXPECT_STREQ(win.Letters(), "CO");
    EXPECT_EQ(win.FilterIds(), (Ids{6}));
    win.Key(83);
    EXPECT_STREQ(win.Letters(), "C ");
    EXPECT_EQ(win.FilterIds(), (Ids{6, 7}));
    // Left backs to nothing typed; then it leaves for the list with the
    // first letter shown.
    win.Key(75);
    EXPECT_EQ(win.Typed(), "");
    EXPECT_TRUE(win.LetterSelectorOn());
    win.Key(72);
    win.Key(75);
    EXPECT_EQ(win.List().listFocus, 1);
}

TEST_F(EntryFlow, ReleaseCodesOnTheKeyboardDoNothing)
{
    win.Start(KBD_SETTING_QWERTY);
    win.Type("BE");
    const int32_t draws = win.listDraws;
    for (const int32_t code : {200, 208}) {
        EXPECT_EQ(win.Key(code), ENTRYKEY_DONE);
    }
    EXPECT_EQ(win.listDraws, draws);
    EXPECT_EQ(win.FilterIds(), (Ids{0, 1, 2}));
    EXPECT_EQ(win.Key(47), ENTRYKEY_OWN);
}

TEST_F(EntryFlow, AnEmptyListAndAFailingDrawing)
{
    win.names.clear();
    win.Start(KBD_SETTING_QWERTY);
    EXPECT_FALSE(kbd_AnyKeyAvailable());
    EXPECT_EQ(g_KbdCursor.key, KBD_NO_KEY_AVAILABLE);
    EXPECT_EQ(win.Rows().visibleRows, 0);
    EXPECT_EQ(win.Key(28), ENTRYKEY_DONE) << "Enter on no key types nothing";
    EXPECT_EQ(win.Typed(), "");
    ASSERT_EQ(win.MoveToList(), kDone);
    EXPECT_EQ(win.Key(28), ENTRYKEY_DONE) << "Enter in an empty list chooses nothing";
    EXPECT_EQ(win.Key(80), ENTRYKEY_TITLE);
    EXPECT_EQ(win.SelectedItem(), -1);

    // A failing step of the drawing is what the key answers.
    constexpr uint32_t kFailure = 0x00000007u;
    win.names = kNames;
    win.Start(KBD_SETTING_QWERTY);
    win.listFailure = kFailure;
    g_KbdCursor.key = static_cast<int16_t>(std::strchr(g_KbdLayout, 'B') - g_KbdLayout);
    enumENTRYKEY outcome = ENTRYKEY_DONE;
    EXPECT_EQ(win.Press(28, outcome), kFailure);
    EXPECT_EQ(win.Typed(), "B");
    win.MoveToList();
    EXPECT_EQ(win.Press(80, outcome), kFailure);
    EXPECT_EQ(win.Press(78, outcome), kFailure);
}

TEST_F(EntryFlow, WindowAsDrawn)
{
    wm_SetSetupMode(6);   // outside car and walk mode a name ends at its '_'
    win.Start(KBD_SETTING_QWERTY);
    win.Type("P");
    ASSERT_EQ(win.FilterIds(), (Ids{14, 15}));
    for (int i = 0; i < 5 && win.List().listFocus == 0; ++i) {
        win.Key(80);
    }
    win.Key(80);
    ASSERT_EQ(win.SelectedItem(), 15);
    win.Refresh(0);
    win.DrawEntryIcons();
    win.Refresh(1);
    scr_CompareWithReference(Cut(0, 0, kWidth, kHeight),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/entry_window_typed.png",
                             "entry_window_typed");
}

}  // namespace

// The name filter's two rules, the next-character set, the key
// availability built from it and the cursor's moves between keys.
#include "road/gui/search/Keyboard.h"
#include "road/gui/search/NameFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace {

// One comparison tried under both rules. The expected returns are 1 when the text begins with what
// was typed and -1 when it does not, so a row such as 1, -1 marks a pair on which the two rules
// part.
struct PrefixCase {
    const char* typed;
    const char* text;
    int32_t folded;
    int32_t accented;
};

TEST(NameFilter, PrefixRulesFoldOrKeepAccents)
{
    const PrefixCase cases[] = {
        {"E", "e", 1, 1},
        {"E", "\xE9", 1, 1},          // é
        {"E", "\xC8", 1, 1},          // È
        {"\xC9", "\xC9", 1, 1},       // É matches É
        {"\xC9", "\xE9", -1, 1},      // ... and its pair é (accent-exact only)
        {"\xC9", "E", -1, -1},        // but not the plain letter
        {"\xC9", "\xC8", -1, -1},     // nor another accent
        {"e", "E", 1, 1},             // lower case: the folded row, or itself and its pair
        {"e", "\xE9", 1, -1},
        {"C", "\xE7", 1, -1},         // ç: folded only
        {"C", "c", 1, 1},
        {"\xE7", "\xC7", -1, -1},     // typed ç compares by case in both
        {"Y", "\xFF", 1, -1},         // ÿ
        {"Y", "\x9F", 1, -1},         // the Y row's byte 0x9F
        {"O", "\xD8", 1, 1},          // Ø
        {"A", "\xE6", 1, 1},          // æ
        {"B", "b", 1, 1},
        {"B", "\xE9", -1, -1},
        {"SAN J", "San Jos\xE9", 1, 1},
        {"JOSE", "Jos\xE9", 1, 1},
        {"EE", "E", -1, -1},          // the name ends first
    };
    for (const PrefixCase& c : cases) {
        // The length spans the whole typed text, which may be longer than the name: EE against E
        // compares two characters, runs out of name after the first and gives -1.
        const int32_t n = static_cast<int32_t>(std::strlen(c.typed));
        EXPECT_EQ(name_MatchPrefixFolded(c.typed, c.text, n), c.folded) << c.typed << " / " << c.text;
        EXPECT_EQ(name_MatchPrefixAccented(c.typed, c.text, n), c.accented) << c.typed << " / " << c.text;
    }
}

// Both rules raise a to A and keep what is already a capital. They differ on accented small
// letters: the ASCII rule stores 0xE9 as it is, the Latin-1 rule stores 0xC9, which is 0x20 less.
// 0xF0, 0xF7 and 0xFF stay unchanged under both.
TEST(NameFilter, NextCharactersAreUpperCasedByTheRule)
{
    struct Case {
        unsigned char ch;
        unsigned char ascii;
        unsigned char latin1;
    };
    const Case cases[] = {
        {'a', 'A', 'A'}, {'Z', 'Z', 'Z'}, {0xE9, 0xE9, 0xC9}, {0xF1, 0xF1, 0xD1},
        {0xF0, 0xF0, 0xF0}, {0xF7, 0xF7, 0xF7}, {0xFF, 0xFF, 0xFF}, {' ', ' ', ' '},
    };
    for (const Case& c : cases) {
        // The sets start as empty strings, because adding a character first looks through those
        // already there.
        char ascii[8] = {};
        char latin1[8] = {};
        const char ch = static_cast<char>(c.ch);
        EXPECT_EQ(name_AddNextCharAscii(ascii, &ch, sizeof ascii), 1);
        EXPECT_EQ(name_AddNextCharLatin1(latin1, &ch, sizeof latin1), 1);
        // Plain char may be signed, and 0xE9 would then compare as a negative number against 233;
        // the cast keeps both sides in 0 to 255.
        EXPECT_EQ(static_cast<unsigned char>(ascii[0]), c.ascii) << int(c.ch);
        EXPECT_EQ(static_cast<unsigned char>(latin1[0]), c.latin1) << int(c.ch);
        // The buffer still has room, so the 0 comes from the duplicate check. That check works on
        // the stored form: a second a is refused because the first went in as A.
        EXPECT_EQ(name_AddNextCharAscii(ascii, &ch, sizeof ascii), 0) << "no character twice";
    }
}

TEST(NameFilter, TheSetStaysWithinFortyAndItsBuffer)
{
    // 60 names with distinct characters after "X".
    std::vector<std::string> names;
    // The characters run from 0x21 to 0x5C, below the small letters, so upper-casing cannot merge
    // two of them and the set really is offered 60 different ones.
    for (int i = 0; i < 60; ++i) {
        names.push_back(std::string("X") + static_cast<char>(0x21 + i));
    }
    std::array<char, 300> buffer;
    buffer.fill('#');
    std::vector<int32_t> result;
    int32_t first = 0;
    // A capacity larger than the set's limit (the letter selector's) still
    // stops at 40.
    EXPECT_EQ(name_FilterAccented("X", names, result, buffer.data(), 256, &first), NAME_NEXT_CHARS_MAX);
    // Forty characters fill indices 0 to 39 and the terminator takes index 40, so a full set needs
    // 41 bytes.
    EXPECT_EQ(buffer[NAME_NEXT_CHARS_MAX], '\0');
    EXPECT_TRUE(std::all_of(buffer.begin() + NAME_NEXT_CHARS_MAX + 1, buffer.end(), [](char c) { return c == '#'; }));
    // A full set ends only the collecting of characters; names past the fortieth are still matched
    // and kept.
    EXPECT_EQ(result.size(), 60u);

    // A small capacity bounds the copy.
    buffer.fill('#');
    result.clear();
    // The capacity counts the terminator: with 4 bytes, three characters go to indices 0 to 2, the
    // terminator to index 3, and index 4 keeps its filler.
    EXPECT_EQ(name_FilterFolded("X", names, result, buffer.data(), 4, &first), 3);
    EXPECT_EQ(buffer[3], '\0');
    EXPECT_EQ(buffer[4], '#');
}

TEST(NameFilter, ScanRefineAndFirstWordMatch)
{
    const std::vector<std::string> names = {"Los Santos", "San Jos\xE9", "Santa Cruz", "Jerez", "El Sanatorio"};
    char set[NAME_NEXT_CHARS_MAX + 1];
    std::vector<int32_t> result;
    int32_t first = 0;

    EXPECT_EQ(name_FilterFolded("SAN", names, result, set, sizeof set, &first), 3);
    EXPECT_EQ(result, (std::vector<int32_t>{0, 1, 2, 4}));
    EXPECT_EQ(first, 1) << "San José is the first to begin with the text";
    // Characters stand in the order they were met: T from Santos, the blank after San, then A from
    // Sanatorio. The T of Santa is a repeat and is not added.
    EXPECT_STREQ(set, "T A");

    // Refining keeps the given order; the position counts in the new result.
    result = {4, 3, 0, 2, 1};
    EXPECT_EQ(name_FilterFolded("SANT", names, result, set, sizeof set, &first), 2);
    EXPECT_EQ(result, (std::vector<int32_t>{0, 2}));
    // Position 1 of the new result is name 2, Santa Cruz. Los Santos at position 0 matches only in
    // its second word, so it does not count as beginning with the text.
    EXPECT_EQ(first, 1);
    EXPECT_STREQ(set, "OA");

    // The comparison runs over the space into the next word.
    result.clear();
    name_FilterFolded("SAN J", names, result, set, sizeof set, &first);
    EXPECT_EQ(result, (std::vector<int32_t>{1}));
    // San José is name 1 but stands at position 0 of the result, and the position is what is
    // reported.
    EXPECT_EQ(first, 0);
    EXPECT_STREQ(set, "O");

    // A match only inside the name: no first-word match.
    result.clear();
    name_FilterFolded("CRU", names, result, set, sizeof set, &first);
    EXPECT_EQ(result, (std::vector<int32_t>{2}));
    // The result is not empty here, so -1 alone does not mean that nothing matched.
    EXPECT_EQ(first, -1);

    result.clear();
    EXPECT_EQ(name_FilterFolded("Q", names, result, set, sizeof set, &first), 0);
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(first, -1);
}

TEST(NameFilter, WordsBeforeTheFirstMatch)
{
    char set[NAME_NEXT_CHARS_MAX + 1] = {};
    int32_t before = -1;
    EXPECT_TRUE(name_MatchWordsFolded("MAR", "Rue de Mar Vista", set, sizeof set, &before));
    // Rue and de are the two words passed over before Mar matches.
    EXPECT_EQ(before, 2);
    EXPECT_STREQ(set, " ");
    // A typed C does not reach Ç under the accented rule, and Va does not match either. The
    // literal is split because a is a hexadecimal digit and would otherwise be read as part of the
    // escape.
    EXPECT_FALSE(name_MatchWordsAccented("C", "\xC7" "a Va", set, sizeof set, &before));
}

// Marks the keys in the list available, all others unavailable.
void SetKeys(std::initializer_list<int32_t> keys)
{
    std::fill(g_KbdKeyState, g_KbdKeyState + KBD_KEY_COUNT, KBD_UNAVAILABLE);
    for (const int32_t key : keys) {
        g_KbdKeyState[key] = KBD_AVAILABLE;
    }
}

void SetAllKeys() { std::fill(g_KbdKeyState, g_KbdKeyState + KBD_KEY_COUNT, KBD_AVAILABLE); }

// The layout, key states and typed texts are globals shared by all tests, so the set-up restores
// the layout, the texts and the page. It leaves the key states alone: each test sets them or has
// them rebuilt before reading them.
class KeyboardKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(g_KbdLayout, KBD_LAYOUT_ALPHABETICAL, sizeof g_KbdLayout);
        std::memset(g_KbdTypedText, 0, sizeof g_KbdTypedText);
        page = PAGELIST{};
        page.rowsPerPage = 6;
        page.visibleRows = 6;
        page.visibleChars = 20;
    }

    // Gives the characters in key order, not in the order the filter met them, so under the
    // alphabetical layout the expected strings are sorted. The delete key is outside the loop and
    // is checked by its own index.
    std::string AvailableChars() const
    {
        std::string chars;
        for (int32_t key = 0; key <= KBD_SPACE_KEY; ++key) {
            if (g_KbdKeyState[key] == KBD_AVAILABLE) {
                chars += g_KbdLayout[key];
            }
        }
        return chars;
    }

    PAGELIST page{};
};

TEST_F(KeyboardKeys, EmptyOrBlankTextOffersEveryWordsFirstLetter)
{
    const std::vector<std::string> names = {"new york", "Bad Ems", "\xC9vora"};
    for (const char* text : {"", "   "}) {
        std::strcpy(g_KbdTypedText[2], text);
        std::vector<int32_t> result;
        EXPECT_EQ(kbd_BuildKeysFolded(2, &page, names, result, 1), 0) << '"' << text << '"';
        EXPECT_EQ(result.size(), 3u);
        // É is in the set but no key carries it.
        EXPECT_EQ(AvailableChars(), "BENY");
        EXPECT_EQ(g_KbdKeyState[KBD_DELETE_KEY], KBD_UNAVAILABLE) << "a full rescan leaves delete off";
    }
    std::vector<int32_t> result;
    // The return is still 0, the position of the matching name, although no key can be pressed: a
    // match does not promise an available key.
    EXPECT_EQ(kbd_BuildKeysFolded(2, &page, {"\xC9vora"}, result, 1), 0);
    EXPECT_FALSE(kbd_AnyKeyAvailable());
}

TEST_F(KeyboardKeys, NoMatchLeavesNoKeyAndTheCursorAt42)
{
    std::strcpy(g_KbdTypedText[0], "ZQ");
    std::vector<int32_t> result;
    EXPECT_EQ(kbd_BuildKeysFolded(0, &page, {"Zaragoza", "Quito"}, result, 1), -1);
    EXPECT_TRUE(result.empty());
    EXPECT_FALSE(kbd_AnyKeyAvailable());
    // The two searches report failure differently, the first-key search with 42 and the last-key
    // search with -1, so a caller cannot test both for the same value.
    EXPECT_EQ(kbd_FirstAvailableKey(), KBD_NO_KEY_AVAILABLE);
    EXPECT_EQ(kbd_LastAvailableKey(), -1);
    EXPECT_EQ(page.visibleRows, 0);
}

TEST_F(KeyboardKeys, DeleteKeyByVariantAndRescan)
{
    const std::vector<std::string> names = {"Sevilla", "Segovia", "Soria", "S\xE9ville"};
    std::strcpy(g_KbdTypedText[1], "SE");
    struct Case {
        bool folded;
        int32_t rescan;
        // Chosen so that the outcome shows who wrote it. The folded variant must turn each
        // starting state round, to available without a rescan and unavailable with one; the
        // accented variant must leave the state as it found it.
        char deleteBefore;
        char deleteAfter;
        const char* chars;
    };
    const Case cases[] = {
        {true, 0, KBD_UNAVAILABLE, KBD_AVAILABLE, "GV"},
        {true, 1, KBD_AVAILABLE, KBD_UNAVAILABLE, "GV"},
        {false, 0, KBD_UNAVAILABLE, KBD_UNAVAILABLE, "GV"},
        {false, 1, KBD_AVAILABLE, KBD_AVAILABLE, "GV"},
    };
    for (const Case& c : cases) {
        // Empty on each pass, so all four names are gone through even when rescan is 0.
        std::vector<int32_t> result;
        g_KbdKeyState[KBD_DELETE_KEY] = c.deleteBefore;
        const int32_t first = c.folded ? kbd_BuildKeysFolded(1, &page, names, result, c.rescan)
                                       : kbd_BuildKeysAccented(1, &page, names, result, c.rescan);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(g_KbdKeyState[KBD_DELETE_KEY], c.deleteAfter) << c.folded << c.rescan;
        // Sevilla and Séville give V and Segovia gives G; Soria does not begin with SE and drops
        // out, leaving three matches.
        EXPECT_EQ(AvailableChars(), c.chars);
        // A plain capital stands for its row in both rules: Séville matches.
        EXPECT_EQ(result.size(), 3u);
    }
    // The page is back on its first rows, cut to the matches.
    page.itemIndex[0] = 40;
    std::vector<int32_t> result = {0, 1, 2, 3};
    kbd_BuildKeysFolded(1, &page, names, result, 0);
    EXPECT_EQ(page.itemIndex[0], 0);
    EXPECT_EQ(page.itemIndex[5], 5);
    EXPECT_EQ(page.visibleRows, 3);
}

TEST_F(KeyboardKeys, OnlyTheSlotsFirstFiftyCharactersAreTyped)
{
    std::string name(60, 'A');
    std::memcpy(g_KbdTypedText[3], name.data(), 60);
    std::vector<int32_t> result;
    // The name has its B at index 50. Comparing all 60 typed characters would fail there, while
    // the first fifty match and leave B as the next character.
    const std::vector<std::string> names = {std::string(50, 'A') + "B"};
    EXPECT_EQ(kbd_BuildKeysFolded(3, &page, names, result, 1), 0);
    EXPECT_EQ(AvailableChars(), "B");
}

TEST_F(KeyboardKeys, VerticalMoves)
{
    struct Case {
        std::vector<int32_t> available;   // empty: all keys
        int32_t from;
        bool up;
        int32_t expected;                 // -1: no move
    };
    const std::vector<int32_t> row0 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Keys 0 to 39 form four rows of ten, with 40 and 41 below them. Going down, 30 to 35 lead to
    // 40 and 36 to 41, or to the other one if the first is unavailable. Going up, 40 leads to 35
    // and 41 to 36. Empty rows are passed over in the same column: from 35 through 25 and 15 to 5.
    // With 13 unavailable above 23, 12 and 14 are equally near and 12 wins.
    const Case cases[] = {
        {{}, 33, false, 40},
        {{41}, 33, false, 41},
        {{}, 36, false, 41},
        {{40}, 39, false, 40},
        {{}, 30, false, 40},
        {{}, 31, false, 40},
        {{}, 35, false, 40},
        {{}, 40, false, -1},
        {{}, 41, false, -1},
        {{}, 5, false, 15},
        {{40}, 3, false, 40},      // down through empty rows
        {{}, 40, true, 35},
        {{}, 41, true, 36},
        {{}, 5, true, -1},
        {row0, 35, true, 5},       // up skipping empty rows
        {row0, 41, true, 6},
        {{12, 14}, 23, true, 12},  // the lower side first
        {{14}, 23, true, 14},
        {{9}, 10, false, -1},      // rows below without a key
    };
    for (const Case& c : cases) {
        if (c.available.empty()) {
            SetAllKeys();
        } else {
            std::fill(g_KbdKeyState, g_KbdKeyState + KBD_KEY_COUNT, KBD_UNAVAILABLE);
            for (const int32_t key : c.available) {
                g_KbdKeyState[key] = KBD_AVAILABLE;
            }
        }
        int32_t out = -1;
        const bool moved = c.up ? kbd_KeyAbove(c.from, &out) : kbd_KeyBelow(c.from, &out);
        EXPECT_EQ(moved, c.expected >= 0) << c.from << (c.up ? " up" : " down");
        // An expected -1 stands for a false return, not for a key, so the output is compared only
        // after a move.
        if (moved) {
            EXPECT_EQ(out, c.expected) << c.from << (c.up ? " up" : " down");
        }
    }
}

TEST_F(KeyboardKeys, LayoutBySetting)
{
    const std::pair<int32_t, const char*> settings[] = {
        {KBD_SETTING_QWERTY, KBD_LAYOUT_QWERTY},
        {KBD_SETTING_ALPHABETICAL, KBD_LAYOUT_ALPHABETICAL},
        {KBD_SETTING_LETTER_SELECTOR, KBD_LAYOUT_ALPHABETICAL},
    };
    for (const auto& [setting, layout] : settings) {
        kbd_SelectLayoutFor(setting);
        EXPECT_STREQ(g_KbdLayout, layout) << setting;
    }
    // The QWERTY layout's apostrophe key (29) continues a name with one.
    kbd_SelectLayoutFor(KBD_SETTING_QWERTY);
    std::strcpy(g_KbdTypedText[0], "L");
    std::vector<int32_t> result;
    kbd_BuildKeysFolded(0, &page, {"L'Aquila"}, result, 1);
    // Only the apostrophe follows L in this name, and the rescan leaves delete off, so key 29 is
    // the first one found.
    EXPECT_EQ(kbd_FirstAvailableKey(), 29);
}

TEST_F(KeyboardKeys, SidewaysMovesAndRows)
{
    SetAllKeys();
    EXPECT_EQ(kbd_KeyLeftOf(0), -1);
    EXPECT_EQ(kbd_KeyRightOf(41), -1);
    EXPECT_EQ(kbd_KeyRightOf(40), 41);
    EXPECT_EQ(kbd_KeyLeftOf(10), 9) << "left runs on into the row above";
    SetKeys({3, 38});
    // Sideways moves treat the keys as one run from 0 to 41 and skip unavailable ones, so a single
    // step can cross several rows.
    EXPECT_EQ(kbd_KeyLeftOf(38), 3);
    EXPECT_EQ(kbd_KeyRightOf(3), 38);
    EXPECT_EQ(kbd_KeyRightOf(38), -1);
    EXPECT_EQ(kbd_FirstAvailableKey(), 3);
    EXPECT_EQ(kbd_LastAvailableKey(), 38);

    // For real keys the row is the key divided by ten. The values that mean no key, 42 and -1, get
    // row 5 instead of the 4 and 0 that division would give.
    const std::pair<int32_t, int32_t> rows[] = {{0, 0}, {9, 0}, {10, 1}, {29, 2}, {39, 3}, {40, 4}, {41, 4}, {42, 5}, {-1, 5}};
    for (const auto& [key, row] : rows) {
        EXPECT_EQ(kbd_RowOfKey(key), row) << key;
    }
    SetKeys({40});
    // Key 41 is itself unavailable, so its neighbour in row 4 is returned; row 0 has no available
    // key and gives -1.
    EXPECT_EQ(kbd_NearestAvailableInRow(41, 4), 40);
    EXPECT_EQ(kbd_NearestAvailableInRow(5, 0), -1);
}

}  // namespace

// The road program's texts: the ten tables against their sources (layout,
// the committed generated source, completeness, room, code page and fonts),
// the lookups by number, and the two small utilities of the same unit.
#include "road/core/lang_string.h"
#include "road/core/rvx_langtables.h"
#include "road/core/seconds_timer.h"
#include "road/core/tests/core_test_support.h"
#include "road/core/trim_spaces.h"
#include "tools/langtables/langtables.h"
#include "ui/fonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Both the text sources and the committed rvx_langtables.cpp are found under this folder, which is
// built from the test directory the build passes in.
const std::string kDataDir = std::string(K5_TEST_SOURCE_DIR) + "/../data";

struct Sources {
    LtSources sources;
    std::vector<std::vector<std::string>> tables;      // encoded, [language][number - 1]
};

// Reads and encodes the sources once, at the first call, and shares the result between the tests.
// A failure is reported only in the test that made this first call; later tests get the same
// incomplete object, so they depend on the checked access in the helpers below.
const Sources& Loaded()
{
    static const Sources loaded = [] {
        Sources s;
        std::string error;
        // The || stops at the first failure, so nothing is encoded from sources that could not be
        // read.
        if (!lt_ReadSources(kDataDir, &s.sources, &error, lt_RoadSet) ||
            !lt_EncodeTables(s.sources, &s.tables, &error, lt_RoadSet)) {
            ADD_FAILURE() << error;
        }
        return s;
    }();
    return loaded;
}

// Text numbers start at 1, hence n - 1 here and in Encoded. at() throws when loading left a list
// short, which fails the test instead of reading past the end.
const LtEnglishText& English(int n) { return Loaded().sources.english.at(n - 1); }
const std::string& Encoded(int language, int n) { return Loaded().tables.at(language).at(n - 1); }
std::string Name(int language) { return lt_RoadSet.language[language].file; }

// Splits a table into its texts: each is one length byte followed by that many bytes, without a
// terminator. For 3 'o' 'n' 'e' 0 the offset goes 0, 4, 5, giving "one" and an empty text.
std::vector<std::string> Walk(const uint8_t* table, uint32_t bytes)
{
    std::vector<std::string> texts;
    uint32_t at = 0;
    while (at < bytes) {
        texts.emplace_back(reinterpret_cast<const char*>(table + at + 1), table[at]);
        at += 1 + table[at];
    }
    // The last text must end exactly at the table's size; a wrong length byte along the way would
    // normally carry the offset past it.
    EXPECT_EQ(at, bytes);
    return texts;
}

TEST(RoadLanguageTables, TenTablesOf405TextsInLanguageOrder)
{
    const uint8_t* const named[RVX_LANGUAGES] = {RvxEnglishTable, RvxItalianTable, RvxFrenchTable, RvxGermanTable,
                                                 RvxSpanishTable, RvxDanishTable,  RvxDutchTable,  RvxFinnishTable,
                                                 RvxSwedishTable, RvxNorwegianTable};
    ASSERT_FALSE(Loaded().tables.empty());
    ASSERT_EQ(lt_RoadSet.texts, RVX_LANG_TEXTS);
    ASSERT_EQ(lt_RoadSet.languages, RVX_LANGUAGES);
    for (int language = 0; language < RVX_LANGUAGES; ++language) {
        EXPECT_EQ(rvx_LanguageTables[language], named[language]);
        const std::vector<std::string> texts = Walk(rvx_LanguageTables[language], rvx_LanguageTableBytes[language]);
        // This has to be an ASSERT, because the loop below indexes texts up to RVX_LANG_TEXTS.
        ASSERT_EQ(texts.size(), static_cast<size_t>(RVX_LANG_TEXTS)) << Name(language);
        for (int n = 1; n <= RVX_LANG_TEXTS; ++n) {
            ASSERT_EQ(texts[n - 1], Encoded(language, n)) << Name(language) << " text " << n;
        }
    }
    // Text 1 of every language as the tables were first given it.
    const char* const address[] = {"ADDRESS", "INDIRIZ", "ADRESSE", "ADRESSE", "DIRECCI",
                                   "ADRESSE", "ADRES",   "OSOITE",  "ADRESS",  "ADRESSE"};
    for (int language = 0; language < RVX_LANGUAGES; ++language) {
        EXPECT_EQ(Encoded(language, 1), address[language]) << Name(language);
    }
    EXPECT_EQ(Encoded(0, 69), "Unnamed Road");
    EXPECT_EQ(Encoded(0, 313), "Unnamed Ski Trail");
    EXPECT_EQ(Encoded(0, 401), "REFERENCE\xA0 ONLY.\xA0 ");
    EXPECT_EQ(Encoded(3, 173), "SYSTEMFEHLER!");
}

TEST(RoadLanguageTables, CommittedSourceIsTheGeneratorsOutput)
{
    const std::string committed = core_ReadFile(kDataDir + "/rvx_langtables.cpp");
    std::string generated, error;
    ASSERT_TRUE(lt_BuildSource(kDataDir, &generated, &error, lt_RoadSet)) << error;
    // Compared inside EXPECT_TRUE so that a difference prints the command to run and not two whole
    // source files.
    EXPECT_TRUE(committed == generated) << "road/core/data/rvx_langtables.cpp is out of date: run k5_langtables road "
                                           "road/core/data road/core/data/rvx_langtables.cpp";
}

// Every language writes every text the English table has; a text equal to
// the English one is kept on purpose (language-independent, or marked in
// the translation), and a text marked so is the English one.
TEST(RoadLanguageTables, EveryLanguageHasEveryText)
{
    const LtSources& s = Loaded().sources;
    for (int language = 1; language < RVX_LANGUAGES; ++language) {
        for (int n = 1; n <= RVX_LANG_TEXTS; ++n) {
            const LtEnglishText& en = English(n);
            const LtText& t = s.translations[language - 1][n - 1];
            SCOPED_TRACE(Name(language) + " text " + std::to_string(n) + " \"" + t.text + "\"");
            EXPECT_EQ(t.text.empty(), en.text.empty());
            // Passes when the texts differ, when both are empty, or when either side carries the
            // same mark. The next check covers the reverse: a translation marked same must not
            // differ from the English.
            EXPECT_TRUE(t.text != en.text || en.text.empty() || t.same || en.same) << "the English text, not marked";
            EXPECT_TRUE(!t.same || t.text == en.text) << "marked as the English text, which is \"" << en.text << "\"";
        }
        // The month names stay apart.
        std::set<std::string> months;
        for (int n = 373; n <= 384; ++n) {
            months.insert(Encoded(language, n));
        }
        // The set merges equal names, so two months shortened to the same letters would leave 11.
        // The encoded form is compared because that is what the tables hold.
        EXPECT_EQ(months.size(), 12u) << Name(language);
    }
}

// Collects the codes a font can draw. Code 0 supplies the blank glyph, and a code counts as
// drawable when its glyph pointer differs from that one; the pixels are not looked at.
std::set<int> DrawableCodes(int (*init)(GrFont*))
{
    GrFont font{};
    EXPECT_EQ(init(&font), 0);
    const uint8_t* blank = fnt_Glyph(&font, 0);
    // The blanks draw nothing on purpose.
    std::set<int> codes{' ', 0xA0};
    for (int c = 1; c < 256; ++c) {
        if (fnt_Glyph(&font, static_cast<uint8_t>(c)) != blank) {
            codes.insert(c);
        }
    }
    return codes;
}

TEST(RoadLanguageTables, EveryTextFitsItsRoomInTheLatinFonts)
{
    const std::set<int> fonts[] = {DrawableCodes(fnt_INIT_Quillarex06x11), DrawableCodes(fnt_INIT_Quillarex07x13),
                                   DrawableCodes(fnt_INIT_Quillarex09x15), DrawableCodes(fnt_INIT_Quillarex11x18)};
    for (int language = 0; language < RVX_LANGUAGES; ++language) {
        for (int n = 1; n <= RVX_LANG_TEXTS; ++n) {
            SCOPED_TRACE(Name(language) + " text " + std::to_string(n) + " \"" + Encoded(language, n) + "\"");
            // Room is measured in encoded bytes, so an accented letter counts as it is stored in
            // the table.
            EXPECT_LE(Encoded(language, n).size(), static_cast<size_t>(English(n).room));
            // The bytes must be unsigned: as a signed char 0xA0 would be -96, which is in none of
            // the sets.
            for (unsigned char b : Encoded(language, n)) {
                for (const std::set<int>& font : fonts) {
                    EXPECT_TRUE(font.count(b)) << "byte " << int{b};
                }
            }
        }
    }
}

class LangString : public ::testing::Test {
protected:
    // The language is a global, so it goes back to English here before another test looks up a
    // text.
    void TearDown() override { core_TestLanguage = 0; }
};

TEST_F(LangString, TextsByNumberInTheCurrentLanguage)
{
    EXPECT_STREQ(get_lang_string(173), "FATAL ERROR !");
    char* buffer = get_lang_string(1);
    EXPECT_STREQ(buffer, "ADDRESS");
    // Outside 1-405 the buffer keeps its text.
    EXPECT_EQ(get_lang_string(0), buffer);
    EXPECT_STREQ(buffer, "ADDRESS");
    EXPECT_STREQ(get_lang_string(406), "ADDRESS");
    EXPECT_STREQ(get_lang_string(-1), "ADDRESS");
    // 169 and 405 are valid numbers of empty texts, so the buffer is emptied, unlike after the
    // refused numbers above.
    EXPECT_STREQ(get_lang_string(169), "");
    EXPECT_STREQ(get_lang_string(405), "");
    EXPECT_STREQ(get_lang_string(404), "ASSOCIATED WITH ITS USE.");
    // One shared buffer, whichever language.
    core_TestLanguage = 3;
    EXPECT_EQ(get_lang_string(1), buffer);
    EXPECT_STREQ(buffer, "ADRESSE");
    core_TestLanguage = 9;
    EXPECT_STREQ(get_lang_string(384), "Des");
    // The valid languages are 0 to 9. Outside them the buffer still holds "Des" from the last
    // lookup in language 9.
    for (int16_t outside : {int16_t{-1}, int16_t{10}, int16_t{300}}) {
        core_TestLanguage = outside;
        EXPECT_STREQ(get_lang_string(1), "Des") << outside;
    }
}

TEST(TableString, WalksAnyTableOfCountedTexts)
{
    // The length is given because the zero byte of the empty text would otherwise end the literal:
    // 4 + 1 + 6 = 11 bytes.
    std::string table("\003one\000\005three", 11);
    table += static_cast<char>(255);
    table += std::string(255, 'z');
    const auto* bytes = reinterpret_cast<const uint8_t*>(table.data());
    char buffer[LANG_STRING_BUFFER];
    // Filling with 'x' exposes a missing terminator, and the zero in the last byte keeps the
    // string comparisons inside the buffer.
    std::memset(buffer, 'x', sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    EXPECT_EQ(get_table_string(4, 1, bytes, buffer), buffer);
    EXPECT_STREQ(buffer, "one");
    EXPECT_STREQ(get_table_string(4, 2, bytes, buffer), "");
    EXPECT_STREQ(get_table_string(4, 3, bytes, buffer), "three");
    // The longest text and its terminator fill the buffer.
    EXPECT_EQ(std::string(get_table_string(4, 4, bytes, buffer)), std::string(255, 'z'));
    EXPECT_STREQ(get_table_string(4, 5, bytes, buffer), std::string(255, 'z').c_str());
    EXPECT_STREQ(get_table_string(3, 4, bytes, buffer), std::string(255, 'z').c_str());
    EXPECT_STREQ(get_table_string(4, 0, bytes, buffer), std::string(255, 'z').c_str());
}

// The timer takes a plain function as its clock, so the fake time has to live outside the test.
int64_t gNow = 0;
int64_t FakeClock() { return gNow; }

TEST(SecondsTimer, StartsAtTheFirstQueryAndCountsWholeSeconds)
{
    timer_set_clock(FakeClock);
    gNow = 1000;
    SECONDS_TIMER timer;
    EXPECT_FALSE(timer_elapsed(timer, 5));
    EXPECT_TRUE(timer.started);
    EXPECT_EQ(timer.startTime, 1000);
    gNow = 1004;
    // 1004 - 1000 is 4, still short of 5; at 1005 the difference reaches 5 and counts as elapsed.
    // The timer does not restart itself, so it also answers true at 1100.
    EXPECT_FALSE(timer_elapsed(timer, 5));
    gNow = 1005;
    EXPECT_TRUE(timer_elapsed(timer, 5));
    gNow = 1100;
    EXPECT_TRUE(timer_elapsed(timer, 5));
    EXPECT_EQ(timer.currentTime, 1100);
    // Reset: the next query starts it again.
    timer_reset(timer);
    EXPECT_FALSE(timer_elapsed(timer, 5));
    EXPECT_FALSE(timer_elapsed(timer, 5));
    gNow = 1105;
    EXPECT_TRUE(timer_elapsed(timer, 5));
    // Zero seconds have passed at once after the start.
    SECONDS_TIMER other;
    // The first query only records the start and answers false, even for zero seconds.
    EXPECT_FALSE(timer_elapsed(other, 0));
    EXPECT_TRUE(timer_elapsed(other, 0));
    // Null brings back the real clock, which the last checks read and later tests need.
    timer_set_clock(nullptr);
    SECONDS_TIMER real;
    EXPECT_FALSE(timer_elapsed(real, 60));
    EXPECT_GT(real.startTime, 1600000000);
}

TEST(TrimLeadingSpaces, RemovesOnlyBlanks)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"   Main Street", "Main Street"}, {"\tMain", "\tMain"}, {" \t x", "\t x"},
        {"Main  ", "Main  "},              {"   ", ""},           {"", ""},
    };
    // Each case runs through both overloads, on a char array and on a std::string. Trimming stops
    // at the first character that is not a space, so " \t x" keeps its tab and the space after it.
    for (const auto& c : cases) {
        char text[32];
        std::strcpy(text, c.in);
        trim_leading_spaces(text);
        EXPECT_STREQ(text, c.out) << "\"" << c.in << "\"";
        std::string s = c.in;
        trim_leading_spaces(s);
        EXPECT_EQ(s, c.out) << "\"" << c.in << "\"";
    }
    // The cast selects the char* overload. No check follows, since returning from a null text is
    // the whole expectation.
    trim_leading_spaces(static_cast<char*>(nullptr));
}

} // namespace

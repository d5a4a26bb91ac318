// The description language and its lookups: table walks, system texts,
// class names, value texts, texts by id, attribute names and object texts.
#include "chart/xp/tests/xp_fixture.h"

#include "chart/chart_status.h"
#include "chart/xp/tests/xp_chart_fixture.h"
#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_utils.h"

#include <atomic>
#include <cstring>
#include <set>
#include <thread>

using namespace xptest;

namespace {

// Turns a null text into a printable word, since building a std::string from a null pointer is
// undefined.
std::string orNone(const char* text) { return text ? text : "(none)"; }

} // namespace

// The current language lives in global tables that these tests switch. Tests that expect English
// without setting it depend on English being current when they begin.
class XpLookups : public XpTest {};

TEST_F(XpLookups, SetLanguageInstallsOneOfFiveSets)
{
    // Only the low byte of the code selects the set: 0x103 gives 3, and -1 gives 255, which like 5
    // and 9 falls back to set 0.
    const struct {
        int32_t code;
        int set;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {9, 0}, {255, 0}, {0x103, 3}, {-1, 0}};
    for (const auto& c : cases) {
        // Unknown codes succeed too, so a caller cannot tell from the status that the fallback was
        // installed.
        EXPECT_EQ(xp_SetLanguage(c.code), KTX_SUCCESS);
        // The four pointers are separate atomics, and all of them have to name the same set;
        // otherwise words of one language would be joined by the phrase rules of another.
        EXPECT_EQ(xp_CurrentTable.load(), kLanguageSets[c.set].words) << c.code;
        EXPECT_EQ(xp_CurrentAttributeTable.load(), kLanguageSets[c.set].attributes) << c.code;
        EXPECT_EQ(xp_CurrentSystemTextResourcesTable.load(), kLanguageSets[c.set].system) << c.code;
        EXPECT_EQ(pfPhraseConstr.load(), kLanguageSets[c.set].constructors) << c.code;
    }
}

TEST_F(XpLookups, TableWalksStayInsideTheirTables)
{
    for (int32_t language : kLanguages) {
        xp_SetLanguage(language);
        EXPECT_EQ(Counted(xp_GetLangString(1)), ".");
        // Strings are numbered from 1, so 0 is as far outside the table as a negative number, and
        // both give null.
        EXPECT_EQ(xp_GetLangString(0), nullptr);
        EXPECT_EQ(xp_GetLangString(-1), nullptr);
        // The last string is present but empty, which differs from the null returned one number
        // later.
        EXPECT_EQ(Counted(xp_GetLangString(199)), "");
        EXPECT_EQ(xp_GetLangString(200), nullptr);
        // 272 cut to its low byte would be 16, a valid number. Null shows that the table walk uses
        // the whole number, unlike the language code.
        EXPECT_EQ(xp_GetLangString(256 + 16), nullptr);
        EXPECT_EQ(xp_GetLangAttributeString(263), nullptr);
        // The limit comes from the English table but is applied in each language, so the check
        // holds only while no other system table is longer.
        EXPECT_EQ(xp_GetLangSystemTextResourcesString(xp_EnglishSystemTextResourcesTable.count + 1), nullptr);
    }
    xp_SetLanguage(XP_LANG_ENGLISH);
    EXPECT_EQ(Counted(xp_GetLangAttributeString(73)), "Colour");
    EXPECT_EQ(Counted(xp_GetLangSystemTextResourcesString(2)), "Data not available");
}

TEST_F(XpLookups, CountedStringsBecomeTerminatedWhenTheyFit)
{
    std::string fifty(50, 'x');
    std::vector<uint8_t> counted(51, 'x');
    // The first byte holds the length; the text follows without a terminator.
    counted[0] = 50;
    char out[52];
    std::memset(out, '#', sizeof out);
    // Fifty characters and the terminator need 51 bytes. With room for 50 the call is refused
    // before anything is written, so the buffer keeps its filler.
    EXPECT_EQ(xp_NullEndedString(counted.data(), out, 50), XP_ERR_STRING_TOO_LONG);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(xp_NullEndedString(counted.data(), out, 51), KTX_SUCCESS);
    EXPECT_EQ(std::string(out), fifty);
    // The terminator went into out[50], the last byte of the room given; the byte after it must
    // stay untouched.
    EXPECT_EQ(out[51], '#');
    const uint8_t empty[] = {0};
    // An empty string still needs one byte of room, for its terminator.
    EXPECT_EQ(xp_NullEndedString(empty, out, 1), KTX_SUCCESS);
    EXPECT_STREQ(out, "");
}

TEST_F(XpLookups, SystemTextsByNumberAndByIndex)
{
    // The same table is reached in two ways: the index is one less than the string number, so
    // index 2 and number 3 both give "Unknown", and index -1 corresponds to number 0. A miss
    // yields the error text of the current language, not null.
    struct Case {
        int32_t language;
        int32_t number;  // string number
        int32_t index;   // system-text index
        const char* byNumber;
        const char* byIndex;
    } cases[] = {
        // The empty-list row of the information box reads string 2, the
        // details box string 3 ("Unknown"), the rocks rule index 1408.
        {XP_LANG_ENGLISH, 2, 1408, "Data not available", "Rocks"},
        {XP_LANG_ENGLISH, 3, 2, "Unknown", "Unknown"},
        {XP_LANG_FRENCH, 2, 1408, "Donnée non disponible", "Rochers"},
        {XP_LANG_FRENCH, 3, 2, "Inconnu", "Inconnu"},
        {XP_LANG_SPANISH, 2, 1408, "Datos no disponibles", "Rocas"},
        {XP_LANG_GERMAN, 3, 1408, "Unbekannt", "Felsen"},
        {XP_LANG_ITALIAN, 2, 1408, "Nessun dato disponibile", "Scogli"},
        // Outside the tables: the error text.
        {XP_LANG_ENGLISH, 0, -1, "ERROR TEXT (ENGLISH)", "ERROR TEXT (ENGLISH)"},
        {XP_LANG_GERMAN, 5000, 2777, "Fehlerbeschreibung (Deutsch)", "Fehlerbeschreibung (Deutsch)"},
        {XP_LANG_ENGLISH, 1, 801, "ERROR TEXT (ENGLISH)", "White"},
    };
    for (const Case& c : cases) {
        xp_SetLanguage(c.language);
        EXPECT_EQ(std::string(xp_GetLangSystemTextResourcesTerminatedString(c.number)), L1(c.byNumber));
        EXPECT_EQ(std::string(xp_ch2_GetResourceTextSystem(c.index)), L1(c.byIndex));
    }
}

TEST_F(XpLookups, ClassNames)
{
    // 0x10E is 270, whose low byte is 14. Note the two kinds of miss: 218 has a text of its own,
    // "Unknown code", while gaps such as 160 and codes from 219 on give the error text.
    struct Case {
        int32_t language;
        int32_t code;
        const char* name;
    } cases[] = {
        {XP_LANG_ENGLISH, 14, "Lateral buoy"},
        {XP_LANG_FRENCH, 14, "Bouée latérale"},
        {XP_LANG_ENGLISH, 0x10E, "Lateral buoy"},  // the low byte counts
        {XP_LANG_ENGLISH, 200, "Addresses"},
        {XP_LANG_ENGLISH, 0, "Invalid feature"},
        {XP_LANG_ENGLISH, 159, "Wreck"},
        {XP_LANG_ENGLISH, 217, "Valley Bottom"},
        {XP_LANG_ENGLISH, 218, "Unknown code"},
        {XP_LANG_GERMAN, 71, "Leuchtfeuer"},
        {XP_LANG_ITALIAN, 143, "Miraglio"},
        {XP_LANG_SPANISH, 200, "Direcciones"},
        // Codes without names.
        {XP_LANG_ENGLISH, 160, "ERROR TEXT (ENGLISH)"},
        {XP_LANG_ENGLISH, 178, "ERROR TEXT (ENGLISH)"},
        {XP_LANG_FRENCH, 199, "ERREUR DANS LE TEXTE (FRANÇAIS)"},
        {XP_LANG_ENGLISH, 219, "ERROR TEXT (ENGLISH)"},
        {XP_LANG_ENGLISH, 255, "ERROR TEXT (ENGLISH)"},
    };
    for (const Case& c : cases) {
        xp_SetLanguage(c.language);
        EXPECT_EQ(std::string(xp_ch2_GetS57CodeTextShortDescription(c.code)), L1(c.name))
            << kLanguageNames[c.language] << " " << c.code;
    }
    for (int32_t language : kLanguages) {
        xp_SetLanguage(language);
        for (int32_t code : {0, 1, 14, 71, 159, 200, 214, 218}) {
            // EXPECT_STREQ treats null and "" as different, so the detailed description must be an
            // empty string that callers can print, even for code 0.
            EXPECT_STREQ(xp_ch2_GetS57CodeTextDetailedDescription(code), "") << code;
        }
    }
}

TEST_F(XpLookups, EnumeratedValueTexts)
{
    // 254 and 255 are answered with general texts instead of the attribute's own. COLOUR ends at
    // 13, so 14 gives null, as does 0; callers must be ready for null here, unlike with class
    // names.
    struct Case {
        int32_t language;
        uint16_t code;
        uint8_t value;
        const char* text;  // null for none
    } cases[] = {
        {XP_LANG_ENGLISH, COLOUR, 3, "Red"},
        {XP_LANG_FRENCH, COLOUR, 3, "Rouge"},
        {XP_LANG_ENGLISH, COLOUR, 1, "White"},
        {XP_LANG_ENGLISH, COLOUR, 13, "Pink"},
        {XP_LANG_ENGLISH, COLOUR, 254, "Data not available"},
        {XP_LANG_ITALIAN, COLOUR, 254, "Nessun dato disponibile"},
        {XP_LANG_ENGLISH, COLOUR, 255, "Unknown"},
        {XP_LANG_ENGLISH, BCNSHP, 1, "Stake, pole, perch, post"},
        {XP_LANG_ENGLISH, COLOUR, 0, nullptr},
        {XP_LANG_ENGLISH, BURDEP, 3, nullptr},       // kind 'J'
        {XP_LANG_ENGLISH, 300, 3, nullptr},          // not in the table
        {XP_LANG_ENGLISH, 158, 3, nullptr},          // own attribute without value texts
        // Values past the attribute's own texts would name another's.
        {XP_LANG_ENGLISH, COLOUR, 14, nullptr},
        {XP_LANG_ENGLISH, BCNSHP, 8, nullptr},
        {XP_LANG_ENGLISH, 71, 7, nullptr},           // CATZOC has six values; the gap after it is empty
    };
    for (const Case& c : cases) {
        xp_SetLanguage(c.language);
        // The value is widened to int for the message, because a uint8_t would be printed as a
        // character.
        EXPECT_EQ(orNone(xp_ch2_GetAttributeEnumText(c.code, c.value)), c.text ? L1(c.text) : "(none)")
            << c.code << " " << int{c.value};
    }
}

TEST_F(XpLookups, SystemTextsByIdCopyTheRoomAndATerminator)
{
    uint8_t out[16];
    std::memset(out, '#', sizeof out);
    // On entry the length is the number of characters allowed, without the terminator. Three
    // characters therefore write four bytes, and a buffer must be one byte larger than the length
    // passed in.
    int32_t length = 3;
    EXPECT_EQ(xp_ch2_GetResourceText(2, nullptr, out, &length), CH2_SYSTEM_TEXT);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), std::string("Unk\0", 4));
    EXPECT_EQ(out[4], '#');
    // More than the 16 bytes of the buffer, which works only because the text is short: "Unknown"
    // takes 8 bytes with its terminator. On return the length is the 7 characters copied.
    length = 100;
    EXPECT_EQ(xp_ch2_GetResourceText(2, nullptr, out, &length), CH2_SYSTEM_TEXT);
    EXPECT_EQ(length, 7);
    EXPECT_STREQ(reinterpret_cast<char*>(out), "Unknown");
    // The text is looked up in the language current at the call, so the same id now answers in
    // French.
    xp_SetLanguage(XP_LANG_FRENCH);
    length = 100;
    EXPECT_EQ(xp_ch2_GetResourceText(2, nullptr, out, &length), CH2_SYSTEM_TEXT);
    EXPECT_STREQ(reinterpret_cast<char*>(out), "Inconnu");
}

// The chart-draw task asks for ids 0-8 while the front end uses the result
// buffers: the texts by id take no shared buffer, and each answer is the
// text of one of the languages the front end switches between.
TEST_F(XpLookups, TextsByIdNeedNoSharedBuffer)
{
    const std::string colour = xp_ch2_GetResourceTextSystem(801);
    uint8_t out[64];
    int32_t length = 63;
    xp_ch2_GetResourceText(1, nullptr, out, &length);
    EXPECT_EQ(std::string(xp_ch2_GetResourceTextSystem(801)), colour);

    // The accepted answers are gathered before the thread starts and only read afterwards, so the
    // set needs no lock. They must cover the languages 0 to 4 that the loop below switches
    // between.
    std::set<std::string> answers;
    for (int32_t language : kLanguages) {
        xp_SetLanguage(language);
        answers.insert(xp_ch2_GetResourceTextSystem(XP_TEXT_NO_DATA));
    }
    std::atomic<bool> stop{false};
    std::atomic<int> strange{0};
    std::thread draw([&] {
        uint8_t text[64];
        while (!stop.load()) {
            // The call overwrites the length with the number of characters copied, so the room is
            // set anew in each round; 63 leaves the last byte of the buffer for the terminator.
            int32_t room = 63;
            xp_ch2_GetResourceText(XP_TEXT_NO_DATA, nullptr, text, &room);
            // A text cut short or mixed from two languages would not be in the set. Such answers
            // are counted here and judged in the main thread after the join.
            if (!answers.count(reinterpret_cast<char*>(text))) {
                ++strange;
            }
        }
    });
    // While the other thread reads, this one keeps switching the language and running the lookups
    // for class names and value texts.
    for (int i = 0; i < 2000; ++i) {
        xp_SetLanguage(i % 5);
        xp_ch2_GetS57CodeTextShortDescription(14);
        xp_ch2_GetAttributeEnumText(COLOUR, 3);
    }
    // The flag must be set before the join, or the thread would loop for ever and the join never
    // return.
    stop = true;
    draw.join();
    EXPECT_EQ(strange.load(), 0);
}

TEST_F(XpLookups, AttributeNames)
{
    // Up to 243 a name is string code + 1: code 72 reads string 73, "Colour". Code 244 reads
    // string 247. Codes without a name give an empty string, neither null nor the error text.
    struct Case {
        int32_t language;
        uint16_t code;
        const char* name;
    } cases[] = {
        {XP_LANG_ENGLISH, 1, "Beacon shape"},
        {XP_LANG_ENGLISH, 72, "Colour"},
        {XP_LANG_ENGLISH, 109, "Object name"},
        {XP_LANG_FRENCH, 72, "Couleur"},
        {XP_LANG_GERMAN, 109, "Objektname"},
        // Fifty characters fit the buffer.
        {XP_LANG_ENGLISH, 152, "Abbreviate characteristic for a  navigational aids"},
        {XP_LANG_ENGLISH, 242, "Unit of Mesurement"},
        {XP_LANG_ENGLISH, 243, "Length"},
        // From 244 on the names stand three strings on: after "Route" and "Trail".
        {XP_LANG_ENGLISH, 244, "Number of Spans"},
        {XP_LANG_ENGLISH, 245, "Overhead Clearance "},
        {XP_LANG_ENGLISH, 254, "Fauna"},
        {XP_LANG_ENGLISH, 255, "Route Name"},
        {XP_LANG_ENGLISH, 256, "Traveling Information"},
        {XP_LANG_ENGLISH, 257, "Category of Marker"},
        {XP_LANG_ENGLISH, 0, ""},
        {XP_LANG_ENGLISH, 258, ""},
        {XP_LANG_ENGLISH, 1000, ""},
    };
    for (const Case& c : cases) {
        xp_SetLanguage(c.language);
        EXPECT_EQ(std::string(xp_GetExtendS57AttributeEncodingText(c.code)), L1(c.name)) << c.code;
    }
    // The route centre lines' heading is string 245.
    EXPECT_EQ(Counted(xp_GetLangAttributeString(245)), "Route");
}

// Object texts from the chart family of the object's class.
class XpObjectTexts : public XpChartTest {};

TEST_F(XpObjectTexts, TextsComeFromTheFamilyOfTheClass)
{
    // The ids start above 8, because lower ones never reach the chart's texts.
    LoadTexts({{10, "Keel Rock"}, {11, "Fl(2)R.6s"}});

    char out[XP_TEXT_ROOM];
    EXPECT_EQ(xp_GetResourceText(BOYLAT, 10, out), KTX_SUCCESS);
    EXPECT_STREQ(out, "Keel Rock");
    EXPECT_EQ(xp_GetResourceText(LIGHTS, 11, out), KTX_SUCCESS);
    EXPECT_STREQ(out, "Fl(2)R.6s");
    // A missing id also empties the output, which still held the light's text, so a caller that
    // ignores the status shows nothing rather than the previous text.
    EXPECT_EQ(xp_GetResourceText(BOYLAT, 12, out), CH2_TEXT_NOT_FOUND);
    EXPECT_STREQ(out, "");
    // Ids 0-8 are system texts of the description language.
    xp_SetLanguage(XP_LANG_GERMAN);
    // The class is still the buoy's, but for a system id it has no influence: the text comes from
    // the German table, with its own status.
    EXPECT_EQ(xp_GetResourceText(BOYLAT, 2, out), CH2_SYSTEM_TEXT);
    EXPECT_STREQ(out, "Unbekannt");
    // No port-services guide and no panoramic photos are bound.
    std::strcpy(out, "stale");
    // Id 10 exists in the loaded texts, so an empty result shows that the class decides where to
    // look and that there is no fallback to "Keel Rock". The stale content proves that the output
    // was written.
    xp_GetResourceText(214, 10, out);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "stale");
    xp_GetResourceText(215, 10, out);
    EXPECT_STREQ(out, "");
}

// The phrase constructors of the five languages over entries built by
// hand, with object names from a chart written by the chart writer.
#include "chart/xp/tests/xp_fixture.h"

#include "chart/xp/tests/xp_chart_fixture.h"
#include "chart/xp/xp_phrase.h"

#include <cstring>
#include <functional>

using namespace xptest;

namespace {

// These ids tie an entry's OBJNAM value to the text that SetUp loads under the same number. An
// entry holds just the id, so a name appears in a phrase only if both sides agree.
constexpr uint16_t kNameX = 10;
constexpr uint16_t kLongName = 11;

// Colours 3 and 1 read "red-white" and shape 2 reads "can, i.e. cylindrical shape". With named
// false the OBJNAM slot is left out altogether, so the phrase ends without a quoted name.
Entry lateralBuoy(bool named)
{
    Entry e;
    e.Object(BOYLAT).List(COLOUR, {3, 1}).Enum(BOYSHP, 2);
    if (named) {
        e.TextId(OBJNAM, kNameX);
    }
    return e;
}

// The shape is stored in front of the colours, the reverse of lateralBuoy, yet the phrase starts
// with the colour: topmark({3}, 1) gives "red topmark; shape: cone, point up."
Entry topmark(std::initializer_list<uint8_t> colours, uint8_t shape)
{
    Entry e;
    e.Object(TOPMAR).Enum(TOPSHP, shape).List(COLOUR, colours);
    return e;
}

// A negative category leaves the CATFOG slot out, which is not the same as a category without a
// word: -1 makes slot 9 write nothing, while 11 makes it write "fog signal".
Entry fogSignal(int category)
{
    Entry e;
    e.Object(FOGSIG);
    if (category >= 0) {
        e.Enum(CATFOG, static_cast<uint8_t>(category));
    }
    return e;
}

// Quadrant 1 reads North and 3 South; the beacon rows below use 2 for East and 4 for West. A value
// such as 7 has no word, and the phrase then starts with the space that would follow it.
Entry cardinalBuoy(uint8_t quadrant)
{
    Entry e;
    e.Object(BOYCAR).Enum(CATCAM, quadrant);
    return e;
}

} // namespace

// Object names from the chart's texts.
class XpPhrases : public XpChartTest {
protected:
    void SetUp() override
    {
        XpChartTest::SetUp();
        // The 300 letters are more than the 255 characters a fragment may hold, so a phrase
        // quoting this name is sure to be cut.
        LoadTexts({{kNameX, "X"}, {kLongName, std::string(300, 'N')}});
    }

    // The fragment of slot k in the language, through the current table.
    static std::string Fragment(int32_t language, int slot, const Entry& entry)
    {
        // The language is set before the table is loaded, so the constructor called belongs to
        // this language. It is not put back afterwards, so a later call must set its own.
        xp_SetLanguage(language);
        char out[XP_PHRASE_ROOM];
        std::memset(out, '#', sizeof out);
        // The terminator in the last byte keeps the string bounded even if the constructor writes
        // nothing; such a fragment would come back as a run of '#'. The search below fails if the
        // last byte was overwritten and no other terminator was written.
        out[XP_PHRASE_ROOM - 1] = '\0';
        pfPhraseConstr.load()[slot](entry.get(), out);
        // ASSERT cannot stand here, because it returns without a value and so needs a void
        // function. EXPECT records the failure and goes on.
        EXPECT_NE(std::memchr(out, '\0', sizeof out), nullptr);
        return out;
    }
};

TEST_F(XpPhrases, SentencesOfTheFiveLanguages)
{
    // White and red, flashing, 5 seconds, 10 miles. Each slot takes its own part of this one
    // entry: 3 names everything, 4 drops the range, 5 the period, 6 both, and 18 the colours as
    // well. Slot 19 says "fixed" although the character here is flashing, so choosing a slot that
    // suits the light is left to the caller.
    const Entry light = Lights({1, 3}, 2, 5, 10);
    // A period is shown with at most one decimal, and a whole number without any: 2.5 stays "2.5",
    // 3.0 becomes "3" and 12.25 becomes "12.3". In Lights an empty colour list stands for a light
    // without colour, and -1 for a missing period.
    struct Case {
        // Besides choosing the table, this value indexes kLanguageNames in the failure message.
        int32_t language;
        // The index into the constructor table. The number has the same meaning in each language,
        // so rows of different languages can be compared by slot.
        int slot;
        // The entry is held by value, so rows built from the shared light each have a copy of
        // their own.
        Entry entry;
        // Spaces count in the comparison. A value without a word leaves its separators behind:
        // character 22 gives "white  light" with two spaces, and the German slot 18 ends in a
        // space. A colour without a word is dropped together with its hyphen, so {14, 1, 200}
        // gives plain "white".
        const char* fragment;
    } cases[] = {
        {XP_LANG_ENGLISH, 3, light, "white-red flashing light with a period of 5 seconds and a range of 10 miles"},
        {XP_LANG_FRENCH, 3, light,
         "un feu à éclats blanc-rouge avec une période de 5 secondes et une portée de 10 milles"},
        {XP_LANG_SPANISH, 3, light, "una luz de destellos blanca-roja con periodo de 5 segundos y alcance de 10 millas"},
        {XP_LANG_GERMAN, 3, light, "weissem-rotem Blitzfeuer alle 5 Sekunden sichtbar auf 10 Meilen"},
        {XP_LANG_ITALIAN, 3, light, "luce lampeggiante bianca-rossa di periodo 5 secondi e portata 10 miglia"},
        {XP_LANG_FRENCH, 4, light, "un feu à éclats blanc-rouge avec une période de 5 secondes"},
        {XP_LANG_ENGLISH, 5, light, "white-red flashing light with a range of 10 miles"},
        {XP_LANG_GERMAN, 5, light, "weissem-rotem Blitzfeuer sichtbar auf 10 Meilen"},
        {XP_LANG_ITALIAN, 5, light, "luce lampeggiante bianca-rossa di portata 10 miglia"},
        {XP_LANG_ENGLISH, 6, light, "white-red flashing light"},
        {XP_LANG_SPANISH, 6, light, "una luz de destellos blanca-roja"},
        {XP_LANG_SPANISH, 18, light, "una luz de destellos"},
        {XP_LANG_FRENCH, 19, light, "un feu fixe"},
        {XP_LANG_ITALIAN, 19, light, "luce fissa"},
        {XP_LANG_ENGLISH, 4, Lights({1}, 2, 2.5), "white flashing light with a period of 2.5 seconds"},
        {XP_LANG_ENGLISH, 4, Lights({1}, 2, 3.0), "white flashing light with a period of 3 seconds"},
        {XP_LANG_ENGLISH, 4, Lights({1}, 2, 12.25), "white flashing light with a period of 12.3 seconds"},
        // Fixed lights.
        {XP_LANG_ENGLISH, 7, Lights({3}, 1, -1, 12), "red fixed light with a range of 12 miles"},
        {XP_LANG_FRENCH, 7, Lights({3}, 1, -1, 12), "un feu fixe rouge avec une portée de 12 milles"},
        {XP_LANG_GERMAN, 7, Lights({1}, 1, -1, 12), "weisses Festfeuer sichtbar auf 12 Meilen"},
        {XP_LANG_ITALIAN, 8, Lights({4}, 1), "luce fissa verde"},
        {XP_LANG_ENGLISH, 8, Lights({4}, 1), "green fixed light"},
        // Lights without colour.
        {XP_LANG_ENGLISH, 17, Lights({}, 8, 4), "occulting light with a period of 4 seconds"},
        {XP_LANG_GERMAN, 17, Lights({}, 2, 4), "Blitzfeuer alle 4 Sekunden"},
        {XP_LANG_ITALIAN, 17, Lights({}, 2, 4), "luce lampeggiante di periodo 4 secondi"},
        {XP_LANG_GERMAN, 18, Lights({}, 2), "Blitzfeuer "},
        {XP_LANG_ENGLISH, 18, Lights({}, 2), "flashing light"},
        {XP_LANG_ENGLISH, 18, Lights({}, 29), "fixed and alternating flashing light"},
        {XP_LANG_ENGLISH, 18, Lights({}, 25), "quick-flashing plus long flashing light"},
        {XP_LANG_FRENCH, 20, Lights({}, 0), "un feu"},
        {XP_LANG_GERMAN, 20, Lights({}, 0), "Feuer"},
        // Buoys and beacons.
        {XP_LANG_ENGLISH, 1, lateralBuoy(true), "red-white lateral buoy (can, i.e. cylindrical shape) \"X\""},
        {XP_LANG_FRENCH, 1, lateralBuoy(true), "bouée latérale (forme: cylindrique) rouge-blanche \"X\""},
        {XP_LANG_ENGLISH, 1, lateralBuoy(false), "red-white lateral buoy (can, i.e. cylindrical shape)"},
        {XP_LANG_GERMAN, 1, lateralBuoy(false), "rote-weisse Lateralboje (Form: zylindrisch)"},
        {XP_LANG_ITALIAN, 1, lateralBuoy(false), "boa laterale (forma cilindrica) rossa-bianca"},
        {XP_LANG_SPANISH, 1, lateralBuoy(false), "boya lateral (forma: cilíndrica) roja-blanca"},
        // Slot 2 names the class of slot 0.
        {XP_LANG_ENGLISH, 2, Entry().Object(BCNLAT).List(COLOUR, {4}).Enum(BCNSHP, 1),
         "green lateral beacon (stake, pole, perch or post)"},
        {XP_LANG_FRENCH, 2, Entry().Object(BCNLAT).List(COLOUR, {4}).Enum(BCNSHP, 1),
         "balise latérale (pieu, poteau ou perche) verte"},
        // Topmarks, fog signals, daymarks, cardinal marks.
        {XP_LANG_ENGLISH, 10, topmark({3}, 1), "red topmark; shape: cone, point up."},
        {XP_LANG_ENGLISH, 10, topmark({1, 2}, 188), "white-black topmark."},
        {XP_LANG_ENGLISH, 10, topmark({2}, 24), "black topmark; shape: triangle, point up."},
        {XP_LANG_SPANISH, 10, topmark({13}, 3), "marca de tope rosa; forma: esfera."},
        {XP_LANG_FRENCH, 10, topmark({3}, 1), "Voyant rouge; forme: cône, pointe en haut."},
        {XP_LANG_ITALIAN, 10, topmark({3}, 3), "Miraglio rosso; forma: sfera."},
        {XP_LANG_GERMAN, 10, topmark({3}, 11), "rotes Toppzeichen; Form: zwei Kegel, Grundfläche an Grundfläche."},
        {XP_LANG_ENGLISH, 9, fogSignal(10), "a horn as fog signal"},
        {XP_LANG_FRENCH, 9, fogSignal(10), "un signal de brume à corne"},
        {XP_LANG_GERMAN, 9, fogSignal(10), "einem Horn als Nebelsignal"},
        {XP_LANG_ENGLISH, 9, fogSignal(1), "an explosive fog signal"},
        {XP_LANG_ITALIAN, 9, fogSignal(7), "segnale da nebbia a campana"},
        {XP_LANG_ENGLISH, 21, fogSignal(-1), "fog signal"},
        {XP_LANG_ENGLISH, 11, Entry().Object(DAYMAR).List(COLOUR, {3, 4}).TextId(OBJNAM, kNameX),
         "red-green daymark \"X\""},
        {XP_LANG_FRENCH, 11, Entry().Object(DAYMAR).List(COLOUR, {3, 4}), "marque de jour rouge-verte"},
        {XP_LANG_ENGLISH, 12, cardinalBuoy(1), "North cardinal buoy"},
        {XP_LANG_SPANISH, 12, cardinalBuoy(1), "boya cardinal norte"},
        {XP_LANG_GERMAN, 12, cardinalBuoy(3), "Süd KardinalBoje"},
        {XP_LANG_ENGLISH, 13, Entry().Object(BCNCAR).Enum(CATCAM, 4).TextId(OBJNAM, kNameX),
         "West cardinal beacon \"X\""},
        {XP_LANG_ITALIAN, 13, Entry().Object(BCNCAR).Enum(CATCAM, 2), "meda cardinale est"},
        // Slot 0 and the joining words.
        {XP_LANG_ENGLISH, 0, lateralBuoy(false), "Lateral buoy"},
        {XP_LANG_FRENCH, 0, lateralBuoy(false), "Bouée latérale"},
        {XP_LANG_ENGLISH, 14, light, "having"},
        {XP_LANG_FRENCH, 14, light, "ayant"},
        {XP_LANG_GERMAN, 14, light, "mit"},
        {XP_LANG_ITALIAN, 14, light, "con"},
        {XP_LANG_ENGLISH, 15, light, "and"},
        {XP_LANG_GERMAN, 15, light, "mit"},
        {XP_LANG_ITALIAN, 15, light, "e"},
        {XP_LANG_SPANISH, 16, light, "."},
        // Values beyond their lists have no word.
        {XP_LANG_ENGLISH, 6, Lights({14, 1, 200}, 2), "white flashing light"},
        {XP_LANG_ENGLISH, 6, Lights({1}, 22), "white  light"},
        {XP_LANG_ENGLISH, 10, topmark({3}, 40), "red topmark."},
        {XP_LANG_ENGLISH, 10, topmark({0}, 1), "topmark; shape: cone, point up."},
        {XP_LANG_ENGLISH, 9, fogSignal(11), "fog signal"},
        {XP_LANG_ENGLISH, 12, cardinalBuoy(7), " cardinal buoy"},
        {XP_LANG_ENGLISH, 1, Entry().Object(BOYLAT).List(COLOUR, {3}).Enum(BOYSHP, 9), "red lateral buoy"},
    };
    for (const Case& c : cases) {
        // Fragment sets the language for each row, so the rows do not depend on their order.
        EXPECT_EQ(Fragment(c.language, c.slot, c.entry), L1(c.fragment)) << kLanguageNames[c.language] << " slot " << c.slot;
    }
}

// Without CATFOG slot 9 writes nothing at all, not even a terminator, so a caller must hand it a
// buffer that already holds a string. Slot 21 is the one that gives "fog signal" for such an
// entry.
TEST_F(XpPhrases, AFogSignalWithoutCategoryLeavesTheOutput)
{
    for (int32_t language : kLanguages) {
        xp_SetLanguage(language);
        // The buffer starts with a word rather than empty, so that a constructor which merely
        // cleared it would be noticed.
        char out[XP_PHRASE_ROOM] = "before";
        pfPhraseConstr.load()[9](fogSignal(-1).get(), out);
        EXPECT_STREQ(out, "before");
    }
}

// A long name or a long colour list is cut at 255 characters.
TEST_F(XpPhrases, FragmentsAreCutToTheirBuffer)
{
    Entry named;
    named.Object(BOYLAT).List(COLOUR, {3, 1}).Enum(BOYSHP, 2).TextId(OBJNAM, kLongName);
    // The head is 54 characters long, quote included, which leaves room for 201 of the 300
    // letters. The closing quote falls behind the cut and is missing from the result.
    const std::string head = "red-white lateral buoy (can, i.e. cylindrical shape) \"";
    EXPECT_EQ(Fragment(XP_LANG_ENGLISH, 1, named), head + std::string(255 - head.size(), 'N'));

    // Thirty-two colours overrun the buffer through the colour list itself. In German each is the
    // 13 letters of "magenta-rotem", so with 31 hyphens the list would need 447 characters.
    Entry many;
    many.Object(LIGHTS).Enum(LITCHR, 2).List(COLOUR, {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
                                                      12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12});
    // Slot 3 is the phrase with both period and range, so the entry carries them even though the
    // German text is cut long before it gets there.
    many.Real(SIGPER, 5).Real(VALNMR, 10);
    for (int32_t language : kLanguages) {
        const std::string fragment = Fragment(language, 3, many);
        EXPECT_EQ(fragment.size(), 255u) << kLanguageNames[language];
    }
    // The first 28 characters are two colours of 14 each, hyphen included. They show that the cut
    // takes the end of the phrase and leaves its start as it was.
    EXPECT_EQ(Fragment(XP_LANG_GERMAN, 3, many).substr(0, 28), "magenta-rotem-magenta-rotem-");
}

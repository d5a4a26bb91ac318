// The description rules and phrases over entries built by hand: the class
// rules, the lights table, the master-and-slave joins, the detail lines by
// storage type, and the rocks in five languages.
#include "chart/xp/tests/xp_fixture.h"

#include "chart/ch2_s57.h"
#include "chart/chart_status.h"
#include "chart/xp/xp_info.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_tables.h"
#include "chart/xp/xp_utils.h"

#include <string>

using namespace xptest;

namespace {

// Looks up an object class by its acronym. Classes and attributes are numbered separately, so one
// number can mean both, as 143 does for TOPMAR and VALSOU; the two lookups must not be exchanged.
uint16_t C(const char* acronym) { return GetS57CodeNumberFromText(acronym); }
// Looks up an attribute by its acronym, in a numbering of its own.
uint16_t A(const char* acronym) { return GetAttributeCodeNumberFromText(acronym); }

// The call succeeds even when no rule fits the entry; the text is then empty. An empty result
// therefore means "no rule" and not a failure.
std::string Describe(const Entry& e)
{
    char text[XP_DESCRIPTION_ROOM];
    int32_t abbreviation = 0;
    EXPECT_EQ(xp_GetNaturalLanguageString(e.get(), text, &abbreviation), KTX_SUCCESS);
    return text;
}

// The item is a slot of the entry and the element an index into a list value. The default -99
// chooses no element, so a list then gives its name with nothing behind it. The last argument, 1,
// asks for the attribute's name in front.
std::string Detail(const Entry& e, int32_t item, int32_t element = -99, KtxStatus expected = KTX_SUCCESS)
{
    char text[XP_DESCRIPTION_ROOM];
    EXPECT_EQ(xp_GetDetailedLanguageStrings(e.get(), item, element, text, 1), expected) << item;
    return text;
}

} // namespace

class XpRules : public XpTest {};

// A rule puts the values it finds in brackets behind the name, parted by commas, and leaves the
// brackets out when there are none. Some values replace the name instead: landmark category 3
// reads "Chimney". Others add nothing, such as water level 2 for a rock, where 5 adds "(awash)".
TEST_F(XpRules, SingleObjectsByTheirClassRule)
{
    struct Case {
        const char* what;
        Entry entry;
        std::string text;
    };
    const Case cases[] = {
        {"obstruction without category", Entry().Object(C("OBSTRN")), "Obstruction."},
        {"obstruction with category, sounding and water level",
         Entry().Object(C("OBSTRN")).Enum(A("CATOBS"), 1).Real(A("VALSOU"), 5.0, 2).Enum(A("WATLEV"), 3),
         "Obstruction (snag / stump, Value of sounding:5 m, always under water/submerged)."},
        {"lateral buoy with an empty colour list", Entry().Object(BOYLAT).List(COLOUR, {}), "Lateral buoy."},
        {"bridge with clearances", Entry().Object(C("BRIDGE")).Real(A("VERCLR"), 12.5, 2).Real(A("HORCLR"), 30, 2),
         "Bridge (Vertical clearance:12.50 m, Horizontal clearance:30 m)."},
        {"depth area", Entry().Object(C("DEPARE")).Real(A("DRVAL1"), 2, 2).Real(A("DRVAL2"), 5, 2),
         "Depth area (2-5 m)."},
        {"landmark by category and function",
         Entry().Object(C("LNDMRK")).List(A("CATLMK"), {3}).List(A("FUNCTN"), {33}), "Chimney (light support)."},
        // An empty text and the sentence end.
        {"metadata", Entry().Object(85), "."},
        {"underwater rock awash", Entry().Object(C("UWTROC")).Enum(A("WATLEV"), 5), "Rocks (awash)."},
        {"underwater rock", Entry().Object(C("UWTROC")).Enum(A("WATLEV"), 2), "Rocks."},
        {"sea area by category", Entry().Object(C("SEAARE")).Enum(A("CATSEA"), 4), "Sea area / named water area (deep)."},
        {"contour", Entry().Object(C("DEPCNT")).Real(A("VALDCO"), 10, 2), "Depth contour (10 m)."},
        {"port-guide entry by its address",
         Entry().Object(214).String(A("telnum"), "0471 1234").String(A("NATION"), "IT").String(A("zipcde"), "39100"),
         "0471 1234 - IT 39100."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(c.entry), c.text) << c.what;
    }
}

TEST_F(XpRules, LightsByCharacterColourPeriodAndRange)
{
    struct Case {
        Entry entry;
        // The table slot whose phrase the rule is expected to choose.
        int constructor;
    };
    // Character 0 leads to slot 20 even with a colour. Character 1, a fixed light, takes 7 or 8
    // with a colour, depending on the range, and 19 without. Other characters take 3 to 6 with a
    // colour, by period and range, and 17 or 18 without one, by period alone.
    const Case cases[] = {
        {Lights({3}, 0), 20},          {Lights({3}, 1, -1, 10), 7}, {Lights({3}, 1), 8},
        {Lights({}, 1), 19},           {Lights({3}, 2, 4, 10), 3},  {Lights({3}, 2, 4), 4},
        {Lights({3}, 2, -1, 10), 5},   {Lights({3}, 2), 6},         {Lights({}, 2, 4), 17},
        {Lights({}, 2), 18},
    };
    for (const Case& c : cases) {
        // Both buffers start empty because a constructor may leave its output as it was.
        char expected[XP_DESCRIPTION_ROOM] = "", stop[XP_DESCRIPTION_ROOM] = "";
        // The expected sentence comes from the constructor itself, so this test checks which
        // phrase is chosen and not its wording. Slot 16 adds the end of the sentence.
        pfPhraseConstr.load()[c.constructor](c.entry.get(), expected);
        pfPhraseConstr.load()[16](c.entry.get(), stop);
        std::string sentence = std::string(expected) + stop;
        // The text is changed in place inside the string, whose length stays as it is.
        xp_FormatTextString(sentence.data());
        EXPECT_EQ(Describe(c.entry), sentence) << c.constructor;
    }
    // An empty colour list: class and name.
    Entry empty;
    // The colour is present but has no elements, which differs from having no colour: Lights({},
    // 2) gets the phrase of slot 18, while here even the flashing character goes unmentioned.
    empty.Object(LIGHTS).Enum(LITCHR, 2).List(COLOUR, {});
    EXPECT_EQ(Describe(empty), "Light.");
}

TEST_F(XpRules, RocksInEachLanguage)
{
    Entry rock;
    rock.Object(C("UWTROC"));
    for (int32_t language : kLanguages) {
        xp_SetLanguage(language);
        std::string rocks = xp_ch2_GetResourceTextSystem(XP_TEXT_ROCKS);
        // Without this check a missing text would go unnoticed, since both sides of the comparison
        // below could shrink to the full stop.
        EXPECT_FALSE(rocks.empty());
        char stop[XP_DESCRIPTION_ROOM] = "";
        pfPhraseConstr.load()[16](rock.get(), stop);
        EXPECT_EQ(Describe(rock), rocks + stop) << language;
    }
    // The loop leaves its last language in force, so English must be set again before the fixed
    // word is compared.
    xp_SetLanguage(XP_LANG_ENGLISH);
    EXPECT_EQ(std::string(xp_ch2_GetResourceTextSystem(XP_TEXT_ROCKS)), "Rocks");
}

// The entry keeps all its values throughout; just the counts and flags change. The joins follow
// those fields, so the topmark disappears from the text while its values are still there.
TEST_F(XpRules, MasterAndSlaveJoins)
{
    Entry buoy;
    buoy.Object(BOYLAT).List(COLOUR, {3}).Object(LIGHTS).Enum(LITCHR, 2).List(COLOUR, {3}).Object(FOGSIG);
    buoy.Object(TOPMAR).Enum(TOPSHP, 3).List(COLOUR, {3});
    ObjectInfoEntry* e = buoy.get();
    // The fields are set by hand to fit the objects added above: one master, the buoy, and three
    // slaves, each with its own flag.
    e->master = 1;
    e->slaveCount = 3;
    e->lightPresent = e->fogPresent = e->topmarkPresent = 1;
    // Light and fog signal are joined to the buoy by "having" and "and", while the topmark gets a
    // sentence of its own.
    EXPECT_EQ(Describe(buoy), "Red lateral buoy having red flashing light and fog signal. Red topmark; shape: sphere.");
    e->slaveCount = 2;
    e->topmarkPresent = 0;
    EXPECT_EQ(Describe(buoy), "Red lateral buoy having red flashing light and fog signal.");
    e->slaveCount = 0;
    e->lightPresent = e->fogPresent = 0;
    EXPECT_EQ(Describe(buoy), "Red lateral buoy.");
    // A combination without a rule: no text.
    e->slaveCount = 2;
    // Two slaves are counted but just the light is flagged. No rule fits that, and the result
    // lacks even the full stop.
    e->lightPresent = 1;
    EXPECT_EQ(Describe(buoy), "");
}

TEST_F(XpRules, AppendingNeverPassesTheBuffer)
{
    char out[XP_DESCRIPTION_ROOM] = "";
    const std::string piece(200, 'p');
    // The first piece fits whole, the second adds 55 of its 200 characters to reach 255, and the
    // "x" that follows finds no room at all.
    xp_Append(out, piece.c_str());
    xp_Append(out, piece.c_str());
    EXPECT_EQ(std::string(out), std::string(255, 'p'));
    xp_Append(out, "x");
    EXPECT_EQ(std::strlen(out), 255u);
}

TEST_F(XpRules, DetailLinesByStorageType)
{
    // The object is slot 0, so the values run from slot 1 to 8 in the order written. The letters
    // beside them are the storage types that decide the form of each line.
    Entry e;
    e.Object(BOYLAT)
        .List(COLOUR, {3, 1})                 // L
        .Enum(BOYSHP, 2)                      // E
        .Enum(BOYSHP, 200)                    // E without a text
        .Real(A("VERCLR"), 4.5, 2)            // J
        .String(A("NATION"), "Italia")        // A
        .Integer(A("ofsetx"), -12)            // I
        .Integer(193, 7)                      // G (atrb1)
        .Integer(A("realen"), 7);             // F: no line
    // The object's own line is the bare class name; the lines of attributes start with a space and
    // carry the name, a colon and the value.
    EXPECT_EQ(Detail(e, 0), "Lateral buoy");
    EXPECT_EQ(Detail(e, 1, 0), " Colour: Red");
    EXPECT_EQ(Detail(e, 1, 1), " Colour: White");
    EXPECT_EQ(Detail(e, 1), " Colour: ");
    EXPECT_EQ(Detail(e, 2), " Buoy shape: Can (cylindrical)");
    // An enumerated value without a text gives no line at all, rather than a name with an error
    // text behind it.
    Detail(e, 3, -99, XP_NO_DETAIL_LINE);
    EXPECT_EQ(Detail(e, 4), " Vertical clearance: 4.50 m");
    EXPECT_EQ(Detail(e, 5), " Nationality: Italia");
    EXPECT_NE(Detail(e, 6).find(": -12"), std::string::npos);
    const std::string unknown = Detail(e, 7);
    // The last nine characters are the colon, the space and "Unknown": for this type the stored 7
    // is not shown.
    EXPECT_EQ(unknown.substr(unknown.size() - 9), ": Unknown") << unknown;
    Detail(e, 8, -99, XP_NO_DETAIL_LINE);
    // Slot 9 is one past the last value and is answered like a value that has no line.
    Detail(e, 9, -99, XP_NO_DETAIL_LINE);
    // Without the name in front.
    char text[XP_DESCRIPTION_ROOM];
    ASSERT_EQ(xp_GetDetailedLanguageStrings(e.get(), 2, -99, text, 0), KTX_SUCCESS);
    // Without the name the leading space and the colon are gone too, and the value stands alone.
    EXPECT_EQ(std::string(text), "Can (cylindrical)");
}

// This needs no fixture, as it reads nothing but the class and attribute tables. A rule that asks
// for an attribute its class does not carry would wait for a value that valid data does not have,
// so a rule that reads a new attribute should get a pair here.
TEST(XpClassPairs, TheRulesReadAttributesTheirClassesCarry)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"psgiio", "stanam"}, {"psgiio", "county"}, {"psgiio", "NATION"}, {"psgiio", "telnum"},
        {"psgiio", "zipcde"}, {"CBLOHD", "HORCLR"}, {"CBLOHD", "VERCLR"}, {"SWPARE", "DUNITS"},
        {"SWPARE", "DRVAL1"}, {"BRIDGE", "HORCLR"}, {"OBSTRN", "CATOBS"}, {"OBSTRN", "VALSOU"},
        {"OBSTRN", "WATLEV"}, {"LNDMRK", "CATLMK"}, {"LNDMRK", "FUNCTN"}, {"roaedg", "catroa"},
        {"roaedg", "lvxtrt"}, {"RCRTCL", "lvxtrt"}, {"DEPCNT", "VALDCO"}, {"LNDELV", "ELEVAT"},
        {"M_VDAT", "VERDAT"}, {"LIGHTS", "uniqid"},
    };
    for (const auto& [object, attribute] : pairs) {
        EXPECT_EQ(IsAttributeValidForS57Code(GetS57CodeNumberFromText(object), GetAttributeCodeNumberFromText(attribute)),
                  1)
            << object << " " << attribute;
    }
}

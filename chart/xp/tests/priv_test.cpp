// Attribute searches in the store's entries, values as text, units, the
// abbreviation line, master and slave classes and plotting layers.
#include "chart/xp/tests/xp_fixture.h"

#include "chart/popup/obj_info.h"
#include "chart/xp/tests/xp_chart_fixture.h"
#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_s57cd.h"

#include <cstring>

using namespace xptest;

// No chart is bound for these tests, so an entry's text ids lead nowhere; ValuesAsText expects an
// empty string for one.
class XpEntries : public XpTest {};

// A search first finds the object's slot and then looks through the slots behind it, up to the
// next object or the end of the entry. Slots are counted over the whole entry, objects included,
// so the buoy's shape behind object and colour is slot 2.
TEST_F(XpEntries, AttributeSearches)
{
    Entry buoy;
    buoy.Object(BOYLAT).List(COLOUR, {3, 1}).Enum(BOYSHP, 2).TextId(OBJNAM, 10);
    // COLOUR occurs twice, in slot 1 for the buoy and in slot 4 for the light. Asking for the
    // buoy's LITCHR must fail although the light has one in slot 3.
    Entry withLight;
    withLight.Object(BOYLAT).List(COLOUR, {3}).Object(LIGHTS).Enum(LITCHR, 2).List(COLOUR, {1});
    Entry alone;
    alone.Object(BOYLAT);
    // The light fills the last slot and has nothing behind it, so the search has to end at the
    // count.
    Entry lastSlot;
    lastSlot.Object(BOYLAT).Enum(BOYSHP, 2).Object(LIGHTS);
    // A wreck's VALSOU (143) is not the TOPMAR object (143) that follows.
    Entry wreck;
    wreck.Object(WRECKS).Real(VALSOU, 4.5, 2).Object(TOPMAR).Enum(TOPSHP, 1).List(COLOUR, {2});
    Entry empty;
    Entry tooMany;
    tooMany.Object(BOYLAT).Enum(BOYSHP, 2);
    // The count is far more than the entry has room for. The search must keep to the entry's own
    // slots and still find the shape in slot 1.
    tooMany.get()->count = 5000;

    struct Case {
        const char* name;
        // A pointer, so the entries declared above must outlive the table.
        const Entry* entry;
        uint16_t classCode;
        uint16_t attribute;
        int32_t found;
        // Compared only for rows with found 1; the 0 in the other rows is a filler.
        int32_t slot;
    } cases[] = {
        {"shape of the buoy", &buoy, BOYLAT, BOYSHP, 1, 2},
        {"a light character the buoy lacks", &buoy, BOYLAT, LITCHR, 0, 0},
        {"a light the group lacks", &buoy, LIGHTS, COLOUR, 0, 0},
        {"the light's colour, not the buoy's", &withLight, LIGHTS, COLOUR, 1, 4},
        {"the buoy's colour", &withLight, BOYLAT, COLOUR, 1, 1},
        {"the buoy's attributes end at the light", &withLight, BOYLAT, LITCHR, 0, 0},
        {"an object alone", &alone, BOYLAT, BOYSHP, 0, 0},
        {"an object in the last slot", &lastSlot, LIGHTS, LITCHR, 0, 0},
        {"a topmark after a wreck's sounding", &wreck, TOPMAR, TOPSHP, 1, 3},
        {"the wreck's sounding", &wreck, WRECKS, VALSOU, 1, 1},
        {"an empty entry", &empty, BOYLAT, BOYSHP, 0, 0},
        {"a count beyond the entry", &tooMany, BOYLAT, BOYSHP, 1, 1},
    };
    for (const Case& c : cases) {
        // Both start at -1, which no row expects, so a search that left them unwritten would fail.
        int32_t slot = -1, found = -1;
        // Finding nothing is a success as well; the found flag alone tells the two results apart.
        EXPECT_EQ(xp_search_attrib_code(c.classCode, c.attribute, c.entry->get(), &slot, &found), KTX_SUCCESS);
        EXPECT_EQ(found, c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(slot, c.slot) << c.name;
        }
    }
}

TEST_F(XpEntries, LightAttributes)
{
    Entry e;
    // The buoy has a colour of its own in front of the light. The values read must be the light's
    // {1, 3}, which is why the test looks for two colours with 3 as the second.
    e.Object(BOYLAT).List(COLOUR, {3}).Object(LIGHTS).Enum(LITCHR, 2).List(COLOUR, {1, 3}).Real(SIGPER, 5).Real(
        VALNMR, 10.5);
    int32_t hasCharacter = 0, hasColour = 0, hasPeriod = 0, hasRange = 0;
    uint8_t character = 0;
    ObjectAttribute colour{};
    double period = 0, range = 0;
    xp_get_light_attrib_values(&hasCharacter, &character, &hasColour, &colour, &hasPeriod, &period, &hasRange,
                               &range, e.get());
    EXPECT_EQ(hasCharacter, 1);
    EXPECT_EQ(character, 2);
    EXPECT_EQ(hasColour, 1);
    // For a list, word holds the number of elements and data the elements themselves.
    EXPECT_EQ(colour.word, 2);
    EXPECT_EQ(colour.data[1], 3);
    EXPECT_EQ(hasPeriod, 1);
    EXPECT_EQ(period, 5.0);
    EXPECT_EQ(hasRange, 1);
    EXPECT_EQ(range, 10.5);

    Entry plain;
    plain.Object(LIGHTS).Enum(LITCHR, 1);
    // These leftovers show what happens to a value that is missing: its flag becomes 0 and the
    // value itself is not touched, so period is still -1 afterwards. A caller must look at the
    // flag before using the value.
    character = 77;
    period = -1;
    xp_get_light_attrib_values(&hasCharacter, &character, &hasColour, &colour, &hasPeriod, &period, &hasRange,
                               &range, plain.get());
    EXPECT_EQ(hasCharacter, 1);
    EXPECT_EQ(character, 1);
    EXPECT_EQ(hasColour, 0);
    EXPECT_EQ(hasPeriod, 0);
    EXPECT_EQ(period, -1);
    EXPECT_EQ(hasRange, 0);
}

// The real number lies at byte 4 of the 40-byte value, not 8-aligned.
TEST_F(XpEntries, RealsAreReadThroughTheirBytes)
{
    ObjectAttribute values[2] = {};
    xp_SetAttributeReal(&values[1], 41.0104992);
    double back = 0;
    // The bytes are copied because reading a double through a pointer that is not aligned for it
    // is undefined.
    std::memcpy(&back, reinterpret_cast<const uint8_t*>(&values[1]) + 4, sizeof back);
    EXPECT_EQ(back, 41.0104992);
    EXPECT_EQ(xp_GetAttributeReal(&values[1]), 41.0104992);
    // The two offsets pin the entry's layout: the 4000 bytes between them are 100 values of 40
    // bytes. A member added or widened in front of either one breaks this check.
    EXPECT_EQ(offsetof(ObjectInfoEntry, values), 324u);
    EXPECT_EQ(offsetof(ObjectInfoEntry, master), 4324u);
}

TEST_F(XpEntries, ValuesAsText)
{
    // No object is put in front, so the numbers beside the values are their slots. The class is
    // passed to the call separately.
    Entry e;
    e.List(COLOUR, {3, 1})                       // 0
        .Enum(COLOUR, 1)                         // 1
        .Enum(COLOUR, 40)                        // 2: no text
        .Real(VALSOU, 12.5)                      // 3
        .Real(VALSOU, 10.0)                      // 4
        .Real(VALSOU, 0.125)                     // 5
        .Integer(215, -17)                       // 6
        .String(98, "Harbour office")            // 7
        .String(98, std::string(32, 'W'))        // 8
        .TextId(OBJNAM, 10)                      // 9: no chart bound
        .List(COLOUR, {})                        // 10
        .Enum(BURDEP, 3);                        // 11: no value texts
    e.get()->values[8].word = 40;  // a length beyond the 30 characters kept
    // Type 3 is a storage type for which no text is written; it is used at the end of the test.
    ObjectAttribute code3{};
    code3.type = 3;
    // The class decides the first letter: BOYLAT makes it small, even in the error text, while 208
    // and 214 leave it. 0x100 + 214 acts like 214, so the low byte counts. Of a list just the
    // first element is named. A real gets two decimals unless it is whole, and a half is rounded
    // up: 0.125 gives "0.13".
    struct Case {
        int32_t classCode;
        int slot;
        std::string text;
    } cases[] = {
        {BOYLAT, 0, "red"},
        {214, 0, "Red"},
        {208, 0, "Red"},
        {0x100 + 214, 0, "Red"},
        {BOYLAT, 1, "white"},
        {BOYLAT, 2, "eRROR TEXT (ENGLISH)"},
        {214, 2, "ERROR TEXT (ENGLISH)"},
        {BOYLAT, 3, "12.50"},
        {BOYLAT, 4, "10"},
        {BOYLAT, 5, "0.13"},
        {BOYLAT, 6, "-17"},
        {BOYLAT, 7, "harbour office"},
        {214, 7, "Harbour office"},
        {BOYLAT, 8, std::string(1, 'w') + std::string(29, 'W')},
        {BOYLAT, 9, ""},
        {BOYLAT, 10, "eRROR TEXT (ENGLISH)"},
        {BOYLAT, 11, "eRROR TEXT (ENGLISH)"},
    };
    for (const Case& c : cases) {
        char out[XP_TEXT_ROOM];
        // The filling has no terminator in it, so the function must write one itself, also for the
        // empty text of slot 9.
        std::memset(out, '#', sizeof out);
        const uint16_t code = e.get()->codes[c.slot];
        EXPECT_EQ(xp_getstring_from_attrib_value(c.classCode, &code, &e.Value(c.slot), out), KTX_SUCCESS);
        EXPECT_EQ(std::string(out), c.text) << c.slot << " class " << c.classCode;
    }
    xp_SetLanguage(XP_LANG_FRENCH);
    char out[XP_TEXT_ROOM] = "untouched";
    const uint16_t colour = COLOUR;
    xp_getstring_from_attrib_value(BOYLAT, &colour, &e.Value(0), out);
    EXPECT_STREQ(out, "rouge");
    // The capital letter matters: BOYLAT would make it small if the call went on to its last step,
    // so the unchanged word shows that nothing was done.
    std::strcpy(out, "Untouched");
    xp_getstring_from_attrib_value(BOYLAT, &colour, &code3, out);
    EXPECT_STREQ(out, "Untouched");
}

TEST_F(XpEntries, MeasuredValuesInTheDepthUnit)
{
    // The value is converted first and formatted after. 12.5 m * 3.28084 = 41.0105 gives "41.01".
    // 12.5 fathoms * 6 is exactly 75 and loses its decimals, while 6 feet * 0.16667 = 1.00002 is
    // not quite whole and stays "1.00".
    struct Case {
        uint8_t unit;
        int32_t depthSetting;
        double value;
        const char* text;
        const char* label;
    } cases[] = {
        {XP_UNIT_METRES, XP_DEPTH_FEET, 12.5, "41.01", "ft"},
        {XP_UNIT_METRES, XP_DEPTH_METRES, 10, "10", "m"},
        {XP_UNIT_METRES, XP_DEPTH_FEET, 10, "32.81", "ft"},
        {XP_UNIT_METRES, XP_DEPTH_FATHOMS, 10, "5.47", "fms"},
        {XP_UNIT_FEET, XP_DEPTH_METRES, 10, "3.05", "m"},
        {XP_UNIT_FEET, XP_DEPTH_FEET, 7.5, "7.50", "ft"},
        {XP_UNIT_FEET, XP_DEPTH_FATHOMS, 6, "1.00", "fms"},
        {XP_UNIT_FATHOMS, XP_DEPTH_FEET, 12.5, "75", "ft"},
        {XP_UNIT_FATHOMS, XP_DEPTH_METRES, 1, "1.83", "m"},
        {XP_UNIT_FATHOMS, XP_DEPTH_FATHOMS, 3, "3", "fms"},
        // A depth setting other than 1-3 shows a length as 0 without a label.
        {XP_UNIT_METRES, 0, 10, "0", ""},
        {XP_UNIT_FATHOMS, 4, 10, "0", ""},
        // Other units stay as they are, whatever the setting.
        {8, XP_DEPTH_FEET, 4.5, "4.50", "kt"},
        {7, 0, 12, "12", "NM"},
        {5, XP_DEPTH_METRES, 270, "270", "\x7F"},
        {1, XP_DEPTH_METRES, 3, "3", "'"},
        {12, XP_DEPTH_METRES, 50, "50", "Hz"},
        {0, XP_DEPTH_METRES, 3, "3", ""},
        // Codes 13-15 have no label.
        {13, XP_DEPTH_METRES, 3, "3", ""},
        {15, XP_DEPTH_FEET, 3, "3", ""},
    };
    for (const Case& c : cases) {
        // The conversion takes the wanted unit from this setting and not from an argument, so it
        // must be set before the call.
        neighbours.depthUnit = c.depthSetting;
        Entry e;
        e.Object(DAYMAR).Real(VALSOU, c.value, c.unit);
        char value[XP_TEXT_ROOM];
        char unit[8];
        // Slot 0 holds the object, so the measured value is in slot 1.
        EXPECT_EQ(xp_ConvertUnits(e.get(), 1, value, unit), KTX_SUCCESS);
        EXPECT_STREQ(value, c.text) << int{c.unit} << " in " << c.depthSetting;
        EXPECT_STREQ(unit, c.label) << int{c.unit} << " in " << c.depthSetting;
    }
    // A value that is not a real counts as 0.
    neighbours.depthUnit = XP_DEPTH_METRES;
    Entry e;
    e.Object(DAYMAR).Integer(VALSOU, 7);
    // The unit sits in the upper four bits of the kind. It is or-ed in so that the storage type in
    // the lower bits stays an integer.
    e.get()->kinds[1] |= XP_UNIT_METRES << 4;
    char value[XP_TEXT_ROOM];
    char unit[8];
    xp_ConvertUnits(e.get(), 1, value, unit);
    EXPECT_STREQ(value, "0");
    EXPECT_STREQ(unit, "m");
    // The entry has just two slots, so 7 lies behind its last value. That too gives "0" and not
    // whatever the slot holds.
    xp_ConvertUnits(e.get(), 7, value, unit);
    EXPECT_STREQ(value, "0");
}

TEST_F(XpEntries, ConversionFactorsAreWidenedSingles)
{
    // The factors were rounded to single precision before being widened, so 3.28084 reads
    // 3.2808399200439453. Exact comparison is meant: a factor written as a double would change the
    // last digits and fail.
    EXPECT_EQ(xp_ConvertMetertoFeet(1), 3.2808399200439453);
    EXPECT_EQ(xp_ConvertMetertoFathoms(1), 0.5470200181007385);
    EXPECT_EQ(xp_ConvertFeetToMeter(1), 0.30480000376701355);
    EXPECT_EQ(xp_ConvertFeetToFathoms(1), 0.16666999459266663);
    EXPECT_EQ(xp_ConvertFathomsToMeters(1), 1.8287999629974365);
    EXPECT_EQ(xp_ConvertFathomsToFeet(2), 12.0);
    // The diagonal must be exactly 1, or a value shown in its own unit would change.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(xp_UnitTable[i][i], 1.0);
    }
    EXPECT_STREQ(xp_GetsPlUnitLabel(4), "fms");
    EXPECT_STREQ(xp_GetsPlUnitLabel(6), "");
    // -1 and 13 lie just outside the labelled codes, and the lookup must answer with an empty
    // string there.
    EXPECT_STREQ(xp_GetsPlUnitLabel(-1), "");
    EXPECT_STREQ(xp_GetsPlUnitLabel(13), "");
}

TEST_F(XpEntries, MasterAndSlaveClassesAndPlottingLayers)
{
    EXPECT_EQ(xp_SearchSlaveObjectInList(LIGHTS), 1);
    EXPECT_EQ(xp_SearchSlaveObjectInList(213), 1);
    EXPECT_EQ(xp_SearchSlaveObjectInList(12), 0);
    EXPECT_EQ(xp_SearchMasterObjectInList(12), 1);
    EXPECT_EQ(xp_SearchMasterObjectInList(WRECKS), 1);
    // The class is taken from the low byte of the code, so 0x100 may be added without changing the
    // answer. The layer lookup below does the same with 71.
    EXPECT_EQ(xp_SearchMasterObjectInList(0x100 + WRECKS), 1);
    EXPECT_EQ(xp_SearchMasterObjectInList(LIGHTS), 0);
    // No class may be in both lists; otherwise one object could count as master and as slave.
    for (uint8_t c : xp_MasterObjectsList) {
        EXPECT_EQ(xp_SearchSlaveObjectInList(c), 0) << int{c};
    }
    const struct {
        int32_t classCode;
        int layer;
    } layers[] = {{71, 88}, {0, 255}, {10, 104}, {218, 255}, {200, 4}, {5, 88}, {16, 88}, {136, 140},
                  {154, 124}, {205, 88}, {212, 76}, {217, 196}, {160, 255}, {199, 255}, {255, 255},
                  {0x100 + 71, 88}};
    for (const auto& l : layers) {
        EXPECT_EQ(xp_GetLayerCodeFromS57Code(l.classCode), l.layer) << l.classCode;
    }
}

// The abbreviation of an object, from its chart, in front of its
// description.
class XpAbbreviations : public XpChartTest {
protected:
    void SetUp() override
    {
        XpChartTest::SetUp();
        // The entry's ABRCHR value refers to this text by its id, 11, so the two numbers must stay
        // equal.
        LoadTexts({{11, "Fl(2)R.6s"}});
    }
};

TEST_F(XpAbbreviations, PaddedToTheBoxWidthInFrontOfTheDescription)
{
    Entry e;
    e.Object(LIGHTS).Enum(LITCHR, 1).TextId(ABRCHR, 11);
    // The abbreviation has 9 characters and the box shows 25, so 16 spaces follow it. The
    // description then starts at the same column whatever the length of the abbreviation.
    ObjectInfoTBox.horizontal.list.visible = 25;
    char description[XP_TEXT_ROOM] = "white light";
    int32_t has = -1;
    EXPECT_EQ(xp_add_abbrvstr_and_format(e.get(), description, &has), KTX_SUCCESS);
    EXPECT_EQ(has, 1);
    EXPECT_EQ(std::string(description), "Fl(2)R.6s" + std::string(16, ' ') + "White light");

    // Too long together: cut to 255 characters.
    ObjectInfoTBox.horizontal.list.visible = 26;
    // 9 characters and 17 spaces leave 229 of the 255 for the description, so 21 of its 250
    // letters are lost. The first one kept is made a capital.
    std::string longer(250, 'd');
    std::strcpy(description, longer.c_str());
    xp_add_abbrvstr_and_format(e.get(), description, &has);
    EXPECT_EQ(std::string(description), "Fl(2)R.6s" + std::string(17, ' ') + "D" + std::string(228, 'd'));
    // A box wider than the buffer pads to the buffer.
    ObjectInfoTBox.horizontal.list.visible = 1000;
    std::strcpy(description, "x");
    xp_add_abbrvstr_and_format(e.get(), description, &has);
    // 9 + 246 = 255: the padding uses up the whole buffer and nothing is left of the description.
    EXPECT_EQ(std::string(description), "Fl(2)R.6s" + std::string(246, ' '));

    // Without ABRCHR there is no padding either, although the box width is still 1000. The first
    // letter becomes a capital all the same.
    Entry plain;
    plain.Object(LIGHTS).Enum(LITCHR, 1);
    std::strcpy(description, "white light");
    xp_add_abbrvstr_and_format(plain.get(), description, &has);
    EXPECT_EQ(has, 0);
    EXPECT_STREQ(description, "White light");
}

// The static direction advice (a template filled in as a coded instruction
// text) and the static instruction list of a route, over the sample
// settings file that the sandbox lays out.
#include "road/advice/ADVICEGEN.h"
#include "road/advice/tests/advice_test_support.h"
#include "tools/inifiles/inifiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A row holds a template, the coded text expected from it, and the change that sets the row apart.
// That change runs after the common setup and may alter both the generator and the record; by
// default it does nothing.
struct DirectionCase {
    const char* what;
    const char* templateText;
    const char* coded;
    std::function<void(CAdviceGenerator&, ROUTESECTION&)> set = [](CAdviceGenerator&, ROUTESECTION&) {};
};

// The template is split at blanks and a colon closes each item, so runs of blanks leave no empty
// item, but a placeholder without a value does: "<LocationPrefix> 1049" gives ":1049:". A
// placeholder counts only as a whole word. A value filled in can itself be replaced by a later
// step: the prefix "<road>" ends as "1060:".
TEST(StaticDirection, TemplatesFilledIn)
{
    const DirectionCase cases[] = {
        {"one word", "1047", "1047:"},
        {"no word", "", ""},
        {"blanks only", "   ", ""},
        {"runs of blanks and blanks at the ends", "  1049   <road>  ", "1049:1060:"},
        {"the placeholder in lower case", "<distance>", "<150m>:"},
        {"a placeholder with a comma is a word", "<Distance>, 1001", "<Distance>,:1001:"},
        {"the distance in imperial units", "<Distance>", "<160Yards>:",
         [](CAdviceGenerator& g, ROUTESECTION&) { g.units = 1; }},
        {"units other than 1 write metres", "<DISTANCE>", "<150m>:",
         [](CAdviceGenerator& g, ROUTESECTION&) { g.units = 2; }},
        {"an empty prefix leaves an empty item", "<LocationPrefix> 1049", ":1049:"},
        {"a prefix", "<LocationPrefix>", "1057:", [](CAdviceGenerator& g, ROUTESECTION&) { g.locationPrefix = "1057"; }},
        {"no postfix: 1008 and the name", "<LocationPostfix>", ":1008:{Main Street}:"},
        {"a postfix: 1024 and the name", "<LocationPostfix>", "1056:1024:{Main Street}:",
         [](CAdviceGenerator& g, ROUTESECTION&) { g.locationPostfix = "1056"; }},
        {"a blank name takes the number", "<LocationPostfix>", ":1008:{B 12}:",
         [](CAdviceGenerator&, ROUTESECTION& r) {
             // A name of blanks counts as missing. The number then takes its place without its
             // outer blanks, so " B 12 " is written as {B 12}.
             r.roadName.Set("   ");
             r.roadNumber.Set(" B 12 ");
         }},
        {"blank names", "<LocationPostfix>", ":1008:{Unnamed Road}:",
         [](CAdviceGenerator&, ROUTESECTION& r) {
             r.roadName.Set("   ");
             r.roadNumber.Set("");
         }},
        {"the road of a road change carries the name", "<road>", "1060:{Main Street}:",
         [](CAdviceGenerator& g, ROUTESECTION&) { g.actionName = "ROADCHANGE"; }},
        {"the road of any other kind alone", "<road>", "1060:"},
        {"a kind compared exactly", "<road>", "1060:",
         [](CAdviceGenerator& g, ROUTESECTION&) { g.actionName = "roadchange"; }},
        {"the direction of a T-junction", "<direction>", "1052:1088:{Main Street}:",
         [](CAdviceGenerator& g, ROUTESECTION&) { g.actionName = "T-STREET"; }},
        {"the direction when leaving the highway", "<direction>", "1052:1024:{Main Street}:",
         [](CAdviceGenerator& g, ROUTESECTION&) { g.actionName = "LEAVEHIGHWAY"; }},
        {"the direction of a crossing", "<Direction>", "1052:"},
        {"the exit in digits", "<ExitNo>", ":(3):"},
        {"the via number in digits", "<Number>", ":(14):"},
        {"each test sees what the one before left", "<LocationPrefix>", "1060:",
         [](CAdviceGenerator& g, ROUTESECTION&) { g.locationPrefix = "<road>"; }},
        {"a whole phrase", "A <road> B <Distance>", "A:X:{Main Street}:B:<150m>:",
         [](CAdviceGenerator& g, ROUTESECTION&) {
             // The road text X takes the place of <road>, and the kind ROADCHANGE adds the name in
             // braces: "X:{Main Street}:".
             g.roadName = "X";
             g.actionName = "ROADCHANGE";
         }},
    };
    AdviceTempDir dir;
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        CAdviceGenerator generator(dir / "none.ini", "roads");
        // The prefix and the postfix are not set here, so rows that use them without a change of
        // their own expect an empty item.
        generator.roadName = "1060";
        generator.directionText = "1052";
        generator.actionName = "NORMALCROSS";
        // 3 is what <ExitNo> writes, 14 what <Number> writes, and 150 the metres behind
        // <Distance>.
        ROUTESECTION record = advice_Section(0, 3, 14, "Main Street", "", 150);
        c.set(generator, record);
        // GetStaticDirection replaces the template with the coded text in the same string, so it
        // needs a copy.
        std::string text = c.templateText;
        EXPECT_EQ(generator.GetStaticDirection(&record, text), 1);
        EXPECT_EQ(text, c.coded);
    }
}

TEST(StaticDirection, TheTemplateIsTraced)
{
    AdviceTempDir dir;
    CAdviceGenerator generator(dir / "none.ini", "roads");
    const ROUTESECTION record = advice_Section(0, 0, 3);
    std::string text = "1049 <road>";
    ::testing::internal::CaptureStdout();
    // The trace is expected to show the template as passed in, with its blank and its placeholder,
    // not the coded result.
    generator.GetStaticDirection(&record, text);
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Getting static direction for advice 1049 <road> \n");
}

// Every manoeuvre kind of the sample has its three templates.
TEST(SampleSettings, EveryKindHasItsThreeTemplates)
{
    AdviceTempDir dir;
    const CIniFile settings(dir.Write("rg_configuresettings.ini", inifiles_Text(inifiles_ConfigureSettings())));
    for (const char* kind : {"DESTINATION", "U-TURN", "VIA", "ROUNDABOUT_EXIT", "BIFURCATION", "T-STREET",
                             "LEAVEHIGHWAY", "ROADCHANGE", "MULTILANE", "ENTERHIGHWAY", "EXITHIGHWAY", "NORMALCROSS",
                             "NORMALCROSS_STRAIGHT"}) {
        for (const char* key : {"A1", "A2", "A3"}) {
            std::string value;
            EXPECT_EQ(settings.GetValue(kind, key, &value), 1) << kind << " " << key;
            // GetValue also returns 1 for a value that is empty or all blanks, so finding the key
            // does not prove that there is a template.
            EXPECT_NE(value.find_first_not_of(' '), std::string::npos) << kind << " " << key;
        }
    }
    std::string value;
    // GetValue returns 0 for a missing section and for a missing key alike, so this holds
    // whichever of the two START lacks.
    EXPECT_EQ(settings.GetValue("START", "A1", &value), 0);
}

// The ADVICEGEN calls are given no generator to work on, so one is created and destroyed around
// each test. This keeps a setting such as the units of one test out of the next.
class StaticInstructions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // After a fatal failure in SetUp gtest skips the test body, so no test runs without its
        // generator.
        ASSERT_EQ(ADVICEGEN_Create(dir_.Write("rg_configuresettings.ini",
                                              inifiles_Text(inifiles_ConfigureSettings())),
                                   "roads"),
                  1);
    }
    void TearDown() override { ADVICEGEN_Destroy(); }
    AdviceTempDir dir_;
};

TEST_F(StaticInstructions, ARouteOfTwelveRecords)
{
    const ROUTESECTION route[] = {
        advice_Section(0, 0, 0, "Main Street"),
        advice_Section(0, 0, 3, "High Street", "", 150),
        advice_Section(17, 2, 6, "Ring Road", "", 1250),
        advice_Section(16, 0, 1, "", "", 40),
        advice_Section(23, 0, 9, "Mill Lane", "", 300),
        advice_Section(25, 0, 6, "", "B12", 2000),
        advice_Section(29, 0, 6, "A1", "", 5000),
        advice_Section(24, 91, 4, "Exit 12", "", 12345),
        advice_Section(21, 20, 10, "Elm Road", "", 994),
        advice_Section(22, 30, 7, "Old Road", "", 600),
        advice_Section(0, 0, 11, "Old Road", "", 25),
        advice_Section(0, 0, 1, "", "", 995),
    };
    // Below 1000 metres a distance is rounded to tens, with a 5 going up: 994 gives 990m, 25 gives
    // 30m, and 995 gives 1000m, still in metres. From 1000 on it is in kilometres with one
    // decimal, as 2000 gives 2.0km. The starting record has neither a distance nor a closing
    // colon.
    const std::vector<MYSTRING> expected = {
        "earlier",
        "1047:{Main Street}",
        ":1049::1008:{High Street}:1001:<150m>:",
        "1062:1063::(2):1064::1008:{Ring Road}:1001:<1.2km>:",
        "1065::(1):1001:<40m>:",
        "1099:1052:1088:{Mill Lane}:1001:<300m>:",
        "1060:{B12}:1001:<2.0km>:",
        "1091::1008:{A1}:1001:<5.0km>:",
        "1093:1050:1024:{Exit 12}:1001:<12.3km>:",
        "1059:1053:1058:1024:{Elm Road}:1001:<990m>:",
        "1100:1067:1024:{Old Road}:1001:<600m>:",
        "1066:1001:<30m>:",
        "1101:1001:<1000m>:",
    };
    // The list is appended to, not cleared.
    std::vector<MYSTRING> list = {"earlier"};
    int16_t count = 12;
    EXPECT_EQ(ADVICEGEN_GetStaticInstructions(route, &count, &list), 1);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(count, 12);
    // The records are copies: the way descriptions are not touched.
    EXPECT_TRUE(g_adviceGenerator->wayDescriptions.empty());

    // In imperial units the distances follow.
    ADVICEGEN_SetUnits(1);
    list.clear();
    count = 2;
    // Begins at the second record: High Street now comes first and still reads as a crossing, so
    // the form of the start depends on the record and not on its position in the call.
    EXPECT_EQ(ADVICEGEN_GetStaticInstructions(route + 1, &count, &list), 1);
    EXPECT_EQ(list, (std::vector<MYSTRING>{":1049::1008:{High Street}:1001:<160Yards>:",
                                           "1062:1063::(2):1064::1008:{Ring Road}:1001:<1360Yards>:"}));
}

TEST_F(StaticInstructions, NoRecords)
{
    std::vector<MYSTRING> list = {"earlier"};
    // The record passed is a real one, so only the count, down to the lowest int16_t, can keep it
    // out of the list. The call still reports success.
    for (int16_t count : {0, -1, -32768}) {
        const ROUTESECTION record = advice_Section(0, 0, 3);
        EXPECT_EQ(ADVICEGEN_GetStaticInstructions(&record, &count, &list), 1);
    }
    int16_t count = 3;
    EXPECT_EQ(ADVICEGEN_GetStaticInstructions(nullptr, &count, &list), 1);
    // One check serves all four calls, since an entry added by an earlier one would still be in
    // the list.
    EXPECT_EQ(list, std::vector<MYSTRING>{"earlier"});
}

} // namespace

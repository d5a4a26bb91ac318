// Manoeuvre classification: a record's codes into the manoeuvre kind, the
// pictogram code and the placeholder texts, in dynamic mode and in static
// mode with the kind's "A1" template; the lane postfixes.
#include "road/advice/CAdviceGenerator.h"
#include "road/advice/tests/advice_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks how BuildAdvice turns a record's codes into the generator's members and phrase, and how
// SetLanePostfix maps lane codes. Tables pair the codes with the expected values. In the first
// test each row gets a generator of its own, so the only state carried in is what its optional
// earlier build leaves. The later tables run through one shared generator, where the pictogram
// code of one build is still there for the next. The static test fills templates from a settings
// file and compares the finished phrase.
struct Codes {
    // Goes into the record's manoeuvre, as postfix goes into its qualifier.
    uint8_t prefix;
    uint8_t postfix;
    uint8_t direction;
};

// A field that a row leaves out is expected to be empty, so a text left over from an earlier build
// fails the row.
struct Expected {
    const char* actionName;
    int16_t adviceCode;
    const char* directionText = "";
    const char* locationPrefix = "";
    const char* locationPostfix = "";
    const char* exitNumber = "";
    const char* numberText = "";
    const char* roadName = "";
    const char* text = "";
};

struct BuildCase {
    const char* what;
    Codes codes;
    Expected expected;
    std::optional<Codes> before = std::nullopt;  // the build before it
    // Written to the settings file as the driving side, which picks the U-turn pictogram: 34 for
    // right, 35 for left, and no change for another value.
    const char* drivingSide = "Right";
    const char* name1 = "Main Street";
    // Goes into roadNumber, as name1 goes into roadName; a start phrase uses it when the name is
    // blank.
    const char* name3 = "";
};

// Compares every member that a build can leave behind, not just those the row is about.
void expectMembers(const CAdviceGenerator& g, const std::string& text, const Expected& e)
{
    EXPECT_EQ(g.actionName, e.actionName);
    EXPECT_EQ(g.adviceCode, e.adviceCode);
    EXPECT_EQ(g.directionText, e.directionText);
    EXPECT_EQ(g.locationPrefix, e.locationPrefix);
    EXPECT_EQ(g.locationPostfix, e.locationPostfix);
    EXPECT_EQ(g.exitNumber, e.exitNumber);
    EXPECT_EQ(g.numberText, e.numberText);
    EXPECT_EQ(g.roadName, e.roadName);
    EXPECT_EQ(text, e.text);
}

TEST(BuildAdvice, CodesIntoKindPictogramAndPlaceholders)
{
    // This build leaves pictogram code 9, so a row that starts with it and expects 9 shows that
    // its own codes set none.
    const Codes left{0, 0, 9};
    // The codes act together, and the rows fix which one wins. With {25, 26, 6}, prefix 25 alone
    // would give road text 1060, but postfix 26 replaces it with 1061, while direction 6 still
    // gives code 6 and text 1048. For a via point the direction is also its number: {16, 0, 3}
    // gives both the turn text 1049 and the number text 2002. Number texts start at 2000 for 1;
    // exit 12 and via point 14 have none, and the field must then be empty.
    const BuildCase cases[] = {
        {"straight on", {0, 0, 6}, {"NORMALCROSS_STRAIGHT", 6, "1048"}},
        {"turn right", {0, 0, 3}, {"NORMALCROSS", 3, "1049"}},
        {"every direction with a text id", {0, 0, 12}, {"NORMALCROSS", 12, "1055"}},
        {"keep left", {0, 0, 7}, {"NORMALCROSS", 7, "1104"}},
        {"a location prefix", {19, 0, 4}, {"NORMALCROSS", 4, "1050", "1057"}},
        {"both location words", {21, 20, 10}, {"NORMALCROSS", 10, "1053", "1059", "1058"}},
        {"a location postfix", {0, 18, 5}, {"NORMALCROSS", 5, "1103", "", "1056"}},
        {"no direction: the code carried from the build before", {0, 0, 13}, {"NORMALCROSS", 9}, left},
        {"direction 2 after straight on ends as a straight crossing", {0, 0, 2}, {"NORMALCROSS_STRAIGHT", 6},
         Codes{0, 0, 6}},
        {"a start: the code is carried", {0, 0, 0}, {"START", 9, "", "", "", "", "", "", "1047:{Main Street}"}, left},
        {"a start on a blank name takes the number", {0, 0, 0},
         {"START", 0, "", "", "", "", "", "", "1047:{B12}"}, std::nullopt, "Right", "  ", "B12"},
        {"a start on blank names", {0, 0, 0}, {"START", 0, "", "", "", "", "", "", "1047:{Unnamed Road}"},
         std::nullopt, "Right", " ", "  "},
        {"the destination", {0, 0, 1}, {"DESTINATION", 9}, left},
        {"a U-turn driving on the right, in any case", {0, 0, 11}, {"U-TURN", 34}, left, "right"},
        {"a U-turn driving on the left", {0, 0, 11}, {"U-TURN", 35}, left, "Left"},
        {"a U-turn on another side keeps the code", {0, 0, 11}, {"U-TURN", 9}, left, "Both"},
        {"a roundabout's third exit turning left", {17, 3, 9}, {"ROUNDABOUT_EXIT", 31, "1052", "", "", "2002"}},
        {"an exit without a word leaves no number from the build before", {17, 12, 9},
         {"ROUNDABOUT_EXIT", 31, "1052"}, Codes{17, 3, 9}},
        {"a roundabout at a U-turn", {17, 1, 11}, {"ROUNDABOUT_EXIT", 34, "", "", "", "2000"}},
        {"via point 2", {16, 0, 2}, {"VIA", 16, "", "", "", "", "2001"}},
        {"via point 3 also turns right", {16, 0, 3}, {"VIA", 16, "1049", "", "", "", "2002"}},
        {"via point 1 overwrites the destination", {16, 0, 1}, {"VIA", 16, "", "", "", "", "2000"}},
        {"a via number without a word leaves no number from the build before", {16, 0, 14}, {"VIA", 16},
         Codes{16, 0, 2}},
        {"a T-junction to the left", {23, 0, 9}, {"T-STREET", 9, "1052"}},
        {"a T-junction to the right", {23, 0, 3}, {"T-STREET", 3, "1049"}},
        {"a T-junction straight on", {23, 0, 6}, {"T-STREET", 6, "1048"}},
        {"a bifurcation on lane code 6", {22, 6, 4}, {"BIFURCATION", 6, "1050", "", "1087"}},
        {"a bifurcation on an unknown lane code", {22, 40, 8}, {"BIFURCATION", 8, "1051"}},
        {"leaving the highway by exit lane 31", {24, 31, 5}, {"LEAVEHIGHWAY", 5, "1103", "", "1069"}},
        {"a multilane junction keeps its kind", {27, 90, 6}, {"MULTILANE", 6, "1048", "", "1068"}},
        {"a multilane junction on lane 6", {27, 6, 3}, {"MULTILANE", 6, "1049", "", "1087"}},
        {"a road change by the prefix", {25, 0, 6}, {"ROADCHANGE", 6, "1048", "", "", "", "", "1060"}},
        {"the postfix's road change comes last", {25, 26, 6}, {"ROADCHANGE", 6, "1048", "", "", "", "", "1061"}},
        {"a road change by the postfix alone", {0, 26, 3}, {"ROADCHANGE", 3, "1049", "", "", "", "", "1061"}},
        {"entering the highway", {29, 0, 4}, {"ENTERHIGHWAY", 4, "1050"}},
        {"the postfix's highway exit wins", {29, 28, 4}, {"EXITHIGHWAY", 4, "1050"}},
        {"a highway exit at a junction", {0, 28, 6}, {"EXITHIGHWAY", 6, "1048"}},
        {"unknown codes end as a crossing", {30, 99, 200}, {"NORMALCROSS", 9}, left},
    };
    AdviceTempDir dir;
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string side = std::string("[DrivingSide]\nDirection=") + c.drivingSide + "\n";
        // A new generator for each row reads that row's driving side and starts from pictogram
        // code 0, as the start rows without an earlier build show.
        CAdviceGenerator generator(dir.Write("settings.ini", side), "roads");
        // Most rows expect an empty text afterwards, so this checks that a build in dynamic mode
        // clears what the caller passed in.
        std::string text = "old";
        if (c.before) {
            // Uses the same generator but blank names, so that only the codes' effects can reach
            // the build under test.
            generator.BuildAdvice(advice_Section(c.before->prefix, c.before->postfix, c.before->direction), text,
                                  false);
        }
        generator.BuildAdvice(
            advice_Section(c.codes.prefix, c.codes.postfix, c.codes.direction, c.name1, c.name3, 150), text, false);
        expectMembers(generator, text, c.expected);
    }
}

TEST(BuildAdvice, RoundaboutPictogramsByDirection)
{
    // Each direction here sets a pictogram of its own, so the code left by the row before doesn't
    // show. Directions 4 and 5 share code 29, and 7 and 8 share 32.
    const struct {
        uint8_t direction;
        int16_t code;
    } cases[] = {{3, 28}, {4, 29}, {5, 29}, {6, 26}, {7, 32}, {8, 32}, {9, 31}, {10, 30}, {12, 27}};
    AdviceTempDir dir;
    // The file is never written, so the generator runs without settings; dynamic mode needs no
    // templates.
    CAdviceGenerator generator(dir / "none.ini", "roads");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        std::string text;
        generator.BuildAdvice(advice_Section(17, 2, c.direction), text, false);
        EXPECT_EQ(generator.adviceCode, c.code);
        EXPECT_EQ(generator.actionName, "ROUNDABOUT_EXIT");
    }
    // A previous code of 11 (no direction this time) takes the U-turn
    // roundabout's pictogram.
    std::string text;
    generator.adviceCode = 11;
    // Direction 2 sets no code, so the 11 survives until the roundabout's pictogram is chosen.
    // Direction 11 itself ends differently: driving on the right, the first test expects 34 for
    // it.
    generator.BuildAdvice(advice_Section(17, 2, 2), text, false);
    EXPECT_EQ(generator.adviceCode, 33);
}

TEST(BuildAdvice, LanePostfixes)
{
    AdviceTempDir dir;
    CAdviceGenerator generator(dir / "none.ini", "roads");
    const ROUTESECTION record;
    // Codes 31 to 39 map to the code plus 1038 (35 gives 1073) and 91 to 99 to the code plus 987
    // (99 gives 1086), while 6, 30 and 90 stand apart. The neighbours 29, 40 and 100 must change
    // nothing. Neither may -6, which differs from 6 only in sign, nor 262, which would become 6 if
    // cut to one byte.
    const struct {
        int32_t code;
        const char* postfix;
        int16_t adviceCode;  // 3: unchanged
    } cases[] = {{6, "1087", 6},  {30, "1067", 3}, {31, "1069", 3}, {35, "1073", 3}, {39, "1077", 3},
                 {90, "1068", 3}, {91, "1078", 3}, {99, "1086", 3}, {40, "kept", 3}, {0, "kept", 3},
                 {29, "kept", 3}, {100, "kept", 3}, {-6, "kept", 3}, {262, "kept", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Both values are set again for each row, because the call writes them only for codes it
        // knows; a leftover from the row before would hide a missing write.
        generator.adviceCode = 3;
        std::string postfix = "kept";
        generator.SetLanePostfix(record, postfix, c.code);
        EXPECT_EQ(postfix, c.postfix);
        EXPECT_EQ(generator.adviceCode, c.adviceCode);
    }
}

TEST(BuildAdvice, TheBifurcationTrace)
{
    AdviceTempDir dir;
    CAdviceGenerator generator(dir / "none.ini", "roads");
    // The trace must appear in both modes and already hold 1087, so it has to be printed after
    // lane code 6 has set the postfix. The search allows for other output around it.
    for (bool staticMode : {false, true}) {
        std::string text;
        ::testing::internal::CaptureStdout();
        generator.BuildAdvice(advice_Section(22, 6, 4), text, staticMode);
        std::fflush(stdout);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(" for bifurcation getting prefix 22 & postfix 6 member postfix var 1087\n"),
                  std::string::npos)
            << out;
    }
}

// In static mode every kind set looks up its "A1" template: the phrase is
// the last kind's template, filled with the members as they stood then.
TEST(BuildAdvice, StaticModeTakesTheLastKindsTemplate)
{
    AdviceTempDir dir;
    // The gaps are deliberate test input: VIA has a section but no A1, while T-STREET and
    // ROUNDABOUT_EXIT have no section at all. The first empties the phrase; without a section the
    // phrase so far is kept and filled in.
    const std::string settings = dir.Write(
        "settings.ini", "[ROADCHANGE]\nA1=<road> <Distance>\n[EXITHIGHWAY]\nA1=1093 <Distance>\n"
                        "[ENTERHIGHWAY]\nA1=1091\n[VIA]\nA2=1065\n[NORMALCROSS]\nA1=<direction> <road>\n"
                        "[DESTINATION]\nA1=1101 <Distance>\n[U-TURN]\nA1=1066\n");
    // Each word of a template ends in a colon, even when it is replaced by nothing: <direction>
    // <road> at a plain crossing gives 1052 and an empty road, hence "1052::". In the first row
    // <road> becomes 1061 and the name in braces, because the kind is ROADCHANGE, and the length
    // of 1250 is written as 1.2km.
    const struct {
        const char* what;
        Codes codes;
        const char* text;
        const char* kind;
    } cases[] = {
        {"the postfix's road change refills the template", {25, 26, 6}, "1061:{Main Street}:<1.2km>:", "ROADCHANGE"},
        {"the exit's template replaces the entry's", {29, 28, 4}, "1093:<1.2km>:", "EXITHIGHWAY"},
        {"a section without A1: one blank, no items", {16, 0, 2}, "", "VIA"},
        {"a start keeps its phrase", {0, 0, 0}, "1047:{Main Street}", "START"},
        {"a start then a via point without A1", {16, 0, 0}, "", "VIA"},
        // The start phrase, split at its blank, filled in as a template.
        {"a start then a kind without a section", {17, 2, 0}, "1047:{Main:Street}:", "ROUNDABOUT_EXIT"},
        {"no section for the kind: nothing", {23, 0, 9}, "", "T-STREET"},
        {"a crossing", {0, 0, 9}, "1052::", "NORMALCROSS"},
        {"the destination", {0, 0, 1}, "1101:<1.2km>:", "DESTINATION"},
        {"a U-turn driving on the right", {0, 0, 11}, "1066:", "U-TURN"},
    };
    CAdviceGenerator generator(settings, "roads");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No row may keep this value: even a kind without a section has to end with an empty
        // phrase.
        std::string text = "old";
        generator.BuildAdvice(advice_Section(c.codes.prefix, c.codes.postfix, c.codes.direction, "Main Street", "", 1250),
                              text, true);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(generator.actionName, c.kind);
    }
}

} // namespace

// Phrase templates expanded with the placeholder members and a spoken
// distance, and the joined phrases of two manoeuvres.
#include "road/advice/tests/drive_route.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One expansion and its expected phrase. The variant counts from 0 while the keys count from 1, so
// variant 1 reads A2. The set function changes generator members after the loop has reset them,
// and by default does nothing.
struct ExpandCase {
    const char* what;
    const char* kind;
    uint16_t variant;
    int32_t distance;
    std::string phrase;
    std::function<void(CAdviceGenerator&)> set = [](CAdviceGenerator&) {};
};

TEST(PhraseTemplates, Expansion)
{
    AdviceTempDir dir;
    const std::string settings = dir.Write("settings.ini",
                                           "[CASE]\n"
                                           "A1=1047  <road>\n"
                                           "A2=<Distance> 1001 <Distance>\n"
                                           "A3=<LocationPrefix> 1049 <road> <Distance>\n"
                                           "[BLANKS]\n"
                                           "A1=  1049   <direction>  \n"
                                           "A2=<LocationPrefix> <LocationPostfix> <road> <direction> <ExitNo> <Number>\n"
                                           "[ONLYA1]\n"
                                           "A1=1001\n"
                                           "[CHAIN]\n"
                                           "A1=<LocationPrefix>\n");
    // Creates the global generator that the loop and the start phrase check share; it has to be
    // destroyed at the end of the test.
    ADVICEGEN_Create(settings, drive::kTheme);
    const ExpandCase cases[] = {
        {"an empty placeholder leaves no part", "CASE", 0, 150, "1047:"},
        {"of two distances only the last is filled in", "CASE", 1, 150, "<Distance>:1001:<" + advice_SpokenMetric(150) + ">:"},
        {"an empty prefix leaves no part", "CASE", 2, 80, "1049:1060:<" + advice_SpokenMetric(80) + ">:",
         [](CAdviceGenerator& g) { g.roadName = "1060"; }},
        {"imperial units take the distance as yards", "CASE", 1, 150, "<Distance>:1001:<" + advice_SpokenImperial(150) + ">:",
         [](CAdviceGenerator& g) { g.units = 1; }},
        {"other units leave the brackets empty", "CASE", 1, 150, "<Distance>:1001:<>:",
         [](CAdviceGenerator& g) { g.units = 2; }},
        {"blanks at the ends and in runs give no empty part", "BLANKS", 0, 0, "1049:1052:"},
        {"every placeholder", "BLANKS", 1, 0, "1057:1056:1060:1052:2002:2000:",
         [](CAdviceGenerator& g) {
             // The direction is not set here, since the loop's 1052 already fills it. The phrase
             // follows the template's order: prefix, postfix, road, direction, exit, number.
             g.locationPrefix = "1057";
             g.locationPostfix = "1056";
             g.roadName = "1060";
             g.exitNumber = "2002";
             g.numberText = "2000";
         }},
        {"each placeholder test sees the token as the one before left it", "CHAIN", 0, 0, "1061:",
         [](CAdviceGenerator& g) {
             // The prefix test turns the token into <road>, which the later road test then turns
             // into 1061. With the tests in the opposite order <road> would be left in the phrase.
             g.locationPrefix = "<road>";
             g.roadName = "1061";
         }},
        {"a key the section lacks", "ONLYA1", 1, 0, ""},
        {"a kind without a section", "NOSUCH", 0, 0, ""},
        {"a variant beyond the final one", "CASE", 3, 0, ""},
    };
    for (const ExpandCase& c : cases) {
        CAdviceGenerator& g = *g_adviceGenerator;
        // The cases share one generator, so every member a case may set is put back first;
        // otherwise the imperial units of one case would carry over into the next.
        g.units = 0;
        g.locationPrefix.clear();
        g.locationPostfix.clear();
        g.roadName.clear();
        g.directionText = "1052";
        g.exitNumber.clear();
        g.numberText.clear();
        g.actionName = c.kind;
        c.set(g);
        // A marker that no phrase contains: a missing key or section must empty the text, not
        // leave it as it was, and the call still returns 1.
        std::string text = "before";
        EXPECT_EQ(g.ExpandPhraseTemplate(ROUTESECTION{}, text, c.variant, c.distance), 1) << c.what;
        EXPECT_EQ(text, c.phrase) << c.what;
    }

    // The start phrase the builder wrote stays.
    std::string text;
    // In contrast to the marker text in the loop, which each expansion replaces, the phrase built
    // for this start record must survive the expansion that follows.
    g_adviceGenerator->BuildAdvice(advice_Section(0, 0, 0, "Main Street"), text, false);
    g_adviceGenerator->ExpandPhraseTemplate(ROUTESECTION{}, text, 0, 100);
    EXPECT_EQ(text, "1047:{Main Street}");
    ADVICEGEN_Destroy();
}

TEST(PhraseTemplates, CombinedTexts)
{
    drive::SampleGenerator generator;
    // Turn right, then left; then right, then the second exit of a
    // roundabout.
    generator->wayDescriptions = {advice_Section(0, 0, 3), advice_Section(0, 0, 9), advice_Section(0, 0, 3),
                                  advice_Section(17, 2, 4)};
    // The combined texts join the current record with the one after it, here 0 with 1.
    generator->currentAdviceIndex = 0;
    std::string text = "before";
    generator->BuildCombinedFinalText(2, text);
    // 1049 is the right turn and 1052 the left one; 1010:1009 between them joins the two phrases.
    EXPECT_EQ(text, "1049:1010:1009:1052:");
    // The merged code for 3 followed by 9, not the code of either turn.
    EXPECT_EQ(generator->adviceCode, 119);

    ADVICEINFO advice;
    advice.distance = 300;
    // The middle text takes its distance from the advice, so 300 has to be set before the call.
    // Only the first manoeuvre's phrase carries it.
    generator->BuildCombinedMiddleText(1, text, advice);
    EXPECT_EQ(text, "1001:<" + advice_SpokenMetric(300) + ">:1049:1010:1009:1052:") << "the second always its final phrase";
    EXPECT_EQ(generator->adviceCode, 119);

    // Moves on to the second pair, records 2 and 3: the right turn keeps its phrase, and the
    // second part becomes the roundabout's 1063:2001:1064.
    generator->currentAdviceIndex = 2;
    generator->BuildCombinedMiddleText(1, text, advice);
    EXPECT_EQ(text, "1001:<" + advice_SpokenMetric(300) + ">:1049:1010:1009:1063:2001:1064:");
    EXPECT_EQ(generator->adviceCode, 29) << "a roundabout exit does not combine";

    // With no record after the current one the first phrase stands alone.
    generator->currentAdviceIndex = 3;
    // Record 3 is the last, so neither the joining 1010:1009 nor a second phrase follows.
    generator->BuildCombinedFinalText(2, text);
    EXPECT_EQ(text, "1063:2001:1064:");
}

} // namespace

// The voice guidance over a test navigator and a recording prompt player:
// how instruction texts become prompts, the far-manoeuvre and deviation
// prompts, the repeat key, and when the view refreshes its page.
#include "road/core/CNewRVXController.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/guidance/guidance_calls.h"
#include "road/navigator/CNavigator.h"
#include "road/views/RoadViews.h"

#include <gtest/gtest.h>

#include <memory>

// Drives CSafeView with instruction texts, distances and key codes and checks which prompts and
// keys it sends, and in what order. Announce puts a text into the shared Guidance() recorder,
// Update takes it from there, and the prompts are read back through Prompts(). A taken text
// normally stays in m_instruction, from which key 28 builds the prompt again with the distance of
// that moment, so a repeat needs an earlier Update.
extern uint8_t SafePanelShown;
extern int16_t SafePanelUpdateCount;

namespace {

// Colons separate the parts, and the middle one is the distance phrase, each word closed by a
// blank. Its 100 has no entry in kPhrases, so a prompt with 100 must have taken it from the text
// itself.
constexpr const char* kTurn = "1047:<100 1089 >:1056";

class SafeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGui();
        ResetGuidance();
        GuiController().m_appVariables.EnableA1 = false;
        view_ = std::make_unique<CSafeView>();
        view_->Initialise(&GuidanceNavigator(), &GuiController());
        Guidance().calls.clear();
    }
    void TearDown() override
    {
        view_.reset();
        // These globals outlive the fixture; left set, they would carry page state into the next
        // test.
        SafePanelShown = 0;
        SafePanelUpdateCount = 0;
    }
    // A new instruction text at the given next distance.
    uint32_t Announce(const std::string& text, int32_t distance, enumWHATCHANGED what = POSITION_UPDATED)
    {
        Guidance().instruction = text;
        Guidance().advice.distance = distance;
        return view_->Update(what);
    }
    static std::vector<std::string> Prompts() { return Guidance().Prompts(); }

    std::unique_ptr<CSafeView> view_;
};

// One row of the table: state goes into adviceState, and phrases is what the generator offers by
// rounded distance. In expected, bars separate the three parts of a prompt and commas the words
// within a part.
struct PromptCase {
    const char* name;
    const char* text;
    int32_t distance;
    int32_t units;
    int32_t state;
    bool flag;
    std::map<int32_t, std::string> phrases;
    bool noGenerator;
    std::vector<std::string> expected;
};

class SafeViewPrompts : public SafeViewTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(SafeViewPrompts, AnInstructionTextBecomesOnePrompt)
{
    const PromptCase& c = GetParam();
    Guidance().units = c.units;
    Guidance().phrases = c.phrases;
    Guidance().noGenerator = c.noGenerator;
    GuidanceNavigator().dynRouteInfo.adviceState = c.state;
    GuiController().m_appVariables.EnableA1 = c.flag;
    // Update reports 1 for a text it took even if no prompt follows, as in the held-back states
    // and the text of colons alone.
    EXPECT_EQ(Announce(c.text, c.distance), 1u);
    EXPECT_EQ(Prompts(), c.expected);
    EXPECT_TRUE(Guidance().instruction.empty()) << "the text is taken once";
    Guidance().calls.clear();
    EXPECT_EQ(view_->Update(POSITION_UPDATED), 0u) << "nothing new";
    EXPECT_TRUE(Prompts().empty());
}

const std::map<int32_t, std::string> kPhrases = {{200, "200 1089 "}, {300, "300 1089 "}, {500, "500 1090 "}};

// The rows probe the edges of each choice. 251 asks for the 300 phrase and 250 for the 200 one.
// Exactly 3000 still speaks the instruction, while 3200 in state 0 gives 1048 alone; in state 2
// the same 3200 keeps the instruction. A word counts only when a blank closes it, so "{7 8}"
// yields 7 and loses 8. Without a generator at 251 the two outer parts join in the prompt's first
// part.
INSTANTIATE_TEST_SUITE_P(
    Texts, SafeViewPrompts,
    ::testing::Values(
        PromptCase{"TheTokensPhraseAt100", kTurn, 100, 0, 2, false, kPhrases, false, {"1047|100,1089|1056"}},
        PromptCase{"RoundedUpTo300", kTurn, 251, 0, 2, false, kPhrases, false, {"1047|300,1089|1056"}},
        PromptCase{"RoundedDownTo200", kTurn, 250, 0, 2, false, kPhrases, false, {"1047|200,1089|1056"}},
        PromptCase{"ImperialInYards", kTurn, 500, 1, 2, false, kPhrases, false, {"1047|500,1090|1056"}},
        PromptCase{"OnlyColons", ":::", 100, 0, 2, false, kPhrases, false, {}},
        PromptCase{"RunsOfColonsAreOne", "::1047:::(7 8 ):1056::", 0, 0, 2, false, kPhrases, false,
                   {"1047|7,8|1056"}},
        PromptCase{"TextAfterTheLastBlankIgnored", "1047:{7 8}", 0, 0, 2, false, kPhrases, false, {"1047|7|"}},
        PromptCase{"AngleBracketBeforeParenthesis", "1047:x(9 <5 6 >", 0, 0, 2, false, kPhrases, false,
                   {"1047|5,6|"}},
        PromptCase{"NoGeneratorLeavesTheDistanceOut", kTurn, 251, 0, 2, false, kPhrases, true, {"1047,1056||"}},
        PromptCase{"FarManoeuvreFollowsTheRoad", kTurn, 3200, 0, 0, false, kPhrases, false, {"1048||"}},
        PromptCase{"AtThreeKilometresTheInstruction", "1047:<3 18 >:1056", 3000, 0, 0, false, kPhrases, false,
                   {"1047|3,18|1056"}},
        PromptCase{"FarInYards", kTurn, 2800, 1, 0, false, kPhrases, false, {"1048||"}},
        PromptCase{"FarButAnotherState", "1047:<3 19 >", 3200, 0, 2, false, kPhrases, false, {"1047|3,19|"}},
        PromptCase{"StateOneHeldBack", kTurn, 100, 0, 1, false, kPhrases, false, {}},
        PromptCase{"StateFourHeldBack", kTurn, 100, 0, 4, false, kPhrases, false, {}},
        PromptCase{"StateOneWithTheFlag", kTurn, 100, 0, 1, true, kPhrases, false, {"1047|100,1089|1056"}}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

TEST_F(SafeViewTest, ArrivalIsSpokenThenTheRouteEndsAndTheKeyRepeatsIt)
{
    EXPECT_EQ(Announce("1046:", 0), 1u);
    // The prompt has to be queued before key 410 is sent; comparing the whole list fixes the order
    // too.
    EXPECT_EQ(Guidance().calls, (std::vector<std::string>{"prompt 1046||", "ProcessKey 410"}));
    EXPECT_TRUE(view_->m_prompt1.empty()) << "the parts are emptied";
    EXPECT_EQ(view_->m_instruction, "1046:");
    for (int32_t state : {0, 1}) {
        Guidance().calls.clear();
        GuidanceNavigator().dynRouteInfo.adviceState = state;
        // Emptying the part by hand shows that the key rebuilds the prompt from m_instruction and
        // not from leftovers.
        view_->m_prompt1.clear();
        EXPECT_EQ(view_->ProcessKey(28), 1u) << "state " << state;
        EXPECT_EQ(Prompts(), std::vector<std::string>{"1046||"});
    }
}

TEST_F(SafeViewTest, TheClearTextIsSpokenAndLeavesNothingToRepeat)
{
    EXPECT_EQ(Announce("1095", 0), 1u);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"1095||"});
    Guidance().calls.clear();
    // State 2 allows a repeat elsewhere, so the 0 below comes from the missing instruction and not
    // from the state.
    GuidanceNavigator().dynRouteInfo.adviceState = 2;
    EXPECT_EQ(view_->ProcessKey(28), 0u);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(SafeViewTest, ADeviationSpeaksItsPromptAndLosesThePendingText)
{
    GuidanceNavigator().dynRouteInfo.adviceState = 2;
    Announce(kTurn, 100);
    Guidance().calls.clear();
    // The new text is taken and dropped: 1092 is spoken in its place, and the earlier turn stays
    // stored with its parts.
    EXPECT_EQ(Announce("1047:1052", 100, ROUTE_DEVIATION), 0u);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"1092||"});
    EXPECT_TRUE(Guidance().instruction.empty());
    EXPECT_EQ(view_->m_instruction, kTurn) << "the stored instruction stays";
    EXPECT_EQ(view_->m_prompt1, std::vector<std::string>{"1047"});
    EXPECT_EQ(view_->m_prompt2, (std::vector<std::string>{"100", "1089"}));
}

TEST_F(SafeViewTest, TheConfirmKeyRepeatsWithTheDistanceOfTheMoment)
{
    GuidanceNavigator().dynRouteInfo.adviceState = 2;
    Guidance().phrases = kPhrases;
    Announce(kTurn, 100);
    struct Repeat {
        int32_t state;
        int32_t distance;
        const char* phrase;
        const char* expected;
    };
    // The stored text says 100, yet the repeat uses the current distance: 251 becomes 300 by
    // kPhrases, and 80, which has no entry there, takes distanceText. State 1 is held back in
    // Update but answers the key, and 3200 gives 1048 even in state 2, unlike a new text.
    for (const Repeat& r : {Repeat{0, 251, "", "1047|300,1089|1056"}, Repeat{1, 80, "80 1089 ", "1047|80,1089|1056"},
                            Repeat{2, 250, "", "1047|200,1089|1056"}, Repeat{2, 3200, "", "1048||"}}) {
        Guidance().calls.clear();
        GuidanceNavigator().dynRouteInfo.adviceState = r.state;
        Guidance().advice.distance = r.distance;
        Guidance().advice.distanceText = r.phrase;
        EXPECT_EQ(view_->ProcessKey(28), 1u) << r.distance;
        EXPECT_EQ(Prompts(), std::vector<std::string>{r.expected}) << r.distance;
    }
    Guidance().calls.clear();
    for (int32_t key : {27, 47, 28 + 128}) {
        EXPECT_EQ(view_->ProcessKey(key), 0u) << key;
    }
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(SafeViewTest, AnInactiveViewStillQueuesAndLeavesThePageAlone)
{
    GuidanceNavigator().dynRouteInfo.adviceState = 2;
    // The 1 comes from the text; the second REDRAW, with no text waiting, returns 0.
    EXPECT_EQ(Announce(kTurn, 100, REDRAW), 1u);
    EXPECT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(SafePanelUpdateCount, 0) << "the page was not written";
    EXPECT_EQ(view_->Update(REDRAW), 0u);
}

TEST_F(SafeViewTest, WithoutADataModelNothingHappens)
{
    // Never initialised, so it has no navigator or controller; both entry points must return 0
    // without touching the pending text.
    CSafeView bare;
    Guidance().instruction = kTurn;
    EXPECT_EQ(bare.Update(POSITION_UPDATED), 0u);
    EXPECT_EQ(bare.ProcessKey(28), 0u);
    EXPECT_EQ(Guidance().instruction, kTurn) << "not taken";
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(SafeViewTest, ThePlayerLivesWithTheView)
{
    Guidance().calls.clear();
    {
        // The inner scope ends the view's life before the comparison, which lets the list include
        // the player's stop.
        CSafeView view;
        view.InitialiseSpeech("/mnt/SD/audio/");
        view.PlayPrompt("1000");
    }
    EXPECT_EQ(Guidance().calls,
              (std::vector<std::string>{"player", "SPEECH_Initialise /mnt/SD/audio/", "prompt 1000||", "player stopped"}));
}

} // namespace

// Choice lists: the bound of their choices, the wrap of the keys and the
// abort through the frame's dispatch, the highlight in the row, column and
// single layouts, and the language change.
#include "ui/wn_api.h"
#include "lists.h"

namespace {

constexpr uint16_t kBack = kWhite;
constexpr uint16_t kInk = kBlack;

// Each test builds one choice list in a window of its own and drives it through the frame's
// dispatch, then looks at the control's fields, the answer and the window's pixels.
class ChoiceLists : public ListTest {
protected:
    // Replaces the list set-up with a single entry and creates the window again, so one test can
    // call it several times with different settings.
    KtxStatus Make(ChoiceListInit init)
    {
        w.choiceLists.inits.assign(1, init);
        return w.Create();
    }
    // The lowest digit of the attributes' upper half selects the layout: 0x0201 is the row, 0x0202
    // the column and 0x0203 the single layout.
    ChoiceListInit Row(std::vector<int32_t> codes, uint32_t attributes = 0x02010004)
    {
        return ChoiceList(Head(10, 10, 120, 14, attributes, kBack, kInk), kSmallFont, codes);
    }
    // Addresses list 0. Without an output pointer the answer is simply not asked for.
    KtxStatus Send(int32_t code, void* input = nullptr, void* output = nullptr)
    {
        return w.Send(WK_CHOICE_LIST, 0, code, input, output, nullptr);
    }
    ChoiceListControl& list() { return w.choice(); }
    // The highlight box of a choice of the row layout (margin 1).
    WglRect RowBox(int32_t choice) { return {10 + choice * 34, 10, 32, 11}; }

    ListWindow w{Window(0, 0, 200, 120, 0, kGrey)};
};

TEST_F(ChoiceLists, MoreThanTenChoicesAreRefused)
{
    ChoiceListInit init = Row({kOnCode, kOffCode});
    // The count is changed apart from the codes, so it is the count itself that gets checked: 11
    // and -1 are refused, 10 is the largest accepted.
    init.count = 11;
    EXPECT_EQ(Make(init), WIN_ERR_RANGE);
    // A refused list leaves no half-made control attached to the window.
    EXPECT_EQ(w.control().firstChild, nullptr);
    init.count = -1;
    EXPECT_EQ(Make(init), WIN_ERR_RANGE);
    init.count = 10;
    EXPECT_EQ(Make(init), KTX_SUCCESS);
    // carried is a different number from count, so one cannot stand in for the other.
    EXPECT_EQ(list().carried, 7);
}

// Right and Down add one, Left and Up subtract one, both modulo the 3 choices. The list also
// remembers the confirmed choice, to which Abort goes back.
TEST_F(ChoiceLists, KeysWrapAndAbortReturnsToTheConfirmedChoice)
{
    ASSERT_EQ(Make(Row({kOnCode, kOffCode, kAutoCode})), KTX_SUCCESS);
    constexpr int32_t kNone = -1;
    struct Step {
        int32_t key;
        int32_t current;
        int32_t answerCode;     // kNone: no answer written
        int32_t answerValue;
    };
    // The steps build on each other. Confirm at choice 2 makes that the choice to return to, so
    // the later Abort goes from 0 back to 2, whereas the first one went from 1 to 0. Select moves
    // on like Right, from 2 round to 0, but also writes an answer.
    const Step steps[] = {
        {WEV_KbdRight, 1, kNone, kNone},
        {WEV_KbdDown, 2, kNone, kNone},
        {WEV_KbdRight, 0, kNone, kNone},                    // past the last
        {WEV_KbdLeft, 2, kNone, kNone},                     // before the first
        {WEV_KbdUp, 1, kNone, kNone},
        {WEV_KbdAbort, 0, WIN_ANSWER_ABORTED, 0},           // back to the choice confirmed (the first)
        {WEV_KbdLeft, 2, kNone, kNone},
        {WEV_KbdConfirm, 2, WIN_ANSWER_CONFIRMED, 2},
        {WEV_KbdRight, 0, kNone, kNone},
        {WEV_KbdAbort, 2, WIN_ANSWER_ABORTED, 2},
        {WEV_KbdSelect, 0, WIN_ANSWER_CHANGED, 0},
    };
    for (const Step& s : steps) {
        // Filled with -1 beforehand, so a plain move can be seen to leave the answer untouched.
        KeyAnswer answer = {kNone, kNone, nullptr};
        ASSERT_EQ(Send(s.key, nullptr, &answer), KTX_SUCCESS) << s.key;
        EXPECT_EQ(list().current, s.current) << s.key;
        EXPECT_EQ(answer.code, s.answerCode) << s.key;
        EXPECT_EQ(answer.value, s.answerValue) << s.key;
        int32_t read = kNone;
        ASSERT_EQ(WN_CLGetElem(&w.frame, 0, &read, nullptr), KTX_SUCCESS);
        EXPECT_EQ(read, s.current);
    }
    // Setting the element from the program also confirms it, so a following Abort returns to 1 and
    // not to the 2 confirmed by key.
    ASSERT_EQ(WN_CLSetElem(&w.frame, 0, 1, nullptr), KTX_SUCCESS);
    EXPECT_EQ(list().confirmed, 1);
    ASSERT_EQ(Send(WEV_KbdRight), KTX_SUCCESS);
    KeyAnswer answer{};
    ASSERT_EQ(Send(WEV_KbdAbort, nullptr, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.value, 1) << "back to the choice SetElement set";
    // Three choices have the indexes 0 to 2; a refused index leaves the current choice where it
    // was.
    EXPECT_EQ(WN_CLSetElem(&w.frame, 0, 3, nullptr), WIN_ERR_RANGE);
    EXPECT_EQ(WN_CLSetElem(&w.frame, 0, -1, nullptr), WIN_ERR_RANGE);
    EXPECT_EQ(list().current, 1);
}

// With a single choice there is nowhere to go, so moves and Select report a state error and write
// no answer. Confirm still works.
TEST_F(ChoiceLists, FewerThanTwoChoicesTakeNoKeys)
{
    ASSERT_EQ(Make(Row({kOnCode})), KTX_SUCCESS);
    for (int32_t key : {WEV_KbdLeft, WEV_KbdRight, WEV_KbdUp, WEV_KbdDown, WEV_KbdSelect}) {
        KeyAnswer answer = {-1, -1, nullptr};
        EXPECT_EQ(Send(key, nullptr, &answer), WIN_ERR_STATE) << key;
        EXPECT_EQ(answer.code, -1) << key;
    }
    KeyAnswer answer{};
    EXPECT_EQ(Send(WEV_KbdConfirm, nullptr, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.code, WIN_ANSWER_CONFIRMED);
}

TEST_F(ChoiceLists, TheHighlightMovesAndLeavesTheOldChoiceAsItWas)
{
    for (uint32_t style : {0u, WIN_CL_BOX_OUTLINE}) {
        ASSERT_EQ(Make(Row({kOnCode, kOffCode}, 0x02010004 | style)), KTX_SUCCESS);
        // Both boxes are saved from the full drawing, choice 1 plain and choice 0 highlighted, as
        // references for the partial redraws that follow.
        const std::vector<uint16_t> plain1 = w.Box(RowBox(1));
        const std::vector<uint16_t> lit0 = w.Box(RowBox(0));
        EXPECT_GT(w.Count(RowBox(0), kNavy), 0) << style;
        EXPECT_EQ(w.Count(RowBox(1), kNavy), 0) << style;
        ASSERT_EQ(Send(WEV_KbdRight), KTX_SUCCESS);
        EXPECT_EQ(w.Count(RowBox(0), kNavy), 0) << style;
        // Each of the 352 pixels in the old box must be background or ink, so no trace of the
        // highlight's two colours may remain.
        EXPECT_EQ(w.Count(RowBox(0), kBack) + w.Count(RowBox(0), kInk), 32 * 11) << style;
        EXPECT_GT(w.Count(RowBox(1), kNavy), 0) << style;
        // With two choices a second Right wraps back to 0, which brings the picture back to its
        // starting state.
        ASSERT_EQ(Send(WEV_KbdRight), KTX_SUCCESS);
        EXPECT_EQ(w.Box(RowBox(1)), plain1) << "style " << style;
        EXPECT_EQ(w.Box(RowBox(0)), lit0) << "style " << style << ": as the full drawing highlights it";
        ASSERT_EQ(Send(WEV_KbdRight), KTX_SUCCESS);
        ASSERT_EQ(Send(WEV_KbdRight), KTX_SUCCESS);
        // By now choice 1 has been lit and cleared twice, so damage that builds up with each move
        // would show.
        EXPECT_EQ(w.Box(RowBox(1)), plain1) << "style " << style << ": the texts stay after several moves";
    }
}

TEST_F(ChoiceLists, ATextInColourTwoAlreadyIsNotPrintedAgain)
{
    // Colour 2 = colour 1 ^ highlight background ^ highlight text: the old
    // string left by the XOR box is already in colour 2.
    ChoiceListInit init = Row({kOnCode, kOffCode});
    // Clearing the highlight XORs the box with kBack ^ kNavy: navy turns into kBack, and the
    // yellow text into kYellow ^ kBack ^ kNavy, exactly the value set here.
    init.head.color2 = static_cast<uint16_t>(kBack ^ kNavy ^ kYellow);
    ASSERT_EQ(Make(init), KTX_SUCCESS);
    const std::vector<uint16_t> plain1 = w.Box(RowBox(1));
    ASSERT_EQ(Send(WEV_KbdRight), KTX_SUCCESS);
    ASSERT_EQ(Send(WEV_KbdRight), KTX_SUCCESS);
    EXPECT_EQ(w.Box(RowBox(1)), plain1);
    // Makes sure the box compared above does contain text in colour 2 and is not blank on both
    // sides.
    EXPECT_GT(w.Count(RowBox(1), init.head.color2), 0);
}

// The control tracks the current choice and the choice drawn separately. Select advances the first
// to 1 and leaves the second at 0, so the two differ until the next move.
TEST_F(ChoiceLists, SelectAnswersButDrawsNothing)
{
    ASSERT_EQ(Make(Row({kOnCode, kOffCode, kAutoCode})), KTX_SUCCESS);
    const std::vector<uint32_t> before = w.pixels;
    KeyAnswer answer{};
    ASSERT_EQ(Send(WEV_KbdSelect, nullptr, &answer), KTX_SUCCESS);
    EXPECT_EQ(answer.code, WIN_ANSWER_CHANGED);
    EXPECT_EQ(answer.value, 1);
    EXPECT_EQ(w.pixels, before);
    EXPECT_EQ(list().drawn, 0);
    // The next move takes the highlight from the choice drawn.
    ASSERT_EQ(Send(WEV_KbdRight), KTX_SUCCESS);
    // Right goes from the current 1 to 2, but the highlight has to be removed from box 0, where it
    // was last drawn. Box 1 is passed over without being lit.
    EXPECT_EQ(w.Count(RowBox(0), kNavy), 0);
    EXPECT_EQ(w.Count(RowBox(1), kNavy), 0);
    EXPECT_GT(w.Count(RowBox(2), kNavy), 0);
}

TEST_F(ChoiceLists, TheColumnLayoutHasChoiceZeroAtTheTop)
{
    // Three choices 11 high, 4 apart, margin 1: boxes 32 x 13 at y 38, 23, 8 + 1.
    ASSERT_EQ(Make(ChoiceList(Head(10, 10, 40, 50, 0x02020008, kBack, kInk), kSmallFont,
                              {kOnCode, kOffCode, kAutoCode})),
              KTX_SUCCESS);
    // The y axis points up, so the top choice has the largest y. The boxes are 15 apart, a choice
    // height of 11 plus the gap of 4, and 13 high because the margin adds 1 on both sides.
    const WglRect boxes[] = {{11, 41, 32, 13}, {11, 26, 32, 13}, {11, 11, 32, 13}};
    for (int32_t choice = 0; choice < 3; ++choice) {
        ASSERT_EQ(WN_CLSetElem(&w.frame, 0, choice, nullptr), KTX_SUCCESS);
        for (int32_t other = 0; other < 3; ++other) {
            const int navy = w.Count(boxes[other], kNavy);
            if (other == choice) {
                // The lit box holds nothing but highlight background and highlight text, 32 x 13 =
                // 416 pixels together; the other two boxes hold no navy at all.
                EXPECT_EQ(navy + w.Count(boxes[other], kYellow), 32 * 13) << choice;
            } else {
                EXPECT_EQ(navy, 0) << choice << " " << other;
            }
        }
    }
    EXPECT_EQ(w.At(10, 10), kBlack) << "the frame";
}

// With one string visible no highlight is needed, hence no navy. Going right and left again must
// restore the picture exactly, which fails if strokes of the other text stay behind.
TEST_F(ChoiceLists, TheSingleLayoutShowsOnlyTheCurrentChoice)
{
    ASSERT_EQ(Make(ChoiceList(Head(10, 10, 40, 14, 0x02030004, kBack, kInk), kSmallFont, {kOnCode, kOffCode})),
              KTX_SUCCESS);
    const std::vector<uint16_t> on = w.Box({10, 10, 40, 14});
    EXPECT_GT(w.Count({10, 10, 40, 14}, kInk), 0);
    EXPECT_EQ(w.Count({10, 10, 40, 14}, kNavy), 0);
    ASSERT_EQ(Send(WEV_KbdRight), KTX_SUCCESS);
    EXPECT_NE(w.Box({10, 10, 40, 14}), on);
    ASSERT_EQ(Send(WEV_KbdLeft), KTX_SUCCESS);
    EXPECT_EQ(w.Box({10, 10, 40, 14}), on) << "the inside is cleared before the string is printed";
}

TEST_F(ChoiceLists, LayoutCodeZeroIsRefusedByEveryDrawing)
{
    ASSERT_EQ(Make(Row({kOnCode, kOffCode}, 0x02010004)), KTX_SUCCESS);
    uint32_t noLayout = 0x02000004;
    // The new attributes are stored before the refresh fails and are not taken back, which is why
    // the key, the refresh and the offset below fail as well.
    ASSERT_EQ(Send(WEV_SetAttrib, &noLayout), WIN_ERR_FORMAT) << "the refresh that follows";
    EXPECT_EQ(Send(WEV_KbdRight), WIN_ERR_FORMAT);
    EXPECT_EQ(Send(WEV_Refresh), WIN_ERR_FORMAT);
    ChoiceListOffset offset = {1, 0};
    EXPECT_EQ(Send(WEV_SetOffset, &offset), WIN_ERR_FORMAT);
    // The default attributes name a valid layout, so the reset is followed by a successful
    // drawing.
    ASSERT_EQ(Send(WEV_ResetAttrib), KTX_SUCCESS);
    EXPECT_EQ(list().core.attributes, WIN_CL_DEFAULT_ATTRIB);
}

// The menu list has the same slots.
TEST_F(ChoiceLists, ColourSlotsOfBothLists)
{
    // Both set-ups are in place before the one Create call, so the window holds a choice list and
    // a menu list together.
    w.choiceLists.inits.assign(1, Row({kOnCode, kOffCode}));
    w.menuLists.inits.assign(1, MenuList(Head(10, 40, 0, 0, 0x02000008), kSmallFont, 1, 2, Items(2)));
    ASSERT_EQ(w.Create(), KTX_SUCCESS);
    const std::pair<int32_t, std::pair<ControlCore*, WinListColors*>> lists[] = {
        {WK_CHOICE_LIST, {&w.choice().core, &w.choice().colors}},
        {WK_MENU_LIST, {&w.menu().core, &w.menu().colors}},
    };
    for (auto [kind, fields] : lists) {
        auto [core, colors] = fields;
        // Pairs each slot number with the field it must change; a null field marks a number that
        // has to be refused.
        const std::pair<int32_t, uint16_t*> slots[] = {
            {0, &core->color1},         {1, &core->color2},
            {2, &colors->frame},        {11, &colors->highlightBackground},
            {12, &colors->highlightText}, {3, nullptr},
            {10, nullptr},
        };
        for (auto [slot, field] : slots) {
            // Adding the slot number gives each slot its own colour, so a value that lands in the
            // wrong field does not match.
            WinColorInput color = {slot, static_cast<uint16_t>(kRed + slot)};
            EXPECT_EQ(w.Send(kind, 0, WEV_SetColor, &color), field ? KTX_SUCCESS : WIN_ERR_COLOR_SLOT)
                << kind << " slot " << slot;
            if (field) {
                EXPECT_EQ(*field, kRed + slot) << kind << " slot " << slot;
            }
        }
    }
}

TEST_F(ChoiceLists, ALanguageChangeReprintsEveryChoice)
{
    // The third code has no string. Its place in the list is kept with a null text, which the
    // language change must also cope with.
    ASSERT_EQ(Make(Row({kOnCode, kOffCode, kNoString})), KTX_SUCCESS);
    EXPECT_EQ(list().strings[2], nullptr) << "a code without a string shows no text";
    // Moves the highlight off the first choice, so that a redraw falling back to choice 0 would be
    // noticed.
    ASSERT_EQ(Send(WEV_KbdRight), KTX_SUCCESS);
    // The window has to be shown first; otherwise the redraw after the language change could not
    // be looked up on the screen.
    ASSERT_EQ(w.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    ASSERT_EQ(ChangeLanguage(1), KTX_SUCCESS);
    EXPECT_EQ(Text(list().strings[0]), "OUI");
    EXPECT_EQ(Text(list().strings[1]), "NON");
    // A second window made after the change serves as the reference: redrawing in place must give
    // the same pixels as drawing from scratch in the new language.
    ListWindow french(Window(0, 0, 200, 120, 0, kGrey));
    french.choiceLists.inits.assign(1, Row({kOnCode, kOffCode, kNoString}));
    ASSERT_EQ(french.Create(), KTX_SUCCESS);
    int32_t one = 1;
    // Brings the reference to choice 1 as well, since a new list starts at 0 and the highlight
    // would differ.
    ASSERT_EQ(french.Send(WK_CHOICE_LIST, 0, WEV_SetElement, &one), KTX_SUCCESS);
    EXPECT_EQ(w.pixels, french.pixels) << "the highlight stays on the current choice";
    // The point (49, 15) lies in the box of choice 1, which starts at x = 10 + 34 = 44. The window
    // sits at (0, 0), so window and screen coordinates are equal.
    EXPECT_EQ(Fb(10 + 34 + 5, 15), w.At(10 + 34 + 5, 15)) << "and the screen shows it";
}

} // namespace

// Event dispatch: the class tables, the frame's forwarding, its focus
// command and the ownership of a shared pixel area.
#include "ui/win_textfield.h"
#include "ui/win_textlist.h"
#include "toolkit.h"

#include <set>

namespace {

// Both ends belong to the result, so Range(19, 26) holds eight codes. With from above to the loop
// does not run and the set is empty.
std::set<int32_t> Range(int32_t from, int32_t to)
{
    std::set<int32_t> out;
    for (int32_t c = from; c <= to; ++c) {
        out.insert(c);
    }
    return out;
}

// The first set arrives as a copy, so joining onto kCommon leaves kCommon itself unchanged. A code
// present in both sets is kept once, so the lists may overlap.
std::set<int32_t> Join(std::set<int32_t> a, const std::set<int32_t>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Reads the answered events out of a class table. The handler of a code sits at index code - 1,
// and win_EventFilter fills the slots of events a class refuses, so a code counts as supported
// when its slot holds another handler. This compares addresses and says nothing about what the
// handler does.
std::set<int32_t> Supported(const WinEventTable& table)
{
    std::set<int32_t> out;
    for (int32_t c = 1; c <= WIN_EVENT_COUNT; ++c) {
        if (table[static_cast<size_t>(c - 1)] != win_EventFilter) {
            out.insert(c);
        }
    }
    return out;
}

// Expected of the seven widget classes from GBitmap to TextField; System and Window spell out
// their own lists. A code added here is demanded of all seven at once.
const std::set<int32_t> kCommon = {8, 10, 16, 17, 18, 28, 31, 34, 39, 50, 51, 52, 59, 63, 78, 80, 93, 95};
// Has to stay below kCommon, because both sets are filled at start-up in the order of their
// definitions. The list for ChartArea is built on this one in turn.
const std::set<int32_t> kDrawArea =
    Join(Join(Join(kCommon, {9, 12, 13, 14, 64, 65, 66, 68, 69, 70, 71, 74, 77, 79, 90}), Range(19, 26)),
         Join(Range(45, 49), Range(54, 57)));

// The sets are compared for equality, so a handler gained fails the test just as a handler lost
// does. Adding an event to a class table therefore means adding its code here too.
TEST(EventTables, EveryClassAnswersExactlyItsEvents)
{
    struct Case {
        const char* name;
        const WinEventTable& table;
        std::set<int32_t> codes;
    };
    const Case cases[] = {
        {"System", SystemProcessEventTable, {1, 2, 3, 4, 44, 45, 51, 53, 62, 92}},
        {"Window", WindowProcessEventTable, {8, 16, 18, 28, 31, 34, 39, 44, 50, 51, 63, 65, 78, 80, 89, 93, 95}},
        {"GBitmap", GBitmapProcessEventTable, Join(kCommon, {70, 90})},
        {"Line", LineProcessEventTable, kCommon},
        {"Rectangle", RectangleProcessEventTable, Join(kCommon, {65})},
        {"DrawArea", DrawAreaProcessEventTable, kDrawArea},
        {"ChartArea", ChartAreaProcessEventTable, Join(kDrawArea, {5, 7, 15, 32, 81, 82, 83, 84})},
        {"TextList", TextListProcessEventTable, Join(kCommon, {29, 36, 37, 38, 40, 41, 43, 44, 58, 67})},
        {"TextField", TextFieldProcessEventTable,
         Join(kCommon, {29, 36, 37, 38, 40, 41, 43, 58, 61, 67, 73, 76, 87, 88})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Supported(c.table), c.codes) << c.name;
    }
    // Shared and own handlers where the classes differ.
    EXPECT_EQ(DrawAreaProcessEventTable[WEV_SetDimension - 1], win_RectSetDimension);
    // Comparing handler addresses shows which class overrides what: a chart area replaces
    // SetDimension and CheckPoint of a drawing area but shares its DrawLine.
    EXPECT_NE(ChartAreaProcessEventTable[WEV_SetDimension - 1], win_RectSetDimension);
    EXPECT_NE(ChartAreaProcessEventTable[WEV_CheckPoint - 1], DrawAreaProcessEventTable[WEV_CheckPoint - 1]);
    EXPECT_EQ(ChartAreaProcessEventTable[WEV_DrawLine - 1], DrawAreaProcessEventTable[WEV_DrawLine - 1]);
    EXPECT_EQ(WinFrameProcessEventTable[WEV_FocusCommand - 1], wfr_FocusCommand);
    EXPECT_EQ(WinFrameProcessEventTable[WEV_GetGCControl - 1], wfr_GetGCControl);
    EXPECT_EQ(WinFrameProcessEventTable[WEV_Init - 1], wfr_Init);
    // Draw is not the frame's own business: its slot holds the handler that passes events down,
    // while the three slots before it hold handlers of the frame itself.
    EXPECT_EQ(WinFrameProcessEventTable[WEV_Draw - 1], wfr_SendToLowLevel);
}

TEST(EventTables, EveryKindHasAnEntryPoint)
{
    // Kinds count from 0, unlike event codes, so the kind is the index as it stands.
    for (int32_t kind = 0; kind < WIN_KIND_COUNT; ++kind) {
        EXPECT_NE(FunCallProcessEventTable[kind], nullptr) << kind;
    }
}

// One window with three lines and a rectangle, and no text label, which the focus cases rely on.
// The lines sit at y 10, 20 and 30, so a position tells which of them answered.
class Dispatch : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            w.lines.inits.push_back({Head(10, 10 + 10 * i, 50, 0, WIN_LINE_SINGLE), {0, 0, 0, 0}});
        }
        w.rectangles.inits.push_back(Rectangle(Head(2, 2, 96, 56, 0x02000410, 0, kWhite)));
        // A fatal failure in SetUp keeps the test body from running, so the tests may take a built
        // window for granted.
        ASSERT_EQ(w.Build(), KTX_SUCCESS);
    }

    // Asks the frame for its focus through the same command the tests exercise. EXPECT is used
    // because ASSERT cannot return from a function with a result; if the query fails without
    // writing, the caller sees kind 0, index 0.
    WinFocusTarget Focus()
    {
        WinFocusTarget at{};
        WinFocusCommand query = {WFR_FOCUS_QUERY, nullptr};
        EXPECT_EQ(WN_FocusCommand(&w.frame, &query, &at, nullptr), KTX_SUCCESS);
        return at;
    }

    TestWindow w{Window(20, 20, 100, 60)};
};

TEST_F(Dispatch, UnsupportedEventAnswersAndChangesNothing)
{
    // A copy, taken before the events are sent; the reference called after reads the live control,
    // so the two can differ.
    const ControlCore before = *w.core(WK_LINE, 0);
    WinTitleInput title = {WIN_TITLE_SELECTOR, WIN_TITLE_SET_CODE, 1};
    EXPECT_EQ(w.Send(WK_LINE, 0, WEV_SetTitle, &title), WIN_ERR_UNSUPPORTED);
    EXPECT_EQ(w.Send(WK_RECTANGLE, 0, WEV_SetBitmap, &title), WIN_ERR_UNSUPPORTED);
    EXPECT_EQ(w.Send(WK_WINDOW, 0, WEV_AttachWin, w.window()), WIN_ERR_UNSUPPORTED);
    const ControlCore& after = *w.core(WK_LINE, 0);
    EXPECT_EQ(after.state, before.state);
    EXPECT_EQ(after.attributes, before.attributes);
    // Codes outside 1..95 reach no table.
    for (int32_t code : {0, 96, -1, 1000}) {
        // With handlers stored at code - 1, code 0 would read index -1 and code 96 index 95, one
        // past the last slot. The range check has to come before the lookup, with or without a
        // frame.
        EXPECT_EQ(wfr_ProcessEvent(&w.frame, code, nullptr, nullptr, nullptr), WIN_ERR_UNSUPPORTED) << code;
        EXPECT_EQ(win_ProcessEventOnLine(w.widget(WK_LINE, 0), code, nullptr, nullptr, nullptr), WIN_ERR_UNSUPPORTED);
        EXPECT_EQ(wfr_ProcessEvent(nullptr, code, nullptr, nullptr, nullptr), WIN_ERR_UNSUPPORTED);
    }
    // A focus kind outside the classes is refused, not looked up.
    w.frame.focusKind = 16;
    EXPECT_EQ(wfr_ProcessEvent(&w.frame, WEV_Draw, nullptr, nullptr, nullptr), WIN_ERR_KIND);
}

TEST_F(Dispatch, EventsWithoutAFrameReachTheSystemClass)
{
    // The rack keeps the address of this local font, so the last line of the test must empty slot
    // 33 again. Otherwise the slot would point at a dead stack object.
    GrFont font{};
    fnt_INIT_Quillarex07x13(&font);
    WinAddFont add = {33, &font};
    EXPECT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &add, nullptr, nullptr), KTX_SUCCESS);
    EXPECT_EQ(FontsRack[33], &font);
    // The frame's own events have nothing to act on without a frame.
    WinFocusCommand query = {WFR_FOCUS_QUERY, nullptr};
    EXPECT_EQ(wfr_ProcessEvent(nullptr, WEV_FocusCommand, &query, nullptr, nullptr), WIN_ERR_UNSUPPORTED);
    EXPECT_EQ(wfr_ProcessEvent(nullptr, WEV_GetGCControl, nullptr, nullptr, nullptr), WIN_ERR_UNSUPPORTED);
    // RefreshReq has no control to read its flag from.
    int32_t flag = 7;
    // The flag starts at 7, so a refusal that still wrote 0 or 1 would show.
    EXPECT_EQ(wfr_ProcessEvent(nullptr, WEV_RefreshReq, nullptr, &flag, nullptr), WIN_ERR_KIND);
    EXPECT_EQ(flag, 7);
    gr_AddFont(nullptr, 33);
}

// Runs each command from a known focus and checks the answer and where the focus ends up. The
// refusals differ: WIN_FOCUS_END at either end of the lines, WIN_FOCUS_KIND where the kind cannot
// take the command, WIN_ERR_RANGE for a bad index, WIN_ERR_KIND for a number that is no kind. A
// refused command leaves the focus where it was.
TEST_F(Dispatch, FocusCommands)
{
    struct Case {
        const char* name;
        WinFocusTarget start;
        int32_t command;
        int32_t argument[2];
        KtxStatus result;
        WinFocusTarget focus;
    };
    const WinFocusTarget window = {WK_WINDOW, 0};
    const Case cases[] = {
        {"next on the window", window, WFR_FOCUS_NEXT, {}, WIN_FOCUS_KIND, window},
        {"next on the last line", {WK_LINE, 2}, WFR_FOCUS_NEXT, {}, WIN_FOCUS_END, {WK_LINE, 2}},
        {"next", {WK_LINE, 0}, WFR_FOCUS_NEXT, {}, KTX_SUCCESS, {WK_LINE, 1}},
        {"previous from 1", {WK_LINE, 1}, WFR_FOCUS_PREVIOUS, {}, KTX_SUCCESS, {WK_LINE, 0}},
        {"previous from 0", {WK_LINE, 0}, WFR_FOCUS_PREVIOUS, {}, WIN_FOCUS_END, {WK_LINE, 0}},
        {"previous on the window", window, WFR_FOCUS_PREVIOUS, {}, WIN_FOCUS_KIND, window},
        {"window, flag 0", {WK_LINE, 1}, WFR_FOCUS_WINDOW, {0}, KTX_SUCCESS, {WK_LINE, 1}},
        {"window, flag 1", {WK_LINE, 1}, WFR_FOCUS_WINDOW, {1}, KTX_SUCCESS, window},
        {"widget of kind 0", {WK_LINE, 1}, WFR_FOCUS_WIDGET, {WK_SYSTEM, 0}, WIN_FOCUS_KIND, {WK_LINE, 1}},
        {"window at any index", {WK_LINE, 1}, WFR_FOCUS_WIDGET, {WK_WINDOW, 7}, KTX_SUCCESS, window},
        {"a rectangle", {WK_LINE, 1}, WFR_FOCUS_WIDGET, {WK_RECTANGLE, 0}, KTX_SUCCESS, {WK_RECTANGLE, 0}},
        {"index past the count", {WK_LINE, 1}, WFR_FOCUS_WIDGET, {WK_LINE, 3}, WIN_ERR_RANGE, {WK_LINE, 1}},
        {"negative index", {WK_LINE, 1}, WFR_FOCUS_WIDGET, {WK_LINE, -1}, WIN_ERR_RANGE, {WK_LINE, 1}},
        {"kind with no widgets", {WK_LINE, 1}, WFR_FOCUS_WIDGET, {WK_TEXT_LABEL, 0}, WIN_ERR_RANGE, {WK_LINE, 1}},
        {"kind 16", {WK_LINE, 1}, WFR_FOCUS_WIDGET, {16, 0}, WIN_ERR_KIND, {WK_LINE, 1}},
        {"kind -1", {WK_LINE, 1}, WFR_FOCUS_WIDGET, {-1, 0}, WIN_ERR_KIND, {WK_LINE, 1}},
        {"sub-command 5", {WK_LINE, 1}, 5, {}, WIN_FOCUS_COMMAND, {WK_LINE, 1}},
    };
    for (const Case& c : cases) {
        // The focus is set anew for each case, so the cases do not depend on their order.
        ASSERT_EQ(WN_SetFocus(&w.frame, WFR_FOCUS_WIDGET, c.start.kind, c.start.index), KTX_SUCCESS) << c.name;
        // The cases are const while the command takes a writable pointer, hence the copy.
        int32_t argument[2] = {c.argument[0], c.argument[1]};
        WinFocusCommand command = {c.command, argument};
        EXPECT_EQ(WN_FocusCommand(&w.frame, &command, nullptr, nullptr), c.result) << c.name;
        const WinFocusTarget at = Focus();
        EXPECT_EQ(at.kind, c.focus.kind) << c.name;
        EXPECT_EQ(at.index, c.focus.index) << c.name;
        // The frame holds the focus twice, as kind and index and as a widget pointer, and the two
        // must agree even after a refusal.
        const Widget* expected =
            c.focus.kind == WK_WINDOW ? w.window() : w.widget(c.focus.kind, c.focus.index);
        EXPECT_EQ(w.frame.focusWidget, expected) << c.name;
    }
}

TEST_F(Dispatch, EventsReachTheFocusedWidget)
{
    ASSERT_EQ(WN_SetFocus(&w.frame, WFR_FOCUS_WIDGET, WK_LINE, 2), KTX_SUCCESS);
    WinPosition at{};
    EXPECT_EQ(wfr_ProcessEvent(&w.frame, WEV_GetPosition, nullptr, &at, nullptr), KTX_SUCCESS);
    EXPECT_EQ(at.x, 10);
    EXPECT_EQ(at.y, 30);
    ASSERT_EQ(WN_SetFocus(&w.frame, WFR_FOCUS_WINDOW, WK_WINDOW, 0), KTX_SUCCESS);
    EXPECT_EQ(wfr_ProcessEvent(&w.frame, WEV_GetPosition, nullptr, &at, nullptr), KTX_SUCCESS);
    EXPECT_EQ(at.x, 20);
    EXPECT_EQ(at.y, 20);
    int32_t key = 5;
    EXPECT_EQ(wfr_ProcessEvent(&w.frame, WEV_KbdIgnore, &key, nullptr, nullptr), WIN_KEY_IGNORED);
    // The handler writes back through its input pointer: the key 5 becomes 0, so it counts as used
    // up.
    EXPECT_EQ(key, 0);
}

class SharedArea : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // B draws into A's pixels: two windows taking each other's place.
        ASSERT_EQ(a.Build(), KTX_SUCCESS);
        // Set before b is built, so that b takes over these pixels. Since b keeps drawing into
        // them, a must outlive that use and its buffer must not be reallocated.
        b.shared = a.pixels.data();
        ASSERT_EQ(b.Build(), KTX_SUCCESS);
        a.frame.chain1 = &b.frame;
        b.frame.chain2 = &a.frame;
    }

    // Both windows have the same size and differ in their fill colour, so one pixel tells which of
    // them drew last.
    TestWindow a{Window(10, 10, 60, 40, 0, kRed)};
    TestWindow b{Window(10, 10, 60, 40, 0, kBlue)};
};

TEST_F(SharedArea, TheSecondRequestOfAnOwnerDrawsNothing)
{
    EXPECT_EQ(a.SendWindow(WEV_GetGCControl), KTX_SUCCESS);
    EXPECT_EQ(a.At(30, 20), kRed);
    // A mark in the first word of the pixels: a redraw would paint over it, so finding it again
    // proves that the owner's second request drew nothing.
    a.frame.context.pixels[0] = 0x12341234;
    EXPECT_EQ(a.SendWindow(WEV_GetGCControl), WIN_GC_OWNED);
    EXPECT_EQ(a.frame.context.pixels[0], 0x12341234u);
}

TEST_F(SharedArea, TakingTheAreaFromAShownWindow)
{
    ASSERT_EQ(a.SendWindow(WEV_GetGCControl), KTX_SUCCESS);
    // Not shown: the area changes hands quietly.
    EXPECT_EQ(b.SendWindow(WEV_GetGCControl), KTX_SUCCESS);
    // Ownership is one flag per frame, and taking the area clears the old owner's flag as well as
    // setting the new one.
    EXPECT_EQ(a.frame.owner, 0);
    EXPECT_EQ(b.frame.owner, 1);
    EXPECT_EQ(a.At(30, 20), kBlue);
    // Shown: the taker is told.
    ASSERT_EQ(b.SendWindow(WEV_Show, nullptr, nullptr, &screen), KTX_SUCCESS);
    // WIN_GC_TAKEN is a notice and not a failure: a becomes the owner and its red is drawn,
    // although b was on display.
    EXPECT_EQ(a.SendWindow(WEV_GetGCControl), WIN_GC_TAKEN);
    EXPECT_EQ(b.frame.owner, 0);
    EXPECT_EQ(a.frame.owner, 1);
    EXPECT_EQ(a.At(30, 20), kRed);
}

TEST_F(SharedArea, ARingOfFramesWithoutAnOwnerEnds)
{
    // Closes the chain into a circle, a to b and back to a, with no owner in it. A search that
    // waits for a null link would never return, so a fault here shows as a hanging test.
    b.frame.chain1 = &a.frame;
    a.frame.chain2 = &b.frame;
    EXPECT_EQ(a.SendWindow(WEV_GetGCControl), KTX_SUCCESS);
    EXPECT_EQ(a.frame.owner, 1);
}

} // namespace

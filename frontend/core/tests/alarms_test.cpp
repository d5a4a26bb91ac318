// Alarms by number: raising, queueing and time-outs, the alarm window and its
// font, the keys of the modal warnings and the other alarms, the navigation
// alarm, the buzzer, the anchor watch and the exit with the hand-over codes.
#include "frontend/core/fe_alarms.h"
#include "frontend/core/tests/final_store.h"
#include "frontend/core/tests/status_fixture.h"
#include "frontend/tests/reference_compare.h"

#include "backend/rtm.h"
#include "platform/host.h"
#include "platform/ktx_sync.h"
#include "ui/cl_lang.h"
#include "ui/graphics.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <sys/shm.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Drives the alarm table through raising, queueing, timing out, drawing and key handling, with the
// process clock moved by hand. An alarm raised by number only becomes pending; a pass of
// fe_AlarmManager decides what shows, so the tests alternate between raising or pressing and a
// pass. Key tests send events to the modal handler or to the one for other alarms and look at the
// event and the entry's state. The anchor watch and the buzzer are tested on the same base, and a
// derived fixture adds the exits.
class Alarms : public StatusTest {
protected:
    void SetUp() override
    {
        StatusTest::SetUp();
        ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
        ASSERT_EQ(fe_OpenBkgndWin(&scrfull), KTX_SUCCESS);
        fe_SetAnchorActiveStatus(0);
    }

    // Alarm numbers start at 1, table places at 0: Entry(24) is entries[23]. Entry(99) is the
    // closing entry, which has number 0.
    static const AlarmEntry& Entry(int32_t n) { return AlarmDescr.entries[n - 1]; }
    static KtxStatus Manager() { return fe_AlarmManager(); }
    // Raises each alarm, then one manager pass.
    static void Show(std::initializer_list<int32_t> alarms)
    {
        // The whole list is raised before the single pass, so the alarms compete for the window
        // together. An empty list makes just the pass.
        for (int32_t n : alarms) {
            ASSERT_EQ(fe_SetAlarmToShow(n), KTX_SUCCESS);
        }
        ASSERT_EQ(Manager(), KTX_SUCCESS);
    }
    static FeKeyEvent Press(int32_t key) { return {key, FE_KEY_PRESSED, 0, 1}; }
    static FeKeyEvent Release(int32_t key) { return {key, FE_KEY_RELEASED, 0, 0}; }
    KtxStatus ModalKey(const FeKeyEvent& key)
    {
        // The -1 shows whether the handler wrote an event at all.
        event_ = -1;
        return fe_KeyCodingForModalWarning(&key, db, &event_);
    }

    std::string Tone() const
    {
        // The buzzer's tone as text, "0" when silent. Line ends and blanks behind the number are
        // cut off so that it compares exactly.
        std::string text = Read("/dev/tty1");
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
            text.pop_back();
        }
        return text;
    }

    int32_t event_ = -1;
};

TEST_F(Alarms, TheTableHoldsEveryEntryWithItsKindLinesAndTime)
{
    // Lines an entry does not use must hold the empty code: an entry with one line has it in the
    // places from index 1 on.
    for (int32_t n = 1; n <= 98; ++n) {
        EXPECT_EQ(Entry(n).number, n);
        EXPECT_EQ(Entry(n).state, FE_ALARM_IDLE) << n;
        for (int32_t line = Entry(n).lines; line < FE_ALARM_MAX_LINES; ++line) {
            EXPECT_EQ(Entry(n).codes[line], FE_ALARM_EMPTY_LINE) << n;
        }
    }
    struct Row {
        int32_t n, kind, lines, ticks, first, last;
    };
    // A row reads number, kind, lines, ticks, first and last text code: alarm 2 is of kind 5, has
    // two lines with codes 95 and 96, and ticks 0, so it does not time out.
    const Row rows[] = {
        {1, 1, 0, 0, 99, 99},     {2, 5, 2, 0, 95, 96},     {3, 3, 2, 300, 97, 98},   {10, 3, 2, 300, 99, 99},
        {20, 6, 2, 500, 99, 99},  {26, 6, 2, 500, 99, 99},  {24, 6, 1, 500, 247, 247}, {35, 5, 2, 0, 446, 555},
        {44, 6, 3, 300, 275, 277}, {53, 4, 2, 1000, 316, 317}, {60, 3, 3, 1000, 404, 406}, {66, 3, 5, 1000, 577, 606},
        {77, 6, 1, 1000, 668, 668}, {95, 3, 3, 1000, 738, 740}, {98, 6, 2, 500, 761, 762},
    };
    for (const Row& r : rows) {
        const AlarmEntry& e = Entry(r.n);
        EXPECT_EQ(e.kind, r.kind) << r.n;
        EXPECT_EQ(e.lines, r.lines) << r.n;
        EXPECT_EQ(e.displayTicks, r.ticks) << r.n;
        EXPECT_EQ(e.codes[0], r.first) << r.n;
        // With no lines, as for alarm 1, the last code is looked up at index 0 instead of -1.
        EXPECT_EQ(e.codes[r.lines > 0 ? r.lines - 1 : 0], r.last) << r.n;
    }
    const AlarmEntry& last = Entry(99);
    EXPECT_EQ(last.number, 0);
    EXPECT_EQ(last.kind, 0);
    EXPECT_EQ(last.lines, 0);
    EXPECT_EQ(AlarmDescr.shown, FE_ALARM_NONE);
    EXPECT_EQ(AlarmDescr.pending, 0);
}

TEST_F(Alarms, NoticesQueueInEntryOrderAndTimeOut)
{
    Show({24, 11, 33});
    EXPECT_EQ(AlarmDescr.shown, 11) << "the first pending entry from the top";
    // The count includes the notice being shown: three raised, one shown, still 3.
    EXPECT_EQ(AlarmDescr.pending, 3);
    EXPECT_EQ(fe_GetShownModalWarning(), FE_ALARM_NONE);
    // The process clock runs on under the test: the steps leave it room.
    host_AdvanceClock(450);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.shown, 11);
    // Together with the 450 before, this reaches the notice's 500 ticks.
    host_AdvanceClock(50);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.shown, 24) << "the search goes on after the shown notice";
    EXPECT_EQ(Entry(11).state, FE_ALARM_IDLE);
    EXPECT_EQ(Entry(11).shownTicks, 0);
    EXPECT_EQ(AlarmDescr.pending, 2);
    // A notice raised while another shows waits behind it.
    ASSERT_EQ(fe_SetAlarmToShow(12), KTX_SUCCESS);
    // Raised last and lying before 24 in the table, 12 comes only after 33, when the search has
    // gone round.
    host_AdvanceClock(500);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.shown, 33) << "after 24 the search wraps to 1 only past 99";
    host_AdvanceClock(500);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.shown, 12);
    host_AdvanceClock(500);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.pending, 0);
    EXPECT_EQ(AlarmDescr.shown, FE_ALARM_NONE) << "the last one timed out: closed in the same pass";
}

TEST_F(Alarms, ATimedNoticeRaisedAgainWhileShownRestartsItsTime)
{
    Show({24});
    host_AdvanceClock(400);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    // The first 400 ticks no longer count: 400 more leave the notice up, and 100 beyond them make
    // the 500 since it was raised again.
    ASSERT_EQ(fe_SetAlarmToShow(24), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.pending, 1) << "a shown entry keeps its state";
    host_AdvanceClock(400);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(Entry(24).state, FE_ALARM_SHOWN);
    host_AdvanceClock(100);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(Entry(24).state, FE_ALARM_IDLE);
}

TEST_F(Alarms, AModalWarningBlocksOtherModalWarningsButNotNotices)
{
    Show({FE_WARNING_ZOOM_LEVELS});
    EXPECT_EQ(fe_GetShownModalWarning(), FE_WARNING_ZOOM_LEVELS);
    // Being modal like the one shown, 47 is dropped and not queued, so it will not appear later;
    // the notice 28 waits its turn.
    ASSERT_EQ(fe_SetAlarmToShow(47), KTX_SUCCESS);
    EXPECT_EQ(Entry(47).state, FE_ALARM_IDLE) << "lost";
    ASSERT_EQ(fe_SetAlarmToShow(28), KTX_SUCCESS);
    EXPECT_EQ(Entry(28).state, FE_ALARM_PENDING);
    // A warning until a key stays however long.
    host_AdvanceClock(100000);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.shown, FE_WARNING_ZOOM_LEVELS);
    // Dismissed: the notice queued behind it shows.
    ASSERT_EQ(fe_SetAlarmToShow(FE_ALARM_NONE), KTX_SUCCESS);
    EXPECT_EQ(fe_GetShownModalWarning(), FE_WARNING_ZOOM_LEVELS) << "until the manager's pass";
    Show({});
    EXPECT_EQ(AlarmDescr.shown, 28);
    // FE_ALARM_NONE ends the shown alarm in two stages: its entry goes idle and the count drops at
    // once, while shown keeps the number until the next pass.
    ASSERT_EQ(fe_SetAlarmToShow(FE_ALARM_NONE), KTX_SUCCESS);
    EXPECT_EQ(Entry(28).state, FE_ALARM_IDLE);
    EXPECT_EQ(AlarmDescr.shown, 28);
    EXPECT_EQ(AlarmDescr.pending, 0);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.shown, FE_ALARM_NONE);
    // Withdrawn before it shows; a withdrawn idle entry changes nothing.
    ASSERT_EQ(fe_SetAlarmToShow(30), KTX_SUCCESS);
    ASSERT_EQ(fe_RemAlarm(30), KTX_SUCCESS);
    ASSERT_EQ(fe_RemAlarm(30), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.pending, 0);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.shown, FE_ALARM_NONE);
    // A question of 3 s times out unanswered.
    Show({5});
    // 100 ticks are one second, so 300 make up the 3 s.
    host_AdvanceClock(300);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(Entry(5).state, FE_ALARM_IDLE);
    EXPECT_EQ(AlarmDescr.shown, FE_ALARM_NONE);
    // Numbers outside the table are ignored.
    EXPECT_EQ(fe_SetAlarmToShow(0), KTX_SUCCESS);
    EXPECT_EQ(fe_SetAlarmToShow(100), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.pending, 0);
}

TEST_F(Alarms, TheZoomLevelWarningStaysUntilBothZoomKeysAreUp)
{
    Show({FE_WARNING_ZOOM_LEVELS});
    FeKeyState* keys = db->keyInfo.keys;
    // The warning depends on the key states in db as well as on the event, so they are set by
    // hand.
    keys[FE_KEY_ZOOM_OUT].state = keys[FE_KEY_ZOOM_IN].state = FE_KEY_PRESSED;
    for (int32_t key : {FE_KEY_ENTER, FE_KEY_LEFT, FE_KEY_ZOOM_OUT}) {
        EXPECT_EQ(ModalKey(Press(key)), FE_KEY_CONSUMED);
        EXPECT_EQ(event_, EV_WARNING_KEY);
    }
    // One key up is not enough while the zoom-in key is still held.
    keys[FE_KEY_ZOOM_OUT].state = FE_KEY_RELEASED;
    EXPECT_EQ(ModalKey(Release(FE_KEY_ZOOM_OUT)), FE_KEY_CONSUMED);
    EXPECT_EQ(Entry(2).state, FE_ALARM_SHOWN);
    keys[FE_KEY_ZOOM_IN].state = FE_KEY_RELEASED;
    EXPECT_EQ(ModalKey(Release(FE_KEY_ZOOM_IN)), FE_KEY_CONSUMED);
    EXPECT_EQ(event_, EV_WARNING_KEY);
    EXPECT_EQ(Entry(2).state, FE_ALARM_IDLE);
}

TEST_F(Alarms, TheFirstKeyOnDeleteWaypointWithTheAutozoomQuestionOnlyClearsIt)
{
    Show({FE_WARNING_DELETE_WP});
    db->keyInfo.autozoomQuestion = 1;
    // A release is enough to clear the question, but the delete warning stays. The next press is
    // the one that dismisses it, without an event.
    EXPECT_EQ(ModalKey(Release(FE_KEY_LEFT)), FE_KEY_CONSUMED);
    EXPECT_EQ(db->keyInfo.autozoomQuestion, 0);
    EXPECT_EQ(Entry(4).state, FE_ALARM_SHOWN);
    EXPECT_EQ(ModalKey(Press(FE_KEY_LEFT)), FE_KEY_CONSUMED);
    EXPECT_EQ(Entry(4).state, FE_ALARM_IDLE);
    EXPECT_EQ(event_, EV_NONE);
}

TEST_F(Alarms, EnterAnswersTheDeleteQuestionsWithTheirEvents)
{
    struct Case {
        int32_t warning, dialog, spot, event, phase;
    };
    // Columns are warning, dialog, spotted kind, expected event and phase. Enter on 4 gives
    // EV_CLEAR in dialog 71, but a route edit in dialog 1, with phase 10 for spot 5 and 12 for
    // spot 1.
    const Case cases[] = {
        {4, 71, 1, EV_CLEAR, 1},         {4, 1, 5, EV_ROUTE_EDIT, 10}, {4, 1, 1, EV_ROUTE_EDIT, 12},
        {7, 78, 1, EV_CLEAR, 1},         {7, 5, 1, EV_CLEAR, 1},        {7, 1, 1, EV_ROUTE_EDIT, 13},
        {8, 1, 1, EV_SELECT, 1},         {9, 1, 1, EV_LEAVE, 1},        {6, 1, 1, EV_NONE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // A fresh table per case: without it an alarm left by the case before could still be shown
        // or counted.
        AlarmDescr = fe_InitialAlarmDescr;
        // Both phases start at 1, so a 1 in the phase column means untouched, and the previous
        // phase must stay 1 even when the phase moves on.
        db->routeEditPhase = db->previousRouteEditPhase = 1;
        db->optEvent.dialogId = c.dialog;
        db->spotSearchKind = c.spot;
        Show({c.warning});
        EXPECT_EQ(ModalKey(Press(FE_KEY_ENTER)), FE_KEY_CONSUMED);
        EXPECT_EQ(event_, c.event);
        EXPECT_EQ(db->routeEditPhase, c.phase);
        EXPECT_EQ(db->previousRouteEditPhase, 1);
        EXPECT_EQ(Entry(c.warning).state, FE_ALARM_IDLE);
    }
}

TEST_F(Alarms, WhichKeysTheWarningsTake)
{
    struct Case {
        int32_t warning;
        FeKeyEvent key;
        KtxStatus result;
        int32_t stateAfter;
    };
    // A key can be consumed without ending the warning: 10 swallows Enter and stays up.
    const Case cases[] = {
        // Releases leave a question; a press of another key dismisses it.
        {50, Release(FE_KEY_LEFT), FE_KEY_CONSUMED, FE_ALARM_SHOWN},
        {50, Press(FE_KEY_LEFT), FE_KEY_CONSUMED, FE_ALARM_IDLE},
        {60, Press(FE_KEY_PAGE), FE_KEY_CONSUMED, FE_ALARM_IDLE},
        {47, Press(FE_KEY_PAGE), FE_KEY_CONSUMED, FE_ALARM_IDLE},
        {47, Press(FE_KEY_ENTER), FE_KEY_CONSUMED, FE_ALARM_IDLE},
        {10, Press(FE_KEY_ENTER), FE_KEY_CONSUMED, FE_ALARM_SHOWN},
        {3, Press(FE_KEY_ZOOM_IN), FE_KEY_CONSUMED, FE_ALARM_SHOWN},
        {3, Press(FE_KEY_LEFT), FE_KEY_CONSUMED, FE_ALARM_IDLE},
        // The key 2 release answers like the other keys of warning 4.
        {5, Release(FE_KEY_OTHER), FE_KEY_CONSUMED, FE_ALARM_IDLE},
        {5, Release(FE_KEY_LEFT), FE_KEY_CONSUMED, FE_ALARM_SHOWN},
        // The update warnings leave their keys to the next step.
        {51, Press(FE_KEY_ENTER), FE_KEY_NOT_CONSUMED, FE_ALARM_SHOWN},
        {52, Press(FE_KEY_ENTER), FE_KEY_NOT_CONSUMED, FE_ALARM_SHOWN},
        {54, Press(FE_KEY_ENTER), FE_KEY_NOT_CONSUMED, FE_ALARM_SHOWN},
        // Notices are not modal.
        {24, Press(FE_KEY_ENTER), FE_KEY_NOT_CONSUMED, FE_ALARM_SHOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.warning) + " key " + std::to_string(c.key.key));
        AlarmDescr = fe_InitialAlarmDescr;
        Show({c.warning});
        EXPECT_EQ(ModalKey(c.key), c.result);
        EXPECT_EQ(Entry(c.warning).state, c.stateAfter);
    }
    // The automatic track saving refused: its setting goes to 0.
    AlarmDescr = fe_InitialAlarmDescr;
    pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, 2);
    Show({89});
    EXPECT_EQ(ModalKey(Press(FE_KEY_LEFT)), FE_KEY_CONSUMED);
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACK_AUTOSAVE), 0);
    EXPECT_EQ(Entry(89).state, FE_ALARM_IDLE);
}

TEST_F(Alarms, OtherAlarmsGoOnAPress)
{
    int32_t event = -1;
    const FeKeyEvent press = Press(FE_KEY_ENTER), release = Release(FE_KEY_ENTER);
    EXPECT_EQ(fe_KeyCodingForExitWarning(&press, db, &event), FE_KEY_NOT_CONSUMED) << "no alarm";
    // 24 is a notice and 52 an update warning, whose keys the modal handler does not consume, so
    // both are left to this one. Here only a press counts.
    for (int32_t n : {24, 52}) {
        AlarmDescr = fe_InitialAlarmDescr;
        Show({n});
        EXPECT_EQ(fe_KeyCodingForExitWarning(&release, db, &event), FE_KEY_NOT_CONSUMED);
        EXPECT_EQ(event, EV_NONE);
        EXPECT_EQ(fe_KeyCodingForExitWarning(&press, db, &event), FE_KEY_CONSUMED);
        EXPECT_EQ(Entry(n).state, FE_ALARM_IDLE);
    }
}

TEST_F(Alarms, TheNavigationAlarmMovesTheTargetAndShowsTheAlarm)
{
    struct Case {
        int32_t status, navAlarm, dialog, phase;
        bool shown;
    };
    // Alarms 11, 12 and 13 raise the entry of the same number while navigating or planning. The
    // false rows have one thing in the way: the status, route-edit phase 3, dialog 10 under the
    // dialog status, or the other number 5.
    const Case cases[] = {
        {FE_ST_NAV, 11, 1, 1, true},     {FE_ST_PLAN, 12, 1, 1, true},   {FE_ST_NAV, 13, 1, 1, true},
        {FE_ST_DEMO, 11, 1, 1, false},   {FE_ST_ENTRY, 13, 1, 1, false}, {FE_ST_STARTUP, 12, 1, 1, false},
        {FE_ST_PLAN, 11, 1, 3, false},   {FE_ST_DIALOG, 11, 10, 1, false}, {FE_ST_NAV, 5, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.navAlarm));
        AlarmDescr = fe_InitialAlarmDescr;
        db->status = c.status;
        db->navAlarm = c.navAlarm;
        db->optEvent.dialogId = c.dialog;
        db->routeEditPhase = c.phase;
        EXPECT_EQ(fe_ProcessAlarmEvent(db), KTX_SUCCESS);
        // The alarm word is used up in each case, also where nothing is shown.
        EXPECT_EQ(db->navAlarm, FE_NAV_ALARM_NONE);
        EXPECT_EQ(AlarmDescr.pending, c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(Entry(c.navAlarm).state, FE_ALARM_PENDING);
        }
    }
}

// A language table whose string 95 is `first` and 96 "a": warning 2's lines.
std::vector<uint8_t> TableWithLine(const std::string& first)
{
    // A string is stored as a length byte followed by its characters, so `first` can have at most
    // 255. Code 99 is the empty string, and codes without a part in the test are "x".
    std::vector<uint8_t> table;
    for (int32_t code = 1; code <= 99; ++code) {
        const std::string text = code == 95 ? first : code == 96 ? "a" : code == 99 ? "" : "x";
        table.push_back(static_cast<uint8_t>(text.size()));
        table.insert(table.end(), text.begin(), text.end());
    }
    return table;
}

TEST_F(Alarms, TheFontIsTheLargestInWhichTheLongestLineStaysUnder235Pixels)
{
    struct Case {
        size_t characters;
        int32_t font;
        int32_t width;  // the window's
    };
    // A character is 11, 9, 7 or 6 pixels wide in fonts 5, 4, 3 and 2, and the window adds 6. So
    // 22 characters are 242 pixels in font 5, too wide, and 198 in font 4, which gives a window of
    // 204.
    const Case cases[] = {
        {21, 5, 21 * 11 + 6},  // 231 pixels in font 5
        {22, 4, 22 * 9 + 6},   // 242 in font 5
        {26, 4, 26 * 9 + 6},   // 234 in font 4
        {27, 3, 27 * 7 + 6},
        {33, 3, 33 * 7 + 6},   // 231 in font 3
        {34, 2, 34 * 6 + 6},   // 238 in font 3: font 2 whatever its width
        {40, 2, 240},          // cut to the 39 characters the screen holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        const std::vector<uint8_t> table = TableWithLine(std::string(c.characters, 'W'));
        // The old tables go first, so that the one added becomes language 0, which is then
        // selected.
        cl_LangReset();
        ASSERT_EQ(cl_AddLanguage(table.data(), 99), KTX_SUCCESS);
        ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
        AlarmDescr = fe_InitialAlarmDescr;
        Show({FE_WARNING_ZOOM_LEVELS});
        EXPECT_EQ(fe_AlarmFont(), c.font);
        WinDimension size{};
        ASSERT_EQ(WN_WinGetDim(&AlarmWD, &size), KTX_SUCCESS);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, gr_GetFontHeight(c.font) * 2 + 8);
        int32_t x = 0, y = 0;
        ASSERT_EQ(WN_WinGetPos(&AlarmWD, &x, &y, nullptr), KTX_SUCCESS);
        // Centred, with halves rounded down: a width of 237 gives x 1. The y axis points up, so
        // 320 less the height puts the box at the top.
        EXPECT_EQ(x, (240 - c.width) / 2);
        EXPECT_EQ(y, 320 - size.height) << "at the top of the screen";
        // Closed by hand, so that the next case opens the window anew in its own size; resetting
        // the table alone does not close it.
        ASSERT_EQ(fe_CloseAlarmWindow(db), KTX_SUCCESS);
    }
}

TEST_F(Alarms, NoticesOnTheScreen)
{
    Show({24});
    fe_CompareWithReference(FrameBuffer(), CoreReferenceDir(), "alarm-failures", "notice_one_line");
    ASSERT_EQ(fe_RemAlarm(24), KTX_SUCCESS);
    Show({44});
    EXPECT_EQ(AlarmDescr.shown, 44);
    fe_CompareWithReference(FrameBuffer(), CoreReferenceDir(), "alarm-failures", "notice_three_lines");
    // Closed, the background shows again.
    ASSERT_EQ(fe_RemAlarm(44), KTX_SUCCESS);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.shown, FE_ALARM_NONE);
    const Rgb565Image screen = FrameBuffer();
    // Column 120 of row 10 lies in the middle, where the box was, and column 1 near the edge.
    // Equal pixels mean the background has been drawn again.
    EXPECT_EQ(screen.pixels[10 * 240 + 120], screen.pixels[10 * 240 + 1]);
}

TEST_F(Alarms, TheRefreshBringsTheAlarmBackOnTop)
{
    EXPECT_EQ(fe_RefreshAlarmWindow(), KTX_SUCCESS) << "no alarm: nothing to do";
    Show({24});
    const size_t inside = 5 * 240 + 120;  // a row near the top, inside the box
    const uint16_t box = FrameBuffer().pixels[inside];
    // Placed at y 295, counted from the bottom, the status bar covers the rows at the top where
    // the alarm box is.
    ASSERT_EQ(WN_WinOpen(&FixStatusBarWD, 0, 295, &scrfull), KTX_SUCCESS);
    ASSERT_NE(FrameBuffer().pixels[inside], box) << "covered by the status bar";
    ASSERT_EQ(fe_RefreshAlarmWindow(), KTX_SUCCESS);
    EXPECT_EQ(FrameBuffer().pixels[inside], box);
    int32_t x = 0, y = 0;
    ASSERT_EQ(WN_WinGetPos(&AlarmWD, &x, &y, nullptr), KTX_SUCCESS);
    EXPECT_EQ(y, 320 - (gr_GetFontHeight(fe_AlarmFont()) + 8)) << "at its place";
}

TEST_F(Alarms, TheZoomLevelWarningInEnglishAndGerman)
{
    for (const auto& [language, name] : {std::pair{0, "zoom_levels_english"}, std::pair{3, "zoom_levels_german"}}) {
        cl_Reset();
        ASSERT_EQ(fe_CreateAllTables(language), KTX_SUCCESS);
        pc_SetInt(db->settings, PC_LANGUAGE, language);
        ASSERT_EQ(cl_SetLanguage(static_cast<uint8_t>(language)), KTX_SUCCESS);
        AlarmDescr = fe_InitialAlarmDescr;
        Show({FE_WARNING_ZOOM_LEVELS});
        fe_CompareWithReference(FrameBuffer(), CoreReferenceDir(), "alarm-failures", name);
        ASSERT_EQ(fe_CloseAlarmWindow(db), KTX_SUCCESS);
    }
}

TEST_F(Alarms, TheAnchorAlarmSoundsUntilAKeyReanchors)
{
    db->fixStatus = FE_FIX_OK;
    db->fixMode = '3';
    db->ship.latitude = 45.0;
    db->ship.longitude = 9.0;
    // Mode 1 drops the anchor at the ship's position with a radius of 15 m. The ship is moved
    // afterwards, the anchor is not.
    ASSERT_EQ(fe_SetAnchorInfo(db, 1), KTX_SUCCESS);
    EXPECT_EQ(fe_GetAnchorActiveStatus(), 1);
    EXPECT_EQ(static_cast<uint8_t>(db->anchorRadius), 15);
    // One minute of latitude is one nautical mile.
    const double metre = 1.0 / (1852.0 * 60.0);
    // At 14.9 m the ship is within the radius; further down, 15.0 m must already raise the alarm.
    db->ship.latitude = 45.0 + 14.9 * metre;
    host_AdvanceClock(FE_ANCHOR_PERIOD);
    ASSERT_EQ(fe_AnchorAlarmManager(db), KTX_SUCCESS);
    EXPECT_EQ(Entry(FE_WARNING_ANCHOR).state, FE_ALARM_IDLE) << "inside 15 m";
    db->ship.latitude = 45.0 + 15.0 * metre;
    // The process clock runs on under the test: the steps leave it room.
    host_AdvanceClock(FE_ANCHOR_PERIOD - 50);
    ASSERT_EQ(fe_AnchorAlarmManager(db), KTX_SUCCESS);
    EXPECT_EQ(Entry(FE_WARNING_ANCHOR).state, FE_ALARM_IDLE) << "measured at most every 1000 ticks";
    host_AdvanceClock(50);
    ASSERT_EQ(fe_AnchorAlarmManager(db), KTX_SUCCESS);
    EXPECT_EQ(Entry(FE_WARNING_ANCHOR).state, FE_ALARM_PENDING);
    EXPECT_EQ(db->anchorAlarmShown, 1);
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(Tone(), "4395") << "2730 Hz";
    // Any key moves the anchor to the ship and silences the buzzer.
    EXPECT_EQ(ModalKey(Release(FE_KEY_PAGE)), FE_KEY_CONSUMED);
    EXPECT_EQ(Tone(), "0");
    // With the anchor at the ship the distance is zero again, so the next measurement has no
    // reason to raise the alarm.
    EXPECT_EQ(db->anchorLatitude, db->ship.latitude);
    EXPECT_EQ(db->anchorAlarmShown, 0);
    EXPECT_EQ(Entry(FE_WARNING_ANCHOR).state, FE_ALARM_IDLE);
    // The close turns the buzzer off again: never opened, it answers the
    // stop's error and nothing halts.
    ASSERT_EQ(Manager(), KTX_SUCCESS);
    EXPECT_EQ(AlarmDescr.shown, FE_ALARM_NONE);
    EXPECT_EQ(fe_BuzzerAlarmSet(FE_BUZZER_ALARM, 0), SYS_ERR_BUZZER_STOP);
    EXPECT_EQ(fe_BuzzerAlarmSet(7, 1), 7);
}

TEST_F(Alarms, TheAnchorNeedsAFullFix)
{
    // Mode 4 is refused. Mode 0 lifts the anchor, and modes 1 and 3 drop it with 15 m and 50 m.
    EXPECT_EQ(fe_SetAnchorInfo(db, 4), FE_ERR_ANCHOR_MODE);
    db->fixStatus = FE_FIX_OK;
    db->fixMode = '2';
    db->gpsQuality = '0';
    // Switched on by hand, to show that a refused setting also turns the running watch off.
    fe_SetAnchorActiveStatus(1);
    EXPECT_EQ(fe_SetAnchorInfo(db, 2), FE_ANCHOR_NO_FIX);
    EXPECT_EQ(fe_GetAnchorActiveStatus(), 0);
    EXPECT_EQ(Entry(FE_WARNING_NO_3D_FIX).state, FE_ALARM_PENDING);
    EXPECT_EQ(fe_SetAnchorInfo(db, 0), KTX_SUCCESS);
    db->gpsQuality = '1';
    // Quality '1' is enough although fixMode is still '2'.
    EXPECT_EQ(fe_SetAnchorInfo(db, 3), KTX_SUCCESS);
    EXPECT_EQ(static_cast<uint8_t>(db->anchorRadius), 50);
    // The watch sleeps without a fix of status 4.
    db->fixStatus = FE_FIX_OK_NO_TIME;
    // Far beyond the 50 m, so only the fix status can be what holds the alarm back.
    db->ship.latitude = 10.0;
    host_AdvanceClock(FE_ANCHOR_PERIOD);
    ASSERT_EQ(fe_AnchorAlarmManager(db), KTX_SUCCESS);
    EXPECT_EQ(Entry(FE_WARNING_ANCHOR).state, FE_ALARM_IDLE);
    EXPECT_EQ(fe_SetAnchorInfo(db, 0), KTX_SUCCESS);
    EXPECT_EQ(fe_GetAnchorActiveStatus(), 0);
}

// ---- The exit ----

class Exit : public Alarms {
protected:
    void SetUp() override
    {
        Alarms::SetUp();
        ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_SHUT_MGT, "SHUT_MGT"), KTX_SUCCESS);
    }
    static void FakeBackup() { fe_TestAnswerFinalStore(); }
};

TEST_F(Exit, EnterOnAHandOverWarningEndsWithItsCode)
{
    // The child has to begin as a fresh process, not as a copy of this one; where that is not to
    // be had, the test is skipped.
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    const std::pair<int32_t, int> handOvers[] = {{60, 100}, {82, 101}, {81, 102}, {95, 103}};
    for (const auto& [warning, code] : handOvers) {
        SCOPED_TRACE(warning);
        // The route gets a point first, so the report of 0 points proves that it was emptied
        // before the final store. If the key handler returns, the child prints the result and ends
        // through ExitChild, without the expected code.
        EXPECT_EXIT(
            {
                uint32_t handle = 0;
                rtm_SHPH_AppendPoint(KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data, 1000, 2000, nullptr, nullptr,
                                     nullptr, nullptr, "WP", &handle);
                FakeBackup();
                Show({warning});
                const KtxStatus result = ModalKey(Press(FE_KEY_ENTER));
                std::fprintf(stderr, "returned 0x%08X\n", result);
                ExitChild(false);
            },
            ::testing::ExitedWithCode(code), "backup: final store of a route of 0 points");
    }
}

TEST_F(Exit, AConfirmedSoftwareUpdateWaitsForEnterAndRestarts)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    // Built outside the macro, as commas inside braces would split its arguments. The release is
    // queued before the key press, since the update waits for it once the warning is confirmed.
    static const KtxMessageOf<KTX_BODY_KBD> enterReleased = {1, {28 + 128, 0, 0, 0}};
    EXPECT_EXIT(
        {
            Show({FE_WARNING_SW_DETECTED});
            Frontend_Queues_Send(KTX_Q_KBD, &enterReleased);
            ModalKey(Press(FE_KEY_ENTER));
            std::fprintf(stderr, "returned\n");
            ExitChild(false);
        },
        ::testing::ExitedWithCode(0), "would restart");
}

TEST_F(Exit, AnExitThePowerManagerRefusesReturnsItsResult)
{
    // Removing the shared memory segment beforehand makes the power manager's step fail, so the
    // call comes back with an error and needs no child process.
    ASSERT_EQ(shmctl(shmget(host_IpcKey(1), 0, 0), IPC_RMID, nullptr), 0);
    FakeBackup();
    EXPECT_EQ(fe_ExitApplication(db, FE_EXIT_TO_ROAD), KTX_ERR_GENERAL);
}

} // namespace

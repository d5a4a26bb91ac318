// Event coding and the task loop, run through the real queues of a sandbox.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_task.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/tests/fe_fixture.h"

#include "backend/ne_messages.h"
#include "chart/cfa.h"
#include "platform/ktx_queue.h"
#include "platform/tests/timing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

// Checks how alarm, answer and merge messages turn into events and state changes, and how the task
// loop chooses and dispatches its next piece of work. The coding tests hand messages straight to
// fe_EventCoding and read the event and the fields of db; the others send through the queues and
// run fe_TaskLoopPass, or call fe_SUB_EventProcessing directly. The Loop fixture puts a recording
// probe in place of the status processors, so a test sees which status got which event. The probe
// and the processor table are global, so the fixture resets the one and restores the other around
// each test.
KtxFeqBuffer Alarm(int32_t code, int32_t value)
{
    KtxFeqBuffer message{};
    message.type = 1;
    // The second word is the code with its low byte cleared, so 0x2001 is sent along with 0x2000.
    const int32_t words[3] = {code, code & 0xFF00, value};
    std::memcpy(message.body, words, sizeof words);
    return message;
}

// Only the first body byte carries the reply code; the rest stays zero from the initializer.
KtxFeqBuffer Merge(uint8_t code)
{
    KtxFeqBuffer message{};
    message.type = 1;
    message.body[0] = code;
    return message;
}

// The coded status holds the event in its low 16 bits, while the upper half is the status proper.
int32_t EventOf(KtxStatus coded) { return static_cast<int32_t>(coded & 0xFFFF); }

// Records what the status processors are given; a processor either consumes
// the event or, once, moves to another status and leaves it in place.
struct Probe {
    std::vector<std::pair<int32_t, int32_t>> calls;  // status, event
    // Status to move to on the next call; 0 means that the processor consumes the event, so a move
    // to a status numbered 0 cannot be asked for.
    int32_t moveTo = 0;
};
Probe probe;

KtxStatus probeProcessor(int32_t event, FrontEndDBase* db)
{
    // Recorded before any move, so the pair holds the status in which the processor was called.
    probe.calls.push_back({db->status, event});
    if (probe.moveTo) {
        db->status = probe.moveTo;
        // Cleared so that the next call consumes the event; otherwise each further call would
        // leave it in place again.
        probe.moveTo = 0;
        return KTX_SUCCESS;
    }
    // An event counts as consumed when db->event is EV_NONE; the return value is KTX_SUCCESS in
    // both branches.
    db->event = EV_NONE;
    return KTX_SUCCESS;
}

// Runs the event code against the probe instead of the real status processors. The table is saved
// before it is changed and put back in TearDown, which also undoes a processor that a test
// installs itself.
class Loop : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // The periodic work opens and closes the fix status bar.
        ASSERT_EQ(fe_InitializeGraphicItems(), KTX_SUCCESS);
        std::memcpy(saved_, fe_StatusProcessors, sizeof saved_);
        for (auto& processor : fe_StatusProcessors) {
            // Empty entries stay empty, because a status without a processor is a case of its own,
            // tested with MOB.
            if (processor) {
                processor = probeProcessor;
            }
        }
        probe = Probe{};
        int32_t card = 0;
        cfa_CheckStatus(0, &card);  // the card of the sandbox is seen
    }
    void TearDown() override
    {
        std::memcpy(fe_StatusProcessors, saved_, sizeof saved_);
        FrontEndTest::TearDown();
    }
    static KtxStatus Send(int queue, const KtxFeqBuffer& message)
    {
        return Frontend_Queues_Send(queue, &message);
    }

    FeStatusProcessor saved_[FE_STATUS_COUNT];
};

TEST_F(Loop, AlarmCodingByStatus)
{
    struct Case {
        int32_t status, code, value, event;
        int32_t fix, input, depth, temperature, navAlarm;
    };
    const int32_t I = FE_INPUT_INITIAL;
    const Case cases[] = {
        {FE_ST_NAV, 0x1000, 1, EV_FIX_ALARM, 1, 3, I, I, 1},
        {FE_ST_NAV, 0x1000, 0, EV_FIX_ALARM, 1, 2, I, I, 1},
        {FE_ST_NAV, 0x1001, 1, EV_NONE, 1, I, 3, I, 1},
        {FE_ST_PLAN, 0x1003, 0, EV_NONE, 1, I, I, 2, 1},
        {FE_ST_NAV, 0x2000, 1, EV_FIX_ALARM, 3, 2, I, I, 1},
        {FE_ST_NAV, 0x2000, 0, EV_FIX_ALARM, 2, 2, I, I, 1},
        {FE_ST_NAV, 0x2001, 1, EV_FIX_ALARM, 6, I, I, I, 1},
        {FE_ST_NAV, 0x2001, 0, EV_FIX_ALARM, 2, 2, I, I, 1},
        {FE_ST_DIALOG, 0x4000, 1, EV_NAV_ALARM, 1, I, I, I, 11},
        {FE_ST_ENTRY, 0x4001, 1, EV_NAV_ALARM, 1, I, I, I, 12},
        {FE_ST_CALIB, 0x4002, 1, EV_NAV_ALARM, 1, I, I, I, 13},
        {FE_ST_NAV, 0x8000, 1, EV_NONE, 1, I, I, I, 1},
        {FE_ST_VOID, 0x2001, 1, EV_NONE, 1, I, I, I, 1},
        {FE_ST_TUTORIAL, 0x4000, 1, EV_NONE, 1, I, I, I, 1},
        {FE_ST_MOB, 0x2001, 0, EV_FIX_ALARM, 2, 2, I, I, 1},
        {FE_ST_MOB, 0x1000, 1, EV_FIX_ALARM, 1, 3, I, I, 1},
        {FE_ST_MOB, 0x4001, 1, EV_NONE, 1, I, I, I, 1},
        {FE_ST_MOB, 0x1001, 1, EV_NONE, 1, I, I, I, 1},
    };
    for (const Case& c : cases) {
        db->status = c.status;
        // The rows share one db, so the fields are reset for each; otherwise a value set by an
        // earlier row could pass for this row's result.
        db->fixStatus = FE_FIX_INITIAL;
        db->inputStatus = db->depthInputStatus = db->temperatureInputStatus = FE_INPUT_INITIAL;
        db->navAlarm = FE_NAV_ALARM_NONE;
        KtxFeqBuffer message = Alarm(c.code, c.value);
        const KtxStatus coded = fe_EventCoding(FE_SOURCE_ALARM, &message, db, 0);
        EXPECT_EQ(coded & 0xFFFF0000u, KTX_SUCCESS);
        EXPECT_EQ(EventOf(coded), c.event) << c.status << " " << std::hex << c.code;
        EXPECT_EQ(db->fixStatus, c.fix) << c.status << " " << std::hex << c.code;
        EXPECT_EQ(db->inputStatus, c.input) << c.status << " " << std::hex << c.code;
        EXPECT_EQ(db->depthInputStatus, c.depth);
        EXPECT_EQ(db->temperatureInputStatus, c.temperature);
        EXPECT_EQ(db->navAlarm, c.navAlarm) << c.status << " " << std::hex << c.code;
    }
    // The status is still MOB from the last row, and the table has a 0x2001 alarm giving an event
    // there, so EV_NONE comes from the source number.
    KtxFeqBuffer message = Alarm(0x2001, 1);
    EXPECT_EQ(EventOf(fe_EventCoding(4, &message, db, 0)), EV_NONE) << "an unknown source";
}

TEST_F(Loop, AnswerKindsByStatus)
{
    // Answer kinds each group of statuses accepts; the numbers are indexes into the handler table
    // below.
    const std::vector<int32_t> startup = {0, 1, 2, 4};
    const std::vector<int32_t> plan = {0, 1, 2, 3, 4, 12, 13};
    const std::vector<int32_t> nav = {0, 1, 2, 3, 4, 6, 7, 12, 13};
    const std::vector<int32_t> mob = {0, 4, 6, 7};
    const struct {
        int32_t status;
        const std::vector<int32_t>* kinds;
    } cases[] = {{FE_ST_ENTRY, &startup}, {FE_ST_STARTUP, &startup}, {FE_ST_DEMO, &startup},
                 {FE_ST_PLAN, &plan},     {FE_ST_CALIB, &plan},      {FE_ST_NAV, &nav},
                 {FE_ST_DIALOG, &nav},    {FE_ST_MOB, &mob},         {FE_ST_VOID, nullptr},
                 {FE_ST_TUTORIAL, nullptr}};
    // Indexed by answer kind. The null entries, 5 and 8 to 11, are kinds that none of the lists
    // names.
    const FeBeDataHandler handlers[14] = {
        fe_FixDataManagement,   fe_SignalQualDataManagement, fe_SatellitesDataManagement, fe_SensorDataManagement,
        fe_TimeDataManagement,  nullptr,                     fe_UsualNavDataManagement,   fe_SpecialNavDataManagement,
        nullptr,                nullptr,                     nullptr,                     nullptr,
        fe_SpecialSensorDataManagement, fe_BarometerLogDataManagement};
    for (const auto& c : cases) {
        // Kinds -1 and 14 lie just outside the table. They are in no list, so handlers is never
        // indexed with them and a null handler is expected.
        for (int32_t kind = -1; kind <= 14; ++kind) {
            bool taken = false;
            // A status without a list takes no answers, so a null handler is expected for every
            // kind.
            if (c.kinds) {
                for (int32_t k : *c.kinds) {
                    taken = taken || k == kind;
                }
            }
            EXPECT_EQ(fe_BeDataHandlerOf(c.status, kind), taken ? handlers[kind] : nullptr)
                << c.status << " kind " << kind;
        }
    }
    // A fix in the start-up statuses puts the chart cursor on the plain chart.
    db->status = FE_ST_STARTUP;
    db->fixStatus = FE_FIX_OK;
    db->routeEditPhase = 7;
    KtxFeqBuffer answer{};
    answer.type = 1;
    ASSERT_EQ(EventOf(fe_EventCoding(FE_SOURCE_ANSWER, &answer, db, 0)), EV_NONE);
    // The phase goes from 7 to 1 and the old one is kept as the previous phase. In PLAN, below,
    // the same answer leaves the 7 alone.
    EXPECT_EQ(db->routeEditPhase, 1);
    EXPECT_EQ(db->previousRouteEditPhase, 7);
    db->status = FE_ST_PLAN;
    db->routeEditPhase = 7;
    fe_EventCoding(FE_SOURCE_ANSWER, &answer, db, 0);
    EXPECT_EQ(db->routeEditPhase, 7);
}

TEST_F(Loop, MergeRepliesAndTheRefreshLock)
{
    // 'U' asks for a merge and releases the lock whether it was set or not. 'X' asks for one only
    // when the refresh was not locked; under a lock it changes neither flag.
    const struct {
        uint8_t code;
        int32_t locked, merge, lockedAfter;
    } cases[] = {{'U', 1, 1, 0}, {'U', 0, 1, 0}, {'X', 1, 0, 1}, {'X', 0, 1, 0}};
    for (const auto& c : cases) {
        // Both flags outlive a row, so each row sets them again before its message.
        fe_SetMergeRequired(0);
        REDRAW_SetLockRefreshFlag(c.locked);
        KtxFeqBuffer message = Merge(c.code);
        EXPECT_EQ(EventOf(fe_EventCoding(FE_SOURCE_MERGE, &message, db, 0)), EV_NONE);
        EXPECT_EQ(fe_GetMergeRequired(), c.merge) << c.code << c.locked;
        EXPECT_EQ(REDRAW_IsRefreshLocked(), c.lockedAfter) << c.code << c.locked;
    }
}

TEST_F(Loop, MergeCopiesTheStationListsAndKeepsThemWhenNoneCame)
{
    feTideInfoList.count = 2;
    // A mark in the second station's row, to show that the contents survive along with the count.
    feTideInfoList.stations[1][3] = 77;
    PublicTideStations.count = 0;
    PublicCurrStations.count = 0;
    KtxFeqBuffer message = Merge('U');
    fe_EventCoding(FE_SOURCE_MERGE, &message, db, 0);
    EXPECT_EQ(feTideInfoList.count, 2) << "both public counts 0: the lists stay";
    EXPECT_EQ(feTideInfoList.stations[1][3], 77);

    PublicTideStations.count = 3;
    // The y of a public station arrives as element 9 of the same station's row in the front end's
    // list.
    PublicTideStations.stations[2].y = 42;
    PublicCurrStations.count = 250;  // more than the lists hold
    db->fixStatus = FE_FIX_OK;
    fe_EventCoding(FE_SOURCE_MERGE, &message, db, 0);
    EXPECT_EQ(feTideInfoList.count, 3);
    EXPECT_EQ(feTideInfoList.stations[2][9], 42);
    EXPECT_EQ(feCurrInfoList.count, FE_TC_STATIONS);
    // The public counts are zeroed once taken over, so a later reply that brings no new lists
    // falls under the rule above and keeps the copies.
    EXPECT_EQ(PublicTideStations.count, 0);
    EXPECT_EQ(PublicCurrStations.count, 0);
    // The merge also hands the current fix status on to TC_FixStat, which is why db->fixStatus is
    // set before the call.
    EXPECT_EQ(TC_FixStat, FE_FIX_OK);
}

TEST_F(Loop, AnAlarmIsTakenBeforeAWaitingKey)
{
    db->status = FE_ST_NAV;
    KtxFeqBuffer key{};
    key.type = 1;
    // The key is sent first, so the order of arrival would favour it; the alarm can only win by
    // its queue's priority.
    ASSERT_EQ(Send(KTX_Q_KBD, key), KTX_SUCCESS);
    ASSERT_EQ(Send(KTX_Q_ALARM, Alarm(0x2001, 1)), KTX_SUCCESS);
    ASSERT_EQ(fe_TaskLoopPass(db), KTX_SUCCESS);
    EXPECT_EQ(db->fixStatus, FE_FIX_NONE);
    // One pass handles one message: a single processor call, with the key still in its queue.
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls[0], std::make_pair(FE_ST_NAV, EV_FIX_ALARM));
    EXPECT_EQ(FEQ_GetNumberOfMessages(KTX_Q_KBD), 1u) << "the key waits for the next pass";
}

TEST_F(Loop, ACardInsertionComesBeforeAnyMessage)
{
    db->status = FE_ST_PLAN;
    ASSERT_EQ(Send(KTX_Q_ALARM, Alarm(0x4000, 1)), KTX_SUCCESS);
    // The sandbox does have a card, so a remembered state of no card makes the next pass see an
    // insertion.
    CF_Status = CFA_STATUS_NO_CARD;
    ASSERT_EQ(fe_TaskLoopPass(db), KTX_SUCCESS);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls[0], std::make_pair(FE_ST_PLAN, EV_NEW_CHART));
    EXPECT_EQ(FEQ_GetNumberOfMessages(KTX_Q_ALARM), 1u);
    EXPECT_EQ(db->navAlarm, 0) << "the alarm is not coded yet";
    // The insertion has been dealt with, so this pass gets to the alarm that was left in its
    // queue.
    ASSERT_EQ(fe_TaskLoopPass(db), KTX_SUCCESS);
    EXPECT_EQ(db->navAlarm, FE_NAV_ALARM_PROXIMITY);
}

TEST_F(Loop, IdleForASecondRunsThePeriodicWorkOrTheDemo)
{
    for (int32_t status : {FE_ST_PLAN, FE_ST_DEMO}) {
        db->status = status;
        // Set again for each status, since the request tells the two cases apart: it survives the
        // idle work in PLAN and is used up by the demo tick.
        db->fullRedrawRequest = 1;
        fe_SetMergeRequired(1);
        probe.calls.clear();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(fe_TaskLoopPass(db), KTX_SUCCESS);
        const double elapsed = k5test::ElapsedMs(start);
        // With no message waiting, the pass blocks for about a second. The lower bound allows for
        // timer inaccuracy, the upper one for a slow machine.
        EXPECT_GE(elapsed, 900) << status;
        EXPECT_LT(elapsed, 3000) << status;
        EXPECT_EQ(fe_GetMergeRequired(), 0) << "the periodic work showed the merged chart";
        if (status == FE_ST_DEMO) {
            ASSERT_EQ(probe.calls.size(), 1u);
            EXPECT_EQ(probe.calls[0], std::make_pair(FE_ST_DEMO, EV_DEMO));
            EXPECT_EQ(db->fullRedrawRequest, 0) << "the demo tick's redraw";
        } else {
            EXPECT_TRUE(probe.calls.empty());
            EXPECT_EQ(db->fullRedrawRequest, 1) << "idle work draws nothing";
        }
    }
}

TEST_F(Loop, AnUnconsumedEventRunsAgainInTheNewStatus)
{
    db->status = FE_ST_ENTRY;
    // The first call moves to STARTUP and leaves the event set, so the same event is dispatched
    // once more, this time to be consumed.
    probe.moveTo = FE_ST_STARTUP;
    ASSERT_EQ(fe_SUB_EventProcessing(EV_TO_STARTUP, db), KTX_SUCCESS);
    ASSERT_EQ(probe.calls.size(), 2u);
    EXPECT_EQ(probe.calls[0], std::make_pair(FE_ST_ENTRY, EV_TO_STARTUP));
    EXPECT_EQ(probe.calls[1], std::make_pair(FE_ST_STARTUP, EV_TO_STARTUP));
    EXPECT_EQ(db->event, EV_NONE);

    db->status = FE_ST_MOB;
    probe.calls.clear();
    ASSERT_EQ(fe_SUB_EventProcessing(EV_NAV_ALARM, db), KTX_SUCCESS);
    EXPECT_TRUE(probe.calls.empty()) << "MOB has no processor";
    // With no processor to consume it, the event is still cleared rather than left for the next
    // pass.
    EXPECT_EQ(db->event, EV_NONE);
}

TEST_F(Loop, RedrawDecisionByRequestBitAndPhase)
{
    // Each request bit has its own lowest phase: 0x01 is refused at phase 2 and granted at 3, 0x02
    // is refused at 1 and granted at 2, and 0x10 is granted even at 0. A full or rotation request
    // needs no phase either. With 0x03 at phase 2 the bit 0x02 is enough, and 0x04 causes no
    // redraw even at 16.
    const struct {
        uint8_t bits;
        int32_t full, rotation, phase;
        bool redraw;
    } cases[] = {
        {0x01, 0, 0, 2, false}, {0x01, 0, 0, 3, true},  {0x02, 0, 0, 1, false}, {0x02, 0, 0, 2, true},
        {0x10, 0, 0, 0, true},  {0x00, 1, 0, 0, true},  {0x00, 0, 1, 0, true},  {0x00, 0, 0, 16, false},
        {0x03, 0, 0, 2, true},  {0x04, 0, 0, 16, false},
    };
    db->status = FE_ST_PLAN;
    for (const auto& c : cases) {
        db->redrawRequestBits = c.bits;
        db->fullRedrawRequest = c.full;
        fe_SetChartRotRedraw(c.rotation);
        // Released first, so that a lock found afterwards comes from this row's rotation redraw.
        REDRAW_SetLockRefreshFlag(0);
        // A redraw is recognized by the track phase it ends in, so a row that expects none has to
        // start in some other phase.
        REDRAW_SetStatus(c.phase);
        ASSERT_EQ(fe_SUB_EventProcessing(EV_ACTION, db), KTX_SUCCESS);
        // The stand-in full draw ends at the track phase.
        EXPECT_EQ(REDRAW_GetStatus() == REDRAW_PHASE_TRACK, c.redraw)
            << int(c.bits) << " " << c.full << " " << c.rotation << " " << c.phase;
        // 0x13 is 0x01, 0x02 and 0x10 together. They are cleared even when the phase refused the
        // redraw, so a refused request is dropped, not postponed.
        EXPECT_EQ(db->redrawRequestBits & 0x13, 0) << "examined bits are cleared";
        EXPECT_EQ(db->fullRedrawRequest, 0);
        EXPECT_EQ(fe_GetChartRotRedraw(), 0);
        EXPECT_EQ(REDRAW_IsRefreshLocked(), c.rotation) << "a rotation redraw locks the refresh";
    }
}

TEST_F(Loop, ChartFileGoneEndsTheEventWithoutARedraw)
{
    // Static, so that the lambda can read it without a capture and still convert to the plain
    // function pointer the table holds.
    static KtxStatus gone;
    for (KtxStatus code : {FE_CHART_FILE_GONE, FE_CHART_FILE_ABSENT}) {
        gone = code;
        fe_StatusProcessors[FE_ST_NAV] = [](int32_t, FrontEndDBase*) { return gone; };
        db->status = FE_ST_NAV;
        db->fullRedrawRequest = 1;
        REDRAW_SetStatus(5);
        // The processor's code comes back to the caller, and both the phase and the redraw request
        // stay as they were, so the request is still pending.
        EXPECT_EQ(fe_SUB_EventProcessing(EV_ZOOM, db), code);
        EXPECT_EQ(REDRAW_GetStatus(), 5);
        EXPECT_EQ(db->fullRedrawRequest, 1);
    }
}

} // namespace

namespace {

TEST_F(Loop, TheChartOutlinesAreDrawnOnceAfterTheirRequest)
{
    db->status = FE_ST_NAV;
    db->displayMaps = 1;
    // An open request with nothing shown yet is the state that leads to the outline redraw; the
    // first call turns it into shown with no request.
    db->chartOutlineRequest = 1;
    db->chartOutlineShown = 0;
    REDRAW_SetStatus(REDRAW_PHASE_TRACK);
    ASSERT_EQ(fe_SUB_EventProcessing(EV_ACTION, db), KTX_SUCCESS);
    EXPECT_EQ(db->chartOutlineShown, 1);
    EXPECT_EQ(db->chartOutlineRequest, 0) << "served by the outline redraw";
    EXPECT_EQ(db->displayMaps, 1) << "the maps shown again after the call";
    // The next passes keep the picture: a redraw would end at the track
    // phase again.
    REDRAW_SetStatus(REDRAW_PHASE_SHIP);
    // The same event again, now with the request served, so the ship phase set above must still be
    // there afterwards.
    ASSERT_EQ(fe_SUB_EventProcessing(EV_ACTION, db), KTX_SUCCESS);
    EXPECT_EQ(REDRAW_GetStatus(), REDRAW_PHASE_SHIP);
}

} // namespace

/*
 * Drives the navigation engine a cycle at a time and checks its answers, alarms, event flags, port
 * output and state. A typical test queues a command, decodes sentences into page 5, runs a cycle
 * and drains the answer or alarm queue. Draining empties the queue, so a count or an exact list
 * covers only what was sent since the last drain. After start-up the FixStates tests bypass the
 * loop and call Fix_Manager with tick numbers of their own, so that hold times can be hit to the
 * tick.
 */
#include "backend/tests/nav_engine_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace {

// Reads through ne_Read because a value can sit at any byte offset, such as the int32_t at 3 in
// the layout test.
template <class T>
T At(const uint8_t* data, size_t offset)
{
    return ne_Read<T>(data, offset);
}

// The answer layouts: values, then one validity word per value.
TEST(NavMessages, LayoutsKeepTheirByteOffsets)
{
    EXPECT_EQ(NE_COMMAND_PARAMS + NE_TRIM_LATITUDE, 4u);
    EXPECT_EQ(NE_COMMAND_PARAMS + NE_TRIM_LONGITUDE, 12u);
    EXPECT_EQ(NE_COMMAND_PARAMS + NE_TRIM_VARIATION, 20u);
    EXPECT_EQ(NE_SIGNAL_HDOP, 4u);
    EXPECT_EQ(NE_SIGNAL_PDOP, 12u);
    EXPECT_EQ(NE_SIGNAL_VDOP, 20u);
    uint8_t bytes[16] = {};
    // A time takes six packed bytes: hours as four, then one each for minutes and seconds. Written
    // at 3, it fills bytes 3 to 8, so the minutes -1 read as 0xFF at 7 and the seconds 255 as 0xFF
    // at 8.
    ne_WriteTime(bytes, 3, UtHmsTime{-1, -1, 255});
    EXPECT_EQ(At<int32_t>(bytes, 3), -1);
    EXPECT_EQ(bytes[7], 0xFF);
    EXPECT_EQ(bytes[8], 0xFF);
    EXPECT_EQ(sizeof(NeCommandMessage), 44u);
    EXPECT_EQ(sizeof(NeAnswerMessage), 568u);
}

TEST_F(NavEngine, CommandsBeforeStartUpAreDroppedAndTheFirstCycleReportsTheFix)
{
    Request(NE_KIND_SHIP, 0);
    Cycle();
    Command(NE_CMD_STARTUP);
    Cycle();
    EXPECT_EQ(engine_.status, NE_STATUS_RUNNING);
    EXPECT_EQ(engine_.schedule[NE_KIND_SHIP].enabled, 0) << "dropped while waiting";
    EXPECT_EQ(Codes(Alarms()), (std::vector<std::pair<int32_t, int32_t>>{{NE_ALARM_NO_POSITION, 1}}));
    EXPECT_TRUE(Answers().empty());
    Cycle();
    EXPECT_TRUE(Alarms().empty()) << "the state is reported once";
}

TEST_F(NavEngine, ShipSignalAndTimeAnswersWithTheirValidityWords)
{
    StartEngine();
    // The trim is added to the decoded position: 45.5 + 0.5 reads 46.0 and 10.25 - 0.25 reads 10.0
    // in the ship answer below. The variation trim of 3.0 does not make the variation valid, as
    // the sentences carry none.
    Command(NE_CMD_GPS_TRIM, [](uint8_t* p) {
        ne_Write<double>(p, NE_TRIM_LATITUDE, 0.5);
        ne_Write<double>(p, NE_TRIM_LONGITUDE, -0.25);
        ne_Write<double>(p, NE_TRIM_VARIATION, 3.0);
        ne_Write<int32_t>(p, NE_TRIM_GROUP1, 12);
        ne_Write<uint8_t>(p, NE_TRIM_GROUP2, 34);
        ne_Write<uint8_t>(p, NE_TRIM_GROUP3, 56);
    });
    Cycle();
    EXPECT_EQ(engine_.trim.group1, 12);
    EXPECT_EQ(engine_.trim.group3, 56);
    for (int32_t kind : {NE_KIND_SHIP, NE_KIND_SIGNAL, NE_KIND_TIME, NE_KIND_WATER}) {
        Request(kind, 0);
        Cycle();
    }
    Answers();
    Fix(45.5, 10.25, 6.5, 90.0);
    Decode(Nmea("$GPGSA,A,3,04,05,09,12,,,,,,,,,2.5,1.3,2.1"));
    Decode(Nmea("$GPZDA,120102,28,02,2021,00,00"));
    // A DPT offset leads to the surface when positive and to the keel when negative, so one
    // sentence yields one of the two depths. Here 12.5 + 0.5 makes 13.0 at the surface and the
    // keel word stays 0.
    Decode(Nmea("$SDDPT,12.5,0.5"));
    Cycle();
    std::vector<NeAnswerMessage> answers = Answers();

    const uint8_t* ship = Last(answers, NE_KIND_SHIP);
    ASSERT_NE(ship, nullptr);
    EXPECT_NEAR(At<double>(ship, NE_SHIP_LATITUDE), 46.0, 1e-9);
    EXPECT_NEAR(At<double>(ship, NE_SHIP_LONGITUDE), 10.0, 1e-9);
    EXPECT_NEAR(At<double>(ship, NE_SHIP_COG), 90.0, 1e-9);
    EXPECT_NEAR(At<double>(ship, NE_SHIP_SOG), 6.5, 1e-9);
    EXPECT_NEAR(At<double>(ship, NE_SHIP_ALTITUDE), 100.0, 1e-9);
    const int32_t shipValid[] = {1, 1, 1, 1, 0, 1};  // no variation in the sentences
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(At<int32_t>(ship, NE_SHIP_VALID_LATITUDE + 4 * i), shipValid[i]) << i;
    }

    const uint8_t* signal = Last(answers, NE_KIND_SIGNAL);
    ASSERT_NE(signal, nullptr);
    EXPECT_EQ(At<int32_t>(signal, NE_SIGNAL_USED), 5);
    EXPECT_NEAR(At<double>(signal, NE_SIGNAL_HDOP), 1.3, 1e-9) << "GSA after GGA";
    EXPECT_NEAR(At<double>(signal, NE_SIGNAL_PDOP), 2.5, 1e-9);
    EXPECT_NEAR(At<double>(signal, NE_SIGNAL_VDOP), 2.1, 1e-9);
    EXPECT_EQ(At<char>(signal, NE_SIGNAL_GGA_QUALITY), '1');
    EXPECT_EQ(At<char>(signal, NE_SIGNAL_RMC_STATUS), 'A');
    EXPECT_EQ(At<char>(signal, NE_SIGNAL_FIX_MODE), '3');
    const int32_t signalValid[] = {1, 1, 1, 1, 1, 0, 1, 0, 1};  // no RMA, no GLL
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(At<int32_t>(signal, NE_SIGNAL_VALID + 4 * i), signalValid[i]) << i;
    }

    const uint8_t* time = Last(answers, NE_KIND_TIME);
    ASSERT_NE(time, nullptr);
    // The RMC sentence is dated 1 January 2020, so 28, 2, 21 can only come from ZDA. The year goes
    // out without its century.
    EXPECT_EQ(time[NE_TIME_DATE], 28);
    EXPECT_EQ(time[NE_TIME_DATE + 1], 2);
    EXPECT_EQ(time[NE_TIME_DATE + 2], 21);
    EXPECT_EQ(At<int32_t>(time, NE_TIME_UTC), 12);
    EXPECT_EQ(time[NE_TIME_UTC + 4], 1);
    EXPECT_EQ(time[NE_TIME_UTC + 5], 2);
    EXPECT_EQ(At<int32_t>(time, NE_TIME_FIX), 12);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(At<int32_t>(time, NE_TIME_VALID + 4 * i), 1) << i;
    }

    const uint8_t* water = Last(answers, NE_KIND_WATER);
    ASSERT_NE(water, nullptr);
    EXPECT_NEAR(At<double>(water, NE_WATER_DEPTH_TRANSDUCER), 12.5, 1e-9);
    EXPECT_NEAR(At<double>(water, NE_WATER_DEPTH_SURFACE), 12.5 + 0.5, 1e-9) << "a positive offset is to the surface";
    const int32_t waterValid[] = {0, 1, 0, 1};  // no temperature, no keel depth
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(At<int32_t>(water, NE_WATER_VALID + 4 * i), waterValid[i]) << i;
    }
}

TEST_F(NavEngine, PeriodsPauseAKindUntilDue)
{
    StartEngine();
    Request(NE_KIND_TIME, 2);
    Cycle();
    EXPECT_EQ(Count(Answers(), NE_KIND_TIME), 1);
    Cycle();
    EXPECT_EQ(Count(Answers(), NE_KIND_TIME), 0) << "not due within 2 s";
    Cycle(2 * NE_TICKS_PER_SECOND);
    EXPECT_EQ(Count(Answers(), NE_KIND_TIME), 1);
    Request(NE_KIND_TIME, 0, 0);
    Cycle(2 * NE_TICKS_PER_SECOND);
    EXPECT_TRUE(Answers().empty()) << "switched off";
}

TEST_F(NavEngine, SatellitesGoOutFourADueCall)
{
    StartEngine();
    Decode(Nmea("$GPGSV,2,1,05,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45"));
    Decode(Nmea("$GPGSV,2,2,05,20,60,123,30"));
    Decode(Nmea("$GPGSA,A,3,01,12,,,,,,,,,,,2.5,1.3,2.1"));
    Request(NE_KIND_SATELLITE, 0);
    Cycle();
    std::vector<NeAnswerMessage> first = Answers();
    ASSERT_EQ(first.size(), 4u);
    const uint8_t* one = first[0].body + NE_ANSWER_DATA;
    // Ordinal, satellites in the table, PRN, elevation, azimuth, signal strength, used in the fix.
    // The sentence's 01,40,083,46 gives the four from the PRN on, and the GSA list, which names
    // 01, the final 1.
    const int32_t expected[] = {1, 5, 1, 40, 83, 46, 1};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(At<int32_t>(one, NE_SAT_ORDINAL + 4 * i), expected[i]) << i;
        EXPECT_EQ(At<int32_t>(one, NE_SAT_VALID + 4 * i), 1) << i;
    }
    EXPECT_EQ(At<int32_t>(first[1].body + NE_ANSWER_DATA, NE_SAT_USED), 0) << "PRN 2 is not in the fix";
    EXPECT_EQ(At<int32_t>(first[3].body + NE_ANSWER_DATA, NE_SAT_ORDINAL), 4);

    // The second group comes from the table read at group 0.
    Decode(Nmea("$GPGSV,1,1,01,07,10,010,10"));
    // Four of the five old satellites went out in the last due cycle. This one sends the fifth,
    // PRN 20, although page 5 already holds the new table; the cycle after it starts again at
    // group 0 and reads PRN 7. Without the kept table one round would mix two sets of satellites.
    Cycle();
    std::vector<NeAnswerMessage> second = Answers();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(At<int32_t>(second[0].body + NE_ANSWER_DATA, NE_SAT_ORDINAL), 5);
    EXPECT_EQ(At<int32_t>(second[0].body + NE_ANSWER_DATA, NE_SAT_PRN), 20);
    Cycle();
    std::vector<NeAnswerMessage> third = Answers();
    ASSERT_EQ(third.size(), 1u) << "a new table of one satellite";
    EXPECT_EQ(At<int32_t>(third[0].body + NE_ANSWER_DATA, NE_SAT_PRN), 7);
}

TEST_F(NavEngine, ShutDownThenAnotherCommandRestoresTheStatus)
{
    StartEngine();
    Command(NE_CMD_SHUTDOWN, [](uint8_t* p) { ne_Write<int32_t>(p, NE_SHUTDOWN_WAIT, 3); });
    Cycle();
    EXPECT_EQ(engine_.status, NE_STATUS_SHUT_DOWN);
    EXPECT_EQ(engine_.commandWait, 6);
    Request(NE_KIND_TIME, 0);
    Cycle();
    EXPECT_EQ(engine_.status, NE_STATUS_RUNNING);
    EXPECT_EQ(engine_.commandWait, NE_COMMAND_WAIT);
    EXPECT_EQ(engine_.schedule[NE_KIND_TIME].enabled, 1);
    EXPECT_EQ(Count(Answers(), NE_KIND_TIME), 1);
}

std::atomic<int> turns[KTX_TASK_SLOTS];

// Reports its start on the semaphore whose number the argument points to, then counts turns for
// ever. A suspension takes hold at the suspend point, so a frozen counter shows that the task
// stopped there. It does not return, so its thread is detached and not joined.
void* countingTask(void* argument)
{
    const int slot = KTX_Current_Task_Slot();
    Release_Semaphore(*static_cast<int*>(argument));
    for (;;) {
        KTX_Task_Suspend_Point();
        ++turns[slot];
        KTX_Sleep(1);
    }
}

TEST_F(NavEngine, IoEnableSuspendsAndResumesTheInputAndOutputTasks)
{
    // Detached stand-ins for the input and output tasks; they end with the test binary.
    ASSERT_EQ(Create_KTX_Task(KTX_SLOT_EXT_IN1, "EXT_IN1", countingTask, KTX_SEM_EI1_INT, 0, 0, 70, KTX_SEM_EI1_INT),
              KTX_SUCCESS);
    ASSERT_EQ(Create_KTX_Task(KTX_SLOT_EXT_OUT, "EXT_OUT", countingTask, KTX_SEM_EO_INIT, 0, 0, 60, KTX_SEM_EO_INIT),
              KTX_SUCCESS);
    pthread_detach(KTX_Task_Table[KTX_SLOT_EXT_IN1]);
    pthread_detach(KTX_Task_Table[KTX_SLOT_EXT_OUT]);
    StartEngine();
    auto enable = [this](int32_t on) {
        Command(NE_CMD_NMEA_IO_ENABLE, [on](uint8_t* p) { ne_Write<int32_t>(p, NE_IO_ENABLE, on); });
        Cycle();
    };
    enable(0);
    EXPECT_EQ(engine_.status, NE_STATUS_IO_SUSPENDED);
    // Gives a task that had already passed its suspend point time to finish that turn; a count
    // taken sooner could still grow by one.
    KTX_Sleep(5);
    int input = turns[KTX_SLOT_EXT_IN1];
    int output = turns[KTX_SLOT_EXT_OUT];
    enable(0);
    EXPECT_EQ(engine_.status, NE_STATUS_IO_SUSPENDED);
    EXPECT_EQ(engine_.previousStatus, NE_STATUS_IO_SUSPENDED);
    KTX_Sleep(10);
    EXPECT_EQ(turns[KTX_SLOT_EXT_IN1], input);
    EXPECT_EQ(turns[KTX_SLOT_EXT_OUT], output);
    enable(1);
    EXPECT_EQ(engine_.status, NE_STATUS_RUNNING);
    KTX_Sleep(10);
    EXPECT_GT(turns[KTX_SLOT_EXT_IN1], input);
    EXPECT_GT(turns[KTX_SLOT_EXT_OUT], output);
}

TEST_F(NavEngine, SensorCommandsReachTheBoardsPortThroughTheOutputTask)
{
    StartTasks();
    StartEngine();
    Command(NE_CMD_SENSOR_INIT, [](uint8_t* p) {
        ne_Write<int32_t>(p, NE_SENSOR, 1);
        ne_Write<int32_t>(p, NE_SENSOR_FREQUENCY, 0);
    });
    Cycle();
    Command(NE_CMD_SET_ALTIMETER, [](uint8_t* p) {
        ne_Write<int32_t>(p, NE_ALTIMETER_REFERENCE, 1500);
        ne_Write<int32_t>(p, 4, 77);
    });
    Cycle();
    // Request 1 produces PQRXMDR,L and requests 9, 10 and 11 produce PQRXCOC with S, Z and A; the
    // port comparison checks that order too.
    for (int32_t request : {1, 9, 10, 11}) {
        Command(NE_CMD_SENSOR_REQUEST, [request](uint8_t* p) { ne_Write<int32_t>(p, NE_SENSOR_REQUEST, request); });
        Cycle();
    }
    EXPECT_EQ(GetBDLReqFlag(), 1) << "request 1 is a data-log download";
    uint32_t events = TakeEvents();
    EXPECT_EQ(events & NMEA_EV_SENSOR_SEND, NMEA_EV_SENSOR_SEND);
    Output(events);
    EXPECT_EQ(Read("/dev/ttySAC2"), Nmea("$PQRXHDF,P,0.0") + Nmea("$PQRXHDA,1500.0,M") + Nmea("$PQRXMDR,L") +
                                        Nmea("$PQRXCOC,S") + Nmea("$PQRXCOC,Z") + Nmea("$PQRXCOC,A"));
}

TEST_F(NavEngine, GpsConfigSetsOneSourceBit)
{
    StartEngine();
    Set_Event(KTX_EV_GPS_SRC, GPS_SRC_ON);
    Command(NE_CMD_GPS_CONFIG, [](uint8_t* p) { ne_Write<int32_t>(p, NE_GPS_SOURCE, 1); });
    Cycle();
    uint32_t flags = 0;
    // The mask asks for the whole flag word and the comparison is exact, so any bit besides the
    // expected one fails the test. Source 1 reads as 0x08 and source 2 as 0x10.
    Retrieve_Event(KTX_EV_GPS_SRC, 0xFFFFFFFFu, &flags, 0);
    EXPECT_EQ(flags, 0x08u);
    Command(NE_CMD_GPS_CONFIG, [](uint8_t* p) { ne_Write<int32_t>(p, NE_GPS_SOURCE, 2); });
    Cycle();
    Retrieve_Event(KTX_EV_GPS_SRC, 0xFFFFFFFFu, &flags, 0);
    EXPECT_EQ(flags, 0x10u);
}

TEST_F(NavEngine, UserAlarmsFollowTheirMargins)
{
    StartEngine();
    // Alarm 5 is on while either margin differs from 0, and a message goes out only when that
    // changes: 0.1 and 0.0 turn it on, 0.0 and -0.2 send nothing, two zeros turn it off. Code
    // 0x8005 is NE_ALARM_USER plus 5.
    auto set = [this](int number, double upper, double lower) {
        Command(NE_CMD_SET_ALARM, [=](uint8_t* p) {
            ne_Write<int32_t>(p, NE_ALARM_CODE, NE_ALARM_USER + number);
            ne_Write<int32_t>(p, NE_ALARM_ENABLED, 1);
            ne_Write<double>(p, NE_ALARM_UPPER, upper);
            ne_Write<double>(p, NE_ALARM_LOWER, lower);
        });
        Cycle();
    };
    set(5, 0.0, 0.0);
    EXPECT_TRUE(Alarms().empty()) << "both margins 0: off";
    set(5, 0.1, 0.0);
    Cycle();
    EXPECT_EQ(Codes(Alarms()), (std::vector<std::pair<int32_t, int32_t>>{{0x8005, 1}})) << "on once";
    set(5, 0.0, -0.2);
    EXPECT_TRUE(Alarms().empty()) << "stays on";
    set(5, 0.0, 0.0);
    EXPECT_EQ(Codes(Alarms()), (std::vector<std::pair<int32_t, int32_t>>{{0x8005, 0}}));
    // Alarms 0-3 wait for a position.
    set(1, 1.0, 0.0);
    EXPECT_TRUE(Alarms().empty());
    Fix(45.0, 10.0);
    Cycle();
    Cycle();
    // The new position also queues the end of the no-position alarm, so the test searches the list
    // instead of comparing it whole.
    std::vector<std::pair<int32_t, int32_t>> codes = Codes(Alarms());
    EXPECT_NE(std::find(codes.begin(), codes.end(), std::make_pair(0x8001, 1)), codes.end());
}

// ---- The fix state machine, driven with its own clock ----

class FixStates : public NavEngine {
protected:
    void Run(uint32_t now) { ASSERT_EQ(Fix_Manager(BackendPage(), &engine_, &engine_.fix, now), KTX_SUCCESS); }
    // Leaves the machine at a reported valid fix with the alarm queue empty. It takes two runs,
    // since a report needs now to be later than the change plus its hold: the change is noted at
    // 1000 and reported at 1001.
    void StartValid()
    {
        Command(NE_CMD_STARTUP);
        Cycle();
        Fix(45.0, 10.0);
        Run(1000);
        Run(1001);
        Alarms();
        ASSERT_EQ(engine_.fix.lastReported, NE_FIX_VALID);
    }
};

TEST_F(FixStates, NoPositionIsReportedAfter500Ticks)
{
    StartValid();
    LosePosition();
    // The loss is dated 2000 and held for 500 ticks. At 2500 the sum 2000 + 500 still equals now,
    // so nothing goes out; 2501 is the first tick that reports.
    Run(2000);
    Run(2500);
    EXPECT_TRUE(Alarms().empty()) << "change + hold >= now";
    Run(2501);
    EXPECT_EQ(Codes(Alarms()), (std::vector<std::pair<int32_t, int32_t>>{{NE_ALARM_NO_POSITION, 1}}));
    Fix(45.0, 10.0);
    Run(2600);
    Run(2601);
    EXPECT_EQ(Codes(Alarms()), (std::vector<std::pair<int32_t, int32_t>>{{NE_ALARM_NO_POSITION, 0}}));
}

TEST_F(FixStates, AGapOfFourSecondsSendsNothing)
{
    StartValid();
    LosePosition();
    Run(2000);
    Run(2400);
    Fix(45.0, 10.0);
    Run(2401);
    // The position came back at 2401, before the report due at 2501. Running at 3000 shows that
    // the pending loss was dropped and is not merely late.
    Run(3000);
    EXPECT_TRUE(Alarms().empty());
}

TEST_F(FixStates, AnInvalidFixIsReportedAfter1000Ticks)
{
    StartValid();
    // Only the GGA quality is 0; the RMC status stays A and a position is present. This state has
    // the longer hold: 2000 + 1000 is past 2900 but before 3100.
    Fix(45.0, 10.0, 0.0, 0.0, '0');
    Run(2000);
    Run(2900);
    EXPECT_TRUE(Alarms().empty()) << "9 s";
    Run(3100);
    EXPECT_EQ(Codes(Alarms()), (std::vector<std::pair<int32_t, int32_t>>{{NE_ALARM_FIX_INVALID, 1}}));
    Fix(45.0, 10.0);
    Run(3101);
    Run(3102);
    EXPECT_EQ(Codes(Alarms()), (std::vector<std::pair<int32_t, int32_t>>{{NE_ALARM_FIX_INVALID, 0}}))
        << "back to valid at once, with the code of the invalid fix";
}

} // namespace

/*
 * Turns the input and output tasks one cycle at a time over a sandboxed serial port and checks
 * what they leave in the database pages, event groups, alarm queue and task state. A sentence
 * written to the port is decoded into the input page; the test takes the event bits raised on the
 * way and hands them to the output task, which brings the back end's page up to date and queues
 * alarms. The clock is moved by hand, so the order matters: feed, advance, then give the task a
 * cycle in which it can notice. The last test runs the real task bodies in a child process
 * instead.
 */
#include "backend/nm_nmea.h"
#include "backend/tests/nmea_sentences.h"
#include "backend/tests/nmea_task_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The fixes differ in their latitude minutes, 7.038 here and 7.100 and 7.200 in the next two, so
// the latitude on a page tells which sentence was decoded last: 4807.038 reads as 48 + 7.038 / 60
// degrees.
const std::string kGga = Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kGga2 = Nmea("$GPGGA,123520,4807.100,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kRmc = Nmea("$GPRMC,123521,A,4807.200,N,01131.000,E,5.0,45.0,130998,,,A");
// Carries neither position nor time, so feeding it gives the input task a cycle, with its time-out
// sweep, without refreshing the data under test.
const std::string kMtw = Nmea("$IIMTW,12.5,C");
const std::string kGll = Nmea("$GPGLL,4916.450,N,12311.120,W,225444,A,A");

// receivedMask holds one bit for each sentence, at the position of its NM_ number.
constexpr uint32_t kGgaBit = 1u << NM_GGA;
// The task layer's clock also runs on its own while a test runs: checks just
// before a time-out leave it this many ticks.
constexpr uint32_t kMargin = 10;

double latitudeOf(const NmeaDatabase& db) { return db.position.latitude; }

TEST_F(NmeaTasks, DecodingWaitsForTheGpsAndEventsComeAtMostEvery50Ticks)
{
    // The GPS source has not been switched on yet, so the input task must take the line off the
    // port without decoding it.
    StartTasks();
    Feed(kGga);
    EXPECT_EQ(Input().position.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Page(KTX_PAGE_NMEA_INPUT1).receivedMask, 0u);

    GpsOn();
    Feed(kGga);
    EXPECT_EQ(Input().position.status, NM_VALID);
    EXPECT_EQ(Page(KTX_PAGE_NMEA_INPUT1).receivedMask, kGgaBit);
    // The clock has not been advanced since the start: the page is already up to date, but the
    // event is held back.
    EXPECT_EQ(TakeEvents() & NMEA_EV_INPUT1, 0u) << "within 50 ticks of the start";

    host_AdvanceClock(TXI_EVENT_INTERVAL + 1);
    Feed(kGga2);
    EXPECT_EQ(TakeEvents() & NMEA_EV_INPUT1, NMEA_EV_INPUT1);
    Feed(kGga);
    EXPECT_EQ(TakeEvents() & NMEA_EV_INPUT1, 0u) << "within 50 ticks of the event";
    // Only the event was held back, not the decoding: the latitude is kGga's again, no longer the
    // 7.100 minutes of kGga2.
    EXPECT_NEAR(latitudeOf(Input()), 48 + 7.038 / 60, 1e-12);

    // Sentences the table does not carry, noise and refused ones raise nothing.
    host_AdvanceClock(TXI_EVENT_INTERVAL + 1);
    // The interval has passed, so a missing event is due to the lines themselves. The last one
    // names a known sentence but ends in checksum 00, where the characters between $ and * give
    // 4B.
    for (const std::string& line : {Nmea("$HCHDM,12.0,M"), std::string("# comment\r\n"), Nmea("$GPTXT,1"),
                                    std::string("$GPGGA,1*00\r\n")}) {
        Feed(line);
    }
    EXPECT_EQ(TakeEvents(), 0u);
    EXPECT_EQ(Page(KTX_PAGE_NMEA_INPUT1).receivedMask, kGgaBit);
    EXPECT_EQ(Input().magHeading.status, NM_NEVER_RECEIVED);
}

TEST_F(NmeaTasks, SwitchingTheGpsOffClearsTheDataAtOnce)
{
    StartWith(kGga);
    EXPECT_EQ(Backend().position.status, NM_VALID);

    Set_Event(KTX_EV_GPS_SRC, GPS_SRC_OFF);
    // The task acts on the switch in its next cycle, and feeding a line is what gives it one.
    // kGga2 itself must not be decoded, or the position would be valid again.
    Feed(kGga2);
    EXPECT_EQ(Input().position.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Page(KTX_PAGE_NMEA_INPUT1).receivedMask, 0u);
    uint32_t flags = 0;
    // The input task acknowledges the switch with this bit. The wait is 0, so the bit must be set
    // already.
    EXPECT_EQ(Retrieve_Event(KTX_EV_GPS_SRC, GPS_SRC_OFF_DONE, &flags, 0), KTX_SUCCESS);
    // Taking the bits clears them, so they are kept here to be handed to the output task below.
    uint32_t events = TakeEvents();
    EXPECT_EQ(events & NMEA_EV_GPS_OFF, NMEA_EV_GPS_OFF);

    // The output task resets the GPS data before any time-out.
    Output(events);
    EXPECT_EQ(Backend().position.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Backend().fixTime.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Page(KTX_PAGE_NMEA_OUTPUT).nmea.position.status, NM_NEVER_RECEIVED);
    // Switching off is not a loss of signal, so no GPS alarm may be queued.
    EXPECT_TRUE(Alarms().empty());
}

TEST_F(NmeaTasks, DecodeModesGiveWayToTheBetterSentences)
{
    StartTasks();
    GpsOn();
    // The latitudes and courses differ from sentence to sentence, so a value that should have been
    // ignored shows at once on the page.
    Feed(Nmea("$GPRMA,A,4000.000,N,00100.000,E,,,4.0,90.0,,,A"));
    EXPECT_EQ(latitudeOf(Input()), 40.0) << "RMA alone is decoded";
    Feed(Nmea("$GPVTG,10.0,T,,M,7.0,N,,,A"));
    EXPECT_EQ(Value(Input().trueCog.value), 10.0) << "VTG alone is decoded";
    Feed(kRmc);
    EXPECT_NEAR(latitudeOf(Input()), 48 + 7.2 / 60, 1e-12);
    Feed(Nmea("$GPRMA,A,4100.000,N,00100.000,E,,,4.0,90.0,,,A"));
    Feed(Nmea("$GPVTG,20.0,T,,M,7.0,N,,,A"));
    Feed(Nmea("$GPGLL,4200.000,N,00100.000,E,123522,A,A"));
    EXPECT_NEAR(latitudeOf(Input()), 48 + 7.2 / 60, 1e-12) << "RMA and GLL give way to RMC";
    EXPECT_EQ(Value(Input().trueCog.value), 45.0) << "VTG gives way to RMC";
    EXPECT_EQ(Value(Input().sog.knots), 5.0);
    Feed(Nmea("$GPZDA,123522.00,13,09,1998,00,00"));
    EXPECT_EQ(Input().utcTime.status, NM_VALID) << "ZDA has no alternative";

    // DBT gives way to DPT until DPT has been silent for 15 s.
    Feed(Nmea("$SDDBT,,f,10.0,M,,F"));
    EXPECT_EQ(Value(Input().depthBelowTransducer.metres), 10.0);
    Feed(Nmea("$SDDPT,20.0,,"));
    Feed(Nmea("$SDDBT,,f,30.0,M,,F"));
    EXPECT_EQ(Value(Input().depthBelowTransducer.metres), 20.0);
    host_AdvanceClock(TXI_TIMEOUT + 1);
    // The sweep runs in this cycle, before the water temperature is decoded. DPT has been silent
    // too long, so its depth is reset and DBT is free to write again. The other sentences fed
    // above have aged past the limit too, which leaves MTW's bit alone in the mask.
    Feed(kMtw);
    EXPECT_EQ(Input().depthBelowTransducer.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Page(KTX_PAGE_NMEA_INPUT1).receivedMask, 1u << NM_MTW);
    Feed(Nmea("$SDDBT,,f,30.0,M,,F"));
    EXPECT_EQ(Value(Input().depthBelowTransducer.metres), 30.0);
    EXPECT_EQ(Input().depthBelowTransducer.status, NM_VALID);
}

TEST_F(NmeaTasks, SatellitesReachTheInputPageWithTheLastSentenceOfTheirGroup)
{
    StartTasks();
    GpsOn();
    const std::string group[] = {
        Nmea("$GPGSV,3,1,11,30,79,308,20,05,54,079,16,06,43,204,29,14,39,247,41"),
        Nmea("$GPGSV,3,2,11,01,31,303,31,02,28,077,20,25,17,309,,09,17,138,25"),
        Nmea("$GPGSV,3,3,11,04,14,040,,24,02,020,,20,00,342,"),
    };
    // A reference into the page, so each check below sees what the latest Feed left there.
    const NmSatellitesInView& shown = Input().satellitesInView;
    Feed(group[0]);
    Feed(group[1]);
    EXPECT_EQ(shown.entries[0].status, NM_NEVER_RECEIVED);
    // Two sentences of four satellites each have been gathered on the private page, 4 + 4 = 8,
    // while the input page still shows none: a half-filled group stays out of sight.
    EXPECT_EQ(Page(KTX_PAGE_PRIVATE_INPUT1).nmea.satellitesInView.filled, 8);
    Feed(group[2]);
    EXPECT_EQ(shown.inView, 11);
    EXPECT_EQ(shown.filled, 11);
    EXPECT_EQ(shown.entries[0].prn, 30);
    EXPECT_EQ(shown.entries[10].prn, 20);
    EXPECT_EQ(shown.entries[10].status, NM_VALID);

    // GPS and GLONASS sentences share one group: a GLONASS group cuts in.
    Feed(Nmea("$GPGSV,2,1,05,10,10,010,10,11,11,011,11,12,12,012,12,13,13,013,13"));
    // Sentence one of one, so this group is complete at once. It replaces the eleven satellites on
    // view and breaks off the GPS group that was half gathered.
    Feed(Nmea("$GLGSV,1,1,02,70,70,070,40,71,71,071,41"));
    EXPECT_EQ(shown.inView, 2);
    EXPECT_EQ(shown.entries[1].prn, 71);
    // The new group is shorter than the old one, and entries past its two satellites must not keep
    // the old data.
    EXPECT_EQ(shown.entries[2].status, NM_NO_DATA);
    // The rest of the interrupted GPS group must not be shown; otherwise inView would read 5.
    Feed(Nmea("$GPGSV,2,2,05,14,14,014,14"));
    EXPECT_EQ(shown.inView, 2);

    // The group stops: after 15 s the satellites read as no data.
    host_AdvanceClock(TXI_TIMEOUT + 1);
    Feed(kMtw);
    EXPECT_EQ(shown.entries[0].status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Page(KTX_PAGE_PRIVATE_INPUT1).nmea.satellitesInView.filled, 0);
}

TEST_F(NmeaTasks, ASilentSentenceReadsAsNoDataAfter15Seconds)
{
    // number is the sentence's bit in receivedMask; item is its row in the input task's table,
    // whose received field goes back to 0 at the time-out.
    struct Case {
        const std::string& sentence;
        int32_t number;
        int item;
    };
    for (const Case& c : {Case{kGga, NM_GGA, 2}, Case{kGll, NM_GLL, 3}}) {
        StartTasks();
        GpsOn();
        Feed(c.sentence);
        // Ten ticks short of the time-out the position must still stand. The second advance adds
        // 11, which makes TXI_TIMEOUT + 1 since the sentence.
        host_AdvanceClock(TXI_TIMEOUT - kMargin);
        Feed(kMtw);
        EXPECT_EQ(Input().position.status, NM_VALID) << c.sentence;
        host_AdvanceClock(kMargin + 1);
        Feed(kMtw);
        EXPECT_EQ(Input().position.status, NM_NEVER_RECEIVED) << c.sentence;
        EXPECT_EQ(Input().fixTime.status, NM_NEVER_RECEIVED) << c.sentence;
        EXPECT_EQ(Page(KTX_PAGE_NMEA_INPUT1).receivedMask & (1u << c.number), 0u) << c.sentence;
        EXPECT_EQ(input_.table[c.item].received, 0) << c.sentence;
        EXPECT_EQ(Input().waterTemperature.status, NM_VALID) << c.sentence;
    }
}

// Receivers that send a GLL before their first RMC and GGA: the GLL gives
// way to them and times out 15 s later, but its reset leaves what they keep
// writing.
TEST_F(NmeaTasks, AGllTimeOutLeavesWhatRmcAndGgaStillWrite)
{
    StartTasks();
    GpsOn();
    Feed(kGll);
    EXPECT_EQ(Input().gllStatus.status, NM_VALID);
    Feed(kRmc);
    Feed(kGga);
    // Each second a water temperature, then RMC and GGA: the time-out sweep
    // runs before each sentence is decoded, so the temperature shows what
    // the sweep left.
    for (int second = 1; second <= 20; ++second) {
        host_AdvanceClock(100);
        Feed(kMtw);
        ASSERT_EQ(Input().position.status, NM_VALID) << second << " s";
        ASSERT_EQ(Input().fixTime.status, NM_VALID) << second << " s";
        ASSERT_EQ(Input().sog.status, NM_VALID) << second << " s";
        Feed(kRmc);
        Feed(kGga);
    }
    EXPECT_EQ(input_.table[3].received, 0) << "the GLL timed out";
    EXPECT_EQ(Page(KTX_PAGE_NMEA_INPUT1).receivedMask & (1u << NM_GLL), 0u);
    EXPECT_EQ(Input().gllStatus.status, NM_NEVER_RECEIVED) << "what only the GLL wrote is reset";
    // GGA is fed after RMC in every round, so its 7.038 minutes are what stays.
    EXPECT_NEAR(latitudeOf(Input()), 48 + 7.038 / 60, 1e-12);
}

TEST_F(NmeaTasks, GpsSilenceRaisesItsAlarmAfter30SecondsAndTheNextSentenceClearsIt)
{
    StartWith(kGga);
    EXPECT_EQ(Backend().position.status, NM_VALID);
    EXPECT_EQ(output_.watch[TXO_WATCH_GPS].state, TXO_ARRIVING);

    host_AdvanceClock(TXO_STALE_TIMEOUT - kMargin);
    // This wakes the task with a bit that brings no data, so the clock alone decides what changes.
    Output();
    EXPECT_EQ(Backend().position.status, NM_VALID);
    host_AdvanceClock(kMargin + 1);
    Output();
    EXPECT_EQ(output_.watch[TXO_WATCH_GPS].state, TXO_STALE);
    EXPECT_EQ(Backend().position.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Page(KTX_PAGE_NMEA_OUTPUT).nmea.position.status, NM_NEVER_RECEIVED);
    EXPECT_TRUE(Alarms().empty());

    // The advances so far add up to TXO_STALE_TIMEOUT + 1. This one brings the silence to
    // TXO_LOST_TIMEOUT - 10, and the next to TXO_LOST_TIMEOUT + 1.
    host_AdvanceClock(TXO_LOST_TIMEOUT - TXO_STALE_TIMEOUT - kMargin - 1);
    Output();
    EXPECT_TRUE(Alarms().empty());
    host_AdvanceClock(kMargin + 1);
    Output();
    // Alarms() empties the queue, so a later check sees just the messages queued since.
    std::vector<KtxAlarmMessage> alarms = Alarms();
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms[0].code, TXO_ALARM_GPS);
    EXPECT_EQ(alarms[0].group, TXO_ALARM_GPS & 0xFF00);
    EXPECT_EQ(alarms[0].state, 1);

    Feed(kGga2);
    Output(TakeEvents());
    alarms = Alarms();
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms[0].code, TXO_ALARM_GPS);
    // State 0 withdraws the alarm that state 1 raised under the same code.
    EXPECT_EQ(alarms[0].state, 0);
    EXPECT_EQ(Backend().position.status, NM_VALID);
    EXPECT_NEAR(latitudeOf(Backend()), 48 + 7.1 / 60, 1e-12);
}

TEST_F(NmeaTasks, OtherGroupsReportTheirDataAndTheirLoss)
{
    StartTasks();
    GpsOn();
    // This comes within 50 ticks of the start and raises no event. The DPT after the advance does,
    // and its depth is the one that reaches the back end.
    Feed(Nmea("$SDDPT,19.0,,"));
    // The heading comes in through the page (this input does not decode HDM).
    NmeaDatabasePage& input = Page(KTX_PAGE_NMEA_INPUT1);
    // The bit has to be set by hand, because the decoder called next is given only the database
    // inside the page, not the page with its mask.
    input.receivedMask |= 1u << NM_HDM;
    nm_DecodeHDM(&input.nmea, Nmea("$HCHDM,123.4,M").c_str());
    host_AdvanceClock(TXI_EVENT_INTERVAL + 1);
    Feed(Nmea("$SDDPT,20.0,0.5,"));
    Output(TakeEvents());
    std::vector<KtxAlarmMessage> alarms = Alarms();
    // The first data of a group are reported with state 0 even though no alarm was raised before.
    ASSERT_EQ(alarms.size(), 2u);
    EXPECT_EQ(alarms[0].code, TXO_ALARM_HEADING);
    EXPECT_EQ(alarms[0].state, 0);
    EXPECT_EQ(alarms[1].code, TXO_ALARM_DEPTH);
    EXPECT_EQ(alarms[1].state, 0);
    EXPECT_EQ(Value(Backend().magHeading.value), 123.4);
    // The depth below the transducer plus the sentence's offset: 20.0 + 0.5.
    EXPECT_EQ(Value(Backend().depthBelowSurface.metres), 20.5);
    // The output database counts the groups that had data: the whole depth
    // group, of the heading only what arrived.
    EXPECT_EQ(Page(KTX_PAGE_NMEA_OUTPUT).receivedMask, TXO_DEPTH_SENTENCES | TXO_HEADING_SENTENCES);

    // Without its bit the heading counts as silent from here on.
    input.receivedMask &= ~(1u << NM_HDM);
    host_AdvanceClock(TXO_STALE_TIMEOUT + 1);
    Output();
    EXPECT_EQ(Backend().depthBelowSurface.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Backend().magHeading.status, NM_VALID) << "the heading's data are not reset";
    host_AdvanceClock(TXO_LOST_TIMEOUT - TXO_STALE_TIMEOUT);
    Output();
    alarms = Alarms();
    // The GPS is reported lost as well, although no GPS sentence came in during this test.
    ASSERT_EQ(alarms.size(), 3u);
    EXPECT_EQ(alarms[0].code, TXO_ALARM_GPS);
    EXPECT_EQ(alarms[1].code, TXO_ALARM_HEADING);
    EXPECT_EQ(alarms[2].code, TXO_ALARM_DEPTH);
    for (const KtxAlarmMessage& alarm : alarms) {
        EXPECT_EQ(alarm.state, 1);
    }
    EXPECT_EQ(Backend().magHeading.status, NM_VALID);
}

TEST_F(NmeaTasks, SensorBoardSentencesGoToItsPortAndNeverHalt)
{
    StartTasks();
    SensorBlock& backend = Page(KTX_PAGE_NMEA_BKEND_DB).sensor;
    // The frequency is given in hundredths: 2000 goes out as 20.0. The altimeter setting below is
    // not scaled: 1500 goes out as 1500.0.
    sb_SetSesorFrequency(&backend, 1, 2000);
    sb_SetSesorFrequency(&backend, 3, 0);
    sb_SetHDAFields(&backend, 1500, 0);
    sb_SetSensorRequest(&backend, SB_REQUEST_LOG_FIRST + 1);
    sb_SetSensorRequest(&backend, SB_REQUEST_CALIBRATION_FIRST + 1);
    Output(NMEA_EV_SENSOR_SEND);
    EXPECT_EQ(Read("/dev/ttySAC2"), Nmea("$PQRXHDF,P,20.0") + Nmea("$PQRXHDF,S,0.0") + Nmea("$PQRXHDA,1500.0,M") +
                                        Nmea("$PQRXMDR,L") + Nmea("$PQRXCOC,Z"));
    const SensorBlock& output = Page(KTX_PAGE_NMEA_OUTPUT).sensor;
    // The send marks must be gone from both pages, so that the second event below finds nothing to
    // send.
    for (const SensorBlock* block : {static_cast<const SensorBlock*>(&backend), &output}) {
        EXPECT_EQ(block->frequencies[1].send, 0);
        EXPECT_EQ(block->altimeterSetting.send, 0);
        EXPECT_EQ(block->requests[1], 0);
        EXPECT_EQ(block->requests[10], 0);
    }
    // Nothing pending: nothing sent.
    const std::string sent = Read("/dev/ttySAC2");
    Output(NMEA_EV_SENSOR_SEND);
    EXPECT_EQ(Read("/dev/ttySAC2"), sent);

    // No sensor board: the sentences are dropped and the task goes on.
    std::filesystem::remove(Path("/dev/ttySAC2"));
    sb_SetSensorRequest(&backend, SB_REQUEST_LOG_FIRST);
    Output(NMEA_EV_SENSOR_SEND);
    EXPECT_FALSE(std::filesystem::exists(Path("/dev/ttySAC2")));
    EXPECT_EQ(output.requests[0], 1) << "still pending after the failed send";
    EXPECT_EQ(txo_SendSensorRequests(), SB_PORT_ABSENT);
    // The halt screen is written to this terminal, so an empty one shows that nothing halted.
    EXPECT_EQ(Read("/dev/tty0"), "");
}

TEST_F(NmeaTasks, TheTaskBodiesCarrySentencesFromThePortToTheBackEnd)
{
    // The tasks never end: they run in a forked copy of this test, which
    // reports through its exit status.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Status 3 can be confused neither with the 1 of a failure, used here and by the fixture's
    // exit guard, nor with the 0 of a halt.
    constexpr int kCarried = 3;
    EXPECT_EXIT(
        {
            Create_KTX_Task(KTX_SLOT_EXT_OUT, "EXT_OUT", Task_External_Output, 1, 0, 4096, 60, KTX_SEM_EO_INIT);
            Create_KTX_Task(KTX_SLOT_EXT_IN1, "EXT_IN1", Task_External_Input, TXI_ARGUMENT_GPS, 0, 4096, 70,
                            KTX_SEM_EI1_INT);
            GpsOn();
            // The receiver repeats its fix each 100 ms until it reaches the
            // back end (events come at most every 50 ticks).
            const std::string rmc = Nmea("$GPRMC,123521,A,4807.200,N,01131.000,E,5.0,45.0,130998,,,A");
            for (int i = 0; i < 100; ++i) {
                if (write(serialMaster_, rmc.data(), rmc.size()) < 0) {
                    std::_Exit(1);
                }
                // A hundred rounds of 10 ticks give the fix about 10 s to get through before the
                // child reports failure.
                KTX_Sleep(10);
                // The output task runs at its own pace here, so the page is locked to keep the
                // three values from changing between the reads.
                ktx_LockPage(&KTX_Pages_Table[KTX_PAGE_NMEA_BKEND_DB]);
                bool carried = Backend().position.status == NM_VALID && Backend().sog.knots == 5.0 &&
                               Backend().utcDate.value.year == 98;
                ktx_UnlockPage(&KTX_Pages_Table[KTX_PAGE_NMEA_BKEND_DB]);
                if (carried) {
                    // _Exit skips the atexit handlers, among them the fixture's guard, which would
                    // turn the result into 1 because a test is still running.
                    std::_Exit(kCarried);
                }
            }
            std::fprintf(stderr, "the fix never reached the back end's database\n");
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(kCarried), "");
}

} // namespace

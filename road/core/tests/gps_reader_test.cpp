/*
 * Runs the real reader thread against a serial port whose other end the test holds, or against a
 * playback file paced by a fake clock. On the port, tests feed lines and poll the GPS log or wait
 * for a message to learn that the reader has got that far; in playback they advance the clock and
 * wait until the reader sleeps again. The checksum cases form one table used for the function
 * itself, the port and playback. Recorded captures are finally played line by line and compared
 * with fields split by the test's own code. A reader has to be stopped before its clock or log
 * goes away.
 */
#include "road/core/tests/gps_test_support.h"

#include "platform/gps_source.h"
#include "platform/host.h"
#include "platform/sys_serial.h"
#include "road/core/trace_log.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Paths as the program names them; the tests reach the files through Path(), Read() and Write().
constexpr const char* kGpsLog = "/mnt/SD/gps.log";
constexpr const char* kPlayback = "/mnt/SD/LogFiles/log.txt";

// A sentence with a correct sum, so the reader logs it. Sent last, its arrival in the log tells
// that the lines before it are done.
std::string endLine() { return Nmea("$GPTXT,01,01,02,END"); }

// Standard output read back while the test runs (the reader's messages),
// and passed on.
class StdoutTap {
public:
    StdoutTap()
    {
        // Text buffered so far belongs to the real output and must leave before descriptor 1 is
        // turned to the pipe.
        std::fflush(stdout);
        saved_ = dup(1);
        int fds[2];
        if (pipe(fds) == 0) {
            dup2(fds[1], 1);
            // Descriptor 1 is now the pipe's one write end here, so putting the old output back
            // later gives the reading thread its end of file.
            close(fds[1]);
            pipe_ = fds[0];
        }
        reader_ = std::thread([this] {
            char chunk[256];
            // Ends at end of file or on an error. If the pipe could not be made, pipe_ is still -1
            // and the first read ends the thread.
            for (ssize_t got; (got = read(pipe_, chunk, sizeof chunk)) > 0;) {
                std::lock_guard<std::mutex> lock(lock_);
                text_.append(chunk, static_cast<size_t>(got));
                if (write(saved_, chunk, static_cast<size_t>(got)) < 0) {
                    break;
                }
                changed_.notify_all();
            }
        });
    }
    ~StdoutTap()
    {
        std::fflush(stdout);
        // Closes the pipe's last write end. Joining before this would wait for ever, as read would
        // not return.
        dup2(saved_, 1);
        close(saved_);
        reader_.join();
        close(pipe_);
    }
    // Counts what has come through the pipe so far and does not flush, so call it after a
    // WaitCount that covers the text in question.
    int Count(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(lock_);
        return countIn(what);
    }
    bool WaitCount(const std::string& what, int count)
    {
        // Text still in the stdio buffer has not reached the pipe and could not be counted.
        std::fflush(stdout);
        std::unique_lock<std::mutex> lock(lock_);
        // Waits for at least count occurrences since the tap was made, not since the last call,
        // and gives up with false after 60 seconds.
        return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return countIn(what) >= count; });
    }

private:
    // The caller must hold lock_, since the thread appends to text_. The search resumes one
    // character on, so overlapping matches count too.
    int countIn(const std::string& what) const
    {
        int count = 0;
        for (size_t at = text_.find(what); at != std::string::npos; at = text_.find(what, at + 1)) {
            ++count;
        }
        return count;
    }
    int saved_ = -1;
    int pipe_ = -1;
    // Started in the constructor's body: lock_, changed_ and text_ are declared after it and must
    // exist before the thread uses them.
    std::thread reader_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::string text_;
};

class GpsReader : public GpsTest {
protected:
    void SetUp() override
    {
        GpsTest::SetUp();
        // The fake clock has to be in place before the reader starts, so that its first pause
        // already runs on it.
        clock_ = std::make_unique<FakeThreadClock>();
        fs::create_directories(Path("/mnt/SD/LogFiles"));
        g_GpsLog.Open(kGpsLog);
    }
    void TearDown() override
    {
        // The thread must be gone before the log is closed and the clock destroyed, because it
        // uses both.
        Stop();
        g_GpsLog.Close();
        clock_.reset();
        GpsTest::TearDown();
    }

    void StartOnSerialPort()
    {
        // master_ is the test's end of the port. The reader's end is opened before the thread
        // starts, so the thread finds it ready.
        master_ = OpenSerialPort();
        ASSERT_GE(master_, 0);
        ASSERT_EQ(sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS), 0);
        Start();
    }
    void StartPlayback(const std::string& content)
    {
        // File and flag must both be set before the thread starts, or it could begin without them.
        ASSERT_TRUE(Write(kPlayback, content));
        g_bPlayLog = 1;
        Start();
    }
    void Start()
    {
        ASSERT_EQ(create_thread_in_slot(SLOT_GPS_READER, PRIORITY_GPS_READER, gps_reader_thread, nullptr), 0);
        // Reached after a successful start, so Stop() does not join a thread that was not created.
        running_ = true;
    }
    // Ends the reader: at its next turn, after a last line on the port.
    void Stop()
    {
        // Makes a second call harmless: a capture test stops the reader itself and TearDown calls
        // this again.
        if (!running_) {
            return;
        }
        // The flag goes down before the wake-ups; otherwise a woken reader could see it still up
        // and go back to waiting. Release() frees one that pauses on the clock, the line feed one
        // that blocks on the port.
        g_bRunFlag = 0;
        clock_->Release();
        if (master_ >= 0) {
            Feed("\n");
        }
        join_thread_in_slot(SLOT_GPS_READER);
        // Closed after the join, while nobody reads from it any more.
        sys_SD_Close(SD_GPS_PORT);
        running_ = false;
        // Both flags return to their resting values so that another Start() in the same process
        // works.
        g_bRunFlag = 1;
        g_bPlayLog = 0;
    }
    // Sends the text as it is; the caller adds the line feed. A short write fails the test.
    void Feed(const std::string& text)
    {
        ASSERT_EQ(write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    std::string Log() { return Read(kGpsLog); }
    // Waits until the GPS log holds the text: the reader has handled every
    // line before it.
    bool LogHas(const std::string& text)
    {
        // Real time, not the fake clock, which stands still while this polls.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Log().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Playback: one pause of the reader on the test clock.
    void Step(uint64_t milliseconds = GPS_PLAYBACK_LINE_MS)
    {
        clock_->Advance(milliseconds);
        // When this returns the reader has finished the work that followed the pause and sleeps
        // again, so its results can be checked without a race.
        ASSERT_TRUE(clock_->WaitSleeping());
    }

    std::unique_ptr<FakeThreadClock> clock_;
    // Stays -1 in playback, which tells Stop() that there is no port to feed.
    int master_ = -1;
    bool running_ = false;
};

// The checksum rule's cases: each a line without its final line feed.
struct ChecksumCase {
    std::string line;
    bool accepted;
};

std::vector<ChecksumCase> checksumCases()
{
    const std::string gga = Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    const std::string bare = gga.substr(0, gga.size() - 2);  // without CR LF
    // A sentence whose checksum has a letter, in lower case.
    std::string lower;
    // Counts up until one of the two checksum digits is a letter. tolower leaves a decimal digit
    // as it is, so both can be converted unseen.
    for (int n = 0; lower.empty(); ++n) {
        const std::string candidate = Nmea("$GPTXT,01,01,02,X" + std::to_string(n));
        const size_t star = candidate.find('*');
        if (std::isalpha(static_cast<unsigned char>(candidate[star + 1])) ||
            std::isalpha(static_cast<unsigned char>(candidate[star + 2]))) {
            lower = candidate;
            lower[star + 1] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[star + 1])));
            lower[star + 2] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[star + 2])));
        }
    }
    std::string wrong = gga;
    // Swaps the last checksum digit for '1' if it is '0' and for '0' otherwise, so it is wrong
    // whatever the sum was.
    wrong[gga.find('*') + 2] = wrong[gga.find('*') + 2] == '0' ? '1' : '0';
    const std::string at77 = Nmea("$GPTXT," + std::string(70, 'A'));  // '*' 77 after '$'
    // One character more puts the '*' at 78, the first distance refused.
    const std::string at78 = Nmea("$GPTXT," + std::string(71, 'A'));
    auto cut = [](const std::string& line) { return line.substr(0, line.size() - 1); };  // the LF ends the line
    // Several rows stand on either side of a limit: two characters of noise before the '$' pass
    // and three do not; one carriage return before the line feed passes, none or three do not. The
    // last row passes with message number 0, because form and sum are judged here, not content.
    return {
        {cut(gga), true},
        {bare, false},                                 // no CR LF: the LF alone
        {bare + "\r\r", false},
        {cut("ab" + gga), true},
        {cut("abc" + gga), false},
        {cut(at77), true},
        {cut(at78), false},
        {cut(lower), true},
        {cut(wrong), false},
        {"$GPTXT,A\rB*41\r", false},                  // the carriage return stops the sum
        {"$GPTXT*4\r", false},
        {"$GPTXT*G1\r", false},
        {"GPTXT*00\r", false},
        {"$", false},
        {"", false},
        {"$" + std::string(299, 'A'), false},         // 300 characters without '*'
        {cut(gga).substr(0, 30), false},              // a cut line
        {cut(Nmea("$GPGSV,2,0,08,31,41,051,47")), true},
    };
}

TEST(GpsChecksum, CompleteSentencesWithTheirSumPass)
{
    for (const ChecksumCase& c : checksumCases()) {
        EXPECT_EQ(nmea_checksum_ok((c.line + "\n").c_str()), c.accepted) << c.line;
    }
    // Differs from the empty row of the table, which still had its line feed.
    EXPECT_FALSE(nmea_checksum_ok(""));
}

// What the reader logs of the cases: the accepted lines, then the last one.
std::string acceptedLog(const std::vector<ChecksumCase>& cases)
{
    std::string log;
    for (const ChecksumCase& c : cases) {
        // An accepted line is logged with its own line feed and one more from the log, noise
        // before the '$' included. endLine() brings its own line feed, so a single one is added
        // there.
        log += c.accepted ? c.line + "\n\n" : "";
    }
    return log + endLine() + "\n";
}

TEST_F(GpsReader, OnTheSerialPortOnlyCheckedLinesAreLoggedAndParsed)
{
    StartOnSerialPort();
    const std::vector<ChecksumCase> cases = checksumCases();
    for (const ChecksumCase& c : cases) {
        Feed(c.line + "\n");
    }
    Feed(endLine());
    ASSERT_TRUE(LogHas(endLine()));
    // Comparing the whole log shows both that refused lines are absent and that accepted ones kept
    // their order.
    EXPECT_EQ(Log(), acceptedLog(cases));
    // Shows that the GGA was parsed as well as logged: 545.4 is stored as 545.
    EXPECT_EQ(Signal().altitude, 545);
    EXPECT_EQ(close_gps_port(), -1);
}

TEST_F(GpsReader, PlaybackDeliversTheFileLineByLine)
{
    const std::vector<ChecksumCase> cases = checksumCases();
    std::string file;
    for (const ChecksumCase& c : cases) {
        file += c.line + "\n";
    }
    // A line longer than the buffer is dropped, and the file goes on.
    file += "$GPTXT," + std::string(400, 'B') + "\r\n";
    StartPlayback(file + endLine());
    // The reader must be asleep before the first advance, or the clock could move before the pause
    // has begun.
    ASSERT_TRUE(clock_->WaitSleeping());
    // The bound of 1000 turns a reader that does not reach the end into a failed comparison
    // instead of an endless loop.
    for (size_t i = 0; i < 1000 && Log().find(endLine()) == std::string::npos; ++i) {
        Step(i == 0 ? GPS_PLAYBACK_START_MS : GPS_PLAYBACK_LINE_MS);
    }
    EXPECT_EQ(Log(), acceptedLog(cases));
}

TEST_F(GpsReader, PlaybackWaitsTenSecondsThenFiftyMillisecondsALine)
{
    const std::string rmc = Nmea("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
    const std::string gsv = Nmea("$GPGSV,1,1,01,07,40,083,46");
    StartPlayback(rmc + gsv + rmc + endLine());
    ASSERT_TRUE(clock_->WaitSleeping());
    time_t stamp = 0;
    get_last_sentence_time(&stamp);
    // The time stamp is set when the reader starts, before a sentence has arrived.
    EXPECT_EQ(stamp, FakeThreadClock::kEpoch);

    // Together with the next step this makes up exactly the start pause. The one after stops a
    // millisecond short of the first line's pause, so the log must still be empty.
    Step(GPS_PLAYBACK_START_MS - 1);
    Step(1);
    Step(GPS_PLAYBACK_LINE_MS - 1);
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(Notices().empty());
    Step(1);
    EXPECT_EQ(Log(), rmc + "\n");
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_FIX});
    get_last_sentence_time(&stamp);
    // The line came 10.05 seconds after the start; the stamp counts whole seconds.
    EXPECT_EQ(stamp, FakeThreadClock::kEpoch + 10);
    // The complete report is followed by a pause of its own.
    Step();
    // Taking the notice here also lets the second RMC post its own two steps later.
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_SATELLITES});
    Step();
    // This step was the report's extra pause: the second RMC is not in the log yet.
    EXPECT_EQ(Log(), rmc + "\n" + gsv + "\n");
    Step();
    EXPECT_EQ(Notices(), std::vector<int32_t>{APP_CODE_GPS_FIX});
    Step();
    EXPECT_EQ(Log(), rmc + "\n" + gsv + "\n" + rmc + "\n" + endLine() + "\n");
    // The file is exhausted: the reader goes on pausing and reads nothing.
    Step();
    Step();
    EXPECT_EQ(Log(), rmc + "\n" + gsv + "\n" + rmc + "\n" + endLine() + "\n");
}

TEST_F(GpsReader, WithoutAPlaybackFileNothingIsRead)
{
    g_bPlayLog = 1;
    Start();
    ASSERT_TRUE(clock_->WaitSleeping());
    Step(GPS_PLAYBACK_START_MS);
    // Step() fails if the reader does not go back to sleep, so this also shows that the thread
    // carries on without a file.
    for (int i = 0; i < 5; ++i) {
        Step();
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(GpsReader, SentencesTenSecondsApartKeepTheGateAsTheLastGsaLeftIt)
{
    StartOnSerialPort();
    const std::string gsa = Nmea("$GPGSA,A,3,04,05,,09,12,,,24,,,,,9.9,9.9,9.9");
    Feed(gsa);
    Feed(gsa);  // the same fix mode with a poor precision: the gate closes
    // The lines must be handled before the clock moves, or they would count as received after the
    // gap. Each ends in its own line feed and the log adds the one between them.
    ASSERT_TRUE(LogHas(gsa + "\n" + gsa));
    clock_->Advance(10000);
    Feed(Nmea("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
    Feed(endLine());
    ASSERT_TRUE(LogHas(endLine()));
    EXPECT_TRUE(Notices().empty());
    // Ten seconds of silence did not reopen the gate, so the RMC stored nothing.
    EXPECT_EQ(Signal().fixStatus, '\0');
    // Less than 10 seconds after the previous line the gate is open again.
    clock_->Advance(9000);
    Feed(Nmea("$GPRMC,123528,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
    APP_MESSAGE notice{};
    // Waits for the message instead of the log, since the notice itself is what is expected.
    ASSERT_TRUE(core_WaitMessage(app_queue_id(), APP_TYPE_GPS, &notice));
    EXPECT_EQ(notice.code, APP_CODE_GPS_FIX);
    // Without this the next fix could not post and the wait further down would fail.
    acknowledge_gps_notice();
    EXPECT_STREQ(Signal().utcTime, "123528");

    // A GSA that leaves the gate open: a fix 15 seconds later is taken.
    const std::string good = Nmea("$GPGSA,A,3,04,05,,09,12,,,24,,,,,1.0,1.0,1.0");
    Feed(good);
    ASSERT_TRUE(LogHas(good));
    // The gap is longer than ten seconds, so the gate keeps its state, which this time is open.
    clock_->Advance(15000);
    Feed(Nmea("$GPRMC,123543,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
    ASSERT_TRUE(core_WaitMessage(app_queue_id(), APP_TYPE_GPS, &notice));
    EXPECT_STREQ(Signal().utcTime, "123543");
    time_t stamp = 0;
    get_last_sentence_time(&stamp);
    // The advances add up: 10 + 9 + 15 = 34 seconds.
    EXPECT_EQ(stamp, FakeThreadClock::kEpoch + 34);
}

// The selector byte of the GPS source switch.
int sourceByte()
{
    // Size 0 without IPC_CREAT finds an existing segment and does not make one, so looking cannot
    // change what is tested.
    const int shm = shmget(host_IpcKey(GPS_SOURCE_SHM_KEY), 0, 0);
    void* memory = shm >= 0 ? shmat(shm, nullptr, SHM_RDONLY) : reinterpret_cast<void*>(-1);
    // shmat reports failure as the pointer value -1, not as null. The function's own -1 lies
    // outside the range of a byte and so cannot be mistaken for a selector.
    if (memory == reinterpret_cast<void*>(-1)) {
        return -1;
    }
    const int value = *static_cast<const unsigned char*>(memory);
    shmdt(memory);
    return value;
}

TEST_F(GpsReader, TheExternalReceiverSuspendsTheReaderUntilTheBuiltInOneIsBack)
{
    // Made before the reader starts, so that its messages go through the pipe from the beginning.
    StdoutTap out;
    StartOnSerialPort();
    const std::string first = Nmea("$GPTXT,01,01,02,FIRST");
    Feed(first);
    ASSERT_TRUE(LogHas(first));
    // The start-up's switch to the built-in receiver: nothing to release.
    EXPECT_EQ(set_gps_mode(GPS_MODE_INTERNAL), KTX_SUCCESS);
    EXPECT_EQ(sourceByte(), 0);

    // Counts cover the whole test, so the round number is the expected total: in round 2 the
    // suspension is the second one, with one release before it.
    auto suspendAndRelease = [&](int round) {
        const std::string a = Nmea("$GPTXT,01,01,02,A" + std::to_string(round));
        const std::string b = Nmea("$GPTXT,01,01,02,B" + std::to_string(round));
        EXPECT_EQ(set_gps_mode(GPS_MODE_EXTERNAL), KTX_SUCCESS);
        EXPECT_EQ(sourceByte(), 1);
        // The reader finishes the line it is reading, then suspends itself
        // after the next one: that one waits for the release.
        Feed(a);
        Feed(b);
        ASSERT_TRUE(out.WaitCount("Internal Gps Reader suspended \n", round));
        // The second line has been sent but must not be logged while the reader is suspended.
        EXPECT_EQ(Log().find(b), std::string::npos);
        EXPECT_EQ(out.Count("Internal Gps Reader released \n"), round - 1);

        EXPECT_EQ(set_gps_mode(GPS_MODE_INTERNAL), KTX_SUCCESS);
        EXPECT_EQ(sourceByte(), 0);
        ASSERT_TRUE(out.WaitCount("Internal Gps Reader released \n", round));
        ASSERT_TRUE(LogHas(a + "\n" + b));
    };
    suspendAndRelease(1);
    // The built-in receiver again while the reader runs: no release is kept,
    // so that the next switch suspends the reader once more.
    EXPECT_EQ(set_gps_mode(GPS_MODE_INTERNAL), KTX_SUCCESS);
    // A release left over from the request above would let the reader run through, and the
    // expected count of one release would be wrong.
    suspendAndRelease(2);

    // A failed request leaves the reader suspended.
    EXPECT_EQ(set_gps_mode(GPS_MODE_EXTERNAL), KTX_SUCCESS);
    const std::string c = Nmea("$GPTXT,01,01,02,C");
    const std::string d = Nmea("$GPTXT,01,01,02,D");
    Feed(c);
    Feed(d);
    ASSERT_TRUE(out.WaitCount("Internal Gps Reader suspended \n", 3));
    // Removes the switch's segment and puts one of a single byte under its key. A request for a
    // larger segment under that key then fails, which makes the switch return its error.
    shmctl(shmget(host_IpcKey(GPS_SOURCE_SHM_KEY), 0, 0), IPC_RMID, nullptr);
    const int small = shmget(host_IpcKey(GPS_SOURCE_SHM_KEY), 1, IPC_CREAT | 0600);
    ASSERT_GE(small, 0);
    EXPECT_EQ(set_gps_mode(GPS_MODE_INTERNAL), KTX_ERR_GENERAL);
    // Frees the key again, so that the later switch can succeed.
    shmctl(small, IPC_RMID, nullptr);
    Feed(endLine());
    // The line sent after the failed request stays unread: two releases, as after round 2.
    EXPECT_EQ(out.Count("Internal Gps Reader released \n"), 2);
    EXPECT_EQ(set_gps_mode(GPS_MODE_INTERNAL), KTX_SUCCESS);
    ASSERT_TRUE(LogHas(endLine()));
    // The lines held back during the suspension arrive complete and in order.
    EXPECT_NE(Log().find(c + "\n" + d + "\n" + endLine()), std::string::npos);

    // Other modes request nothing.
    ASSERT_TRUE(out.WaitCount("...done...\n", 13));
    // Counted after the earlier requests' output has come in, so that late text cannot disturb the
    // comparison at the end.
    const int requests = out.Count(" Switching gps ...\n");
    EXPECT_EQ(set_gps_mode(2), KTX_SUCCESS);
    EXPECT_EQ(sourceByte(), 0);
    // Waiting for this message also makes sure the output of the call has been captured before
    // requests are counted again.
    EXPECT_TRUE(out.WaitCount("setting gps mode from setup 2 ...\n", 1));
    EXPECT_EQ(out.Count(" Switching gps ...\n"), requests);
}

// ---- The receiver captures through the reader ----

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    const size_t dollar = line.find('$');
    std::string body = line.substr(dollar == std::string::npos ? 0 : dollar);
    body = body.substr(0, body.find('*'));
    std::stringstream stream(body);
    for (std::string field; std::getline(stream, field, ',');) {
        fields.push_back(field);
    }
    // getline gives no empty field after a final comma, so it is added by hand.
    if (!body.empty() && body.back() == ',') {
        fields.push_back("");
    }
    // Pads to at least 40 fields, so that short sentences can be indexed without checks; longer
    // ones are not cut.
    fields.resize(std::max<size_t>(fields.size(), 40));
    return fields;
}

// Compares the three letters after '$' and the two talker characters, so the talker does not
// matter.
bool isKind(const std::vector<std::string>& fields, const char* kind)
{
    return fields[0].size() == 6 && fields[0].compare(3, 3, kind) == 0;
}

class GpsCaptures : public GpsReader {
protected:
    // Each line of the capture, played back, against what the sentence holds.
    void Play(const fs::path& capture)
    {
        // Binary mode keeps the carriage returns, which the checksum rule needs.
        std::ifstream in(capture, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        std::string file;
        for (const std::string& line : lines) {
            // The last line also gets a line feed, whether or not the capture ended with one.
            file += line + "\n";
        }
        // The old clock goes first; assigning straight away would build the new one while the old
        // still existed.
        clock_.reset();
        clock_ = std::make_unique<FakeThreadClock>();
        StartPlayback(file);
        ASSERT_TRUE(clock_->WaitSleeping());
        Step(GPS_PLAYBACK_START_MS);

        // Start empty for each capture. Until its first GSA or ZDA the records may hold values of
        // an earlier capture, so those fields are not compared.
        std::vector<std::string> gsa;
        std::vector<std::string> zda;
        int fixes = 0;
        int reports = 0;
        for (const std::string& line : lines) {
            // Copies taken before the step, against which a refused line is checked for having
            // changed nothing.
            const GPSSIGNAL signalBefore = Signal();
            const GPSSATELLITE satellitesBefore = Satellites();
            const GPSMOTION motionBefore = Motion();
            Step();
            const std::string text = (line + "\n").c_str();  // as far as a NUL
            // Two places of the buffer are needed for the line feed and the terminator.
            const bool accepted = line.size() <= GPS_LINE_SIZE - 2 && nmea_checksum_ok(text.c_str());
            const std::vector<std::string> f = fieldsOf(text);
            // Taken on every line, also where no notice is checked, since a waiting one would
            // block the next.
            const std::vector<int32_t> notices = Notices();
            const std::string where = capture.filename().string() + ": " + line;
            if (!accepted) {
                EXPECT_TRUE(gps_SameBytes(signalBefore, Signal())) << where;
                EXPECT_TRUE(gps_SameBytes(satellitesBefore, Satellites())) << where;
                EXPECT_TRUE(gps_SameBytes(motionBefore, Motion())) << where;
                EXPECT_TRUE(notices.empty()) << where;
                continue;
            }
            if (isKind(f, "RMC") && f[2] == "A" && !f[3].empty() && !f[5].empty()) {
                CheckRmc(f, where);
                EXPECT_EQ(notices, std::vector<int32_t>{APP_CODE_GPS_FIX}) << where;
                ++fixes;
            } else if (isKind(f, "RMC")) {
                EXPECT_TRUE(gps_SameBytes(signalBefore, Signal())) << where;
            } else if (isKind(f, "GGA") && !f[2].empty() && !f[4].empty()) {
                const GPSSIGNAL signal = Signal();
                EXPECT_EQ(signal.fixQuality, std::atoi(f[6].c_str())) << where;
                // GGA notices are not compared, because whether one is posted depends on the
                // distance moved.
                EXPECT_EQ(signal.altitudeValid, f[10] == "M" ? 1 : 0) << where;
                if (f[10] == "M") {
                    EXPECT_EQ(signal.altitude, std::atoi(f[9].c_str())) << where;
                }
                EXPECT_NEAR(signal.latitude, gps_Degrees(f[2], false, f[3][0]), 1e-4) << where;
                EXPECT_EQ(signal.utcTime, f[1].substr(0, 6)) << where;
            } else if (isKind(f, "GSA")) {
                gsa = f;
            } else if (isKind(f, "ZDA")) {
                zda = f;
            } else if (isKind(f, "GSV") && f[1][0] == f[2][0]) {
                // Reached on the last message of a set, where message number and total are the
                // same digit.
                CheckReport(f, gsa, zda, where);
                EXPECT_EQ(notices, std::vector<int32_t>{APP_CODE_GPS_SATELLITES}) << where;
                ++reports;
                Step();  // the pause after a report
            }
        }
        // Without fixes or reports the comparisons above would have been skipped and the capture
        // would pass untested.
        EXPECT_GT(fixes, 0) << capture;
        EXPECT_GT(reports, 0) << capture;
        Stop();
    }

    void CheckRmc(const std::vector<std::string>& f, const std::string& where)
    {
        const GPSSIGNAL signal = Signal();
        EXPECT_EQ(signal.utcTime, f[1].substr(0, 6)) << where;
        EXPECT_EQ(signal.fixStatus, 'A') << where;
        EXPECT_EQ(std::string(signal.latitudeText), f[3].substr(0, 8)) << where;
        EXPECT_EQ(std::string(signal.longitudeText), f[5].substr(0, 9)) << where;
        // strnlen bounds the length by the array, since a full date field may have no terminator.
        EXPECT_EQ(std::string(signal.date, strnlen(signal.date, sizeof signal.date)), f[9].substr(0, 10)) << where;
        const double latitude = gps_Degrees(f[3], false, f[4][0]);
        const double longitude = gps_Degrees(f[5], true, f[6][0]);
        EXPECT_NEAR(signal.latitude, latitude, 1e-4) << where;
        EXPECT_NEAR(signal.longitude, longitude, 1e-4) << where;
        double speed = std::atof(f[7].c_str()) * 1.852;
        double course = std::atof(f[8].c_str());
        // Too slow or implausibly fast gives neither speed nor course: 1.0 knots is 1.852 and is
        // zeroed, 1.5 knots is 2.778 and stays.
        if (speed < 2.0 || speed >= 1000.0) {
            speed = 0.0;
            course = 0.0;
        }
        EXPECT_NEAR(signal.speed, speed, 1e-3) << where;
        EXPECT_NEAR(signal.course, course, 1e-3) << where;
        const GPSMOTION motion = Motion();
        const NvMeterPos point = gps_MapPoint(latitude, longitude);
        EXPECT_NEAR(motion.x, point.x, 2) << where;
        EXPECT_NEAR(motion.y, point.y, 2) << where;
        // Truncates the stored course rather than the one worked out here, as a rounding
        // difference near a whole degree could give another integer.
        EXPECT_EQ(motion.heading, static_cast<int32_t>(signal.course)) << where;
        EXPECT_EQ(motion_speed(motion), signal.speed) << where;
    }

    void CheckReport(const std::vector<std::string>& f, const std::vector<std::string>& gsa,
                     const std::vector<std::string>& zda, const std::string& where)
    {
        const GPSSATELLITE satellites = Satellites();
        const int inView = std::atoi(f[3].c_str());
        EXPECT_EQ(satellites.inView, inView) << where;
        EXPECT_EQ(satellites.messageTotal, f[1][0]) << where;
        const int number = f[2][0] - '0';
        for (int k = 0; k < 4; ++k) {
            // Four satellites a message: the third one of message 2 has k = 2 and index 6, with
            // its number in field 12 and its signal strength in field 15.
            const int index = 4 * (number - 1) + k;
            // Leaves out the empty places of a last message, satellites past the end of the array
            // and message numbers below 1.
            if (index >= 0 && index < inView && index < GPS_VIEW_SATELLITES) {
                EXPECT_EQ(satellites.numbers[index], std::atoi(f[4 + 4 * k].c_str())) << where;
                EXPECT_EQ(satellites.snr[index], std::atoi(f[7 + 4 * k].c_str())) << where;
            }
        }
        if (!gsa.empty()) {
            EXPECT_EQ(satellites.fixMode, gsa[2][0]) << where;
            EXPECT_EQ(std::string(satellites.pdop), gsa[15].substr(0, 10)) << where;
        }
        if (!zda.empty()) {
            EXPECT_EQ(std::string(satellites.utcTime), zda[1].substr(0, 10)) << where;
        }
    }
};

TEST_F(GpsCaptures, EveryCaptureReadsAsItsSentencesSay)
{
    int captures = 0;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(K5_TEST_SOURCE_DIR) / "../../../backend/tests/data/nmea")) {
        if (entry.path().extension() == ".log") {
            // Names the capture in failures raised inside the helpers.
            SCOPED_TRACE(entry.path().filename().string());
            Play(entry.path());
            ++captures;
        }
    }
    // A missing or incomplete data directory would otherwise pass with fewer captures, or none.
    EXPECT_EQ(captures, 8);
}

} // namespace

/*
 * Plays the keypad and the encoder by writing Linux input events into FIFOs of the sandbox, and
 * checks what the readers make of them. The reading side has to be opened first, since the
 * writer's non-blocking open fails on a FIFO without a reader. The keypad tests also cover the
 * repeat set-up and the interval, which go through attribute files instead of events. For the
 * encoder, turns become pseudo-key presses, and their releases come from a reversal or from a hold
 * time that runs out.
 */
#include "platform/sys_input.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Writes input events into a device FIFO of the sandbox, as the device would.
class InputDevice {
public:
    // Opening a FIFO write-only with O_NONBLOCK fails when nobody has it open for reading, so the
    // device under test must be open by now. A failure leaves a negative fd(), which the caller
    // can check.
    explicit InputDevice(const std::string& path) : fd_(open(path.c_str(), O_WRONLY | O_NONBLOCK)) {}
    ~InputDevice()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    bool Send(uint16_t type, uint16_t code, int32_t value)
    {
        // The event starts zeroed, time stamp included, and goes out in a single write. It is
        // small enough for the pipe to take it whole, so the reader never sees half of it.
        input_event event{};
        event.type = type;
        event.code = code;
        event.value = value;
        return write(fd_, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
    }
    // Each key is followed by a SYN report, as from a real device. The reader has to skip it, or
    // the next read would return it in place of the next key.
    bool Key(uint16_t code, int32_t value) { return Send(EV_KEY, code, value) && Send(EV_SYN, SYN_REPORT, 0); }
    bool Turn(int32_t steps) { return Send(EV_REL, REL_X, steps) && Send(EV_SYN, SYN_REPORT, 0); }
    int fd() const { return fd_; }

private:
    int fd_;
};

class Keypad : public SandboxTest {
protected:
    void TearDown() override
    {
        sys_KB_Close();
        SandboxTest::TearDown();
    }
};

TEST_F(Keypad, KeyCodesOfPressesRepeatsAndReleases)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    EXPECT_EQ(sys_KB_Open(), SYS_ERR_KEYPAD);
    InputDevice keypad(Path("/dev/keypad"));
    ASSERT_GE(keypad.fd(), 0);

    // A press (1) and a repeat (2) give the key's own code, and a release (0) adds 128: KEY_KPPLUS
    // is 78 and gives 78 + 128 = 206, KEY_ENTER is 28 and gives 156. KEY_A is not a key of this
    // device, so it gives 255 for the press and the release alike.
    struct Case {
        uint16_t key;
        int32_t value;
        uint8_t code;
    } cases[] = {
        {KEY_KPPLUS, 0, 206}, {KEY_KPPLUS, 1, 78},  {KEY_ENTER, 2, 28},  {KEY_ENTER, 0, 156},
        {KEY_U, 1, 22},       {KEY_KP2, 0, 208},    {KEY_A, 1, 255},     {KEY_A, 0, 255},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(keypad.Key(c.key, c.value));
        uint8_t code = 0;
        EXPECT_EQ(KB_Read_Char(&code), 1) << c.key;
        EXPECT_EQ(code, c.code) << c.key << " value " << c.value;
    }
}

TEST_F(Keypad, ReadWaitsForAnEventWithinTheTimeOut)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    KbKeyRecord key{};
    auto start = Clock::now();
    EXPECT_EQ(sys_KB_Read_Char(&key, 50), SYS_ERR_TIMEOUT);
    // A little under the 50 ms asked for, to allow for the grain of the timers.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(45));

    {
        // A writer that comes and goes leaves no end-of-file behind.
        InputDevice keypad(Path("/dev/keypad"));
        ASSERT_TRUE(keypad.Send(EV_KEY, KEY_X, 1));
    }
    EXPECT_EQ(sys_KB_Read_Char(&key, 100), 0);
    EXPECT_EQ(key.code, KEY_X);
    EXPECT_EQ(key.released, 0);
    // With no writer left, the FIFO must count as silent; taking its end-of-file for an event
    // would give a read error here.
    EXPECT_EQ(sys_KB_Read_Char(&key, 50), SYS_ERR_TIMEOUT);

    // An event of an unknown kind of value is passed over.
    InputDevice keypad(Path("/dev/keypad"));
    ASSERT_TRUE(keypad.Send(EV_KEY, KEY_V, 7));
    ASSERT_TRUE(keypad.Send(EV_KEY, KEY_V, 0));
    EXPECT_EQ(sys_KB_Read_Char(&key, 100), 0);
    EXPECT_EQ(key.code, KEY_V);
    EXPECT_EQ(key.released, 1);
}

TEST_F(Keypad, ShortEventIsReported)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    InputDevice keypad(Path("/dev/keypad"));
    // Three bytes are less than one input_event, so the reader gets a torn record and must report
    // it rather than wait for the rest.
    ASSERT_EQ(write(keypad.fd(), "abc", 3), 3);
    KbKeyRecord key{};
    EXPECT_EQ(sys_KB_Read_Char(&key, 100), SYS_ERR_KEYPAD_READ);
}

TEST_F(Keypad, WithoutTheDeviceNothingOpens)
{
    unlink(Path("/dev/keypad").c_str());
    EXPECT_EQ(sys_KB_Open(), SYS_ERR_KEYPAD);
    EXPECT_EQ(sys_KB_Close(), SYS_ERR_KEYPAD);
    KbKeyRecord key{};
    // A closed device is reported as such even with a time-out of 0, not as a time-out.
    EXPECT_EQ(sys_KB_Read_Char(&key, 0), SYS_ERR_KEYPAD);
}

TEST_F(Keypad, RepeatSetUpRaisesDelayAndRate)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    const std::string keyattr = "/sys/devices/platform/keyboard/keyattr";
    // The file gets "code,delay,rate". A delay other than 0 is raised to the release time and a
    // rate other than 0 to 30, so 100 and 10 with a release time of 200 become 200 and 30, while
    // 300 and 60 stay. Zeros are written unchanged. A release file that is missing or has no
    // number in it counts as 200; only the missing one prints a message.
    struct Case {
        int key;
        unsigned int delay;
        unsigned int rate;
        const char* release;  // null: no release file
        const char* written;
    } cases[] = {
        {KEY_KPPLUS, 100, 10, "200\n", "78,200,30"},
        {KEY_KPPLUS, 300, 60, "200\n", "78,300,60"},
        {KEY_ENTER, 0, 0, "200\n", "28,0,0"},
        {KEY_ENTER, 0, 10, "200\n", "28,0,10"},
        {KEY_KP8, 100, 29, "250\n", "72,250,30"},
        {KEY_KP8, 100, 40, nullptr, "72,200,40"},
        {KEY_KP8, 100, 40, "garbage", "72,200,40"},
    };
    for (const Case& c : cases) {
        if (c.release) {
            ASSERT_TRUE(Write("/sys/devices/platform/keyboard/release", c.release));
        } else {
            unlink(Path("/sys/devices/platform/keyboard/release").c_str());
        }
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(sys_KB_SingleKeySetup(c.key, c.delay, c.rate), 0) << c.written;
        std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(Read(keyattr), c.written);
        EXPECT_EQ(printed, c.release ? "" : "ReadReleaseTime open(/sys/devices/platform/keyboard/release) error\n");
    }

    // A key the device does not report is refused; the set-up goes on.
    ASSERT_TRUE(Write(keyattr, ""));
    EXPECT_EQ(sys_KB_SingleKeySetup(KEY_A, 300, 60), SYS_ERR_KEYPAD);
    EXPECT_EQ(Read(keyattr), "");
    // The three arrays run in parallel and the -1 in keys ends them, so the other two need no end
    // mark. KEY_A is refused, but KEY_KP7, code 71, is still written and the result is 0.
    const unsigned int delays[] = {300, 0};
    const unsigned int rates[] = {60, 0};
    const int keys[] = {KEY_A, KEY_KP7, -1};
    EXPECT_EQ(sys_KB_Setup(delays, rates, keys), 0);
    EXPECT_EQ(Read(keyattr), "71,0,0");

    unlink(Path(keyattr).c_str());
    std::filesystem::create_directory(Path(keyattr));
    EXPECT_EQ(sys_KB_SingleKeySetup(KEY_KP7, 0, 0), SYS_ERR_KEYPAD);
}

TEST_F(Keypad, IntervalFromItsAttributeFile)
{
    int interval = -1;
    ASSERT_TRUE(Write("/sys/devices/platform/keyboard/interval", "25\n"));
    EXPECT_EQ(sys_KB_GetInterval(&interval), 0);
    EXPECT_EQ(interval, 25);
    unlink(Path("/sys/devices/platform/keyboard/interval").c_str());
    // The output held 25 from the read before, so the 0 below shows that a failed read clears it.
    EXPECT_EQ(sys_KB_GetInterval(&interval), SYS_ERR_KEYPAD);
    EXPECT_EQ(interval, 0);
}

class Encoder : public SandboxTest {
protected:
    // The encoder is opened before the writer, because the FIFO needs its reader first.
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_EQ(sys_Encoder_Open(), 0);
        device_ = std::make_unique<InputDevice>(Path("/dev/encoder"));
    }
    void TearDown() override
    {
        device_.reset();
        sys_Encoder_Close();
        SandboxTest::TearDown();
    }
    // Reads one pseudo-key event as (code, released).
    std::pair<int, int> Next(int timeoutMs = 1000)
    {
        // The released field starts at -1, so a read that succeeds without filling the record
        // shows as (0, -1). A failure comes back as the negated result with -1, which no real
        // press or release can equal.
        KbKeyRecord key{0, -1};
        int result = sys_Encoder_Read_Char(&key, timeoutMs);
        return result == 0 ? std::make_pair(int{key.code}, int{key.released}) : std::make_pair(-result, -1);
    }
    // Held by pointer so that it can be created after the encoder is open and closed before it.
    std::unique_ptr<InputDevice> device_;
};

TEST_F(Encoder, DetentsInOneDirectionGiveOnePressThenARelease)
{
    EXPECT_EQ(sys_Encoder_Open(), SYS_ERR_ENCODER);
    ASSERT_TRUE(device_->Turn(1));
    EXPECT_EQ(Next(), std::make_pair(1, 0));
    // A second detent in the same direction gives no second press. The next thing to read is the
    // release, once the hold has run out.
    ASSERT_TRUE(device_->Turn(1));
    auto start = Clock::now();
    EXPECT_EQ(Next(), std::make_pair(1, 1));
    // The second detent restarted the hold, so the release comes 300 ms later.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(280));
    EXPECT_EQ(Next(50), std::make_pair(-SYS_ERR_TIMEOUT, -1));
}

TEST_F(Encoder, ReversingReleasesThenPressesTheOtherDirection)
{
    ASSERT_TRUE(device_->Turn(1));
    EXPECT_EQ(Next(), std::make_pair(1, 0));
    ASSERT_TRUE(device_->Turn(-1));
    EXPECT_EQ(Next(), std::make_pair(1, 1));
    // One reversing detent feeds two reads: the release of 1, then the press of 255, which is -1
    // in eight bits. The release of 255 below comes from the hold, well within the default
    // time-out of 1000 ms.
    EXPECT_EQ(Next(), std::make_pair(255, 0));
    EXPECT_EQ(Next(), std::make_pair(255, 1));
}

TEST_F(Encoder, OtherEventsLeaveTheRecordUnchanged)
{
    ASSERT_TRUE(device_->Send(EV_KEY, KEY_X, 1));
    // Neither 42 nor 7 is something the encoder reports. The read returns 0 without touching them,
    // so a caller cannot tell from the result alone that there was an event.
    KbKeyRecord key{42, 7};
    EXPECT_EQ(sys_Encoder_Read_Char(&key, 100), 0);
    EXPECT_EQ(key.code, 42);
    EXPECT_EQ(key.released, 7);
    ASSERT_EQ(write(device_->fd(), "ab", 2), 2);
    EXPECT_EQ(sys_Encoder_Read_Char(&key, 100), SYS_ERR_ENCODER_READ);
}

} // namespace

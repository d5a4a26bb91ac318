// The run's key repeat: the records the keypad driver writes, and the
// repeats of a held key as the driver reads them.
#include "tools/sandbox/keyrepeat.h"

#include "platform/sys_input.h"
#include "tools/sandbox/keys.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(SandboxKeyAttributes, RecordsRunTogetherAreSplitAtTheKeysTwoDigitCodes)
{
    const struct {
        std::vector<const char*> reads;
        uint16_t code;
        SandboxKeyRepeat repeat;
    } cases[] = {
        {{"78,300,60"}, 78, {300, 60}},
        {{"78,300,6074,400,3072,0,0"}, 74, {400, 30}},
        {{"78,300,6074,400,3072,0,0"}, 72, {0, 0}},
        {{"78,300,6074,400,3072,0,0"}, 78, {300, 60}},
        {{"72,300,60", "72,500,90"}, 72, {500, 90}},       // the later write holds
        {{"72,300,60", "garbage"}, 72, {300, 60}},
        {{"72,x,60"}, 72, SANDBOX_DEFAULT_REPEAT},
        {{"78,300,60"}, 28, SANDBOX_DEFAULT_REPEAT},       // none written: the kernel's
    };
    for (const auto& c : cases) {
        SandboxKeyAttributes attributes;
        for (const char* read : c.reads) {
            attributes.Add(read);
        }
        const SandboxKeyRepeat repeat = attributes.RepeatOf(c.code);
        EXPECT_EQ(repeat.delayMs, c.repeat.delayMs) << c.reads.front() << " key " << c.code;
        EXPECT_EQ(repeat.periodMs, c.repeat.periodMs) << c.reads.front() << " key " << c.code;
    }
}

// The keypad driver reads dev/keypad as the program does; the test turns
// the relay itself.
class SandboxKeyRelayTurns : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        relay_ = std::make_unique<SandboxKeyRelay>(root_);
        ASSERT_EQ(relay_->Failure(), "");
        ASSERT_EQ(sys_KB_Open(), 0);
    }
    void TearDown() override
    {
        sys_KB_Close();
        relay_.reset();
        SandboxTest::TearDown();
    }

    // The presses the driver reads until the release of the key: the first
    // press and its repeats.
    static int PressesUntilRelease(uint8_t code)
    {
        int presses = 0;
        for (KbKeyRecord key{}; sys_KB_Read_Char(&key, 5000) == 0;) {
            if (key.code == code && key.released) {
                return presses;
            }
            presses += key.code == code;
        }
        ADD_FAILURE() << "no release";
        return presses;
    }

    // Whether the repeats of a hold of at least `leastMs` and at most
    // `mostMs` are those the delay and period give, within one period.
    static void ExpectRepeatsOfHold(int repeats, double leastMs, double mostMs, double delay, double period)
    {
        const int least = static_cast<int>((leastMs - delay) / period) + 1;
        const int most = static_cast<int>((mostMs - delay) / period) + 1;
        EXPECT_GE(repeats, least - 1) << "held " << leastMs << " to " << mostMs << " ms";
        EXPECT_LE(repeats, most + 1) << "held " << leastMs << " to " << mostMs << " ms";
    }

    std::unique_ptr<SandboxKeyRelay> relay_;
};

// The relay's turns come late (a busy machine): the repeats still keep to
// the press's time, and the release ends them where it was written.
TEST_F(SandboxKeyRelayTurns, ALateTurnSendsTheRepeatsThatFellDueBeforeEachEvent)
{
    const struct {
        std::vector<int> turnsMs;  // the hold's pauses, a turn after each but the last
        int releaseReadAfterMs;
    } cases[] = {
        {{1000}, 0},            // press and release read in one turn
        {{100, 900}, 0},        // a turn before the delay, the next after the release
        {{500, 500}, 0},        // a turn in the middle of the repeats
        {{50, 50, 900}, 400},   // the release read long after it came
    };
    ASSERT_EQ(sys_KB_SingleKeySetup(KEY_KP8, 300, 60), 0);
    relay_->Turn();
    SandboxInputWriter writer(root_);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.turnsMs.size() << " pauses, the release read " << c.releaseReadAfterMs
                                          << " ms late");
        const auto start = Clock::now();
        ASSERT_EQ(writer.Key(KEY_KP8, true), "");
        int leastMs = 0;
        for (size_t i = 0; i < c.turnsMs.size(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.turnsMs[i]));
            leastMs += c.turnsMs[i];
            if (i + 1 < c.turnsMs.size()) {
                relay_->Turn();
            }
        }
        ASSERT_EQ(writer.Key(KEY_KP8, false), "");
        const double held = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(c.releaseReadAfterMs));
        relay_->Turn();
        ExpectRepeatsOfHold(PressesUntilRelease(KEY_KP8) - 1, leastMs, held, 300, 60);
    }
}

// The relay runs in a thread of its own as in a run.
class SandboxKeyRepeatRun : public SandboxKeyRelayTurns {
protected:
    void SetUp() override
    {
        SandboxKeyRelayTurns::SetUp();
        thread_ = std::thread([this] {
            while (!stop_) {
                const int due = relay_->Turn();
                pollfd entries[2] = {{relay_->KeysFd(), POLLIN, 0}, {relay_->AttributesFd(), POLLIN, 0}};
                poll(entries, 2, due < 0 ? 10 : std::min(due, 10));
            }
        });
    }
    void TearDown() override
    {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        SandboxKeyRelayTurns::TearDown();
    }

    std::thread thread_;
    std::atomic<bool> stop_{false};
};

TEST_F(SandboxKeyRepeatRun, AKeyHeldRepeatsAtTheDelayAndPeriodTheDriverWrote)
{
    const struct {
        const char* name;
        uint8_t code;
        int delay, rate;           // the driver's set-up; -1: none
        int heldMs;
        double expectedDelay, expectedPeriod;  // 0: no repeat
    } cases[] = {
        {"UP", KEY_KP8, 300, 60, 2000, 300, 60},
        {"ZOOM+", KEY_KPPLUS, 100, 10, 1000, 200, 30},  // the driver raises them to its release time and 30
        {"ENTER", KEY_ENTER, 0, 0, 1000, 0, 0},
        {"PWR", KEY_X, -1, -1, 1000, 250, 33},          // the kernel's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.delay >= 0) {
            ASSERT_EQ(sys_KB_SingleKeySetup(c.code, static_cast<unsigned>(c.delay), static_cast<unsigned>(c.rate)), 0);
        }
        // The relay has taken the record once the FIFO is empty.
        for (pollfd entry{relay_->AttributesFd(), POLLIN, 0}; poll(&entry, 1, 0) > 0;) {
            std::this_thread::sleep_for(5ms);
        }
        const auto start = Clock::now();
        ASSERT_EQ(sandbox_SendKeys(root_, {std::string(c.name) + ":down", "wait:" + std::to_string(c.heldMs),
                                           std::string(c.name) + ":up"}),
                  "");
        const double held = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const int repeats = PressesUntilRelease(c.code) - 1;
        if (c.expectedPeriod == 0) {
            EXPECT_EQ(repeats, 0);
            continue;
        }
        // The command's own time bounds the hold from above.
        ExpectRepeatsOfHold(repeats, c.heldMs, held, c.expectedDelay, c.expectedPeriod);
    }
}

TEST_F(SandboxKeyRepeatRun, APressOfAHeldKeyAndAReleaseOfAFreeOneChangeNothing)
{
    ASSERT_EQ(sys_KB_SingleKeySetup(KEY_ENTER, 0, 0), 0);
    ASSERT_EQ(sandbox_SendKeys(root_, {"ENTER:up", "ENTER:down", "ENTER:down", "ENTER:up", "ENTER:up", "GOTO"}), "");
    std::vector<int> codes;
    for (int i = 0; i < 4; ++i) {
        uint8_t code = 0;
        EXPECT_EQ(KB_Read_Char(&code), 1);
        codes.push_back(code);
    }
    EXPECT_EQ(codes, (std::vector<int>{28, 156, 71, 199}));
}

} // namespace

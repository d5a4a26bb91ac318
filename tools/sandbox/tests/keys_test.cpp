// The key command's events as the keypad and encoder drivers read them.
#include "tools/sandbox/keys.h"

#include "platform/sys_input.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Sends key words through sandbox_SendKeys and reads them back through the keypad and encoder
// drivers, checking codes, order and error texts. A test that expects events opens its driver
// before sending, because sending fails while no program has the device open. The fixture closes
// both drivers after each test.
class SandboxKeys : public SandboxTest {
protected:
    void TearDown() override
    {
        // Both are closed whichever one the test opened, since WithoutAProgramNothingWaits needs
        // neither device held open by an earlier test.
        sys_KB_Close();
        sys_Encoder_Close();
        SandboxTest::TearDown();
    }

    // The codes KB_Read_Char delivers for the next count events.
    static std::vector<int> Delivered(int count)
    {
        std::vector<int> codes;
        for (int i = 0; i < count; ++i) {
            uint8_t code = 0;
            // A failed read is reported but still adds an entry, so the list has count entries and
            // the caller's comparison shows where it went wrong.
            EXPECT_EQ(KB_Read_Char(&code), 1);
            codes.push_back(code);
        }
        return codes;
    }
};

TEST_F(SandboxKeys, EveryKeyArrivesAsItsPressAndReleaseCode)
{
    // The key coding's names and press codes; a release adds 128.
    const struct {
        const char* name;
        int press;
    } keys[] = {
        {"ZOOM+", 78}, {"ZOOM-", 74}, {"ENTER", 28}, {"LEFT", 75},     {"RIGHT", 77},    {"UP", 72},
        {"DOWN", 80},  {"PAGE", 47},  {"GOTO", 71},  {"PWR", 45},      {"LEFT-UP", 49},  {"RIGHT-UP", 22},
        {"LEFT-DOWN", 50}, {"RIGHT-DOWN", 23},
    };
    ASSERT_EQ(sys_KB_Open(), 0);
    std::vector<std::string> words;
    std::vector<int> expected;
    for (const auto& key : keys) {
        words.push_back(key.name);
        expected.push_back(key.press);
        // ZOOM+ gives 78, then 78 + 128 = 206.
        expected.push_back(key.press + KB_RELEASE_OFFSET);
        // Every key is one the keypad reports as its own, so its repeat can be set.
        EXPECT_EQ(sys_KB_SingleKeySetup(key.press, 300, 60), 0) << key.name;
    }
    // One call sends all 14 words, and the 28 codes are read only afterwards, so they must wait in
    // order.
    ASSERT_EQ(sandbox_SendKeys(root_, words), "");
    EXPECT_EQ(Delivered(static_cast<int>(expected.size())), expected);
    // A key added to SANDBOX_KEYS fails here until the table above has it too.
    ASSERT_EQ(std::size(SANDBOX_KEYS), std::size(keys));
}

TEST_F(SandboxKeys, HeldKeysAndPausesInAnyCase)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    ASSERT_EQ(sandbox_SendKeys(root_, {"zoom+:down", "Zoom-:DOWN", "wait:20", "ZOOM-:up", "zoom+:Up"}), "");
    // The releases are 74 + 128 and 78 + 128, in the order sent; the wait adds no code.
    EXPECT_EQ(Delivered(4), (std::vector<int>{78, 74, 202, 206}));
    // Nothing more: the synchronisation events are skipped.
    KbKeyRecord key{};
    EXPECT_EQ(sys_KB_Read_Char(&key, 50), SYS_ERR_TIMEOUT);
}

TEST_F(SandboxKeys, EncoderTurnsArriveAsTheDirectionsPseudoKeys)
{
    ASSERT_EQ(sys_Encoder_Open(), 0);
    ASSERT_EQ(sandbox_SendKeys(root_, {"ENCODER+", "encoder+", "ENCODER-"}), "");
    KbKeyRecord key{};
    const struct {
        int code;
        // The two turns one way are expected as a single press and release of code 1, the turn
        // back as a pair of code 255.
        int released;
    } expected[] = {{1, 0}, {1, 1}, {255, 0}, {255, 1}};
    for (const auto& e : expected) {
        ASSERT_EQ(sys_Encoder_Read_Char(&key, 1000), 0);
        EXPECT_EQ(key.code, e.code);
        EXPECT_EQ(key.released, e.released);
    }
}

TEST_F(SandboxKeys, AWrongWordWritesNothing)
{
    // With the keypad open, a failure comes from the word itself, and the read at the end can see
    // stray events.
    ASSERT_EQ(sys_KB_Open(), 0);
    struct Case {
        std::vector<std::string> words;
        const char* failure;
    } cases[] = {
        {{"ENTER", "MENU"}, "no key named MENU"},
        {{"ENTER:hold"}, "a key takes :down or :up: ENTER:hold"},
        {{"ENCODER+:down"}, "an encoder turn takes no option: ENCODER+:down"},
        {{"wait:soon"}, "wait takes milliseconds, 0 to 60000: wait:soon"},
        {{"wait:"}, "wait takes milliseconds, 0 to 60000: wait:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sandbox_SendKeys(root_, c.words), c.failure);
    }
    KbKeyRecord key{};
    // ENTER is valid and precedes MENU, so a timeout here shows that no word is sent ahead of a
    // wrong one.
    EXPECT_EQ(sys_KB_Read_Char(&key, 50), SYS_ERR_TIMEOUT);
}

TEST_F(SandboxKeys, WithoutAProgramNothingWaits)
{
    // No process holds the FIFOs open: the command fails at once.
    EXPECT_EQ(sandbox_SendKeys(root_, {"ENTER"}), "no program has dev/keypad open");
    EXPECT_EQ(sandbox_SendKeys(root_, {"ENCODER-"}), "no program has dev/encoder open");
}

} // namespace

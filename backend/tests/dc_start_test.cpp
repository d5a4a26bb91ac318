/*
 * Checks how the program picks its start mode from flag files on the card and from keys held down
 * at start, how it clears stored data before a run, and the card file routines. The tests work on
 * a sandbox directory that stands for the device's root: they write files or press keys there,
 * call a dc_ routine, then look at its result, the files left behind and the keys passed on.
 * Startup prepares the log folder and the keyboard queue, and empties the queue before and after
 * each test; Scratch adds marked flash blocks and data folders to that.
 */
#include "backend/be_edition.h"
#include "backend/dc_simul.h"

#include "cmake/k5_test_output_dir.h"
#include "platform/handle_error.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/neighbours.h"
#include "platform/sys_display.h"
#include "platform/sys_flash.h"
#include "platform/sys_input.h"
#include "tools/sandbox/keys.h"
#include "tools/sandbox/sandbox_test.h"
#include "ui/fonts.h"
#include "ui/screenshot.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// These are the codes as they arrive in the queue: the sandbox word PAGE comes through as KEY_V
// and GOTO as KEY_KP7, which the key tests below rely on.
constexpr uint8_t kPage = KEY_V;
constexpr uint8_t kGoto = KEY_KP7;
constexpr uint8_t kEnter = KEY_ENTER;

class Startup : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        std::filesystem::create_directories(Path("/mnt/UPDATE/log"));
        ASSERT_EQ(Frontend_Queues_Create(), KTX_SUCCESS);
        // A key left in the queue would turn up in the next Received() and break its exact
        // comparison.
        Flush();
    }
    void TearDown() override
    {
        // The keyboard is closed before the queue is emptied, so keys it has already queued do not
        // reach the next test.
        sys_KB_Close();
        Flush();
        SandboxTest::TearDown();
    }

    // Creates empty files, enough for flags whose presence alone counts. A failed ASSERT here
    // leaves this helper and marks the test failed, but the calling test runs on.
    void Files(const std::vector<const char*>& paths)
    {
        for (const char* path : paths) {
            ASSERT_TRUE(Write(path, ""));
        }
    }
    bool Exists(const char* path) const { return std::filesystem::exists(Path(path)); }

    // The key codes the front end received.
    std::vector<int> Received()
    {
        std::vector<int> codes;
        KtxMessageOf<KTX_BODY_KBD> message{};
        // Reads until the first receive that does not succeed, so an empty queue gives an empty
        // vector, and the codes keep their order of arrival. The messages are consumed: a second
        // call returns only what came in since.
        while (Receive_From_Queue(KTX_Q_KBD, &message, 0) == KTX_SUCCESS) {
            codes.push_back(message.body[0]);
        }
        return codes;
    }
    void Flush() { Received(); }

    void Keys(const std::vector<std::string>& words) { ASSERT_EQ(sandbox_SendKeys(root_, words), ""); }
};

// Each case puts several flags on the card at once to fix their precedence: simulation beats
// acquisition and replay, and acquisition beats replay. Only the winning flag is deleted, so the
// next start does not repeat that mode. A simulation flag reports DC_MODE_NORMAL, not a mode of
// its own.
TEST_F(Startup, FlagsChooseTheKeyboardModeAndAreUsedOnce)
{
    const struct {
        std::vector<const char*> files;
        int32_t mode;
        const char* used;
    } cases[] = {
        {{DC_ACQUIRE_FLAG, DC_REPMODE_FILE, DC_REPLAY_FLAG, DC_KEY_LOG}, DC_MODE_ACQUIRE, DC_ACQUIRE_FLAG},
        {{DC_REPLAY_FLAG, DC_KEY_LOG, DC_REPMODE_FILE}, DC_MODE_REPLAY, DC_REPLAY_FLAG},
        {{DC_REPLAY_FLAG, DC_REPMODE_FILE, DC_SIMULATION_FLAG}, DC_MODE_NORMAL, DC_SIMULATION_FLAG},
        {{DC_ACQUIRE_FLAG, DC_SIMULATION_FLAG}, DC_MODE_NORMAL, DC_SIMULATION_FLAG},
    };
    ASSERT_EQ(sys_KB_Open(), 0);
    for (const auto& c : cases) {
        // Starts each case from an empty log folder, since the flags not used by the case before
        // are still there.
        std::filesystem::remove_all(Path("/mnt/UPDATE/log"));
        std::filesystem::create_directories(Path("/mnt/UPDATE/log"));
        Files(c.files);
        Files({DC_CONFIG_FILE});
        // The -1 is a value that no case expects, so a match below proves that dc_Startup() wrote
        // the mode.
        int32_t mode = -1;
        EXPECT_EQ(dc_Startup(&mode), KTX_SUCCESS);
        EXPECT_EQ(mode, c.mode);
        EXPECT_FALSE(Exists(c.used)) << c.used;
        for (const char* file : c.files) {
            EXPECT_TRUE(file == c.used || Exists(file)) << file;
        }
    }
    // The last case left DC_ACQUIRE_FLAG on the card, yet without the configuration file the mode
    // is normal: a flag does not count when that file cannot be opened.
    std::filesystem::remove(Path(DC_CONFIG_FILE));
    int32_t mode = -1;
    EXPECT_EQ(dc_Startup(&mode), DC_FILE_NOT_OPENED);
    EXPECT_EQ(mode, DC_MODE_NORMAL);
    // The configuration file is still absent here, so getting DC_NO_CARD instead of
    // DC_FILE_NOT_OPENED shows that the card is checked first.
    std::filesystem::remove(Path("/sys/block/mmcblk0/device/cid"));
    EXPECT_EQ(dc_Startup(&mode), DC_NO_CARD);
}

// Keys pressed at start are read by dc_Startup() before the front end sees them. Unless they arm a
// mode it must hand them on, complete and in the order pressed, or the user's input would be lost.
TEST_F(Startup, KeysThatArmNothingGoToTheFrontEnd)
{
    Files({DC_CONFIG_FILE});
    ASSERT_EQ(sys_KB_Open(), 0);
    int32_t mode = -1;
    EXPECT_EQ(dc_Startup(&mode), KTX_SUCCESS) << "no key";
    EXPECT_EQ(mode, DC_MODE_NORMAL);
    EXPECT_TRUE(Received().empty());

    Keys({"PAGE:down"});
    EXPECT_EQ(dc_Startup(&mode), KTX_SUCCESS) << "no second key within 0.5 s";
    EXPECT_EQ(Received(), (std::vector<int>{kPage}));

    // Two keys in time, but not a pair with a meaning, so both are passed on; LEFT arrives as
    // KEY_KP4.
    Keys({"GOTO:down", "LEFT:down"});
    EXPECT_EQ(dc_Startup(&mode), KTX_SUCCESS);
    EXPECT_EQ(Received(), (std::vector<int>{kGoto, KEY_KP4}));

    // PAGE with ENTER would arm a run, as the next test shows, but the third key cancels it: all
    // three keys are passed on and no file is written.
    Keys({"PAGE:down", "ENTER:down", "UP:down"});
    EXPECT_EQ(dc_Startup(&mode), KTX_SUCCESS) << "a third key within 3 s";
    EXPECT_EQ(Received(), (std::vector<int>{kPage, kEnter, KEY_KP8}));
    EXPECT_FALSE(Exists(DC_ACQUIRE_FLAG));
    EXPECT_FALSE(Exists(DC_REPMODE_FILE));
}

// Calls dc_File_Mngt() directly with a pair of keys, which leaves out the three-second hold and
// the restart. PAGE with GOTO stands for two modes: without a key log it arms an acquisition, with
// a key log and its replay mode file it arms a replay, and with a key log alone it arms nothing.
TEST_F(Startup, HeldPairsArmTheirModes)
{
    const struct {
        uint8_t keys[2];
        bool keyLog;
        int32_t mode;
        const char* flag;
        const char* repmode;
    } cases[] = {
        {{kGoto, kPage}, false, DC_MODE_ACQUIRE, DC_ACQUIRE_FLAG, "One-shot Scratch"},
        {{kPage, kEnter}, false, DC_MODE_ACQUIRE, DC_ACQUIRE_FLAG, "One-shot No-Scratch"},
        {{kPage, kGoto}, true, DC_MODE_REPLAY, DC_REPLAY_FLAG, "Cyclic Scratch"},
        {{kEnter, kGoto}, false, DC_MODE_SIMULATION, DC_SIMULATION_FLAG, nullptr},
        {{kPage, kGoto}, true, DC_MODE_NORMAL, nullptr, nullptr},  // a key log without repmode
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(Path("/mnt/UPDATE/log"));
        std::filesystem::create_directories(Path("/mnt/UPDATE/log"));
        if (c.keyLog) {
            Files({DC_KEY_LOG});
            if (c.repmode) {
                ASSERT_TRUE(Write(DC_REPMODE_FILE, c.repmode));
            }
        }
        EXPECT_EQ(dc_File_Mngt(c.keys), c.mode);
        if (c.flag) {
            EXPECT_TRUE(Exists(c.flag)) << c.flag;
        }
        if (c.repmode) {
            // In the acquisition cases the folder was empty, so dc_File_Mngt() must have written
            // this text; in the replay case it must have left the text written above as it was.
            EXPECT_EQ(Read(DC_REPMODE_FILE), c.repmode);
        }
    }
}

TEST_F(Startup, HoldingTwoKeysThreeSecondsArmsAndRestarts)
{
    if (!UseFreshProcessDeathTests()) {
        GTEST_SKIP() << kNotFresh;
    }
    // The child has to end inside dc_Startup() with code 0, as ExitChild(false) is reached when
    // the keyboard fails to open or dc_Startup() returns. The death test matches stderr only,
    // hence stdout is sent there and left unbuffered, so that no text is lost at the exit. The
    // releases come after 3400 ms, 400 ms beyond the hold that is needed.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            std::setvbuf(stdout, nullptr, _IONBF, 0);
            Files({DC_CONFIG_FILE});
            if (sys_KB_Open() != 0) {
                ExitChild(false);
            }
            // The two presses wait in the keypad FIFO before the first 1-ms
            // read, so that a slow machine cannot miss them; the releases
            // follow after the hold.
            sandbox_SendKeys(root_, {"PAGE:down", "GOTO:down"});
            std::thread keys([this] { sandbox_SendKeys(root_, {"wait:3400", "PAGE:up", "GOTO:up"}); });
            keys.detach();
            int32_t mode = 0;
            dc_Startup(&mode);
            ExitChild(false);
        },
        ::testing::ExitedWithCode(0), "Check3sec.*ACQUIRE_LOG.*would restart");
}

// ---- Preparing a run ----

class Scratch : public Startup {
protected:
    // Makes the before state: each flash block begins with a known mark and three data folders
    // hold one file each. Startup::SetUp() has to run first because it prepares the sandbox that
    // the paths lead into.
    void SetUp() override
    {
        Startup::SetUp();
        ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
        for (int block = 0; block < FLASH_BLOCKS; ++block) {
            const uint8_t mark[4] = {1, 2, 3, static_cast<uint8_t>(block)};
            ASSERT_EQ(sys_WriteFlashBlock(block, mark, 0, sizeof mark), KTX_SUCCESS);
        }
        for (const char* folder : {"DATA", "DATA_SKI/ROUTES", "DATA_TRE/TRACKS"}) {
            std::filesystem::create_directories(Path(std::string("/mnt/UPDATE/TERVIK/") + folder));
            ASSERT_TRUE(Write(std::string("/mnt/UPDATE/TERVIK/") + folder + "/FILE.rut", "route"));
        }
    }
    // Looks at the first byte only. SetUp() wrote 1 there, so the erased value means that the
    // block was cleared since.
    bool Erased(int block)
    {
        uint8_t mark[4] = {};
        EXPECT_EQ(sys_ReadFlashBlock(block, mark, 0, sizeof mark), KTX_SUCCESS);
        return mark[0] == FLASH_ERASED_BYTE;
    }
};

TEST_F(Scratch, RemovesOnlyTheRunningEditionsDataAndBlocks)
{
    // The block numbers 2 and 3 expected below are fixed, so the test stops here if the running
    // edition's first backup block is another one.
    ASSERT_EQ(be_Edition.backupBlocks[0], 2);
    Files({DC_ACQUIRE_FLAG});
    ASSERT_TRUE(Write(DC_REPMODE_FILE, "One-shot Scratch"));
    EXPECT_EQ(dc_ScratchNoScratch(), KTX_SUCCESS);
    EXPECT_FALSE(Exists("/mnt/UPDATE/TERVIK/DATA_SKI")) << "removed with what it holds";
    EXPECT_TRUE(Exists("/mnt/UPDATE/TERVIK/DATA/FILE.rut"));
    EXPECT_TRUE(Exists("/mnt/UPDATE/TERVIK/DATA_TRE/TRACKS/FILE.rut"));
    for (int block = 0; block < FLASH_BLOCKS; ++block) {
        // The expectation works both ways: blocks 2 and 3 must be erased and every other block
        // must keep its mark.
        EXPECT_EQ(Erased(block), block == 2 || block == 3) << block;
    }
}

TEST_F(Scratch, NothingToPrepareLeavesEverything)
{
    const std::vector<std::vector<const char*>> cases = {
        {DC_SIMULATION_FLAG},                          // a simulation keeps its flag
        {DC_REPLAY_FLAG, DC_REPMODE_FILE},             // no key log
        {DC_ACQUIRE_FLAG},                             // no replay mode
    };
    for (const auto& files : cases) {
        std::filesystem::remove_all(Path("/mnt/UPDATE/log"));
        std::filesystem::create_directories(Path("/mnt/UPDATE/log"));
        // Files() writes empty files, so the replay mode file of the second case is there but
        // names no mode.
        Files(files);
        EXPECT_EQ(dc_ScratchNoScratch(), KTX_SUCCESS);
        EXPECT_TRUE(Exists("/mnt/UPDATE/TERVIK/DATA_SKI/ROUTES/FILE.rut"));
    }
    Files({DC_ACQUIRE_FLAG});
    ASSERT_TRUE(Write(DC_REPMODE_FILE, "One-shot No-Scratch"));
    EXPECT_EQ(dc_ScratchNoScratch(), KTX_SUCCESS);
    EXPECT_TRUE(Exists("/mnt/UPDATE/TERVIK/DATA_SKI/ROUTES/FILE.rut"));
    // Nothing writes the marks again between the calls, so this one check also covers the three
    // cases of the loop.
    EXPECT_FALSE(Erased(2));
}

TEST_F(Scratch, AFolderThatCannotBeRemovedFailsThePreparation)
{
    // Removing an entry needs write permission on the folder that holds it, which mode 0555 takes
    // away; root is not bound by that, and the removal would succeed.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root removes any folder";
    }
    Files({DC_ACQUIRE_FLAG});
    ASSERT_TRUE(Write(DC_REPMODE_FILE, "One-shot Scratch"));
    chmod(Path("/mnt/UPDATE/TERVIK/DATA_SKI").c_str(), 0555);
    EXPECT_EQ(dc_ScratchNoScratch(), KTX_ERR_GENERAL);
    // Gives the permission back so that the folder can be deleted afterwards.
    chmod(Path("/mnt/UPDATE/TERVIK/DATA_SKI").c_str(), 0755);
    EXPECT_FALSE(Erased(2)) << "the blocks stay when the data stay";
}

// ---- The message box ----

TEST_F(Startup, TheMessageBoxSaysWhichModeStarts)
{
    // Set before the screen is opened, as the picture is later read from /dev/fb below the same
    // root.
    setenv("K5_ROOT", root_.c_str(), 1);
    ASSERT_EQ(Smartcpy_Init(), 0);
    ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr), KTX_SUCCESS);
    // Static because the registration receives the font's address, which then stays valid after
    // the test returns.
    static GrFont font;
    fnt_INIT_Quillarex07x13(&font);
    WinAddFont added = {3, &font};
    ASSERT_EQ(WN_AddFont(&added), KTX_SUCCESS);
    WinVideoMode video = {240, 320, nullptr};
    ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &video, nullptr, &scrfull), KTX_SUCCESS);
    EXPECT_STREQ(dc_MessageBoxTextPtr(nullptr, 0), "Please Release Keys ...   ");
    for (int32_t mode : {DC_MODE_ACQUIRE, DC_MODE_REPLAY, DC_MODE_SIMULATION}) {
        ASSERT_EQ(dc_OpenDisplayMsgWindow(mode), KTX_SUCCESS);
        std::string error;
        // One picture per mode, with the mode's number in its name, so that the three do not
        // overwrite each other.
        const std::string png = std::string(K5_TEST_OUTPUT_DIR) + "/dc-message-box-" + std::to_string(mode) + ".png";
        EXPECT_TRUE(scr_WriteFrameBufferPng(Path("/dev/fb"), 240, 320, png, &error)) << error;
        const uint16_t* fb = Smartcpy_Screen();
        int drawn = 0;
        for (int i = 0; i < 240 * 320; ++i) {
            // Counts the pixels that are not black among 240 x 320 = 76800; more than 1000 means
            // that something was drawn, whatever its exact look.
            drawn += fb[i] != 0 ? 1 : 0;
        }
        EXPECT_GT(drawn, 1000) << "the box is on the screen";
        ASSERT_EQ(dc_CloseDisplayMsgWindow(), KTX_SUCCESS);
    }
    // The loop ended with DC_MODE_SIMULATION, and its text stays available after the window is
    // closed.
    EXPECT_STREQ(dc_MessageBoxTextPtr(nullptr, 1), "Simulation will start     ");
}

} // namespace

namespace {

TEST_F(Startup, CardFileRoutines)
{
    EXPECT_EQ(dc_Arm_Debugger("/mnt/UPDATE/log/debug.txt", "ONE"), KTX_SUCCESS);
    EXPECT_EQ(dc_Arm_Debugger("/mnt/UPDATE/log/debug.txt", "TWO"), KTX_SUCCESS);
    EXPECT_EQ(Read("/mnt/UPDATE/log/debug.txt"), "ONE\r\nTWO\r\n");

    // 1300 bytes are two blocks of 512 and a rest of 276, so both the full and the partial read of
    // the copy are used.
    const std::string big(1300, 'x');
    std::filesystem::create_directories(Path("/mnt/UPDATE/a/b/c"));
    ASSERT_TRUE(Write("/mnt/UPDATE/a/b/c/file.txt", big));
    ASSERT_TRUE(Write("/mnt/UPDATE/a/top.txt", "top"));
    EXPECT_EQ(dc_Copy_Directory("/mnt/UPDATE/a", "/mnt/UPDATE/copy"), KTX_SUCCESS);
    EXPECT_EQ(Read("/mnt/UPDATE/copy/b/c/file.txt"), big) << "512-byte blocks and the rest";
    EXPECT_EQ(Read("/mnt/UPDATE/copy/top.txt"), "top");
    EXPECT_EQ(dc_Count_Dirs("/mnt/UPDATE/a/b"), 4);
    EXPECT_EQ(dc_Copy_File("/mnt/UPDATE/none", "/mnt/UPDATE/x"), DC_FILE_NOT_OPENED);

    // Tokens: up to the delimiter or the line's end, CR dropped, cut to the buffer.
    ASSERT_TRUE(Write("/mnt/UPDATE/log/t.txt", "AB:CDEFGH\r\nI"));
    int fd = open(Path("/mnt/UPDATE/log/t.txt").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    char buffer[4];
    bool lineEnd = false;
    // The result counts the bytes consumed, delimiter included: A, B and the colon make 3.
    EXPECT_EQ(dc_Read_File_Till(fd, buffer, sizeof buffer, ':', &lineEnd), 3);
    EXPECT_STREQ(buffer, "AB");
    EXPECT_FALSE(lineEnd);
    // C to H with CR and LF make 8 bytes consumed, while the buffer of 4 keeps three characters
    // and the terminator. The rest of the token is skipped and does not come back in the next
    // call.
    EXPECT_EQ(dc_Read_File_Till(fd, buffer, sizeof buffer, ':', &lineEnd), 8);
    EXPECT_STREQ(buffer, "CDE");
    EXPECT_TRUE(lineEnd);
    EXPECT_EQ(dc_Read_File_Till(fd, buffer, sizeof buffer, ':', &lineEnd), 1);
    EXPECT_STREQ(buffer, "I");
    // Zero means the end of the file, so a caller can loop until it appears.
    EXPECT_EQ(dc_Read_File_Till(fd, buffer, sizeof buffer, ':', &lineEnd), 0);
    close(fd);

    DcFix fix{};
    EXPECT_EQ(dc_InitDateTime(&fix), KTX_SUCCESS);
    EXPECT_GE(fix.month, 1);
    EXPECT_LE(fix.month, 12);
    // Without the card's cid entry, creating a file is refused with the same status that
    // dc_Startup() gives.
    std::filesystem::remove(Path("/sys/block/mmcblk0/device/cid"));
    EXPECT_EQ(dc_Create_File(DC_SIMULATION_FLAG), DC_NO_CARD);
}

} // namespace

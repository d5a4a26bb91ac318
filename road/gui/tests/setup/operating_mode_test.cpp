// Window 45 in a sandbox: the rows and their keys, the questions, the
// hand-overs and the restart (each in a child process, which ends with the
// launcher's exit code), the forced form at a first start, the power
// manager's words read back from the sandbox's segment, and the launcher
// replacement.
#include "platform/host.h"
#include "road/core/app/road_neighbours.h"
#include "road/core/app/startup_config.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/setup/OperatingMode.h"
#include "road/gui/setup/SetupMenu.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "tools/sandbox/file_size_limit.h"
#include "ui/tests/reference_compare.h"

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

// Highlighted() tells rows apart by these two frame buffer colours: navy for the selected row,
// white for the others.
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kWhite = 0xFFFF;
// Given to the recorded shutdown as its result, and expected back unchanged from the functions
// that call it.
constexpr uint32_t kFailure = 0x00000005u;
constexpr const char* kRestartFlag = "/mnt/NAND/rvx/restartFlag";
constexpr const char* kLauncher = "/mnt/NAND/app_launcher";
constexpr const char* kMarineLauncher = "/mnt/NAND/SVX_launcher";

struct Program {
    int32_t row;
    const char* file;
    int exitCode;
};
// Tests also pick entries by index: 0 is the marine program, 1 ski and 2 hiking. From car mode,
// row 3, a program's row is reached with 3 - row presses of UP, so three for row 0 and one for row
// 2.
const Program kPrograms[] = {{0, "/mnt/NAND/K5_svx", 101}, {1, "/mnt/NAND/ski/K5_ski", 102},
                             {2, "/mnt/NAND/hike/K5_hike", 103}};

// Opens window 45 for a chosen mode and drives it through its key handler or directly through the
// question's answer handler. Paths that end the program run under EXPECT_EXIT in a child process.
// The child's changes to memory are lost to the test, while files and the shared power words stay
// readable afterwards.
class OperatingMode : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ResetSetup();
        g_nTravelMode = TRAVEL_MODE_CAR;
        g_bModeChoice = 0;
        g_SetupDisplay = SetupDisplay{};
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        // The sub-pages are shared objects that keep their state from one test to the next, so
        // they start blank here.
        for (int page = 0; page < 7; ++page) {
            *wm_SetupSubPage(page) = CWin{};
        }
        ASSERT_EQ(wm_Win3Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win45Create(), KTX_SUCCESS);
        // Names a file that does not exist, so opening the window finds no setup file unless a
        // test points the path elsewhere.
        std::snprintf(wm_Win45SetupPath, sizeof wm_Win45SetupPath, "%s", "./missing.set");
    }
    void TearDown() override
    {
        g_nTravelMode = TRAVEL_MODE_CAR;
        // The forced form is switched on by a global; left at 1 it would change the behaviour of
        // the window in later tests.
        g_bModeChoice = 0;
        PanelTest::TearDown();
    }
    // Puts a small text file where the program would be. The parent directories are created first,
    // because the ski and hiking programs lie in directories of their own.
    void Install(const char* file) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(file)).parent_path());
        ASSERT_TRUE(Write(file, "program"));
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    static void Press(int32_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(wm_Win45ProcessKey(key), KTX_SUCCESS);
        }
    }
    // The mode is set before opening because the window takes its starting row from it: mode 3
    // starts on row 3, mode 7 on row 7.
    static void OpenAt(int32_t mode)
    {
        g_nTravelMode = mode;
        ASSERT_EQ(wm_Win45Open(), KTX_SUCCESS);
    }
    // The rows drawn highlighted (window at (0,164), its area at (8,8)).
    static std::vector<int> Highlighted()
    {
        std::vector<int> rows;
        for (int row = 0; row < 5; ++row) {
            const uint16_t colour = Fb(8 + 220, 164 + 8 + 83 - 19 * row + 9);
            EXPECT_TRUE(colour == kNavy || colour == kWhite) << row;
            if (colour == kNavy) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    static std::vector<int32_t> Words() { return PowerWords(); }
    static void SetWords(std::vector<int32_t> values) { SetPowerWords(values); }
    // Opens the existing semaphore without creating one, as the set size and the flags are 0. A
    // value of 1 means that the next taker would not block, so the sender has given it back; a
    // missing semaphore gives -1.
    static int SemaphoreValue()
    {
        return semctl(semget(host_IpcKey(PWRMGT_SEMAPHORE_KEY), 0, 0), 0, GETVAL);
    }
};

TEST_F(OperatingMode, RowsWrapAndTheOutdoorModesHighlightNothing)
{
    struct Row {
        int32_t mode;
        std::vector<int32_t> keys;
        int32_t row;
    };
    // Rows 0 to 4 form the ring: from 3, two DOWNs give 4 and then 0, and five UPs from 4 return
    // to 4. Modes 5 to 7 start outside it. DOWN from there enters at row 0, so 5 with three DOWNs
    // ends on 2, while UP counts down one by one, so 7 with three UPs ends on 4. Key 45 and the
    // release of Enter move nothing.
    const Row rows[] = {
        {3, {}, 3},          {3, {80}, 4},         {3, {80, 80}, 0}, {4, {72, 72, 72, 72, 72}, 4},
        {7, {}, 7},          {7, {72, 72, 72}, 4}, {7, {80}, 0},     {6, {72}, 5},
        {5, {80, 80, 80}, 2}, {3, {45, 28 + 128}, 3},
    };
    for (const Row& row : rows) {
        OpenAt(row.mode);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_OPERATING_MODE);
        for (int32_t key : row.keys) {
            Press(key);
        }
        EXPECT_EQ(wm_Win45Get()->row, row.row) << "mode " << row.mode;
        // Rows above 4 are not drawn, so an empty list is expected for them.
        EXPECT_EQ(Highlighted(), row.row <= 4 ? std::vector<int>{row.row} : std::vector<int>{}) << row.mode;
        wm_Win45Hide();
    }
}

TEST_F(OperatingMode, TheRowsInCarMode)
{
    OpenAt(TRAVEL_MODE_CAR);
    scr_CompareWithReference(Cut(0, 164, 240, 126), std::string(K5_TEST_SOURCE_DIR) + "/reference/operating_mode_car.png",
                             "operating_mode_car");
}

// Sets the row directly, which reaches rows 5 to 7 without opening the window. Comparing the whole
// call list also fixes the order: the callback is set before the question is shown, and nothing
// else is called.
TEST_F(OperatingMode, EachRowAsksItsOwnQuestion)
{
    const int32_t texts[] = {219, 398, 286, 284, 285, 286, 287, 288};
    for (int32_t row = 0; row < 8; ++row) {
        ResetSetup();
        wm_Win45Get()->row = row;
        ASSERT_EQ(wm_Win45Confirm(), KTX_SUCCESS);
        EXPECT_EQ(Recorded().calls, (std::vector<std::string>{"callback set", "wm_ConfirmShowRequestAt " +
                                                                                std::to_string(texts[row]) +
                                                                                " 72 width 232 at 1 60"}));
    }
}

TEST_F(OperatingMode, TheCurrentModeClosesWithoutAQuestion)
{
    g_SetupDisplay.SetHelpBars(1);
    OpenAt(TRAVEL_MODE_WALKING);
    EXPECT_TRUE(Recorded().Called("wm_Win3PanelShowHideAt 0 0 129"));
    // Walking is row 4 and also the current mode, so Enter has nothing to switch and takes the
    // closing path.
    EXPECT_FALSE(wm_Win45IsOtherMode());
    Press(28);
    EXPECT_EQ(Recorded().Find("wm_ConfirmShowRequestAt"), -1);
    EXPECT_EQ(Recorded().Find("shutdown_application"), -1);
    EXPECT_TRUE(Recorded().Called("wm_Win3PanelShowHideAt 1 0 129"));
    EXPECT_FALSE(wm_Win45Get()->IsShown());
    EXPECT_TRUE(wm_Win3Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU);
}

TEST_F(OperatingMode, AProgramThatIsNotInstalledIsNotAvailable)
{
    for (const Program& program : kPrograms) {
        OpenAt(TRAVEL_MODE_CAR);
        Press(72, 3 - program.row);
        // Drops the calls made by opening and moving, so the exact comparison below sees only what
        // Enter did.
        ResetSetup();
        Press(28);
        // The message is the only call, which rules out a question and its callback. The window
        // stays open so that another row can be chosen.
        EXPECT_EQ(Recorded().calls, std::vector<std::string>{"wm_MsgBoxShowRequest 238 width 220 auto 1"});
        EXPECT_TRUE(wm_Win45Get()->IsShown());
    }
    EXPECT_EQ(wm_Win45Get()->marineInstalled + wm_Win45Get()->skiInstalled + wm_Win45Get()->hikingInstalled, 0);
    // The forced form reports it the same way.
    g_bModeChoice = 1;
    // With the forced form on, the same row and key must again give just the message and no exit.
    ResetSetup();
    wm_Win45Get()->row = 0;
    Press(28);
    EXPECT_EQ(Recorded().calls, std::vector<std::string>{"wm_MsgBoxShowRequest 238 width 220 auto 1"});
}

TEST_F(OperatingMode, AnInstalledProgramTakesOverWithItsExitCode)
{
    for (const Program& program : kPrograms) {
        ResetSetup();
        Install(program.file);
        // The value 9 is none of the commands, so a STOP found afterwards was written in this
        // round and not left by the program before.
        SetWords({9, 9, 9, 9, 9});
        OpenAt(TRAVEL_MODE_CAR);
        Press(72, 3 - program.row);
        Press(28);
        // The question must be the last call recorded, so nothing is shut down before it is
        // answered.
        EXPECT_EQ(Recorded().Find("wm_ConfirmShowRequestAt"), static_cast<int>(Recorded().calls.size()) - 1);
        EXPECT_EQ(program.row == 0 ? wm_Win45Get()->marineInstalled
                                   : program.row == 1 ? wm_Win45Get()->skiInstalled : wm_Win45Get()->hikingInstalled,
                  1);
        // Enter as the answer ends the child with the program's own code, by which the launcher
        // knows what to start.
        EXPECT_EXIT(wm_Win45ConfirmResult(28), ::testing::ExitedWithCode(program.exitCode), "");
        // The power words lie in shared memory, so the STOP written by the child is visible here
        // after its exit.
        EXPECT_EQ(Words()[0], PWRMGT_STOP) << program.file;
        EXPECT_EQ(SemaphoreValue(), 1);
        // Only the child ended; in the test's own process the window is still open and has to be
        // hidden before the next round.
        wm_Win45Hide();
    }
}

TEST_F(OperatingMode, AnotherTravelModeSavesAndRestarts)
{
    CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
    // Loading ties the setup record to this file, and the child's save before the restart goes
    // there.
    setup->Load(Path("/mnt/NAND/rvx/saved.set").c_str(), &g_SetupValues, &g_SetupDisplay);
    OpenAt(TRAVEL_MODE_CAR);
    // DOWN from car, row 3, selects row 4, which is walking.
    Press(80);
    Press(28);
    EXPECT_TRUE(Recorded().Called("wm_ConfirmShowRequestAt 285 72 width 232 at 1 60"));
    EXPECT_EXIT(wm_Win45ConfirmResult(28), ::testing::ExitedWithCode(EXIT_ROAD_PROGRAM), "");
    EXPECT_TRUE(std::filesystem::exists(Path(kRestartFlag)));
    EXPECT_EQ(Words()[0], PWRMGT_STOP);
    // The child wrote this file. The mode in it is the chosen one, while g_nTravelMode in this
    // process has not changed.
    const std::string saved = Read("/mnt/NAND/rvx/saved.set");
    ASSERT_EQ(saved.size(), setupfile::SIZE);
    EXPECT_EQ(saved[setupfile::TRAVEL_MODE], TRAVEL_MODE_WALKING);
    // A flag that cannot be created still restarts.
    std::filesystem::remove(Path(kRestartFlag));
    // A directory under the flag's name makes creating the file fail.
    std::filesystem::create_directories(Path(kRestartFlag));
    EXPECT_EXIT(wm_Win45ConfirmResult(28), ::testing::ExitedWithCode(EXIT_ROAD_PROGRAM), "");
}

// When the shutdown reports a failure, a program hand-over (row 0), a mode restart (row 4) and the
// halt all return that result instead of exiting. No EXPECT_EXIT is used, so an exit would end the
// test program itself.
TEST_F(OperatingMode, AFatalShutdownEndsNothing)
{
    Install(kPrograms[0].file);
    SetWords({9, 9, 9, 9, 9});
    Recorded().shutdownResult = kFailure;
    wm_Win45Get()->row = 0;
    EXPECT_EQ(wm_Win45ConfirmResult(28), kFailure);
    wm_Win45Get()->row = 4;
    EXPECT_EQ(wm_Win45ConfirmResult(28), kFailure);
    EXPECT_EQ(wm_HaltDevice(), kFailure);
    // The untouched 9 and the absent flag show that the power manager's stop and the restart flag
    // come only after a successful shutdown.
    EXPECT_EQ(Words()[0], 9);
    EXPECT_FALSE(std::filesystem::exists(Path(kRestartFlag)));
}

// Calls the answer handler directly. Keys 47, 71 and 83 cancel the question and also leave window
// 45, and the mode stays car although row 4 was selected.
TEST_F(OperatingMode, TheQuestionsCancelKeysReturnToTheSetupMenu)
{
    for (int32_t key : {47, 71, 83}) {
        OpenAt(TRAVEL_MODE_CAR);
        Press(80);
        ASSERT_EQ(wm_Win45ConfirmResult(key), KTX_SUCCESS);
        EXPECT_FALSE(wm_Win45Get()->IsShown());
        EXPECT_TRUE(wm_Win3Get()->IsShown());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_SETUP_MENU);
        EXPECT_EQ(g_nTravelMode, TRAVEL_MODE_CAR);
    }
    OpenAt(TRAVEL_MODE_CAR);
    // DOWN is not an answer to the question, so it is accepted without closing anything.
    ASSERT_EQ(wm_Win45ConfirmResult(80), KTX_SUCCESS);
    EXPECT_TRUE(wm_Win45Get()->IsShown());
}

TEST_F(OperatingMode, TheForcedFormCannotBeLeftAndAsksNothing)
{
    g_bModeChoice = 1;
    OpenAt(TRAVEL_MODE_CAR);
    // In the normal form these keys would lead out of the window; here a mode has to be chosen
    // first.
    Press(47);
    Press(83);
    EXPECT_TRUE(wm_Win45Get()->IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_OPERATING_MODE);
    Press(80);
    Press(28);
    // Choosing a travel mode in the forced form does not restart the program: the mode is stored
    // in wm_Win45ChosenMode and the chart reload is the last call.
    EXPECT_EQ(Recorded().calls.back(), "reload_current_chart");
    EXPECT_EQ(wm_Win45ChosenMode, TRAVEL_MODE_WALKING);
    Install(kPrograms[1].file);
    wm_Win45Get()->row = 1;
    // Here the exit comes straight from the key handler, without wm_Win45ConfirmResult in between
    // as in the normal form.
    EXPECT_EXIT(wm_Win45ProcessKey(28), ::testing::ExitedWithCode(EXIT_SKI_PROGRAM), "");
    EXPECT_EQ(Recorded().Find("wm_ConfirmShowRequestAt"), -1);
}

TEST_F(OperatingMode, OpeningChecksTheSetupFile)
{
    OpenAt(TRAVEL_MODE_CAR);
    EXPECT_NE(wm_Win45SetupStatus, 0);
    // A single byte is enough: the status tells whether the file is found, not whether its content
    // is a valid setup.
    ASSERT_TRUE(Write("/mnt/NAND/rvx/found.set", "x"));
    std::snprintf(wm_Win45SetupPath, sizeof wm_Win45SetupPath, "%s", Path("/mnt/NAND/rvx/found.set").c_str());
    OpenAt(TRAVEL_MODE_CAR);
    EXPECT_EQ(wm_Win45SetupStatus, 0);
}

// Word 0 holds the command: 0 for on, 1 for off, 2 for stop. For on, word 1 takes the last
// argument and words 2 to 4 the first three, so (45, 0, 120, 1) becomes 0, 1, 45, 0, 120.
TEST_F(OperatingMode, ThePowerManagerReadsEachRequest)
{
    SetWords({9, 9, 9, 9, 9});
    EXPECT_EQ(Send_Pwrmgt_Command_On(30, 1, 60, 0), PWRMGT_SUCCESS);
    EXPECT_EQ(Words(), (std::vector<int32_t>{0, 0, 30, 1, 60}));
    EXPECT_EQ(Send_Pwrmgt_Command_On(45, 0, 120, 1), PWRMGT_SUCCESS);
    EXPECT_EQ(Words(), (std::vector<int32_t>{0, 1, 45, 0, 120}));
    SetWords({9, 9, 9, 9, 9});
    // With both the second and the last argument 0 the request is refused before anything is
    // written, so all five words keep their 9.
    EXPECT_EQ(Send_Pwrmgt_Command_On(45, 0, 120, 0), PWRMGT_NO_SWITCH_ON);
    EXPECT_EQ(Words(), (std::vector<int32_t>{9, 9, 9, 9, 9}));
    EXPECT_EQ(Send_Pwrmgt_Command_Off(), PWRMGT_SUCCESS);
    // Off and stop write only word 0; the rest stays as it was.
    EXPECT_EQ(Words(), (std::vector<int32_t>{1, 9, 9, 9, 9}));
    EXPECT_EQ(Send_Pwrmgt_Command_Stop(), PWRMGT_SUCCESS);
    EXPECT_EQ(Words(), (std::vector<int32_t>{2, 9, 9, 9, 9}));
    // Checked after the refusal as well as the successful requests: none of them may leave the
    // semaphore taken.
    EXPECT_EQ(SemaphoreValue(), 1);
}

TEST_F(OperatingMode, WithoutThePowerManagerTheHaltGoesOn)
{
    // Removes the sandbox's segment and semaphore, so the senders find nothing to open.
    sandbox_RemoveIpc(root_);
    EXPECT_EQ(Send_Pwrmgt_Command_Stop(), PWRMGT_NOT_REACHED);
    EXPECT_EQ(Send_Pwrmgt_Command_Off(), PWRMGT_NOT_REACHED);
    // The last argument is 1, so this request would be valid; the result is due to the missing
    // power manager and not to the refusal of an on request.
    EXPECT_EQ(Send_Pwrmgt_Command_On(30, 1, 60, 1), PWRMGT_NOT_REACHED);
    // An unreachable power manager must not keep the device running: the halt still exits with 0,
    // and the pattern is matched against what the child wrote to its error output.
    EXPECT_EXIT(wm_HaltDevice(), ::testing::ExitedWithCode(0), "halt");
    Install(kPrograms[2].file);
    EXPECT_EXIT(wm_SwitchToHiking(), ::testing::ExitedWithCode(EXIT_HIKING_PROGRAM), "");
}

// ---- The launcher replacement ----

class LauncherReplacement : public OperatingMode {
protected:
    void SetUp() override
    {
        OperatingMode::SetUp();
        ASSERT_TRUE(Write(kLauncher, "old launcher"));
    }
    std::string Launcher() const { return Read(kLauncher); }
    // The new launcher is first written beside the old one under this name, so a file left here
    // means an unfinished replacement.
    bool CopyLeft() const { return std::filesystem::exists(Path(kLauncher) + ".new"); }
};

TEST_F(LauncherReplacement, AGoodCopyReplacesTheLauncher)
{
    Install(kPrograms[0].file);
    const std::string marine(1500, 'm');
    ASSERT_TRUE(Write(kMarineLauncher, marine));
    EXPECT_EQ(wm_InstallMarineLauncher(), 0);
    EXPECT_EQ(Launcher(), marine);
    struct stat status{};
    ASSERT_EQ(stat(Path(kLauncher).c_str(), &status), 0);
    // The mask drops the file type and keeps the permission and special bits. The launcher must
    // come out executable, which a plain copy of the source's bytes would not ensure.
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    EXPECT_FALSE(CopyLeft());
}

TEST_F(LauncherReplacement, AFailedCopyLeavesTheLauncher)
{
    // Without the marine program nothing is touched, even with its launcher.
    ASSERT_TRUE(Write(kMarineLauncher, "marine launcher"));
    EXPECT_EQ(wm_InstallMarineLauncher(), -1);
    EXPECT_EQ(Launcher(), "old launcher");
    Install(kPrograms[0].file);
    // A missing source.
    std::filesystem::remove(Path(kMarineLauncher));
    EXPECT_EQ(wm_InstallMarineLauncher(), -1);
    EXPECT_EQ(Launcher(), "old launcher");
    // A target that cannot be created beside the launcher.
    ASSERT_TRUE(Write(kMarineLauncher, "marine launcher"));
    // A directory under the copy's name makes opening the target fail. It is removed again below
    // so that the next step gets as far as writing.
    std::filesystem::create_directories(Path(kLauncher) + ".new");
    EXPECT_EQ(wm_InstallMarineLauncher(), -1);
    EXPECT_EQ(Launcher(), "old launcher");
    std::filesystem::remove(Path(kLauncher) + ".new");
    // A write that fails on a full flash.
    ASSERT_TRUE(Write(kMarineLauncher, std::string(4096, 'm')));
    {
        // The source is written before the limit is set, so only the copy runs into it: 4096 bytes
        // do not fit into 1000.
        FileSizeLimit full(1000);
        EXPECT_EQ(wm_InstallMarineLauncher(), -1);
    }
    EXPECT_EQ(Launcher(), "old launcher");
    // The partial copy has to be deleted, and the old launcher stays whole because it is replaced
    // only after a complete copy.
    EXPECT_FALSE(CopyLeft());
}

TEST_F(LauncherReplacement, CopyingNeedsBothFiles)
{
    ASSERT_TRUE(Write(kMarineLauncher, "marine launcher"));
    EXPECT_EQ(wm_CopyFile(Path("/mnt/NAND/none").c_str(), Path("/mnt/NAND/copy").c_str()), -1);
    // Checked before the successful copy below creates the same file: a missing source must not
    // leave an empty target.
    EXPECT_FALSE(std::filesystem::exists(Path("/mnt/NAND/copy")));
    EXPECT_EQ(wm_CopyFile(Path(kMarineLauncher).c_str(), Path("/mnt/NAND/no/such/copy").c_str()), -1);
    EXPECT_EQ(wm_CopyFile(Path(kMarineLauncher).c_str(), Path("/mnt/NAND/copy").c_str()), 0);
    EXPECT_EQ(Read("/mnt/NAND/copy"), "marine launcher");
}

} // namespace

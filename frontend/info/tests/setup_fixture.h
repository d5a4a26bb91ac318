// Fixture of the setup windows' tests: the information windows' sandbox
// (PLAN with a fix and the plan window), the keys pressed through the key
// coding and the statuses as the front end runs them, the settings backups
// asked for read off their queue, and the setup windows' state as the
// program starts.
#pragma once

#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/fe_setupwin.h"
#include "frontend/info/wi_battery.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_hardware.h"

#include "platform/ktx_queue.h"

#include <cstring>
#include <vector>

class SetupTest : public InfoTest {
protected:
    static constexpr uint8_t kZoomIn = 78, kZoomOut = 74;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        AlarmDescr = fe_InitialAlarmDescr;
        // The time-offset and rotation-range sub-windows, as the start-up
        // builds them.
        ASSERT_EQ(WN_WinInit(&LocTimeWD, &LocTimeInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_TFSelectAtInit(&LocTimeWD, 0, 1, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(WN_WinInit(&SetZoomWD, &SetZoomInfo), KTX_SUCCESS);
        Backups();
    }

    // The actions of the backups asked for since the last call.
    static std::vector<int32_t> Backups()
    {
        std::vector<int32_t> actions;
        KtxMessageOf<KTX_BODY_BACKUP> message{};
        while (Receive_From_Queue(KTX_Q_BACKUP, &message, 0) == KTX_SUCCESS) {
            int32_t action = 0;
            std::memcpy(&action, message.body, sizeof action);
            actions.push_back(action);
        }
        return actions;
    }

    // The main menu opened with GOTO, on its Setup item.
    void OpenSetupItem()
    {
        ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        ASSERT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_SETUP);
        ASSERT_TRUE(Shown(SetupMainWD));
    }
    // The focus on a row of the setup main window.
    void EnterRow(int32_t row)
    {
        ASSERT_NO_FATAL_FAILURE(OpenSetupItem());
        for (int32_t i = 0; i <= row; ++i) {
            ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        }
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_MAIN);
        ASSERT_EQ(fe_GetCurrSetupMenuItem(), row);
    }
    // A row's page opened with ENTER.
    void OpenPage(int32_t row, int32_t dialog)
    {
        ASSERT_NO_FATAL_FAILURE(EnterRow(row));
        ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
        ASSERT_EQ(db->optEvent.dialogId, dialog);
    }
    // Back on the setup main window from a page.
    void ExpectSetupMain(int32_t row)
    {
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_MAIN);
        EXPECT_TRUE(Shown(SetupMainWD));
        EXPECT_TRUE(Shown(SetupMainHelpWD));
        EXPECT_EQ(fe_GetCurrSetupMenuItem(), row);
    }

    // The screen with the chart composed under the windows given.
    void PictureOf(const std::string& name, const std::vector<WD*>& windows)
    {
        fe_TestDrawPublicChart();
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
        ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
        ASSERT_EQ(fe_RefreshChartLayoutWin(&scrfull), KTX_SUCCESS);
        for (WD* window : windows) {
            ASSERT_EQ(fe_RefreshWindow(window), KTX_SUCCESS);
        }
        fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "info-window-failures", name);
    }

    static int32_t Row(WD* frame) { return fe_setup::currentRow(frame); }
    static int32_t Choice(WD* frame, int32_t list) { return fe_setup::choiceAt(frame, list); }
    int32_t Setting(size_t offset) const { return pc_GetInt(db->settings, offset); }
    static bool Pending(int32_t warning) { return AlarmDescr.entries[warning - 1].state == FE_ALARM_PENDING; }

    // The check and program files of a program, in the sandbox's flash.
    void Install(const char* check, const char* program)
    {
        for (const char* file : {check, program}) {
            const std::string path = Path(file);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path) << "installed\n";
        }
    }
};

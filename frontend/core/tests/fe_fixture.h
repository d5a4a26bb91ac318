// Fixture of the front-end core's tests: a sandbox with the front end's
// queues and semaphores, the toolkit over the sandbox's frame buffer, the
// persistent pages at their first-boot contents, the tables installed and
// the chart windows, with the main menu's, the confirmation's, the range
// label's, the over-zoom indicator's, the daily log's and the log menus'
// frames, built as the front end's
// start-up builds them, and a stand-in for the chart-draw task that answers
// every drawing request at once with a first (intermediate) picture of its
// number.
#pragma once

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_windows.h"
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/wm_ldcha.h"
#include "frontend/info/fe_mainmenu.h"

#include "chart/cha_load.h"
#include "chart/popup/chart_popups.h"
#include "chart/drch.h"
#include "chart/drch_request.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/sys_devices.h"
#include "platform/sys_display.h"
#include "tools/sandbox/sandbox_test.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/screenshot.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class FrontEndTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setenv("K5_ROOT", root_.c_str(), 1);
        ASSERT_EQ(Frontend_Queues_Create(), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_PCAS_FL, "PCAS_FL", 1), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_TCL_SEM, "TCL_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_PLTK_SEM, "PLTKSEM", 1), KTX_SUCCESS);
        // The locks of pages 8-11, as the loader creates them.
        for (int lock : {KTX_SEM_RTM_ROUTE, KTX_SEM_RTM_MARKER, KTX_SEM_RTM_TRACK, KTX_SEM_RTM_TRACK_INFO}) {
            ASSERT_EQ(Create_KTX_Semaphore(lock, "RTM", 1), KTX_SUCCESS);
        }
        ASSERT_EQ(Smartcpy_Init(), 0);
        // The battery management reads the battery device every second of
        // the loop.
        ASSERT_EQ(sys_Battery_Open(), 0);
        // The chart colours and the transparent colour as the program starts,
        // before a scheme is applied (a test that applies one changes them).
        ChartColorBrown = 0x8400;
        ChartColorGreen = 0x0400;
        ChartColorCyan = 0x0410;
        ChartColorLightCyan = 0x07FF;
        fe_SetTransparentColor(0xFFFE);
        ASSERT_EQ(fe_InitBackupMemoryPages(), KTX_SUCCESS);
        db = fe_GetFrontendDB();
        *db = FrontEndDBase{};
        db->status = db->previousStatus = FE_ST_VOID;
        db->event = EV_NONE;
        db->settings = KTXPage_ConstPageID;
        db->chartRange = 0.125;
        db->gotoNearestOrigin = 1;
        db->gnSearch.mode = FE_GN_NO_RESULT;
        db->screenAmplifierState = 4;   // as the start-up sets it with the amplifier off
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr), KTX_SUCCESS);
        ASSERT_EQ(fe_CreateAllTables(0), KTX_SUCCESS);
        WinVideoMode mode = {240, 320, nullptr};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(fe_InitBkgndWin(), KTX_SUCCESS);
        ASSERT_EQ(fe_InitChartRotateWin(), KTX_SUCCESS);
        // The coordinate windows an earlier test left open belong to its
        // toolkit.
        glCoordsWinStatus = 0;
        // The frames the chart's moves and keys reach in any state: the
        // main menu, the goto and delete confirmation, the range label and
        // the over-zoom indicator, built as the start-up builds them.
        for (auto [frame, info] : {std::pair{&MainMenuWD, &MainMenuInfo}, std::pair{&GotoDelConfWD, &GotoDelConfInfo},
                                   std::pair{&RangeWD, &RangeInfo}, std::pair{&OverZoomWD, &OverZoomInfo},
                                   std::pair{&DailyLogWD, &DailyLogInfo}, std::pair{&LogMenuWD, &LogMenuInfo},
                                   std::pair{&LogSubMenuWD, &LogSubMenuInfo}}) {
            ASSERT_EQ(WN_WinCreate(frame, info), KTX_SUCCESS);
        }
        // The setup windows, the battery, wait and key-lock windows, the
        // load-chart list with the chart information, the find menu with
        // the goto-UTM window and the place-name search: created or
        // initialised only, as the start-up builds them, after the bitmap
        // colours and the key caps their help bars draw when created.
        ASSERT_EQ(fe_InstallBitmapColours(), KTX_SUCCESS);
        ASSERT_EQ(fe_InstallKeyPictures(), KTX_SUCCESS);
        ASSERT_EQ(fe_InstallSetupKeyIcons(), KTX_SUCCESS);
        ASSERT_EQ(OperationInProgress_Init(), KTX_SUCCESS);
        for (auto [frame, info] :
             {std::pair{&Battery_Saving_HelpWD, &Battery_Saving_HelpInfo}, std::pair{&Battery_Icons_WD, &Battery_Icons_Info},
              std::pair{&Wait_HelpWD, &Wait_HelpInfo}, std::pair{&KBLOCK_WD, &KBLOCK_Info},
              std::pair{&SetupMainWD, &SetupMainInfo}, std::pair{&SetupMainHelpWD, &SetupMainHelpInfo},
              std::pair{&CarNavigMenuItemWD, &CarNavigMenuItemInfo},
              std::pair{&SetupDisplayPreviewWD, &SetupDisplayPreviewInfo},
              std::pair{&SetupNavigationPreviewWD, &SetupNavigationPreviewInfo},
              std::pair{&SetupUnitsLangPreviewWD, &SetupUnitsLangPreviewInfo},
              std::pair{&SetupWindowsPreviewWD, &SetupWindowsPreviewInfo},
              std::pair{&SetupOthersPreviewWD, &SetupOthersPreviewInfo}, std::pair{&SetupWindowsBmpWD, &SetupWindowsBmpInfo},
              std::pair{&SetupOthersMainWD, &SetupOthersMainInfo}, std::pair{&SetupHelpMainWD, &SetupHelpMainInfo},
              std::pair{&LoadChartHelpWD, &LoadChartHelpInfo}, std::pair{&ChartInfoWD, &ChartInfoInfo},
              std::pair{&DistanceUnitsWD, &DistanceUnitsWinInitInfo}, std::pair{&SetupModeWD, &SetupModeInfo},
              std::pair{&SetupModePreviewWD, &SetupModePreviewInfo},
              std::pair{&LVXSetupDisplayMainWD, &LVXSetupDisplayMainWinInitInfo},
              std::pair{&LVXChartDetailsWD, &LVXChartDetailsWinInitInfo},
              std::pair{&Setup_3D_DisplayPreviewWD, &Setup_3D_DisplayPreviewWinInitInfo},
              std::pair{&FindMenuWD, &FindMenuWinInitInfo}, std::pair{&RangeMenuWD, &RangeMenuWinInitInfo},
              std::pair{&GotoUTMWD, &GotoUTMInfo}, std::pair{&HlpGotoUTMObjWD, &HlpGotoUTMObjInfo},
              std::pair{&NewPortsWD, &NewPortsInfo}}) {
            ASSERT_EQ(WN_WinCreate(frame, info), KTX_SUCCESS);
        }
        for (auto [frame, info] :
             {std::pair{&Battery_Saving_WD, &Battery_Saving_Info}, std::pair{&Wait_WD, &Wait_Info},
              std::pair{&LoDiChartWD, &LoDiChartInfo}, std::pair{&SetupNavigationMainWD, &SetupNavigationMainInfo},
              std::pair{&SetupUnitsLangMainWD, &SetupUnitsLangMainInfo},
              std::pair{&SetupWindowsMainWD, &SetupWindowsMainInfo},
              std::pair{&Setup_3D_DisplayMainWD, &Setup_3D_DisplayMainWinInitInfo},
              std::pair{&PortNamesWD, &PortNamesInfo}}) {
            ASSERT_EQ(WN_WinInit(frame, info), KTX_SUCCESS);
        }
        // Their modules' state as the program starts with it.
        wm_LDCHA_Window = LoadChartWindow{0, 0, 0, 0, LDCHA_CHECK_PERIOD};
        LoadChartInfoOpen = 0;
        NrScroll = 0;
        fe_setup::iglCurrSetupMenuItem = FE_SETUP_ROW_NONE;
        CartInfoArray.count = 0;
        // The main menu built closed is on item 1, whose sub-window is none
        // (a test that ended with it open on another item leaves that item).
        fe_SetSubWinOnMainMenuNdx(FE_MENU_INFO);
        RotInfo = RotInfoRecord{};
        NorthArrowDescr = {0, 0, FE_ARROW_HIDDEN};
        ASSERT_EQ(fe_InitRotContext(), KTX_SUCCESS);
        ASSERT_EQ(fe_setChartAreaDim(1), KTX_SUCCESS);
        fe_UpdateRotCharVar(1);
        fe_Init_RedrawStatus();
        fe_SetMergeRequired(0);
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 100, 10), KTX_SUCCESS);
        drawTask_ = std::thread([this] { AnswerDrawRequests(); });
    }
    void TearDown() override
    {
        StopDrawTask();
        sys_Battery_Close();
        SandboxTest::TearDown();
    }

    // As the sandbox's check, after stopping the stand-in draw task: a child
    // forked while another thread runs is not safe under the emulator, and
    // no death test here draws the chart.
    bool UseFreshProcessDeathTests()
    {
        StopDrawTask();
        return SandboxTest::UseFreshProcessDeathTests();
    }

    // The screen as the sandbox's frame buffer holds it, and the folder of
    // the reference pictures.
    Rgb565Image FrameBuffer() const
    {
        Rgb565Image image{240, 320, std::vector<uint16_t>(240 * 320)};
        std::ifstream in(root_ + "/dev/fb", std::ios::binary);
        in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size() * 2));
        return image;
    }
    static std::string CoreReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/../core/tests/reference"; }

    FrontEndDBase* db = nullptr;

    // The next request on the chart-draw task's queue other than a draw,
    // which the stand-in keeps for the test; none when there is none.
    std::optional<DrwData> TakeOtherDrawRequest()
    {
        std::lock_guard<std::mutex> lock(drawQueueLock_);
        DrwData request{};
        if (Receive_From_Queue(KTX_Q_DRAWCH, &request, 0) == KTX_SUCCESS) {
            otherRequests_.push_back(request);
        }
        if (otherRequests_.empty()) {
            return std::nullopt;
        }
        request = otherRequests_.front();
        otherRequests_.pop_front();
        return request;
    }

    void StopDrawTask()
    {
        stopDrawTask_ = true;
        if (drawTask_.joinable()) {
            drawTask_.join();
        }
    }

private:
    void AnswerDrawRequests()
    {
        DrwData request{};
        while (!stopDrawTask_) {
            {
                // Held from the receive to the keeping, so that a request
                // sent is always either on the queue or kept.
                std::lock_guard<std::mutex> lock(drawQueueLock_);
                if (Receive_From_Queue(KTX_Q_DRAWCH, &request, 2) != KTX_SUCCESS) {
                    continue;
                }
                const char command = drch_RequestCommand(&request);
                if (command != DRCH_DRAW_ALL && command != DRCH_ZOOM) {
                    otherRequests_.push_back(request);
                    continue;
                }
            }
            const uint32_t number = drch_RequestNumber(&request);
            MergeMsg reply{1, DRCH_MERGE_PARTIAL,
                           {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                            static_cast<uint8_t>(number >> 16)},
                           0};
            Frontend_Queues_Send(KTX_Q_MERGE, &reply);
        }
    }

    std::thread drawTask_;
    std::atomic<bool> stopDrawTask_{false};
    std::mutex drawQueueLock_;
    std::deque<DrwData> otherRequests_;
};

// Fixture of the front-end core's tests: a sandbox with the front end's
// queues and semaphores, the toolkit over the sandbox's frame buffer, the
// persistent pages at their first-boot contents, the tables installed and
// the chart windows built as the front end's start-up builds them.
#pragma once

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"

#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/sys_devices.h"
#include "platform/sys_display.h"
#include "tools/sandbox/sandbox_test.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/screenshot.h"
#include "ui/win_dispatch.h"

#include <cstring>
#include <fstream>
#include <string>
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
        // The locks of pages 8-11, as the loader creates them.
        for (int lock : {KTX_SEM_RTM_ROUTE, KTX_SEM_RTM_MARKER, KTX_SEM_RTM_TRACK, KTX_SEM_RTM_TRACK_INFO}) {
            ASSERT_EQ(Create_KTX_Semaphore(lock, "RTM", 1), KTX_SUCCESS);
        }
        ASSERT_EQ(Smartcpy_Init(), 0);
        // The battery management reads the battery device every second of
        // the loop.
        ASSERT_EQ(sys_Battery_Open(), 0);
        ChartColorGreen = 0x0400;
        ASSERT_EQ(fe_InitBackupMemoryPages(), KTX_SUCCESS);
        db = fe_GetFrontendDB();
        *db = FrontEndDBase{};
        db->status = db->previousStatus = FE_ST_VOID;
        db->event = EV_NONE;
        db->settings = KTXPage_ConstPageID;
        db->chartRange = 0.125;
        db->gotoNearestOrigin = 1;
        db->screenAmplifierState = 4;   // as the start-up sets it with the amplifier off
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr), KTX_SUCCESS);
        ASSERT_EQ(fe_CreateAllTables(0), KTX_SUCCESS);
        WinVideoMode mode = {240, 320, nullptr};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(fe_InitBkgndWin(), KTX_SUCCESS);
        ASSERT_EQ(fe_InitChartRotateWin(), KTX_SUCCESS);
        RotInfo = RotInfoRecord{};
        NorthArrowDescr = {0, 0, FE_ARROW_HIDDEN};
        ASSERT_EQ(fe_InitRotContext(), KTX_SUCCESS);
        ASSERT_EQ(fe_setChartAreaDim(1), KTX_SUCCESS);
        fe_UpdateRotCharVar(1);
        fe_Init_RedrawStatus();
        fe_SetMergeRequired(0);
    }
    void TearDown() override
    {
        sys_Battery_Close();
        SandboxTest::TearDown();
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
};

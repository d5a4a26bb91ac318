// Fixture of the track tests: the spot tests' sandbox, map (10 m a pixel)
// and chart window, an empty track with the filter set up, tracking off,
// the backup semaphore and queue, the card's free room under the test's
// control, and helpers that move the ship, give a fix its quality, fill
// the track and read page 11.
#pragma once

#include "frontend/features/tests/spot_fixture.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_goto_windows.h"
#include "frontend/features/fe_track.h"
#include "frontend/info/fe_mainmenu.h"

#include "frontend/core/fe_settings.h"

#include "backend/bkm.h"
#include "backend/bkm_io.h"
#include "chart/cfa.h"
#include "platform/sys_flash.h"
#include "ui/graphics.h"
#include "ui/screenshot.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class TrackTest : public SpotTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SpotTest::SetUp());
        ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_BKP_SEM, "BKP_SEM", 1), KTX_SUCCESS);
        hooks_ = {nullptr, FreeSpace, &freeBytes_};
        bkm_SetIoHooks(&hooks_);
        ASSERT_EQ(fe_RTMInitializeTrack(TrackPage()), KTX_SUCCESS);
        ASSERT_EQ(fe_InitializeTrack(), KTX_SUCCESS);
        ASSERT_EQ(fe_InitializeTrackVolatile(db), KTX_SUCCESS);
        pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_OFF);
        pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, FE_AUTOSAVE_OFF);
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        Fix(1.0, 2.0);
        ShipAt(kShipX, kShipY);
    }
    void TearDown() override
    {
        bkm_SetIoHooks(nullptr);
        SpotTest::TearDown();
    }
    static uint32_t FreeSpace(void* context) { return *static_cast<uint32_t*>(context); }

    static void* TrackPage() { return KTX_Pages_Table[KTX_PAGE_RTM_TRACK].data; }
    static int16_t TrackCount()
    {
        int16_t n = 0;
        EXPECT_EQ(rtm_GetCountOfLine(TrackPage(), &n), KTX_SUCCESS);
        return n;
    }
    static uint32_t Word(int32_t i)
    {
        uint32_t word = 0;
        std::memcpy(&word, static_cast<const uint8_t*>(KTX_Pages_Table[KTX_PAGE_RTM_TRACK_INFO].data) + 4 * i, 4);
        return word;
    }
    static void SetWord(int32_t i, uint32_t word)
    {
        std::memcpy(static_cast<uint8_t*>(KTX_Pages_Table[KTX_PAGE_RTM_TRACK_INFO].data) + 4 * i, &word, 4);
    }
    static NvMeterPos PointAt(int32_t i)
    {
        NvMeterPos at{};
        EXPECT_EQ(rtm_TKSI_GetTrkPointPos(TrackPage(), i, &at), KTX_SUCCESS);
        return at;
    }

    // The fix's quality: a 3D fix with VDOP 2 and an altitude unless given.
    void Fix(double speed, double hdop, double vdop = 2.0, char mode = '3', double altitude = 1500.0)
    {
        db->fixStatus = db->lastFixStatus = FE_FIX_OK;
        db->speedOverGround = speed;
        db->hdop = hdop;
        db->vdop = vdop;
        db->fixMode = mode;
        db->altitude = altitude;
        db->gpsDate = 140726.0;  // 14 July 2026
        db->gpsTime = 94105.0;
    }
    // The ship at a chart-area pixel, or at Mercator metres.
    void ShipAt(int32_t x, int32_t y) { ShipAtMetres(At(x, y)); }
    void ShipAtMetres(const NvMeterPos& at)
    {
        db->ship.x = at.x;
        db->ship.y = at.y;
        db->ship.pixelX = (at.x) / kMetresPerPixel;
        db->ship.pixelY = (at.y - kCardChartY0) / kMetresPerPixel;
    }
    // A track of n points stored as they come, without the filter: a
    // pen-down at the pixel, then steps east and north in turn.
    void Fill(int32_t n, int32_t x = 40, int32_t y = 40, int32_t step = 5)
    {
        NvMeterPos at = At(x, y);
        ASSERT_EQ(rtm_TRAK_StartTracking(TrackPage(), at.x, at.y, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr),
                  KTX_SUCCESS);
        for (int32_t i = 1; i < n; ++i) {
            (i % 2 ? at.x : at.y) += step;
            ASSERT_FALSE(ktx_IsFatal(rtm_TRAK_AppendPoint(TrackPage(), at.x, at.y, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr)));
        }
    }


    std::filesystem::path TrackFile(const std::string& name)
    {
        char directory[CFA_PATH_CHARS] = {};
        EXPECT_EQ(cfa_GetPath(CFA_DIR_TRACKS, directory), KTX_SUCCESS);
        return std::filesystem::path(Path(directory)) / (name + ".trk");
    }
    // Empty files with the names, in the tracks directory.
    void TrackFiles(const std::vector<std::string>& names)
    {
        char directory[CFA_PATH_CHARS] = {};
        ASSERT_EQ(cfa_GetPath(CFA_DIR_TRACKS, directory), KTX_SUCCESS);
        std::filesystem::create_directories(Path(directory));
        for (const std::string& name : names) {
            ASSERT_TRUE(sandbox_WriteFile(TrackFile(name).string(), ""));
        }
    }
    void NoCard()
    {
        ASSERT_TRUE(std::filesystem::remove(Path("/sys/block/mmcblk0/device/cid")));
        int32_t card = 0;
        cfa_CheckStatus(0, &card);
        ASSERT_EQ(card, CFA_STATUS_NO_CARD);
    }

    // The main menu open in DIALOG over PLAN, moved to an item.
    void MainMenuOn(int32_t item)
    {
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
        ASSERT_EQ(fe_OpenMainMenuWin(db), KTX_SUCCESS);
        db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
        switch (item) {
        case FE_MENU_ROUTE: ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 1), KTX_SUCCESS); ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 4), KTX_SUCCESS); break;
        case FE_MENU_TRACK: ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 1), KTX_SUCCESS); ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 4, 2), KTX_SUCCESS); break;
        case FE_MENU_LOG: ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 4, 2), KTX_SUCCESS); break;
        default: break;
        }
        ASSERT_EQ(fe_GetCurrMainMenuItem(), item);
        ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);  // down into the item's menu
    }
    // Types a name into an entered save window: the first up key gives "A",
    // then each character by up keys from 'A'.
    void Type(KtxStatus (*move)(FrontEndDBase*, FeOptEvent*), const char* (*name)(), const std::string& text)
    {
        ASSERT_EQ(Move(move, 1), KTX_SUCCESS);
        ASSERT_EQ(name()[0], 'A');
        ASSERT_EQ(name()[1], ' ');
        for (size_t i = 0; i < text.size(); ++i) {
            if (i > 0) {
                ASSERT_EQ(Move(move, 4), KTX_SUCCESS);
            }
            for (int guard = 0; name()[i] != text[i]; ++guard) {
                ASSERT_LT(guard, 80);
                ASSERT_EQ(Move(move, 1), KTX_SUCCESS);
            }
        }
    }
    std::filesystem::path File(int32_t directory, const std::string& name)
    {
        char path[CFA_PATH_CHARS] = {};
        EXPECT_EQ(cfa_GetPath(directory, path), KTX_SUCCESS);
        return std::filesystem::path(Path(path)) / name;
    }
    // A route of points at the pixels, placed with ENTER in PLAN.
    void PlanRoute(const std::vector<std::pair<int32_t, int32_t>>& pixels)
    {
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_NAV;
        ASSERT_NO_FATAL_FAILURE(BuildRoute(pixels));
        Sync();
    }

    uint32_t freeBytes_ = 0xFFFFFFFFu;
    BkmIoHooks hooks_{};
};

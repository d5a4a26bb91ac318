// Pictures of the track on the chart and of the route, track and log
// windows as the screen shows them, compared with the references beside
// this file (K5_UPDATE_REFERENCES=1 writes them).
#include "frontend/features/tests/track_fixture.h"

#include "frontend/features/fe_logwin.h"
#include "frontend/features/fe_routewin.h"

#include "frontend/core/fe_merge.h"
#include "frontend/core/tests/chart_picture.h"
#include "frontend/info/autolog.h"
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/info/wm_dailylog.h"
#include "frontend/tests/reference_compare.h"

#include <chrono>
#include <cmath>

namespace {

// Compares the screen with stored pictures while scripted key presses walk through the track,
// route and log windows. A test first puts its data into memory and, where a list needs it, on the
// card, then stops at chosen windows to take a picture. Such a picture holds the public test chart
// and the windows shown at that moment, so it depends on the steps before it and they cannot be
// reordered. File times are pinned because the lists of saved files show them. The recorded track
// instead compares the merged chart area, without the windows.
class FilePictures : public TrackTest {
protected:
    void SetUp() override
    {
        // A failed assertion in the base set-up returns from that function alone, so the wrapper
        // is needed to stop here before a window is created on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(TrackTest::SetUp());
        ASSERT_EQ(WN_WinCreate(&DailyLogWD, &DailyLogInfo), KTX_SUCCESS);
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave these windows open, so they are closed
        // while the base fixture still stands.
        fe_CloseGotoConfirmWin(db);
        fe_CloseMainMenuWin(db);
        TrackTest::TearDown();
    }
    static std::string ReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/../features/tests/reference"; }
    // The test chart under the windows shown, lowest first.
    void Picture(const std::string& name)
    {
        // The chart is rebuilt for each picture, so nothing drawn by an earlier stop of the same
        // test remains under the windows.
        fe_TestDrawPublicChart();
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
        ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
        ASSERT_EQ(fe_RefreshChartLayoutWin(&scrfull), KTX_SUCCESS);
        // The order of this list is the stacking order: a later window paints over an earlier one.
        // A window added to the tests has to be entered at its proper height, since one that is
        // missing here is not refreshed for the picture.
        for (WD* window : {&TrackGraphWD, &DailyLogWD, &RouteCurrentListWD, &RouteCurrentHelpWD, &RouteOldListWD,
                           &TrackOldListWD, &LogOldListWD, &RTMOldListHelpWD, &MainMenuWD, &RouteMenuWD,
                           &TrackMenuWD, &LogMenuWD, &RouteSubMenuWD, &TrackSubMenuWD, &LogSubMenuWD, &RouteSaveWD,
                           &RouteSaveHelpWD, &TrackSaveWD, &TrackAutoSaveNameWD, &LogSaveWD, &TrackSaveHelpWD,
                           &RouteSpeedWD, &RouteFuelWD, &RouteSpeedFuelHelpWD, &GotoDelConfWD}) {
            if (Shown(*window)) {
                ASSERT_EQ(fe_RefreshWindow(window), KTX_SUCCESS);
            }
        }
        fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "file-windows-failures", name);
    }
    // A file of the kind's directory dated 1 July 2026, 10:20:30.
    void Dated(const std::filesystem::path& file)
    {
        // The number counts seconds from 1970 in UTC: 1782864000 is midnight of 1 July 2026 and
        // 37230 more make 10:20:30. The file clock may have another epoch, hence the conversion in
        // the next step.
        const std::chrono::sys_seconds when{std::chrono::seconds{1782901230}};
        std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(when));
    }
    // A climb of 600 m over 4 NM, with a gap in the altitudes.
    void ClimbTrack()
    {
        NvGeoPos start{};
        const NvMeterPos corner = At(20, 20);
        ASSERT_EQ(nv_MeterToDegr(&corner, &start), KTX_SUCCESS);
        const uint8_t date[3] = {14, 7, 26}, time[3] = {9, 41, 5};
        for (int32_t i = 0; i <= 40; ++i) {
            // The latitude grows by a tenth of a minute per point, so point 40 lies 4 minutes,
            // about 4 NM, north of the start. The sine bends the line by up to 0.02 degrees of
            // longitude to either side.
            const NvGeoPos geo{start.lat + 0.1 * i / 60.0, start.lon + 0.02 * std::sin(i / 4.0)};
            NvMeterPos at{};
            ASSERT_EQ(nv_DegrToMeter(&geo, &at), KTX_SUCCESS);
            // Point 0 has to open the track and carries the date and time; the 40 others are
            // appended to it.
            ASSERT_EQ(i == 0 ? rtm_TRAK_StartTracking(TrackPage(), at.x, at.y, date, time, nullptr, nullptr, nullptr,
                                                      nullptr, nullptr, nullptr)
                             : rtm_TRAK_AppendPoint(TrackPage(), at.x, at.y, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr),
                      KTX_SUCCESS);
            // The altitude gains 15 m per point up to point 25 and loses 5 m per point after it:
            // 1210 at point 0, 1585 at point 25, 1580 at point 26 and 1510 at point 40. The graph
            // thus has a peak inside its range.
            const double altitude = 1210.0 + 15.0 * i - (i > 25 ? 20.0 * (i - 25) : 0.0);
            // Points 12 to 14 carry the mark for a missing height in place of a number, which puts
            // the gap into the rising part. The word is set after its point exists.
            SetWord(i, i >= 12 && i <= 14 ? RTM_NO_HEIGHT : static_cast<uint32_t>(altitude));
        }
    }
};

TEST_F(FilePictures, ARecordedTrackWithItsBeginIconAndTheBandToTheShip)
{
    // A walk along the coast of the test chart, recorded fix by fix.
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
    // The chart is drawn once, before the first fix. The loop does not redraw it, so the picture
    // shows what the recording itself adds to the chart step by step.
    fe_TestDrawPublicChart();
    for (int32_t k = 0; k <= 160; ++k) {
        const double t = k / 160.0;
        // The ship advances 1400 m in x and 2600 m in y over 161 fixes, with sines bending the
        // way. At k = 80, t is 0.5 and the offsets are 582 and 1419 m after the cut to whole
        // metres.
        ShipAtMetres({At(60, 40).x + static_cast<int32_t>(1400 * t + 120 * std::sin(9 * t)),
                      At(60, 40).y + static_cast<int32_t>(2600 * t + 200 * std::sin(5 * t))});
        Fix(2.0, 1.8);
        ASSERT_EQ(fe_ContinueTracking(db), KTX_SUCCESS);
    }
    // The ship moves on without another call that continues the track, so a distance is left
    // between the recorded line and the ship for the band to span.
    ShipAtMetres({db->ship.x + 150, db->ship.y + 40});
    ASSERT_EQ(fe_DrawTrackRubberBand(db, FE_TRACK_BAND_OFF), KTX_SUCCESS);
    ASSERT_EQ(fe_DrawTrackRubberBand(db, FE_TRACK_BAND_DRAWN), KTX_SUCCESS);
    ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
    ASSERT_EQ(MergeShow(), KTX_SUCCESS);
    // This compares the merged chart area itself, where Picture takes the frame buffer.
    fe_CompareWithReference(scr_SurfaceImage(&MergedChRotAreaGC), ReferenceDir(), "file-windows-failures",
                            "track_recorded");
}

TEST_F(FilePictures, TheTrackWindowsAndTheGraphOfAClimb)
{
    ASSERT_NO_FATAL_FAILURE(ClimbTrack());
    char directory[CFA_PATH_CHARS] = {};
    ASSERT_EQ(cfa_GetPath(CFA_DIR_TRACKS, directory), KTX_SUCCESS);
    // The file gives the list of saved tracks its one entry. The track also has to stay in memory,
    // because the sub-menu and the graph below work on it.
    ASSERT_EQ(bkm_Store(BKM_ITEM_TRACK, directory, "CLIMB.trk", 0), KTX_SUCCESS);
    // Storing the file sets its time anew, so the fixed date can be given only afterwards.
    ASSERT_NO_FATAL_FAILURE(Dated(TrackFile("CLIMB")));
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
    ASSERT_EQ(Move(fe_MoveOptOnTrackMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_track_sub"));
    // Key 2 goes down from "Graph" to the save row, which previews the save window; key 4 then
    // goes right into that window.
    ASSERT_EQ(Move(fe_MoveOptOnTrackSubMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnTrackSubMenuWin, 4), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_track_save"));
    ASSERT_EQ(fe_LeaveOptOnTrackSaveWin(db, &db->optEvent), KTX_SUCCESS);
    // Leaving the save window comes back to the save row, so one step up reaches "Graph" again.
    ASSERT_EQ(Move(fe_MoveOptOnTrackSubMenuWin, 1), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnTrackSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("track_graph"));
    ASSERT_EQ(fe_LeaveOptOnTrackGraphWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(fe_LeaveOptOnTrackSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnTrackMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_track_saved"));
    // Selecting a saved track does not load it yet but first puts up the confirmation, which this
    // last picture shows.
    ASSERT_EQ(fe_SelectOptOnTrackOldListWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_track_saved_confirm"));
}

TEST_F(FilePictures, TheAutoSaveNameWindowAndAnEmptyGraph)
{
    // The literal fills the eight bytes of the name: six characters and two zeros.
    std::memcpy(db->settings + PC_AUTOSAVE_NAME, "TRKGP0\0\0", 8);
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
    // No track was recorded in this test, so the preview beside the track item is the graph
    // without data.
    ASSERT_NO_FATAL_FAILURE(Picture("track_graph_empty"));
    ASSERT_EQ(fe_OpenTrackAutoSaveNameWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_GetIntoTrackAutoSaveNameWin(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_track_autosave"));
}

TEST_F(FilePictures, TheRouteWindows)
{
    // Thirteen waypoints make twelve legs, more than the ten rows of a distances page, so the list
    // is pictured with a full page.
    ASSERT_NO_FATAL_FAILURE(PlanRoute({{20, 30}, {60, 90}, {120, 60}, {150, 150}, {100, 220}, {60, 300},
                                       {140, 360}, {200, 300}, {220, 200}, {300, 250}, {350, 400}, {380, 450},
                                       {420, 480}}));
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_ROUTE));
    ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_route_sub"));
    ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 4), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_route_save"));
    ASSERT_EQ(fe_LeaveOptOnRouteSaveWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 1), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnRouteSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    // Three steps down mark leg 3, counted from 0. Key 4 below turns to the positions and keeps
    // that leg.
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 2, 3), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("route_legs_distances"));
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 4), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("route_legs_positions"));
    ASSERT_EQ(fe_SelectOptOnRouteCurrentListWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("route_legs_confirm"));
    ASSERT_EQ(fe_CloseGotoConfirmWin(db), KTX_SUCCESS);

    // The speed window and, after it, the fuel window.
    ASSERT_EQ(fe_LeaveOptOnRouteCurrentListWin(db, &db->optEvent), KTX_SUCCESS);
    // Both values are set before the windows open, so that the pictures show known numbers.
    pc_SetDouble(db->settings, PC_ROUTE_SPEED, 12.5);
    pc_SetDouble(db->settings, PC_FUEL_PER_HOUR, 35.0);
    ASSERT_EQ(fe_GetIntoRouteSpeedWin(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("route_speed"));
    ASSERT_EQ(fe_SelectOptOnRouteSpeedWin(db, &db->optEvent), KTX_SUCCESS);
    // From the first digit, left moves onto the fuel unit, so the picture shows the unit marked
    // and not the number.
    ASSERT_EQ(Move(fe_MoveOptOnRouteFuelWin, 3), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("route_fuel"));
}

TEST_F(FilePictures, TheSavedRoutes)
{
    ASSERT_NO_FATAL_FAILURE(PlanRoute({{20, 30}, {60, 90}}));
    char directory[CFA_PATH_CHARS] = {};
    ASSERT_EQ(cfa_GetPath(CFA_DIR_ROUTES, directory), KTX_SUCCESS);
    ASSERT_EQ(bkm_Store(BKM_ITEM_ROUTE, directory, "LAKE.rut", 0), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Dated(File(CFA_DIR_ROUTES, "LAKE.rut")));
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_ROUTE));
    ASSERT_EQ(Move(fe_MoveOptOnRouteMenuWin, 2), KTX_SUCCESS);
    // Stepping onto the row of saved routes already shows the list as a preview; the select after
    // it moves the keys into the list. The two states have a picture each.
    ASSERT_NO_FATAL_FAILURE(Picture("menu_route_saved_preview"));
    ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_route_saved"));
}

TEST_F(FilePictures, TheLogWindows)
{
    // The start date is a number read as day, month and year: 140726 is 14 July 2026. It also
    // makes the log count as holding data, without which the sub-menu would refuse to step down to
    // its save row.
    pc_SetDouble(db->settings, PC_DAILY_LOG + DLOG_START_DATE, 140726.0);
    pc_SetDouble(db->settings, PC_DAILY_LOG + DLOG_START_TIME, 93000.0);
    pc_SetInt(db->settings, PC_AUTO_ACTIVITY_LOG, AL_SWITCH_ON);
    ASSERT_EQ(AutoLog_WriteLogData(db, "SKIDAY"), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Dated(File(CFA_DIR_LOGS, "SKIDAY.dat")));
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_LOG));
    ASSERT_NO_FATAL_FAILURE(Picture("menu_log"));
    ASSERT_EQ(Move(fe_MoveOptOnLogMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnLogMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_log_sub"));
    ASSERT_EQ(Move(fe_MoveOptOnLogSubMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnLogSubMenuWin, 4), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_log_save"));
    ASSERT_EQ(fe_LeaveOptOnLogSaveWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(fe_LeaveOptOnLogSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnLogMenuWin, 2), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_log_saved_preview"));
    ASSERT_EQ(fe_SelectOptOnLogMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_log_saved"));
}

} // namespace

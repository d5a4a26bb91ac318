// The marine 3D view's own behaviour: key modes 0 and 1 exchanged, the
// farther linked camera, the settings file's camera heights, and the
// active route copied from the route page into the 3D route.
#include "backend/rtm.h"
#include "backend/rtm_records.h"
#include "chart/chart_frontend.h"
#include "chart/popup/chart_popups.h"
#include "frontend/core/fe_settings.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/txtcache.h"
#include "terrain/view3d/tests/child_process.h"
#include "terrain/view3d/tests/run3d_fixture.h"
#include "tools/sandbox/sandbox_test.h"
#include "tools/terrainwriter/conf3d.h"
#include "terrain/dam/dam_camera.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/tre/tre_math.h"
#include "terrain/view3d/tests/v3d_fixture.h"

#include <gtest/gtest.h>

#include <semaphore.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds a zeroed keyboard message with the code in its first body byte and passes it straight to
// HandleKeyBoard. No queue or task lies between, so the tests can check flags and mode as soon as
// it returns.
void key(uint8_t code)
{
    KtxFeqBuffer message{};
    message.type = 1;
    message.body[0] = code;
    HandleKeyBoard(&message);
}

TEST(MarineView3D, TheDirectionKeysMoveTheViewpointInModeZeroAndTiltInModeOne)
{
    struct Case {
        int32_t mode;
        int held;
    };
    // The same Up key drives a different flag in each mode, so the mode has to be set before the
    // press and stay the same until the release.
    for (const Case c : {Case{0, NAV3D_KEY_FORWARD}, Case{1, NAV3D_KEY_TILT_UP}, Case{2, NAV3D_KEY_RAISE}}) {
        SCOPED_TRACE(c.mode);
        // gNav3D is global, so a flag left set by an earlier case or test would show up here as a
        // press.
        std::memset(gNav3D.keys, 0, sizeof gNav3D.keys);
        gMain3DKeyMode = c.mode;
        key(V3D_KEY_UP);
        EXPECT_EQ(gNav3D.keys[c.held], 1);
        key(V3D_KEY_UP + V3D_KEY_RELEASED);
        EXPECT_EQ(gNav3D.keys[c.held], 0);
    }
    // The key mode is global too; the tests that change it put it back to 0 at their end.
    gMain3DKeyMode = 0;
}

TEST(MarineView3D, OneModeKeyPressMakesUpAndDownTilt)
{
    gMain3DKeyMode = 0;
    std::memset(gNav3D.keys, 0, sizeof gNav3D.keys);
    // The mode changes on the release code, so this one message takes it from 0 to 1 without a
    // press before it.
    key(V3D_KEY_ENTER_RELEASED);
    EXPECT_EQ(gMain3DKeyMode, 1);
    key(V3D_KEY_DOWN);
    EXPECT_EQ(gNav3D.keys[NAV3D_KEY_TILT_DOWN], 1);
    // The back flag belongs to Down in mode 0. Its staying clear shows that the key was looked up
    // in the new mode.
    EXPECT_EQ(gNav3D.keys[NAV3D_KEY_BACK], 0);
    key(V3D_KEY_DOWN + V3D_KEY_RELEASED);
    EXPECT_EQ(gNav3D.keys[NAV3D_KEY_TILT_DOWN], 0);
    gMain3DKeyMode = 0;
}

// Every key of the camera by key mode: the flags its press sets and its
// release clears. Modes 0 and 1 are the outdoor editions' 1 and 0, so the
// view starts with the direction keys moving the viewpoint; the zoom keys
// and mode 2 are the same in all editions.
TEST(MarineView3D, EveryMotionKeyByKeyMode)
{
    // The loop below compares flag indexes counted from 0, so -1 matches none of them and stands
    // for no second flag.
    constexpr int kNo = -1;
    struct Flags {
        int a, b;
    };
    // One key code with its expected flags, where byMode is indexed by the key mode. The codes 22,
    // 23, 0x31 and 0x32 act as two direction keys at once and so fill both flags.
    struct Case {
        uint8_t code;
        Flags byMode[3];
    } cases[] = {
        {V3D_KEY_UP, {{NAV3D_KEY_FORWARD, kNo}, {NAV3D_KEY_TILT_UP, kNo}, {NAV3D_KEY_RAISE, kNo}}},
        {V3D_KEY_DOWN, {{NAV3D_KEY_BACK, kNo}, {NAV3D_KEY_TILT_DOWN, kNo}, {NAV3D_KEY_LOWER, kNo}}},
        {V3D_KEY_LEFT, {{NAV3D_KEY_LEFT, kNo}, {NAV3D_KEY_TURN_LEFT, kNo}, {NAV3D_KEY_TURN_LEFT, kNo}}},
        {V3D_KEY_RIGHT, {{NAV3D_KEY_RIGHT, kNo}, {NAV3D_KEY_TURN_RIGHT, kNo}, {NAV3D_KEY_TURN_RIGHT, kNo}}},
        {22, {{NAV3D_KEY_FORWARD, NAV3D_KEY_RIGHT}, {NAV3D_KEY_TILT_UP, NAV3D_KEY_TURN_RIGHT},
              {NAV3D_KEY_RAISE, NAV3D_KEY_TURN_RIGHT}}},
        {23, {{NAV3D_KEY_BACK, NAV3D_KEY_RIGHT}, {NAV3D_KEY_TILT_DOWN, NAV3D_KEY_TURN_RIGHT},
              {NAV3D_KEY_LOWER, NAV3D_KEY_TURN_RIGHT}}},
        {0x31, {{NAV3D_KEY_FORWARD, NAV3D_KEY_LEFT}, {NAV3D_KEY_TILT_UP, NAV3D_KEY_TURN_LEFT},
                {NAV3D_KEY_RAISE, NAV3D_KEY_TURN_LEFT}}},
        {0x32, {{NAV3D_KEY_BACK, NAV3D_KEY_LEFT}, {NAV3D_KEY_TILT_DOWN, NAV3D_KEY_TURN_LEFT},
                {NAV3D_KEY_LOWER, NAV3D_KEY_TURN_LEFT}}},
        {0x4E, {{NAV3D_KEY_ZOOM_IN, kNo}, {NAV3D_KEY_ZOOM_IN, kNo}, {NAV3D_KEY_ZOOM_IN, kNo}}},
        {0x4A, {{NAV3D_KEY_ZOOM_OUT, kNo}, {NAV3D_KEY_ZOOM_OUT, kNo}, {NAV3D_KEY_ZOOM_OUT, kNo}}},
    };
    // The count comes from the array itself, so a flag added to the camera is checked here without
    // a change to the test.
    constexpr size_t kFlags = sizeof gNav3D.keys / sizeof gNav3D.keys[0];
    for (const Case& c : cases) {
        for (int32_t mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(testing::Message() << "key " << int{c.code} << " mode " << mode);
            std::memset(gNav3D.keys, 0, sizeof gNav3D.keys);
            gMain3DKeyMode = mode;
            key(c.code);
            const Flags f = c.byMode[mode];
            // All flags are compared, not just the expected ones, so a key that also sets a stray
            // flag fails. Code 22 in mode 0, for example, must set forward and right and leave the
            // others 0.
            for (size_t k = 0; k < kFlags; ++k) {
                const bool set = static_cast<int>(k) == f.a || static_cast<int>(k) == f.b;
                EXPECT_EQ(gNav3D.keys[k], set ? 1 : 0) << "flag " << k;
            }
            // The sum is an int and is cut back to the one byte that the message carries.
            key(static_cast<uint8_t>(c.code + V3D_KEY_RELEASED));
            for (size_t k = 0; k < kFlags; ++k) {
                EXPECT_EQ(gNav3D.keys[k], 0) << "flag " << k << " after the release";
            }
            EXPECT_EQ(gMain3DKeyMode, mode);
        }
    }
    // The mode key's press does nothing, its release (0x9C) goes round.
    std::memset(gNav3D.keys, 0, sizeof gNav3D.keys);
    // Starting from the last mode tests the wrap from 2 to 0; the step from 0 to 1 has its own
    // test above.
    gMain3DKeyMode = 2;
    key(28);
    EXPECT_EQ(gMain3DKeyMode, 2);
    key(0x9C);
    EXPECT_EQ(gMain3DKeyMode, 0);
    // 0x47 leaves the loop in every mode.
    for (int32_t mode = 0; mode < 3; ++mode) {
        gMain3DKeyMode = mode;
        // The key clears the loop flag, so it has to be set again for each mode or the later
        // rounds would prove nothing.
        gMain3DLoop = 1;
        key(0x47);
        EXPECT_EQ(gMain3DLoop, 0) << mode;
        EXPECT_EQ(gMain3DKeyMode, mode);
    }
    gMain3DKeyMode = 0;
}

TEST(MarineView3D, TheLinkedCameraStandsFifteenHundredFortyMetresAway)
{
    // The lowest camera height (world units): 1540 m until 0.125 x 2.236 x
    // it reaches 1500, then 40 m more than that.
    struct Case {
        float minHeightMetres;
        // In world units, 8 to the metre: 1540 m is 12320. For a lowest height of 675 m, 5400
        // units x 0.2795 is 1509.3, which is past 1500; 40 more makes 1549.3 m, or 12394 units.
        // For 670 m the product is 1498.1, so the distance stays at 12320.
        int32_t distance;
    } cases[] = {{120.0f, 12320}, {100.0f, 12320}, {670.0f, 12320}, {675.0f, 12394}};
    for (const Case& c : cases) {
        SetNav3DMinHeight(c.minHeightMetres);
        const Nav3DLink link = Nav3DLinkPlacement();
        EXPECT_EQ(link.distance, c.distance) << c.minHeightMetres;
        // Angles count 8192 units to the full turn, so 344 is 344 x 360 / 8192, about 15.1
        // degrees.
        EXPECT_EQ(link.elevation, 344);
    }
    SetNav3DMinHeight(120.0f);
    EXPECT_EQ(gNav3D.minHeight, 960);

    // Following the boat: the camera behind it at that distance, 15.1
    // degrees above it, whatever its distance before.
    V3DEnvironment view;
    view.Start();
    InitNav3D();
    SetNav3DMinHeight(120.0f);
    SetNav3DMaxHeight(4000.0f);
    TreTransformRecord boat{};
    const TreVertex at = {40000, 800, -30000};
    Tre_SetTransformPosition(&boat, &at);
    Tre_SetTransformRotation(&boat, 0, 0);
    SetNav3DBoatTransform(&boat, 0, 1);
    // About 53600 units from the boat, more than four times the linked distance, so a camera that
    // merely kept its old distance would fail.
    const TreVertex far = {0, 20000, 0};
    SetNav3DPosition(&far);
    // The switch of mode itself places the camera: the position is read right after it, with no
    // frame drawn between. The boat's transform and the height limits therefore have to be set
    // before this call.
    SetNav3DMode(NAV3D_MODE_LINKED);
    const double dx = gNav3D.position.x - at.x, dy = gNav3D.position.y - at.y, dz = gNav3D.position.z - at.z;
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The tolerance of 60 units is 7.5 m, room for the rounding of the integer position and
    // angles.
    EXPECT_NEAR(distance, 12320.0, 60.0);
    // The height difference over the distance is the sine of the elevation, here turned into
    // degrees to compare with the 344 units.
    EXPECT_NEAR(std::asin(dy / distance) * 180.0 / M_PI, 344.0 * 360.0 / 8192.0, 0.3);
    EXPECT_LT(dx, 0.0) << "behind a boat heading east";
    view.Stop();
}

// The view's start lays out texture caches of 18, 12, 8 and 3 entries of
// 128 to 1024 pixels a side, and the narrower fields of view: 44 by 60
// degrees for the tiles in sight over the 240 pixels, 54 degrees drawn.
class MarineView3DStart : public SandboxTest, public V3DEnvironment {};

TEST_F(MarineView3DStart, LaysOutTheMarineTextureCachesAndFieldsOfView)
{
    constexpr const char* kBase = "/mnt/UPDATE/Quillare/Charts/3D";
    std::filesystem::create_directories(Path(kBase));
    ASSERT_TRUE(Write(std::string(kBase) + "/conf3D.txt",
                      terrainwriter::Conf3DText(terrainwriter::Conf3DSound())));
    ASSERT_TRUE(Write(std::string(kBase) + "/hmap.raw", std::string(768, '\x21')));
    RunInChild([&] {
        // A failed ASSERT returns only from the function it stands in. The wrapper makes a failure
        // inside Start end this lambda as well.
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_FALSE(ktx_IsFatal(Create3DFontWindow()));  // the boat's labels
        gI3DHostRefusesRealTime = [] { return int32_t{1}; };  // the default policy accepted
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int32_t result = I3D_Init(kBase);
        // Both captures are ended before the result is asserted. An early return between them
        // would leave the streams redirected and lose the text that explains the failure.
        const std::string errors = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(result, 0) << errors;
        ASSERT_EQ(gTileTxtCacheArrCount, 4);
        const int32_t entries[4] = {18, 12, 8, 3};
        for (int32_t level = 0; level < 4; ++level) {
            // The side doubles with each level: 128, 256, 512 and 1024 pixels.
            EXPECT_EQ(gTileTxtCacheArr[level].size, 128 << level) << level;
            EXPECT_EQ(gTileTxtCacheArr[level].capacity, entries[level]) << level;
        }
        EXPECT_EQ(Tre_GetFOV(), 54.0f);
        // A copy of the camera as the start left it, because the calls below write to gDamCamera.
        // Setting the expected angles again and comparing saves working out the half angles here,
        // and equal input must give exactly equal values.
        const DamCamera started = gDamCamera;
        SetFieldOfViewParams(44.0f, 60.0f, 240);
        EXPECT_EQ(started.hHalfAngle, gDamCamera.hHalfAngle);
        EXPECT_EQ(started.vHalfAngle, gDamCamera.vHalfAngle);
        EXPECT_EQ(started.focalFactor, gDamCamera.focalFactor);
        SetFieldOfViewParams(60.0f, 70.0f, 240);
        // Without this check the comparisons above could pass even if the half angle did not
        // depend on the parameters.
        EXPECT_NE(started.hHalfAngle, gDamCamera.hHalfAngle) << "the outdoor field of view tells apart";
    });
}

// A run of a named dataset that does not follow the boat: the free camera
// at the requested place looks along the requested heading 344 angle units
// below the horizon, whatever the boat's course.
TEST_F(MarineView3DStart, ANamedRunWithoutFollowingLooksFifteenDegreesDown)
{
    ASSERT_EQ(run3d_test::WriteCard(root_), "");
    RunInChild([&] {
        ASSERT_NO_FATAL_FAILURE(Start());
        v3d_SetClock(nullptr);
        WinVideoMode video = {240, 320, nullptr};
        // The screen mode, the queues, the progress window and the font window are set up in this
        // order before the 3D view starts.
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &video, nullptr, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(Frontend_Queues_Create(), KTX_SUCCESS);
        ASSERT_EQ(OperationInProgress_Init(), KTX_SUCCESS);
        ASSERT_FALSE(ktx_IsFatal(Create3DFontWindow()));
        gI3DHostRefusesRealTime = [] { return int32_t{1}; };
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int32_t started = I3D_Init(run3d_test::kBase);
        testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_EQ(started, 0) << errors;

        FrontEndDBase* db = fe_GetFrontendDB();
        db->settings = KTXPage_ConstPageID;
        // 7848 is 8192 - 344, the pitch of 344 units downwards written as a positive angle within
        // one turn.
        run3d_test::ExpectANamedRunAtTheRequestedPose(db, 7848);
    });
}

TEST(MarineView3D, TheSettingsFileDefaultsOfTheCameraHeights)
{
    // mkdtemp writes the folder's real name over the X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char folder[] = "/tmp/k5_conf3dXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/conf3D.txt";
    struct Case {
        const char* text;
        float highest;
        float lowest;
        const char* warning;
    } cases[] = {
        {"RANGE 3.0\n", 4000.0f, 120.0f, ""},
        {"MIN_HEIGHT 50.0\n", 4000.0f, 120.0f,
         "Config line 1 - MIN_HEIGHT must be more than 80.0 and less than 200.0, resetting to default (120.0)\n"},
        {"MAX_HEIGHT 5000.0\nMIN_HEIGHT 150.0\n", 5000.0f, 150.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream empties the old file, writes the case and closes at the end of the
        // statement, so the text is complete on disk before it is read.
        std::ofstream(path) << c.text;
        char error[CONF3D_TEXT_SIZE] = {};
        char warnings[CONF3D_TEXT_SIZE] = {};
        // A height out of range is a warning and not an error: the MIN_HEIGHT 50.0 case also
        // returns 0 and goes on with the default.
        ASSERT_EQ(ReadConfigFile(path.c_str(), error, warnings), 0);
        EXPECT_EQ(gConfigData[CONF3D_MAX_HEIGHT].floatValue, c.highest);
        EXPECT_EQ(gConfigData[CONF3D_MIN_HEIGHT].floatValue, c.lowest);
        EXPECT_STREQ(warnings, c.warning);
    }
    std::filesystem::remove_all(folder);
}

TEST(MarineView3D, TheRoutePageBecomesTheThreeDRouteWithItsStateAndTarget)
{
    // The table is global while the page below lives on this stack, so the old entry is kept and
    // put back at the end.
    KtxPage saved = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
    alignas(8) uint8_t page[RTM_ROUTE_PAGE_BYTES] = {};
    // This page has no lock; the test of the locking further down passes a semaphore in the same
    // place.
    ASSERT_EQ(ktx_InitPage(&KTX_Pages_Table[KTX_PAGE_RTM_ROUTE], nullptr, page, sizeof page, 1), KTX_SUCCESS);
    ASSERT_EQ(rtm_InitPage(page, RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
    ASSERT_EQ(rtm_InitLine(page, RTM_LINE_ROUTE), KTX_SUCCESS);
    std::vector<uint32_t> handles;
    const int32_t xs[3] = {1000, 1100, 1300};
    for (int32_t x : xs) {
        uint32_t handle = 0;
        ASSERT_EQ(rtm_SHPH_AppendPoint(page, x, 2000, nullptr, nullptr, nullptr, nullptr, "", &handle), KTX_SUCCESS);
        handles.push_back(handle);
    }
    FrontEndDBase db{};
    db.navigationMode = 2;
    // The page names its target by point handle, the 3D route by index: the handle of the third
    // point has to come out as target 2.
    db.targetPoint = handles[2];
    gI3D.frontEnd = &db;
    gI3DDatasetType = 0;
    gRouteHeight = 40;
    ASSERT_EQ(R3DInit(), 0);

    EXPECT_EQ(GetCurrentRoute(900, 2100), 0);
    ASSERT_EQ(gRoute3D.count, 3);
    // The points are relative to the origin given to GetCurrentRoute, at 8 units to the metre:
    // (1000 - 900) x 8 = 800 and (1300 - 900) x 8 = 3200.
    EXPECT_EQ(gRoute3D.points[0].x, 800);
    EXPECT_EQ(gRoute3D.points[2].x, 3200);
    // The height is gRouteHeight as it stands, without the factor 8.
    EXPECT_EQ(gRoute3D.points[1].y, 40);
    // z runs against the page's y: (2100 - 2000) x 8 = 800, so a point below the origin's y gets a
    // positive z.
    EXPECT_EQ(gRoute3D.points[1].z, 800);
    // Navigation modes 1, 2 and 3 become the statuses 0, 1 and 2; the other two are checked below.
    EXPECT_EQ(gRoute3D.status, 1);
    EXPECT_EQ(gRoute3D.target, 2);

    db.navigationMode = 3;
    EXPECT_EQ(GetCurrentRoute(900, 2100), 0);
    EXPECT_EQ(gRoute3D.status, 2);
    db.navigationMode = 1;
    EXPECT_EQ(GetCurrentRoute(900, 2100), 0);
    EXPECT_EQ(gRoute3D.status, 0);

    // db is local, so the global pointer to it is cleared before the test returns.
    gI3D.frontEnd = nullptr;
    gRouteHeight = 0;
    KTX_Pages_Table[KTX_PAGE_RTM_ROUTE] = saved;
}

// Routes of the page by their points, target and state: the points, status
// and target the 3D route gets.
TEST(MarineView3D, EmptyRoutesTargetsOutsideTheLineAndTheDateLine)
{
    KtxPage saved = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
    alignas(8) uint8_t page[RTM_ROUTE_PAGE_BYTES] = {};
    ASSERT_EQ(ktx_InitPage(&KTX_Pages_Table[KTX_PAGE_RTM_ROUTE], nullptr, page, sizeof page, 1), KTX_SUCCESS);
    constexpr int kNotInLine = -1;
    // The rows run in order and depend on it: the status is not cleared between them, so the row
    // with another state expects the 2 that the row before it left. The target does not carry
    // over; it is 0 again after the row that set 2.
    struct Case {
        const char* name;
        std::vector<int32_t> xs;
        int32_t state;
        int target;             // index of the target point, kNotInLine for another handle
        // Chooses the side of the date line. With 360, -20026000 becomes 20050600, which is 10600
        // m past the origin, or 84800 units. With -360, 20030000 becomes -20046600, 6600 m before
        // its origin, or -52800 units.
        int32_t datasetType;
        int32_t originX;
        int32_t count;
        int32_t status;
        int32_t target3D;
        int32_t firstX;
        // Just the message differs from a target that is not in the line: both leave target 0, and
        // the call still returns 0.
        bool refused;           // the 3D route refuses the index with its message
    } cases[] = {
        {"empty, no target", {}, 1, kNotInLine, 0, 0, 0, 0, 0, 0, false},
        {"five points for the third", {100, 200, 300, 400, 500}, 2, 2, 0, 0, 5, 1, 2, 800, false},
        {"for the first point: refused", {100, 200, 300}, 2, 0, 0, 0, 3, 1, 0, 800, true},
        {"target not in the line", {100, 200, 300}, 3, kNotInLine, 0, 0, 3, 2, 0, 800, false},
        // A state other than 1, 2 or 3 leaves the status as it was (2).
        {"another state", {100, 200, 300}, 0, 1, 0, 0, 3, 2, 1, 800, false},
        // -179.9 degrees: 40076600 m east of itself in a dataset over the line.
        {"across the date line", {-20026000, 20030000}, 2, 1, 360, 20040000, 2, 1, 1, 8 * (20050600 - 20040000),
         false},
        {"the other side", {20030000}, 2, kNotInLine, -360, -20040000, 1, 1, 0, 8 * (20030000 - 40076600 + 20040000),
         false},
    };
    FrontEndDBase db{};
    gI3D.frontEnd = &db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(rtm_InitPage(page, RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(page, RTM_LINE_ROUTE), KTX_SUCCESS);
        std::vector<uint32_t> handles;
        for (int32_t x : c.xs) {
            uint32_t handle = 0;
            ASSERT_EQ(rtm_SHPH_AppendPoint(page, x, 2000, nullptr, nullptr, nullptr, nullptr, "", &handle), KTX_SUCCESS);
            handles.push_back(handle);
        }
        db.navigationMode = c.state;
        // 0xFFFF serves as a handle that none of the appended points has.
        db.targetPoint = c.target == kNotInLine ? 0xFFFF : handles[static_cast<size_t>(c.target)];
        gI3DDatasetType = c.datasetType;
        ASSERT_EQ(R3DInit(), 0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(GetCurrentRoute(c.originX, 2100), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  c.refused ? "*** Error R3DSetTarget: invalid input target index: 0\n" : "");
        EXPECT_EQ(gRoute3D.count, c.count);
        EXPECT_EQ(gRoute3D.status, c.status);
        EXPECT_EQ(gRoute3D.target, c.target3D);
        // An empty route has no first point to compare.
        if (c.count > 0) {
            EXPECT_EQ(gRoute3D.points[0].x, c.firstX);
            EXPECT_EQ(gRoute3D.points[0].z, 800);
        }
    }
    gI3DDatasetType = 0;
    gI3D.frontEnd = nullptr;
    KTX_Pages_Table[KTX_PAGE_RTM_ROUTE] = saved;
}

// The route page stays locked only while it is read: after a page that
// holds no line, a count past the line's points and a line longer than the
// 3D route, the page is free again; of a long line the first 100 points
// are copied.
TEST(MarineView3D, TheRoutePageIsFreeAgainOnEveryPathAndALongLineIsCutAtAHundred)
{
    KtxPage saved = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
    constexpr int32_t kPoints = 120;
    // Room for the header and 120 points of 44 bytes each, more points than the 3D route can hold.
    constexpr int32_t kBytes = RTM_HEADER_BYTES + kPoints * 44;
    alignas(8) static uint8_t page[kBytes];
    sem_t lock;
    // The semaphore starts at 1, which means free; the page gets it as its lock in the next call.
    ASSERT_EQ(sem_init(&lock, 0, 1), 0);
    ASSERT_EQ(ktx_InitPage(&KTX_Pages_Table[KTX_PAGE_RTM_ROUTE], &lock, page, kBytes, 1), KTX_SUCCESS);
    enum Damage { kNone, kNoLine, kCountPastPoints };
    struct Case {
        const char* name;
        int32_t points;
        Damage damage;
        int32_t result;
        int32_t count;
        int32_t target;
    } cases[] = {
        {"a page without a line", 3, kNoLine, -1, 0, 0},
        {"a count past the points", 3, kCountPastPoints, -1, 0, 0},
        {"three points", 3, kNone, 0, 3, 2},
        {"a line longer than the 3D route", kPoints, kNone, 0, ROUTE3D_POINTS, 2},
    };
    FrontEndDBase db{};
    db.navigationMode = 2;
    gI3D.frontEnd = &db;
    gI3DDatasetType = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds the page afresh, which also removes the damage done by the case before.
        ASSERT_EQ(rtm_InitPage(page, kBytes), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(page, RTM_LINE_ROUTE), KTX_SUCCESS);
        for (int32_t i = 0; i < c.points; ++i) {
            uint32_t handle = 0;
            ASSERT_EQ(rtm_SHPH_AppendPoint(page, 1000 + i, 2000, nullptr, nullptr, nullptr, nullptr, "", &handle),
                      KTX_SUCCESS);
            // The third point is the target in every case, so both good lines expect target 2, and
            // the long one shows that the cut does not disturb it.
            if (i == 2) {
                db.targetPoint = handle;
            }
        }
        // The damage comes after the points are in, because appending needs a valid line.
        if (c.damage == kNoLine) {
            std::memset(page + 8, 0, 4);  // the magic word
        } else if (c.damage == kCountPastPoints) {
            const int16_t count = 5;  // as a restored page may say
            std::memcpy(page + offsetof(RtmPageHeader, count), &count, sizeof count);
        }
        ASSERT_EQ(R3DInit(), 0);
        EXPECT_EQ(GetCurrentRoute(900, 2100), c.result);
        // A damaged page leaves the 3D route empty, as R3DInit set it up, and not partly filled.
        EXPECT_EQ(gRoute3D.count, c.count);
        EXPECT_EQ(gRoute3D.target, c.target);
        if (c.count == ROUTE3D_POINTS) {
            // The last point copied has index 99 and x = 1099, so it lies at 8 x (1099 - 900) =
            // 1592.
            EXPECT_EQ(gRoute3D.points[ROUTE3D_POINTS - 1].x, 8 * (1000 + ROUTE3D_POINTS - 1 - 900));
        }
        int value = 0;
        ASSERT_EQ(sem_getvalue(&lock, &value), 0);
        // A value of 0 would mean a lock not given back, and 2 a lock given back twice.
        EXPECT_EQ(value, 1) << "the route page left locked";
        // After a failed check the semaphore is brought back to 1, so that one bad path does not
        // block or distort the cases that follow.
        while (value > 1 && sem_trywait(&lock) == 0) {
            --value;
        }
        if (value == 0) {
            sem_post(&lock);
        }
    }
    gI3D.frontEnd = nullptr;
    KTX_Pages_Table[KTX_PAGE_RTM_ROUTE] = saved;
    // Destroyed only after the table has its old entry back, so no page still refers to this lock.
    sem_destroy(&lock);
}

} // namespace

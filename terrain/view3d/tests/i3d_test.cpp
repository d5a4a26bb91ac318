// The 3D view's interface: its height colour maps (the built-in ramp, the
// height-map file loaded once per mode, the depth contour map by safety
// depth and unit), its results at the platform boundary, its start-up in a
// sandbox with the writer's conf3D.txt (each start in a process of its
// own: the view's threads live until the program ends), and its camera
// requests and default event callback.
#include "terrain/dam/dam_lib.h"
#include "terrain/dam/dam_tile_texture.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/ddsmgr.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_hmap.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/tests/child_process.h"
#include "terrain/view3d/tests/view3d_neighbours.h"
#include "platform/ktx_queue.h"
#include "platform/sys_display.h"
#include "tools/sandbox/sandbox_test.h"
#include "tools/terrainwriter/conf3d.h"
#include "ui/fonts.h"
#include "ui/win_dispatch.h"
#include "ui/win_system.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Most of the colour map checks compare the bytes in the library's global map, gDamHeightMap, with
// the bytes the library itself produces from known bounds and colours. The view's inputs (depth
// unit, safety depth, display mode) come from v3dNeighbours, which the fixture sets before a test
// and resets after it. Start-up runs go through Isolated and initOnThread: a child process
// registers the fonts, sets the real-time hook, then calls I3D_Init on a thread whose policy the
// test picks. The remaining tests run in the test process itself and set the view's globals by
// hand, so whatever a later test could trip over has to be put back at their end.
constexpr const char* kBase = "/mnt/UPDATE/Quillare/Charts/3D";

using Map = std::array<uint8_t, DAM_HEIGHT_MAP_BYTES>;

Map currentMap()
{
    Map map{};
    std::memcpy(map.data(), gDamHeightMap, map.size());
    return map;
}

// What the library holds after installing these colours over these bounds.
Map installed(int32_t count, const float* bounds, const uint8_t* colours)
{
    // The map is a global of the library, so its bytes are saved and put back around the trial
    // installation. Without that, the expected map would already be in place and a builder that
    // did nothing would still match it.
    const Map saved = currentMap();
    EXPECT_EQ(SetHeightMap(count, bounds, colours), 1);
    const Map result = currentMap();
    std::memcpy(gDamHeightMap, saved.data(), saved.size());
    return result;
}

// The view's own conversion turns a 16-bit 5-6-5 colour into three bytes by shifting, without
// filling the low bits: 0xFFFF gives 31 x 8 = 248, 63 x 4 = 252 and 248 again, not 255.
std::array<uint8_t, 3> rgbOf(uint16_t colour)
{
    std::array<uint8_t, 3> rgb{};
    I3D_PaletteToRGB(colour, rgb.data());
    return rgb;
}

// Gives each colour map test a sandbox with the chart folder but no hmap.raw, and a view that
// remembers no earlier map. A test that needs the file writes it itself, at the moment its order
// of steps requires.
class HeightMapTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        std::filesystem::create_directories(Path(kBase));
        ReadConfigFile("/none/conf3D.txt", error_, warnings_);
        // The loaders skip their work when the mode or the contour inputs match the last ones.
        // NONE and the three -1 values match no input used here, so the first load or build of a
        // test really happens.
        gI3DLastTextureMode = I3D_HMAP_NONE;
        gContourHmapInputs = {-1, -1, -1};
        v3dNeighbours.depthUnit = 1;
        v3dNeighbours.safetyDepth = 0;
        v3dNeighbours.displayMode = 1;
    }
    void TearDown() override
    {
        v3dNeighbours = View3DNeighbours{};
        SandboxTest::TearDown();
    }
    void WriteHeightFile(uint8_t fill)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without the file.
        ASSERT_TRUE(Write(std::string(kBase) + "/hmap.raw", std::string(DAM_HEIGHT_MAP_BYTES, char(fill))));
    }
    char error_[CONF3D_TEXT_SIZE];
    char warnings_[CONF3D_TEXT_SIZE];
};

TEST(HeightMapRamp, BoundsAndAnchorColours)
{
    EXPECT_EQ(staticNumColors, 256);
    // Up to bound 128 a step is 100 / 128 = 0.78125 m, so bound 83 is -100 + 83 x 0.78125 =
    // -35.15625. Above it a step is 20 m, so bound 256 is 128 x 20 = 2560. The 256 colours need
    // 257 bounds, since each colour fills the interval between two of them.
    const std::vector<std::pair<int32_t, float>> bounds = {
        {0, -100.0f}, {1, -99.21875f}, {83, -35.15625f}, {127, -0.78125f}, {128, 0.0f}, {129, 20.0f}, {256, 2560.0f}};
    for (const auto& [i, metres] : bounds) {
        EXPECT_FLOAT_EQ(staticHmapIntervals[static_cast<size_t>(i)], metres) << i;
    }
    struct Anchor {
        int32_t interval;
        std::array<uint8_t, 3> rgb;
    };
    // Two neighbouring anchors of one colour mark a flat stretch (0 to 83); anchors on consecutive
    // intervals mark a sharp edge, such as 123 to 124 just below sea level or 208 to 209 where
    // white begins.
    const Anchor anchors[] = {
        {0, {15, 21, 161}},     {83, {15, 21, 161}},     {96, {0, 61, 252}},      {112, {86, 169, 255}},
        {123, {158, 243, 240}}, {124, {241, 231, 197}},  {127, {183, 218, 136}},  {128, {165, 216, 134}},
        {136, {165, 216, 134}}, {144, {111, 192, 61}},   {150, {111, 192, 61}},   {155, {191, 191, 62}},
        {158, {203, 200, 64}},  {173, {177, 147, 101}},  {178, {177, 147, 101}},  {198, {213, 199, 172}},
        {202, {213, 199, 172}}, {208, {234, 225, 208}},  {209, {255, 255, 255}},  {255, {255, 255, 255}},
    };
    for (const Anchor& a : anchors) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(staticHmapRGB[static_cast<size_t>(3 * a.interval + c)], a.rgb[static_cast<size_t>(c)])
                << a.interval << " channel " << c;
        }
    }
    // Between two anchors every channel moves monotonically from one to the other.
    for (size_t a = 0; a + 1 < std::size(anchors); ++a) {
        for (int c = 0; c < 3; ++c) {
            const int from = anchors[a].rgb[static_cast<size_t>(c)];
            const int to = anchors[a + 1].rgb[static_cast<size_t>(c)];
            int previous = from;
            for (int32_t i = anchors[a].interval + 1; i <= anchors[a + 1].interval; ++i) {
                const int v = staticHmapRGB[static_cast<size_t>(3 * i + c)];
                // The value may neither turn back nor pass the next anchor. Where both anchors are
                // equal the two conditions leave one permitted value, so flat stretches are
                // checked exactly.
                EXPECT_TRUE(to >= from ? (v >= previous && v <= to) : (v <= previous && v >= to))
                    << "interval " << i << " channel " << c;
                previous = v;
            }
        }
    }
}

TEST_F(HeightMapTest, FileLoadedOncePerModeAndBuiltInWhenMissing)
{
    // The expected bytes come from installing the ramp tables directly, so the test does not
    // depend on how the library lays out its map.
    const Map builtIn = installed(staticNumColors, staticHmapIntervals.data(), staticHmapRGB.data());
    EXPECT_EQ(I3D_LoadSimpleHmap(), 0);  // no file: the built-in map, still 0
    EXPECT_EQ(currentMap(), builtIn);
    EXPECT_EQ(gI3DLastTextureMode, I3D_HMAP_HEIGHT);

    // The file appears only after the first load, so an unchanged map shows that the repeated mode
    // did not look at the disk again.
    WriteHeightFile(0x42);
    EXPECT_EQ(I3D_LoadSimpleHmap(), 0);  // the same mode again: not reloaded
    EXPECT_EQ(currentMap(), builtIn);
    EXPECT_EQ(I3D_LoadSimpleHmapForTopDown(), 0);
    Map file;
    file.fill(0x42);
    EXPECT_EQ(currentMap(), file);
    EXPECT_EQ(gI3DLastTextureMode, I3D_HMAP_TOPDOWN);
    // The new fill value tells a fresh read from an old one: 0x17 can only come from reading the
    // file again, while 0x42 would mean that the bytes of the top-down load were kept.
    WriteHeightFile(0x17);
    EXPECT_EQ(I3D_LoadSimpleHmap(), 0);  // back to mode 1: loaded again
    EXPECT_EQ(currentMap()[0], 0x17);
    EXPECT_EQ(I3D_LoadHeightMap("/nowhere/hmap.raw"), -15);
}

TEST_F(HeightMapTest, ContourBandsBySafetyUnitAndDisplayMode)
{
    const uint16_t white = 0xFFFF;
    const uint16_t black = 0x0000;
    const uint16_t lc = __getlightcyan();
    const uint16_t cy = __getcyan();
    struct Case {
        int32_t unit, safety, display;
        std::array<uint16_t, 5> bands;
        bool undefined;  // the "safety not defined" message
    };
    // The bands run from the deepest to the shallowest. For 10 m, the band from about -10 to -5 m
    // is light cyan, the shallower ones are cyan and the deeper ones keep the deep-water colour,
    // which is black instead of white in display mode 2. A safety depth without a row of its own
    // takes the next lower row and prints the message.
    const Case cases[] = {
        {1, 0, 1, {white, white, white, white, white}, false},
        {1, 2, 1, {white, white, white, white, cy}, false},
        {1, 5, 3, {white, white, white, lc, cy}, false},
        {1, 10, 1, {white, white, lc, cy, cy}, false},
        {1, 20, 1, {white, lc, cy, cy, cy}, false},
        {1, 20, 2, {black, lc, cy, cy, cy}, false},
        {2, 18, 1, {white, white, white, lc, cy}, false},  // 18 ft: 5 m
        {2, 30, 1, {white, white, lc, cy, cy}, false},     // 30 ft: 10 m
        {3, 2, 1, {white, white, white, lc, cy}, false},   // 2 fathoms: 5 m
        {3, 10, 1, {white, lc, cy, cy, cy}, false},        // 10 fathoms: 20 m
        {3, 70, 1, {white, white, lc, cy, cy}, true},           // 140 & 0x7F = 12: the 10 m row
        {1, 7, 1, {white, white, white, lc, cy}, true},    // the row of 5 m below
        {1, 1, 1, {white, white, white, white, white}, true},
        {1, 25, 1, {white, lc, cy, cy, cy}, true},
    };
    // Eight bounds enclose seven colours: the five depth bands, then green from 0 to 0.8 m (1.0 m
    // in the other units) and brown above that. Feet and fathoms share the second table.
    const float metres[8] = {-100.0f, -20.328125f, -10.171875f, -5.484375f, -2.359375f, 0.0f, 0.8f, 200.0f};
    const float other[8] = {-100.0f, -18.765625f, -9.390625f, -5.484375f, -2.359375f, 0.0f, 1.0f, 200.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " safety " << c.safety << " display " << c.display);
        v3dNeighbours.depthUnit = c.unit;
        v3dNeighbours.safetyDepth = c.safety;
        v3dNeighbours.displayMode = c.display;
        if (c.unit == 3 && c.safety == 70) {
            EXPECT_EQ(I3D_SafetyInMetres(3, 70), 12);
        }
        uint8_t colours[21];
        for (int i = 0; i < 5; ++i) {
            I3D_PaletteToRGB(c.bands[static_cast<size_t>(i)], colours + 3 * i);
        }
        I3D_PaletteToRGB(__getgreen(), colours + 15);
        I3D_PaletteToRGB(__getbrown(), colours + 18);
        // Worked out before the build, and installed() restores the old map, so a match can only
        // come from BuildContourHmap. Consecutive cases differ in at least one input, so no case
        // is skipped as unchanged.
        const Map expected = installed(7, c.unit == 1 ? metres : other, colours);
        testing::internal::CaptureStdout();
        BuildContourHmap();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(currentMap(), expected);
        EXPECT_EQ(out.find("Error in BuildContourHmap: safety not defined\n") != std::string::npos, c.undefined);
        EXPECT_EQ(gI3DLastTextureMode, I3D_HMAP_CONTOUR);
    }
}

TEST_F(HeightMapTest, ContourRebuiltOnlyWhenAnInputChanges)
{
    v3dNeighbours.safetyDepth = 10;
    BuildContourHmap();
    const Map first = currentMap();
    // The filler marks the map as untouched: a rebuild would overwrite it, so finding 0x33
    // afterwards proves that the call returned without installing anything.
    std::memset(gDamHeightMap, 0x33, DAM_HEIGHT_MAP_BYTES);
    BuildContourHmap();  // nothing changed: the library keeps what it has
    EXPECT_EQ(currentMap()[0], 0x33);
    // The safety depth in metres stays the same, yet the map has to be rebuilt because the bounds
    // of the unit differ. Comparing only the converted depth would miss this.
    v3dNeighbours.safetyDepth = 30;
    v3dNeighbours.depthUnit = 2;  // 30 ft: 10 m again, but the unit changed
    BuildContourHmap();
    EXPECT_NE(currentMap()[0], 0x33);
    std::memset(gDamHeightMap, 0x33, DAM_HEIGHT_MAP_BYTES);
    v3dNeighbours.displayMode = 2;  // night: black deep water
    BuildContourHmap();
    EXPECT_NE(currentMap(), first);
    EXPECT_EQ(rgbOf(0x0000), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(rgbOf(0xFFFF), (std::array<uint8_t, 3>{248, 252, 248}));
    EXPECT_EQ(rgbOf(0x07E0), (std::array<uint8_t, 3>{0, 252, 0}));
}

// The view reports trouble as small negative numbers, which must not read as fatal once they reach
// the platform. A toolkit code that is already fatal passes through unchanged.
TEST(I3DBoundary, ViewResultsAtThePlatform)
{
    EXPECT_EQ(I3D_PlatformStatus(0), KTX_SUCCESS);
    for (int32_t code : {-1, -15, -17, -22, -28}) {
        EXPECT_FALSE(ktx_IsFatal(I3D_PlatformStatus(code))) << code;
    }
    EXPECT_EQ(I3D_PlatformStatus(0x00000123), 0x00000123u);  // a fatal toolkit code stays fatal
    EXPECT_TRUE(ktx_IsFatal(I3D_PlatformStatus(0x00000123)));
}

// ---- Start-up, each in a child process ----

int32_t gRefuses = 0;
// Takes the place of the view's question whether the host refuses real-time threads. The answer is
// kept in gRefuses, which each child sets before it calls I3D_Init.
int32_t injectedRefusal() { return gRefuses; }

// I3D_Init's result with everything printed during the call. A result above 1000 means that the
// thread itself could not be created.
struct InitRun {
    int32_t result;
    std::string out, err;
};

// I3D_Init on a thread of the given policy (SCHED_RR at 50, or the default).
InitRun initOnThread(int policy)
{
    struct Call {
        InitRun run;
    } call{};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (policy == SCHED_RR) {
        // Without explicit scheduling the new thread inherits its creator's policy and the values
        // set here are ignored. The policy goes in before the priority because glibc checks a
        // priority against the policy already stored, and 50 is not valid for the default one.
        pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED);
        pthread_attr_setschedpolicy(&attributes, SCHED_RR);
        sched_param p{};
        p.sched_priority = 50;
        pthread_attr_setschedparam(&attributes, &p);
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    pthread_t thread;
    const int made = pthread_create(
        &thread, &attributes,
        [](void* c) -> void* {
            // The lambda captures nothing, as pthread_create needs a plain function, so the result
            // travels through the pointer to the caller's local variable. That variable stays
            // valid because the caller joins the thread before it returns.
            static_cast<Call*>(c)->run.result = I3D_Init(kBase);
            return nullptr;
        },
        &call);
    if (made == 0) {
        pthread_join(thread, nullptr);
    } else {
        // Keeps a failed creation apart from what I3D_Init can return in these tests: a refused
        // permission (EPERM, 1) shows up as 1001.
        call.run.result = 1000 + made;
    }
    pthread_attr_destroy(&attributes);
    // Both captures end on either path, also when no thread was made; an open capture would make
    // the next one fail. They work on the file descriptors, so the output of the other thread is
    // included.
    call.run.out = testing::internal::GetCapturedStdout();
    call.run.err = testing::internal::GetCapturedStderr();
    return call.run;
}

// Whether this host grants SCHED_RR to a new thread.
bool realTimeGranted()
{
    // Finds out by trying: it asks for a thread at priority 1, the lowest real-time one on Linux,
    // and takes the result of pthread_create as the answer. The thread does nothing and is joined
    // at once.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED);
    pthread_attr_setschedpolicy(&attributes, SCHED_RR);
    sched_param p{};
    p.sched_priority = 1;
    pthread_attr_setschedparam(&attributes, &p);
    pthread_t thread;
    const int err = pthread_create(&thread, &attributes, [](void*) -> void* { return nullptr; }, nullptr);
    pthread_attr_destroy(&attributes);
    if (err == 0) {
        pthread_join(thread, nullptr);
    }
    return err == 0;
}

// Prepares the chart folder and its settings file in the parent, where the children can read them,
// and runs each start in a child. A start therefore never meets the globals or threads of an
// earlier one.
class I3DInitTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        std::filesystem::create_directories(Path(kBase));
    }
    // Starts from settings the reader accepts and lets the caller alter the lines before they are
    // written, so a refusal can be traced to that one change.
    void WriteConf(const std::function<void(std::vector<terrainwriter::Conf3DLine>&)>& edit = {})
    {
        auto lines = terrainwriter::Conf3DSound();
        if (edit) {
            edit(lines);
        }
        ASSERT_TRUE(Write(std::string(kBase) + "/conf3D.txt", terrainwriter::Conf3DText(lines)));
    }
    // The body in a child of its own, with the toolkit's fonts and the 3D
    // view's font window that the start-up's labels ("NOFIX") are drawn in.
    static void Isolated(const std::function<void()>& body)
    {
        RunInChild([&] {
            // The fonts are registered by address, so they are static and outlive this lambda. The
            // window system has to be initialised before fonts are added, and the font window
            // comes last. A failed ASSERT leaves the lambda before the body runs.
            static GrFont fonts[2];
            ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr), KTX_SUCCESS);
            fnt_INIT_Quillarex06x11(&fonts[0]);
            fnt_INIT_Quillarex07x13(&fonts[1]);
            WinAddFont small = {2, &fonts[0]}, label = {3, &fonts[1]};
            ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &small, nullptr, nullptr), KTX_SUCCESS);
            ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &label, nullptr, nullptr), KTX_SUCCESS);
            ASSERT_FALSE(ktx_IsFatal(Create3DFontWindow()));
            body();
        });
    }
};

TEST_F(I3DInitTest, StartsWithTheSettingsCachesAndThreads)
{
    WriteConf();
    ASSERT_TRUE(Write(std::string(kBase) + "/hmap.raw", std::string(DAM_HEIGHT_MAP_BYTES, char(0x21))));
    Isolated([] {
        // On a host that grants no real-time thread, asking for one would end in pthread_create.
        // The test then tells the view so and starts it under the default policy; the settings and
        // priorities expected below are the same either way.
        gRefuses = realTimeGranted() ? 0 : 1;
        gI3DHostRefusesRealTime = injectedRefusal;
        const InitRun run = initOnThread(gRefuses ? SCHED_OTHER : SCHED_RR);
        ASSERT_EQ(run.result, 0) << run.out << run.err;
        EXPECT_EQ(gI3D.initialised, 1);
        EXPECT_STREQ(gI3D.basePath, kBase);
        EXPECT_EQ(gI3D.eventCallback, DefaultEventCallback);
        EXPECT_EQ(gI3D.outOfDds.period, I3D_OUT_OF_DDS_PERIOD);
        EXPECT_EQ(gI3D.outOfDds.running, 0);
        // A tile edge of 256 units of 8 m, at 8 world units a metre, is 256 x 64 = 16384. The two
        // distances below derive from it and are cut, not rounded: 8192 x 1.15 = 9420.8 becomes
        // 9420.
        EXPECT_EQ(gTileResMgr.tileStep, 256 * 64);
        EXPECT_EQ(gTileResMgr.recentreDistance, 9420);           // 8192 x 1.15
        EXPECT_EQ(gTileResMgr.halfRange, 26214);                 // (4 x 0.5 - 0.4) x 16384
        EXPECT_EQ(gTileResMgr.embeddedTextureMode, 3);
        EXPECT_EQ(gI3DLastTextureMode, I3D_HMAP_HEIGHT);
        EXPECT_EQ(gDamHeightMap[0], 0x21);                       // the card's hmap.raw
        EXPECT_FLOAT_EQ(GetVerticalExageration(), gConfigData[CONF3D_VERTICALEXG].floatValue);
        // The background threads sit one and two steps below the main thread's 50. The fallback
        // reports the same figures although its caller has no real-time priority.
        EXPECT_EQ(gI3D.activePriority, 49);
        EXPECT_EQ(gI3D.inactivePriority, 48);
        EXPECT_NE(run.out.find("3D Configuration: MIN_SPEED "), std::string::npos);
        EXPECT_NE(run.out.find("Thread priorities: \tMainThread 50\n\t\t\tActiveBkgThreadPriority 49\n"
                               "\t\t\tInactiveBkgThreadPriority 48\n"),
                  std::string::npos);
        EXPECT_EQ(SetRefinerTxtldPriority(48, 49), 0);
        // Zero is a possible position, so the outputs start there and must be overwritten with the
        // largest 32-bit value, which marks a missing pose.
        int32_t x = 0;
        int32_t y = 0;
        I3D_GetCameraPose(&x, &y);  // no dataset yet
        EXPECT_EQ(x, 0x7FFFFFFF);
        EXPECT_EQ(y, 0x7FFFFFFF);
    });
}

TEST_F(I3DInitTest, RefusesACallerWithoutRealTimeUnlessTheHostRefusedIt)
{
    WriteConf();
    Isolated([] {
        // The host is said to grant real time, so a caller without it counts as a mistake and
        // start-up stops with -1 before the view is marked as initialised.
        gRefuses = 0;
        gI3DHostRefusesRealTime = injectedRefusal;
        const InitRun run = initOnThread(SCHED_OTHER);
        EXPECT_EQ(run.result, -1);
        EXPECT_NE(run.err.find("ERR3D unexpected thread policy  # -1 "), std::string::npos) << run.err;
        EXPECT_EQ(gI3D.initialised, 0);
    });
    Isolated([] {
        gRefuses = 1;  // the PC fallback: the default policy is accepted
        gI3DHostRefusesRealTime = injectedRefusal;
        const InitRun run = initOnThread(SCHED_OTHER);
        EXPECT_EQ(run.result, 0) << run.err;
        EXPECT_EQ(gI3D.initialised, 1);
        EXPECT_EQ(gI3D.activePriority, 49);
    });
}

// A settings file the reader refuses (a required key without its value;
// repeated keys are only warned about) leaves the view unusable.
TEST_F(I3DInitTest, DamagedSettingsLeaveTheViewUnusable)
{
    WriteConf([](std::vector<terrainwriter::Conf3DLine>& lines) {
        for (terrainwriter::Conf3DLine& line : lines) {
            if (line.key == "RES1") {
                line.value.clear();   // needed once TEXTURELEVELS is read
            }
        }
    });
    Isolated([] {
        // The thread policy is made acceptable here, so the failure can only come from the
        // settings. The last check shows that the platform does not take it as fatal.
        gRefuses = 1;
        gI3DHostRefusesRealTime = injectedRefusal;
        const InitRun run = initOnThread(SCHED_OTHER);
        EXPECT_EQ(run.result, CONF3D_FAILED) << run.out;
        EXPECT_FALSE(run.err.empty());
        EXPECT_EQ(gI3D.initialised, 0);
        EXPECT_FALSE(ktx_IsFatal(I3D_PlatformStatus(run.result)));
    });
}

// The settings' tile edge (TILESIZE, in units of 8 m) taken into 1/8-metre
// units for the tile resource manager: a size the 32-bit world cannot hold
// is held at its ends.
TEST(I3DSettings, TheTileEdgeIsHeldToTheWorldsRange)
{
    const int32_t saved = gConfigData[CONF3D_TILESIZE].intValue;
    // The step is the size times 64. The largest size that fits is 2^25 - 1, giving 2147483584, or
    // INT32_MAX - 63; one more would be 2^31 and is held at INT32_MAX. Negative sizes are kept and
    // only held at the lower end.
    const struct {
        int32_t size;
        int32_t step;
    } cases[] = {{512, 512 * 64},          {0, 0},         {-1, -64},   {(1 << 25) - 1, INT32_MAX - 63},
                 {1 << 25, INT32_MAX},     {INT32_MAX, INT32_MAX},     {INT32_MIN, INT32_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        gConfigData[CONF3D_TILESIZE].intValue = c.size;
        EXPECT_EQ(I3D_StartResourceManager(""), c.step);
        EXPECT_EQ(gTileResMgr.tileStep, c.step);
    }
    // This test runs in the shared test process, so the manager is taken down and the configured
    // size restored for the tests that follow.
    TileResMgr_Destroy();
    gConfigData[CONF3D_TILESIZE].intValue = saved;
}

TEST(DatasetList, CountsUnreadableNamesAndInvalidRecords)
{
    InitDdsmgr();
    gI3D.initialised = 1;
    std::snprintf(gI3D.basePath, sizeof gI3D.basePath, "%s", "/nowhere");
    EXPECT_EQ(UpdateDdsRects(101), DDS_TOO_MANY);
    EXPECT_EQ(UpdateDdsRects(-1), DDS_TOO_MANY);  // read unsigned
    EXPECT_EQ(sDdsCount, 0);
    EXPECT_EQ(UpdateDdsRects(0), I3D_NO_DATASETS);
    // The list hands out its own name buffers: a caller writes the names in place and then passes
    // their number to UpdateDdsRects. The records are marked valid beforehand so that a 0
    // afterwards proves they were reset.
    char** names = GetDdsnameList();
    for (int i = 0; i < 3; ++i) {
        std::snprintf(names[i], DDS_NAME_SIZE, "NONE%d", i);
        sDdsmgrRectList[i].valid = 1;
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(UpdateDdsRects(3), I3D_NO_DATASETS);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sDdsmgrRectList[i].valid, 0) << i;
        EXPECT_EQ(sDdsmgrRectList[i].maxX, 0.0) << i;
    }
    gI3D.initialised = 0;
    ASSERT_EQ(Refiner_Init(), 0);
    char found[DDS_NAME_SIZE] = "";
    // A record that could not be read has an empty rectangle at the origin. The point (10, 10)
    // lies outside it and opens nothing, while (0, 0) matches it and leads to an attempt to open
    // the file.
    EXPECT_EQ(LookForValidDds(10.0, 10.0, found), I3D_NO_DATASETS);  // outside every (0, 0) record
    EXPECT_EQ(LookForValidDds(0.0, 0.0, found), I3D_NO_DATASETS);    // matches, but does not open
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERR3D I3D_OpenDataset: failed opening dataset /nowhere/NONE0.dds ( #-15 )\n"),
              std::string::npos);
    // The first and the last occurrence being the same means that the line was printed exactly
    // once.
    EXPECT_EQ(out.find("/nowhere/NONE0.dds ( #-15 )\n"), out.rfind("/nowhere/NONE0.dds ( #-15 )\n"))
        << "only the point (0, 0) opened the invalid records";
    double minX = 1.0, minY = 1.0, maxX = 1.0, maxY = 1.0;
    EXPECT_EQ(I3D_GetDatasetBounds("NONE0", &minX, &minY, &maxX, &maxY, 0), I3D_NOT_INITIALISED);
    InitDdsmgr();
}

TEST(I3DRequests, CameraRequestsAndTheDefaultCallback)
{
    // This is a reference to the shared front-end record, so the position and course written here
    // are what I3D_LinkCameraToBoat reads.
    FrontEndDBase& db = TestFrontEnd();
    db.ship.x = 1141227;
    db.ship.y = 5416633;
    db.courseOverGround = 137.5;
    // A requested pose ends the following of the boat and is stored as given, even far outside the
    // usual range. Linking to the boat turns following on again and at once replaces the request
    // with the ship's position and course.
    I3D_SetCameraPose(-20000000, 300, 45.0f);
    EXPECT_EQ(gI3D.follow, 0);
    EXPECT_EQ(gI3D.requestedX, -20000000);
    EXPECT_EQ(gI3D.requestedY, 300);
    EXPECT_FLOAT_EQ(gI3D.requestedHeading, 45.0f);
    I3D_LinkCameraToBoat();
    EXPECT_EQ(gI3D.follow, 1);
    EXPECT_EQ(gI3D.requestedX, 1141227);
    EXPECT_EQ(gI3D.requestedY, 5416633);
    EXPECT_FLOAT_EQ(gI3D.requestedHeading, 137.5f);

    v3dNeighbours.codedQueues.clear();
    KtxFeqBuffer message{};
    // The keyboard event is reported as handled like the others but is not passed on, which is why
    // it is absent from the list compared below.
    for (int32_t queue : {I3D_QUEUE_ALARM, I3D_QUEUE_KBD, I3D_QUEUE_ANSWER, I3D_QUEUE_MERGE}) {
        int32_t handled = 0;
        EXPECT_EQ(DefaultEventCallback(queue, &message, &handled), 0);
        EXPECT_EQ(handled, 1);
    }
    EXPECT_EQ(v3dNeighbours.codedQueues, (std::vector<int32_t>{I3D_QUEUE_ALARM, I3D_QUEUE_ANSWER, I3D_QUEUE_MERGE}));

    gNav3D.keys[NAV3D_KEY_FORWARD] = 1;
    I3D_StopMoving();  // not initialised: nothing
    EXPECT_EQ(gNav3D.keys[NAV3D_KEY_FORWARD], 1);
    // The flag is raised only around this call. I3D_StopMoving releases every navigation key, but
    // does so only in an initialised view.
    gI3D.initialised = 1;
    I3D_StopMoving();
    gI3D.initialised = 0;
    for (int32_t k = 0; k < NAV3D_KEYS; ++k) {
        EXPECT_EQ(gNav3D.keys[k], 0) << k;
    }
    db = FrontEndDBase{};
}

} // namespace

// Whole 3D runs in a sandbox: the real queues, window toolkit, threads and
// terrain library over a writer dataset of 2 x 2 tiles of 2048 m with the
// writer's conf3D.txt and a height-map file, the front end's doubles. Each
// run is scripted by the periodic callback, which waits until the tiles and
// their textures are in, keeps the frame drawn then, and sends the keys one
// a pass (release of ENTER, press and release of up, press of GOTO). Every
// start lives in a child process of its own (the view's threads never end).
#include "terrain/view3d/3d_main.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/i3d_window.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navwindows.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/tests/child_process.h"
#include "terrain/view3d/tests/run3d_fixture.h"
#include "terrain/view3d/tests/v3d_fixture.h"
#include "terrain/view3d/tests/view3d_neighbours.h"

#include "chart/popup/chart_popups.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_task.h"
#include "tools/sandbox/sandbox_test.h"
#include "ui/wgl_screen.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using run3d_test::kBase;
using run3d_test::kCentreX;
using run3d_test::kCentreY;
constexpr int kWarmUpPasses = 300;

// Passes the picture must stay the same, with every tile and texture in,
// before the keys start.
constexpr int kStillPasses = 5;

// The script of a run, played by the periodic callback.
struct Script {
    std::vector<uint8_t> keys = {V3D_KEY_ENTER_RELEASED, V3D_KEY_UP, V3D_KEY_UP + V3D_KEY_RELEASED, V3D_KEY_GOTO};
    size_t sent = 0;
    int passes = 0;
    int still = 0;  // passes the loaded picture has not changed
    bool pinned = false;  // the screen error set once its first walk ended
    bool forwardSeen = false;
    int64_t framesAtStart = 0;
    std::vector<uint16_t> frame;
};
Script gScript;

// The callback runs before a pass draws: on a slow machine its first call
// comes before the run's first frame, so a frame drawn counts too.
bool settled()
{
    if (gMain3DFramesDrawn <= gScript.framesAtStart) {
        return false;
    }
    return gI3D.placeholder || (gTileResMgr.worldCount == 4 && gTileResMgr.textureQueueCount == 0 &&
                                gRendererGeoDataPtr->vertexCount > 0);
}

// No refinement running: the refiner gives its semaphore back when done,
// and only the loop, whose pass this is, takes it.
bool refinerIdle()
{
    int value = 0;
    return sem_getvalue(&gRefinerReadySem, &value) == 0 && value > 0;
}

int32_t playScript(uint32_t, uint32_t, uint32_t*)
{
    Script& s = gScript;
    ++s.passes;
    s.forwardSeen = s.forwardSeen || gNav3D.keys[NAV3D_KEY_FORWARD] != 0;
    if (s.sent == 0) {
        // The refinement goes on after the last tile came in, and each
        // texture level climbs on its own: the picture is the settled one
        // once it stays the same for a few passes with nothing in the queues
        // and the refiner idle.
        const bool loaded = settled() && refinerIdle();
        const bool same = std::equal(s.frame.begin(), s.frame.end(), gImgBuffer) && !s.frame.empty();
        s.still = loaded && same ? s.still + 1 : 0;
        s.frame.assign(gImgBuffer, gImgBuffer + RENDERER_WIDTH * RENDERER_HEIGHT);
        // Where the screen error settles depends on the refinements made
        // while tiles were still arriving, so on the order they came in.
        // Once that walk has ended, the screen error is set to the loop's
        // start value; the walk does not start again without a new tile or
        // a move, so every run refines the same data at the same error.
        if (!s.pinned && s.still >= kStillPasses) {
            s.pinned = true;
            s.still = 0;
            gScreenError = 6.0f;
            SetScreenError(gScreenError);
        }
        if ((!s.pinned || s.still < kStillPasses) && s.passes < kWarmUpPasses) {
            return 0;
        }
    }
    if (s.sent < s.keys.size()) {
        const KtxMessageOf<KTX_BODY_KBD> key = {1, {s.keys[s.sent], 0, 0, 0}};
        EXPECT_EQ(Frontend_Queues_Send(KTX_Q_KBD, &key), KTX_SUCCESS);
        ++s.sent;
    }
    return 0;
}

struct RunResult {
    int32_t result;
    std::string out, err;
};

RunResult start3D()
{
    gScript = Script{};
    gScript.framesAtStart = gMain3DFramesDrawn;
    I3D_SetPeriodicCallback(playScript, 0);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RunResult run{};
    run.result = I3D_Start3D();
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

int32_t hostRefuses() { return 1; }

size_t countNot(const std::vector<uint16_t>& pixels, uint16_t colour)
{
    return static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), [colour](uint16_t p) { return p != colour; }));
}

class Run3DHarness : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_EQ(run3d_test::WriteCard(root_), "");
        ASSERT_TRUE(std::filesystem::exists(Path(kBase) + "/alps.dds"));
    }

    // The body in a forked child, after the toolkit, queues, progress box
    // and the view started as the front-end task starts them.
    void Isolated(const std::function<void()>& body)
    {
        RunInChild([this, &body] {
            StartFrontEnd();
            body();
        });
    }

    void StartFrontEnd()
    {
        env_.Start();
        v3d_SetClock(nullptr);
        WinVideoMode mode = {240, 320, nullptr};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(Frontend_Queues_Create(), KTX_SUCCESS);
        ASSERT_EQ(OperationInProgress_Init(), KTX_SUCCESS);
        v3dNeighbours = View3DNeighbours{};
        v3dNeighbours.datasets = {"alps"};
        db_ = &TestFrontEnd();
        db_->fixStatus = FE_FIX_NONE;
        gI3DHostRefusesRealTime = hostRefuses;
    }

    static void Init()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int32_t r = I3D_Init(kBase);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(r, 0) << out << err;
    }

    // The run's last frame as a picture of the test output, for looking at.
    static void Save(const std::string& name)
    {
        Rgb565Image image{RENDERER_WIDTH, RENDERER_HEIGHT, gScript.frame};
        const std::filesystem::path path = std::filesystem::path(k5_TestOutputDir()) / "run3d" / (name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(scr_WritePng(image, path.string()));
    }

    V3DEnvironment env_;
    FrontEndDBase* db_ = nullptr;
};

TEST_F(Run3DHarness, NoRunBeforeTheViewStartedOrWithoutDatasets)
{
    Isolated([this] {
        RunResult run = start3D();
        EXPECT_EQ(run.result, -1);
        EXPECT_NE(run.err.find("I3D_Init must have been called, before I3D_Go3D\n"), std::string::npos) << run.err;
        EXPECT_EQ(I3D_Go3D("alps"), -1);
        Init();
        v3dNeighbours.datasets.clear();
        run = start3D();
        EXPECT_EQ(run.result, I3D_NO_DATASETS);
        EXPECT_NE(run.err.find("I3D_Start3D there are no dds on CF -28\n"), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("*** MAIN3D ***"), std::string::npos) << "the loop is not entered";
        EXPECT_EQ(gScript.passes, 0);
    });
}

TEST_F(Run3DHarness, ARunInEachTextureModeDrawsTheDatasetAndEndsOnGoto)
{
    Isolated([this] {
        Init();
        // Every run starts as the first: the dataset opened anew and the
        // camera as the view's start left it. A run leaves the camera where
        // its key moved it in the time the key was held, and the heights
        // it loaded under it: the next start would place the camera over
        // those, as many milliseconds on as a loaded machine took.
        const Nav3DState camera = gNav3D;
        struct Mode {
            int32_t texture;
            const char* name;
        };
        std::vector<std::vector<uint16_t>> frames;
        for (const Mode m : {Mode{1, "heights"}, Mode{2, "contours"}, Mode{3, "topdown"}}) {
            SCOPED_TRACE(m.name);
            I3D_CloseDataset();
            gNav3D = camera;
            v3dNeighbours.textureMode = m.texture;
            gMain3DKeyMode = 0;
            I3D_SetCameraPose(kCentreX + 300, kCentreY + 300, 30.0f);
            const RunResult run = start3D();
            ASSERT_EQ(run.result, 0) << run.out << run.err;
            EXPECT_NE(run.err.find("Open, because inside a tile of dds: alps \n"), std::string::npos) << run.err;
            EXPECT_NE(run.out.find("\n *** MAIN3D ***\n\n"), std::string::npos);
            EXPECT_EQ(gScript.sent, gScript.keys.size()) << "settled after " << gScript.passes << " passes";
            EXPECT_TRUE(gScript.pinned) << "the first walk of the screen error ended";
            EXPECT_EQ(gScript.still, kStillPasses) << "the picture still before the keys";
            EXPECT_EQ(gMain3DKeyMode, 1) << "ENTER's release";
            EXPECT_TRUE(gScript.forwardSeen) << "up in key mode 1 moves forward";
            EXPECT_EQ(gNav3D.keys[NAV3D_KEY_FORWARD], 0) << "and its release stopped it";
            EXPECT_EQ(gI3D.placeholder, 0);
            EXPECT_STREQ(gI3D.currentDataset, "alps");
            EXPECT_EQ(gTileResMgr.textureType, m.texture == 3 ? TXT_TYPE_FILE : TXT_TYPE_EMBEDDED);
            EXPECT_EQ(gTileResMgr.positionX, MAIN3D_NOWHERE) << "the request area moved away at the end";
            EXPECT_GT(countNot(gScript.frame, RENDERER_BACKGROUND), size_t{RENDERER_WIDTH * RENDERER_HEIGHT / 4})
                << "terrain drawn";
            Save(m.name);
            scr_CompareWithReference(Rgb565Image{RENDERER_WIDTH, RENDERER_HEIGHT, gScript.frame},
                                     (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() /
                                      "view3d/tests/reference" / (std::string("run3d_") + m.name + ".png"))
                                         .string(),
                                     std::string("run3d_") + m.name);
            frames.push_back(gScript.frame);
        }
        // Each mode colours the terrain its own way.
        for (size_t a = 0; a < frames.size(); ++a) {
            for (size_t b = a + 1; b < frames.size(); ++b) {
                size_t differing = 0;
                for (size_t i = 0; i < frames[a].size() && i < frames[b].size(); ++i) {
                    differing += frames[a][i] != frames[b][i];
                }
                EXPECT_GT(differing, frames[a].size() / 4) << "modes " << a + 1 << " and " << b + 1;
            }
        }
        EXPECT_EQ(ktx_IsFatal(I3D_PlatformStatus(0)), false);
    });
}

TEST_F(Run3DHarness, OutsideEveryDatasetThePlaceholderCarriesBoatCompassAndWindow)
{
    Isolated([this] {
        Init();
        db_->fixStatus = FE_FIX_OK;
        db_->ship.x = kCentreX + 200000;
        db_->ship.y = kCentreY;
        db_->courseOverGround = 45.0;
        v3dNeighbours.bottomArea = 60;
        I3D_LinkCameraToBoat();
        const RunResult run = start3D();
        ASSERT_EQ(run.result, 0) << run.out << run.err;
        EXPECT_NE(run.err.find("Out of dds, opening: DUMMY\n"), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("Dummy dataset ORIGIN: 1341227 5416633 \n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("OUT__OF__DATASET  -  showing outDDS dialog\n"), std::string::npos);
        EXPECT_NE(run.out.find("OUT__OF__DATASET  -  hiding outDDS dialog\n"), std::string::npos)
            << "hidden at the end";
        EXPECT_EQ(gI3D.placeholder, 1);
        EXPECT_EQ(gI3D.outOfDds.noticeShown, 0);
        EXPECT_EQ(gBarca.position.x, 0) << "the boat at the origin";
        // The generic window opened below the picture with the fix, closed at the end.
        std::vector<std::string> opened;
        for (const std::string& c : v3dNeighbours.windowCalls) {
            if (c.rfind("open", 0) == 0 || c.rfind("close", 0) == 0) {
                opened.push_back(c);
            }
        }
        EXPECT_EQ(opened, (std::vector<std::string>{"open generic", "close generic"}));
        EXPECT_GT(v3dNeighbours.tracks, 0) << "the boat moved to its place: track and trip follow";
        Rgb565Image actual{RENDERER_WIDTH, RENDERER_HEIGHT, gScript.frame};
        scr_CompareWithReference(actual,
                                 (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() /
                                  "view3d/tests/reference/run3d_dummy.png")
                                     .string(),
                                 "run3d_dummy");
    });
}

} // namespace

// A run of a named dataset that does not follow the boat puts the free
// camera at the requested place looking along the requested heading, 80
// angle units below the horizon, whatever the boat's course.
TEST_F(Run3DHarness, ANamedRunWithoutFollowingLooksAlongTheRequestedHeading)
{
    Isolated([this] {
        Init();
        run3d_test::ExpectANamedRunAtTheRequestedPose(db_, 8112);
    });
}

namespace {

// The boat sails into the dataset while the placeholder stands: the next
// out-of-dataset check (every 3 s) opens the dataset under it.
int32_t sailIn(uint32_t, uint32_t, uint32_t*)
{
    FrontEndDBase& db = TestFrontEnd();
    ++gScript.passes;
    if (gScript.passes == 2) {
        db.ship.x = kCentreX + 300;
        db.ship.y = kCentreY + 300;
    }
    if (gScript.sent == 0 && (!gI3D.placeholder || gScript.passes > 120)) {
        const KtxMessageOf<KTX_BODY_KBD> key = {1, {V3D_KEY_GOTO, 0, 0, 0}};
        EXPECT_EQ(Frontend_Queues_Send(KTX_Q_KBD, &key), KTX_SUCCESS);
        gScript.sent = 1;
    }
    return 0;
}

// The card leaves: the run ends before the next message is read.
std::string gCardId;
int32_t removeCard(uint32_t, uint32_t, uint32_t*)
{
    if (++gScript.passes == 3) {
        std::filesystem::remove(gCardId);
        const KtxMessageOf<KTX_BODY_KBD> key = {1, {V3D_KEY_ENTER_RELEASED, 0, 0, 0}};
        EXPECT_EQ(Frontend_Queues_Send(KTX_Q_KBD, &key), KTX_SUCCESS);
    }
    return gScript.passes > 100 ? 1 : 0;
}

} // namespace

TEST_F(Run3DHarness, TheOutOfDatasetCheckOpensTheDatasetTheBoatReaches)
{
    Isolated([this] {
        Init();
        db_->fixStatus = FE_FIX_OK;
        db_->ship.x = kCentreX + 200000;
        db_->ship.y = kCentreY;
        I3D_LinkCameraToBoat();
        gScript = Script{};
        I3D_SetPeriodicCallback(sailIn, 0);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int32_t result = I3D_Start3D();
        const std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(result, 0);
        EXPECT_EQ(gI3D.placeholder, 0) << "opened after " << gScript.passes << " passes";
        EXPECT_STREQ(gI3D.currentDataset, "alps");
        EXPECT_NE(out.find("Found a valid dds alps\n"), std::string::npos);
        EXPECT_NE(out.find("OUT__OF__DATASET  -  hiding outDDS dialog\n"), std::string::npos);
        EXPECT_EQ(gBarca.position.x, (kCentreX + 300 - gI3D.originX) * 8) << "the boat in the new origin";
    });
}

TEST_F(Run3DHarness, RemovingTheCardEndsTheRunBeforeTheNextMessage)
{
    gCardId = Path("/sys/block/mmcblk0/device/cid");
    Isolated([this] {
        Init();
        I3D_SetCameraPose(kCentreX + 300, kCentreY + 300, 0.0f);
        gScript = Script{};
        gMain3DKeyMode = 0;
        I3D_SetPeriodicCallback(removeCard, 0);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int32_t result = I3D_Start3D();
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 0);
        EXPECT_EQ(gScript.passes, 4) << "the pass after the card left reads no message";
        EXPECT_EQ(gMain3DKeyMode, 0) << "the key sent after it stays unread";
        EXPECT_EQ(FEQ_GetNumberOfMessages(KTX_Q_KBD), 1u);
    });
}

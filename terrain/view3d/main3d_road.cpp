// The road program's 3D loop: a thread of its own that waits to be started,
// takes the queued commands and the data the road program handed over,
// refines and streams tiles, draws into the view's own frame only once the
// previous frame was shown (then posts the frame notice), paces itself by
// the split-screen status and pauses at the end of a pass when asked.
#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/ddsmgr.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"
#include "terrain/view3d/view3d_road_neighbours.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sched.h>
#include <unistd.h>

// State that lasts from pass to pass. Main3DRoadBegin resets the drawing and refining part, while
// fieldOfViewSet outlasts a pause.
Main3DRoadState gMain3DRoad;
int64_t gMain3DFramesDrawn = 0;

namespace {

constexpr int32_t kError = 1;
constexpr int32_t kTextureModeTopDown = 3;
constexpr int32_t kForegroundPauseMin = 6;
constexpr int32_t kForegroundPauseMax = 80;
constexpr int32_t kIdlePriority = 25;

// The camera motion's key flags by command flag number 1-12.
constexpr int32_t kKeyOfFlag[13] = {-1,
                                    NAV3D_KEY_ZOOM_IN,
                                    NAV3D_KEY_ZOOM_OUT,
                                    NAV3D_KEY_FORWARD,
                                    NAV3D_KEY_BACK,
                                    NAV3D_KEY_LEFT,
                                    NAV3D_KEY_RIGHT,
                                    NAV3D_KEY_RAISE,
                                    NAV3D_KEY_LOWER,
                                    NAV3D_KEY_TURN_LEFT,
                                    NAV3D_KEY_TURN_RIGHT,
                                    NAV3D_KEY_TILT_UP,
                                    NAV3D_KEY_TILT_DOWN};

// Numbers outside 1 to 12 give -1, which Apply takes as no key, so such an argument does not index
// the key arrays.
int32_t KeyOfFlag(int32_t flag) { return flag >= 1 && flag <= 12 ? kKeyOfFlag[flag] : -1; }

// bit is a mask and not a position: Apply passes the values 1 and 2.
void SetSignBit(int32_t bit, int32_t on)
{
    const int32_t visible = GetVisibleNavSigns();
    SetVisibleNavSigns(on ? (visible | bit) : (visible & ~bit));
}

void Apply(const M3DCommand& c)
{
    const int32_t key = KeyOfFlag(c.argument);
    switch (c.command) {
    case M3D_CMD_SET_KEY:
    case M3D_CMD_CLEAR_KEY:
        if (key >= 0) {
            gNav3D.keys[key] = c.command == M3D_CMD_SET_KEY ? 1 : 0;
        }
        break;
    case M3D_CMD_STEP_KEY:
        if (key >= 0) {
            // Steps add up until Nav3DUpdatePose takes them, so three step commands in one pass
            // move three step lengths.
            ++gNav3D.steps[key];
        }
        break;
    case M3D_CMD_LINK_TO_BOAT:
        if (gNav3D.mode != NAV3D_MODE_LINKED) {
            SetNav3DMode(NAV3D_MODE_LINKED);
        }
        break;
    case M3D_CMD_SIGNS_BIT1: SetSignBit(2, c.argument); break;
    case M3D_CMD_SIGNS_BIT0: SetSignBit(1, c.argument); break;
    default: break;
    }
}

// Every waiting command, without waiting: 1 when there was one.
int32_t TakeCommands()
{
    int32_t any = 0;
    M3DCommand c;
    while (M3DQueue_TryReceive(&gM3DQueue, &c)) {
        Apply(c);
        // Any command, even one that Apply ignores, counts as a change and so asks for a frame.
        any = 1;
    }
    return any;
}

// The terrain height under a boat with a fix, when its terrain is loaded:
// the icon's height, with its height information.
int32_t BoatHeight(int32_t x, int32_t z, int32_t fix)
{
    float height = 0.0f;
    float depth = 0.0f;
    int32_t tile = 0;
    // Without a fix, a real dataset or a height from GetZValue the boat keeps its last height, and
    // heightValid and waterDepth stay as they were. Eight world units make one of the library's,
    // and z runs the other way: x = 800, z = -1600 asks at (100, 200).
    if (!fix || gI3D.placeholder || !DatasetIsOpen() || GetZValue(x / 8, -(z / 8), 1, &height, &depth, &tile) != 1) {
        return gBarca.position.y;
    }
    gBarca.heightValid = 1;
    gBarca.waterDepth = depth;
    // Back to world units, with the exaggeration: height 10 and depth 2 at an exaggeration of 1.5
    // give 12 * 1.5 * 8 = 144.
    return v3d_NearestF((height + depth) * GetVerticalExageration() * 8.0f);
}

// The terrain library's field of view from the frame's, once.
void SetFieldOfViewOnce()
{
    if (gMain3DRoad.fieldOfViewSet) {
        return;
    }
    // Copied under the mutex so that width, height and angle belong to one moment, and the library
    // is called without holding it.
    pthread_mutex_lock(&gI3DControl.frameMutex);
    const I3DFrame f = gI3DControl.frame;
    pthread_mutex_unlock(&gI3DControl.frameMutex);
    // The first angle grows with the frame's shape: fov 30 in a frame of 800 x 400 passes 60, 34
    // and 800.
    SetFieldOfViewParams(f.fov * static_cast<float>(f.width) / static_cast<float>(f.height), f.fov + 4.0f, f.width);
    gMain3DRoad.fieldOfViewSet = 1;
}

constexpr Main3DStreamLimits kLimits = {MAIN3D_ROAD_MOVING_TEXTURE_MS, MAIN3D_ROAD_BLOCKS_KEPT};

// The frame, when one is wanted and the previous one was shown: 1 drawn.
int32_t DrawWhenShown(int32_t wanted)
{
    Main3DRoadState& s = gMain3DRoad;
    // A wish for a frame is kept until it can be met: when the last frame is not yet shown,
    // drawPending stays set and a later pass draws even if nothing new has changed.
    s.drawPending |= wanted;
    int32_t drawn = 0;
    pthread_mutex_lock(&gI3DControl.frameMutex);
    // The test, the drawing and the clearing of shown share one hold of frameMutex, so its other
    // holders see the frame either before or after the drawing, not halfway.
    if (s.drawPending && gI3DControl.frame.shown) {
        RendererPerFrameOps(s.fix, 0);
        gI3DControl.frame.shown = 0;
        s.drawPending = 0;
        drawn = 1;
    }
    pthread_mutex_unlock(&gI3DControl.frameMutex);
    // The notice goes out after frameMutex is released, so frame_ready does not run with it held.
    if (drawn) {
        ++gMain3DFramesDrawn;
        frame_ready(0);
    }
    return drawn;
}

void SetBackgroundPriorities(int32_t refiner, int32_t loader)
{
    // The two calls are joined by ||, so the loader's priority is set only when the refiner's call
    // succeeded. A failure is logged and the loop goes on.
    if (gI3DSetThreadPriority(gI3DControl.refinerTid, SCHED_RR, refiner) != 0 ||
        gI3DSetThreadPriority(gI3DControl.loaderTid, SCHED_RR, loader) != 0) {
        I3D_Log(kError, "ERR3D main3d - SetRefinerTxtldPriority failed\n");
    }
}

void SleepMs(int64_t ms)
{
    // A negative time would become a huge unsigned one in the cast, so it is skipped along with
    // zero.
    if (ms > 0) {
        usleep(static_cast<useconds_t>(ms * 1000));
    }
}

// The pause a hide asked for: streaming stopped, the link file closed, Idle
// priorities, then waiting for the next start.
void Pause()
{
    Main3DStopStreaming();
    ToggleOutOfDDSWindow(0);
    I3D_CloseTextureLinkFile();
    gI3DSetThreadPriority(gI3DControl.loopTid, SCHED_RR, kIdlePriority);
    SetBackgroundPriorities(kIdlePriority, kIdlePriority);
    // Posted only after streaming has stopped and the priorities are lowered, so whoever waits on
    // pausedSem finds that work done.
    sem_post(&gI3DControl.pausedSem);
    // A signal handler can end sem_wait early; EINTR alone is waited out again.
    while (sem_wait(&gI3DControl.startSem) != 0 && errno == EINTR) {
    }
    // Begins anew so that the first pass after the pause wants a frame, and the texture timing
    // does not count the paused time.
    Main3DRoadBegin();
}

} // namespace

void Main3DAdjustScreenError(int32_t vertices, int32_t* refineNeeded, float* lastChange, float* before)
{
    Main3DStepScreenError(vertices, MAIN3D_ROAD_FULL_STEP_VERTICES, refineNeeded, lastChange, before);
}

void I3D_ApplyRoute(const I3DHandOver& data)
{
    if (data.routeChanged) {
        TreVertex points[ROUTE3D_POINTS];
        // The count is brought into range so that the loop stays inside points. An empty route is
        // still passed on, with a count of 0, and each point takes the same gRouteHeight.
        const int32_t n = std::clamp(data.routeCount, 0, ROUTE3D_POINTS);
        for (int32_t i = 0; i < n; ++i) {
            points[i] = {I3D_WorldX(data.route[i][0]), gRouteHeight, I3D_WorldZ(data.route[i][1])};
        }
        R3DSetRoute(points, n);
    }
    // Comes after the route, so when both changed in one hand-over the target is set on the new
    // route. A target of -1 means none: only the status changes, and R3DSetTarget is not called.
    if (data.targetChanged) {
        std::printf("GetCurrentRoute Db3dGetTargetWaypoint: %d \n", data.target);
        if (data.target == -1) {
            R3DSetStatus(0);
        } else {
            R3DSetTarget(data.target);
            R3DSetStatus(ROUTE3D_NAVIGATING);
        }
    }
}

// The road form of the out-of-dataset check: the texture type follows the
// handed-over texture mode, the boat the handed-over position.
void CheckOutOfDDS(int32_t x, int32_t y)
{
    char name[DDS_NAME_SIZE] = "";
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    if (!Main3DFindOtherDataset(x, y, name, &cameraX, &cameraY)) {
        return;
    }
    // Streaming stops before the dataset under it is exchanged.
    Main3DStopStreaming();
    const int32_t opened = I3D_OpenDataset(name);
    TileResMgr_SetTextureType(gMain3DRoad.textureMode == kTextureModeTopDown ? TXT_TYPE_FILE : TXT_TYPE_EMBEDDED);
    if (opened == 0) {
        gI3D.placeholder = 0;
        ToggleOutOfDDSWindow(0);
    } else {
        I3D_Log(kError, "ERR3D CheckOutOfDDS: failed I3D_OpenDataset(%s). #%d \n", name, opened);
        // While placeholder is set, Main3DRoadPass does not refine and BoatHeight does not ask the
        // terrain.
        gI3D.placeholder = 1;
    }
    if (gConfigData[CONF3D_USE_TPG].intValue && I3D_OpenTextureLinkFile(name) != 0) {
        I3D_Log(kError, "Warn3D: failed I3D_OpenTextureLinkFile(%s). \n", name);
    }
    // The boat's position is read again because x and y may be the camera's: Main3DRoadPass passes
    // those when the camera is not linked or there is no fix.
    int32_t boatX = 0;
    int32_t boatY = 0;
    I3D_BoatPosition(&boatX, &boatY);
    Main3DPlaceAfterDatasetChange(boatX, boatY, cameraX, cameraY);
}

void Main3DRoadBegin()
{
    Main3DRoadState& s = gMain3DRoad;
    s.firstPass = 1;
    s.drawPending = 0;
    // Everything is cleared first, then the two fields that must not start at zero are filled from
    // the present error and clock.
    s.refine = {};
    s.refine.errorBeforeAdjust = gScreenError;
    s.refine.lastTextureUpdate = v3d_Milliseconds();
}

// Takes input first, then moves the boat, the camera and the terrain, and draws last, so a command
// shows its effect in the same pass. changed gathers the reasons for a frame on the way. It runs
// under the pass lock and returns 1 when a frame was drawn.
int32_t Main3DRoadPass()
{
    Main3DRoadState& s = gMain3DRoad;
    int32_t changed = TakeCommands();

    I3DHandOver data;
    I3D_TakeHandOver(&data);
    const int32_t fix = data.fix ? 1 : 0;
    changed |= fix != s.fix;
    s.fix = fix;
    s.textureMode = data.textureMode;
    const int32_t x = I3D_WorldX(data.x);
    const int32_t z = I3D_WorldZ(data.y);
    // Saved before BarcaUpdatePos is called, because BoatHeight in its argument list may set
    // heightValid; the comparison below needs the old value.
    const int32_t heightValid = gBarca.heightValid;
    const float previousHeading = gBarca.heading;
    BarcaChange change{};
    BarcaUpdatePos(x, BoatHeight(x, z, fix), z, data.heading, fix, &change);
    changed |= change.dx != 0 || change.dy != 0 || change.dz != 0 || gBarca.heading != previousHeading ||
               gBarca.heightValid != heightValid;
    // Before Nav3DUpdatePose, so that what the boat changes about the camera counts in this pass.
    I3D_BoatToCamera();
    const int32_t moved = Nav3DUpdatePose();

    UpdateTextModeAndHMap(data);
    I3D_ApplyRoute(data);
    changed |= data.textureModeChanged | data.safetyChanged | data.routeChanged | data.targetChanged;
    // Added to the flag and not assigned, so a need left over from an earlier pass is not lost.
    s.refine.refineNeeded |= moved;

    // Checked once a period: by the boat's position when the camera is linked and there is a fix,
    // otherwise by the camera's own. The timer is restarted after the check, so the next period
    // begins at its end.
    if (Main3DOutOfDdsElapsed() > gI3D.outOfDds.period) {
        if (fix && gNav3D.mode == NAV3D_MODE_LINKED) {
            CheckOutOfDDS(static_cast<int32_t>(I3D_WrapMercatorX(data.x)), data.y);
        } else {
            int32_t cameraX = 0;
            int32_t cameraY = 0;
            I3D_CameraMercator(&cameraX, &cameraY);
            CheckOutOfDDS(cameraX, cameraY);
        }
        Main3DRestartOutOfDdsTimer();
    }

    int32_t tiles = 0;
    int32_t textures = 0;
    // sem_trywait takes the refiner's mark only when it is there, so the pass does not wait for
    // the refiner. With placeholder set the mark is left for a later pass.
    if (!gI3D.placeholder && sem_trywait(&gRefinerReadySem) == 0) {
        SetFieldOfViewOnce();
        changed |= Main3DRefineAndStream(s.refine, kLimits, moved, &tiles, &textures);
    }
    const int32_t wanted = s.firstPass || changed || moved || tiles || textures;
    s.firstPass = 0;
    return DrawWhenShown(wanted);
}

void Main3DRoadPace(int64_t duration)
{
    int32_t status = I3D_SPLIT_IDLE;
    {
        I3DPassLock pass;  // a show sets it
        status = gI3DControl.splitStatus;
    }
    const I3DSplitPriorities p = I3D_SplitPriorities(status);
    // An active priority of 0 means no pacing: neither sleeps nor priority changes.
    if (p.active == 0) {
        return;
    }
    const int64_t slack = std::max<int64_t>(0, MAIN3D_PASS_MS - duration);
    // The refiner has the active priority in the first, shorter sleep and the loader in the
    // second. A slack of 40 ms sleeps 16 and then 50 ms; a pass that overran has slack 0 and still
    // sleeps 6 and 20.
    SetBackgroundPriorities(p.active, p.inactive);
    SleepMs(slack / 4 + 6);
    SetBackgroundPriorities(p.inactive, p.active);
    SleepMs(3 * slack / 4 + 20);
    if (status != I3D_SPLIT_FOREGROUND) {
        return;
    }
    // In the foreground a third sleep follows with both threads at the idle priority: a pass of
    // 100 ms and a factor of 0.5 give 50 ms, held between 6 and 80.
    float factor = 0.0f;
    get_3d_pause_factor(0, &factor);
    SetBackgroundPriorities(kIdlePriority, kIdlePriority);
    SleepMs(std::clamp<int64_t>(static_cast<int64_t>(static_cast<float>(duration) * factor), kForegroundPauseMin,
                                kForegroundPauseMax));
    SetBackgroundPriorities(p.active, p.inactive);
}

void* Main3DRoadThread(void*)
{
    while (sem_wait(&gI3DControl.startSem) != 0 && errno == EINTR) {
    }
    Main3DRoadBegin();
    for (;;) {
        const int64_t start = v3d_Milliseconds();
        {
            // Held for the pass alone. Main3DRoadPace takes this lock itself for a moment, and the
            // sleeps and the pause must not keep others out.
            I3DPassLock pass;
            Main3DRoadPass();
        }
        Main3DRoadPace(v3d_Milliseconds() - start);
        // One semaphore serves both ways: a first post starts the loop, a post found here between
        // passes asks for the pause, and the next one ends the pause inside Pause.
        if (sem_trywait(&gI3DControl.startSem) == 0) {
            Pause();
        }
    }
    return nullptr;
}

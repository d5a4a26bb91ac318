/*
 * Runs the 3D view from start to exit in the front-end task. Each pass of main3d drains the
 * message queue, moves the boat and then the camera, looks for another dataset when a timer has
 * run out, lets the refiner's results in if they are ready, and draws only when something asks for
 * a frame. The pass ends in two sleeps with the background priorities swapped between them. Key
 * handler, event callback and periodic callback end the run by clearing gMain3DLoop, which the
 * loop tests at the top of a pass. Every dataset change goes through CheckOutOfDDS, which halts
 * streaming before it opens anything.
 */
#include "terrain/view3d/3d_main.h"

#include "chart/cfa.h"
#include "chart/chart_frontend.h"
#include "platform/handle_error.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/ddsmgr.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/i3d_window.h"
#include "terrain/view3d/mt_lib.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/navwindows.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"
#include "terrain/view3d/view3d_edition.h"
#include "terrain/view3d/view3d_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int32_t gMain3DLoop = 0;
int32_t gMain3DFixPresent = 0;
int32_t gMain3DKeyMode = 0;
int64_t gMain3DFramesDrawn = 0;

namespace {

// The frame-rate counter.
struct FpsRecord {
    // Runs from the start of main3d; previous is this watch's reading at the last printed line, so
    // their difference is the time the counted frames took.
    Stopwatch timer;
    int64_t previous;
    int32_t frames;
    int32_t refinements;
};
FpsRecord fps;

// A stopped watch gives only its accumulated time; a running one adds the time since its start.
int64_t watchElapsed(const Stopwatch& w) { return w.accumulated + (w.running ? v3d_Milliseconds() - w.start : 0); }

// Needed whenever the key table changes: a key pressed under one table sets a flag that its
// release under another table would not clear, so the motion would go on.
void clearKeys() { std::memset(gNav3D.keys, 0, sizeof gNav3D.keys); }

// The key flags of the eight direction keys by key table: up, down, left
// and right, each pressed alone or with a neighbour.
constexpr int kNone = -1;
struct DirectionKeys {
    int up, down, left, right;
};
// Indexed through the edition's keyTables, not by the key mode itself: the first row tilts and
// turns, the second moves, the third raises, lowers and turns.
constexpr DirectionKeys kTables[3] = {
    {NAV3D_KEY_TILT_UP, NAV3D_KEY_TILT_DOWN, NAV3D_KEY_TURN_LEFT, NAV3D_KEY_TURN_RIGHT},
    {NAV3D_KEY_FORWARD, NAV3D_KEY_BACK, NAV3D_KEY_LEFT, NAV3D_KEY_RIGHT},
    {NAV3D_KEY_RAISE, NAV3D_KEY_LOWER, NAV3D_KEY_TURN_LEFT, NAV3D_KEY_TURN_RIGHT},
};

// The flags a key sets: 0 no flag, else up to two.
int keyFlags(uint8_t key, int flags[2])
{
    // Two look-ups: the key mode picks an entry of the edition's list, and that entry picks the
    // row. The modulo keeps the mode within the three entries.
    const DirectionKeys& t = kTables[gView3DEdition.keyTables[gMain3DKeyMode % 3]];
    int a = kNone;
    int b = kNone;
    switch (key) {
    case V3D_KEY_UP: a = t.up; break;
    case V3D_KEY_DOWN: a = t.down; break;
    case V3D_KEY_LEFT: a = t.left; break;
    case V3D_KEY_RIGHT: a = t.right; break;
    case V3D_KEY_UP_RIGHT: a = t.up, b = t.right; break;
    case V3D_KEY_DOWN_RIGHT: a = t.down, b = t.right; break;
    case V3D_KEY_UP_LEFT: a = t.up, b = t.left; break;
    case V3D_KEY_DOWN_LEFT: a = t.down, b = t.left; break;
    case V3D_KEY_ZOOM_IN: a = NAV3D_KEY_ZOOM_IN; break;
    case V3D_KEY_ZOOM_OUT: a = NAV3D_KEY_ZOOM_OUT; break;
    // An unknown key leaves flags untouched, so the caller may read them only up to the returned
    // count.
    default: return 0;
    }
    flags[0] = a;
    flags[1] = b;
    return b == kNone ? 1 : 2;
}

// The pass state of a run: the refinement's, and what asks for a frame.
struct PassState : Main3DRefineState {
    int32_t redrawWanted = 0;
    int32_t forceDraw = 1;
};

constexpr Main3DStreamLimits kLimits = {MAIN3D_TEXTURE_MS, MAIN3D_BLOCKS_KEPT};

// Steps with the ready semaphore held; tiles and textures arrived.
void refineAndStream(PassState& s, int32_t moved, int32_t* tiles, int32_t* textures)
{
    // A return of 1 means a new mesh is now in the renderer's buffer, which must be drawn even if
    // neither boat nor camera moved.
    if (Main3DRefineAndStream(s, kLimits, moved, tiles, textures)) {
        ++fps.refinements;
        s.redrawWanted = 1;
    }
}

// One frame into the window: 0 or the first fatal code.
KtxStatus drawFrame(int32_t bottomArea)
{
    // The per-frame settings and the navigation windows are brought up to date before the refresh
    // that shows them. After a fatal status the remaining window calls are skipped; a non-fatal
    // one is turned into success, so main3d has to test for fatal codes only.
    RendererPerFrameOps(gMain3DFixPresent, bottomArea);
    NavWinRefresh(gI3D.frontEnd);
    KtxStatus r = Focus3DWindow();
    if (!ktx_IsFatal(r)) {
        r = WN_CHSetRefreshMode(&Win3D, 1);
    }
    if (!ktx_IsFatal(r)) {
        r = WN_CHRefresh(&Win3D, &scrfull);
    }
    return ktx_IsFatal(r) ? r : KTX_SUCCESS;
}

// The message phase: 1 while the run goes on.
void receiveMessages()
{
    while (gMain3DLoop) {
        // Tested before each message, so the run ends at once and messages still queued stay
        // unread.
        if (!cfa_IsPresent()) {
            gMain3DLoop = 0;
            break;
        }
        int queue = 0;
        KtxFeqBuffer message{};
        const KtxStatus r = Frontend_Queues_Receive(&queue, &message, 0);
        if (r == KTX_NOT_AVAILABLE || r == KTX_FEQ_NO_MESSAGE) {
            break;
        }
        if (r != KTX_SUCCESS) {
            // An error is reported and the next message is tried; only an empty queue or a cleared
            // loop flag ends the phase.
            Handle_Error(r);
            continue;
        }
        int32_t handled = 0;
        // An answer of 1 ends the run, 0 leaves a key to the view, and another value keeps the key
        // from HandleKeyBoard. Route alarms are handled whatever the answer, even in the pass that
        // ends the run.
        const int32_t answer = gI3D.eventCallback ? gI3D.eventCallback(queue, &message, &handled) : 0;
        if (answer == 1) {
            gMain3DLoop = 0;
        }
        if (queue == I3D_QUEUE_KBD && answer == 0) {
            HandleKeyBoard(&message);
        } else if (queue == I3D_QUEUE_ALARM) {
            HandleRouteAlarm(&message);
        }
    }
}

} // namespace

void ConvertBoatFixToDds(const FrontEndDBase* db, int32_t* x, int32_t* z)
{
    *x = I3D_WorldX(db->ship.x);
    *z = I3D_WorldZ(db->ship.y);
}

// Expands 5-6-5 bits to three bytes, red first. The low bits stay zero, so 0xFFFF becomes 248,
// 252, 248 and not 255 each.
void Convert16BitToRGB(uint16_t colour, uint8_t* rgb)
{
    rgb[0] = static_cast<uint8_t>((colour >> 11) << 3);
    rgb[1] = static_cast<uint8_t>((colour >> 3) & 0xFC);
    rgb[2] = static_cast<uint8_t>((colour << 3) & 0xFF);
}

void HandleKeyBoard(const KtxFeqBuffer* message)
{
    const uint8_t code = message->body[0];
    int flags[2] = {kNone, kNone};
    const bool released = code >= V3D_KEY_RELEASED;
    // The release code is brought back to its press code first: 200 - 128 = 72, the up key, so
    // both events find the same flags.
    const int n = keyFlags(static_cast<uint8_t>(released ? code - V3D_KEY_RELEASED : code), flags);
    if (n > 0 && !(code == V3D_KEY_ENTER_RELEASED)) {
        for (int i = 0; i < n; ++i) {
            // Flags hold a state, not an event: they stay 1 until the release. A diagonal key
            // writes both of its flags, so up-right (22) sets two and its release (150) clears the
            // same two.
            gNav3D.keys[flags[i]] = released ? 0 : 1;
        }
        return;
    }
    if (code == V3D_KEY_ENTER_RELEASED) {
        // Steps 0, 1, 2 and back to 0 on the release; held flags belong to the old table and are
        // cleared with it.
        gMain3DKeyMode = (gMain3DKeyMode + 1) % 3;
        clearKeys();
    } else if (code == V3D_KEY_GOTO) {
        gMain3DLoop = 0;
    } else if (code == V3D_KEY_PAGE) {
        // The page key either leaves the view or links the camera to the boat. In free mode the
        // fix decides: without one the run ends. In the other modes an untouched placement ends
        // the run, and a changed one is linked again. The key mode goes back to 0 except when free
        // mode turns into linked mode.
        if (gNav3D.mode == NAV3D_MODE_FREE) {
            if (!gMain3DFixPresent) {
                gMain3DKeyMode = 0;
                gMain3DLoop = 0;
                clearKeys();
            } else {
                SetNav3DMode(NAV3D_MODE_LINKED);
            }
        } else {
            gMain3DKeyMode = 0;
            if (gNav3D.placementUntouched == 1) {
                gMain3DLoop = 0;
                clearKeys();
            } else {
                SetNav3DMode(NAV3D_MODE_LINKED);
            }
        }
    }
}

void CheckOutOfDDS(int32_t x, int32_t y)
{
    char name[DDS_NAME_SIZE] = "";
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    // Nothing is touched unless another dataset was found; the search itself shows or hides the
    // notice.
    if (!Main3DFindOtherDataset(x, y, name, &cameraX, &cameraY)) {
        return;
    }
    // Must come before the open: it waits for the running refinement and empties the load queues,
    // so neither works on the dataset being replaced.
    Main3DStopStreaming();
    const int32_t opened = I3D_OpenDataset(name);
    const FrontEndDBase* db = gI3D.frontEnd ? gI3D.frontEnd : fe_GetFrontendDB();
    TileResMgr_SetTextureType(fe_PCONST_Get3DTextureMode(db->settings) == 3 ? TXT_TYPE_FILE : TXT_TYPE_EMBEDDED);
    if (opened == 0) {
        gI3D.placeholder = 0;
        ToggleOutOfDDSWindow(0);
    } else {
        std::fprintf(stderr, "ERR3D CheckOutOfDDS: failed I3D_OpenDataset(%s). #%d \n", name, opened);
        // While the placeholder is set, main3d takes no refinement step and terrain heights read
        // as 0.
        gI3D.placeholder = 1;
    }
    // A missing texture link file gives only a warning; the view goes on with the opened dataset.
    if (gConfigData[CONF3D_USE_TPG].intValue && I3D_OpenTextureLinkFile(name) != 0) {
        std::fprintf(stderr, "Warn3D: failed I3D_OpenTextureLinkFile(%s). \n", name);
    }
    // Boat and camera are converted with gI3D's origin, so this has to follow the open. The
    // camera's Mercator position was saved by the search, before the origin changed.
    Main3DPlaceAfterDatasetChange(db->ship.x, db->ship.y, cameraX, cameraY);
    GetCurrentRoute(gI3D.originX, gI3D.originY);
}

void FramePerSec()
{
    // Prints once in 60 frames; the other calls only count.
    if (++fps.frames < MAIN3D_FPS_FRAMES) {
        return;
    }
    const int64_t t = watchElapsed(fps.timer);
    const int64_t took = t - fps.previous;
    // 60 frames times 1000 ms: if they took 3000 ms, the rate is 60000 / 3000 = 20. A zero
    // interval gives 0 instead of a division by zero.
    const double rate = took > 0 ? 60000.0 / static_cast<double>(took) : 0.0;
    int32_t blocks = 0;
    const int32_t tiles = DatasetIsOpen() ? GetTileNum() : 0;
    for (int32_t i = 0; i < tiles; ++i) {
        // A negative count for a tile is taken as 0 so that it can't lower the sum.
        blocks += std::max(0, GetTileLoadedBlocks(i));
    }
    std::printf("fps:%f * V:%ld * ref:%d * blocks %d\n", rate, static_cast<long>(gRendererFrameVertices),
                fps.refinements, blocks);
    fps.previous = t;
    fps.frames = 0;
    fps.refinements = 0;
}

void Stop3d() { Main3DStopStreaming(); }

void Main3DAdjustScreenError(int32_t vertices, int32_t* refineNeeded, float* lastChange, float* before)
{
    Main3DStepScreenError(vertices, MAIN3D_FULL_STEP_VERTICES, refineNeeded, lastChange, before);
}

// Returns 0 after a requested end, else the fatal status that stopped it or I3D_NO_PRIORITY. The
// pass state starts with forceDraw set, so the first pass that gets that far draws a frame.
int32_t main3d()
{
    std::printf("\n *** MAIN3D ***\n\n");
    fps.timer = {v3d_Milliseconds(), 0, 1};
    fps.previous = watchElapsed(fps.timer);
    fps.frames = 0;
    fps.refinements = 0;

    gMain3DLoop = 1;
    int64_t lastFrame = v3d_Milliseconds();
    int64_t lastPeriodic = lastFrame;
    PassState s;
    s.lastTextureUpdate = lastFrame;
    s.errorBeforeAdjust = gScreenError;
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    I3D_CameraMercator(&cameraX, &cameraY);
    // The dataset is checked at the camera once before the first pass; later checks wait for the
    // timer.
    CheckOutOfDDS(cameraX, cameraY);

    FrontEndDBase* db = gI3D.frontEnd ? gI3D.frontEnd : fe_GetFrontendDB();
    BarcaChange change{};
    float heading = 0.0f;
    float previousHeading = 0.0f;
    int32_t bottomArea = 0;
    TreVertex boat = gBarca.position;
    for (;;) {
        const int64_t passStart = v3d_Milliseconds();
        if (!gMain3DLoop) {
            break;
        }
        receiveMessages();
        if (gI3D.periodicCallback && static_cast<uint64_t>(passStart - lastPeriodic) > gI3D.period) {
            // The callback gets the elapsed time and the period, and may change the period through
            // the last argument. Returning 1 ends the run.
            if (gI3D.periodicCallback(static_cast<uint32_t>(passStart - lastPeriodic), gI3D.period, &gI3D.period) ==
                1) {
                gMain3DLoop = 0;
            }
            // Read again after the call, so the callback's own duration doesn't count towards the
            // next period.
            lastPeriodic = v3d_Milliseconds();
        }
        if (!gMain3DLoop) {
            continue;
        }

        previousHeading = heading;
        if (db->fixStatus == FE_FIX_NONE) {
            // Asks for a frame only in the pass where the fix is lost, since the flag is 0 from
            // then on. The boat keeps its last position.
            s.redrawWanted |= gMain3DFixPresent;
            gMain3DFixPresent = 0;
            heading = 0.0f;
        } else {
            s.redrawWanted |= !gMain3DFixPresent;
            gMain3DFixPresent = 1;
            boat.x = I3D_WorldX(db->ship.x);
            boat.z = I3D_WorldZ(db->ship.y);
            heading = static_cast<float>(db->courseOverGround);
            // The fix gives only a position on the map; the height is the one already held by the
            // boat.
            boat.y = gBarca.position.y;
        }
        // The order matters: the boat is moved first, its new transform is handed to the camera
        // motion, and only then is the camera's pose computed from it.
        BarcaUpdatePos(boat.x, boat.y, boat.z, heading, gMain3DFixPresent, &change);
        I3D_BoatToCamera();
        const int32_t moved = Nav3DUpdatePose();
        int32_t boatChanged = 0;
        if (change.dx != 0 || change.dz != 0 || heading != previousHeading) {
            // Cleared once noted, so that a movement already handled isn't counted again.
            change = {};
            if (gMain3DFixPresent) {
                KtxStatus r = GenerateTrack(db);
                if (ktx_IsFatal(r)) {
                    return static_cast<int32_t>(r);
                }
                r = CalcsTripData(db);
                if (ktx_IsFatal(r)) {
                    return static_cast<int32_t>(r);
                }
            }
            previousHeading = heading;
            boatChanged = 1;
        }
        s.refineNeeded |= moved;

        if (Main3DOutOfDdsElapsed() > gI3D.outOfDds.period) {
            // A linked camera with a fix is checked at the boat, any other at the camera itself,
            // which may be far from the boat.
            if (gMain3DFixPresent && gNav3D.mode == NAV3D_MODE_LINKED) {
                CheckOutOfDDS(static_cast<int32_t>(I3D_WrapMercatorX(db->ship.x)), db->ship.y);
            } else {
                I3D_CameraMercator(&cameraX, &cameraY);
                CheckOutOfDDS(cameraX, cameraY);
            }
            Main3DRestartOutOfDdsTimer();
        }

        int32_t tiles = 0;
        int32_t textures = 0;
        s.fixPresent = gMain3DFixPresent;
        // The placeholder is tested first so that the semaphore isn't taken without the step that
        // hands it on. The try doesn't block: while the refiner is busy, the pass goes on with the
        // present mesh.
        if (!gI3D.placeholder && sem_trywait(&gRefinerReadySem) == 0) {
            refineAndStream(s, moved, &tiles, &textures);
        }

        const int64_t now = v3d_Milliseconds();
        // Draws at least about once a second even if nothing changes.
        if (now - lastFrame > MAIN3D_FORCE_DRAW_MS) {
            s.forceDraw = 1;
        }
        int32_t height = 0;
        int32_t bar = 0;
        const KtxStatus area = wm_GetBottomAreaHeight(db, &height, &bar);
        if (ktx_IsFatal(area)) {
            return static_cast<int32_t>(area);
        }
        if (height != bottomArea) {
            bottomArea = height;
            s.redrawWanted = 1;
        }
        if (boatChanged || s.redrawWanted || textures || moved || s.forceDraw || tiles) {
            const KtxStatus drawn = drawFrame(bottomArea);
            if (ktx_IsFatal(drawn)) {
                return static_cast<int32_t>(drawn);
            }
            ++gMain3DFramesDrawn;
            FramePerSec();
            lastFrame = v3d_Milliseconds();
            s.forceDraw = 0;
            s.redrawWanted = 0;
        }

        const int64_t duration = v3d_Milliseconds() - passStart;
        // The first sleep gets a quarter of the slack plus 4 ms, the second three quarters plus 18
        // ms. A pass of 20 ms has 40 ms of slack and sleeps 14 and then 48 ms; one over 60 ms
        // still sleeps 4 and 18 ms, so the background tasks get time in each pass.
        const int64_t slack = std::max<int64_t>(0, MAIN3D_PASS_MS - duration);
        if (SetRefinerTxtldPriority(gI3D.activePriority, gI3D.inactivePriority) != 0) {
            Win_StrOutIdx("ERR3D main3d - SetRefinerTxtldPriority failed  # %d ", I3D_NO_PRIORITY);
            return I3D_NO_PRIORITY;
        }
        usleep(static_cast<useconds_t>((slack / 4 + 4) * 1000));
        if (SetRefinerTxtldPriority(gI3D.inactivePriority, gI3D.activePriority) != 0) {
            Win_StrOutIdx("ERR3D main3d - SetRefinerTxtldPriority failed  # %d ", I3D_NO_PRIORITY);
            return I3D_NO_PRIORITY;
        }
        usleep(static_cast<useconds_t>((3 * slack / 4 + 18) * 1000));
    }

    // Ends with the refiner idle and the load queues empty, so no work goes on for the view after
    // the return.
    Main3DStopStreaming();
    if (gI3D.outOfDds.noticeShown) {
        ToggleOutOfDDSWindow(0);
    }
    NavWinActivate(0);
    return 0;
}

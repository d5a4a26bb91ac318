// The loop of a 3D run (3d_main) and its calls into the 2D program
// (app2d_api): the front-end messages handed to the event callback, the
// view's own keys and route alarms, the boat followed with its track and
// trip data, the out-of-dataset check, refinement and tiles, a frame when
// something changed, and the pacing that shares the slack between the
// refiner and the loader. Runs in the front-end task.
#pragma once

#include "platform/ktx_queue.h"
#include "platform/ktx_status.h"

#include <cstdint>

struct FrontEndDBase;

constexpr int32_t MAIN3D_PASS_MS = 60;
constexpr int32_t MAIN3D_FORCE_DRAW_MS = 1000;
constexpr int32_t MAIN3D_TEXTURE_MS = 1000;
constexpr int32_t MAIN3D_FPS_FRAMES = 60;
constexpr int32_t MAIN3D_FULL_STEP_VERTICES = 3991;
constexpr int32_t MAIN3D_BLOCKS_KEPT = 250;
constexpr int32_t MAIN3D_BLOCKS_DISCARDED = 50;
constexpr int32_t MAIN3D_NOWHERE = 0x7FFFFFFF;
constexpr int32_t I3D_NOT_A_NAV_ALARM = -23;
constexpr int32_t I3D_ROUTE_UNREADABLE = -24;

// Key codes the view handles (a release is the code + 128).
constexpr uint8_t V3D_KEY_UP = 72;
constexpr uint8_t V3D_KEY_DOWN = 80;
constexpr uint8_t V3D_KEY_LEFT = 75;
constexpr uint8_t V3D_KEY_RIGHT = 77;
constexpr uint8_t V3D_KEY_UP_RIGHT = 22;
constexpr uint8_t V3D_KEY_DOWN_RIGHT = 23;
constexpr uint8_t V3D_KEY_UP_LEFT = 49;
constexpr uint8_t V3D_KEY_DOWN_LEFT = 50;
constexpr uint8_t V3D_KEY_ZOOM_IN = 78;
constexpr uint8_t V3D_KEY_ZOOM_OUT = 74;
constexpr uint8_t V3D_KEY_ENTER_RELEASED = 28 + 128;
constexpr uint8_t V3D_KEY_GOTO = 71;
constexpr uint8_t V3D_KEY_PAGE = 47;
constexpr uint8_t V3D_KEY_RELEASED = 128;

// The module's statics: the run goes on while the main-loop flag is 1;
// the fix-present flag and the key mode (0, 1, 2) keep their values
// between runs.
extern int32_t gMain3DLoop;
extern int32_t gMain3DFixPresent;
extern int32_t gMain3DKeyMode;
extern float gScreenError;
// Frames drawn since the program started.
extern int64_t gMain3DFramesDrawn;
extern int32_t sStoneFactor;

int32_t main3d();
// One adjustment of gScreenError to the last refinement's vertex count, then
// given to the terrain library: *before := the error before it; the change
// becomes *lastChange, and *refineNeeded := 0 when there is none or it turns
// against the previous one.
void Main3DAdjustScreenError(int32_t vertices, int32_t* refineNeeded, float* lastChange, float* before);
// The adjustment with the vertex count from which the error rises by a
// whole pixel (half a pixel from 3001 up to it, half a pixel less below
// 2000 while above 2).
void Main3DStepScreenError(int32_t vertices, int32_t fullStepFrom, int32_t* refineNeeded, float* lastChange,
                           float* before);
// What a pass's refinement keeps between passes.
struct Main3DRefineState {
    int32_t refineNeeded = 1;
    int32_t refinementRunning = 1;
    float lastChange = 0.0f;
    float errorBeforeAdjust = 0.0f;
    int64_t lastTextureUpdate = 0;
    int32_t fixPresent = 0;   // the pass's fix, for the look under the boat
};
// How often textures are re-evaluated while the camera moves, and how many
// terrain blocks may stay loaded before 50 unused ones are discarded.
struct Main3DStreamLimits {
    int64_t movingTextureMs;
    int32_t blocksKept;
};
// Refinement and tiles of a pass, the refiner's ready semaphore held (and
// handed on): signs, route height, camera height, screen error, the buffer
// swap, the terrain camera, tiles and textures, the next refinement. 1
// when a refinement was swapped in; tiles and textures arrived out.
int32_t Main3DRefineAndStream(Main3DRefineState& s, const Main3DStreamLimits& limits, int32_t moved, int32_t* tiles,
                              int32_t* textures);
// Waits for a running refinement, empties the loader's queues and moves
// the request area away, so that every tile is released.
void Main3DStopStreaming();
// The out-of-dataset timer: its time, running part included, and restart.
int64_t Main3DOutOfDdsElapsed();
void Main3DRestartOutOfDdsTimer();
// The out-of-dataset check's search at a Mercator point: 0 inside the open
// dataset or with no other to open (the notice follows); 1 with the
// dataset's name and the camera's Mercator position (wrapped) out.
int32_t Main3DFindOtherDataset(int32_t x, int32_t y, char* name, int32_t* cameraX, int32_t* cameraY);
// After a dataset change: the boat at its Mercator position in the new
// origin, the camera placed behind it again or kept where it was.
void Main3DPlaceAfterDatasetChange(int32_t boatX, int32_t boatY, int32_t cameraX, int32_t cameraY);
void HandleKeyBoard(const KtxFeqBuffer* message);
void CheckOutOfDDS(int32_t x, int32_t y);
void ToggleOutOfDDSWindow(int32_t show);
void SetNavigatorHeight();
void FramePerSec();
void Stop3d();
// The front end's boat position in world x and z of the open dataset.
void ConvertBoatFixToDds(const FrontEndDBase* db, int32_t* x, int32_t* z);
void Convert16BitToRGB(uint16_t colour, uint8_t* rgb);
// World x and z of a Mercator point after the date-line wrap.
int32_t I3D_WorldX(int64_t mercatorX);
int32_t I3D_WorldZ(int64_t mercatorY);
// The terrain height at a Mercator point (date-line wrap applied) of the
// open dataset in world units, its tile loaded first; 0 on the placeholder
// or off the tiles.
int32_t I3D_TerrainHeightAt(int64_t mercatorX, int64_t mercatorY);
// The camera's Mercator position.
void I3D_CameraMercator(int32_t* x, int32_t* y);
// The boat's heading (degrees clockwise from north) in the camera
// motion's angle units, counter-clockwise from east.
int32_t I3D_BoatAngle(float heading);
// Hands the boat icon's transform to the camera motion.
void I3D_BoatToCamera();

// ---- app2d_api ----
// The route alarm of a message: -23 for a class other than navigation,
// -24 when the route cannot be read, 1 with no route followed, the route
// state for another navigation code, else the route hand-over's code.
KtxStatus HandleRouteAlarm(const KtxFeqBuffer* message);
KtxStatus GenerateTrack(FrontEndDBase* db);
KtxStatus CalcsTripData(FrontEndDBase* db);
// The front end's route in the 3D route (origin in Mercator metres): 0 or
// a result code.
int32_t GetCurrentRoute(int32_t originX, int32_t originY);

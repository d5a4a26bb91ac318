// The road program's control of the 3D view: the view runs on three threads
// of its own (the 3D loop, the refiner, the loader) that the road program
// drives through these entries: the command queue and the key translator,
// the split-screen states with their thread priorities, the data it hands
// over under the data mutex, the frame's size, and the texture caches laid
// out in one block. Built only into the road program (k5_terrain_road).
#pragma once

#include "platform/ktx_status.h"
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/txtcache.h"

#include <pthread.h>
#include <semaphore.h>

#include <cstddef>
#include <cstdarg>
#include <cstdint>

// Split-screen states.
constexpr int32_t I3D_SPLIT_FOREGROUND = 0;
constexpr int32_t I3D_SPLIT_BACKGROUND = 1;
constexpr int32_t I3D_SPLIT_IDLE = 2;
constexpr int32_t I3D_SPLIT_NONE = 3;

// Results.
constexpr int32_t I3D_BAD_FRAME_SIZE = -10;
constexpr int32_t I3D_NO_START_SEM = -19;
constexpr int32_t I3D_NO_TEXTURE_MEMORY = -31;

// The view's own frame: at most the screen, 240 x 320 and 54 degrees at start.
constexpr int32_t I3D_FRAME_WIDTH = 240;
constexpr int32_t I3D_FRAME_HEIGHT = 320;
constexpr float I3D_FRAME_FOV = 54.0f;

// Field-of-view rules of a resize: 0 and 1 keep the vertical angle, 2 the
// horizontal one, 3 the focal distance.
constexpr int32_t I3D_FOV_KEEP = 0;
constexpr int32_t I3D_FOV_KEEP_VERTICAL = 1;
constexpr int32_t I3D_FOV_KEEP_HORIZONTAL = 2;
constexpr int32_t I3D_FOV_KEEP_FOCAL = 3;

// Commands of the 3D command queue.
constexpr int32_t M3D_CMD_SET_KEY = 0;
constexpr int32_t M3D_CMD_CLEAR_KEY = 1;
constexpr int32_t M3D_CMD_STEP_KEY = 2;
constexpr int32_t M3D_CMD_LINK_TO_BOAT = 3;
constexpr int32_t M3D_CMD_REDRAW = 4;
constexpr int32_t M3D_CMD_SIGNS_BIT1 = 5;
constexpr int32_t M3D_CMD_SIGNS_BIT0 = 6;
constexpr int32_t M3D_QUEUE_SIZE = 1024;

// Key flag numbers of the commands.
constexpr int32_t M3D_FLAG_ZOOM_IN = 1;
constexpr int32_t M3D_FLAG_ZOOM_OUT = 2;
constexpr int32_t M3D_FLAG_FORWARD = 3;
constexpr int32_t M3D_FLAG_BACK = 4;
constexpr int32_t M3D_FLAG_LEFT = 5;
constexpr int32_t M3D_FLAG_RIGHT = 6;
constexpr int32_t M3D_FLAG_RAISE = 7;
constexpr int32_t M3D_FLAG_LOWER = 8;
constexpr int32_t M3D_FLAG_TURN_LEFT = 9;
constexpr int32_t M3D_FLAG_TURN_RIGHT = 10;
constexpr int32_t M3D_FLAG_TILT_UP = 11;
constexpr int32_t M3D_FLAG_TILT_DOWN = 12;

// Results of the key translator.
constexpr int32_t I3D_KEY_HANDLED = 1;
constexpr int32_t I3D_KEY_NOT_HANDLED = 0;

constexpr int32_t I3D_ROUTE_POINTS = 100;

struct M3DCommand {
    int32_t command;
    int32_t argument;
};
static_assert(sizeof(M3DCommand) == 8);

// A ring of commands: a sender waits while it is full, the loop takes
// without waiting.
struct M3DQueue {
    M3DCommand ring[M3D_QUEUE_SIZE];
    int32_t head;  // next taken
    int32_t tail;  // next written
    pthread_mutex_t mutex;
    sem_t free;
    sem_t used;
    int32_t ready;
};

// What the road program hands over, read by the loop at its next pass.
struct I3DHandOver {
    int32_t x, y;           // the boat, Mercator metres
    float heading;          // degrees
    int32_t fix;            // 0/1
    int32_t route[I3D_ROUTE_POINTS][2];
    int32_t routeCount;
    int32_t routeChanged;
    int32_t target;         // -1 none
    int32_t targetChanged;
    int32_t textureMode;
    int32_t textureModeChanged;
    int32_t safetyDepth, displayMode, depthUnit;
    int32_t safetyChanged;
    int32_t follow;         // 1: the camera follows the handed-over position
    int32_t positionStatus; // the navigator's position status word
};

struct I3DFrame {
    uint16_t* pixels;
    int32_t width, height;
    float fov;              // vertical, degrees
    int32_t focal;          // pixels
    int32_t shown;          // frame-shown flag
};

struct I3DControl {
    int32_t stopped;        // 1 while the loop is paused
    int32_t splitStatus;
    uint8_t* textureBlock;
    size_t textureBlockSize;
    int32_t cachesLaidOut;
    I3DFrame frame;
    I3DHandOver data;
    int32_t keyMode;        // 0 move, 1 tilt and turn, 2 raise, lower and turn
    int32_t lastKey;        // -1 none
    pthread_mutex_t viewMutex;
    // Held by the loop for each pass (and its reading of the split status),
    // and by a show for what it changes of the loop's state (dataset, boat,
    // camera, route, height map, split status), so that a show while the
    // loop runs comes between two passes.
    pthread_mutex_t passMutex;
    pthread_mutex_t dataMutex;
    pthread_mutex_t frameMutex;
    sem_t linkFileLock;     // binary: taken by the run that opens a link file, given by its closing
    sem_t startSem;
    sem_t pausedSem;        // posted by the loop once it has paused
    int32_t pauseAsked;     // a pause asked for whose end no one has waited for yet
    pthread_t loopTid;
    pthread_t refinerTid;
    pthread_t loaderTid;
};

extern I3DControl gI3DControl;
extern M3DQueue gM3DQueue;

// The control state at program start: stopped, Idle, the 240 x 320 frame of
// 54 degrees over the given pixels, nothing handed over, key mode 0.
void I3D_ControlInit(uint16_t* framePixels);

// One of the view's mutexes held for the object's life.
template <pthread_mutex_t I3DControl::*Mutex>
class I3DMutexLock {
public:
    I3DMutexLock() { pthread_mutex_lock(&(gI3DControl.*Mutex)); }
    ~I3DMutexLock() { pthread_mutex_unlock(&(gI3DControl.*Mutex)); }
    I3DMutexLock(const I3DMutexLock&) = delete;
    I3DMutexLock& operator=(const I3DMutexLock&) = delete;
};
using I3DViewLock = I3DMutexLock<&I3DControl::viewMutex>;
using I3DPassLock = I3DMutexLock<&I3DControl::passMutex>;
using I3DDataLock = I3DMutexLock<&I3DControl::dataMutex>;

// Texts of the view, formatted and handed with a level (0 information,
// 1 error, 2 notice, 3 severe error) to the road program's log entry.
void I3D_Log(int32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void I3D_LogV(int32_t level, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

// The card's datasets into the list's name slots (at most 25): their count.
constexpr int32_t I3D_LISTED_DATASETS = 25;
int32_t I3D_ListDatasets();

// ---- the command queue ----
int32_t M3DQueue_Init(M3DQueue* queue);
void M3DQueue_Destroy(M3DQueue* queue);
// Waits while the ring is full; a queue not made drops the command.
void M3DQueue_Send(M3DQueue* queue, int32_t command, int32_t argument);
// 1 with a command taken, 0 when none waits.
int32_t M3DQueue_TryReceive(M3DQueue* queue, M3DCommand* out);

// ---- split-screen states ----
// The priorities of a state: the loop's, the refiner's and loader's, and
// the active and inactive ones of the loop's pacing (0 when it does not
// pace).
struct I3DSplitPriorities {
    int32_t loop;
    int32_t threads;
    int32_t active;
    int32_t inactive;
};
I3DSplitPriorities I3D_SplitPriorities(int32_t status);
// How the priorities are set (mtThread_SetPriority; replaceable for tests).
extern int32_t (*gI3DSetThreadPriority)(pthread_t thread, int32_t policy, int32_t priority);
// Stores the status (an unknown one keeps the status in force) and sets its
// priorities, loop first: 0 or -1.
int32_t I3D_SetSplitScreenStatus(int32_t status);
// Sets the three threads' priorities of the status in force: 0 or -1.
int32_t I3D_ApplySplitPriorities();
// Logs the priorities of the loop, the loader and the refiner, with a
// "PRIORITY_TEST - " line for each that is not SCHED_RR or cannot be read.
void I3D_PriorityTest();

// ---- frame size ----
// The vertical field of view a resize gives.
float I3D_ResizedFieldOfView(int32_t oldWidth, int32_t oldHeight, float fov, int32_t focal, int32_t width,
                             int32_t height, int32_t rule);
// The focal distance of a frame height and vertical field of view.
int32_t I3D_FocalDistance(int32_t height, float fov);
// 0 or I3D_BAD_FRAME_SIZE.
int32_t I3D_ResizeFramebuffer(int32_t width, int32_t height, int32_t rule);
// The frame below the map screen's split: 240 x (320 - m), m the mean of
// the two values; the window's area follows. 0, or a fatal toolkit code.
int32_t I3D_SplitResize(int32_t first, int32_t second);

// ---- handed-over data ----
void I3D_SetPosition(int32_t x, int32_t y);
void I3D_SetHeading(float heading);
void I3D_SetFix(int32_t fix);
// Whether the camera follows the handed-over position (the road program's
// map cursor) rather than the vehicle, and the navigator's position status
// word, both kept with the handed-over data.
void I3D_SetFollow(int32_t follow);
void I3D_SetPositionStatus(int32_t status);
// Keeps at most I3D_ROUTE_POINTS points.
void I3D_SetRoute(const int32_t (*points)[2], int32_t count);
void I3D_SetTargetWaypoint(int32_t index);
void I3D_SetTextureMode(int32_t mode);
void I3D_SetSafety(int32_t safetyDepth, int32_t displayMode, int32_t depthUnit);
// A copy taken under the data mutex; the changed flags are cleared.
void I3D_TakeHandOver(I3DHandOver* out);
// The texture mode and safety taken over (when changed): mode 1 the height
// colour map, 2 the contour map of the safety settings (rebuilt when they
// change), both with texture type 1; mode 3 type 0. A changed type empties
// both geometry buffers under the refiner's ready semaphore.
void UpdateTextModeAndHMap(const I3DHandOver& data);

// ---- keys ----
void M3D_LinkCameraToBoat();
// Whether the camera is not in free flight.
int32_t I3D_IsNotFreeFlight();
// I3D_KEY_HANDLED, or I3D_KEY_NOT_HANDLED for the 3D panel.
int32_t I3D_TranslateKey(int32_t key);

// ---- the 3D window ----
// Binds the window's graphics context to the frame at 240 x 320, focuses
// it, refresh mode 0, shows all of it, focuses the window and takes its
// graphics control: 0 or the first fatal toolkit code (Create3DWindows
// first).
KtxStatus I3D_Bind3DWindow();
// On message 423: the frame to the screen (bound again when it moved), and
// the frame-shown flag set.
void refresh_3d_view();

// ---- texture caches in one block ----
constexpr size_t I3D_TEXTURE_BLOCK = 0xA00000;
constexpr int32_t TXT_BLOCK_TOO_SMALL = -1;
// The layout InitTileTxtCachesFromMemory makes of a block of that size:
// top level, entries per level 0..top, and the loader's work buffer.
struct TxtBlockLayout {
    int32_t top;
    int32_t entries[5];
    size_t workBuffer;
};
int32_t TxtBlockLayoutOf(size_t size, TxtBlockLayout* out);
// Lays the caches out in the block: the loader's work buffer first
// (gLoaderBuffer, every decode bounded by its size), then the caches of 128
// up to 128 x 2^top pixels. 0 or TXT_BLOCK_TOO_SMALL.
int32_t InitTileTxtCachesFromMemory(uint8_t* block, size_t size);
// Drops the layout (the entries' records; their pixels are the block's).
void ReleaseTileTxtCachesLayout();

// ---- the frame ----
// The road build's rasterizer room.
constexpr int32_t I3D_TRE_TRIANGLES = 15000;
constexpr int32_t I3D_TRE_VERTICES = 40000;
constexpr int32_t I3D_TRE_INDICES = 130000;

// The horizon row a = height / 2 - d x tan(pitch), pitch in 8192 steps a turn.
int32_t I3D_HorizonRow(int32_t height, int32_t focal, int32_t pitch);
// Sky, horizon band and ground rows of a width x height frame.
void I3D_DrawBackdrop(uint16_t* pixels, int32_t width, int32_t height, int32_t horizon);

// ---- start-up, show, start and hide ----
// The view's own frame buffer.
extern uint16_t gI3DFrameBuffer[I3D_FRAME_WIDTH * I3D_FRAME_HEIGHT];
// The road form of the initialisation: the settings of the base path, the
// texture caches laid out in the block, the terrain library, the start
// semaphore, the command queue and the three threads at priority 25, the
// loop waiting to be started; status Idle. 0 or a negative code.
int32_t I3D_Init(const char* basePath, uint8_t* block, size_t size);
// Once at program start: the view under <card>Quillare/Charts/ with a
// block of its own, freed again, and the 3D window bound to the frame.
int32_t I3D_StartUp(const char* cardDirectory);
// The position record of a show.
struct I3DShowPosition {
    int32_t signs;          // bit 0 of the visible signs
    int32_t x, y;           // Mercator metres
    int32_t fix;
};
// Shows the view: safety and texture modes, signs, position and fix, the
// camera linked to the boat, then the start (with a new block when none is
// held). Reports success (0) whatever the start gave.
int32_t I3D_Show(int32_t display, int32_t keepTopDown, int32_t signs, const I3DShowPosition& position);
// Starts a run: the caches laid out in the block (when not yet), the
// dataset, textures, boat, camera and route, then the loop released when
// it was stopped. 0 or a negative code.
int32_t I3D_Start(uint8_t* block, size_t size);
// Pauses the loop at the end of its pass, waits for the pause, and frees
// the block: 0.
int32_t I3D_Hide();
// Tiles and textures reset, the caches' layout released, then the block
// freed (under the view mutex, the loop paused).
void I3D_FreeTextureBlock();

// ---- the loop ----
// The road loop's state between passes.
struct Main3DRoadState {
    Main3DRefineState refine;
    int32_t firstPass;
    int32_t drawPending;    // a change not drawn yet (the last frame not shown)
    int32_t fieldOfViewSet;
    int32_t fix;
    int32_t textureMode;
};
extern Main3DRoadState gMain3DRoad;
constexpr int32_t MAIN3D_ROAD_FULL_STEP_VERTICES = 6001;
constexpr int32_t MAIN3D_ROAD_BLOCKS_KEPT = 950;
constexpr int32_t MAIN3D_ROAD_MOVING_TEXTURE_MS = 3000;
// The state of a run's first pass.
void Main3DRoadBegin();
// One pass without its pacing: 1 when it drew a frame.
int32_t Main3DRoadPass();
// The sleeps after a pass of that many ms, by split-screen status.
void Main3DRoadPace(int64_t duration);
// The loop thread: waits to be started, then passes, pausing when asked.
void* Main3DRoadThread(void*);
// The route and target handed over, into the 3D route.
void I3D_ApplyRoute(const I3DHandOver& data);

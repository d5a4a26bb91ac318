// The 3D view's outer interface: initialisation by the front-end task, the
// runs the front end starts, the camera requests, the event callback with
// which the view's loop hands the front end its messages, and the view's
// state. Results are 0 or a negative code of the view; the window-toolkit
// codes the view returns unchanged are platform codes (I3D_PlatformStatus
// turns a result into one).
#pragma once

#include "platform/ktx_status.h"

#include <pthread.h>

#include <cstddef>
#include <cstdint>

struct FrontEndDBase;

constexpr size_t I3D_PATH_SIZE = 260;
constexpr char I3D_DUMMY_DATASET[] = "DUMMY";
constexpr int32_t I3D_OUT_OF_DDS_PERIOD = 3000;

// Queue numbers of the messages the loop hands to the event callback.
constexpr int32_t I3D_QUEUE_ALARM = 1;
constexpr int32_t I3D_QUEUE_KBD = 2;
constexpr int32_t I3D_QUEUE_ANSWER = 3;
constexpr int32_t I3D_QUEUE_MERGE = 5;

// Failure codes.
constexpr int32_t I3D_FAILED = -1;
constexpr int32_t I3D_NO_DATASET_FILE = -15;
constexpr int32_t I3D_NO_REFINER_SEMS = -19;
constexpr int32_t I3D_NO_LINK_FILE = -21;
constexpr int32_t I3D_NO_PRIORITY = -22;
constexpr int32_t I3D_NOT_INITIALISED = -25;
constexpr int32_t I3D_NO_DATASETS = -28;
constexpr int32_t I3D_NO_TILE_AT_POINT = -29;

// Queue number (by value), the message with its type word, a handled flag
// the callback may set. 1 ends the run; for a key, 0 lets the view handle it.
using I3DEventCallback = int32_t (*)(int32_t queue, void* message, int32_t* handled);
// Elapsed ms, the period and its address; 1 ends the run.
using I3DPeriodicCallback = int32_t (*)(uint32_t elapsed, uint32_t period, uint32_t* periodAddress);

struct OutOfDdsRecord {
    int32_t outOfDataset;
    int32_t noticeShown;
    int64_t timerStart;   // ms
    int64_t accumulated;  // ms
    int32_t running;
    int32_t period;       // ms
};

struct I3DState {
    int32_t initialised;
    char basePath[I3D_PATH_SIZE];
    char currentDataset[I3D_PATH_SIZE];
    int32_t placeholder;
    int32_t originX, originY;
    FrontEndDBase* frontEnd;
    int32_t follow;
    int32_t requestedX, requestedY;
    float requestedHeading;
    I3DEventCallback eventCallback;
    I3DPeriodicCallback periodicCallback;
    uint32_t period;
    int32_t boat[3];  // world x, height, z
    OutOfDdsRecord outOfDds;
    pthread_t refinerTid;
    int32_t activePriority;
    int32_t inactivePriority;
};

extern I3DState gI3D;
// The front end's database as the view's last start took it.
extern FrontEndDBase* g3D_FE_DB_Ptr;

// Whether the host refused real-time scheduling, so that a caller with the
// default policy is accepted; replaceable for tests.
extern int32_t (*gI3DHostRefusesRealTime)();

int32_t I3D_Init(const char* basePath);
// The boat and the camera's speeds and heights from the settings.
void I3D_ConfigureCamera();
// The tile resource manager of the settings over the external textures'
// folder: the tile step in world units.
int32_t I3D_StartResourceManager(const char* texturePath);
int32_t I3D_Start3D();
// A run in the named dataset (the boat from the fix, a free camera at the
// requested pose).
int32_t I3D_Go3D(const char* name);
void I3D_SetEventCallback(I3DEventCallback callback);
void I3D_SetPeriodicCallback(I3DPeriodicCallback callback, uint32_t period);
void I3D_LinkCameraToBoat();
void I3D_SetCameraPose(int32_t x, int32_t y, float heading);
void I3D_GetCameraPose(int32_t* x, int32_t* y);
void I3D_StopMoving();
void I3D_ResetTileAndTxt();
// Tells the tile resource manager the texture type; a changed type empties
// both geometry buffers under the refiner's ready semaphore.
void I3D_ChangeTextureType(int32_t type);
void I3D_Shutdown();
int32_t DefaultEventCallback(int32_t queue, void* message, int32_t* handled);
// Both background threads at the given SCHED_RR priorities: 0 or -1.
int32_t SetRefinerTxtldPriority(int32_t refiner, int32_t loader);

// A view result at the platform boundary: 0 is success, the view's negative
// codes are not fatal, a toolkit code passes unchanged.
inline KtxStatus I3D_PlatformStatus(int32_t result)
{
    return result == 0 ? KTX_SUCCESS : static_cast<KtxStatus>(result);
}

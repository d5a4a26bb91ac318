// The camera motion of the 3D view (nav3d): the pose of the camera in world
// units (1/8 m, x east, y up, z south, from the dataset origin) and angle
// units (8192 a turn), moved once a frame by the navigation keys held down
// at speeds that grow with the height, kept between the lowest height above
// the terrain and the highest and inside the addressable area, and carried
// along with the boat while it is linked to it. Every pose it takes goes to
// the rasterizer's camera. One record, used by the 3D loop's thread only.
//
// Speeds are world units a millisecond with 3 fraction bits, rotation rates
// angle units a millisecond with 3 fraction bits. The heading is a compass
// bearing (0 north, 2048 east), never wrapped here; the pitch runs from
// 6167 (89 degrees down) to 8190, 8192 being level.
#pragma once

#include "terrain/tre/tre_types.h"

#include <cstdint>

constexpr int32_t NAV3D_MODE_FREE = 1;
constexpr int32_t NAV3D_MODE_LINKED = 4;

// The key flags, in order.
enum Nav3DKey {
    NAV3D_KEY_RAISE,
    NAV3D_KEY_LOWER,
    NAV3D_KEY_LEFT,
    NAV3D_KEY_RIGHT,
    NAV3D_KEY_BACK,
    NAV3D_KEY_FORWARD,
    NAV3D_KEY_ZOOM_IN,
    NAV3D_KEY_ZOOM_OUT,
    NAV3D_KEY_TILT_UP,
    NAV3D_KEY_TILT_DOWN,
    NAV3D_KEY_TURN_LEFT,
    NAV3D_KEY_TURN_RIGHT,
    NAV3D_KEYS
};

// A value that follows the height: mantissa (15 significant bits at most),
// shift and intercept of its straight line.
struct Nav3DLinearFactor {
    int32_t mantissa;
    int32_t shift;
    int32_t intercept;
};

// The factors in order.
enum Nav3DFactor {
    NAV3D_MOVE_SPEED_X,
    NAV3D_CLIMB_SPEED,
    NAV3D_MOVE_SPEED_Z,
    NAV3D_ZOOM_SPEED,
    NAV3D_MOVE_STEP_X,
    NAV3D_CLIMB_STEP,
    NAV3D_MOVE_STEP_Z,
    NAV3D_ZOOM_STEP,
    NAV3D_FACTORS
};

constexpr int32_t NAV3D_STEP_MASK = 4095;        // the time step of an update, modulo 4096 ms
constexpr int32_t NAV3D_MAX_SPEED = 1024;
constexpr int32_t NAV3D_MAX_STEP = 8192;
constexpr int32_t NAV3D_HIGHEST = 128000;        // the highest maximum height
constexpr int32_t NAV3D_LOWEST_MIN_HEIGHT = 800;
constexpr int32_t NAV3D_AREA = 4194295;          // |x| and |z| at most this
constexpr int32_t NAV3D_PITCH_LOWEST = 6167;
constexpr int32_t NAV3D_PITCH_HIGHEST = 8190;

struct Nav3DState {
    int32_t mode;
    int32_t headingRate;
    int32_t pitchRate;
    int32_t moveSpeedX;
    int32_t climbSpeed;
    int32_t moveSpeedZ;
    int32_t zoomSpeed;
    int32_t headingStep;
    int32_t pitchStep;
    int32_t moveStepX;
    int32_t climbStep;
    int32_t moveStepZ;
    int32_t zoomStep;
    // The bounds, as SetNav3DSpeedBounds stores them.
    int32_t baseMoveSpeedX;
    int32_t baseClimbSpeed;
    int32_t baseMoveSpeedZ;
    int32_t baseMoveStepX;
    int32_t baseClimbStep;
    int32_t baseMoveStepZ;
    int32_t baseZoomSpeed;
    int32_t baseZoomStep;
    int32_t minSpeedHeight;
    int32_t doubleSpeedHeight;
    int32_t speedHeightRange;                    // doubleSpeedHeight - minSpeedHeight
    Nav3DLinearFactor factors[NAV3D_FACTORS];
    int32_t pitch;
    int32_t heading;
    TreVertex position;
    int32_t placementUntouched;                  // 1 after linking, 0 once turned, tilted, zoomed or climbed
    TreVertex boatFrameOffset;                   // the camera in the boat's frame while linked
    int32_t maxHeight;
    int32_t minHeight;                           // above the terrain
    int32_t terrainHeight;                       // under the camera
    int32_t keys[NAV3D_KEYS];
    int32_t steps[NAV3D_KEYS];                   // pending steps of each key, applied once by the next update
    int64_t clockBase;                           // ms of the clock at the start
    int64_t lastTime;                            // ms since clockBase at the last update
    TreTransformRecord boatTransform;
    TreTransformRecord previousBoatTransform;
    int32_t boatHeading;                         // angle units counter-clockwise from east
    int32_t boatMoved;
    int32_t poseDirty;
    int32_t boatFlag;                            // stored, not read
};

extern Nav3DState gNav3D;

void InitNav3D();
void SetNav3DSpeedBounds(float moveX, float climb, float moveZ, float stepX, float climbStep, float stepZ, float zoom,
                         float zoomStep, float minSpeedHeight, float doubleSpeedHeight);
void ComputeSpeedLinearFactors(int32_t moveX, int32_t climb, int32_t moveZ, int32_t stepX, int32_t climbStep,
                               int32_t stepZ, int32_t zoom, int32_t zoomStep, int32_t minSpeedHeight,
                               int32_t doubleSpeedHeight);
void ComputeSpeedByHeight();
void SetNav3DRotSpeed(float heading, float pitch);
void SetNav3DRotStep(float heading, float pitch);
void SetNav3DMaxHeight(float metres);
void SetNav3DMinHeight(float metres);
void SetNav3DTerrainHeight(int32_t height);
// heading: angle units counter-clockwise from east (a compass heading h
// becomes nearest((90 - h) x 1024 / 360 x 8)).
void SetNav3DBoatTransform(const TreTransformRecord* boat, int32_t heading, int32_t flag);
// 1 free flight, 4 linked to the boat (placed 300 m behind it).
void SetNav3DMode(int32_t mode);
void SetNav3DPosition(const TreVertex* position);
void SetNav3DOrientation(int32_t heading, int32_t pitch);
void Nav3DPointAt(const TreVertex* target);
// 1 when the pose changed and went to the camera, else 0.
int32_t Nav3DUpdatePose();
// (a, b) -> ((a x sin H) >> 9, (-cos H x b) >> 9) for the heading H.
void Nav3DMultiplyProjectedViewDir(int32_t pair[2]);

// What the builds do differently (nav3d_limits_outdoor.cpp and
// nav3d_limits_road.cpp, with the two height setters): the camera's height
// and its lowest and highest heights at the start, the height y stays
// below, and the distance (world units) and elevation (angle units) of the
// camera behind the boat when linked.
struct Nav3DStart {
    int32_t height;
    int32_t minHeight;
    int32_t maxHeight;
};
Nav3DStart Nav3DStartValues();
int64_t Nav3DCeiling();
struct Nav3DLink {
    int32_t distance;
    int32_t elevation;
};
Nav3DLink Nav3DLinkPlacement();
// The pose to the rasterizer's camera.
void Nav3DPoseToCamera();

// Shared by the placements: y kept above the lowest height over the terrain,
// then below the highest.
void Nav3DClampHeight();
// boatFrameOffset from the camera position and the boat's transform.
void Nav3DRecordBoatFrameOffset();

// The camera motion: speeds by height, limits, the boat link and the
// per-frame update.
#include "terrain/view3d/nav3d.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"

#include <cstring>
#include <initializer_list>

// The one pose and motion state; the functions below change it and pass it on to the terrain
// library's camera.
Nav3DState gNav3D;

namespace {

// A product of 32-bit values taken down by a shift, in 64 bits so that no
// product wraps, and brought back to 32 bits.
int32_t Scaled(int64_t a, int64_t b, int shift) { return static_cast<int32_t>((a * b) >> shift); }

// Counts the binary digits up to the highest one set: 0 gives 0 and 9 gives 4.
int32_t Bits(uint32_t v)
{
    int32_t n = 0;
    for (; v != 0; v >>= 1) {
        ++n;
    }
    return n;
}

// Describes a straight line over height: v at minSpeedHeight and twice v one range higher. The
// slope's v is split into a mantissa and a shift, and the intercept is the line's value at height
// 0. For v = 4, a lowest height of 640 and a range of 2560 it is 4 - 4 * 640 / 2560 = 3.
Nav3DLinearFactor FactorOf(int32_t v, int32_t minSpeedHeight, int32_t range)
{
    Nav3DLinearFactor f{};
    const int32_t n = Bits(static_cast<uint32_t>(v));
    // A positive value keeps at most 15 bits in the mantissa: 100000 has 17 bits, so shift is 2
    // and mantissa 25000.
    f.shift = n > 15 ? n - 15 : 0;
    f.mantissa = v >> f.shift;
    const float value = static_cast<float>(v);
    // A height range of 0 has no slope: the value stays at its base.
    f.intercept = range == 0 ? v
                             : v3d_Saturate(value + value * -static_cast<float>(minSpeedHeight) /
                                                        static_cast<float>(range));
    return f;
}

// Reads the line at height h. e is what the caller already shifted off h, put back here together
// with the factor's own shift. With mantissa 4, intercept 3 and range 2560, a height of 3200 gives
// 5 + 3 = 8. The result is held to limit above and to the lowest 32-bit value below, so the cast
// loses nothing.
int32_t ValueAt(const Nav3DLinearFactor& f, int32_t h, int32_t e, int32_t range, int32_t limit)
{
    const int64_t slope = (int64_t{f.mantissa} * h / range) * (int64_t{1} << (f.shift + e));
    const int64_t value = f.intercept + slope;
    return static_cast<int32_t>(value > limit ? limit : (value < INT32_MIN ? INT32_MIN : value));
}

// The height bounds are exclusive, which is why the clamps below go to low + 1 and to the ceiling
// less 1. The bounds on x, z and pitch are inclusive.
bool Valid(const Nav3DState& s)
{
    const int64_t low = int64_t{s.minHeight} + s.terrainHeight;
    return low < s.position.y && s.position.y < Nav3DCeiling() && s.position.x >= -NAV3D_AREA &&
           s.position.x <= NAV3D_AREA && s.position.z >= -NAV3D_AREA && s.position.z <= NAV3D_AREA &&
           s.pitch >= NAV3D_PITCH_LOWEST && s.pitch <= NAV3D_PITCH_HIGHEST;
}

} // namespace

void InitNav3D()
{
    const Nav3DStart start = Nav3DStartValues();
    gNav3D = Nav3DState{};
    gNav3D.mode = NAV3D_MODE_FREE;
    // 0.05 degrees a millisecond and steps of 4.22 degrees.
    gNav3D.headingRate = 9;
    gNav3D.pitchRate = 9;
    gNav3D.headingStep = 96;
    gNav3D.pitchStep = 96;
    gNav3D.pitch = NAV3D_PITCH_LOWEST;
    gNav3D.heading = 0;
    gNav3D.position = {0, start.height, 0};
    // The position is set above and the bounds here, because ComputeSpeedByHeight reads the
    // height, the base values and the factors.
    SetNav3DSpeedBounds(62.5f, 112.5f, 62.5f, 5.0f, 9.0f, 5.0f, 112.5f, 9.0f, 80.0f, 400.0f);
    ComputeSpeedByHeight();
    gNav3D.maxHeight = start.maxHeight;
    gNav3D.minHeight = start.minHeight;
    gNav3D.terrainHeight = 0;
    // Times are kept relative to this moment, so the first Nav3DUpdatePose measures from here and
    // not from the clock's own zero.
    gNav3D.clockBase = v3d_Milliseconds();
    gNav3D.lastTime = v3d_Milliseconds() - gNav3D.clockBase;
    Nav3DPoseToCamera();
    gNav3D.boatMoved = 0;
}

void SetNav3DSpeedBounds(float moveX, float climb, float moveZ, float stepX, float climbStep, float stepZ, float zoom,
                         float zoomStep, float minSpeedHeight, float doubleSpeedHeight)
{
    // Eight world units to one given unit, by the millisecond, with three more binary places that
    // Nav3DUpdatePose shifts out again: 62.5 gives 62.5 * 8 / 1000 * 8 = 4.
    const auto speed = [](float v) {
        float s = v * 8.0f;
        s = s / 1000.0f;
        s = s * 8.0f;
        return v3d_NearestF(s);
    };
    // Lengths take the factor 8 alone: heights of 80 and 400 give 640 and 3200, a range of 2560.
    const auto length = [](float v) { return v3d_NearestF(v * 8.0f); };
    Nav3DState& s = gNav3D;
    s.baseMoveSpeedX = speed(moveX);
    s.baseClimbSpeed = speed(climb);
    s.baseMoveSpeedZ = speed(moveZ);
    s.baseMoveStepX = length(stepX);
    s.baseClimbStep = length(climbStep);
    s.baseMoveStepZ = length(stepZ);
    s.baseZoomSpeed = speed(zoom);
    s.baseZoomStep = length(zoomStep);
    s.minSpeedHeight = length(minSpeedHeight);
    s.doubleSpeedHeight = length(doubleSpeedHeight);
    ComputeSpeedLinearFactors(s.baseMoveSpeedX, s.baseClimbSpeed, s.baseMoveSpeedZ, s.baseMoveStepX, s.baseClimbStep,
                              s.baseMoveStepZ, s.baseZoomSpeed, s.baseZoomStep, s.minSpeedHeight,
                              s.doubleSpeedHeight);
}

void ComputeSpeedLinearFactors(int32_t moveX, int32_t climb, int32_t moveZ, int32_t stepX, int32_t climbStep,
                               int32_t stepZ, int32_t zoom, int32_t zoomStep, int32_t minSpeedHeight,
                               int32_t doubleSpeedHeight)
{
    Nav3DState& s = gNav3D;
    // Subtracted as unsigned values, which wrap, where a signed overflow would be undefined.
    s.speedHeightRange = static_cast<int32_t>(static_cast<uint32_t>(doubleSpeedHeight) -
                                              static_cast<uint32_t>(minSpeedHeight));
    // This order has to match the indices ComputeSpeedByHeight reads the factors with. It is not
    // the order of the parameters: zoom stands before the steps.
    const int32_t values[NAV3D_FACTORS] = {moveX, climb, moveZ, zoom, stepX, climbStep, stepZ, zoomStep};
    for (int i = 0; i < NAV3D_FACTORS; ++i) {
        s.factors[i] = FactorOf(values[i], minSpeedHeight, s.speedHeightRange);
    }
}

// Nav3DUpdatePose moves by the values set here, so they have to be worked out again after the
// height or the factors change.
void ComputeSpeedByHeight()
{
    Nav3DState& s = gNav3D;
    int32_t h = s.position.y;
    // A height range of 0 (the two heights alike) keeps the base values.
    if (h <= s.minSpeedHeight || s.speedHeightRange == 0) {
        s.moveSpeedX = s.baseMoveSpeedX;
        s.climbSpeed = s.baseClimbSpeed;
        s.moveSpeedZ = s.baseMoveSpeedZ;
        s.moveStepX = s.baseMoveStepX;
        s.climbStep = s.baseClimbStep;
        s.moveStepZ = s.baseMoveStepZ;
        return;
    }
    int32_t e = 0;
    // A great height gives up its low 8 bits, and ValueAt shifts the result back: 4194304 becomes
    // 16384 with e = 8.
    if (h >= 4194304) {
        h >>= 8;
        e = 8;
    }
    const int32_t r = s.speedHeightRange;
    s.moveSpeedX = ValueAt(s.factors[NAV3D_MOVE_SPEED_X], h, e, r, NAV3D_MAX_SPEED);
    s.climbSpeed = ValueAt(s.factors[NAV3D_CLIMB_SPEED], h, e, r, NAV3D_MAX_SPEED);
    s.moveSpeedZ = ValueAt(s.factors[NAV3D_MOVE_SPEED_Z], h, e, r, NAV3D_MAX_SPEED);
    s.zoomSpeed = ValueAt(s.factors[NAV3D_ZOOM_SPEED], h, e, r, NAV3D_MAX_SPEED);
    s.moveStepX = ValueAt(s.factors[NAV3D_MOVE_STEP_X], h, e, r, NAV3D_MAX_STEP);
    s.climbStep = ValueAt(s.factors[NAV3D_CLIMB_STEP], h, e, r, NAV3D_MAX_STEP);
    s.moveStepZ = ValueAt(s.factors[NAV3D_MOVE_STEP_Z], h, e, r, NAV3D_MAX_STEP);
    s.zoomStep = ValueAt(s.factors[NAV3D_ZOOM_STEP], h, e, r, NAV3D_MAX_STEP);
}

void SetNav3DRotSpeed(float heading, float pitch)
{
    // A circle has 8192 angle units, and a rate by the millisecond carries three more binary
    // places: 0.05 degrees give 0.05 / 360 * 65536 = 9.1, so 9.
    gNav3D.headingRate = v3d_NearestF(heading / 360.0f * 8192.0f * 8.0f);
    gNav3D.pitchRate = v3d_NearestF(pitch / 360.0f * 8192.0f * 8.0f);
}

void SetNav3DRotStep(float heading, float pitch)
{
    // Steps are whole angle units without the extra places, since Nav3DUpdatePose multiplies them
    // by the step count alone: 45 degrees give 1024.
    gNav3D.headingStep = v3d_NearestF(heading / 360.0f * 1024.0f * 8.0f);
    gNav3D.pitchStep = v3d_NearestF(pitch / 360.0f * 1024.0f * 8.0f);
}

void Nav3DPoseToCamera()
{
    Tre_SetCameraRotation(gNav3D.pitch, gNav3D.heading);
    Tre_SetCameraPosition(&gNav3D.position);
}

void Nav3DClampHeight()
{
    Nav3DState& s = gNav3D;
    // Added in 64 bits, as the sum of two 32-bit heights may not fit in 32.
    const int64_t low = int64_t{s.minHeight} + s.terrainHeight;
    if (s.position.y <= low) {
        s.position.y = static_cast<int32_t>(low + 1);
    }
    // Tested last, so the ceiling wins where the terrain leaves no room below it.
    if (s.position.y >= Nav3DCeiling()) {
        s.position.y = static_cast<int32_t>(Nav3DCeiling() - 1);
    }
}

// Rising terrain lifts the camera just above its lowest height; falling terrain leaves it where it
// is. An unchanged height returns without touching the camera.
void SetNav3DTerrainHeight(int32_t height)
{
    Nav3DState& s = gNav3D;
    if (height == s.terrainHeight) {
        return;
    }
    // Without the lift the pose would fail Valid, and Nav3DUpdatePose would undo each move that
    // did not itself bring the camera back into range.
    if (int64_t{s.position.y} <= int64_t{s.minHeight} + height) {
        s.position.y = static_cast<int32_t>(int64_t{s.minHeight} + height + 1);
    }
    s.terrainHeight = height;
    if (s.position.y >= Nav3DCeiling()) {
        s.position.y = static_cast<int32_t>(Nav3DCeiling() - 1);
    }
    Tre_SetCameraPosition(&s.position);
    ComputeSpeedByHeight();
}

// Does the reverse of the Tre_ApplyTransform call in SetNav3DBoatTransform: the camera's distance
// from the boat is turned into the boat's own axes, so that it can later turn with the boat.
void Nav3DRecordBoatFrameOffset()
{
    Nav3DState& s = gNav3D;
    TreTransformRecord transposed{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Rows and columns are exchanged because the transpose of a rotation is its inverse.
            transposed.m[r * 3 + c] = s.boatTransform.m[c * 3 + r];
        }
    }
    const TreVertex& boat = s.boatTransform.position;
    const TreVertex d = {static_cast<int32_t>(static_cast<uint32_t>(s.position.x) - static_cast<uint32_t>(boat.x)),
                         static_cast<int32_t>(static_cast<uint32_t>(s.position.y) - static_cast<uint32_t>(boat.y)),
                         static_cast<int32_t>(static_cast<uint32_t>(s.position.z) - static_cast<uint32_t>(boat.z))};
    Tre_ApplyRotation(&transposed, &d, &s.boatFrameOffset, 1);
}

void SetNav3DBoatTransform(const TreTransformRecord* boat, int32_t heading, int32_t flag)
{
    Nav3DState& s = gNav3D;
    s.previousBoatTransform = s.boatTransform;
    s.boatTransform = *boat;
    // Compared byte by byte, so any difference in the record counts as movement, a turn on the
    // spot included.
    s.boatMoved = std::memcmp(&s.previousBoatTransform, &s.boatTransform, sizeof s.boatTransform) != 0 ? 1 : 0;
    if (s.boatMoved && s.mode == NAV3D_MODE_LINKED) {
        TreVertex p{};
        // The recorded offset, carried along with the boat, gives x and z only. The height follows
        // the boat's change instead: a boat going from 100 to 140 lifts the camera by 40, and p.y
        // is not used.
        Tre_ApplyTransform(&s.boatTransform, &s.boatFrameOffset, &p, 1);
        s.position.x = p.x;
        s.position.z = p.z;
        s.position.y = static_cast<int32_t>(static_cast<uint32_t>(s.position.y) +
                                            (static_cast<uint32_t>(s.boatTransform.position.y) -
                                             static_cast<uint32_t>(s.previousBoatTransform.position.y)));
        Nav3DClampHeight();
        // The camera's heading goes against the boat's: a change from 100 to 160 takes 60 off it.
        s.heading = static_cast<int32_t>(static_cast<uint32_t>(s.heading) -
                                         (static_cast<uint32_t>(heading) - static_cast<uint32_t>(s.boatHeading)));
        Tre_SetCameraPosition(&s.position);
        Tre_SetCameraRotation(s.pitch, s.heading);
    }
    // Stored last, because the turn above needs the heading of the call before.
    s.boatHeading = heading;
    s.boatFlag = flag;
}

// Placing the camera ends the boat link. poseDirty makes the next accepted Nav3DUpdatePose hand
// the pose over and report a change even with no key down.
void SetNav3DPosition(const TreVertex* position)
{
    gNav3D.position = *position;
    Tre_SetCameraPosition(&gNav3D.position);
    ComputeSpeedByHeight();
    gNav3D.mode = NAV3D_MODE_FREE;
    gNav3D.poseDirty = 1;
}

void SetNav3DOrientation(int32_t heading, int32_t pitch)
{
    gNav3D.heading = heading;
    gNav3D.pitch = pitch;
    Tre_SetCameraRotation(pitch, heading);
    gNav3D.mode = NAV3D_MODE_FREE;
}

void Nav3DPointAt(const TreVertex* target)
{
    Tre_CameraPointAt(target);
    // The library works out the angles, and they are read back so that gNav3D agrees with its
    // camera.
    Tre_GetCameraRotation(&gNav3D.pitch, &gNav3D.heading);
    gNav3D.mode = NAV3D_MODE_FREE;
}

// Applies held keys by the time since the last call and counted steps once, then accepts the whole
// motion or none of it. Returns 1 when the camera was given a rotation or position, and 0 when
// nothing changed or the end pose was refused; steps are used up either way.
int32_t Nav3DUpdatePose()
{
    Nav3DState& s = gNav3D;
    const int32_t pitch0 = s.pitch;
    const int32_t heading0 = s.heading;
    const TreVertex position0 = s.position;
    const int32_t placement0 = s.placementUntouched;

    const int64_t now = v3d_Milliseconds() - s.clockBase;
    // Only the difference's bits within the mask count, so a long gap between calls cannot give a
    // time above NAV3D_STEP_MASK.
    const int32_t t = static_cast<int32_t>((now - s.lastTime) & NAV3D_STEP_MASK);
    s.lastTime = now;
    TreVertex d{};
    // Direction, sine and cosine are taken before the keys are applied, so all moves of this call
    // use the heading it began with.
    Tre_GetViewDirection(&d);
    const int32_t cosH = Tre_Cos(heading0);
    const int32_t sinH = Tre_Sin(heading0);
    bool moved = false, turned = false, toFree = false;
    const int32_t* keys = s.keys;

    const int32_t climb = Scaled(s.climbSpeed, t, 3);
    if (keys[NAV3D_KEY_RAISE] || keys[NAV3D_KEY_LOWER]) {
        if (keys[NAV3D_KEY_RAISE]) {
            s.position.y += climb;
        }
        if (keys[NAV3D_KEY_LOWER]) {
            s.position.y -= climb;
        }
        s.placementUntouched = 0;
        moved = true;
        // Climbing does not end a boat link: toFree is raised here only when the mode is free
        // already, unlike for the moves over the ground below.
        toFree = toFree || s.mode == NAV3D_MODE_FREE;
    }
    int32_t* const steps = s.steps;
    if (steps[NAV3D_KEY_RAISE] || steps[NAV3D_KEY_LOWER]) {
        s.position.y += Scaled(s.climbStep, steps[NAV3D_KEY_RAISE], 3) - Scaled(s.climbStep, steps[NAV3D_KEY_LOWER], 3);
        steps[NAV3D_KEY_RAISE] = steps[NAV3D_KEY_LOWER] = 0;
        s.placementUntouched = 0;
        moved = true;
        toFree = toFree || s.mode == NAV3D_MODE_FREE;
    }
    const int64_t a = int64_t{s.moveSpeedX} * t;
    const int64_t b = int64_t{s.moveSpeedZ} * t;
    // The shift of 12 takes out 9 places of the sine and cosine and the 3 extra places of the
    // speeds: a cosine of 512 and a speed of 4 over 100 ms give an aheadZ of -512 * 400 >> 12 =
    // -50. The steps below have no extra places and shift by 9.
    const int32_t sideX = static_cast<int32_t>((-cosH * a) >> 12), sideZ = static_cast<int32_t>((sinH * b) >> 12);
    const int32_t aheadX = static_cast<int32_t>((sinH * a) >> 12), aheadZ = static_cast<int32_t>((-cosH * b) >> 12);
    if (keys[NAV3D_KEY_LEFT]) {
        s.position.x += sideX;
        s.position.z -= sideZ;
    }
    if (keys[NAV3D_KEY_RIGHT]) {
        s.position.x -= sideX;
        s.position.z += sideZ;
    }
    if (keys[NAV3D_KEY_BACK]) {
        s.position.x -= aheadX;
        s.position.z -= aheadZ;
    }
    if (keys[NAV3D_KEY_FORWARD]) {
        s.position.x += aheadX;
        s.position.z += aheadZ;
    }
    // Two opposite keys cancel out in the position, yet still count as a move and end the boat
    // link.
    if (keys[NAV3D_KEY_LEFT] || keys[NAV3D_KEY_RIGHT] || keys[NAV3D_KEY_BACK] || keys[NAV3D_KEY_FORWARD]) {
        moved = toFree = true;
    }
    // Steps: the same moves by the step lengths.
    for (const Nav3DKey key : {NAV3D_KEY_LEFT, NAV3D_KEY_RIGHT, NAV3D_KEY_BACK, NAV3D_KEY_FORWARD}) {
        const int32_t n = steps[key];
        if (n == 0) {
            continue;
        }
        steps[key] = 0;
        const int64_t sa = int64_t{s.moveStepX} * n;
        const int64_t sb = int64_t{s.moveStepZ} * n;
        // The two signs pick the direction, so one expression serves four keys: left is 1 and 0,
        // back is 0 and -1.
        const int32_t side = key == NAV3D_KEY_LEFT ? 1 : key == NAV3D_KEY_RIGHT ? -1 : 0;
        const int32_t ahead = key == NAV3D_KEY_FORWARD ? 1 : key == NAV3D_KEY_BACK ? -1 : 0;
        s.position.x += static_cast<int32_t>(side * ((-cosH * sa) >> 9) + ahead * ((sinH * sa) >> 9));
        s.position.z += static_cast<int32_t>(-side * ((sinH * sb) >> 9) + ahead * ((-cosH * sb) >> 9));
        moved = toFree = true;
    }
    // Zooming and turning come later and do not raise toFree, so a linked camera stays linked
    // through them.
    if (toFree) {
        s.mode = NAV3D_MODE_FREE;
    }
    // Zooming goes along the view direction, so it changes the height as well as x and z.
    const int64_t w = int64_t{s.zoomSpeed} * t;
    const TreVertex zoom = {static_cast<int32_t>((d.x * w) >> 12), static_cast<int32_t>((d.y * w) >> 12),
                            static_cast<int32_t>((d.z * w) >> 12)};
    // The first turn of the loop zooms in and the second out, by the same distances with the sign
    // reversed.
    for (const int sign : {1, -1}) {
        if (keys[sign > 0 ? NAV3D_KEY_ZOOM_IN : NAV3D_KEY_ZOOM_OUT]) {
            s.position.x += sign * zoom.x;
            s.position.y += sign * zoom.y;
            s.position.z += sign * zoom.z;
            s.placementUntouched = 0;
            moved = true;
        }
        const int32_t n = steps[sign > 0 ? NAV3D_KEY_ZOOM_IN : NAV3D_KEY_ZOOM_OUT];
        if (n != 0) {
            const int64_t sw = int64_t{s.zoomStep} * n;
            s.position.x += sign * static_cast<int32_t>((d.x * sw) >> 9);
            s.position.y += sign * static_cast<int32_t>((d.y * sw) >> 9);
            s.position.z += sign * static_cast<int32_t>((d.z * sw) >> 9);
            steps[sign > 0 ? NAV3D_KEY_ZOOM_IN : NAV3D_KEY_ZOOM_OUT] = 0;
            s.placementUntouched = 0;
            moved = true;
        }
    }
    // The rate's three extra places are shifted out: a rate of 9 over 100 ms gives 900 >> 3 = 112
    // units, about 4.9 degrees.
    const int32_t tilt = Scaled(s.pitchRate, t, 3);
    const int32_t turn = Scaled(s.headingRate, t, 3);
    // Each row ties a key to the angle it changes, the change for the time held and the change for
    // one step. It is built in each call because the held changes depend on t.
    const struct {
        Nav3DKey key;
        int32_t* angle;
        int32_t change;
        int32_t step;
    } rotations[] = {{NAV3D_KEY_TILT_UP, &s.pitch, tilt, s.pitchStep},
                     {NAV3D_KEY_TILT_DOWN, &s.pitch, -tilt, -s.pitchStep},
                     {NAV3D_KEY_TURN_LEFT, &s.heading, -turn, -s.headingStep},
                     {NAV3D_KEY_TURN_RIGHT, &s.heading, turn, s.headingStep}};
    for (const auto& r : rotations) {
        if (keys[r.key]) {
            *r.angle += r.change;
            s.placementUntouched = 0;
            turned = true;
        }
        if (steps[r.key] != 0) {
            *r.angle += r.step * steps[r.key];
            steps[r.key] = 0;
            s.placementUntouched = 0;
            turned = true;
        }
    }

    // A motion that ends out of range is refused as a whole, not cut short at the limit. This way
    // out leaves boatMoved and poseDirty as they are, so a pose still to be handed over is not
    // forgotten.
    if (!Valid(s)) {
        s.pitch = pitch0;
        s.heading = heading0;
        s.position = position0;
        s.placementUntouched = placement0;
        return 0;
    }
    int32_t result = 0;
    if (turned || s.boatMoved || s.poseDirty) {
        Tre_SetCameraRotation(s.pitch, s.heading);
        result = 1;
    }
    if (moved || s.boatMoved || s.poseDirty) {
        Tre_SetCameraPosition(&s.position);
        ComputeSpeedByHeight();
        // In the linked mode only zooming gets here with a new x or z. The offset is recorded
        // again, or the boat's next movement would pull the camera back to its old place beside
        // it.
        if (s.mode == NAV3D_MODE_LINKED && (s.position.x != position0.x || s.position.z != position0.z)) {
            Nav3DRecordBoatFrameOffset();
        }
        result = 1;
    }
    s.boatMoved = 0;
    s.poseDirty = 0;
    return result;
}

// Scales the pair by the heading's sine and negated cosine, with the signs of the forward move:
// {100, 100} at sine 0 and cosine 512 becomes {0, -100}. The cosine is widened to 64 bits before
// it is negated.
void Nav3DMultiplyProjectedViewDir(int32_t pair[2])
{
    const int32_t h = gNav3D.heading;
    pair[0] = Scaled(pair[0], Tre_Sin(h), 9);
    pair[1] = Scaled(-int64_t{Tre_Cos(h)}, pair[1], 9);
}

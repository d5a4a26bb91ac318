/*
 * Turns key codes into set-key and clear-key commands on gM3DQueue, where a release is the press
 * code plus 128. The key mode in gI3DControl selects which flags the direction keys stand for.
 * I3D_TranslateKey first releases a direction key that another key has overtaken, then gives the
 * new key to Handle, whose result tells the caller whether the key was used up.
 */
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/nav3d.h"

namespace {

constexpr int32_t kReleased = 128;
constexpr int32_t kEnter = 28;
constexpr int32_t kPage = 47;
constexpr int32_t kGoto = 71;
constexpr int32_t kZoomIn = 78;
constexpr int32_t kZoomOut = 74;
constexpr int32_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr int32_t kUpRight = 22, kDownRight = 23, kUpLeft = 49, kDownLeft = 50;

// The flags of the four straight directions in one key mode; diagonal keys combine two of them.
struct Column {
    int32_t up, down, left, right;
};
// By key mode: 0 move, 1 tilt and turn, 2 raise, lower and turn.
constexpr Column kColumns[3] = {
    {M3D_FLAG_FORWARD, M3D_FLAG_BACK, M3D_FLAG_LEFT, M3D_FLAG_RIGHT},
    {M3D_FLAG_TILT_UP, M3D_FLAG_TILT_DOWN, M3D_FLAG_TURN_LEFT, M3D_FLAG_TURN_RIGHT},
    {M3D_FLAG_RAISE, M3D_FLAG_LOWER, M3D_FLAG_TURN_LEFT, M3D_FLAG_TURN_RIGHT},
};

bool IsDirection(int32_t key)
{
    switch (key) {
    case kUp: case kDown: case kLeft: case kRight:
    case kUpRight: case kDownRight: case kUpLeft: case kDownLeft: return true;
    default: return false;
    }
}

// Matches press codes only, so a release code of 128 or more does not make I3D_TranslateKey
// release the previous key.
bool IsTranslated(int32_t key)
{
    return IsDirection(key) || key == kEnter || key == kPage || key == kGoto || key == kZoomIn || key == kZoomOut;
}

// The flags of a direction key in the key mode: their number.
int32_t DirectionFlags(int32_t key, int32_t flags[2])
{
    const Column& c = kColumns[gI3DControl.keyMode % 3];
    switch (key) {
    case kUp: flags[0] = c.up; return 1;
    case kDown: flags[0] = c.down; return 1;
    case kLeft: flags[0] = c.left; return 1;
    case kRight: flags[0] = c.right; return 1;
    // In key mode 0 this gives the forward and right flags and returns 2.
    case kUpRight: flags[0] = c.up, flags[1] = c.right; return 2;
    case kDownRight: flags[0] = c.down, flags[1] = c.right; return 2;
    case kUpLeft: flags[0] = c.up, flags[1] = c.left; return 2;
    case kDownLeft: flags[0] = c.down, flags[1] = c.left; return 2;
    default: return 0;
    }
}

int32_t Handle(int32_t key)
{
    const bool release = key >= kReleased;
    // Code 200, for example, is the release of key 72, the up key.
    const int32_t code = release ? key - kReleased : key;
    int32_t flags[2];
    const int32_t n = DirectionFlags(code, flags);
    if (n > 0) {
        for (int32_t i = 0; i < n; ++i) {
            M3DQueue_Send(&gM3DQueue, release ? M3D_CMD_CLEAR_KEY : M3D_CMD_SET_KEY, flags[i]);
        }
        return I3D_KEY_HANDLED;
    }
    // Tests the raw key, so releases of the enter, page and goto keys reach the default and are
    // reported as not handled.
    switch (key) {
    case kEnter:
        gI3DControl.keyMode = (gI3DControl.keyMode + 1) % 3;
        return I3D_KEY_HANDLED;
    case kPage:
        gI3DControl.keyMode = 0;
        if (!I3D_IsNotFreeFlight()) {
            M3D_LinkCameraToBoat();
            return I3D_KEY_HANDLED;
        }
        return I3D_KEY_NOT_HANDLED;
    case kGoto:
        // The mode is reset, but the key is still left for the caller to act on.
        gI3DControl.keyMode = 0;
        return I3D_KEY_NOT_HANDLED;
    case kZoomIn:
    case kZoomOut:
        M3DQueue_Send(&gM3DQueue, M3D_CMD_SET_KEY, key == kZoomIn ? M3D_FLAG_ZOOM_IN : M3D_FLAG_ZOOM_OUT);
        return I3D_KEY_HANDLED;
    case kZoomIn + kReleased:
    case kZoomOut + kReleased:
        M3DQueue_Send(&gM3DQueue, M3D_CMD_CLEAR_KEY, key == kZoomIn + kReleased ? M3D_FLAG_ZOOM_IN : M3D_FLAG_ZOOM_OUT);
        return I3D_KEY_HANDLED;
    default: return I3D_KEY_NOT_HANDLED;
    }
}

} // namespace

void M3D_LinkCameraToBoat()
{
    I3D_Log(0, "M3D_CMD_LINK_TO_BOAT");
    M3DQueue_Send(&gM3DQueue, M3D_CMD_LINK_TO_BOAT, 0);
}

int32_t I3D_IsNotFreeFlight() { return gNav3D.mode != NAV3D_MODE_FREE; }

int32_t I3D_TranslateKey(int32_t key)
{
    const int32_t last = gI3DControl.lastKey;
    // The old key must be released before Handle can change the key mode. With 72 held in mode 0,
    // key 28 first sends the release 200, which clears the forward flag; after the switch to mode
    // 1 it would clear tilt-up instead. A repeat of the same key releases nothing.
    if (last >= 0 && IsDirection(last) && key != last && IsTranslated(key)) {
        Handle(last + kReleased);
    }
    gI3DControl.lastKey = key;
    return Handle(key);
}

// The zoom-key tracker: whether the zoom keys N (in) and J (out) have
// reached the end of the map's list of zoom-level scale factors, with the
// "No More" message shown then, and the test for a zoom key repeated at an
// unchanged scale.
#pragma once

#include <cstdint>

constexpr int32_t KEY_ZOOM_IN = 'N';
constexpr int32_t KEY_ZOOM_OUT = 'J';
// The key the tracker's reset stores.
constexpr int32_t KEY_ZOOM_RESET = 'H';

class CKeySequence {
public:
    CKeySequence() = default;

    // A repeated N or J changes nothing; any other key becomes the last key
    // and clears the limit.
    void SetKey(int32_t key);
    // For N or J: whether the current scale factor is the last (N) or the
    // first (J) entry of the zoom list; false when the factor cannot be
    // read or the list is empty. Other keys: false, nothing changes.
    bool IsZoomLimitReached(int32_t key);
    // Stores the current display scale when the engine gives one.
    void StoreScale();
    bool GetLimitReached() const { return limitReached; }

    int32_t scale = -1;
    int32_t lastKey = -1;
    bool limitReached = false;
};

// The program's one tracker.
extern CKeySequence g_KeySequence;

// After a zoom or display change the map makes itself: the limit cleared,
// the last key 'H' and the current scale stored.
void ResetZoomKeyTracker();
// 1 when the key is N or J and equals, as the display scale does, what the
// previous call remembered; every call whose scale can be read remembers
// the scale and the key (0 and nothing remembered otherwise).
int32_t IsRepeatedZoomKey(int32_t key);
// The message box "No More" / "zoom level available", closing by itself.
void ShowNoMoreZoomMessage();

// The common form of the window API's calls: focus one widget, then send its
// events in turn.
#pragma once

#include "ui/win_dispatch.h"

#include <initializer_list>

struct ChartAreaControl;

struct WnEvent {
    int32_t code;
    void* input = nullptr;
    void* output = nullptr;
    bool withScreen = true;     // false: sent with a null screen
    bool tested = true;         // false: a fatal result does not stop the sequence
};

// Focuses widget index of the kind (the window itself for WK_WINDOW) and
// sends the events; a fatal focus or tested event result is returned at
// once, else the last event's result.
KtxStatus wn_Send(WD* frame, int32_t kind, int32_t index, Screen* screen, std::initializer_list<WnEvent> events);

// Refresh mode 1, Refresh with the screen, refresh mode 0.
KtxStatus wn_RefreshAtOnce(WD* frame, int32_t kind, int32_t index, Screen* screen);

// Chart area 0 of a frame, null when it has none.
ChartAreaControl* wn_ChartArea0(const WD* frame);

// A text copied into a caller's buffer of size bytes: cut to size - 1
// characters and terminated; nothing is written when size < 1, and no text
// gives an empty string.
void wn_CopyText(const char* text, char* buffer, int32_t size);

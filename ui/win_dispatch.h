// Event dispatch: a frame forwards an event to the class of its focused
// widget, whose table holds one handler per event code.
#pragma once

#include "ui/win_types.h"

#include <array>
#include <cstddef>
#include <initializer_list>

using WinEventTable = std::array<WinClassHandler, WIN_EVENT_COUNT>;
using WinFrameTable = std::array<WinFrameHandler, WIN_EVENT_COUNT>;

// The entry of every event a class does not support: WIN_ERR_UNSUPPORTED.
KtxStatus win_EventFilter(Widget* widget, void* input, void* output, Screen* screen);

struct WinEventEntry {
    int32_t code;
    WinClassHandler handler;
};

// A class table: the given handlers, the filter everywhere else.
constexpr WinEventTable win_MakeEventTable(std::initializer_list<WinEventEntry> entries)
{
    WinEventTable table{};
    for (auto& slot : table) {
        slot = win_EventFilter;
    }
    for (const WinEventEntry& entry : entries) {
        table[static_cast<std::size_t>(entry.code - 1)] = entry.handler;
    }
    return table;
}

// Calls entry code - 1 of a class table; codes outside 1..95 are unsupported.
KtxStatus win_ProcessEventInTable(const WinEventTable& table, Widget* widget, int32_t code, void* input,
                                  void* output, Screen* screen);

// Sends an event straight to a widget's class (its kind's entry point).
KtxStatus win_SendToWidget(Widget* widget, int32_t code, void* input, void* output, Screen* screen);

// Class entry points, by WidgetKind; an entry is null until its class is built.
extern const WinClassEntry FunCallProcessEventTable[WIN_KIND_COUNT];
extern const WinFrameTable WinFrameProcessEventTable;

KtxStatus win_ProcessEventOnSystem(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_ProcessEventOnWindow(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_ProcessEventOnDrawArea(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_ProcessEventOnChartArea(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_ProcessEventOnGBitmap(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_ProcessEventOnLine(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
KtxStatus win_ProcessEventOnRectangle(Widget* widget, int32_t code, void* input, void* output, Screen* screen);

// ---- The frame ----

KtxStatus wfr_ProcessEvent(WD* frame, int32_t code, void* input, void* output, Screen* screen);
KtxStatus wfr_SendToLowLevel(WD* frame, int32_t code, void* input, void* output, Screen* screen);

// FocusCommand (27).
constexpr int32_t WFR_FOCUS_NEXT = 0;
constexpr int32_t WFR_FOCUS_PREVIOUS = 1;
constexpr int32_t WFR_FOCUS_WINDOW = 2;     // argument: int32 flag, 1 focuses the window
constexpr int32_t WFR_FOCUS_WIDGET = 3;     // argument: WinFocusTarget
constexpr int32_t WFR_FOCUS_QUERY = 4;      // output: WinFocusTarget

struct WinFocusTarget {
    int32_t kind;
    int32_t index;
};

struct WinFocusCommand {
    int32_t command;
    void* argument;
};

KtxStatus wfr_FocusCommand(WD* frame, int32_t code, void* input, void* output, Screen* screen);
KtxStatus wfr_GetGCControl(WD* frame, int32_t code, void* input, void* output, Screen* screen);

KtxStatus WN_SetFocus(WD* frame, int32_t command, int32_t kind, int32_t index);
KtxStatus WN_FocusCommand(WD* frame, WinFocusCommand* input, void* output, Screen* screen);

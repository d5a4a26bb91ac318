// Records of the window toolkit: widget kinds and event codes, widgets and
// their control heads, window descriptors and frames, screens.
//
// Positions follow the graphics library: y counts upwards from the lower
// edge, and (x, y) is a box's lower-left corner.
#pragma once

#include "ui/graphics.h"

#include <cstdint>

// ---- Widget kinds (index of the class tables) ----

constexpr int32_t WK_SYSTEM = 0;
constexpr int32_t WK_WINDOW = 1;
constexpr int32_t WK_TEXT_LABEL = 2;
constexpr int32_t WK_LANG_LABEL = 3;
constexpr int32_t WK_TEXT_AREA = 4;
constexpr int32_t WK_DRAW_AREA = 5;
constexpr int32_t WK_CHART_AREA = 6;
constexpr int32_t WK_TEXT_LIST = 7;
constexpr int32_t WK_GBITMAP = 8;
constexpr int32_t WK_LINE = 9;
constexpr int32_t WK_RECTANGLE = 10;
constexpr int32_t WK_UPD_FIELD = 11;
constexpr int32_t WK_PROG_BAR = 12;
constexpr int32_t WK_TEXT_FIELD = 13;
constexpr int32_t WK_CHOICE_LIST = 14;
constexpr int32_t WK_MENU_LIST = 15;
constexpr int WIN_KIND_COUNT = 16;

// The fourteen control kinds of the descriptor arrays: position p holds kind p + 2.
constexpr int WIN_CONTROL_KINDS = 14;
constexpr int32_t win_KindAt(int position) { return position + WK_TEXT_LABEL; }
constexpr int win_PositionOf(int32_t kind) { return kind - WK_TEXT_LABEL; }

// ---- Event codes ----

constexpr int32_t WEV_AddFont = 1;
constexpr int32_t WEV_AddGBitmapTable = 2;
constexpr int32_t WEV_AddLangTable = 3;
constexpr int32_t WEV_AddPatternTable = 4;
constexpr int32_t WEV_AdjustShuttle = 5;
constexpr int32_t WEV_AppendFont = 6;
constexpr int32_t WEV_ChArAttachGC = 7;
constexpr int32_t WEV_AttachGC = 8;
constexpr int32_t WEV_AttachRotContext = 9;
constexpr int32_t WEV_AttachWin = 10;
constexpr int32_t WEV_ChangeFormat = 11;
constexpr int32_t WEV_CheckPoint = 12;
constexpr int32_t WEV_ClearAll = 13;
constexpr int32_t WEV_ClearArea = 14;
constexpr int32_t WEV_ChArDetachGC = 15;
constexpr int32_t WEV_DetachGC = 16;
constexpr int32_t WEV_DetachWin = 17;
constexpr int32_t WEV_Draw = 18;
constexpr int32_t WEV_DrawArrow = 19;
constexpr int32_t WEV_DrawCircle = 20;
constexpr int32_t WEV_DrawBitmap = 21;
constexpr int32_t WEV_DrawLine = 22;
constexpr int32_t WEV_DrawPolyline = 23;
constexpr int32_t WEV_DrawRectangle = 24;
constexpr int32_t WEV_DrawSafePolyline = 25;
constexpr int32_t WEV_FillArea = 26;
constexpr int32_t WEV_FocusCommand = 27;
constexpr int32_t WEV_GetDimension = 28;
constexpr int32_t WEV_GetElement = 29;
constexpr int32_t WEV_GetGCControl = 30;
constexpr int32_t WEV_GetPosition = 31;
constexpr int32_t WEV_GetShuttle = 32;
constexpr int32_t WEV_GetValue = 33;
constexpr int32_t WEV_Hide = 34;
constexpr int32_t WEV_Init = 35;
constexpr int32_t WEV_KbdAbort = 36;
constexpr int32_t WEV_KbdConfirm = 37;
constexpr int32_t WEV_KbdDown = 38;
constexpr int32_t WEV_KbdIgnore = 39;
constexpr int32_t WEV_KbdLeft = 40;
constexpr int32_t WEV_KbdRight = 41;
constexpr int32_t WEV_KbdSelect = 42;
constexpr int32_t WEV_KbdUp = 43;
constexpr int32_t WEV_LangChange = 44;
constexpr int32_t WEV_PolygonOp = 45;
constexpr int32_t WEV_PrintCodeString = 46;
constexpr int32_t WEV_PrintLangString = 47;
constexpr int32_t WEV_PrintString = 48;
constexpr int32_t WEV_PutPixel = 49;
constexpr int32_t WEV_Refresh = 50;
constexpr int32_t WEV_RefreshReq = 51;
constexpr int32_t WEV_ResetAttrib = 52;
constexpr int32_t WEV_ResetVideoMode = 53;
constexpr int32_t WEV_RotateArea = 54;
constexpr int32_t WEV_RotateGBitmap = 55;
constexpr int32_t WEV_RotatePoint = 56;
constexpr int32_t WEV_SafeFillArea = 57;
constexpr int32_t WEV_Select = 58;
constexpr int32_t WEV_SetAttrib = 59;
constexpr int32_t WEV_SetBadValue = 60;
constexpr int32_t WEV_SetCharSet = 61;
constexpr int32_t WEV_SetCodeTable = 62;
constexpr int32_t WEV_SetColor = 63;
constexpr int32_t WEV_SetCurPos = 64;
constexpr int32_t WEV_SetDimension = 65;
constexpr int32_t WEV_SetDrawingTool = 66;
constexpr int32_t WEV_SetElement = 67;
constexpr int32_t WEV_SetFilling = 68;
constexpr int32_t WEV_SetFont = 69;
constexpr int32_t WEV_SetBitmap = 70;
constexpr int32_t WEV_SetGMode = 71;
constexpr int32_t WEV_SetLangCode = 72;
constexpr int32_t WEV_SetLimitValues = 73;
constexpr int32_t WEV_SetLinetype = 74;
constexpr int32_t WEV_SetMenuItem = 75;
constexpr int32_t WEV_SetOffset = 76;
constexpr int32_t WEV_SetPixelSize = 77;
constexpr int32_t WEV_SetPosition = 78;
constexpr int32_t WEV_SetPrintingDir = 79;
constexpr int32_t WEV_SetRefreshMode = 80;
constexpr int32_t WEV_SetShowInvFlag = 81;
constexpr int32_t WEV_SetShuttle = 82;
constexpr int32_t WEV_SetShuttleDim = 83;
constexpr int32_t WEV_SetShuttleOrig = 84;
constexpr int32_t WEV_SetStep = 85;
constexpr int32_t WEV_SetTextCode = 86;
constexpr int32_t WEV_SetTextFromVal = 87;
constexpr int32_t WEV_SetTextString = 88;
constexpr int32_t WEV_SetTitle = 89;
constexpr int32_t WEV_SetTransparency = 90;
constexpr int32_t WEV_SetValue = 91;
constexpr int32_t WEV_SetVideoMode = 92;
constexpr int32_t WEV_Show = 93;
constexpr int32_t WEV_UpdateField = 94;
constexpr int32_t WEV_SetUsePttrnFlag = 95;
constexpr int WIN_EVENT_COUNT = 95;

// ---- Control states ----

constexpr int32_t WST_ALONE = 1;              // no window, no context
constexpr int32_t WST_ALONE_GC = 2;           // no window, own context
constexpr int32_t WST_IN_WINDOW = 3;          // in a window, no context
constexpr int32_t WST_IN_WINDOW_GC = 4;       // in a window, own context
constexpr int32_t WST_SHOWN = 5;              // shown on the screen, drawn straight onto it
constexpr int32_t WST_SHOWN_GC = 6;           // shown on the screen from its context
constexpr int32_t WST_DRAWN = 7;              // drawn in its window
constexpr int32_t WST_DRAWN_GC = 8;           // drawn in its window from its context

// Refresh mode that copies every change onto the screen at once.
constexpr int32_t WIN_REFRESH_AT_ONCE = 1;

// ---- Attribute bits shared by every kind ----

constexpr uint32_t WIN_ATTR_PATTERN_MASK = 0x03000000u;
constexpr uint32_t WIN_ATTR_USE_PATTERN = 0x01000000u;
constexpr uint32_t WIN_ATTR_NO_PATTERN = 0x02000000u;

// ---- Widgets and controls ----

struct Screen;

struct Widget {
    int32_t kind;               // WK_
    void* control;              // the class's control record
    Widget* next;               // next in a window's child list or a screen's show list
};

// Head of every control record (kinds 2 to 15).
struct ControlCore {
    GrContext* context;         // own context, or null
    Widget* window;             // the window it is attached to, or null
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint32_t attributes;
    int32_t state;              // WST_
    int32_t refreshMode;
    int32_t refreshRequest;
    uint16_t color1;
    uint16_t color2;
};

// Head of every control init record.
struct ControlInitHead {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint32_t attributes;
    uint16_t color1;
    uint16_t color2;
};

// Font index, magnification bytes (horizontal, vertical) and a word no drawing reads.
struct FontSpec {
    int32_t font;
    uint8_t zoomX;
    uint8_t zoomY;
    uint8_t spare[2];
    int32_t word;
};

// The window widget's control, embedded in the frame.
struct WindowControl {
    GrContext* context;
    int32_t state;              // 1, 2, 5 or 6
    int32_t refreshMode;
    int32_t refreshRequest;
    Widget* firstChild;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t usePattern;
    int32_t borderType;         // 0 to 5
    int32_t titleMode;          // 0 none, 1 plain band, 2 patterned band
    int32_t titleCode;
    const uint8_t* titleText;   // counted string of the title code, or null
    int32_t titleFont;
    int32_t plain[2];           // carried along, not interpreted
    int32_t language;           // language last drawn or changed in, -1 none yet
    uint16_t background;        // SetColor 0
    uint16_t second;            // 1
    uint16_t titleColor1;       // 7
    uint16_t titleColor2;       // 8
    uint16_t border4;           // 6
    uint16_t border3;           // 5
    uint16_t border2;           // 4
    uint16_t border1;           // 3
};

// ---- Window descriptors and frames ----

struct WnInit {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t borderType;
    int32_t titleMode;
    int32_t titleCode;
    int32_t titleFont;
    int32_t plain[2];
    int32_t usePattern;
    uint16_t background;
    uint16_t second;
    uint16_t titleColor1;
    uint16_t titleColor2;
    uint16_t border4;
    uint16_t border3;
    uint16_t border2;
    uint16_t border1;
};

// One window's static descriptor; every per-kind array is in descriptor
// position order (win_KindAt).
struct WinInitInfo {
    int32_t counts[WIN_CONTROL_KINDS];
    uint32_t* pixelArea;                        // width x height RGB565 of the WnInit
    const WnInit* windowInit;
    const void* initArrays[WIN_CONTROL_KINDS];  // count init records of the kind each
    Widget* widgetArrays[WIN_CONTROL_KINDS];
    void* controlArrays[WIN_CONTROL_KINDS];
};

// A live window frame.
struct WD {
    WD* chain1;                 // frames sharing the pixel area (set by the front end)
    WD* chain2;
    int32_t owner;              // 1 while this frame's window is the one drawn in the area
    GrContext context;          // over the window's pixel area
    int32_t counts[WIN_CONTROL_KINDS];
    Widget window;
    WindowControl windowControl;
    Widget* widgetArrays[WIN_CONTROL_KINDS];
    Widget* focusWidget;
    int32_t focusKind;
    int32_t focusIndex;
};

// ---- Screens ----

constexpr int WGL_SCREEN_RECTS = 100;
constexpr int32_t WGL_LIST_FIRST = -1;      // previous of the first entry
constexpr int32_t WGL_LIST_END = -2;        // next of the last entry; head of an empty list
constexpr int32_t WGL_LIST_FREE = -100;     // previous and next of a free entry

struct WglRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

struct ScreenRect {
    WglRect rect;
    Widget* owner;              // widget visible here, or null
    int32_t ownerX;             // where the pixels start in the owner's context
    int32_t ownerY;
    Widget* under;              // widget visible here before the owner covered it
    int32_t underX;             // in the under widget's context; the own position without one
    int32_t underY;
    int32_t previous;
    int32_t next;
};

struct Screen {
    GrContext context;
    Widget* showList;           // widgets shown with their own context, later on top
    int32_t count;
    int32_t head;
    ScreenRect rects[WGL_SCREEN_RECTS];
    // 1 while the shown widgets need more rectangles than the list holds:
    // the list is then not used, and refreshes and removals compose from the
    // show list instead.
    int32_t overflow;
};

// ---- Event handlers and drawing callbacks ----

using WinClassHandler = KtxStatus (*)(Widget* widget, void* input, void* output, Screen* screen);
using WinClassEntry = KtxStatus (*)(Widget* widget, int32_t code, void* input, void* output, Screen* screen);
using WinFrameHandler = KtxStatus (*)(WD* frame, int32_t code, void* input, void* output, Screen* screen);
using WinInitFunction = KtxStatus (*)(Widget* widget, Widget* parent, void* control, const void* init);

// Draws a widget (into its context, its window's, or the screen) and refreshes.
using WglDrawFunction = KtxStatus (*)(Widget* widget, Widget* parent, Screen* screen);
using WglRefreshFunction = KtxStatus (*)(Widget* widget, Widget* parent, Screen* screen, int32_t force);
using WglUpdateFunction = KtxStatus (*)(Widget* widget, Widget* parent, Screen* screen, void* data);

// ---- Inputs shared by several classes ----

struct WinPosition {
    int32_t x;
    int32_t y;
};

struct WinDimension {
    int32_t width;
    int32_t height;
};

// SetColor: a class's colour slot and the colour.
struct WinColorInput {
    int32_t slot;
    uint16_t color;
};

// SetTransparency: flag (1 on) and the transparent colour.
struct WinTransparency {
    int32_t flag;
    uint16_t color;
};

// What the key events of the interactive widgets answer. The text field
// also points at its text; the other classes leave it null.
struct KeyAnswer {
    int32_t code;               // WIN_ANSWER_
    int32_t value;              // new value, element or cursor position
    const char* text;
};

constexpr int32_t WIN_ANSWER_CHANGED = 1;
constexpr int32_t WIN_ANSWER_CONFIRMED = 2;
constexpr int32_t WIN_ANSWER_ABORTED = 4;

// An 8-byte value handed to the update and text fields: a double, an int32,
// or a string, by the field's format.
union WinValue {
    double number;
    int32_t integer;
    const char* text;
};
static_assert(sizeof(WinValue) == 8);

// SetLimitValues of the text field.
struct WinLimits {
    double maximum;
    double minimum;
};

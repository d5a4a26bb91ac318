// The message box: a window built at run time from a descriptor inside its
// own record (a bevelled window, a background rectangle and a drawing
// area), sized to the lines a provider gives and shown and hidden by
// commands.
#pragma once

#include "ui/win_drawarea.h"
#include "ui/win_simple.h"

// Which parts a configuration gives; the others take their defaults.
constexpr int32_t WEX_MBOX_HAS_SCREEN = 0x1;     // else no screen
constexpr int32_t WEX_MBOX_HAS_SIZE = 0x2;       // size and pixel area, else 0 and none
constexpr int32_t WEX_MBOX_HAS_FONT = 0x4;       // else font 0
constexpr int32_t WEX_MBOX_HAS_MARGIN = 0x8;     // else 1

struct MBoxConfig {
    int32_t flags;              // WEX_MBOX_HAS_
    Screen* screen;
    int32_t width;              // the largest size of the box
    int32_t height;
    uint32_t* pixelArea;        // the window's off-screen pixels, width x height
    int32_t font;
    int32_t margin;             // pixels between the window's edge and the rectangle
    int32_t kind;               // 1 to 3
};

// States and commands.
constexpr int32_t WEX_MBOX_CREATED = 0;         // no lines source yet
constexpr int32_t WEX_MBOX_DISABLED = 1;
constexpr int32_t WEX_MBOX_HIDDEN = 2;
constexpr int32_t WEX_MBOX_SHOWN = 3;

constexpr int32_t WEX_MBOX_DISABLE = 0;
constexpr int32_t WEX_MBOX_ENABLE = 1;
constexpr int32_t WEX_MBOX_HIDE = 2;
constexpr int32_t WEX_MBOX_SHOW = 3;

// Line n of the text, NUL-terminated; null reads as an empty line.
using MBoxLineProvider = const char* (*)(void* context, int32_t line);

struct MessageBox {
    int32_t state;
    int32_t maxWidth;
    int32_t maxHeight;
    WD frame;
    WinInitInfo descriptor;
    WnInit windowInit;
    RectangleInit rectangleInit;
    RectangleControl rectangleControl;
    Widget rectangle;
    DrawAreaInit areaInit;
    DrawAreaControl areaControl;
    Widget area;
    int32_t lineCount;
    int32_t longest;            // characters of the longest line
    int32_t kind;
    Screen* screen;
    MBoxLineProvider provider;
    void* context;
    MBoxConfig config;          // the configuration in force, defaults filled in
};

KtxStatus wex_MBoxCreate(MessageBox* box, const MBoxConfig* config);
KtxStatus wex_MBoxInit(MessageBox* box, const MBoxConfig* config, MBoxLineProvider provider, void* context);
// first 1 starts a new text. WIN_ERR_STATE before the box has a lines source.
KtxStatus wex_MBoxAddLine(MessageBox* box, int32_t first);
KtxStatus wex_CommandOnMBox(MessageBox* box, int32_t command);
// Gives a hidden control of a window of that size the room inside the
// window that its position leaves on each side, and shows it.
KtxStatus wex_FitInside(Widget* widget, int32_t width, int32_t height, Screen* screen);

// The message window: a framed box of up to five lines of text, sized to its
// text or fixed, placed at a position or beside a chart point. Its window
// descriptor is built at run time in the record the caller owns; the record
// holds toolkit records with pointers, a plain struct never stored (964
// bytes on the device).
#pragma once

#include "chart/xp/xp_utils.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"
#include "ui/win_drawarea.h"
#include "ui/win_simple.h"
#include "ui/win_types.h"

#include <cstdint>

// ---- MesgWin ----

constexpr int MESG_WIN_MAX_LINES = 5;
constexpr int MESG_WIN_LINE_BYTES = 128;    // a line holds 127 characters and its terminator
constexpr int32_t MESG_WIN_AUTO_SIZE = 0;
constexpr int32_t MESG_WIN_FIXED_SIZE = 1;
constexpr int32_t MESG_WIN_ALIGN_RIGHT = 2;
constexpr int32_t MESG_WIN_ALIGN_CENTRE = 3;
constexpr int32_t MESG_WIN_MAX_AUTO_WIDTH = 240;
constexpr int32_t MESG_WIN_FRAME_MARGIN = 4;
constexpr int32_t MESG_WIN_PLACEMENT_GAP = 40;

typedef char MesgWinLine[MESG_WIN_LINE_BYTES];

struct MesgWin {
    int32_t lineCount;           // at most MESG_WIN_MAX_LINES used
    uint16_t textColor;
    uint16_t backgroundColor;
    FontSpec font;
    int32_t sizeMode;            // MESG_WIN_AUTO_SIZE or MESG_WIN_FIXED_SIZE
    int32_t alignment;           // with a fixed size: 2 right, 3 centred, other left
    int32_t maxWidth;            // from creation
    int32_t maxHeight;
    Screen* screen;
    uint32_t* graphicMemory;     // maxWidth x maxHeight pixels
    // The run-time descriptor and the window instance.
    WnInit windowInit;
    DrawAreaInit areaInit;
    RectangleInit frameInit;
    WinInitInfo descriptor;
    WD frame;
    Widget area;
    DrawAreaControl areaControl;
    Widget rectangle;
    RectangleControl rectangleControl;
};

KtxStatus Mesg_Win_Create(MesgWin* box, uint32_t* graphicMemory, Screen* screen, int32_t framed, int32_t width,
                          int32_t height);
// Takes at most five lines, from the language table (codes) when fromLanguage
// is 1, else from the caller's texts; each is cut to 127 characters. Draws
// them and opens the box at the position, or beside the anchor in the chart
// window when autoPlace is 1 (argument: 1 converts point, in metres, into the
// anchor first).
KtxStatus Mesg_Win_Display(MesgWin* box, WD* chartWindow, uint16_t backgroundColor, uint16_t textColor,
                           int32_t lineCount, int32_t font, int32_t fontWord1, int32_t fontWord2, int32_t sizeMode,
                           int32_t alignment, const int32_t* codes, const MesgWinLine* texts,
                           const WinPosition* position, XpPoint* anchor, int32_t fromLanguage, int32_t autoPlace,
                           int32_t argument);
// Sizes the box to the lines and draws them into its window.
KtxStatus Mesg_Win_DrawOnGC(MesgWin* box, const MesgWinLine* texts);
KtxStatus Mesg_Win_Update(MesgWin* box, const MesgWinLine* texts);
KtxStatus Mesg_Win_Resize(MesgWin* box, int32_t width, int32_t height);
KtxStatus Mesg_Win_AutoReSize(MesgWin* box, WinDimension* size, const MesgWinLine* texts);
// Where a line starts past x 2 of the draw area.
KtxStatus Mesg_Win_Align(const MesgWin* box, const char* text, int32_t* x);
// A null position opens the box where it last was.
KtxStatus Mesg_Win_Place(MesgWin* box, const WinPosition* position);
// point may be null: the anchor is then taken as it is; without an anchor
// the box opens where it last was.
KtxStatus Mesg_Win_AutoPlace(MesgWin* box, WD* chartWindow, const NvMeterPos* point, XpPoint* anchor,
                             int32_t argument);
KtxStatus Mesg_Win_Close(MesgWin* box);

KtxStatus Mesg_Win_InitWindow(MesgWin* box);
KtxStatus Mesg_Win_InitRectangles(MesgWin* box, int32_t margin);
KtxStatus Mesg_Win_InitDrawArea(MesgWin* box, int32_t margin);
KtxStatus Mesg_Win_Attach(MesgWin* box);

// Building a window frame from its descriptor, and the toolkit's start-up.
#include "ui/wfr_init.h"

#include "ui/cl_lang.h"
#include "ui/win_choicelist.h"
#include "ui/win_drawarea.h"
#include "ui/win_internal.h"
#include "ui/win_label.h"
#include "ui/win_menulist.h"
#include "ui/win_progbar.h"
#include "ui/win_simple.h"
#include "ui/win_system.h"
#include "ui/win_textarea.h"
#include "ui/win_textfield.h"
#include "ui/win_textlist.h"
#include "ui/win_updfield.h"
#include "ui/win_window.h"

#include <cstddef>


namespace {

// The patterns as rows with bit 7 the leftmost pixel, turned into this
// library's order (bit 0 leftmost).
constexpr uint8_t kRows[WTK_BUILTIN_PATTERNS][WTK_PATTERN_BYTES] = {
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, {0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11}, {0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc},
    {0xf8, 0xf8, 0xf8, 0xf8, 0xf8, 0xf8, 0xf8, 0xf8}, {0xf0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00},
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},
    {0xa8, 0xa8, 0xa8, 0xa8, 0xa8, 0xa8, 0xa8, 0xa8}, {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},
    {0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
};

// Mirrors the eight bits of a row: a row of 0xC0, the two leftmost pixels in bits 7 and 6, becomes
// 0x03.
constexpr uint8_t leftmostInBit0(uint8_t row)
{
    uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (row & (1u << bit)) {
            // Bit 0 lands in bit 7 and bit 7 in bit 0. The cast is needed because the OR is
            // computed in a wider type.
            out = static_cast<uint8_t>(out | (0x80u >> bit));
        }
    }
    return out;
}

constexpr WtkPatternTable builtinPatterns()
{
    WtkPatternTable out{};
    for (int p = 0; p < WTK_BUILTIN_PATTERNS; ++p) {
        for (int r = 0; r < WTK_PATTERN_BYTES; ++r) {
            // Patterns lie one after another, a byte per row, so row 3 of pattern 2 is byte 2 * 8
            // + 3 = 19.
            out[static_cast<std::size_t>(p * WTK_PATTERN_BYTES + r)] = leftmostInBit0(kRows[p][r]);
        }
    }
    return out;
}

// Pairs a kind with its initialiser. The place in the table below gives the creation order, while
// win_PositionOf gives the slot in the descriptor's arrays, so the two orders are independent.
struct KindInit {
    int32_t kind;
    WinInitFunction init;
};

// Creation order, which is also the drawing order: rectangles at the back.
constexpr KindInit kCreation[WIN_CONTROL_KINDS] = {
    {WK_RECTANGLE, win_RectangleInit},   {WK_TEXT_AREA, win_TextAreaInit},   {WK_DRAW_AREA, win_DrawAreaInit},
    {WK_CHART_AREA, win_ChartAreaInit},  {WK_TEXT_LIST, win_TextListInit},   {WK_PROG_BAR, win_ProgBarInit},
    {WK_CHOICE_LIST, win_ChoiceListInit}, {WK_GBITMAP, win_BitmapInit},      {WK_TEXT_FIELD, win_TextFieldInit},
    {WK_TEXT_LABEL, win_TextLabelInit},  {WK_LANG_LABEL, win_LangLabelInit}, {WK_LINE, win_LineInit},
    {WK_UPD_FIELD, win_UpdFieldInit},    {WK_MENU_LIST, win_MenuListInit},
};

// Bytes of one control record and one init record of a kind.
struct KindSizes {
    // The step in bytes from one record to the next in an untyped array; it must be the size of
    // the type that the kind's initialiser works on.
    std::size_t control;
    std::size_t init;
};

// wfr_Init steps through the control and init arrays as raw bytes with these sizes. A wrong
// pairing would hand an initialiser a pointer into the middle of a record.
KindSizes sizesOf(int32_t kind)
{
    switch (kind) {
    case WK_RECTANGLE:
        return {sizeof(RectangleControl), sizeof(RectangleInit)};
    case WK_DRAW_AREA:
        return {sizeof(DrawAreaControl), sizeof(DrawAreaInit)};
    // Chart areas have a control record of their own but are described by the init record of a
    // drawing area.
    case WK_CHART_AREA:
        return {sizeof(ChartAreaControl), sizeof(DrawAreaInit)};
    case WK_GBITMAP:
        return {sizeof(BitmapControl), sizeof(BitmapInit)};
    case WK_LINE:
        return {sizeof(LineControl), sizeof(LineInit)};
    case WK_TEXT_LABEL:
    case WK_LANG_LABEL:
        return {sizeof(LabelControl), sizeof(LabelInit)};
    case WK_TEXT_AREA:
        return {sizeof(TextAreaControl), sizeof(TextAreaInit)};
    case WK_UPD_FIELD:
        return {sizeof(UpdFieldControl), sizeof(UpdFieldInit)};
    case WK_PROG_BAR:
        return {sizeof(ProgBarControl), sizeof(ProgBarInit)};
    case WK_CHOICE_LIST:
        return {sizeof(ChoiceListControl), sizeof(ChoiceListInit)};
    case WK_MENU_LIST:
        return {sizeof(MenuListControl), sizeof(MenuListInit)};
    case WK_TEXT_LIST:
        return {sizeof(TextListControl), sizeof(TextListInit)};
    case WK_TEXT_FIELD:
        return {sizeof(TextFieldControl), sizeof(TextFieldInit)};
    // Zero sizes would make all items of a kind share the first record, so a kind added to
    // kCreation needs a case here too.
    default:
        return {0, 0};
    }
}

} // namespace

// Filled at compile time, so the table can be used from other static initialisers whatever their
// order.
constinit const WtkPatternTable pattern8x8 = builtinPatterns();

// Binds the context to the pixels first, as the setters work on that context. They give it a known
// start: font 0 upright at zoom 1, pattern and bitmap type 0, replace mode, colour 0 and patterns
// off. wgl_DrawRectAreaWithBorder counts on no more than that, turning patterns on for its own
// drawing.
KtxStatus wtk_InitGC(GrContext* ctx, int32_t width, int32_t height, uint32_t* pixels)
{
    return win_RunSteps([&] { return gr_InitGC(ctx, width, height, pixels); },
                        [&] { return gr_SetFontType(ctx, 0); },
                        [&] { return gr_SetFontDirection(ctx, GR_FONT_UPRIGHT); },
                        [&] { return gr_SetFontZoom(ctx, 1, 1); }, [&] { return gr_SetPatternType(ctx, 0); },
                        [&] { return gr_SetPatternZoom(ctx, 1, 1); }, [&] { return gr_SetPatternIndex(ctx, 0); },
                        [&] { return gr_SetBitmapType(ctx, 0); }, [&] { return gr_SetBitmapZoom(ctx, 1, 1); },
                        [&] { return gr_SetGMode(ctx, GR_MODE_REPLACE); }, [&] { return gr_SetColor(ctx, 0); },
                        [&] { return gr_SetPatternStatus(ctx, 0); });
}

KtxStatus wtk_SystemInit()
{
    cl_Reset();
    // Registers the table as type 0, the type that wtk_InitGC selects and that borders take their
    // patterns from.
    const WinAddPattern builtin = {0, pattern8x8.data(), 8, 8, WTK_PATTERN_BYTES};
    return win_AddPattern(&builtin);
}

KtxStatus wfr_Init(WD* frame, int32_t, void* input, void*, Screen*)
{
    // The start-up call has no descriptor, so this must come before input is read.
    if (!frame) {
        return wtk_SystemInit();
    }
    const WinInitInfo* info = static_cast<const WinInitInfo*>(input);
    frame->chain1 = nullptr;
    frame->chain2 = nullptr;
    frame->owner = 0;
    const WnInit* wn = info->windowInit;
    // The drawing context takes its size from the window's init record, so the pixel area must
    // match that width and height. A fatal status here or below returns at once and leaves the
    // frame partly built.
    const KtxStatus context = wtk_InitGC(&frame->context, wn->width, wn->height, info->pixelArea);
    if (ktx_IsFatal(context)) {
        return context;
    }
    // The frame takes over the counts and the array pointers, not the widgets themselves, so the
    // descriptor's widget arrays must live as long as the frame.
    for (int p = 0; p < WIN_CONTROL_KINDS; ++p) {
        frame->counts[p] = info->counts[p];
        frame->widgetArrays[p] = info->widgetArrays[p];
    }
    const KtxStatus window = win_WindowInit(&frame->window, &frame->windowControl, wn);
    if (ktx_IsFatal(window)) {
        return window;
    }
    // Set after win_WindowInit, which is given the same control record, and before the controls
    // are created, since each receives this window.
    frame->windowControl.context = &frame->context;
    frame->windowControl.state = WST_ALONE_GC;
    KtxStatus last = KTX_SUCCESS;
    // Controls are created kind by kind in table order, and within a kind in array order; both
    // decide what is drawn over what.
    for (const KindInit& k : kCreation) {
        const int p = win_PositionOf(k.kind);
        const KindSizes sizes = sizesOf(k.kind);
        auto* controls = static_cast<uint8_t*>(info->controlArrays[p]);
        const auto* inits = static_cast<const uint8_t*>(info->initArrays[p]);
        // A kind with count 0 is skipped, so its arrays are not touched.
        for (int32_t i = 0; i < info->counts[p]; ++i) {
            // Widgets are typed and indexed directly, while the records are reached by bytes: with
            // a 40-byte control record, item 2 starts at byte 80.
            last = k.init(&info->widgetArrays[p][i], &frame->window, controls + i * sizes.control,
                          inits + i * sizes.init);
            if (ktx_IsFatal(last)) {
                return last;
            }
        }
    }
    // The focus starts on the window itself. These fields are set only once every control has been
    // created.
    frame->focusWidget = &frame->window;
    frame->focusKind = WK_WINDOW;
    frame->focusIndex = 0;
    // The status of the last control created, or KTX_SUCCESS if there were none; non-fatal
    // statuses from earlier steps are not passed on.
    return last;
}

// The message box.
#include "ui/wex_mbox.h"

#include "ui/win_internal.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kLight = 0xBDF7;
constexpr uint16_t kShadow = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;
constexpr int32_t kBorderType = 2;
constexpr uint32_t kRectangleAttributes = 0x02000410u;   // two-pixel sunken bevel, square corners, no patterns
constexpr uint32_t kAreaAttributes = 0x02000005u;        // no border, no patterns
// Of the 6, 4 are the drawing area's inset on both sides and 2 make room for the pen's offset from
// the edge. The area thus ends up 2 pixels larger than the text in each direction.
constexpr int32_t kFrameSpace = 6;                       // what the size adds to the margins and the text
constexpr int32_t kAreaInset = 2;                        // the drawing area inside the rectangle

// Replaces fields whose flag is not set, so a caller need not give them meaningful values. The
// pixel area goes with the size flag, because a buffer is of no use without its dimensions.
MBoxConfig withDefaults(const MBoxConfig& given)
{
    MBoxConfig c = given;
    if (!(c.flags & WEX_MBOX_HAS_SCREEN)) {
        c.screen = nullptr;
    }
    if (!(c.flags & WEX_MBOX_HAS_SIZE)) {
        c.width = c.height = 0;
        c.pixelArea = nullptr;
    }
    if (!(c.flags & WEX_MBOX_HAS_FONT)) {
        c.font = 0;
    }
    if (!(c.flags & WEX_MBOX_HAS_MARGIN)) {
        c.margin = 1;
    }
    return c;
}

KtxStatus sendTo(Widget* widget, int32_t code, void* input, void* output, Screen* screen)
{
    return win_SendToWidget(widget, code, input, output, screen);
}

// Turns a null answer into an empty line so that its length can be taken. The text is not kept:
// wex_MBoxAddLine asks again for earlier lines each time, so the provider must go on answering for
// them.
const char* lineOf(const MessageBox* box, int32_t line)
{
    const char* text = box->provider(box->context, line);
    return text ? text : "";
}

} // namespace

// Fills the init records inside the box and builds the frame from them at its largest size. The
// descriptor points back into the box, so the box must stay at one address while it is in use. The
// provider is left to wex_MBoxInit.
KtxStatus wex_MBoxCreate(MessageBox* box, const MBoxConfig* config)
{
    box->screen = nullptr;
    box->lineCount = box->longest = 0;
    box->maxWidth = box->maxHeight = 0;
    box->kind = 2;
    const MBoxConfig c = withDefaults(*config);
    box->config = c;
    // The size at creation becomes the upper limit; wex_MBoxAddLine picks a size up to it.
    box->maxWidth = c.width;
    box->maxHeight = c.height;
    box->screen = c.screen;
    const int32_t m = c.margin;

    WnInit& wn = box->windowInit;
    wn = WnInit{};
    wn.width = c.width;
    wn.height = c.height;
    wn.borderType = kBorderType;
    wn.plain[0] = 257;
    wn.background = kLight;
    wn.titleColor1 = kShadow;
    wn.titleColor2 = kLight;
    wn.border3 = kShadow;
    wn.border2 = kLight;
    wn.border1 = kWhite;

    RectangleInit& r = box->rectangleInit;
    r = RectangleInit{};
    // The margin is taken off on both sides: with margin 1 and a 200 by 100 box this is 198 by 98
    // at (1, 1), and the drawing area below is 194 by 94 at (3, 3).
    r.head = {m, m, c.width - 2 * m, c.height - 2 * m, kRectangleAttributes, 0, kLight};
    r.borderBytes[0] = r.borderBytes[1] = 1;
    r.fillBytes[0] = r.fillBytes[1] = 1;
    r.border3 = kShadow;
    r.border2 = kLight;
    r.border1 = kWhite;

    const int32_t inset = m + kAreaInset;
    box->areaInit = {{inset, inset, c.width - 2 * inset, c.height - 2 * inset, kAreaAttributes, kWhite, 0},
                     kLight, kWhite, kWhite, kShadow, kWhite, kWhite};

    WinInitInfo& d = box->descriptor;
    d = WinInitInfo{};
    // The descriptor's arrays run in parallel with one position per kind, so a kind's count, init,
    // widget and control must be stored at the same index.
    const int area = win_PositionOf(WK_DRAW_AREA), rectangle = win_PositionOf(WK_RECTANGLE);
    d.counts[area] = d.counts[rectangle] = 1;
    d.pixelArea = c.pixelArea;
    d.windowInit = &box->windowInit;
    d.initArrays[area] = &box->areaInit;
    d.widgetArrays[area] = &box->area;
    d.controlArrays[area] = &box->areaControl;
    d.initArrays[rectangle] = &box->rectangleInit;
    d.widgetArrays[rectangle] = &box->rectangle;
    d.controlArrays[rectangle] = &box->rectangleControl;
    const KtxStatus made = WN_WinInit(&box->frame, &box->descriptor);
    box->state = WEX_MBOX_CREATED;
    return made;
}

// Makes the box ready for lines and commands. A kind outside 1 to 3 is answered with success and
// leaves the box as it was.
KtxStatus wex_MBoxInit(MessageBox* box, const MBoxConfig* config, MBoxLineProvider provider, void* context)
{
    if (config->kind < 1 || config->kind > 3) {
        return KTX_SUCCESS;
    }
    // Without a size or margin the box is not built again, so wex_MBoxCreate must have been called
    // on it before.
    if (config->flags & (WEX_MBOX_HAS_SIZE | WEX_MBOX_HAS_MARGIN)) {
        const KtxStatus made = wex_MBoxCreate(box, config);
        if (ktx_IsFatal(made)) {
            return made;
        }
    }
    // Set on both paths: a config without a font puts the box back to font 0, even if it was
    // created with another.
    box->config.font = config->flags & WEX_MBOX_HAS_FONT ? config->font : 0;
    FontSpec font = {box->config.font, 1, 1, {0, 0}, 0};
    sendTo(&box->area, WEV_SetFont, &font, nullptr, nullptr);
    // The result is kept and returned at the end, so that a non-fatal status about the shared area
    // still reaches the caller.
    const KtxStatus owned = WN_WinGetGCControl(&box->frame);
    if (ktx_IsFatal(owned)) {
        return owned;
    }
    box->provider = provider;
    box->context = context;
    box->state = WEX_MBOX_HIDDEN;
    box->kind = config->kind;
    return owned;
}

KtxStatus wex_MBoxAddLine(MessageBox* box, int32_t first)
{
    if (!box->provider) {
        return WIN_ERR_STATE;
    }
    if (first == 1) {
        box->lineCount = box->longest = 0;
    }
    // The length is in bytes and is multiplied by one font width, so the box fits fonts whose
    // characters are equally wide.
    const int32_t n = static_cast<int32_t>(std::strlen(lineOf(box, box->lineCount)));
    box->longest = std::max(box->longest, n);
    ++box->lineCount;

    const int32_t m = box->config.margin, font = box->config.font;
    const int32_t fontWidth = gr_GetFontWidth(font), fontHeight = gr_GetFontHeight(font);
    // With margin 1, a font of 8 by 15, a longest line of 10 characters and 2 lines, this gives 2
    // + 80 + 6 = 88 by 2 + 30 + 6 = 38. The cap keeps the window within the size it was created
    // with.
    const int32_t width = std::min(2 * m + fontWidth * box->longest + kFrameSpace, box->maxWidth);
    const int32_t height = std::min(2 * m + fontHeight * box->lineCount + kFrameSpace, box->maxHeight);
    Screen* screen = box->screen;
    // The controls are hidden before the window changes size, and wex_FitInside gives them their
    // new size and shows them again. Refresh mode 0 then holds the printing below back from the
    // screen, so the lines appear together.
    KtxStatus result = win_RunSteps([&] { return sendTo(&box->area, WEV_Hide, nullptr, nullptr, nullptr); },
                                    [&] { return sendTo(&box->rectangle, WEV_Hide, nullptr, nullptr, nullptr); },
                                    [&] { return WN_WinSetDim(&box->frame, width, height, screen); },
                                    [&] { return wex_FitInside(&box->area, width, height, screen); },
                                    [&] { return wex_FitInside(&box->rectangle, width, height, screen); },
                                    [&] { return WN_WinRefresh(&box->frame, 0, nullptr); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // XOR combines the text with what is already there, so printing a line twice in one place
    // would remove it; the loop below prints each line once.
    int32_t xor24 = GR_MODE_XOR;
    WinDimension size{};
    result = win_RunSteps([&] { return sendTo(&box->area, WEV_SetGMode, &xor24, nullptr, nullptr); },
                          [&] { return sendTo(&box->area, WEV_GetDimension, nullptr, &size, nullptr); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinPosition pen = {2, size.height - fontHeight - 2};
    for (int32_t i = 0; i < box->lineCount; ++i, pen.y -= fontHeight) {
        result = win_RunSteps(
            [&] { return sendTo(&box->area, WEV_SetCurPos, &pen, nullptr, screen); },
            [&] { return sendTo(&box->area, WEV_PrintString, const_cast<char*>(lineOf(box, i)), nullptr, screen); });
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    // Brings the finished text to the screen in one step and ends the marking mode set above.
    return WN_WinRefresh(&box->frame, WIN_REFRESH_AT_ONCE, screen);
}

// Uses the widget's own position as the space to leave on the opposite side as well, so it stays
// centred: at (3, 3) in an 88 by 38 window it becomes 82 by 32. Ends by showing the widget, which
// the caller has hidden.
KtxStatus wex_FitInside(Widget* widget, int32_t width, int32_t height, Screen* screen)
{
    WinPosition at{};
    KtxStatus result = sendTo(widget, WEV_GetPosition, nullptr, &at, nullptr);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinDimension size = {width - 2 * at.x, height - 2 * at.y};
    result = sendTo(widget, WEV_SetDimension, &size, nullptr, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return sendTo(widget, WEV_Show, nullptr, nullptr, nullptr);
}

// Moves the box between disabled, hidden and shown. A command that does not apply in the present
// state changes nothing, and WIN_UNCHANGED means that the screen was not touched, though the state
// may have changed.
KtxStatus wex_CommandOnMBox(MessageBox* box, int32_t command)
{
    if (box->state == WEX_MBOX_CREATED) {
        return WIN_ERR_STATE;
    }
    // A box without lines takes no commands, so even enabling or disabling it has no effect until
    // a line is added.
    if (box->lineCount == 0) {
        return WIN_UNCHANGED;
    }
    switch (box->state) {
    case WEX_MBOX_DISABLED:
        // Enabling leads to hidden, not shown; a separate show command must follow.
        if (command == WEX_MBOX_ENABLE) {
            box->state = WEX_MBOX_HIDDEN;
        }
        return WIN_UNCHANGED;
    case WEX_MBOX_HIDDEN:
        if (command == WEX_MBOX_DISABLE) {
            box->state = WEX_MBOX_DISABLED;
        } else if (command == WEX_MBOX_SHOW) {
            box->state = WEX_MBOX_SHOWN;
            // Position -1, -1 opens the window where it already is. The state is shown from here
            // on, and the caller gets the result of the opening.
            return WN_WinOpen(&box->frame, -1, -1, box->screen);
        }
        return WIN_UNCHANGED;
    case WEX_MBOX_SHOWN:
        if (command == WEX_MBOX_DISABLE || command == WEX_MBOX_HIDE) {
            // Disabling a shown box also takes it off the screen, and a later show is ignored
            // until the box is enabled.
            box->state = command == WEX_MBOX_DISABLE ? WEX_MBOX_DISABLED : WEX_MBOX_HIDDEN;
            // The position given here is where the window is left, so the next show opens it at
            // the origin.
            return WN_WinClose(&box->frame, 0, 0, box->screen);
        }
        return WIN_UNCHANGED;
    default:
        return WIN_UNCHANGED;
    }
}

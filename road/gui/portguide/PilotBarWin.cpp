// Window 15, the pilot book's Index / Next / Previous bar between the page
// and the guide strip, and the index label shown over Index.
#include "road/core/lang_string.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/portguide/PortGuideParts.h"
#include "road/gui/wm_windows.h"
#include "ui/win_label.h"

#include <cstring>

namespace {

using namespace listwin;

// Keeps the focus and a bit mask of enabled buttons in one PilotBar object and paints all three
// buttons from these two values. wm_Win15ProcessKey moves the focus or passes ENTER to press(),
// which calls the pilot book and then reads its state to work out the new mask. Other code sets
// the mask through wm_PilotBarSetButtons and hands over the keys through wm_PilotBarEnter, which
// passes them on if it finds no button to focus. The bar and its label use static frames and
// buffers, so there can be one bar only.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 27;
constexpr int16_t kBottom = 228;
constexpr int32_t kButtons = 3;
constexpr int32_t kAreaWidth = 70;
constexpr int32_t kAreaHeight = 17;
constexpr int32_t kFont = 2;
constexpr int8_t kNone = -1;
// These numbers are the index into kTexts and areas as well as the bit number in the enabled mask,
// so the PILOTBAR_ masks must equal 1 shifted by them.
constexpr int8_t kIndex = 0;
constexpr int8_t kNext = 1;
constexpr int8_t kPrevious = 2;
constexpr int32_t kTexts[kButtons] = {258, 259, 260};
constexpr uint16_t kYellow = 0xFFE0;

uint32_t barPixels[kWidth * kHeight / 2];
const WnInit barWindow = panel_Window(0, 0, kWidth, kHeight, kPanel);
const DrawAreaInit areas[kButtons] = {listArea(5, 5, kAreaWidth, kAreaHeight, kWhite),
                                      listArea(85, 5, kAreaWidth, kAreaHeight, kWhite),
                                      listArea(165, 5, kAreaWidth, kAreaHeight, kWhite)};
const RectangleInit frames[kButtons] = {panel_Outline(0, 0, 80, 27, kGrey, kPanel),
                                        panel_Outline(80, 0, 80, 27, kGrey, kPanel),
                                        panel_Outline(160, 0, 80, 27, kGrey, kPanel)};
Widget areaWidgets[kButtons];
DrawAreaControl areaControls[kButtons];
Widget frameWidgets[kButtons];
RectangleControl frameControls[kButtons];
WinInitInfo barInfo;
WD barFrame;

uint32_t labelPixels[80 * kHeight / 2];
// As wide as one button and placed at the bar's own position, so the label covers the Index button
// exactly.
const WnInit labelWindow = panel_Window(0, 0, 80, kHeight, kPanel);
const LabelInit indexLabel{{4, 4, 72, 19, WIN_LABEL_DEFAULT_ATTRIB, kPanel, kNavy}, {kFont, 1, 1, {0, 0}, 0},
                           kTexts[0]};
Widget labelWidget;
LabelControl labelControl;
WinInitInfo labelInfo;
WD labelFrame;

const WinInitInfo* describeBar()
{
    barInfo = WinInitInfo{};
    barInfo.pixelArea = barPixels;
    barInfo.windowInit = &barWindow;
    panel_Place(&barInfo, WK_RECTANGLE, kButtons, frames, frameWidgets, frameControls);
    panel_Place(&barInfo, WK_DRAW_AREA, kButtons, areas, areaWidgets, areaControls);
    return &barInfo;
}

const WinInitInfo* describeLabel()
{
    labelInfo = WinInitInfo{};
    labelInfo.pixelArea = labelPixels;
    labelInfo.windowInit = &labelWindow;
    panel_Place(&labelInfo, WK_LANG_LABEL, 1, &indexLabel, &labelWidget, &labelControl);
    return &labelInfo;
}

struct PilotBar {
    PortGuideWin window{&barFrame, describeBar(), 0, kBottom};
    PortGuideWin label{&labelFrame, describeLabel(), 0, kBottom};
    // The button with the highlight, or kNone while the keys are elsewhere.
    int8_t focus = kNone;
    uint8_t enabled = 0;

    bool on(int8_t button) const { return (enabled & (1u << button)) != 0; }
    // Paints without refreshing, for callers that already enclose it in a Refresh pair; others use
    // redraw(). The first failing button ends the loop, and the ones after it stay unpainted.
    uint32_t draw()
    {
        for (int32_t i = 0; i < kButtons; ++i) {
            AreaSteps paint(&barFrame, i);
            paint.clear(kWhite);
            const char* text = get_lang_string(kTexts[i]);
            // Centres at 9 pixels a character: 5 characters start at (70 - 45) / 2 = 12, and 8
            // characters would give -1, which is raised to 0.
            const int32_t x = std::max<int32_t>((kAreaWidth - 9 * static_cast<int32_t>(std::strlen(text))) / 2, 0);
            // The focus is tested before the mask, so a focused button is highlighted whether or
            // not it is enabled.
            if (i == focus) {
                paint.colour(10, kNavy);
                paint.rectangle(0, 0, 80, kAreaHeight);
                paint.colour(10, kYellow);
            } else {
                // A disabled button is written in white on white, which leaves its area blank.
                paint.colour(10, on(static_cast<int8_t>(i)) ? kNavy : kWhite);
            }
            paint.print(kFont, x, 0, text);
            if (paint.failed()) {
                return paint.result;
            }
        }
        return KTX_SUCCESS;
    }
    uint32_t redraw()
    {
        window.Refresh(0);
        const uint32_t drawn = draw();
        window.Refresh(1);
        return drawn;
    }
    // The next enabled button from the one given, cyclically.
    void move(int32_t from, int32_t step)
    {
        if ((enabled & (PILOTBAR_INDEX | PILOTBAR_NEXT | PILOTBAR_PREVIOUS)) == 0) {
            return;
        }
        // The start itself is tried first, then the others in the direction of step. With Index
        // and Previous enabled and the focus on Index, Right starts at 1, finds it off and stops
        // at 2. Adding kButtons keeps the remainder from going negative when step is -1. If the
        // focused button is the only one enabled, the third try returns to it.
        for (int32_t i = 0, b = from; i < kButtons; ++i, b = (b + step + kButtons) % kButtons) {
            if (on(static_cast<int8_t>(b))) {
                focus = static_cast<int8_t>(b);
                return;
            }
        }
    }
};

PilotBar& bar()
{
    static PilotBar object;
    return object;
}

// Mode 2 counts pages from lowestPage to highestPage, mode 1 counts sections from 0. In another
// mode this and the three tests below are false.
bool atLast(const PILOTBOOKSTATE& s)
{
    return (s.displayMode == 2 && s.currentPage >= s.highestPage) ||
           (s.displayMode == 1 && s.currentSection >= s.sectionCount - 1);
}

bool atFirst(const PILOTBOOKSTATE& s)
{
    return (s.displayMode == 2 && s.currentPage == s.lowestPage) || (s.displayMode == 1 && s.currentSection == 0);
}

// In section mode this holds at section 1 alone, the first step away from 0. Further steps need no
// test, as press() then leaves the Previous bit set.
bool previousExists(const PILOTBOOKSTATE& s)
{
    return (s.displayMode == 2 && s.lowestPage < s.currentPage) || (s.displayMode == 1 && s.currentSection == 1);
}

// The mirror of previousExists: with 5 sections, it holds at section 3, the first step back from
// the last one, since 3 + 2 = 5.
bool nextExists(const PILOTBOOKSTATE& s)
{
    return (s.displayMode == 2 && s.currentPage < s.highestPage) ||
           (s.displayMode == 1 && s.sectionCount == s.currentSection + 2);
}

// Acts on the focused button; without a focus nothing happens. It paints with draw() because
// wm_Win15ProcessKey holds the Refresh pair around it. The result is that of the pilot book's
// call, and those of the painting are dropped.
uint32_t press()
{
    PilotBar& b = bar();
    uint32_t result = KTX_SUCCESS;
    switch (b.focus) {
    case kIndex:
        b.focus = kNone;
        result = wm_PilotBookShowIndex();
        // Set after the call, so Index alone is enabled whatever the call did to the mask.
        b.enabled = PILOTBAR_INDEX;
        b.draw();
        b.label.Show();
        wm_PilotBookFocusPage();
        break;
    case kNext:
        result = wm_PilotBookNext();
        if (atLast(wm_PilotBookState())) {
            // On the last page Next goes off and Previous on, and the focus moves along so that it
            // does not stay on a disabled button. With pages 10 to 12, a step from 11 to 12 comes
            // here, while one from 10 to 11 just adds Previous and keeps the focus on Next.
            b.enabled = static_cast<uint8_t>((b.enabled & ~PILOTBAR_NEXT) | PILOTBAR_PREVIOUS);
            b.focus = kPrevious;
        } else if (previousExists(wm_PilotBookState())) {
            b.enabled |= PILOTBAR_PREVIOUS;
        }
        b.draw();
        break;
    case kPrevious:
        result = wm_PilotBookPrevious();
        if (atFirst(wm_PilotBookState())) {
            b.enabled = static_cast<uint8_t>((b.enabled & ~PILOTBAR_PREVIOUS) | PILOTBAR_NEXT);
            b.focus = kNext;
        } else if (nextExists(wm_PilotBookState())) {
            b.enabled |= PILOTBAR_NEXT;
        }
        b.draw();
        break;
    default:
        break;
    }
    return result;
}

} // namespace

CWin* wm_Win15Get() { return &bar().window; }

uint8_t wm_PilotBarEnabled() { return bar().enabled; }

int8_t wm_PilotBarFocus() { return bar().focus; }

uint32_t wm_PilotBarShow()
{
    PilotBar& b = bar();
    b.focus = kNone;
    b.enabled = PILOTBAR_INDEX;
    barFrame.owner = 0;
    const uint32_t shown = b.window.Show();
    const uint32_t drawn = b.redraw();
    // The bar is painted even after a failed Show(), but a fatal result of Show() is the one
    // reported.
    return ktx_IsFatal(shown) ? shown : drawn;
}

uint32_t wm_PilotBarHide()
{
    PilotBar& b = bar();
    const uint32_t label = b.label.Hide();
    const uint32_t hidden = b.window.Hide();
    return ktx_IsFatal(label) ? label : hidden;
}

// Replaces the whole mask, so bits not passed are switched off. The focus stays as it was, and the
// index label goes away.
uint32_t wm_PilotBarSetButtons(uint8_t enabled)
{
    PilotBar& b = bar();
    b.label.Hide();
    b.enabled = enabled;
    return b.redraw();
}

// Gives the bar the keys, with the focus on Index or else on Next; Previous is not tried. If
// neither is enabled, the keys move on past the bar: to the page when coming from the port
// services window, otherwise to the reopened services.
uint32_t wm_PilotBarEnter()
{
    PilotBar& b = bar();
    b.label.Hide();
    b.focus = b.on(kIndex) ? kIndex : (b.on(kNext) ? kNext : kNone);
    const uint32_t drawn = b.redraw();
    if (b.focus != kNone) {
        wm_SetCurrentWindow(WINID_PORT_INDEX);
        return drawn;
    }
    const uint32_t moved = wm_GetCurrentWindow() == WINID_PORT_SERVICES ? wm_PilotBookFocusPage()
                                                                         : wm_PortServicesReopen();
    return ktx_IsFatal(drawn) ? drawn : moved;
}

uint32_t wm_Win15ProcessKey(int32_t key)
{
    PilotBar& b = bar();
    b.window.Refresh(0);
    uint32_t result = KTX_SUCCESS;
    switch (key) {
    case kKeyRight:
        // Without a focus, Right begins at Index and Left at Previous. Left needs the special
        // case: (-1 + 3 - 1) % 3 would be 1, which is Next.
        b.move(b.focus == kNone ? kIndex : (b.focus + 1) % kButtons, 1);
        result = b.draw();
        break;
    case kKeyLeft:
        b.move(b.focus == kNone ? kPrevious : (b.focus + kButtons - 1) % kButtons, -1);
        result = b.draw();
        break;
    case kKeyDown:
        // The focus is cleared and painted before the keys leave, so no highlight stays behind on
        // the bar. A fatal painting result skips the call that follows.
        b.focus = kNone;
        result = b.draw();
        wm_SetCurrentWindow(WINID_PORT_SERVICES);
        result = ktx_IsFatal(result) ? result : wm_PilotBookFocusPage();
        break;
    case kKeyUp:
        b.focus = kNone;
        result = b.draw();
        wm_SetCurrentWindow(WINID_PORT_SERVICES);
        result = ktx_IsFatal(result) ? result : wm_PortServicesReopen();
        break;
    case kKeyCancel:
        // Leaves the whole guide for the map. The result is that of hiding the pilot book; those
        // of the other windows are ignored.
        result = wm_PilotBookHide();
        wm_Win13Get()->Hide();
        wm_Win14Get()->Hide();
        wm_ObjectInfoGet()->Hide();
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        break;
    case kKeyConfirm:
        result = press();
        // Runs after each ENTER, even one without a focused button, since press() may have changed
        // the page.
        wm_PilotBookUpdateScroll();
        break;
    default:
        break;
    }
    b.window.Refresh(1);
    return result;
}

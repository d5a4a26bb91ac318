// The window widget (kind 1) every frame embeds: background, border, title,
// the list of its controls and the window-wide operations.
#pragma once

#include "ui/win_dispatch.h"

// SetTitle (89) input: selector WIN_TITLE_SELECTOR with sub-selector 0
// (value: the title code) or 1 (value: the title mode); any other selector
// is itself the new title code.
constexpr uint32_t WIN_TITLE_SELECTOR = 0xCCCCCCCCu;
constexpr int32_t WIN_TITLE_SET_CODE = 0;
constexpr int32_t WIN_TITLE_SET_MODE = 1;

struct WinTitleInput {
    uint32_t selector;
    int32_t subSelector;
    int32_t value;
};

// Title modes.
constexpr int32_t WIN_TITLE_NONE = 0;
constexpr int32_t WIN_TITLE_PLAIN = 1;
constexpr int32_t WIN_TITLE_PATTERNED = 2;

// The checker of pattern type 0 that patterned titles are filled with.
constexpr uint8_t WIN_TITLE_PATTERN = 14;

extern const WinEventTable WindowProcessEventTable;

KtxStatus win_WindowReset(Widget* widget, WindowControl* control);
KtxStatus win_WindowInit(Widget* widget, WindowControl* control, const WnInit* init);
// Brings the title and the language-dependent controls up to date when the
// window was last drawn in another language.
KtxStatus win_WindowUpdateLanguage(Widget* window);

KtxStatus win_WindowAttachGC(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowDetachGC(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowDraw(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowGetDimension(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowGetPosition(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowHide(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowKbdIgnore(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowLangChange(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowRefresh(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowRefreshReq(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowSetColor(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowSetDimension(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowSetPosition(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowSetRefreshMode(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowSetTitle(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowShow(Widget* widget, void* input, void* output, Screen* screen);
KtxStatus win_WindowSetUsePttrnFlag(Widget* widget, void* input, void* output, Screen* screen);

// ---- Drawing ----

KtxStatus wgl_DrawOnW(Widget* window, Widget* parent, Screen* screen);
KtxStatus wgl_DrawWindowTitle(WindowControl* control, GrContext* ctx, int32_t x, int32_t y, int32_t width,
                              int32_t height);
KtxStatus wgl_SetTitleOnW(Widget* window, Screen* screen);
KtxStatus wgl_LangChangeOnW(Widget* window, Screen* screen);
void wgl_ConvertWinBorderType(int32_t type, int32_t* style, int32_t* corners);

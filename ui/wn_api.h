// The window API through which the screens drive their windows: each call
// focuses one widget of a frame (its kind, its index) and sends it one to
// three events. A fatal focus or event result is returned at once, otherwise
// the last event's. Calls marked "no screen" send their events with a null
// screen (setters that never redraw). A call on a class that lacks the event
// answers as the dispatch does (WIN_ERR_UNSUPPORTED).
//
// Positions and sizes are given as two numbers, records by pointer.
#pragma once

#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/win_system.h"
#include "ui/win_updfield.h"
#include "ui/win_window.h"

// ---- DrawArea ----

KtxStatus WN_DASetGMode(WD* frame, int32_t index, int32_t mode, Screen* screen);
KtxStatus WN_DASetColor(WD* frame, int32_t index, WinColorInput* color, Screen* screen);
KtxStatus WN_DASetTransparency(WD* frame, int32_t index, WinTransparency* transparency);   // no screen
// Refresh mode 1, Refresh, refresh mode 0.
KtxStatus WN_DARefresh(WD* frame, int32_t index, Screen* screen);
KtxStatus WN_DAClearAll(WD* frame, int32_t index, Screen* screen);
KtxStatus WN_DAClearArea(WD* frame, int32_t index, WglRect* area, Screen* screen);
KtxStatus WN_DADrawArrow(WD* frame, int32_t index, DaArrow* arrow, Screen* screen);
KtxStatus WN_DADrawBitmap(WD* frame, int32_t index, int32_t x, int32_t y, DaBitmap* bitmap, Screen* screen);
KtxStatus WN_DADrawLine(WD* frame, int32_t index, DaLine* line, Screen* screen);
KtxStatus WN_DADrawRectangle(WD* frame, int32_t index, WglRect* rect, Screen* screen);
KtxStatus WN_DAPrintString(WD* frame, int32_t index, FontSpec* font, int32_t x, int32_t y, const char* text,
                           Screen* screen);
KtxStatus WN_DASetFont(WD* frame, int32_t index, FontSpec* font, Screen* screen);
KtxStatus WN_DASetLineType(WD* frame, int32_t index, uint8_t lineType[3]);      // no screen
KtxStatus WN_DADrawCircle(WD* frame, int32_t index, DaCircle* circle, Screen* screen);
KtxStatus WN_DAHide(WD* frame, int32_t index);                                  // no screen
KtxStatus WN_DAShow(WD* frame, int32_t index);                                  // no screen
KtxStatus WN_DAGetPos(WD* frame, int32_t index, WinPosition* out);              // no screen
KtxStatus WN_DASetPos(WD* frame, int32_t index, int32_t x, int32_t y, Screen* screen);
KtxStatus WN_DAGetDim(WD* frame, int32_t index, WinDimension* out);             // no screen
KtxStatus WN_DASetDim(WD* frame, int32_t index, int32_t width, int32_t height, Screen* screen);
KtxStatus WN_DASetDrawingTool(WD* frame, int32_t index, int32_t tool);          // no screen
KtxStatus WN_DASetPixelSize(WD* frame, int32_t index, int32_t size);            // no screen
KtxStatus WN_DAUsePattern(WD* frame, int32_t index, int32_t flag);              // no screen
KtxStatus WN_DASetFilling(WD* frame, int32_t index, uint8_t filling[4]);        // no screen
KtxStatus WN_DAPoligonOp(WD* frame, int32_t index, WinPolygonCommand* command, Screen* screen);
KtxStatus WN_DAFillArea(WD* frame, int32_t index, int32_t x, int32_t y, Screen* screen);

// ---- LangLabel ----

KtxStatus WN_LLSetLangCode(WD* frame, int32_t index, int32_t code, Screen* screen);
KtxStatus WN_LLSetAttrib(WD* frame, int32_t index, uint32_t attributes, Screen* screen);

// ---- ProgBar ----

KtxStatus WN_PBSetValue(WD* frame, int32_t index, int32_t value, Screen* screen);
// The key moves the bar; *value gets the answer's value (unchanged when the
// key does not belong to the bar's axis).
KtxStatus WN_PBKbdUp(WD* frame, int32_t index, int32_t* value, Screen* screen);
KtxStatus WN_PBKbdDown(WD* frame, int32_t index, int32_t* value, Screen* screen);
KtxStatus WN_PBKbdLeft(WD* frame, int32_t index, int32_t* value, Screen* screen);
KtxStatus WN_PBKbdRight(WD* frame, int32_t index, int32_t* value, Screen* screen);

// ---- TextArea ----

KtxStatus WN_TASetGMode(WD* frame, int32_t index, int32_t mode, Screen* screen);
KtxStatus WN_TASetColor(WD* frame, int32_t index, WinColorInput* color, Screen* screen);
KtxStatus WN_TASetTransparency(WD* frame, int32_t index, WinTransparency* transparency);   // no screen
KtxStatus WN_TARefresh(WD* frame, int32_t index, Screen* screen);
KtxStatus WN_TAClearAll(WD* frame, int32_t index, Screen* screen);
KtxStatus WN_TAClearArea(WD* frame, int32_t index, WglRect* area, Screen* screen);
// SetFont (its result not tested), SetCurPos, PrintString.
KtxStatus WN_TAPrintString(WD* frame, int32_t index, FontSpec* font, int32_t x, int32_t y, const char* text,
                           Screen* screen);

// ---- TextField ----

KtxStatus WN_TFSetTextString(WD* frame, int32_t index, const char* text, Screen* screen);
KtxStatus WN_TFSetValue(WD* frame, int32_t index, WinValue* value, Screen* screen);
KtxStatus WN_TFGetElem(WD* frame, int32_t index, int32_t* out, Screen* screen);
KtxStatus WN_TFSetElem(WD* frame, int32_t index, int32_t element, Screen* screen);
KtxStatus WN_TFSelect(WD* frame, int32_t index, int32_t flag, Screen* screen);
KtxStatus WN_TFSelectAtInit(WD* frame, int32_t index, int32_t flag, Screen* screen);
// On a non-fatal answer the field's text is copied into buffer, cut to
// size - 1 characters and terminated (nothing is written when size < 1).
KtxStatus WN_TFKbdConfirm(WD* frame, int32_t index, char* buffer, int32_t size, Screen* screen);
KtxStatus WN_TFKbdAbort(WD* frame, int32_t index, char* buffer, int32_t size, Screen* screen);
KtxStatus WN_TFKbdUp(WD* frame, int32_t index, KeyAnswer* answer, Screen* screen);
KtxStatus WN_TFKbdDown(WD* frame, int32_t index, KeyAnswer* answer, Screen* screen);
KtxStatus WN_TFKbdLeft(WD* frame, int32_t index, KeyAnswer* answer, Screen* screen);
KtxStatus WN_TFKbdRight(WD* frame, int32_t index, KeyAnswer* answer, Screen* screen);
KtxStatus WN_TFSetCharSet(WD* frame, int32_t index, const char* characterSet, Screen* screen);
KtxStatus WN_TFSetLimitValue(WD* frame, int32_t index, WinLimits* limits, Screen* screen);

// ---- TextLabel ----

KtxStatus WN_TLSetTextCode(WD* frame, int32_t index, int32_t code, Screen* screen);
KtxStatus WN_TLSetAttrib(WD* frame, int32_t index, uint32_t attributes, Screen* screen);
KtxStatus WN_TLSetColor(WD* frame, int32_t index, WinColorInput* color, Screen* screen);
KtxStatus WN_TLDraw(WD* frame, int32_t index, Screen* screen);

// ---- TextList ----

KtxStatus WN_TXGetElem(WD* frame, int32_t index, int32_t* out, Screen* screen);
KtxStatus WN_TXSetElem(WD* frame, int32_t index, int32_t element, Screen* screen);
KtxStatus WN_TXSelect(WD* frame, int32_t index, int32_t flag, Screen* screen);
KtxStatus WN_TXSetColor(WD* frame, int32_t index, WinColorInput* color, Screen* screen);
// The key moves the list; *element gets the answer's element when the event
// succeeds, else 0. Past the focus they answer KTX_SUCCESS whatever the
// event answered.
KtxStatus WN_TXKbdUp(WD* frame, int32_t index, int32_t* element, Screen* screen);
KtxStatus WN_TXKbdDown(WD* frame, int32_t index, int32_t* element, Screen* screen);
KtxStatus WN_TXKbdLeft(WD* frame, int32_t index, int32_t* element, Screen* screen);
KtxStatus WN_TXKbdRight(WD* frame, int32_t index, int32_t* element, Screen* screen);

// ---- ChoiceList ----

KtxStatus WN_CLGetElem(WD* frame, int32_t index, int32_t* out, Screen* screen);
KtxStatus WN_CLSetElem(WD* frame, int32_t index, int32_t element, Screen* screen);

// ---- UpdField ----

KtxStatus WN_UFUpdate(WD* frame, int32_t index, WinValue* value, Screen* screen);
KtxStatus WN_UFBadValue(WD* frame, int32_t index, Screen* screen);

// ---- ChartArea (chart area 0 of the frame unless an index is given) ----

KtxStatus WN_CHShow(WD* frame, int32_t index, Screen* screen);
KtxStatus WN_CHHide(WD* frame, int32_t index, Screen* screen);
KtxStatus WN_CHSetGMode(WD* frame, int32_t mode, Screen* screen);
KtxStatus WN_CHSetColor(WD* frame, WinColorInput* color, Screen* screen);
KtxStatus WN_CHClearAll(WD* frame, Screen* screen);
KtxStatus WN_CHDrawLine(WD* frame, DaLine* line, Screen* screen);
KtxStatus WN_CHDrawCircle(WD* frame, DaCircle* circle, Screen* screen);
KtxStatus WN_CHDrawArrow(WD* frame, DaArrow* arrow, Screen* screen);
KtxStatus WN_CHPoligonOp(WD* frame, WinPolygonCommand* command, Screen* screen);
KtxStatus WN_CHSetShuttleDim(WD* frame, int32_t width, int32_t height, Screen* screen);
KtxStatus WN_CHSetShuttle(WD* frame, ChShuttle* shuttle, Screen* screen);
KtxStatus WN_CHSetDimension(WD* frame, int32_t width, int32_t height, Screen* screen);
KtxStatus WN_CHSetPosition(WD* frame, int32_t x, int32_t y, Screen* screen);
KtxStatus WN_CHSetDrawingTool(WD* frame, int32_t tool, Screen* screen);
KtxStatus WN_CHSetTransparency(WD* frame, WinTransparency* transparency);      // no screen
KtxStatus WN_CHSetLineType(WD* frame, uint8_t lineType[3]);                    // no screen
KtxStatus WN_CHUsePattern(WD* frame, int32_t flag);                            // no screen
KtxStatus WN_CHSetShowInvFlag(WD* frame, int32_t flag);                        // no screen
KtxStatus WN_CHAttachRotContext(WD* frame, GrRotContext* rotation);            // no screen
KtxStatus WN_CHSetRefreshMode(WD* frame, int32_t mode);                        // no screen
KtxStatus WN_CHSetPixelSize(WD* frame, int32_t size);                          // no screen
KtxStatus WN_CHRefresh(WD* frame, Screen* screen);
KtxStatus WN_CHDrawBitmap(WD* frame, int32_t x, int32_t y, DaBitmap* bitmap, Screen* screen);
KtxStatus WN_CHPrintString(WD* frame, FontSpec* font, int32_t x, int32_t y, const char* text, Screen* screen);
KtxStatus WN_CHCheckPoint(WD* frame, WinPosition* point, int32_t* inside);     // no screen
KtxStatus WN_CHRotatePoint(WD* frame, DaRotatePoint* point, DaRotatedPoint* out, Screen* screen);
KtxStatus WN_CHSetShuttleOrigin(WD* frame, WinPosition* origin, WinPosition* out, Screen* screen);
KtxStatus WN_CHGetShuttle(WD* frame, ChShuttle* out, Screen* screen);
KtxStatus WN_CHGetPosition(WD* frame, WinPosition* out, Screen* screen);

// Read straight from chart area 0 of the frame (0 when the frame has none).
int32_t WN_CHGetChartAreaPosX(const WD* frame);
int32_t WN_CHGetChartAreaPosY(const WD* frame);
int32_t WN_CHGetChartAreaDimX(const WD* frame);
int32_t WN_CHGetChartAreaDimY(const WD* frame);
int32_t WN_CHGetShuttleOrigX(const WD* frame);
int32_t WN_CHGetShuttleOrigY(const WD* frame);
int32_t WN_CHGetShuttleDimX(const WD* frame);
int32_t WN_CHGetShuttleDimY(const WD* frame);
WinDimension* WN_CHGetShuttleDim(WinDimension* out, const WD* frame);

// 1 when chart area 0 of the front end's rotated chart window or of its
// merged chart-area window asks for a refresh; the setter sets the rotated
// chart window's flag alone.
int32_t WN_CHGetNeedsRefresh();
void WN_CHSetNeedsRefresh(int32_t value);

// ---- The window ----

// Init, then the window draws itself and its controls into its pixel area.
KtxStatus WN_WinCreate(WD* frame, const WinInitInfo* info);
KtxStatus WN_WinInit(WD* frame, const WinInitInfo* info);
KtxStatus WN_WinGetGCControl(WD* frame);                                       // no screen
KtxStatus WN_WinDraw(WD* frame, Screen* screen);
KtxStatus WN_WinShow(WD* frame, Screen* screen);
KtxStatus WN_WinHide(WD* frame, Screen* screen);
KtxStatus WN_EvDraw(WD* frame);                                                // no screen
// Takes the pixel area (WIN_GC_OWNED lets it through), moves the window
// unless x or y is -1, and shows it.
KtxStatus WN_WinOpen(WD* frame, int32_t x, int32_t y, Screen* screen);
// Hides the window, then moves it unless x or y is -1.
KtxStatus WN_WinClose(WD* frame, int32_t x, int32_t y, Screen* screen);
KtxStatus WN_WinGetPos(WD* frame, int32_t* x, int32_t* y, Screen* screen);
KtxStatus WN_WinSetPos(WD* frame, int32_t x, int32_t y, Screen* screen);
KtxStatus WN_WinSetDim(WD* frame, int32_t width, int32_t height, Screen* screen);
KtxStatus WN_WinSetTitle(WD* frame, WinTitleInput* title, Screen* screen);
KtxStatus WN_WinSetColor(WD* frame, WinColorInput* color, Screen* screen);
KtxStatus WN_WinGetDim(WD* frame, WinDimension* out);                          // no screen
// Sets the refresh mode; mode 1 also refreshes the window on the screen.
KtxStatus WN_WinRefresh(WD* frame, int32_t mode, Screen* screen);
KtxStatus WN_WinLangChange(WD* frame, Screen* screen);

// ---- No frame ----

KtxStatus WN_AddFont(WinAddFont* font);
KtxStatus WN_AddBitMapTable(WinAddBitmap* table);
KtxStatus WN_AddLangTable(WinStringTable* table);
KtxStatus WN_AddPatternTable(WinAddPattern* table);
KtxStatus WN_SetCodeTable(WinStringTable* table);
KtxStatus WN_SetVideoMode(WinVideoMode* mode, Screen* screen);

// ---- ScrollList: a one-row selector drawn in a drawing area ----

struct ScrollList {
    int32_t count;              // items
    int32_t visible;            // items shown at once
    int32_t first;              // first visible item
    int32_t selected;           // offset of the selection among the visible items
    FontSpec font;
    uint16_t normalBackground;
    uint16_t normalText;
    uint16_t selectedBackground;
    uint16_t selectedText;
    int32_t highlightDrawn;     // 1 while the selection's highlight is painted
    int32_t itemWidth;
    int32_t itemHeight;
    const int32_t* items;       // language codes, count of them
    int32_t centred;            // 1: the selection stays in the middle while scrolling
};

// Copies a language string NUL-terminated when it is shorter than size,
// else (or without a string) leaves an empty one. KTX_SUCCESS.
KtxStatus WN_SLGetNullEndedStr(const uint8_t* string, char* buffer, int32_t size);
// out = the selected item. KTX_SUCCESS.
KtxStatus WN_SLGetElem(const ScrollList* list, int32_t* out);
// on 1 paints the selection's highlight, 0 removes it.
KtxStatus WN_SLSelect(WD* frame, int32_t index, int32_t on, ScrollList* list, Screen* screen);
// The visible items, then the highlight.
KtxStatus WN_SLPrintStrs(WD* frame, int32_t index, ScrollList* list, Screen* screen);
KtxStatus WN_SLSetElem(WD* frame, int32_t index, int32_t item, ScrollList* list, Screen* screen);
KtxStatus WN_SLKbdLeft(WD* frame, int32_t index, ScrollList* list, Screen* screen);
KtxStatus WN_SLKbdRight(WD* frame, int32_t index, ScrollList* list, Screen* screen);

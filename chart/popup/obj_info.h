// The object-information box ("OBJECT INFO"): the chart objects found at the
// cursor, one block per object with its symbol and its word-wrapped
// description, one highlighted; and the object-details box ("OBJECT
// DETAILS") with one row per attribute of the highlighted object. Both are
// scrolled text boxes created once and reused.
#pragma once

#include "chart/popup/da_tbox.h"
#include "chart/xp/xp_info.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Titles (language strings) and the description string of class 212.
constexpr int32_t OBJINFO_TITLE = 340;      // "OBJECT INFO"
constexpr int32_t DETAILS_TITLE = 341;      // "OBJECT DETAILS"
constexpr int32_t OBJINFO_PURPOSE_TEXT = 197;
constexpr int32_t OBJINFO_NO_OBJECT_TEXT = 2;   // system-text string: "Data not available"
constexpr int32_t OBJINFO_ZOOM_WARNING = 98;

constexpr int32_t OBJINFO_WIDTH = 240;
constexpr int32_t OBJINFO_HEIGHT = 175;
constexpr int32_t DETAILS_WIDTH = 240;
constexpr int32_t DETAILS_HEIGHT = 160;
constexpr int32_t OBJINFO_SIDE_MARGIN = 26;
constexpr int32_t DETAILS_SIDE_MARGIN = 14;
constexpr int32_t OBJINFO_VISIBLE_ROWS = 3;

// Fonts.
constexpr int32_t OBJINFO_TITLE_FONT = 3;
constexpr int32_t OBJINFO_LABEL_FONT = 8;
constexpr int32_t OBJINFO_TEXT_FONT = 9;
constexpr int32_t OBJINFO_EMPHASIS_FONT = 10;
constexpr int32_t OBJINFO_SYMBOL_FONT = 2;

// Colours.
constexpr uint16_t OBJINFO_COLOR_SEPARATOR = 0x8410;
constexpr uint16_t OBJINFO_COLOR_TEXT = 0x0010;
constexpr uint16_t OBJINFO_COLOR_TRANSPARENT = 0xBDF7;
constexpr uint16_t OBJINFO_COLOR_HIGHLIGHT = 0x0010;
constexpr uint16_t OBJINFO_COLOR_HIGHLIGHT_TEXT = 0xFFE0;
constexpr uint16_t OBJINFO_COLOR_WHITE = 0xFFFF;

// Answers of the key processors.
constexpr KtxStatus OBJINFO_NOT_CONSUMED = 0x14000092u;
constexpr KtxStatus OBJINFO_CLOSED = 0x14000094u;
constexpr KtxStatus OBJINFO_NO_FOCUS = 0x10001001u;

// Which box is open: 0 none, 1 object information, 2 details.
constexpr int32_t TBOX_NONE = 0;
constexpr int32_t TBOX_OBJECT_INFO = 1;
constexpr int32_t TBOX_DETAILS = 2;

// Front-end key codes the boxes read.
constexpr int32_t OBJINFO_KEY_SELECT = 3;
constexpr int32_t OBJINFO_KEY_LEFT = 4;
constexpr int32_t OBJINFO_KEY_RIGHT = 5;
constexpr int32_t OBJINFO_KEY_UP = 6;
constexpr int32_t OBJINFO_KEY_DOWN = 7;
constexpr int32_t OBJINFO_KEY_10 = 10;

extern DATBox ObjectInfoTBox;
extern DATBox DetailsTBox;
extern int32_t WhichTBox;
extern int32_t ObjectInfoHighlightStatus;
extern int32_t ObjectInfoRowStartPos[DATBOX_ROWS];
extern int32_t DetailsHighlight;

KtxStatus ObjInfo_Init();
KtxStatus ObjInfo_Open(int32_t x, int32_t y);
KtxStatus ObjInfo_Close();
KtxStatus ObjInfo_DisplayOnScreen(int32_t x, int32_t y, int32_t margin);
// Rows of the objects of ObjectInfoListCtx; *columns and *rows the sizes
// used, *fits 1 when no vertical scrolling is needed.
KtxStatus ObjInfo_Fill(int32_t* columns, int32_t* rows, int32_t* fits);
// Word-wraps the object's text from row first; *rows the row count after it.
KtxStatus ObjInfo_SplitInWord(const char* text, int32_t first, int32_t object, int32_t emphasis, int32_t* rows);
KtxStatus ObjInfo_DrawAndHighlight(int32_t firstRow);
KtxStatus ObjInfo_PrintRow(int32_t row, int32_t top, int32_t highlighted);
KtxStatus ObjInfo_PrintBitmaps(int32_t object, int32_t x, int32_t y);
KtxStatus ObjInfo_DrawAreaOnlyObject(int32_t object, int32_t x, int32_t y);
KtxStatus ObjInfo_HighlightRow();
KtxStatus ObjInfo_MoveHighlight(int32_t direction);
KtxStatus ObjInfo_FlashHighlight(int32_t direction);
KtxStatus ObjInfo_KeyProcess(int32_t ignored1, int32_t ignored2, int32_t key);
// The information box's column count.
int32_t ObjInfo_GetHorzViewSize();
// The colour of the symbol square in monochrome: by the object's kind.
uint16_t ObjInfo_BWAreaSquareColor(int32_t object, int32_t kind);
uint16_t ObjInfo_GetBWLineSquareColor(int32_t object);
uint16_t ObjInfo_GetBWAreaSquareColor(int32_t object);

KtxStatus Details_Init();
KtxStatus Details_Open();
KtxStatus Details_Close();
// Rows of the entry's details; *columns the longest row, *rows the count.
KtxStatus Details_Fill(const ObjectInfoEntry* entry, int32_t* columns, int32_t* rows);
KtxStatus Details_Update();
// Stores the text as row `row` of the box (at most 255 characters) and sets
// *rows to row + 1; false when the box has no such row.
bool Details_FillOneRow(int32_t row, const char* text, int32_t* rows, DATBox* box);
// The longest of the box's first `rows` rows.
int32_t Details_Columns(const DATBox* box, int32_t rows);
KtxStatus Details_PrintSingleRow(int32_t k, const char* text, int32_t x, uint16_t colour);
KtxStatus Details_FlashHighlight(int32_t direction);
KtxStatus Details_HorzMovePage(int32_t direction);
KtxStatus Details_KeyProcess(int32_t key, int32_t ignored);

// The place-name search: the keyboard (dialog 67) that builds the start of a
// name, or of a word in it, from the letters that may follow, and the name
// list (dialog 68) of the matches ten to a page, or of the recent places
// while nothing is typed. The state both windows share.
#pragma once

#include "frontend/info/fe_findmenu.h"

#include "frontend/core/fe_tables.h"
#include "frontend/features/gp_places.h"
#include "ui/wex_sbar.h"

#include <cstdint>

constexpr int32_t FE_DIALOG_PORT_NAMES = 68;
constexpr int32_t FE_NEW_PORTS_X = 0, FE_NEW_PORTS_Y = 203;
constexpr int32_t FE_NO_PORTS_X = 0, FE_NO_PORTS_Y = 239;
// The typed text: at most five characters.
constexpr int32_t FE_PATTERN_CHARS = 5;
constexpr int32_t FE_PORT_ROWS = 10;
// A row of the list: the name cut to 50 characters.
constexpr int32_t FE_PORT_ROW_CHARS = 50;

// The keyboard's draw areas.
constexpr int32_t FE_PORTS_LEFT_KEY = 0, FE_PORTS_TEXT = 1, FE_PORTS_RIGHT_KEY = 2, FE_PORTS_TITLE = 3;
// The key pictures (frontend/core/fe_tables.h).
constexpr int32_t FE_CROSSROAD_TABLE = 15, FE_TYPING_TABLE = 29;

namespace fe_ports {

// Keyboard state.
extern char PortNamePattern[FE_PATTERN_CHARS + 1];
extern int32_t CharNdx;  // -1 at the crossroad, else the cursor 0..4
extern char DisplayChars[GP_CHARS_BYTES];
extern int32_t NumDisplayChars, ListNdx;
extern int32_t bglCrossRoad;
extern int32_t ListId;  // the place list searched
extern bool searchOpen;   // the keyboard and the list are open
extern bool noPortsOpen;  // the no-ports message is open

// Name-list state.
extern int32_t SortedList[GP_PATTERN_WORDS];
extern char PortNamesStr[FE_PORT_ROWS][FE_PORT_ROW_CHARS + 1];
extern SbListState sglPortNamesVertInfo;  // count, rows on the page, first entry, highlighted row
extern int32_t ListStartNdx;
extern ScrollBar PortNamesSB;

bool typed();
// A draw area's text drawn over what is there.
KtxStatus textMode(WD* frame, int32_t area);
// The entries of the list now shown: the matches, or the recent places.
int32_t entryCount(const FrontEndDBase* db);
// The list's keys and drawing.
KtxStatus drawList(const FrontEndDBase* db, bool highlighted);
KtxStatus focusList(FrontEndDBase* db);
// The first page shown without a highlight.
KtxStatus firstPage(const FrontEndDBase* db);
// The keyboard's text and pictures.
KtxStatus printKeyboard();
KtxStatus crossroadPictures(int32_t image);
KtxStatus typingPictures(bool listFocused);
KtxStatus closeWindows();
// Text on a draw area of the keyboard.
KtxStatus printOn(int32_t area, int32_t font, int32_t x, int32_t y, const char* text, uint16_t value);
// The keyboard at the crossroad: nothing typed, no character chosen.
void resetKeyboard();

// The edition's keys at the crossroad (leave and clear alike, and up), and
// its action on the name chosen in the list (already first among the
// recent places).
KtxStatus leaveAtCrossroad(FrontEndDBase* db);
KtxStatus upAtCrossroad(FrontEndDBase* db);
KtxStatus goToChosen(FrontEndDBase* db, int32_t x, int32_t y);

// The names list's rows (y from the bottom of the list's draw area): row r
// (0 the top) reaches up to rowBase - 20 r (edition data).
extern const int32_t rowBase;

} // namespace fe_ports

// Cursor bookkeeping after DisplayChars changed.
void fe_SUB_updateGlobals();
KtxStatus fe_DrawBmpOnNewPortsWin(int32_t area, int32_t table, int32_t image);

// Window 30, the favourite name window: the symbol and name of a new or
// edited favourite, saved into the marker store, the marker list and the
// map's favourite layer together; a home (symbol 0) follows the home rules,
// asking "Del Prev Home?" before it replaces a stored one.
// wm_LocNameShowHide and wm_LocNameProcessKey are declared in wm_windows.h,
// wm_LocNameGet in road/userdata/userdata_neighbours.h, wm_LocNameCreateFrame
// in GotoMenu.h.
#pragma once

#include "road/userdata/Favourite.h"

#include <cstdint>

struct WD;

// The opener's mode: 0 and 1 the controller's location selection, 2 the
// marker panel's edit, 3 ENTER held on the map screen.
using LocNameMode = int32_t;

bool wm_LocNameIsShown();
// The favourite to edit: copied into the window's state, its symbol the
// chosen one (before an opening in mode 2).
void wm_LocNameSetFavourite(const FAVOURITE& favourite);
uint32_t wm_LocNameInit(WD* window, int32_t drawArea, int32_t textField, int32_t symbolX, int32_t symbolY);
void wm_LocNameClear();
// Confirms the text field; at most 14 characters and the terminator into
// buffer (15 bytes).
uint32_t wm_LocNameCommitText(char* buffer);
void wm_LocNameGetFavourite(FAVOURITE* favourite);
// The favourite the window now describes: the chosen symbol, the committed
// name, the stored favourite's position and description (what
// wm_LocNameGet gives the marker store).
void wm_LocNameDescribe(FAVOURITE* favourite);
uint32_t wm_LocNameKeyLeft();
uint32_t wm_LocNameKeyRight();
uint32_t wm_LocNameKeyUp();
uint32_t wm_LocNameKeyDown();
uint32_t wm_LocNameDrawSymbol();
uint32_t wm_LocNameSetRefresh(int32_t mode);
// The chosen symbol, whether the symbol has the focus and ENTER is armed.
int32_t wm_LocNameSymbol();
bool wm_LocNameSymbolFocus();
bool wm_LocNameEnterArmed();
// The symbol Up (forward) or Down steps to from the symbol: 0, 1, 3, 5, 6, 7.
int32_t wm_LocNameNextSymbol(int32_t symbol, bool forward);

// What ENTER does once armed.
uint32_t wm_LocNameConfirm();
// The home rules.
uint32_t wm_LocNameSaveHome(FAVOURITE& favourite);
uint32_t wm_HomeReplaceCallback(int32_t key);
uint32_t wm_FavouriteAddAsHome(const FAVOURITE& favourite);
// The status of a save whose marker file could not be written: the store,
// the list and the map hold the favourite.
constexpr uint32_t LOCNAME_NOT_WRITTEN = 0x14000130u;

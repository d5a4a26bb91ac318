// What the setup windows share: the setup main window's current row, the
// window tests, the row lists and the "On"/"Off" choices, and the backup
// after a changed page.
#pragma once

#include "frontend/info/fe_setupwin.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/win_textlist.h"
#include "ui/wn_api.h"

#include <cstdint>

namespace fe_setup {

constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
constexpr uint16_t kNavy = 0x0010, kWhite = 0xFFFF, kYellow = 0xFFE0, kLight = 0xBDF7;
constexpr int32_t kFont = 4;
constexpr int32_t kInkSlot = 10;
constexpr int32_t kRowList = 0;
constexpr int32_t kChoiceOn = 0;
constexpr int32_t kChoiceOff = 1;
// The setup help bar opens directly below a page: at the page's y - 32.
constexpr int32_t kSetupHelpHeight = 32;

// The setup main window's current row, FE_SETUP_ROW_NONE while the focus is
// on the main menu.
extern int32_t iglCurrSetupMenuItem;

// The navigation page: the calibration choice list, switched with its
// settings word and the calibration started or stopped.
constexpr int32_t kCalibrationChoice = 0;
KtxStatus toggleCalibration(FrontEndDBase* db);

// The units and language page: the distance-unit text shown highlighted,
// and the language list in draw area 0 with the language numbers of its
// entries.
extern bool bglDistUnitHilightFlag;
extern ScrollList SetupUnitsLangMainScrollList;
constexpr int32_t kLanguageEntries = 4;
extern const int32_t SetupUnitsLangNumbers[kLanguageEntries];
constexpr int32_t kUnitsRowTime = 0, kUnitsRowDistance = 1, kUnitsRowBearing = 2, kUnitsRowLanguage = 3;
constexpr int32_t kUnitsLanguageArea = 0, kUnitsDistanceArea = 1;
constexpr int32_t kUnitsTimeChoice = 0, kUnitsBearingChoice = 1;
// Up or down on the page: the distance-unit text highlighted while its
// row is current.
KtxStatus moveUnitsRow(FrontEndDBase* db, int32_t direction);
// The time reference ("Local" 2, "GMT" 1) and the bearing switched.
KtxStatus changeTimeRef(FrontEndDBase* db);
KtxStatus changeBearing(FrontEndDBase* db);
// The interface language switched to a language number: fonts, windows
// and service names follow; each step's failure ends it.
KtxStatus switchLanguage(FrontEndDBase* db, int32_t number);
// The language list stepped left or right, then the language numbered by
// the new entry switched to.
KtxStatus stepLanguage(FrontEndDBase* db, int32_t direction, int32_t (*numberOf)(int32_t entry));
// The time ("Local" for 2, else "GMT") and bearing ("True" for 2, else
// "Mag") choices from the settings.
KtxStatus showTimeAndBearing(FrontEndDBase* db);

// The distance-units window's choice: the value given to
// fe_SetCurrentDistUnit, the speed unit, the page's text highlighted, the
// chart redrawn, the settings stored and the focus back on the page.
KtxStatus storeDistanceUnit(FrontEndDBase* db, FeOptEvent* option, int32_t value);

inline bool shown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}
inline KtxStatus closeIfShown(WD* frame) { return shown(*frame) ? fe_WD_CloseWin(frame, -1, -1) : KTX_SUCCESS; }
// Opens a window at x, y; one already shown moves there.
inline KtxStatus openAt(WD* frame, int32_t x, int32_t y)
{
    return shown(*frame) ? WN_WinSetPos(frame, x, y, &scrfull) : fe_WD_OpenWin(frame, x, y);
}

// A page opened at its descriptor's place with the help bar below it.
inline KtxStatus openPage(WD* frame, const WinInitInfo& info)
{
    const WnInit* place = info.windowInit;
    return fe_Chain([=] { return openAt(frame, place->x, place->y); },
                    [=] { return fe_OpenSetupHelpMainWin(place->x, place->y - kSetupHelpHeight); });
}

// The row list of a page: rows highlighted or not, the current row.
inline KtxStatus selectRows(WD* frame, bool on) { return WN_TXSelect(frame, kRowList, on ? 1 : 0, &scrfull); }
inline KtxStatus setRow(WD* frame, int32_t row) { return WN_TXSetElem(frame, kRowList, row, &scrfull); }
inline int32_t currentRow(WD* frame)
{
    int32_t row = 0;
    return WN_TXGetElem(frame, kRowList, &row, &scrfull) == KTX_SUCCESS ? row : 0;
}
// The focus on a row: the list current there and highlighted.
inline KtxStatus highlightRow(WD* frame, int32_t row)
{
    return fe_Chain([=] { return setRow(frame, row); }, [=] { return selectRows(frame, true); });
}

// An "On"/"Off" choice list from a settings word (2 on): choice 0 "On".
inline int32_t choiceOf(int32_t word) { return word == 2 ? kChoiceOn : kChoiceOff; }
// The word a choice stores: 2 for "On", 1 for "Off".
inline int32_t wordOf(int32_t choice) { return choice == kChoiceOn ? 2 : 1; }
inline int32_t choiceAt(WD* frame, int32_t list)
{
    int32_t element = 0;
    return WN_CLGetElem(frame, list, &element, &scrfull) == KTX_SUCCESS ? element : 0;
}
inline KtxStatus setChoice(WD* frame, int32_t list, int32_t element)
{
    return WN_CLSetElem(frame, list, element, &scrfull);
}

// Text in a draw area: the ink colour, a filled box, a string.
KtxStatus ink(WD* frame, int32_t area, uint16_t colour);
KtxStatus fillBox(WD* frame, int32_t area, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour);
KtxStatus print(WD* frame, int32_t area, int32_t font, int32_t x, int32_t y, const char* text, uint16_t colour);
// A language text as a terminated string.
void langText(int32_t code, char* out, int32_t size);

// After a page changed something (the setup-changed word 1): the settings
// backup (action 0), the chart redraw bit when asked, the word cleared.
KtxStatus backupAfterChange(FrontEndDBase* db, bool redraw);

} // namespace fe_setup

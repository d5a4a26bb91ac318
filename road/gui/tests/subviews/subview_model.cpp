/*
 * Answers the sub-views' questions from one shared SubViewModel and writes down what they do, so
 * that a test can set the inputs, run a view and compare the outcome. The navigator, controller
 * and window-layer functions read from that model or record into it, while the toolkit's print,
 * label and colour calls are noted and then normally passed on to the real functions, so pictures
 * are still drawn. The model and the navigator outlive a single test; ResetModel has to run before
 * each test to bring them, the language texts and the controller back to known values.
 */
#include "road/gui/tests/subviews/subview_model.h"

#include "road/core/rvx_langtables.h"
#include "road/gui/tests/gui_calls.h"
#include "road/userdata/tests/userdata_calls.h"

#include "road/gui/Keyboards.h"
#include "road/gui/NameLists.h"
#include "road/core/app/gui_thread.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/wm_windows.h"
#include "road/core/core_neighbours.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/render/MAPDE.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>

namespace {

// The recorded lists grow until a test clears them or ResetModel assigns a fresh model.
SubViewModel model;

void record(const std::string& call) { model.calls.push_back(call); }

} // namespace

SubViewModel& Model() { return model; }

CNavigator& Navigator()
{
    // Built on the first call and kept for the whole run, so its fields carry over from test to
    // test unless ResetModel sets them back.
    static CNavigator navigator;
    return navigator;
}

void SetFix(char mode)
{
    // The record is zero apart from the fix mode, which is a character: '3', not the number 3.
    GPSSATELLITE satellites{};
    satellites.fixMode = mode;
    Navigator().GetGpsFixInfo()->SetSatelliteData(&satellites);
}

void ResetModel()
{
    // The language texts as the program has them: the English table.
    ud_ResetCalls();
    const uint8_t* entry = RvxEnglishTable;
    // An entry is a length byte followed by that many characters, so the next one starts 1 +
    // entry[0] bytes on: after a text of 5 characters the pointer moves 6. Text ids count from 1,
    // and the table must hold at least 405 entries.
    for (int n = 1; n <= 405; ++n, entry += 1 + entry[0]) {
        ud_Calls().texts[n] = std::string(reinterpret_cast<const char*>(entry + 1), entry[0]);
    }
    // Replaces the whole model, so a new member of SubViewModel is reset by its own initialiser; a
    // new navigator field needs its own line below.
    model = SubViewModel{};
    wm_SetSetupMode(3);
    CNavigator& navigator = Navigator();
    navigator.distanceUnits = 0;
    navigator.matchedInfo = tagGPSMATCHEDINFO{};
    navigator.matchedInfo.x = 1000;
    navigator.matchedInfo.y = 2000;
    navigator.poiList.pois.clear();
    navigator.poiList.searchAtCursor = 0;
    navigator.poiList.centreX = -1;
    navigator.poiList.centreY = -1;
    navigator.toolTip.Clear();
    navigator.GetDynRouteInfo()->SetSpeed(0.0f);
    SetFix('3');
    GuiController().m_pNavigator = &navigator;
    GuiController().SetSelectionKindWord(0);
}

// Compares whole strings: "ProcessKey 8" does not match a recorded "ProcessKey 83".
bool Recorded(const std::string& call) { return std::find(model.calls.begin(), model.calls.end(), call) != model.calls.end(); }

// ---- The navigator ----
CNavigator::CNavigator() = default;
CNavigator::~CNavigator() = default;
int32_t CNavigator::GetDistanceUnits() const { return distanceUnits; }
// Hands out the navigator's own record, not a copy, so a later change to matchedInfo shows through
// a pointer already returned.
tagGPSMATCHEDINFO* CNavigator::GetMatchedPosition(int32_t* code)
{
    *code = 305;
    return &matchedInfo;
}
void CDynRouteInfo::GetNextAdvice(ADVICEINFO* out, std::string& first, std::string& second) const
{
    *out = ADVICEINFO();
    // With a null road the name stays as the fresh ADVICEINFO has it.
    if (model.road) {
        out->roadName.Set(model.road);
    }
    first.clear();
    second.clear();
}
// The limit of 20 includes the terminator: the buffer needs room for 20 bytes, and a longer clock
// text is cut to 19 characters.
void CGpsFixInfo::FormatClockTime(char* text, uint8_t) { std::snprintf(text, 20, "%s", model.clock.c_str()); }
int32_t CPoiList::GetPoi(uint16_t index, POIINFO* poi)
{
    // With two POIs, indexes 0 and 1 are valid; index 2 returns 0 and leaves the caller's record
    // untouched.
    if (index >= pois.size()) {
        return 0;
    }
    *poi = pois[index];
    return 1;
}
// Appends in list order without clearing, so ids already in the caller's vector stay in front.
void CPoiList::GetIds(std::vector<int32_t>& ids) const
{
    for (const POIINFO& poi : pois) {
        ids.push_back(poi.poiId);
    }
}
void CToolTipInfo::Clear() { m_themeName = m_detailText = m_furtherText = m_name = ""; }
void CopyStringQuad(const CToolTipInfo& info, MYSTRING& first, MYSTRING& second, MYSTRING& third, MYSTRING& fourth)
{
    first = info.m_themeName;
    second = info.m_detailText;
    third = info.m_furtherText;
    fourth = info.m_name;
}

// ---- The controller ----
uint8_t CNewRVXController::GetCurrentSpeed(float* speed)
{
    *speed = model.speed;
    return 1;
}
uint16_t CNewRVXController::GetNavigatorUnitsMode() { return model.unitsMode; }
// Returns the float's bit pattern, not a rounded number: a course of 1.0 comes back as 0x3F800000,
// and the caller has to turn the bits back into a float.
int32_t CNewRVXController::GetGpsHeading() { return std::bit_cast<int32_t>(model.course); }
int32_t CNewRVXController::GetGpsAltitude() { return model.altitude; }
uint16_t CNewRVXController::GetRoutePointCount() { return model.routePoints; }
bool CNewRVXController::IsLocationSelectable() { return model.selectable; }
bool CNewRVXController::IsPoiSelection() { return model.poiSelection; }
bool CNewRVXController::IsFavouriteSelection() { return model.favouriteSelection; }
bool CNewRVXController::SetLocCase(enumLOC_SEL_TYPE kind, enumFLAGTYPE role)
{
    record("SetLocCase " + std::to_string(kind) + " " + std::to_string(role));
    return true;
}
// The key is recorded before the chosen result is returned, so a key that the test lets fail still
// appears in the calls.
uint32_t CNewRVXController::ProcessKey(int32_t key)
{
    record("ProcessKey " + std::to_string(key));
    return model.keyResult;
}

void CGpsFixInfo::FormatTime(char* date, char* time)
{
    std::snprintf(date, 20, "%s", model.fixDate.c_str());
    std::snprintf(time, 20, "%s", model.fixTime.c_str());
}
int32_t CNewRVXController::GetMagneticVariation(float* variation)
{
    *variation = model.variationValid ? model.variation : 99.0f;
    return model.variationValid ? 1 : 0;
}

// ---- The travel mode, the units page, the search windows and menus ----
int32_t wm_Win6GetDistanceUnits() { return model.distanceUnit; }
int32_t wm_Win6GetBearing() { return model.bearing; }
void flush_keyboard_queue() { record("flush_keyboard_queue"); }
int16_t wm_Win6GetTimeSetting() { return model.timeSetting; }
uint32_t wm_LocNameShowHide(int32_t mode, int32_t option)
{
    record("wm_LocNameShowHide " + std::to_string(mode) + " " + std::to_string(option));
    return 0x80000000u;
}
uint32_t wm_Win27PanelShowHide(int32_t mode)
{
    record("wm_Win27PanelShowHide " + std::to_string(mode));
    return 0x80000000u;
}
// The search windows' trim as they define it: the last "_x" marker and,
// when it did not end the name, the first one.
int32_t str_TrimAfterChar(std::string& name)
{
    // The search starts at the last place where a marker and its letter fit. For "Da Mario_x" that
    // is index 8, where the marker stands, and "Da Mario" is left. For names shorter than two
    // characters the subtraction wraps to a large value and rfind searches the whole name.
    const size_t last = static_cast<uint16_t>(name.size() - 2);
    const size_t marker = name.rfind('_', last);
    if (marker == std::string::npos) {
        return 0;
    }
    name.erase(marker, 2);
    // A marker found before the end lets a second one go too: "a_bc_def" first loses "_d" and then
    // "_b", leaving "acef".
    if (marker != last && name.find('_') != std::string::npos) {
        name.erase(name.find('_'), 2);
    }
    return 1;
}

// ---- The map engine's on-top list ----
bool MAPDE_ShowEntitiesOnTop(const MYSTRING& name, std::vector<int32_t>* ids)
{
    record("MAPDE_ShowEntitiesOnTop " + name);
    // Copied, so the ids can be checked after the caller's vector is gone; they are kept even when
    // topListTaken makes the call return false.
    model.onTop = *ids;
    return model.topListTaken;
}

// ---- What reaches the toolkit, recorded on its way ----
extern "C" {
// The linker's wrap option sends calls of a symbol to its __wrap_ name and keeps the original
// under __real_. Both contain the mangled C++ name, so a changed parameter list needs new names
// here, and extern "C" stops them from being mangled again.
uint8_t __wrap__Z31MAPDATAREADER_GetMapDataVersionv() { return model.mapVersion; }

KtxStatus __real__Z16WN_TAPrintStringP2WDiP8FontSpeciiPKcP6Screen(WD*, int32_t, FontSpec*, int32_t, int32_t,
                                                                  const char*, Screen*);
KtxStatus __wrap__Z16WN_TAPrintStringP2WDiP8FontSpeciiPKcP6Screen(WD* frame, int32_t index, FontSpec* font,
                                                                  int32_t x, int32_t y, const char* text,
                                                                  Screen* screen)
{
    model.prints.push_back({index, font->font, x, y, text});
    // The print just added has index size - 1, so refusedPrint 0 refuses the first one. It stays
    // in the list but never reaches the toolkit.
    if (static_cast<int32_t>(model.prints.size()) - 1 == model.refusedPrint) {
        return kRefused;
    }
    return __real__Z16WN_TAPrintStringP2WDiP8FontSpeciiPKcP6Screen(frame, index, font, x, y, text, screen);
}
KtxStatus __real__Z16WN_DAPrintStringP2WDiP8FontSpeciiPKcP6Screen(WD*, int32_t, FontSpec*, int32_t, int32_t,
                                                                  const char*, Screen*);
KtxStatus __wrap__Z16WN_DAPrintStringP2WDiP8FontSpeciiPKcP6Screen(WD* frame, int32_t index, FontSpec* font,
                                                                  int32_t x, int32_t y, const char* text,
                                                                  Screen* screen)
{
    model.prints.push_back({index, font->font, x, y, text});
    // Pairs the text with the last colour noted by the WN_DASetColor wrapper, whichever frame or
    // area that colour was set for.
    model.inks.emplace_back(text, model.drawColour);
    return __real__Z16WN_DAPrintStringP2WDiP8FontSpeciiPKcP6Screen(frame, index, font, x, y, text, screen);
}
KtxStatus __real__Z16WN_LLSetLangCodeP2WDiiP6Screen(WD*, int32_t, int32_t, Screen*);
KtxStatus __wrap__Z16WN_LLSetLangCodeP2WDiiP6Screen(WD* frame, int32_t index, int32_t code, Screen* screen)
{
    model.labels.emplace_back(index, code);
    return __real__Z16WN_LLSetLangCodeP2WDiiP6Screen(frame, index, code, screen);
}
KtxStatus __real__Z13WN_DASetColorP2WDiP13WinColorInputP6Screen(WD*, int32_t, WinColorInput*, Screen*);
KtxStatus __wrap__Z13WN_DASetColorP2WDiP13WinColorInputP6Screen(WD* frame, int32_t index, WinColorInput* colour,
                                                                Screen* screen)
{
    // Colours for other slots are passed on without being noted, so they do not disturb the ink of
    // the next text.
    if (colour->slot == 10) {
        model.drawColour = colour->color;
    }
    return __real__Z13WN_DASetColorP2WDiP13WinColorInputP6Screen(frame, index, colour, screen);
}
}

extern "C" {
// Nothing is passed on to the keypad; the key map itself is left out of the record.
int __wrap__Z17keypad_set_keymapjjPKi(unsigned int interval, unsigned int delay, const int*)
{
    record("keymap " + std::to_string(interval) + " " + std::to_string(delay));
    return 0;
}
}

// ---- What the data utility's other queries ask (never reached here) ----
uint8_t MAPDE_IsLayerEnabled(const MYSTRING&, int32_t)
{
    // ADD_FAILURE marks the running test as failed but does not leave the function, so a value
    // must still be returned here and in the functions below.
    ADD_FAILURE() << "MAPDE_IsLayerEnabled called";
    return 0;
}
int32_t MAPDE_GetVisibleLayerCount(const MYSTRING&, uint8_t*)
{
    ADD_FAILURE() << "MAPDE_GetVisibleLayerCount called";
    return 0;
}
uint8_t MAPDE_IsLayerCodeVisible(int32_t, const MYSTRING*)
{
    ADD_FAILURE() << "MAPDE_IsLayerCodeVisible called";
    return 0;
}
RVX_CAT_NAMES_VAIABLES* controller_GetCatNamesObj()
{
    ADD_FAILURE() << "controller_GetCatNamesObj called";
    return nullptr;
}
void controller_SetSelectionClass(int32_t) { ADD_FAILURE() << "controller_SetSelectionClass called"; }
int wm_SetupModeTable(int layerType)
{
    ADD_FAILURE() << "wm_SetupModeTable called";
    return layerType;
}

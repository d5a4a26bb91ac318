/*
 * Answers the list windows' calls out of one ListCalls record and notes most of them as text. A
 * test resets the record, fills its tables, drives a window and looks the calls up with Called,
 * which wants the whole text to match, spaces and numbers included. Arguments go into the text but
 * do not change the answer.
 */
#include "road/gui/tests/lists/list_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/gui/NameLists.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/MAPDE.h"

#include <algorithm>

namespace {

ListCalls calls;

void record(const std::string& call) { calls.calls.push_back(call); }

} // namespace

bool ListCalls::Called(const std::string& call) const
{
    // Inside the struct, calls is its own vector, which hides the file's record of the same name.
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

ListCalls& Lists() { return calls; }

void ResetLists() { calls = ListCalls{}; }

void SetThemes()
{
    // These are the controller's own variables, so ResetLists does not undo them.
    RVX_MAP_VARIABLES* variables = GuiController().GetMapVariables();
    variables->DefaultPoiTheme = "pois";
    variables->DefaultTownsTheme = "towns";
}

// ---- The map data reader ----
ERRORCODE MAPDATAREADER_GetPoiCategoryList(int32_t cityId, const MYSTRING& theme, std::vector<MYSTRING>* names,
                                           std::vector<int32_t>* numbers)
{
    record("GetPoiCategoryList " + std::to_string(cityId) + " " + theme);
    *names = calls.categoryNames;
    *numbers = calls.categoryIds;
    // The tables are handed over even when listResult is set to a failure. The test fills names
    // and numbers separately, and their lengths are not compared.
    return calls.listResult;
}

ERRORCODE MAPDATAREADER_GetPoiSubCategoryList(int32_t cityId, const MYSTRING& theme, int32_t category,
                                              std::vector<MYSTRING>* names, std::vector<int32_t>* numbers)
{
    record("GetPoiSubCategoryList " + std::to_string(cityId) + " " + theme + " " + std::to_string(category));
    *names = calls.subNames;
    *numbers = calls.subIds;
    return 1;
}

ERRORCODE MAPDATAREADER_GetIdsForName(int32_t cityId, const MYSTRING& theme, const MYSTRING& name,
                                      std::vector<int32_t>* ids)
{
    record("GetIdsForName " + std::to_string(cityId) + " " + theme + " " + name);
    *ids = calls.nameIds;
    return 1;
}

// ---- The map renderer ----
int32_t MAPDE_SetThemeSymbols(MYSTRING theme, const std::vector<int32_t>* symbols)
{
    calls.symbolTheme = theme;
    // No list and an empty list look the same to a test. This call goes into fields of its own, so
    // Called does not find it and a later call replaces it.
    calls.themeSymbols = symbols ? *symbols : std::vector<int32_t>{};
    return calls.themeSymbolsResult;
}

// ---- The controller's search ----
bool CNewRVXController::ShowNearestPOIs(int32_t category)
{
    record("ShowNearestPOIs " + std::to_string(category));
    return calls.poisFound;
}

// ---- Message boxes, goto menu, legend bar, chart list ----
namespace {
// For calls with a fixed result; those whose result a test can set use record and return it
// themselves.
uint32_t shown(const std::string& call)
{
    record(call);
    return 0x80000000u;
}
} // namespace

uint32_t wm_MsgBoxShowText(int32_t textId, int32_t x, int32_t y, int32_t width, int32_t autoClose)
{
    return shown("wm_MsgBoxShowText " + std::to_string(textId) + " " + std::to_string(x) + " " + std::to_string(y) +
                 " " + std::to_string(width) + " " + std::to_string(autoClose));
}
uint32_t wm_MsgBoxShowHide(int32_t mode) { return shown("wm_MsgBoxShowHide " + std::to_string(mode)); }
uint32_t wm_MsgBoxShowRequest(const MSGBOXREQUEST* request, int32_t autoClose)
{
    std::string call = "wm_MsgBoxShowRequest";
    // At most five texts are read, however large lineCount is. Texts 106 and 95 with width 230 and
    // autoClose 1 end the call as "106 95 230 1".
    for (int i = 0; i < request->lineCount && i < 5; ++i) {
        call += " " + std::to_string(request->textIds[i]);
    }
    return shown(call + " " + std::to_string(request->width) + " " + std::to_string(autoClose));
}
uint32_t wm_GotoMenuClose() { return shown("wm_GotoMenuClose"); }
uint32_t wm_GotoMenuReopen() { return shown("wm_GotoMenuReopen"); }
uint32_t wm_ListLegendBarShowHide(int32_t mode) { return shown("wm_ListLegendBarShowHide " + std::to_string(mode)); }
uint32_t wm_ChartListLegendClose() { return shown("wm_ChartListLegendClose"); }
uint32_t wm_ChartListFrameClose() { return shown("wm_ChartListFrameClose"); }

// ---- The name lists and the address search's windows ----
bool namelist_BuildCountries(std::vector<MYSTRING>& names, std::vector<int32_t>& firstNumbers,
                             std::vector<int32_t>& secondNumbers)
{
    record("BuildCountries");
    names = calls.countryNames;
    // Both number lists get the length of the names, thirteen zeros for thirteen names. Without
    // names the answer is false.
    firstNumbers.assign(names.size(), 0);
    secondNumbers.assign(names.size(), 0);
    return !names.empty();
}
uint32_t wm_CityWinOpen() { return shown("wm_CityWinOpen"); }
uint32_t wm_AddressSearchRun(int32_t mode)
{
    // Recorded before the result is returned, so the call shows even when addressRunResult is a
    // failure.
    record("wm_AddressSearchRun " + std::to_string(mode));
    return calls.addressRunResult;
}

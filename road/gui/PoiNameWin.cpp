// Window 22: its description, the points of the chosen category, opening,
// choosing and closing; the keys are window 23's.
#include "road/gui/PoiNameWin.h"

#include "road/core/SELECTEDLOCATION.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/PoiSearchCalls.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/SetupDisplay.h"

#include <cstring>

namespace {

NAMEWINWIDGETS poiNameWidgets{};
// The base class keeps this window's letter-start state here, reached through LetterStartFlag, so
// window 22 does not share it with window 23.
uint8_t letterStart = 0;

} // namespace

CPoiNameWin::CPoiNameWin() : CNameWin(&poiNameWidgets, WINID_POI_NAME) {}

NAMEWINGEOMETRY CPoiNameWin::Geometry(bool letters, int32_t a) const
{
    // Only the layout with letters moves with a: a = 20 turns 285, 260 and 230 into 265, 240 and
    // 210. Without letters a is ignored.
    if (letters) {
        return {285 - a, 260 - a, 220, 64, 230 - a, {38, 178}, 210 - a, 0, 0, 180 - a};
    }
    return {285, 260, 220, 64, 230, {38, 178}, 210, 122, 100, 100};
}

uint8_t& CPoiNameWin::LetterStartFlag() { return letterStart; }

std::string CPoiNameWin::LineText() { return wm_Win21ChosenName(); }

uint32_t CPoiNameWin::DrawCategory() { return DrawLine(); }

std::string CPoiNameWin::RowText(int32_t position) { return NameAt(position) + "-" + wm_Win21ChosenName(); }

int32_t CPoiNameWin::VisibleLength(int32_t position)
{
    return static_cast<int32_t>(NameAt(position).size() + std::strlen(wm_Win21ChosenName()));
}

void CPoiNameWin::FillNames()
{
    // The city index is looked up again by name at each fill and left in the shared selected
    // point, so the query below and later readers use the same city.
    SELECTEDPOI* poi = wm_GetSelectedPoi();
    poi->cityIndex = MAPDATAREADER_FindCityByName(wm_SelectedCityName());
    m_names.clear();
    m_ids.clear();
    // The query delivers MYSTRINGs, so the names pass through a local list and are copied one by
    // one; the ids go straight into m_ids.
    std::vector<MYSTRING> names;
    wm_PoiCatNamesForNameWin(poi->cityIndex, wm_Win21ChosenId(), &names, &m_ids);
    m_names.assign(names.begin(), names.end());
}

uint32_t CPoiNameWin::Open()
{
    // The building steps' results do not keep the window from showing.
    frame->owner = 0;
    Layout();
    FillNames();
    m_nRowsPerPage = POINAMEWIN_ROWS;
    m_bPickFirst = 1;
    StartEntry();
    const uint32_t result = Show();
    if (HelpBarRoom()) {
        wm_ShowReset2();
    }
    // The window becomes current whatever Show returned; only Show's result reaches the caller.
    wm_SetCurrentWindow(WINID_POI_NAME);
    return result;
}

uint32_t CPoiNameWin::LetterDeleteStep()
{
    LetterDelete();
    return DrawLetters(m_szLetters);
}

uint32_t CPoiNameWin::OnEnterList()
{
    // Confirming with no row selected changes nothing and leaves the window open.
    if (SelectedItem() < 0) {
        return KTX_SUCCESS;
    }
    // The entry's category is window 21's, set when it was chosen.
    SelectPoint();
    m_list.listFocus = 0;
    m_names.clear();
    m_ids.clear();
    ClearTyped();
    wm_SetLocSelType(SEL_POI_BY_NAME);
    PanelSteps steps;
    steps.step([this] { return CloseLegendBar(); });
    steps.step([this] { return Hide(); });
    steps.step([] { return wm_GotoMenuClose(); });
    steps.step([] { return wm_Win43ShowHide(0); });
    // Choosing a point ends the whole search, so the filter, window 21's category, the city
    // results and the address entries go as well. OnCancel keeps its lists because the user may
    // come back.
    m_vFilter.clear();
    wm_Win21Clear();
    wm_CityWinClearResults();
    wm_GotoAddrClearEntries();
    return steps.result;
}

uint32_t CPoiNameWin::OnCancel()
{
    // The names, filter, mode and keyboard focus stay for the way back.
    const uint32_t reset = ResetEntry();
    if (ktx_IsFatal(reset)) {
        return reset;
    }
    PanelSteps steps;
    steps.step([this] { return CloseLegendBar(); });
    steps.step([this] { return Hide(); });
    steps.step([] { return wm_Win21Show(); });
    return steps.result;
}

CPoiNameWin* wm_PoiNameWinGet()
{
    static CPoiNameWin window;
    return &window;
}

void wm_PoiNameWinConstruct() { wm_PoiNameWinGet(); }

uint32_t wm_PoiNameWinOpen() { return wm_PoiNameWinGet()->Open(); }

uint32_t wm_PoiNameWinProcessKey(int32_t key) { return wm_PoiNameWinGet()->ProcessKey(key); }

// Loading, opening and the keys of window 57, and the program's one country
// window with the operations the address window and the key dispatch call
// on it.
#include "road/gui/CCountryWin.h"

#include "road/gui/CurrentWindow.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/NameLists.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/SetupDisplay.h"

using namespace listwin;

bool CCountryWin::HelpBarOn() { return g_SetupDisplay.HelpBars() == 1; }

int32_t CCountryWin::RowsPerPage() { return HelpBarOn() ? COUNTRYWIN_ROWS_WITH_HELP_BAR : COUNTRYWIN_ROWS; }

// Only the names are kept; the two number lists that namelist_BuildCountries also fills are
// dropped on return. Open pages over m_nCountryCount and the confirm key indexes m_countryNames,
// so the list has to be loaded before the window opens.
int32_t CCountryWin::LoadList()
{
    m_countryNames.clear();
    std::vector<MYSTRING> names;
    std::vector<int32_t> firstNumbers;
    std::vector<int32_t> secondNumbers;
    namelist_BuildCountries(names, firstNumbers, secondNumbers);
    m_countryNames.assign(names.begin(), names.end());
    m_nCountryCount = static_cast<int32_t>(m_countryNames.size());
    return m_nCountryCount;
}

uint32_t CCountryWin::Open()
{
    const int32_t h = HelpBarOn() ? COUNTRYWIN_HELP_BAR : 0;
    Layout(h);
    PanelSteps steps;
    // The 0 sent here is matched by the 1 that the confirm and cancel keys send on leaving, under
    // the same HelpBarOn test.
    if (h > 0) {
        steps.step([] { return wm_ListLegendBarShowHide(0); });
    }
    pagelist_Init(RowsPerPage(), m_nCountryCount, COUNTRYWIN_VISIBLE_CHARS, 1, 0, COUNTRYWIN_ROW_WIDTH,
                  COUNTRYWIN_ROW_STEP, &m_list.rows);
    // Row 0 stands for no highlighted row; an index too large for the first page ends up there
    // too.
    m_list.rows.currentRow = m_chosenIndex < m_list.rows.visibleRows ? m_chosenIndex : 0;
    steps.step([this] { return Create(); });
    steps.step([this] { return InitColumnScrollBar(); });
    steps.step([this] { return InitRowScrollBar(); });
    steps.step([this] { return Show(); });
    steps.step([this] { return Refresh(0); });
    steps.step([this] { return DrawList(); });
    steps.step([this] { return Refresh(1); });
    return steps.failed() ? steps.result : KTX_SUCCESS;
}

uint32_t CCountryWin::ProcessKey(int32_t key)
{
    PAGELIST& page = m_list.rows;
    // Keys are handled between this Refresh(0) and the closing Refresh(1). Only a fatal status
    // ends the call early, so a mere warning does not stop the key from working.
    const KtxStatus off = Refresh(0);
    if (ktx_IsFatal(off)) {
        return off;
    }
    PanelSteps steps;
    switch (key) {
    case kKeyConfirm: {
        const int32_t position = SelectedPosition();
        m_chosenIndex = position;
        // A negative position becomes a huge size_t, so it fails the bound check just like one
        // past the end. Both, and an empty list, give an empty country name instead of an access
        // outside the vector.
        m_chosenName = static_cast<size_t>(position) < m_countryNames.size() ? m_countryNames[position] : "";
        wm_GetCurrentAddress()->country = m_chosenName;
        if (HelpBarOn()) {
            steps.step([] { return wm_ListLegendBarShowHide(1); });
        }
        steps.step([] { return wm_CityWinOpen(); });
        steps.step([this] { return Hide(); });
        break;
    }
    case kKeyCancel:
        if (HelpBarOn()) {
            steps.step([] { return wm_ListLegendBarShowHide(1); });
        }
        steps.step([] { return wm_AddressSearchRun(0); });
        // A failure up to here returns before Hide and wm_SetCurrentWindow, so this window is not
        // hidden and the current window id is not changed here.
        if (steps.failed()) {
            return steps.result;
        }
        steps.step([this] { return Hide(); });
        wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
        break;
    case kKeyUp:
        if (page.currentRow > 1) {
            // HighlightRow takes no row number and goes by currentRow, so the old row must lose
            // its highlight before the number changes and the new one gets it after.
            steps.step([this] { return HighlightRow(false); });
            --page.currentRow;
            steps.step([this] { return HighlightRow(true); });
            break;
        }
        [[fallthrough]];
    case kKeyPreviousPage:
        // Reached from the up key on row 1 or 0 as well. When there is no page to go back to,
        // nothing is redrawn and the list does not wrap.
        if (pagelist_PrevPage(&page, m_nCountryCount)) {
            steps.step([this] { return ShowRows(true); });
        }
        break;
    case kKeyDown:
        if (page.currentRow < page.visibleRows) {
            // From row 0 there is no highlight to clear, and the key simply selects row 1.
            if (page.currentRow >= 1) {
                steps.step([this] { return HighlightRow(false); });
            }
            ++page.currentRow;
            steps.step([this] { return HighlightRow(true); });
            break;
        }
        [[fallthrough]];
    case kKeyNextPage:
        // Unlike going up, going down wraps: when there is no next page the list starts again from
        // position 0.
        if (!pagelist_NextPage(&page, m_nCountryCount)) {
            pagelist_PageAt(&page, m_nCountryCount, 0);
        }
        steps.step([this] { return ShowRows(true); });
        break;
    case kKeyLeft:
        if (page.currentRow >= 1 && page.textOffset > 0) {
            --page.textOffset;
            steps.step([this] { return ShowRows(false); });
        }
        break;
    case kKeyRight:
        // The offset stops where the longest name on the page ends at the right edge: with 30
        // characters in the name and 20 visible, it grows to 10 and no further.
        if (page.textOffset < LongestVisibleName() - page.visibleChars) {
            ++page.textOffset;
            steps.step([this] { return ShowRows(false); });
        }
        break;
    default:
        break;
    }
    if (steps.failed()) {
        return steps.result;
    }
    const KtxStatus on = Refresh(1);
    return ktx_IsFatal(on) ? on : KTX_SUCCESS;
}

CCountryWin* wm_CountryWinGet()
{
    // Built on the first call and kept until the program ends, so the loaded names and the last
    // choice outlive closing the window.
    static CCountryWin country;
    return &country;
}

int32_t wm_CountryListLoad() { return wm_CountryWinGet()->LoadList(); }

uint32_t wm_CountryWinOpen() { return wm_CountryWinGet()->Open(); }

uint32_t wm_CountryWinProcessKey(int32_t key) { return wm_CountryWinGet()->ProcessKey(key); }

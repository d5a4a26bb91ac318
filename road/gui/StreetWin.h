// The street window (window 16): the streets used before in the chosen
// city, headed by "Anywhere" (the city itself), and the search over all
// street names of the city on the keyboard or the letter selector, with the
// recent-street popup (window 53). A chosen street's segments are loaded
// and window 18 opens; "Anywhere" hands the city's position to window 43.
// wm_StreetWinOpen is declared in StreetOrPoiMenu.h, wm_StreetWinProcessKey
// in wm_windows.h.
#pragma once

#include "road/gui/CPopupMenuWin.h"
#include "road/gui/CWinUtil.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t STREETWIN_ROWS = 10;
constexpr int32_t STREETWIN_HELP_BAR_ROWS = 8;
constexpr int32_t STREETWIN_KEYBOARD_ROWS = 5;
constexpr int32_t STREETWIN_HELP_BAR = 40;
// The language text of the city-wide entry.
constexpr int32_t STREETWIN_ANYWHERE_TEXT = 54;
// The class code of a city that offers no "Anywhere".
constexpr int32_t STREETWIN_NO_ANYWHERE_KIND = 4;
// "No Points Found": no position for the address.
constexpr int32_t STREETWIN_NO_POINTS_TEXT = 126;

class CStreetWin : public CWinUtil {
public:
    CStreetWin();
    ~CStreetWin() override = default;

    uint32_t DrawList() override;
    std::vector<std::string>* GetNames() override { return &m_names; }
    uint32_t InitRowScrollBar() override;
    uint32_t SetRowScrollPos() override;
    uint32_t InitColumnScrollBar() override;
    uint32_t SetColumnScrollPos() override;
    uint32_t DrawEntryIcons() override { return DrawIconPair(CWINUTIL_ENTRY_ICONS); }

    uint32_t Open();
    uint32_t ProcessKey(int32_t key);
    // The city's id and kind, the recent streets and the names of the city.
    uint32_t Load();
    // The recent streets of the city with "Anywhere" when the city allows
    // it: their count.
    int32_t LoadRecent();
    uint32_t StartSearch();
    uint32_t CancelSearch();
    uint32_t BackToWindow10();
    // The city's own position for the address, then window 43.
    uint32_t ChooseAnywhere();
    // The notice asking to delete the selected recent street.
    uint32_t AskDelete();
    uint32_t DeleteNow();
    // Empties the names, ids, recent streets, filter and spare list.
    void ClearResults();

    std::vector<std::string> m_names;
    std::vector<int32_t> m_streetIds;
    std::vector<std::string> m_recentStreets;
    int32_t m_nListCount = 0;
    int32_t m_nCityKind = -1;
    uint8_t m_bRecentMode = 1;
    std::string m_chosenStreet;
    int32_t m_nChosenStreetId = 0;
    std::string m_spareText;
    std::vector<std::string> m_spareList;
    ScrollBar m_rowBar{};
    ScrollBar m_columnBar{};
    ScrollRange m_rowRange{};
    ScrollRange m_columnRange{};

    const KBDLIST& Rows() const { return m_list; }
    bool KeyboardLayout() const { return m_bKeyboardLayout != 0; }
    // The selected row's text (through the filter in the search).
    std::string SelectedName();

private:
    uint32_t Layout(bool keyboard);
    uint32_t Redraw();
    uint32_t DrawTitle();
    uint32_t DrawSelectionIcon();
    uint32_t DrawNew();
    uint32_t ShowHelpBar();
    uint32_t HideHelpBars();
    uint32_t RecentKey(int32_t key);
    uint32_t SearchKey(int32_t key);
    uint32_t ChooseRow();
    int32_t RowsFor() const;

    uint8_t m_bKeyboardLayout = 0;
    int32_t m_nLayoutHelpBar = -1;
};

class CRecentStreetPopupMenuWin : public CPopupMenuWin {
public:
    CRecentStreetPopupMenuWin();
    uint32_t OnConfirm() override;
    uint32_t OnCancel() override;
};

// What the street step keeps of a chosen street (window 17's segment list):
// the city, the street, the city's map index, the segment texts once each
// and the first of them.
struct STREETSEGMENTLIST {
    std::string cityName;
    std::string street;
    int32_t cityIndex = -1;
    std::vector<std::string> names;
    std::string segmentName;
};

CStreetWin* wm_StreetWinGet();
CRecentStreetPopupMenuWin* wm_RecentStreetPopup();
STREETSEGMENTLIST* wm_Win17SegmentList();
// The map index of the selected city, set on every opening.
extern int32_t g_nStreetCityId;

// The step after every street choice: the street's segments loaded, the
// first segment text the address's, window 18 opened.
uint32_t wm_StreetChosen(STREETSEGMENTLIST* list);
// The confirm callback that stores the address being built on key 28.
uint32_t wm_StoreAddressOnConfirm(int32_t key);
// Empties the street window's lists (window 18 on finishing).
void wm_StreetWinClearResults();
// The routing theme of the controller's map variables ("" without them).
std::string wm_StreetRoutingTheme();
// The position found for the address: the current and the selected
// address's.
void wm_StreetStorePosition(int32_t x, int32_t y);

// The city window (window 9): the places used before in the travel mode
// (cities, resorts or municipalities) with the recent-city popup (window
// 52), and the new search over the map's places on the keyboard or the
// letter selector. Choosing a place hands it to window 10 (car and walk) or
// to the recent points of interest of the place (window 19).
// wm_CityWinOpen, wm_CityWinProcessKey and wm_CityWinClearResults are
// declared in wm_windows.h.
#pragma once

#include "road/gui/CPopupMenuWin.h"
#include "road/gui/CWinUtil.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t CITYWIN_ROWS = 11;
constexpr int32_t CITYWIN_KEYBOARD_ROWS = 7;
constexpr int32_t CITYWIN_HELP_BAR_ROWS = 2;   // fewer with the help bar
constexpr int32_t CITYWIN_HELP_BAR = 40;
constexpr int32_t CITYWIN_KEYBOARD_SHIFT = 80;
constexpr int32_t CITYWIN_SAVED_KEYS = 42;

class CCityWin : public CWinUtil {
public:
    CCityWin();
    ~CCityWin() override = default;

    uint32_t DrawList() override;
    std::vector<std::string>* GetNames() override { return &m_names; }
    uint32_t InitRowScrollBar() override;
    uint32_t SetRowScrollPos() override;
    uint32_t InitColumnScrollBar() override;
    uint32_t SetColumnScrollPos() override;
    uint32_t DrawEntryIcons() override { return DrawIconPair(CWINUTIL_ENTRY_ICONS); }

    uint32_t Open();
    uint32_t ProcessKey(int32_t key);
    // The recent places of the travel mode: their count.
    int32_t LoadRecent();
    uint32_t NewSearch();
    // The selected city name becomes the address's city; the next step
    // opens. saveKeys keeps the key table for the way back.
    uint32_t Choose(bool saveKeys);
    uint32_t Cancel();
    // The notice asking to delete the selected recent place.
    uint32_t AskDelete();
    uint32_t DeleteNow();
    // Empties both lists and the choice.
    void ClearResults();

    std::vector<std::string> m_recentNames;
    std::vector<std::string> m_names;
    std::string m_selectedCityName;
    int32_t m_nCityIndex = -1;
    ScrollBar m_rowBar{};
    ScrollBar m_columnBar{};
    ScrollRange m_rowRange{};
    ScrollRange m_columnRange{};
    int32_t m_nListCount = 0;
    uint8_t m_bRecentMode = 1;
    char m_savedKeys[CITYWIN_SAVED_KEYS] = {};
    uint8_t m_bFiltered = 0;

    const KBDLIST& Rows() const { return m_list; }
    bool KeyboardLayout() const { return m_bKeyboardLayout != 0; }

private:
    // Describes the window for the layout and the help bar, re-created when
    // either changed.
    uint32_t Layout(bool keyboard);
    uint32_t Redraw();
    uint32_t DrawTitle();
    uint32_t DrawSelectionIcon();
    uint32_t ShowHelpBar();
    uint32_t HideHelpBar();
    uint32_t RecentKey(int32_t key);
    uint32_t OpenPopup();
    int32_t RowsFor(int32_t rows) const;
    // The selected row's name (through the filter in a new search).
    std::string SelectedName();

    uint8_t m_bKeyboardLayout = 0;
    int32_t m_nLayoutHelpBar = -1;
};

class CRecentCityPopupMenuWin : public CPopupMenuWin {
public:
    uint32_t OnConfirm() override;
    uint32_t OnCancel() override;
};

CCityWin* wm_CityWinGet();
CRecentCityPopupMenuWin* wm_RecentCityPopup();

// The category window's lists prepared for the chosen city; it tells
// window 10 whether the city has categories.
uint32_t wm_Win21PreloadForCity(int32_t cityIndex);

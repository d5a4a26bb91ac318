// The country window (window 57): the country names of the map data as a
// plain list with a row cursor, page keys and sideways scrolling, and the
// country of the address search the user has chosen. It takes no typing:
// the filter stays empty, so rows show list positions.
#pragma once

#include "road/gui/CWinUtil.h"
#include "road/gui/PageList.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t COUNTRYWIN_ROWS = 12;
constexpr int32_t COUNTRYWIN_ROWS_WITH_HELP_BAR = 10;
constexpr int32_t COUNTRYWIN_ROW_STEP = 20;
constexpr int32_t COUNTRYWIN_VISIBLE_CHARS = 22;
constexpr int32_t COUNTRYWIN_ROW_WIDTH = 215;
constexpr int32_t COUNTRYWIN_HELP_BAR = 38;

class CCountryWin : public CWinUtil {
public:
    CCountryWin();
    ~CCountryWin() override = default;

    uint32_t DrawList() override;
    std::vector<std::string>* GetNames() override { return &m_countryNames; }
    uint32_t InitRowScrollBar() override;
    uint32_t SetRowScrollPos() override;
    uint32_t InitColumnScrollBar() override;
    uint32_t SetColumnScrollPos() override;
    uint32_t DrawEntryIcons() override { return KTX_SUCCESS; }

    int32_t GetCount() const { return m_nCountryCount; }
    // Chooses the first entry equal to name (exact, case-sensitive); clears
    // the choice when there is none.
    void SelectCountry(const std::string& name);
    void SelectCountryByName(const std::string& name) { SelectCountry(name); }
    // Draws (on) or removes the highlight of the selected row; none for row 0.
    uint32_t HighlightRow(bool on);
    // The longest whole name over the rows in use, in characters.
    int32_t LongestVisibleName() const;

    // Empties the names and fills them from the map data: the count.
    int32_t LoadList();
    // Lays the window out for the help bar setting, sets up the rows and
    // shows it.
    uint32_t Open();
    uint32_t ProcessKey(int32_t key);

    const PAGELIST& Page() const { return m_list.rows; }

    std::vector<std::string> m_countryNames;
    std::string m_chosenName;
    int32_t m_chosenIndex = -1;

private:
    static bool HelpBarOn();
    static int32_t RowsPerPage();
    // Applies the description for a help bar of height h (0 without).
    void Layout(int32_t h);
    // The list position of the selected row; 0 with none.
    int32_t SelectedPosition() const;
    // The rows and the highlight as they stand, then the vertical thumb
    // after a page move, else the horizontal one.
    uint32_t ShowRows(bool pageMoved);

    ScrollBar m_verticalBar{};
    ScrollBar m_horizontalBar{};
    ScrollRange m_verticalRange{};
    ScrollRange m_horizontalRange{};
    int32_t m_nCountryCount = 0;
};

// The country window of the program.
CCountryWin* wm_CountryWinGet();
// The country window's operations as the address window calls them.
int32_t wm_CountryListLoad();
uint32_t wm_CountryWinOpen();

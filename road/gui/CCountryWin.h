// The country window (window 57): the country names of the map data and the
// country the user has chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCountryWin {
public:
    // Chooses the first entry equal to name (exact, case-sensitive); clears
    // the choice when there is none.
    void SelectCountryByName(const std::string& name);

    std::vector<std::string> m_countryNames;
    std::string m_chosenName;
    int32_t m_chosenIndex = -1;
};

// The country window of the program.
CCountryWin* wm_CountryWinGet();

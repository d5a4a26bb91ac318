#include "road/gui/CCountryWin.h"

void CCountryWin::SelectCountryByName(const std::string& name)
{
    for (size_t i = 0; i < m_countryNames.size(); ++i) {
        if (m_countryNames[i] == name) {
            m_chosenName = name;
            m_chosenIndex = static_cast<int32_t>(i);
            return;
        }
    }
    m_chosenName.clear();
    m_chosenIndex = -1;
}

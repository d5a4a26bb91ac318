// The presentation switch, the night flag and the two theme flags changed
// at run time.
#include "road/render/CMapDisplayEngine.h"

#include <cstring>

namespace {

// The theme name compared as the system compares it: up to the first zero
// byte of either.
bool sameName(const MYSTRING& a, const MYSTRING& b) { return std::strcmp(a.c_str(), b.c_str()) == 0; }

} // namespace

int32_t CMapDisplayEngine::SwitchPresentation(CIniFile* settings)
{
    m_pSettings = settings;
    ReleaseThemeStyles();
    ReadViewSettings();
    ReadThemeStyles();
    ReadRouteStyle();
    return 1;
}

int32_t CMapDisplayEngine::SetNightView(uint8_t night)
{
    m_ViewSettings.m_nNight = night;
    return 1;
}

namespace {

template <typename Flag>
void setThemeFlag(CMapDisplayEngine& engine, const MYSTRING& theme, Flag flag)
{
    for (size_t i = 0; i < engine.m_vecThemeNames.size(); ++i) {
        if (sameName(engine.m_vecThemeNames[i], theme) && i < engine.m_vecThemeStyles.size() &&
            engine.m_vecThemeStyles[i]) {
            flag(*engine.m_vecThemeStyles[i]);
            return;
        }
    }
}

} // namespace

int32_t CMapDisplayEngine::ShowTheme(const MYSTRING& theme, uint8_t value)
{
    setThemeFlag(*this, theme, [value](THEMESTYLE& style) { style.bVisible = value; });
    return 1;
}

int32_t CMapDisplayEngine::ShowThemeNames(const MYSTRING& theme, uint8_t value)
{
    setThemeFlag(*this, theme, [value](THEMESTYLE& style) { style.bShowNames = value; });
    return 1;
}

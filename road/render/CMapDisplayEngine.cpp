// The engine as a whole: construction from the settings, destruction and
// what manages the objects it owns.
#include "road/render/CMapDisplayEngine.h"

#include "road/core/CIniFile.h"
#include "road/render/EngineNumbers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Builds the display engine from a borrowed settings INI and tears down what it owns. The
// constructor reads theme names, view settings and styles, derives the zoom levels, then sets up
// the default route object and the drawing buffers. The routines that delete route objects and
// theme styles also empty their lists, so the destructor and other callers can share them.
constexpr const char* kThemes = "Themes";
constexpr const char* kDefaults = "Defaults";
constexpr const char* kCosmetic = "Cosmetic";

// Empties a map of owned lists.
template <typename Map>
void deleteLists(Map& map)
{
    for (auto& entry : map) {
        entry.second.reset();
    }
    map.clear();
}

} // namespace

// The order matters: there is one style per theme name, so the names come first, and the zoom
// levels are built from the view settings. Null settings still leave usable drawing buffers.
CMapDisplayEngine::CMapDisplayEngine(CIniFile* settings) : m_pSettings(settings)
{
    ReadThemeList();
    ReadViewSettings();
    ReadThemeStyles();
    BuildZoomLevels();
    if (m_pSettings) {
        m_pSettings->GetValue(kDefaults, "DefaultRoutingTheme", &m_strDefaultRoutingTheme);
        m_pSettings->GetValue(kDefaults, "DefaultPoiTheme", &m_strDefaultPoiTheme);
        for (int i = 0; i < 3; ++i) {
            // Contour keys count from 1 but refresh keys from 0: index 0 takes
            // DefaultContoursTheme1 and DefaultRefreshTheme0.
            m_pSettings->GetValue(kDefaults, "DefaultContoursTheme" + std::to_string(i + 1), &m_strContoursTheme[i]);
        }
        m_pSettings->GetValue(kDefaults, "MinRefreshTheme", &m_strMinRefreshTheme);
        for (int i = 0; i < 4; ++i) {
            m_pSettings->GetValue(kDefaults, "DefaultRefreshTheme" + std::to_string(i), &m_strRefreshTheme[i]);
        }
        m_strDynElevContourTheme = kDynElevContourTheme;
        // Needs the routing theme name read above; without settings the pointer stays null.
        m_pRouteObject = std::make_unique<CMapRouteLayer>(m_strDefaultRoutingTheme, this);
        std::string width;
        m_pSettings->GetValue(kCosmetic, "SchematicWidth", &width);
        scan_integers(width, &m_nSchematicWidth, 1);
        // Doubled as unsigned so that a huge width wraps instead of overflowing a signed value; 3
        // becomes 6.
        m_nSchematicWidth = static_cast<int32_t>(static_cast<uint32_t>(m_nSchematicWidth) * 2u);
    }
    if (ktx_IsFatal(gr_InitGC(&m_TempGC, kTempSide, kTempSide, m_awTempPixels))) {
        std::printf("Failed in creating temporary GC !!!!!!!!!!!!! \n");
    }
    gr_PolyFillInit(&m_FillContext, kPictureSide, kPictureSide, m_abPolyMask);
}

CMapDisplayEngine::~CMapDisplayEngine()
{
    ReleaseThemeStyles();
    DeleteRouteObjects();
    deleteLists(m_mapEntitiesOnTop);
    deleteLists(m_mapOverlayIds);
    deleteLists(m_mapOverlayColours);
    deleteLists(m_mapOverlayPatterns);
    // Released here because it was given this engine's pointer, while the other members still
    // exist.
    m_pRouteObject.reset();
}

void CMapDisplayEngine::SetUseCase(int32_t useCase) { m_lUseCase = useCase; }

int32_t CMapDisplayEngine::ReadThemeList()
{
    if (!m_pSettings) {
        return 0;
    }
    std::string text;
    m_pSettings->GetValue(kThemes, "ThemeCount", &text);
    // A count from the card is held to what any map could list.
    const long long count = std::min<long long>(std::strtoll(text.c_str(), nullptr, 10), kMostThemes);
    // A count of 3 reads Theme1 to Theme3, 5000 stops at 1024, and zero, negative or non-numeric
    // text reads none.
    for (long long i = 1; i <= count; ++i) {
        std::string name;
        m_pSettings->GetValue(kThemes, "Theme" + std::to_string(i), &name);
        m_vecThemeNames.push_back(name);
    }
    return 0;
}

void CMapDisplayEngine::DeleteRouteObjects()
{
    // The default route object is held separately and survives this.
    for (auto& route : m_vecRouteObjects) {
        route.reset();
    }
    m_vecRouteObjects.clear();
}

void CMapDisplayEngine::ReleaseThemeStyles()
{
    m_pFavouriteStyle.reset();
    for (auto style = m_vecThemeStyles.rbegin(); style != m_vecThemeStyles.rend(); ++style) {
        // A theme may have no style, so null entries are skipped.
        if (*style) {
            (*style)->mapLayerStyles.clear();
            (*style)->mapLayerScales.clear();
            style->reset();
        }
    }
    m_vecThemeStyles.clear();
}

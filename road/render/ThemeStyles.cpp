// The theme and layer styles of the settings INI, the layer lookups of the
// map drawing, whether a layer is enabled, the visible-layer counts and the
// theme symbol lists.
#include "road/render/CMapDisplayEngine.h"

#include "road/core/CIniFile.h"
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/EngineNumbers.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kFavourite = "Favourite";
constexpr const char* kMapScales = "Map Scales";
constexpr const char* kVersion = "VERSION";
constexpr const char* kNight = "-Night";
// A lookup's text for a key its section lacks.
constexpr const char* kMissing = " ";

constexpr uint8_t kPointCodes = 1;
constexpr uint8_t kLineCodes = 2;
constexpr uint8_t kAreaCodes = 3;

// Style configurations up to this version know no fill pattern 2.
constexpr int32_t kLastVersionWithoutPattern2 = 3;
constexpr int32_t kPattern2 = 2;

// The start of the running name range of a theme.
constexpr int32_t kNameScaleMaxStart = 0;
// Starting the maximum at 0 and the minimum very high lets the first record replace both. If no
// record does, the range stays 250000000 to 0, which holds no scale, and the theme's names stay
// off.
constexpr int32_t kNameScaleMinStart = 250000000;

constexpr int32_t kMostLayerCount = 255;

// The record under the key, created with its start values when the key has
// none.
template <typename Record>
Record* recordAt(std::map<int32_t, std::unique_ptr<Record>>& records, int32_t key, bool* created)
{
    // Indexing adds an empty slot for a new key. A null slot left by an earlier lookup counts as
    // new as well and is filled, so created tells the caller to read the settings in both cases.
    // The map keeps ownership of the record.
    std::unique_ptr<Record>& slot = records[key];
    *created = !slot;
    if (!slot) {
        slot = std::make_unique<Record>();
    }
    return slot.get();
}

// The record under the key, or null; a key without an entry gets a null one.
template <typename Record>
Record* lookUp(std::map<int32_t, std::unique_ptr<Record>>& records, int32_t key)
{
    // Indexing inserts the key when it is absent, so a mere lookup can make the map grow. Loops
    // over these maps must therefore expect null records, as CountVisibleLayers does.
    return records[key].get();
}

} // namespace

// For lines, styles and scales use different parts of the code, so several codes can share one
// style and still have separate scale ranges, or the reverse. An unknown kind gives -1.
int32_t CMapDisplayEngine::LayerKeyOf(int32_t code, uint8_t kind, bool scales)
{
    switch (kind) {
    case kPointCodes:
    case kAreaCodes:
        return code;
    case kLineCodes:
        return static_cast<int32_t>(scales ? feature_subtype_of(static_cast<uint32_t>(code))
                                           : road_class_of(static_cast<uint32_t>(code)));
    default:
        return -1;
    }
}

// The settings must be present, which both calls in ReadThemeStyles check first. The text is
// cleared before each further key so that a missing one is not given the number of the key before
// it.
void CMapDisplayEngine::ReadThemeKeys(const MYSTRING& section, THEMESTYLE* style) const
{
    int32_t number[2] = {};
    std::string text;
    m_pSettings->GetValue(section, "BitmapTableIndex", &text);
    if (scan_integers(text, number, 1) == 1) {
        style->byBitmapTableIndex = static_cast<uint8_t>(number[0]);
    }
    text.clear();
    m_pSettings->GetValue(section, std::string(m_ViewSettings.m_nNight ? kNight : "") + "-FontColor", &text);
    scan_integers(text, &style->nFontColor, 1);
    text.clear();
    m_pSettings->GetValue(section, "-FontIndex", &text);
    scan_integers(text, &style->nFontIndex, 1);
    text.clear();
    m_pSettings->GetValue(section, "Visible", &text);
    // One key carries two switches: 1 and 0 mean a drawn theme without names. With a single number
    // the name switch keeps its start value.
    const int32_t read = scan_integers(text, number, 2);
    if (read >= 1) {
        style->bVisible = number[0] != 0;
    }
    if (read == 2) {
        style->bShowNames = number[1] != 0;
    }
}

// Adds one style per theme name, also for an empty name, so that a style and its name share the
// same index. The styles are appended, so the list must be empty at the start for this to hold.
int32_t CMapDisplayEngine::ReadThemeStyles()
{
    for (const MYSTRING& name : m_vecThemeNames) {
        auto style = std::make_unique<THEMESTYLE>();
        if (!name.empty() && m_pSettings) {
            ReadThemeKeys(name, style.get());
        }
        if (!name.empty()) {
            uint8_t kind = 0;
            std::vector<uint8_t> codes;
            MAPDATAREADER_GetThemeLayerCodes(name, &kind, &codes);
            int32_t nameMax = kNameScaleMaxStart;
            int32_t nameMin = kNameScaleMinStart;
            for (const uint8_t code : codes) {
                const int32_t styleKey = LayerKeyOf(code, kind, false);
                const int32_t scalesKey = LayerKeyOf(code, kind, true);
                bool created = false;
                LAYERSTYLE* layer = recordAt(style->mapLayerStyles, styleKey, &created);
                // Codes that share a key find the record made for the first of them, so the
                // settings are read once per key.
                if (created) {
                    ReadLayerStyle(styleKey, name, layer);
                }
                LAYERSCALES* scales = recordAt(style->mapLayerScales, scalesKey, &created);
                if (created) {
                    ReadLayerScales(scalesKey, name, scales, &nameMax, &nameMin);
                }
            }
            style->lNameScaleMax = nameMax;
            style->lNameScaleMin = nameMin;
        }
        m_vecThemeStyles.push_back(std::move(style));
    }
    m_pFavouriteStyle = std::make_unique<THEMESTYLE>();
    if (m_pSettings) {
        ReadThemeKeys(kFavourite, m_pFavouriteStyle.get());
    }
    return 1;
}

// Fills one layer's style from keys that begin with its number, such as 5-Thickness, or
// 5-Night-Color at night. A key that is absent leaves the start value of its field, so the style
// must come in freshly made.
int32_t CMapDisplayEngine::ReadLayerStyle(int32_t key, const MYSTRING& theme, LAYERSTYLE* style)
{
    if (!style || !m_pSettings) {
        return 0;
    }
    const std::string prefix = std::to_string(key);
    const std::string night = m_ViewSettings.m_nNight ? kNight : "";
    std::string text;
    int32_t version = 0;
    m_pSettings->GetValue(kVersion, "version", &text);
    scan_integers(text, &version, 1);

    // The text of a key that is present, or null.
    const auto value = [&](const std::string& suffix, bool raw) -> const std::string* {
        text = kMissing;
        const int found = raw ? m_pSettings->GetRawValue(theme, prefix + suffix, &text)
                              : m_pSettings->GetValue(theme, prefix + suffix, &text);
        return found == 1 && text != kMissing ? &text : nullptr;
    };
    if (const std::string* v = value("-FontSize", false)) {
        scan_integers(*v, style->alFontSize, 2);
    }
    if (const std::string* v = value("-Thickness", false)) {
        // The numbers are read as 32-bit values and then narrowed to the style's 16-bit fields. A
        // list of four sets the first two bands and leaves the others at 0.
        int32_t widths[8] = {};
        const int32_t read = scan_integers(*v, widths, 8);
        for (int32_t i = 0; i < read; ++i) {
            style->asThickness[i] = static_cast<int16_t>(widths[i]);
        }
    }
    // Three palette indexes: read without the INI library's colour rule,
    // which would make one RGB565 number of the first.
    if (const std::string* v = value(night + "-Color", true)) {
        const int32_t read = scan_integers(*v, style->anColor, 3);
        for (int32_t i = 0; i < read; ++i) {
            // -1 means no colour and must not go through the palette. Colours beyond those read
            // keep their start value of -1.
            if (style->anColor[i] != -1) {
                style->anColor[i] = palette_index_to_rgb565(style->anColor[i]);
            }
        }
    }
    if (const std::string* v = value(night + "-FontColor", false)) {
        scan_integers(*v, &style->nFontColor, 1);
    }
    if (const std::string* v = value("-FontIndex", false)) {
        scan_integers(*v, &style->nFontIndex, 1);
    }
    if (const std::string* v = value("-FillPattern", false)) {
        int32_t pattern = 0;
        scan_integers(*v, &pattern, 1);
        // Pattern 2 becomes 0 at version 3 and stays 2 at version 4.
        if (version <= kLastVersionWithoutPattern2 && pattern == kPattern2) {
            pattern = 0;
        }
        style->sFillPattern = static_cast<int16_t>(pattern);
    }
    return 1;
}

// Reads the six limits of a layer and widens the theme's name range by them. Only a missing key
// returns 0; the limits are then all 0, a range that holds no scale above 0, so the layer is not
// drawn.
int32_t CMapDisplayEngine::ReadLayerScales(int32_t key, const MYSTRING& theme, LAYERSCALES* scales, int32_t* nameMax,
                                           int32_t* nameMin)
{
    if (!scales) {
        return 1;
    }
    std::fill(std::begin(scales->alScales), std::end(scales->alScales), 0);
    if (!m_pSettings) {
        return 1;
    }
    std::string text;
    if (m_pSettings->GetValue(kMapScales, theme + std::to_string(key), &text) != 1) {
        return 0;
    }
    size_t at = 0;
    for (int32_t i = 0; i < 6; ++i) {
        const size_t comma = text.find(',', at);
        // The number ends at the comma, and an empty field gives 0. The text 50000,10000,20000
        // sets the first three limits and leaves the other three at 0.
        scales->alScales[i] = static_cast<int32_t>(std::strtoll(text.c_str() + at, nullptr, 10));
        if (comma == std::string::npos) {
            break;
        }
        at = comma + 1;
    }
    // The theme's range must cover each layer's name range: upper limits 20000 and 80000 give
    // 80000. A layer without a key has returned above, so its zeros do not pull the minimum down.
    if (scales->alScales[2] > *nameMax && scales->alScales[2] > 0) {
        *nameMax = scales->alScales[2];
    }
    if (scales->alScales[3] < *nameMin) {
        *nameMin = scales->alScales[3];
    }
    return 1;
}

// Null means an unknown kind, no style or a key without a record, so callers must test the result.
// The record stays owned by the theme's style. The kind is checked first, or an unknown one would
// add an entry under key -1.
LAYERSTYLE* CMapDisplayEngine::GetLayerStyle(int32_t code, uint8_t kind, THEMESTYLE* style)
{
    if (!style || kind < kPointCodes || kind > kAreaCodes) {
        return nullptr;
    }
    return lookUp(style->mapLayerStyles, LayerKeyOf(code, kind, false));
}

LAYERSCALES* CMapDisplayEngine::GetLayerScales(int32_t code, uint8_t kind, THEMESTYLE* style)
{
    if (!style || kind < kPointCodes || kind > kAreaCodes) {
        return nullptr;
    }
    return lookUp(style->mapLayerScales, LayerKeyOf(code, kind, true));
}

// Asks the road-class table, which is indexed by road class for the routing theme and by the code
// itself for the POI and contour themes. Themes outside these groups are always enabled. A theme
// named in more than one role takes the first that matches.
bool CMapDisplayEngine::IsLayerEnabled(const MYSTRING& theme, int32_t code)
{
    int kind = 0;
    uint32_t index = static_cast<uint32_t>(code);
    if (theme == m_strDefaultRoutingTheme) {
        kind = CRoadClassTable::kRoadClass;
        index = road_class_of(index);
    } else if (theme == m_strDefaultPoiTheme) {
        kind = CRoadClassTable::kPoiClass;
    } else if (theme == m_strContoursTheme[0] || theme == m_strContoursTheme[1] || theme == m_strContoursTheme[2] ||
               theme == m_strDynElevContourTheme) {
        kind = CRoadClassTable::kContours;
    } else {
        return true;
    }
    return static_cast<uint8_t>(m_RoadClassTable.GetValue(kind, index)) != 0;
}

// Stores for each theme how many of its scale records hold the current scale. The number is not
// worked out again when drawing, so this must run after the styles are read and after each change
// of m_nScale. Line codes with the same sub-type share a record and count once.
int32_t CMapDisplayEngine::CountVisibleLayers()
{
    if (m_vecThemeStyles.empty()) {
        return 0;
    }
    for (const auto& style : m_vecThemeStyles) {
        if (!style) {
            continue;
        }
        int32_t counter = 0;
        for (const auto& [key, scales] : style->mapLayerScales) {
            if (scales && scales->alScales[1] <= m_nScale && m_nScale <= scales->alScales[0]) {
                ++counter;
            }
        }
        // A byte: more layers than it holds count as its largest value.
        style->byVisibleLayers = static_cast<uint8_t>(std::min(counter, kMostLayerCount));
    }
    return 1;
}

// Gives a copy of the list to the first theme with this name, so the caller may drop its own. The
// styles must have been read before, otherwise no theme is found and 0 comes back. An empty list
// is refused and leaves the earlier symbols in place.
int32_t CMapDisplayEngine::SetThemeSymbols(const MYSTRING& theme, const std::vector<int32_t>* symbols)
{
    if (!symbols || symbols->empty()) {
        return 0;
    }
    for (size_t i = 0; i < m_vecThemeNames.size() && i < m_vecThemeStyles.size(); ++i) {
        if (m_vecThemeNames[i] == theme && m_vecThemeStyles[i]) {
            m_vecThemeStyles[i]->vecSymbols = *symbols;
            return 1;
        }
    }
    return 0;
}

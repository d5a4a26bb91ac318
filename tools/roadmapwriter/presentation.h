// A presentation of a road map: the settings INI text from which the map
// display engine takes its themes, styles, scales and view settings, as the
// map project "map.prj.EU" carries it (MapDirectory::presentation) or as a
// presentation file of its own (PresentationText). Values are written as
// given (text), so that the tests can give what no number reads; an empty
// value writes no key. The writer forms the key names:
//
//   [Themes]          ThemeCount, Theme1 .. ThemeN
//   [Defaults]        DefaultRoutingTheme, DefaultPoiTheme,
//                     DefaultContoursTheme1-3, DefaultRefreshTheme0-3,
//                     MinRefreshTheme
//   [<theme>]         BitmapTableIndex, -FontColor (night -Night-FontColor),
//                     -FontIndex, Visible, and per layer key K:
//                     K-FontSize, K-Thickness, K-Color (night K-Night-Color),
//                     K-FontColor (night K-Night-FontColor), K-FontIndex,
//                     K-FillPattern
//   [Favourite]       the theme keys
//   [Map Scales]      <theme>K = layer upper, lower, name upper, lower,
//                     arrow upper, lower (comma separated)
//   [VERSION]         version
//   [View Settings]   MapExtents (x min, y max, x max, y min),
//                     BackGroundColor and VehicleColor (night keys with
//                     "-Night" in front), ThicknessScales, MaxDisplayScale,
//                     FavouriteDisplayScale, PixelsPerInch
//   [Cosmetic]        SchematicWidth, SchematicViewScale, SchematicLength,
//                     SchematicColor, HighlightThickNess, HighlightColor,
//                     CursorColor (night keys with "-Night" in front),
//                     NightCursorColor (the cursor view's night key)
//   [Route]           ShortestColour, ShortestThickness, RouteArrowScale,
//                     RouteArrowColor (night keys with "-Night" in front)
//
// Colours are palette indexes (-1 none).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace roadmapwriter {

// A key with a day value and a night value.
struct DayNight {
    std::string day;
    std::string night;
};

// The keys of one layer key (the feature code; for a line theme the road
// class) in its theme's section.
struct LayerKeys {
    int32_t key = 0;
    std::string fontSize;
    std::string thickness;
    DayNight color;
    DayNight fontColor;
    std::string fontIndex;
    std::string fillPattern;
};

// A "Map Scales" entry of a layer key (for a line theme the sub-type).
struct LayerScaleKeys {
    int32_t key = 0;
    std::string scales;
};

struct ThemeKeys {
    std::string name;
    // False: the theme has no section of its own.
    bool section = true;
    std::string bitmapTableIndex;
    DayNight fontColor;
    std::string fontIndex;
    std::string visible;
    std::vector<LayerKeys> layers;
    std::vector<LayerScaleKeys> scales;
};

struct ViewKeys {
    std::string mapExtents;
    DayNight backGroundColor;
    DayNight vehicleColor;
    std::string thicknessScales;
    std::string maxDisplayScale;
    std::string favouriteDisplayScale;
    std::string pixelsPerInch;
};

struct CosmeticKeys {
    std::string schematicWidth;
    std::string schematicViewScale;
    std::string schematicLength;
    DayNight schematicColor;
    std::string highlightThickness;
    DayNight highlightColor;
    DayNight cursorColor;
    // The cursor view reads its night colour under "NightCursorColor", the
    // map display engine under "-NightCursorColor".
    std::string nightCursorColor;
};

struct RouteKeys {
    DayNight shortestColour;
    std::string shortestThickness;
    std::string routeArrowScale;
    DayNight routeArrowColor;
};

enum class PresentationDamageKind {
    ThemeCount,    // ThemeCount is the text
    DropThemeKey,  // the numbered key "Theme<value>" left out
    DropSection,   // the section named by the text left out
    DropKey,       // key `text` of section `section` left out
    Truncate,      // the whole text cut to its first value bytes
};

struct PresentationDamage {
    PresentationDamageKind kind;
    int64_t value = 0;
    std::string text;
    std::string section;
};

struct Presentation {
    // [Themes] in order (empty: a map project keeps the themes of its map).
    std::vector<ThemeKeys> themes;
    // [Defaults] (a map project's routing and point-of-interest themes are
    // its map's where these are empty).
    std::string routingTheme;
    std::string poiTheme;
    std::string contoursThemes[3];
    std::string refreshThemes[4];
    std::string minRefreshTheme;
    std::string version;
    // [Favourite]: the theme keys (its name and layers are not written).
    ThemeKeys favourite;
    ViewKeys view;
    CosmeticKeys cosmetic;
    RouteKeys route;
    std::vector<PresentationDamage> damages;
};

// INI text as sections of keys in the order they are first set; setting a
// key again replaces its value in place.
class IniText {
public:
    void Set(const std::string& section, const std::string& key, const std::string& value);
    // Makes the section (without keys) when it is missing.
    void Section(const std::string& section);
    void EraseKey(const std::string& section, const std::string& key);
    void EraseSection(const std::string& section);
    // "[section]\n" then "key=value\n" per key, per section.
    std::string Text() const;

private:
    using Keys = std::vector<std::pair<std::string, std::string>>;
    Keys* Find(const std::string& section);
    std::vector<std::pair<std::string, Keys>> sections_;
};

// Sets the presentation's keys into the INI (its damages but Truncate
// applied); the Truncate damages then cut the text (CutText).
void AddPresentation(const Presentation& presentation, IniText* ini);
std::string CutText(const Presentation& presentation, std::string text);
// A presentation file of its own.
std::string PresentationText(const Presentation& presentation);

// A sample presentation over a routing theme "roads" (line codes of version
// 4 data in road classes 1, 3 and 10), a point-of-interest theme "pois"
// (codes 58, 59, 62) and an area theme "areas" (code 40), with day and night
// colours, the view settings of a 240000 x 320000 map and the cosmetic and
// route keys.
Presentation SamplePresentation();

}  // namespace roadmapwriter

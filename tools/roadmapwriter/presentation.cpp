/*
 * Turns a Presentation into INI text and supplies the sample presentation together with a small
 * map to show it on. AddPresentation puts the settings into an IniText, which keeps sections and
 * keys in the order they were first added, and then applies the key and section damages to that
 * same IniText. Cutting works on bytes, so CutText has to run last, on the text that IniText::Text
 * returns. PresentationText runs these steps from an empty IniText, while AddPresentation can also
 * merge into one that already holds a map's keys.
 */
#include "tools/roadmapwriter/presentation.h"

#include "tools/roadmapwriter/mapfiles.h"

#include <algorithm>

namespace roadmapwriter {

namespace {

constexpr const char* kNight = "-Night";

// A theme of one layer over the sample's map, with an object of each code.
Theme sampleTheme(uint8_t kind, const std::vector<uint8_t>& codes)
{
    Theme t;
    t.kind = kind;
    t.right = 240000;
    t.top = 320000;
    t.blockSize = 80000;
    t.layers = {codes};
    t.mode = kind == kPolygons ? 5 : 3;
    for (const uint8_t code : codes) {
        Object o;
        o.code = code;
        // Spreads the objects along x by code, so no two codes share a place: code 1 starts at
        // 2000, code 65 at 66000. With the 50 units of width below, codes up to 238 stay inside
        // the right edge of 240000.
        const int32_t x = 1000 + 1000 * code;
        if (kind == kPoints) {
            o.parts = {{{x, 2000}}};
        } else if (kind == kLines) {
            o.parts = {{{x, 2000}, {x + 50, 2050}}};
        } else {
            o.parts = {{{x, 2000}, {x + 50, 2000}, {x + 50, 2050}}};
        }
        t.objects.push_back(o);
    }
    NumberObjects(t, nullptr);
    return t;
}

// An empty value means "not given": neither the key nor its section is created, and a value
// already in the INI stays. A key with an empty value therefore can't be written this way.
void setIf(IniText* ini, const std::string& section, const std::string& key, const std::string& value)
{
    if (!value.empty()) {
        ini->Set(section, key, value);
    }
}

// A key whose night form has "-Night" in front of the whole key.
void setInFront(IniText* ini, const std::string& section, const std::string& key, const DayNight& value)
{
    setIf(ini, section, key, value.day);
    // For "VehicleColor" this gives "-NightVehicleColor".
    setIf(ini, section, kNight + key, value.night);
}

// A key whose night form has "-Night" after the prefix (a layer key, or
// nothing for a theme's own keys) and before the suffix.
void setAfterPrefix(IniText* ini, const std::string& section, const std::string& prefix, const std::string& suffix,
                    const DayNight& value)
{
    setIf(ini, section, prefix + suffix, value.day);
    // Prefix "1" and suffix "-Color" give "1-Color" and "1-Night-Color"; an empty prefix gives
    // "-Night-FontColor" beside "-FontColor".
    setIf(ini, section, prefix + kNight + suffix, value.night);
}

void addThemeKeys(IniText* ini, const std::string& section, const ThemeKeys& theme)
{
    setIf(ini, section, "BitmapTableIndex", theme.bitmapTableIndex);
    setAfterPrefix(ini, section, "", "-FontColor", theme.fontColor);
    setIf(ini, section, "-FontIndex", theme.fontIndex);
    setIf(ini, section, "Visible", theme.visible);
}

void addTheme(IniText* ini, const ThemeKeys& theme)
{
    if (theme.section) {
        // Creates the header up front, so a theme whose keys are all empty still gets its section.
        ini->Section(theme.name);
        addThemeKeys(ini, theme.name, theme);
        for (const LayerKeys& layer : theme.layers) {
            const std::string prefix = std::to_string(layer.key);
            setIf(ini, theme.name, prefix + "-FontSize", layer.fontSize);
            setIf(ini, theme.name, prefix + "-Thickness", layer.thickness);
            setAfterPrefix(ini, theme.name, prefix, "-Color", layer.color);
            setAfterPrefix(ini, theme.name, prefix, "-FontColor", layer.fontColor);
            setIf(ini, theme.name, prefix + "-FontIndex", layer.fontIndex);
            setIf(ini, theme.name, prefix + "-FillPattern", layer.fillPattern);
        }
    }
    // Written even when the theme has no section of its own, because these keys live in the shared
    // "Map Scales" section. The key is the theme name directly followed by the number, such as
    // "roads0".
    for (const LayerScaleKeys& scales : theme.scales) {
        setIf(ini, "Map Scales", theme.name + std::to_string(scales.key), scales.scales);
    }
}

} // namespace

// Matches the exact name, case included, and gives null when there is none. The result points into
// sections_, so use it before sections are added or erased.
IniText::Keys* IniText::Find(const std::string& section)
{
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const auto& entry) { return entry.first == section; });
    return found == sections_.end() ? nullptr : &found->second;
}

void IniText::Section(const std::string& section)
{
    if (!Find(section)) {
        sections_.emplace_back(section, Keys());
    }
}

void IniText::Set(const std::string& section, const std::string& key, const std::string& value)
{
    Section(section);
    // Can be dereferenced unchecked because Section has just made sure the entry exists.
    Keys& keys = *Find(section);
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != keys.end()) {
        // Replaces in place: the key keeps its position and never appears twice, so the last Set
        // wins.
        found->second = value;
    } else {
        keys.emplace_back(key, value);
    }
}

void IniText::EraseKey(const std::string& section, const std::string& key)
{
    // A missing section is left missing, and one that loses its last key keeps its header.
    if (Keys* keys = Find(section)) {
        std::erase_if(*keys, [&](const auto& entry) { return entry.first == key; });
    }
}

void IniText::EraseSection(const std::string& section)
{
    std::erase_if(sections_, [&](const auto& entry) { return entry.first == section; });
}

std::string IniText::Text() const
{
    std::string text;
    for (const auto& [section, keys] : sections_) {
        text += "[" + section + "]\n";
        for (const auto& [key, value] : keys) {
            text += key + "=" + value + "\n";
        }
    }
    return text;
}

void AddPresentation(const Presentation& p, IniText* ini)
{
    // Erasing first matters when the map lists more themes than the presentation: with five
    // against three, Theme4 and Theme5 would otherwise survive beside ThemeCount=3. Without
    // presentation themes the map's own list stays.
    if (!p.themes.empty()) {
        // In place of the themes of a map.
        ini->EraseSection("Themes");
        ini->Set("Themes", "ThemeCount", std::to_string(p.themes.size()));
        for (size_t i = 0; i < p.themes.size(); ++i) {
            ini->Set("Themes", "Theme" + std::to_string(i + 1), p.themes[i].name);
        }
    }
    setIf(ini, "Defaults", "DefaultRoutingTheme", p.routingTheme);
    setIf(ini, "Defaults", "DefaultPoiTheme", p.poiTheme);
    // Contours keys count from 1 (DefaultContoursTheme1 to 3), but the refresh keys below count
    // from 0 (DefaultRefreshTheme0 to 3), matching their array index.
    for (int i = 0; i < 3; ++i) {
        setIf(ini, "Defaults", "DefaultContoursTheme" + std::to_string(i + 1), p.contoursThemes[i]);
    }
    for (int i = 0; i < 4; ++i) {
        setIf(ini, "Defaults", "DefaultRefreshTheme" + std::to_string(i), p.refreshThemes[i]);
    }
    setIf(ini, "Defaults", "MinRefreshTheme", p.minRefreshTheme);
    for (const ThemeKeys& theme : p.themes) {
        addTheme(ini, theme);
    }
    setIf(ini, "VERSION", "version", p.version);
    addThemeKeys(ini, "Favourite", p.favourite);

    const std::string view = "View Settings";
    setIf(ini, view, "MapExtents", p.view.mapExtents);
    setInFront(ini, view, "BackGroundColor", p.view.backGroundColor);
    setInFront(ini, view, "VehicleColor", p.view.vehicleColor);
    setIf(ini, view, "ThicknessScales", p.view.thicknessScales);
    setIf(ini, view, "MaxDisplayScale", p.view.maxDisplayScale);
    setIf(ini, view, "FavouriteDisplayScale", p.view.favouriteDisplayScale);
    setIf(ini, view, "PixelsPerInch", p.view.pixelsPerInch);

    const std::string cosmetic = "Cosmetic";
    setIf(ini, cosmetic, "SchematicWidth", p.cosmetic.schematicWidth);
    setIf(ini, cosmetic, "SchematicViewScale", p.cosmetic.schematicViewScale);
    setIf(ini, cosmetic, "SchematicLength", p.cosmetic.schematicLength);
    setInFront(ini, cosmetic, "SchematicColor", p.cosmetic.schematicColor);
    setIf(ini, cosmetic, "HighlightThickNess", p.cosmetic.highlightThickness);
    setInFront(ini, cosmetic, "HighlightColor", p.cosmetic.highlightColor);
    setInFront(ini, cosmetic, "CursorColor", p.cosmetic.cursorColor);
    // A key of its own, distinct from the "-NightCursorColor" that cursorColor's night value
    // produces above.
    setIf(ini, cosmetic, "NightCursorColor", p.cosmetic.nightCursorColor);

    const std::string route = "Route";
    setInFront(ini, route, "ShortestColour", p.route.shortestColour);
    setIf(ini, route, "ShortestThickness", p.route.shortestThickness);
    setIf(ini, route, "RouteArrowScale", p.route.routeArrowScale);
    setInFront(ini, route, "RouteArrowColor", p.route.routeArrowColor);

    // Runs after every key is set, so nothing written later can undo a damage. The damages apply
    // in list order: dropping "Themes" and then setting ThemeCount leaves a section holding only
    // the count.
    for (const PresentationDamage& d : p.damages) {
        switch (d.kind) {
        case PresentationDamageKind::ThemeCount:
            ini->Set("Themes", "ThemeCount", d.text);
            break;
        case PresentationDamageKind::DropThemeKey:
            // The value is the number in the key, from 1. The other keys aren't renumbered and
            // ThemeCount stays, so dropping 2 of 3 leaves Theme1, Theme3 and a count of 3.
            ini->EraseKey("Themes", "Theme" + std::to_string(d.value));
            break;
        case PresentationDamageKind::DropSection:
            ini->EraseSection(d.text);
            break;
        case PresentationDamageKind::DropKey:
            ini->EraseKey(d.section, d.text);
            break;
        // Nothing to do on keys; CutText handles it once the text exists.
        case PresentationDamageKind::Truncate:
            break;
        }
    }
}

std::string CutText(const Presentation& p, std::string text)
{
    for (const PresentationDamage& d : p.damages) {
        // Cuts only ever shorten: a negative value or one at or past the current size changes
        // nothing. With several, the smallest decides, so 40 and then 60 on 100 bytes leave 40.
        if (d.kind == PresentationDamageKind::Truncate && d.value >= 0 &&
            static_cast<uint64_t>(d.value) < text.size()) {
            text.resize(static_cast<size_t>(d.value));
        }
    }
    return text;
}

std::string PresentationText(const Presentation& p)
{
    IniText ini;
    AddPresentation(p, &ini);
    return CutText(p, ini.Text());
}

Presentation SamplePresentation()
{
    Presentation p;
    ThemeKeys roads;
    roads.name = "roads";
    roads.fontColor = {"7", "250"};
    roads.fontIndex = "3";
    roads.visible = "1 1";
    // Layer keys exist for 1, 3 and 10 only, though the sample map's "roads" theme also has
    // objects of codes 65 and 35.
    roads.layers = {
        {1, "12 14", "2 1 4 2 6 3 8 4", {"9 12 -1", "200 202 -1"}, {"15", "251"}, "4", "0"},
        {3, "10 12", "1 0 2 1 4 2 6 3", {"12 14 -1", "201 203 -1"}, {"15", "251"}, "", "1"},
        {10, "8 10", "1 0 1 0 2 0 3 0", {"30 -1 -1", "210 -1 -1"}, {"15", "251"}, "", "2"},
    };
    roads.scales = {{0, "500000,0,50000,0,20000,0"}, {1, "100000,0,25000,0,10000,0"}, {2, "30000,0,10000,0,5000,0"}};
    ThemeKeys pois;
    pois.name = "pois";
    pois.bitmapTableIndex = "0";
    pois.fontColor = {"1", "252"};
    pois.visible = "1 0";
    pois.layers = {{58, "10 10", "", {"-1 -1 -1", ""}, {"2", "253"}, "", ""},
                   {59, "10 10", "", {"-1 -1 -1", ""}, {"2", "253"}, "", ""},
                   {62, "12 12", "", {"-1 -1 -1", ""}, {"4", "254"}, "5", ""}};
    pois.scales = {{58, "50000,0,20000,0,0,0"}, {59, "50000,0,20000,0,0,0"}, {62, "200000,0,100000,0,0,0"}};
    ThemeKeys areas;
    areas.name = "areas";
    areas.visible = "1 0";
    areas.layers = {{40, "", "1 1 1 1 1 1 1 1", {"40 41 42", "220 221 222"}, {}, "", ""}};
    areas.scales = {{40, "1000000,0,0,0,0,0"}};
    // This order sets the numbering: Theme1 is "roads", Theme2 "pois" and Theme3 "areas". The
    // default and refresh themes below refer to them by these names.
    p.themes = {roads, pois, areas};
    p.routingTheme = "roads";
    p.poiTheme = "pois";
    p.refreshThemes[0] = "areas";
    p.refreshThemes[1] = "roads";
    p.minRefreshTheme = "areas";
    p.version = "4";
    p.favourite.bitmapTableIndex = "4";
    p.favourite.fontColor = {"5", "255"};
    p.favourite.visible = "1 1";
    // Uses the same 240000 and 320000 as right and top in sampleTheme; change them together.
    p.view.mapExtents = "0 320000 240000 0";
    p.view.backGroundColor = {"231", "16"};
    p.view.vehicleColor = {"9", "44"};
    p.view.thicknessScales = "50000 15000 5000";
    p.view.maxDisplayScale = "3000";
    p.view.favouriteDisplayScale = "25000";
    p.view.pixelsPerInch = "113";
    p.cosmetic.schematicWidth = "4";
    p.cosmetic.schematicViewScale = "25000";
    p.cosmetic.schematicLength = "50";
    p.cosmetic.schematicColor = {"16", "20"};
    p.cosmetic.highlightThickness = "3";
    p.cosmetic.highlightColor = {"10", "11"};
    p.cosmetic.cursorColor = {"0", "255"};
    p.route.shortestColour = {"12", "13"};
    p.route.shortestThickness = "4";
    p.route.routeArrowScale = "4000";
    p.route.routeArrowColor = {"1", "2"};
    return p;
}

MapDirectory SamplePresentationMap(uint8_t version)
{
    MapDirectory map;
    map.routingTheme = "roads";
    map.poiTheme = "pois";
    // The names must match those in SamplePresentation, whose sections and [Themes] list refer to
    // these themes by name.
    map.themes = {{"roads", sampleTheme(kLines, {1, 65, 3, 35, 10}), {}},
                  {"pois", sampleTheme(kPoints, {58, 59, 62}), {}},
                  {"areas", sampleTheme(kPolygons, {40}), {}}};
    // The argument reaches only the city and country tables; the presentation's own version key
    // stays "4" whatever is passed.
    map.cities.version = version;
    map.cities.lists = {{"Alba"}};
    map.cities.references = {1};
    map.countries.version = version;
    map.countries.blocks = {{{"Avaria", 0, 1}}};
    map.presentation = SamplePresentation();
    return map;
}

}  // namespace roadmapwriter

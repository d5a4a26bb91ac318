// The road-map writer's presentations: the key names it forms (day and
// night forms of each kind of key), the merge into a map project and the
// damaged forms.
#include "tools/roadmapwriter/mapfiles.h"
#include "tools/roadmapwriter/presentation.h"

#include <gtest/gtest.h>

namespace {

using namespace roadmapwriter;

// Matches a whole line, newline on both sides, so "FontColor=7" is not found inside
// "-FontColor=7". The text's first line matches only if the caller puts a newline in front, as the
// tests do.
bool Has(const std::string& text, const std::string& line) { return text.find("\n" + line + "\n") != std::string::npos; }

TEST(Presentation, KeysAreNamedByTheirRules)
{
    Presentation p;
    ThemeKeys roads;
    roads.name = "roads";
    // Pairs hold the day value, then the night value: this one gives -FontColor=7 and
    // -Night-FontColor=250.
    roads.fontColor = {"7", "250"};
    roads.fontIndex = "3";
    roads.visible = "1 1";
    roads.bitmapTableIndex = "6";
    // The leading 3 becomes the prefix of each of the layer's keys, as in 3-FontSize and
    // 3-Night-Color.
    roads.layers = {{3, "10 12", "1 2 3 4 5 6 7 8", {"12 -1 -1", "200 -1 -1"}, {"15", "251"}, "4", "2"}};
    roads.scales = {{1, "100000,0,25000,0,10000,0"}};
    ThemeKeys bare;
    bare.name = "bare";
    // The theme still counts in ThemeCount and is listed as Theme2; only its own section is left
    // out.
    bare.section = false;
    p.themes = {roads, bare};
    p.routingTheme = "roads";
    // Contours keys count from one, so index 2 gives DefaultContoursTheme3, while refresh keys
    // keep the index, so 0 gives DefaultRefreshTheme0.
    p.contoursThemes[2] = "contours";
    p.refreshThemes[0] = "bare";
    p.minRefreshTheme = "roads";
    p.version = "3";
    p.favourite.fontColor = {"5", "6"};
    p.view.mapExtents = "0 320000 240000 0";
    p.view.backGroundColor = {"231", "16"};
    p.view.vehicleColor = {"", "44"};
    p.cosmetic.schematicWidth = "4";
    p.cosmetic.cursorColor = {"0", "255"};
    // A key of its own beside the night half of cursorColor: 255 goes to -NightCursorColor and 254
    // to NightCursorColor, without the dash.
    p.cosmetic.nightCursorColor = "254";
    p.route.shortestColour = {"12", "13"};
    p.route.routeArrowColor = {"1", ""};
    const std::string text = "\n" + PresentationText(p);
    const char* const lines[] = {
        "[Themes]", "ThemeCount=2", "Theme1=roads", "Theme2=bare", "[Defaults]", "DefaultRoutingTheme=roads",
        "DefaultContoursTheme3=contours", "DefaultRefreshTheme0=bare", "MinRefreshTheme=roads", "[roads]",
        "BitmapTableIndex=6", "-FontColor=7", "-Night-FontColor=250", "-FontIndex=3", "Visible=1 1",
        "3-FontSize=10 12", "3-Thickness=1 2 3 4 5 6 7 8", "3-Color=12 -1 -1", "3-Night-Color=200 -1 -1",
        "3-FontColor=15", "3-Night-FontColor=251", "3-FontIndex=4", "3-FillPattern=2", "[Map Scales]",
        "roads1=100000,0,25000,0,10000,0", "[VERSION]", "version=3", "[Favourite]", "-FontColor=5",
        "-Night-FontColor=6", "[View Settings]", "MapExtents=0 320000 240000 0", "BackGroundColor=231",
        "-NightBackGroundColor=16", "-NightVehicleColor=44", "[Cosmetic]", "SchematicWidth=4", "CursorColor=0",
        "-NightCursorColor=255", "NightCursorColor=254", "[Route]", "ShortestColour=12", "-NightShortestColour=13", "RouteArrowColor=1",
    };
    // Checks presence only; the order of lines is pinned by the exact comparison in the merge
    // test.
    for (const char* line : lines) {
        EXPECT_TRUE(Has(text, line)) << line;
    }
    // Empty values write no key; a theme without a section has none.
    EXPECT_FALSE(Has(text, "VehicleColor="));
    EXPECT_EQ(text.find("[bare]"), std::string::npos);
    EXPECT_EQ(text.find("-NightRouteArrowColor"), std::string::npos);
    EXPECT_EQ(text.find("DefaultPoiTheme"), std::string::npos);
}

TEST(Presentation, MergesIntoTheMapProject)
{
    MapDirectory map;
    map.routingTheme = "roads";
    map.poiTheme = "pois";
    // "old" is missing from the presentation's themes below, so the merged project neither lists
    // it nor counts it.
    map.themes = {{"roads", {}, {}}, {"pois", {}, {}}, {"old", {}, {}}};
    map.maxCities = {{"roads", "12"}};
    map.extraSections = "[Extra]\nKey=1\n";
    Presentation p;
    ThemeKeys roads;
    roads.name = "roads";
    roads.visible = "1 0";
    ThemeKeys pois;
    pois.name = "pois";
    p.themes = {roads, pois};
    p.minRefreshTheme = "roads";
    map.presentation = p;
    // Both sources share one section: MinRefreshTheme joins the map's [Defaults], and Visible
    // follows the map's MaxCitiesToLoad in [roads]. The map's empty towns theme still writes its
    // key, and the extra sections come last.
    EXPECT_EQ(ProjectText(map), "[Defaults]\nDefaultRoutingTheme=roads\nDefaultPoiTheme=pois\nDefaultTownsTheme=\n"
                                "MinRefreshTheme=roads\n[roads]\nMaxCitiesToLoad=12\nVisible=1 0\n"
                                "[Themes]\nThemeCount=2\nTheme1=roads\nTheme2=pois\n[pois]\n[Extra]\nKey=1\n");
    // Without themes of its own the presentation keeps the map's.
    map.presentation->themes.clear();
    EXPECT_NE(ProjectText(map).find("[Themes]\nThemeCount=3\nTheme1=roads\nTheme2=pois\nTheme3=old\n"),
              std::string::npos);
}

TEST(Presentation, DamagedForms)
{
    Presentation p = SamplePresentation();
    // Taken before any damage is set, as the reference for the truncation checks.
    const std::string sound = PresentationText(p);
    // ThemeCount takes its value as text, here one above the signed 32-bit range. DropThemeKey
    // counts from one, and DropKey names the key first, then its section.
    p.damages = {{PresentationDamageKind::ThemeCount, 0, "4000000000", ""},
                 {PresentationDamageKind::DropThemeKey, 2, "", ""},
                 {PresentationDamageKind::DropSection, 0, "Route", ""},
                 {PresentationDamageKind::DropKey, 0, "MapExtents", "View Settings"}};
    const std::string damaged = "\n" + PresentationText(p);
    EXPECT_TRUE(Has(damaged, "ThemeCount=4000000000"));
    EXPECT_TRUE(Has(damaged, "Theme1=roads"));
    EXPECT_FALSE(Has(damaged, "Theme2=pois"));
    // Dropping Theme2 leaves a gap; the later keys are not renumbered.
    EXPECT_TRUE(Has(damaged, "Theme3=areas"));
    EXPECT_EQ(damaged.find("[Route]"), std::string::npos);
    EXPECT_EQ(damaged.find("MapExtents"), std::string::npos);
    // Dropping a key keeps the header of its section.
    EXPECT_TRUE(Has(damaged, "[View Settings]"));

    // Assigning a new list discards the four earlier damages, so the result is exactly the first
    // 40 bytes of the sound text.
    p.damages = {{PresentationDamageKind::Truncate, 40, "", ""}};
    EXPECT_EQ(PresentationText(p), sound.substr(0, 40));
    // A length past the end, here by 5, leaves the text whole.
    p.damages = {{PresentationDamageKind::Truncate, static_cast<int64_t>(sound.size()) + 5, "", ""}};
    EXPECT_EQ(PresentationText(p), sound);
}

}  // namespace

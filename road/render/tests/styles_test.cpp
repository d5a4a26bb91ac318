// Theme and layer styles read through the map data reader's layer codes in
// version 4 and version 3 data: the shared records of line codes, day and
// night keys, colours, the fill-pattern version rule, the name ranges, the
// lookups that enter missing keys, the visible-layer counts, the symbol
// lists and whether a layer is enabled by the theme's kind.
#include "road/render/tests/render_fixture.h"

#include "road/core/tests/core_test_support.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/MAPDE.h"

#include <set>

namespace rendertest {
namespace {

using roadmapwriter::LayerKeys;
using roadmapwriter::LayerScaleKeys;
using roadmapwriter::Presentation;
using roadmapwriter::ThemeKeys;

// Checks how an engine turns the text of a presentation into style and scale records, and what it
// answers from them. The tests start from the fixture's presentation and either build an engine
// with the map closed, where single records are read on request, or load map data, whose codes
// decide which records exist. Expected values follow from numbers planted in the presentation. The
// night flag acts while keys are read, so a test that changes it must release and read the styles
// again. Key sets include entries whose record is null, so they are taken before a lookup in the
// same map can add one.
template <typename Record>
std::set<int32_t> KeysOf(const std::map<int32_t, std::unique_ptr<Record>>& records)
{
    std::set<int32_t> keys;
    for (const auto& [key, record] : records) {
        keys.insert(key);
    }
    return keys;
}

// A presentation of the render map with a style per layer key of either
// data version: the line colour is the key + 100 by day and + 150 at night.
Presentation KeyedPresentation()
{
    Presentation p = MapPresentation();
    ThemeKeys& roads = p.themes[0];
    roads.layers.clear();
    roads.scales.clear();
    // The list mixes the keys of both data versions, so a load in one version also meets settings
    // it has no codes for. Version 4 data leaves 0, 30 and 60 unused, version 3 data leaves 1 and
    // 3.
    for (const int32_t key : {0, 1, 3, 10, 30, 60}) {
        LayerKeys layer;
        layer.key = key;
        // Each value encodes its key, so a record read from the wrong key shows up as a wrong
        // number. Key 3 gives line colours 103 and 153 and font colours 4 and 5.
        layer.color = {std::to_string(key + 100) + " -1 -1", std::to_string(key + 150) + " -1 -1"};
        layer.fontColor = {std::to_string(key + 1), std::to_string(key + 2)};
        // Only the first of the eight numbers depends on the key. The last is a constant 7, which
        // shows that the whole list is read.
        layer.thickness = std::to_string(key) + " 1 2 3 4 5 6 7";
        roads.layers.push_back(layer);
    }
    for (const int32_t key : {0, 1, 2, 3, 5}) {
        // The upper bound and the name bound grow with the key: key 2 gives "300000,0,3000,0,0,0".
        const std::string upper = std::to_string(100000 * (key + 1));
        roads.scales.push_back({key, upper + ",0," + std::to_string(1000 * (key + 1)) + ",0,0,0"});
    }
    return p;
}

using StylesTest = RenderTest;

TEST_F(StylesTest, LineCodesShareTheRecordsOfTheirClassAndSubType)
{
    // The expected sets are smaller than the keys in the presentation because records are made for
    // codes in the data, not for settings. Styles and scales have separate sets since they are
    // keyed by different parts of a line code.
    const struct {
        uint8_t version;
        std::set<int32_t> styleKeys;
        std::set<int32_t> scaleKeys;
        int32_t sharedA;  // two codes of one road class
        int32_t sharedB;
    } cases[] = {
        {4, {1, 3, 10}, {0, 1, 2}, 3, 35},
        {3, {0, 10, 30, 60}, {0, 1, 3, 5}, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        CMapDisplayEngine* engine = Load(KeyedPresentation(), c.version);
        ASSERT_NE(engine, nullptr);
        THEMESTYLE* roads = engine->m_vecThemeStyles[0].get();
        // Compared before the lookups below, because looking up a missing key would enter it and
        // change the set.
        EXPECT_EQ(KeysOf(roads->mapLayerStyles), c.styleKeys);
        EXPECT_EQ(KeysOf(roads->mapLayerScales), c.scaleKeys);
        LAYERSTYLE* a = engine->GetLayerStyle(c.sharedA, 2, roads);
        ASSERT_NE(a, nullptr);
        // Pointer equality, not equal contents: both codes must reach one record. In version 4
        // data 35 & 31 is 3, the key of code 3; in version 3 data codes 1 and 3 both round down to
        // 0.
        EXPECT_EQ(a, engine->GetLayerStyle(c.sharedB, 2, roads));
        // Every code's style is its class's.
        for (const uint8_t code : kRoadCodes) {
            // The key is worked out here independently of the engine. Version 4 keeps the low five
            // bits. Version 3 takes 100 off codes above 100 and rounds down to a multiple of ten,
            // so 135 becomes 35 and then 30.
            const int32_t key = c.version == 4 ? code & 31 : (code > 100 ? code - 100 : code) / 10 * 10;
            const LAYERSTYLE* style = engine->GetLayerStyle(code, 2, roads);
            ASSERT_NE(style, nullptr) << int(code);
            EXPECT_EQ(style->anColor[0], Rgb(key + 100)) << int(code);
            EXPECT_EQ(style->nFontColor, Rgb(key + 1)) << int(code);
            EXPECT_EQ(style->asThickness[0], key) << int(code);
            EXPECT_EQ(style->asThickness[7], 7);
        }
        // Points and areas are keyed by their codes.
        EXPECT_EQ(KeysOf(engine->m_vecThemeStyles[1]->mapLayerStyles), (std::set<int32_t>{58, 59, 62}));
        EXPECT_EQ(KeysOf(engine->m_vecThemeStyles[2]->mapLayerScales), (std::set<int32_t>{40}));
    }
}

TEST_F(StylesTest, NightViewReadsTheNightKeys)
{
    CMapDisplayEngine* engine = Load(KeyedPresentation());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->m_vecThemeStyles[0]->nFontColor, Rgb(7));
    EXPECT_EQ(engine->m_pFavouriteStyle->nFontColor, Rgb(5));
    // Setting the flag changes nothing in records already read. The day styles have to be released
    // and both the themes and the view settings read again.
    engine->m_ViewSettings.m_nNight = 1;
    engine->ReleaseThemeStyles();
    EXPECT_EQ(engine->m_pFavouriteStyle, nullptr);
    EXPECT_TRUE(engine->m_vecThemeStyles.empty());
    engine->ReadThemeStyles();
    engine->ReadViewSettings();
    // Fetched after the second read, since the release destroyed the earlier style objects.
    const THEMESTYLE* roads = engine->m_vecThemeStyles[0].get();
    // Theme: "-Night" then "-FontColor"; layer: key, "-Night", "-Color".
    EXPECT_EQ(roads->nFontColor, Rgb(250));
    EXPECT_EQ(engine->m_pFavouriteStyle->nFontColor, Rgb(255));
    EXPECT_EQ(roads->mapLayerStyles.at(3)->anColor[0], Rgb(153));
    EXPECT_EQ(roads->mapLayerStyles.at(3)->nFontColor, Rgb(5));
    EXPECT_EQ(engine->m_ViewSettings.m_nBackGroundColor, Rgb(16));
    EXPECT_EQ(engine->m_ViewSettings.m_nVehicleColor, Rgb(44));

    // Without its night key a layer colour keeps its start value, though
    // the day key is there.
    Presentation dayOnly = KeyedPresentation();
    for (LayerKeys& layer : dayOnly.themes[0].layers) {
        layer.color.night.clear();
    }
    dayOnly.view.backGroundColor.night.clear();
    engine = Load(dayOnly);
    ASSERT_NE(engine, nullptr);
    // The load has already read the day colours into the view settings. Resetting them restores
    // the start values, so the 3 expected below can only mean that the missing night key left the
    // background alone. The night flag is set after the reset, which would otherwise overwrite it.
    engine->m_ViewSettings = VIEWSETTINGS();
    engine->m_ViewSettings.m_nNight = 1;
    engine->ReleaseThemeStyles();
    engine->ReadThemeStyles();
    engine->ReadViewSettings();
    EXPECT_EQ(engine->m_vecThemeStyles[0]->mapLayerStyles.at(3)->anColor[0], -1);
    EXPECT_EQ(engine->m_ViewSettings.m_nBackGroundColor, 3);
}

TEST_F(StylesTest, ColoursFontsAndFillPatterns)
{
    Presentation p = MapPresentation();
    ThemeKeys& areas = p.themes[2];
    // A -1 stays -1 instead of being converted as a colour, and positions the text does not supply
    // are -1 too. So "300" fills only the first entry, and text that is no number fills none.
    const struct {
        const char* color;
        int32_t expected[3];
    } colours[] = {
        {"12 -1 -1", {Rgb(12), -1, -1}},
        // Three real colours, each converted once (not one number made of
        // the first by the INI library's colour rule).
        {"9 12 14", {Rgb(9), Rgb(12), Rgb(14)}},
        {"-1 -1 -1", {-1, -1, -1}},
        {"-1 20 -1", {-1, Rgb(20), -1}},
        {"300", {Rgb(300), -1, -1}},
        {"x", {-1, -1, -1}},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.color);
        areas.layers = {{40, "", "", {c.color, ""}, {}, "", ""}};
        const auto engine = Build(p);
        // The map is closed: a theme's layer records come from its codes.
        EXPECT_TRUE(engine->m_vecThemeStyles[2]->mapLayerStyles.empty());
        LAYERSTYLE style;
        // The record is read straight from the settings into a local style, which needs no map
        // data.
        EXPECT_EQ(engine->ReadLayerStyle(40, "areas", &style), 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(style.anColor[i], c.expected[i]) << i;
        }
    }

    // The version here is the presentation's own, not that of the map data. Pattern 2 is read as 0
    // unless the version reaches 4, with an empty version counting as lower; patterns 1 and 5 pass
    // in older versions. An empty pattern keeps the start value -1, while text that is no number
    // gives 0.
    const struct {
        const char* version;
        const char* pattern;
        int16_t expected;
    } patterns[] = {
        {"3", "2", 0}, {"4", "2", 2}, {"", "2", 0}, {"2", "1", 1}, {"3", "5", 5}, {"4", "", -1}, {"4", "y", 0},
    };
    for (const auto& c : patterns) {
        SCOPED_TRACE(std::string("version ") + c.version + " pattern " + c.pattern);
        p.version = c.version;
        areas.layers = {{40, "7 9", "1 2", {}, {"12", "13"}, "4", c.pattern}};
        const auto engine = Build(p);
        LAYERSTYLE style;
        EXPECT_EQ(engine->ReadLayerStyle(40, "areas", &style), 1);
        EXPECT_EQ(style.sFillPattern, c.expected);
        EXPECT_EQ(style.alFontSize[0], 7);
        EXPECT_EQ(style.alFontSize[1], 9);
        EXPECT_EQ(style.asThickness[1], 2);
        // Numbers missing from a thickness list read as 0, unlike missing colours, which are -1.
        EXPECT_EQ(style.asThickness[2], 0);
        EXPECT_EQ(style.nFontColor, Rgb(12));
        EXPECT_EQ(style.nFontIndex, 4);
        EXPECT_EQ(style.anColor[0], -1);
    }
    // An engine without a presentation has no settings to read, so the call reports 0 instead of
    // failing on the null.
    const auto engine = std::make_unique<CMapDisplayEngine>(nullptr);
    LAYERSTYLE style;
    EXPECT_EQ(engine->ReadLayerStyle(40, "areas", &style), 0);
    EXPECT_EQ(engine->ReadLayerStyle(40, "areas", nullptr), 0);
}

TEST_F(StylesTest, ThemeKeysAndTheFavouriteStyle)
{
    // The table index is kept in a byte, so 262 becomes 262 - 256 = 6. The visible text holds two
    // flags: any non-zero first number is stored as 1, and a missing second number hides the
    // names. An empty text leaves the theme visible.
    const struct {
        const char* bitmap;
        const char* visible;
        uint8_t table;
        uint8_t shown;
        uint8_t names;
    } cases[] = {
        {"6", "1 1", 6, 1, 1}, {"262", "0 0", 6, 0, 0}, {"x", "5", 0, 1, 0}, {"", "0", 0, 0, 0}, {"1", "", 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bitmap) + "/" + c.visible);
        Presentation p = MapPresentation();
        p.themes[1].bitmapTableIndex = c.bitmap;
        p.themes[1].visible = c.visible;
        p.favourite.bitmapTableIndex = c.bitmap;
        p.favourite.visible = c.visible;
        const auto engine = Build(p);
        // The favourite style got the same texts as the theme and must follow the same rules.
        for (const THEMESTYLE* style : {engine->m_vecThemeStyles[1].get(), engine->m_pFavouriteStyle.get()}) {
            EXPECT_EQ(style->byBitmapTableIndex, c.table);
            EXPECT_EQ(style->bVisible, c.shown);
            EXPECT_EQ(style->bShowNames, c.names);
        }
    }
    // A theme without a section of its own keeps its start values; so does
    // every style without settings.
    Presentation p = MapPresentation();
    p.themes[2].section = false;
    CMapDisplayEngine* engine = Load(p);
    ASSERT_NE(engine, nullptr);
    const THEMESTYLE* areas = engine->m_vecThemeStyles[2].get();
    EXPECT_EQ(areas->bVisible, 1);
    EXPECT_EQ(areas->bShowNames, 0);
    EXPECT_EQ(areas->nFontColor, 1);
    EXPECT_EQ(areas->nFontIndex, 2);
    // The layer record exists because the data holds code 40, even though its values are only
    // start values.
    const LAYERSTYLE* layer = areas->mapLayerStyles.at(40).get();
    EXPECT_EQ(layer->anColor[2], -1);
    EXPECT_EQ(layer->alFontSize[0], -1);
    EXPECT_EQ(layer->sFillPattern, -1);
    // The layer's scales are still read when the theme's own section is absent.
    EXPECT_EQ(areas->mapLayerScales.at(40)->alScales[0], 1000000);
}

TEST_F(StylesTest, NameRangesOverTheLayerScales)
{
    // In each text the third number is the upper name bound and the fourth the lower. The theme
    // takes the largest upper and the smallest lower bound, starting from 0 and 250000000. Two
    // layers with 20000..1000 and 30000..2000 therefore give 30000 and 1000. Numbers left out
    // count as 0, which pulls the minimum down to 0.
    const struct {
        const char* what;
        std::vector<LayerScaleKeys> scales;
        int32_t nameMax;
        int32_t nameMin;
    } cases[] = {
        {"no scales", {}, 0, 250000000},
        {"two layers", {{58, "50000,0,20000,1000,0,0"}, {59, "60000,0,30000,2000,0,0"}}, 30000, 1000},
        {"upper bound at or below 0", {{58, "50000,0,-5,1000,0,0"}, {62, "50000,0,0,3000,0,0"}}, 0, 1000},
        {"fewer numbers", {{58, "50000,0,20000"}}, 20000, 0},
        {"one number", {{59, "70000"}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Presentation p = MapPresentation();
        p.themes[1].scales = c.scales;
        CMapDisplayEngine* engine = Load(p);
        ASSERT_NE(engine, nullptr);
        const THEMESTYLE* pois = engine->m_vecThemeStyles[1].get();
        EXPECT_EQ(pois->lNameScaleMax, c.nameMax);
        EXPECT_EQ(pois->lNameScaleMin, c.nameMin);
        // The three codes in the data get records whether or not they have scale settings. Those
        // without settings do not touch the name range, or the minimum of the two-layer case would
        // be 0.
        EXPECT_EQ(pois->mapLayerScales.size(), 3u);
    }
    // A missing key: 0, the bounds all 0, the running range unchanged.
    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    LAYERSCALES scales;
    // A leftover value, to show that a failed read clears the bounds rather than leaving old ones.
    scales.alScales[4] = 9;
    int32_t nameMax = 7;
    int32_t nameMin = 8;
    EXPECT_EQ(engine->ReadLayerScales(57, "pois", &scales, &nameMax, &nameMin), 0);
    EXPECT_EQ(scales.alScales[4], 0);
    EXPECT_EQ(nameMax, 7);
    EXPECT_EQ(nameMin, 8);
    // The running range is widened, not replaced: 7 rises to 100000 and 8 falls to 0.
    EXPECT_EQ(engine->ReadLayerScales(62, "pois", &scales, &nameMax, &nameMin), 1);
    EXPECT_EQ(scales.alScales[0], 200000);
    EXPECT_EQ(scales.alScales[2], 100000);
    EXPECT_EQ(nameMax, 100000);
    EXPECT_EQ(nameMin, 0);
    // The output record is optional; the key is still found and reported.
    EXPECT_EQ(engine->ReadLayerScales(62, "pois", nullptr, &nameMax, &nameMin), 1);
}

TEST_F(StylesTest, LookupsEnterMissingKeysAndCountsSkipThem)
{
    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    THEMESTYLE* pois = engine->m_vecThemeStyles[1].get();
    // Kinds outside 1 to 3 have no key rule, so even a code that has a record yields null.
    for (const uint8_t kind : {0, 4, 255}) {
        EXPECT_EQ(engine->GetLayerStyle(58, kind, pois), nullptr);
        EXPECT_EQ(engine->GetLayerScales(58, kind, pois), nullptr);
    }
    EXPECT_EQ(engine->GetLayerStyle(58, 1, nullptr), nullptr);
    EXPECT_NE(engine->GetLayerStyle(58, 1, pois), nullptr);
    // The lookup returns null but leaves a null entry under 57. Code that walks these maps must
    // therefore expect null records, as the count below does.
    EXPECT_EQ(engine->GetLayerStyle(57, 1, pois), nullptr);
    EXPECT_EQ(engine->GetLayerScales(57, 3, pois), nullptr);
    EXPECT_EQ(pois->mapLayerStyles.count(57), 1u);
    EXPECT_EQ(pois->mapLayerScales.count(57), 1u);

    // Layer ranges 50000..0 (58, 59) and 200000..0 (62), a null entry (57).
    const struct {
        int32_t scale;
        uint8_t visible;
    } counts[] = {{200001, 0}, {200000, 1}, {50000, 3}, {0, 3}, {-1, 0}};
    // Both ends of a range belong to it: at 200000 only layer 62 counts, at 50000 layers 58 and 59
    // join it, and at -1 none is left.
    for (const auto& c : counts) {
        engine->m_nScale = c.scale;
        EXPECT_EQ(engine->CountVisibleLayers(), 1);
        EXPECT_EQ(pois->byVisibleLayers, c.visible) << c.scale;
    }
    // A lower bound equal to the scale counts.
    engine->m_vecThemeStyles[2]->mapLayerScales.at(40)->alScales[1] = 5000;
    engine->m_nScale = 5000;
    engine->CountVisibleLayers();
    EXPECT_EQ(engine->m_vecThemeStyles[2]->byVisibleLayers, 1);
    // Null styles are passed over, also by the release.
    engine->m_vecThemeStyles[0].reset();
    EXPECT_EQ(engine->CountVisibleLayers(), 1);
    engine->ReleaseThemeStyles();
    EXPECT_EQ(engine->CountVisibleLayers(), 0);

    // More layers in range than a byte holds count as 255.
    THEMESTYLE many;
    // 300 layers would wrap to 300 - 256 = 44 in a byte, so the count has to stop at 255.
    for (int32_t key = 0; key < 300; ++key) {
        many.mapLayerScales[key] = std::make_unique<LAYERSCALES>();
        many.mapLayerScales[key]->alScales[0] = 10;
    }
    // Moved because the maps own their records through unique pointers and cannot be copied. The
    // release emptied the list, so this style lands at index 0.
    engine->m_vecThemeStyles.push_back(std::make_unique<THEMESTYLE>(std::move(many)));
    engine->m_nScale = 5;
    engine->CountVisibleLayers();
    EXPECT_EQ(engine->m_vecThemeStyles[0]->byVisibleLayers, 255);
}

TEST_F(StylesTest, SymbolListsGoToTheFirstStyleOfTheName)
{
    Presentation p = MapPresentation();
    ThemeKeys twin = p.themes[1];
    // The name now stands at indexes 1, 3 and 4, which makes the choice among equal names visible.
    p.themes.push_back(twin);
    p.themes.push_back(twin);
    const auto engine = Build(p);
    ASSERT_EQ(engine->m_vecThemeNames.size(), 5u);
    const std::vector<int32_t> symbols = {3, 1, 4};
    const std::vector<int32_t> none;
    // A null list, an empty list and an unknown name are all reported as 0.
    EXPECT_EQ(engine->SetThemeSymbols("pois", nullptr), 0);
    EXPECT_EQ(engine->SetThemeSymbols("pois", &none), 0);
    EXPECT_EQ(engine->SetThemeSymbols("absent", &symbols), 0);
    EXPECT_EQ(engine->SetThemeSymbols("pois", &symbols), 1);
    EXPECT_EQ(engine->m_vecThemeStyles[1]->vecSymbols, symbols);
    EXPECT_TRUE(engine->m_vecThemeStyles[3]->vecSymbols.empty());
    // A matching name without a style is passed over.
    engine->m_vecThemeStyles[1].reset();
    const std::vector<int32_t> other = {9};
    EXPECT_EQ(engine->SetThemeSymbols("pois", &other), 1);
    EXPECT_EQ(engine->m_vecThemeStyles[3]->vecSymbols, other);
    EXPECT_TRUE(engine->m_vecThemeStyles[4]->vecSymbols.empty());
}

TEST_F(StylesTest, LayersAreEnabledByTheThemesKind)
{
    Presentation p = MapPresentation();
    // Registers a second name for contour themes, so that a theme is treated as contours by this
    // setting and not only by the built-in-looking name.
    p.contoursThemes[1] = "contours";
    // Road class 3 (code 35 in version 4 data) is category 4, point of
    // interest 58 category 1, contours category 0.
    const struct {
        const char* theme;
        int32_t code;
        int off;  // the category switched off
        uint8_t expected;
    } cases[] = {
        {"roads", 35, 4, 0},
        {"roads", 35, 3, 1},
        {"roads", 10, 3, 0},
        {"pois", 58, 1, 0},
        {"pois", 57, 1, 1},
        {"contours", 7, 0, 0},
        {"DynamicElevationContour", 7, 0, 0},
        {"contours", 7, 1, 1},
        {"areas", 40, 0, 1},
    };
    CMapDisplayEngine* engine = Load(p);
    ASSERT_NE(engine, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " " + std::to_string(c.code) + " off " + std::to_string(c.off));
        // With the other categories answering yes, a 0 can only come from the one switched off.
        std::fill(std::begin(core_TestSetupAnswers), std::end(core_TestSetupAnswers), 1);
        core_TestSetupAnswers[c.off] = 0;
        EXPECT_EQ(engine->IsLayerEnabled(c.theme, c.code), c.expected != 0);
        // The free function takes no engine and must agree with the engine just loaded.
        EXPECT_EQ(MAPDE_IsLayerEnabled(c.theme, c.code), c.expected);
    }
    // Version 3 data: every class is shown.
    engine = Load(p, 3);
    ASSERT_NE(engine, nullptr);
    // All answers are no, so a 1 shows that the categories are not applied to version 3 data.
    std::fill(std::begin(core_TestSetupAnswers), std::end(core_TestSetupAnswers), 0);
    for (const auto& c : cases) {
        EXPECT_EQ(MAPDE_IsLayerEnabled(c.theme, c.code), 1) << c.theme;
    }
}

}  // namespace
}  // namespace rendertest

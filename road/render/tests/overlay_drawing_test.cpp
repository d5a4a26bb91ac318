// What the map pass draws over the finished picture: overlay sets in the
// highlight pen and their byte colours, entities on top with casing and
// line per object, point symbols of both, favourites and their names.
#include "road/render/tests/draw_support.h"
#include "road/render/tests/reader_wraps.h"
#include "road/render/tests/render_fixture.h"

#include "road/mapreader/MapDataReader.h"
#include "road/render/DrawPrimitives.h"
#include "road/render/ThemeStyle.h"

#include <cstdio>
#include <cstring>

namespace rendertest {
namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;

// Each test draws through the engine on one surface, repeats the drawing by hand with the
// primitives on a second, and compares the two pixel by pixel. Object ids are looked up by feature
// code through a use case of the fixture's own, so no test depends on the card's numbering.
class OverImage : public RenderTest {
protected:
    // The card's engine over the view from x `left` (map units), 600 units
    // to 36 pixels: the objects of the writer's sample card stand 1000
    // units apart along y 2000, each 50 units long.
    CMapDisplayEngine* LoadCard(int32_t left)
    {
        InstallProgramTables();
        CMapDisplayEngine* engine = Load(MapPresentation());
        if (engine) {
            View(engine, left);
        }
        return engine;
    }
    static void View(CMapDisplayEngine* engine, int32_t left)
    {
        engine->m_nScaleFactor = 600;
        // With 600 units to 36 pixels, 240 pixels cover 4000 units and 320 cover 5333. From left
        // 1000 the view is x 1000 to 5000 and y 1500 to 6833; the larger y comes first because y
        // grows upwards on the map.
        engine->m_rcView = {left, 1500 + kHeight * 10000 / 600, left + kWidth * 10000 / 600, 1500};
        engine->m_rcDrawExtents = engine->m_rcView;
        engine->m_ViewSettings.m_nRotation = 0;
        engine->m_ptRotCentre = {0, 0};
    }

    // The id of the theme's object of the feature code.
    int32_t IdOf(const MYSTRING& theme, int32_t code)
    {
        // Ids 0 to 63 are tried in turn and the first match wins. The feature code is asked only
        // once the reader has delivered a record, so gaps in the numbering are passed over.
        for (int32_t id = 0; id < 64; ++id) {
            uint8_t kind = 0;
            const uint8_t* record = nullptr;
            if (MAPDATAREADER_GetObjectById(probe_, id, theme, &kind, &record) == 1 && record &&
                Code(id, theme) == code) {
                return id;
            }
        }
        ADD_FAILURE() << "no object of code " << code;
        return -1;
    }

    // The pointer leads into the reader's own storage, which a later query may reuse. Callers hand
    // it straight to a drawing call or copy the coordinates out first.
    const uint8_t* Record(int32_t id, const MYSTRING& theme)
    {
        uint8_t kind = 0;
        const uint8_t* record = nullptr;
        EXPECT_EQ(MAPDATAREADER_GetObjectById(probe_, id, theme, &kind, &record), 1);
        return record;
    }
    int32_t Code(int32_t id, const MYSTRING& theme)
    {
        // Stays -1 when the reader gives no code, which matches none of the codes the tests look
        // for.
        int32_t code = -1;
        MAPDATAREADER_GetObjectFeatureCode(probe_, id, theme, &code);
        return code;
    }

    void SetUp() override
    {
        RenderTest::SetUp();
        // The use case is registered after the base fixture is up and given back before the base
        // is torn down, so the reader calls in between have a valid handle.
        MAPDATAREADER_RegisterUseCase(&probe_);
    }
    void TearDown() override
    {
        MAPDATAREADER_UnRegisterUseCase(probe_);
        RenderTest::TearDown();
    }

    int32_t probe_ = -1;
};

// The pen the expected pictures are drawn with: lines wider than one pixel take drawing tool 1,
// thin ones tool 0.
void Pen(GrContext* gc, uint16_t colour, int32_t width)
{
    gr_SetColor(gc, colour);
    gr_SetPixelSize(gc, width);
    gr_SetDrawingTool(gc, width > 1 ? 1 : 0);
}

// The object out of view stands in the middle on purpose. It uses up the second colour byte
// although nothing of it is seen, so the third object shows whether colours go by list position
// and whether the last one is kept.
TEST_F(OverImage, OverlayLinesTakeTheirColourBytesAndKeepTheLastForTheObjectsAfterIt)
{
    CMapDisplayEngine* engine = LoadCard(1000);
    ASSERT_NE(engine, nullptr);
    // Without settings the highlight pen falls back to its defaults, 3 pixels wide in 0x0400,
    // which the second case and the width check rely on.
    engine->m_pSettings = nullptr;
    // Codes 1 and 3 in view, code 10 beyond it.
    const std::vector<int32_t> ids = {IdOf("roads", 1), IdOf("roads", 10), IdOf("roads", 3)};
    const struct {
        const char* what;
        std::vector<uint8_t> colours;
        uint16_t expected[3];
    } cases[] = {
        {"two colour bytes: the second stays for the third object", {0x1F, 0x20}, {0x001F, 0x0020, 0x0020}},
        {"no colour bytes: the highlight colour", {}, {0x0400, 0x0400, 0x0400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine->m_mapOverlayIds.clear();
        engine->m_mapOverlayColours.clear();
        // The map owns its id lists, so every case hands over a fresh copy.
        engine->m_mapOverlayIds["roads"] = std::make_unique<std::vector<int32_t>>(ids);
        if (!c.colours.empty()) {
            engine->m_mapOverlayColours["roads"] = std::make_unique<std::vector<uint8_t>>(c.colours);
        }
        // Transparency and zoom get values that can be recognised afterwards, since drawing may
        // change them on the way and has to put them back.
        Surface drawn(kWidth, kHeight);
        drawn.gc.transparency = 1;
        drawn.gc.bitmapZoomX = 1;
        engine->DrawOverlayObjects(&drawn.gc);
        // The drawing state comes back, the pen stays as drawn.
        EXPECT_EQ(drawn.gc.transparency, 1);
        EXPECT_EQ(drawn.gc.bitmapZoomX, 1);
        EXPECT_EQ(drawn.gc.pixelSize, 3);
        EXPECT_EQ(drawn.gc.color, c.expected[2]);

        Surface expected(kWidth, kHeight);
        // The colour byte is used unchanged as the low byte of the 16-bit colour: 0x1F gives
        // 0x001F. Object 0 takes byte 0, object 1 byte 1, and object 2 finds no byte and keeps
        // 0x0020.
        for (size_t i = 0; i < ids.size(); ++i) {
            gr_SetColor(&expected.gc, c.expected[i]);
            gr_SetPixelSize(&expected.gc, 3);
            DrawShapeLine(&expected.gc, Record(ids[i], "roads"), engine, -1);
        }
        // Two blank pictures would compare equal, so the expected one must show ink of the first
        // and third objects before the comparison means anything.
        EXPECT_GT(expected.Count(c.expected[0]), 0);
        EXPECT_GT(expected.Count(c.expected[2]), 0);
        EXPECT_EQ(drawn.Differences(expected), "");
    }
    engine->m_mapOverlayIds.clear();
    engine->m_mapOverlayColours.clear();
}

// One loaded engine serves all the cases and only its settings pointer and night flag change
// between draws, so a pen remembered from an earlier draw would show up as a wrong width or
// colour.
TEST_F(OverImage, TheHighlightPenIsReadFromTheSettingsAtEachDrawDayOrNight)
{
    CMapDisplayEngine* engine = LoadCard(1000);
    ASSERT_NE(engine, nullptr);
    const int32_t id = IdOf("roads", 1);
    engine->m_mapOverlayIds["roads"] = std::make_unique<std::vector<int32_t>>(std::vector<int32_t>{id});
    // The settings of each case live inside the loop body, so the engine's own pointer is kept
    // here and put back after the loop; otherwise it would point to a destroyed object.
    CIniFile* kept = engine->m_pSettings;
    const uint8_t night = engine->m_ViewSettings.m_nNight;
    // Width and colour fall back separately. By night only the night key counts: with just the day
    // key the colour is the default 0x0400, while the width of 2 is still taken from the file.
    const struct {
        const char* what;
        const char* cosmetic;
        uint8_t night;
        int32_t thickness;
        int32_t colour;
    } cases[] = {
        {"day keys", "HighlightThickNess=5\nHighlightColor=3\n", 0, 5, Rgb(3)},
        {"night key", "HighlightColor=3\n-NightHighlightColor=4\n", 1, 3, Rgb(4)},
        {"night with only the day key", "HighlightThickNess=2\nHighlightColor=3\n", 1, 2, 0x0400},
        {"no number, no colour key: the defaults", "HighlightThickNess=wide\n", 0, 3, 0x0400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is rewritten for every case. The inner block closes it before the settings
        // object is made, so that the text has left the buffer by then.
        const std::string file = Folder() + "/settings.ini";
        {
            FILE* out = std::fopen(file.c_str(), "w");
            ASSERT_NE(out, nullptr);
            std::fprintf(out, "[Cosmetic]\n%s", c.cosmetic);
            std::fclose(out);
        }
        CIniFile settings(file);
        engine->m_pSettings = &settings;
        engine->m_ViewSettings.m_nNight = c.night;
        Surface drawn(kWidth, kHeight);
        engine->DrawOverlayObjects(&drawn.gc);
        EXPECT_EQ(drawn.gc.pixelSize, c.thickness);
        EXPECT_EQ(drawn.gc.color, static_cast<uint16_t>(c.colour));
        Surface expected(kWidth, kHeight);
        Pen(&expected.gc, static_cast<uint16_t>(c.colour), c.thickness);
        // The tool is taken from the drawn context, so this comparison covers colour, width and
        // shape but not the choice of tool.
        gr_SetDrawingTool(&expected.gc, drawn.gc.drawingTool);
        DrawShapeLine(&expected.gc, Record(id, "roads"), engine, -1);
        EXPECT_GT(expected.Count(static_cast<uint16_t>(c.colour)), 0);
        EXPECT_EQ(drawn.Differences(expected), "");
    }
    engine->m_pSettings = kept;
    engine->m_ViewSettings.m_nNight = night;
    engine->m_mapOverlayIds.clear();
}

// The order matters where objects meet: casing and line are finished for one object before the
// next begins, so a later casing may cover an earlier line. The expected picture is built in the
// same order.
TEST_F(OverImage, EntityLinesDrawCasingThenLinePerObjectAtTheBandsWidths)
{
    CMapDisplayEngine* engine = LoadCard(1000);
    ASSERT_NE(engine, nullptr);
    const std::vector<int32_t> ids = {IdOf("roads", 1), IdOf("roads", 3)};
    THEMESTYLE* style = engine->FindThemeStyle("roads");
    ASSERT_NE(style, nullptr);
    // The band picks both widths: the entry at the band is the casing's, the one before it the
    // line's. The band therefore has to be at least 1 here.
    const int32_t band = engine->GetThicknessIndex();
    for (const int32_t id : ids) {
        auto layer = std::make_unique<LAYERSTYLE>();
        layer->anColor[0] = 0x07E0;
        layer->anColor[1] = 0xF800;
        layer->asThickness[band - 1] = 2;
        layer->asThickness[band] = 5;
        // Styles are kept by road class, not by feature code. Should both codes share a class, the
        // second style replaces an equal one.
        style->mapLayerStyles[CMapDisplayEngine::GetRoadClass(Code(id, "roads"))] = std::move(layer);
    }
    engine->m_mapEntitiesOnTop["roads"] = std::make_unique<std::vector<int32_t>>(ids);
    Surface drawn(kWidth, kHeight);
    engine->DrawEntitiesOnTop(&drawn.gc);

    Surface expected(kWidth, kHeight);
    for (const int32_t id : ids) {
        Pen(&expected.gc, 0xF800, 5);
        // The casing's call returns a clip result, which is passed on to the line over the same
        // shape. The casing itself passes -1, having no earlier result to hand on.
        const int16_t clip = DrawShapeLine(&expected.gc, Record(id, "roads"), engine, -1);
        Pen(&expected.gc, 0x07E0, 2);
        DrawShapeLine(&expected.gc, Record(id, "roads"), engine, clip);
    }
    EXPECT_GT(expected.Count(0xF800), 0);
    EXPECT_GT(expected.Count(0x07E0), 0);
    EXPECT_EQ(drawn.Differences(expected), "");
    EXPECT_EQ(drawn.gc.pixelSize, 2);

    // Each entity is copied out of the reader before its feature code is
    // asked: a reader that reuses the record's cell for that query changes
    // nothing drawn.
    reader_ReplaceOnNextQuery(true);
    Surface replaced(kWidth, kHeight);
    engine->DrawEntitiesOnTop(&replaced.gc);
    // Two replacements, one for each entity, prove that the reuse really took place; without the
    // count an equal picture could also mean that nothing was replaced. The switch goes off again
    // before the test's own code queries below.
    EXPECT_EQ(reader_ReplacedCount(), 2);
    reader_ReplaceOnNextQuery(false);
    EXPECT_EQ(replaced.Differences(expected), "");

    // A road class without a layer style: the key is added with none, and
    // the object drawn in colour 0 one pixel wide.
    style->mapLayerStyles.clear();
    Surface plain(kWidth, kHeight);
    // The background is filled because a line in colour 0 could not be told from an untouched
    // surface.
    gr_SetColor(&plain.gc, 0x1234);
    gr_DrawRectangle(&plain.gc, 0, 0, kWidth, kHeight);
    engine->DrawEntitiesOnTop(&plain.gc);
    EXPECT_GT(plain.Count(0), 0);
    const int32_t key = CMapDisplayEngine::GetRoadClass(Code(ids[0], "roads"));
    // This has to come before the next check: the subscript there would itself add an empty entry
    // for a missing key and then find it null.
    ASSERT_EQ(style->mapLayerStyles.count(key), 1u);
    EXPECT_EQ(style->mapLayerStyles[key], nullptr);
    engine->m_mapEntitiesOnTop.clear();
}

// Entities and overlays choose the symbol and its transparency the same way and differ in size.
// The code serves as an index into vecSymbols: inside the list its entry is used, beyond the end
// the code itself is the symbol.
TEST_F(OverImage, PointSymbolsAreLargeForOverlaysAndTransparentOnlyWhenTheirCodeIsListed)
{
    CMapDisplayEngine* engine = LoadCard(57000);
    ASSERT_NE(engine, nullptr);
    engine->m_pSettings = nullptr;
    const std::vector<int32_t> ids = {IdOf("pois", 58)};
    const int32_t code = 58;
    THEMESTYLE* style = engine->FindThemeStyle("pois");
    ASSERT_NE(style, nullptr);
    const uint8_t* record = Record(ids[0], "pois");
    int32_t x = 0;
    int32_t y = 0;
    // The coordinates follow the four-byte id in the record. They are copied here because the loop
    // below makes the reader replace the record.
    std::memcpy(&x, record + 4, 4);
    std::memcpy(&y, record + 8, 4);

    const struct {
        const char* what;
        bool overlay;
        size_t symbols;  // vecSymbols length; the code's entry is 7
        uint8_t symbol;
        bool transparent;
    } cases[] = {
        {"entity, code above the symbols: the code itself", false, 3, static_cast<uint8_t>(code), false},
        {"entity, listed code: its symbol, transparent", false, static_cast<size_t>(code) + 1, 7, true},
        {"overlay, code above the symbols", true, 3, static_cast<uint8_t>(code), false},
        {"overlay, listed code", true, static_cast<size_t>(code) + 1, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Length 3 leaves code 58 beyond the end, so symbol 58 is drawn opaque. Length 59 makes 58
        // the last index, whose entry 7 is drawn with transparency; the other entries are 1, so a
        // wrong index would pick another symbol.
        style->vecSymbols.assign(c.symbols, 1);
        if (c.symbols > static_cast<size_t>(code)) {
            style->vecSymbols[static_cast<size_t>(code)] = 7;
        }
        // Both lists are emptied so that the point stands only in the one under test; the choice
        // below yields a reference to that map.
        engine->m_mapOverlayIds.clear();
        engine->m_mapEntitiesOnTop.clear();
        (c.overlay ? engine->m_mapOverlayIds : engine->m_mapEntitiesOnTop)["pois"] =
            std::make_unique<std::vector<int32_t>>(ids);
        Surface drawn(kWidth, kHeight);
        gr_SetColor(&drawn.gc, 0x8410);
        gr_DrawRectangle(&drawn.gc, 0, 0, kWidth, kHeight);
        Surface expected(kWidth, kHeight);
        gr_SetColor(&expected.gc, 0x8410);
        gr_DrawRectangle(&expected.gc, 0, 0, kWidth, kHeight);
        // The point is copied out of the reader before its feature code is
        // asked, which here replaces the record.
        reader_ReplaceOnNextQuery(true);
        if (c.overlay) {
            engine->DrawOverlayObjects(&drawn.gc);
        } else {
            engine->DrawEntitiesOnTop(&drawn.gc);
        }
        EXPECT_EQ(reader_ReplacedCount(), 1);
        reader_ReplaceOnNextQuery(false);
        expected.gc.bitmapType = style->byBitmapTableIndex;
        expected.gc.bitmapDirection = 0;
        // Overlay symbols are drawn at twice the size in both directions, entities at their plain
        // size.
        expected.gc.bitmapZoomX = c.overlay ? 2 : 1;
        expected.gc.bitmapZoomY = c.overlay ? 2 : 1;
        gr_SetTranspAttr(&expected.gc, c.transparent ? 1 : 0, c.transparent ? 0x8410 : 0);
        const SYMBOLPOINT point = {x, y, c.symbol};
        ASSERT_EQ(DrawPointSymbol(&expected.gc, &point, engine, 1, style->byBitmapTableIndex, c.overlay ? 1 : 0), 1);
        EXPECT_EQ(drawn.Differences(expected), "");
        // At least one pixel must differ from the background, or the comparison above would have
        // matched two empty pictures.
        EXPECT_NE(expected.Count(0x8410), kWidth * kHeight);
        EXPECT_EQ(drawn.gc.transparency, 0);
    }
    engine->m_mapOverlayIds.clear();
    engine->m_mapEntitiesOnTop.clear();
}

// Symbols and names are switched separately, so the cases cover both together and each alone.
// Names are told apart from symbols by their font colour 0x001F.
TEST_F(OverImage, FavouritesPrintOneLabelPerNameAndDrawNoSymbolWhenHidden)
{
    CMapDisplayEngine* engine = LoadCard(1000);
    ASSERT_NE(engine, nullptr);
    engine->m_pFavouriteStyle = std::make_unique<THEMESTYLE>();
    engine->m_pFavouriteStyle->nFontColor = 0x001F;
    const auto favourite = [](int32_t x, int32_t y, const char* name) {
        FAVOURITE f;
        f.type = 0x101;
        f.x = x;
        f.y = y;
        f.name = name;
        return f;
    };
    const struct {
        const char* what;
        uint8_t visible, names;
        const char* second;
        size_t labels;
    } cases[] = {
        {"two names", 1, 1, "Work", 2},
        {"the same name twice: one label", 1, 1, "Home", 1},
        {"names without symbols", 0, 1, "Work", 2},
        {"symbols without names", 1, 0, "Work", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine->m_pFavouriteStyle->bVisible = c.visible;
        engine->m_pFavouriteStyle->bShowNames = c.names;
        // At this scale the two stand about 120 pixels apart each way, so their labels do not
        // meet. When the second is also called Home, its label is dropped for its text, not its
        // place.
        engine->m_vecFavourites = {favourite(2000, 3000, "Home"), favourite(4000, 5000, c.second)};
        Surface drawn(kWidth, kHeight);
        gr_SetColor(&drawn.gc, 0x4444);
        gr_DrawRectangle(&drawn.gc, 0, 0, kWidth, kHeight);
        // A label's baseline is listed even when no font prints it, so a font is chosen to make
        // the names leave pixels that can be counted.
        gr_SetFontType(&drawn.gc, 2);
        drawn.gc.bitmapZoomX = drawn.gc.bitmapZoomY = 1;
        drawn.gc.transparency = 0;
        drawn.gc.transparentColor = 0x1111;
        std::vector<POINT> starts;
        std::vector<POINT> ends;
        engine->DrawFavourites(&drawn.gc, &starts, &ends);
        EXPECT_EQ(starts.size(), c.labels);
        EXPECT_EQ(ends.size(), c.labels);
        EXPECT_EQ(drawn.Count(0x001F) > 0, c.names != 0);
        // The context's colour and transparency come back.
        EXPECT_EQ(drawn.gc.color, 0x4444);
        EXPECT_EQ(drawn.gc.transparency, 0);
        EXPECT_EQ(drawn.gc.transparentColor, 0x1111);

        // The symbols, low byte of the favourite's symbol, drawn straight.
        Surface symbols(kWidth, kHeight);
        gr_SetColor(&symbols.gc, 0x4444);
        gr_DrawRectangle(&symbols.gc, 0, 0, kWidth, kHeight);
        symbols.gc.bitmapZoomX = symbols.gc.bitmapZoomY = 1;
        // The symbols' reference picture leaves out white, 0xFFFF, as the transparent colour. The
        // favourites' type 0x101 has the low byte 0x01, the symbol drawn here.
        gr_SetTranspAttr(&symbols.gc, 1, 0xFFFF);
        for (const FAVOURITE& f : engine->m_vecFavourites) {
            const SYMBOLPOINT point = {f.x, f.y, 0x01};
            ASSERT_EQ(DrawPointSymbol(&symbols.gc, &point, engine, 1, 4, 0), 1);
        }
        ASSERT_LT(symbols.Count(0x4444), kWidth * kHeight);
        // Symbols alone must match the reference exactly. With names alone, background and name
        // colour add up to all 240 x 320 = 76800 pixels; with both, the symbols' other colours
        // make the sum smaller.
        if (!c.names) {
            EXPECT_EQ(drawn.Differences(symbols), "");
        } else if (!c.visible) {
            // Names only: nothing but the name colour over the background.
            EXPECT_EQ(drawn.Count(0x4444) + drawn.Count(0x001F), kWidth * kHeight);
        } else {
            EXPECT_LT(drawn.Count(0x4444) + drawn.Count(0x001F), kWidth * kHeight);
        }
    }
    // Labels already printed in the pass are avoided: the same lists again
    // take no further label at the same places.
    std::vector<POINT> starts;
    std::vector<POINT> ends;
    // The last case switched the names off. Its favourites, Home and Work, are still in the engine
    // and give the two labels expected below.
    engine->m_pFavouriteStyle->bShowNames = 1;
    Surface first(kWidth, kHeight);
    gr_SetFontType(&first.gc, 2);
    engine->DrawFavourites(&first.gc, &starts, &ends);
    const size_t printed = starts.size();
    EXPECT_EQ(printed, 2u);
    engine->DrawFavourites(&first.gc, &starts, &ends);
    EXPECT_EQ(starts.size(), printed);
    // No gc or no style: nothing.
    engine->DrawFavourites(nullptr, &starts, &ends);
    // The favourites themselves stay in the engine, so it is the missing style that keeps the
    // lists as they are.
    engine->m_pFavouriteStyle.reset();
    engine->DrawFavourites(&first.gc, &starts, &ends);
    EXPECT_EQ(starts.size(), printed);
    engine->m_vecFavourites.clear();
}

}  // namespace
}  // namespace rendertest

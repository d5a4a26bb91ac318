// The schematic junction view: which end of each road holds the junction,
// a road walked for the schematic length from it, and the junctions of the
// engine drawn in the [Cosmetic] pen with the arrow head up to the view
// scale, each road copied out of the reader before the next lookup.
#include "road/render/tests/draw_support.h"
#include "road/render/tests/reader_wraps.h"
#include "road/render/tests/render_fixture.h"

#include "road/mapreader/MapDataReader.h"
#include "road/render/DrawPrimitives.h"

#include <algorithm>
#include <cstring>

namespace rendertest {
namespace {

using Schematic = RenderTest;

TEST_F(Schematic, TheJunctionEndOfEachRoadComesFromTheirSharedEndPoints)
{
    CMapDisplayEngine engine(nullptr);
    // A flag of 1 means that the junction is at the road's first point, 0 at its last. Without a
    // shared end, A is taken to arrive at its last point and B to leave from its first, hence 0
    // and 1.
    const struct {
        const char* what;
        Points a, b;
        uint8_t aAtStart, bAtStart;
    } cases[] = {
        {"both last points", {{0, 0}, {5, 5}}, {{9, 9}, {5, 5}}, 0, 0},
        {"both first points", {{5, 5}, {0, 0}}, {{5, 5}, {9, 9}}, 1, 1},
        {"A's first, B's last", {{5, 5}, {0, 0}}, {{9, 9}, {5, 5}}, 1, 0},
        {"A's last, B's first", {{0, 0}, {5, 5}}, {{5, 5}, {9, 9}}, 0, 1},
        {"no shared end", {{0, 0}, {5, 5}}, {{6, 6}, {9, 9}}, 0, 1},
        {"a road of one point", {{5, 5}}, {{5, 5}, {9, 9}}, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Shape a = LineShape({c.a});
        const Shape b = LineShape({c.b});
        // The outputs start at 7, a value the function does not produce in any row. A road of one
        // point must leave both as they were, so the caller has to set them beforehand.
        uint8_t aAtStart = 7;
        uint8_t bAtStart = 7;
        engine.GetSchJunRoadEnds(a.Bytes(), b.Bytes(), &aAtStart, &bAtStart);
        EXPECT_EQ(aAtStart, c.aAtStart);
        EXPECT_EQ(bAtStart, c.bAtStart);
    }
}

TEST_F(Schematic, ARoadIsWalkedForTheLengthFromItsJunctionEnd)
{
    // 10 map units a pixel.
    auto engine = ViewEngine({0, 5120, 5120, 0}, 1000);
    // The arrow head takes its size from this width, so the same 8 is passed to DrawArrowHead for
    // the expected picture.
    engine->m_nSchematicWidth = 8;
    // Lengths are in map units: 500 is 50 pixels, so a road from y 1000 ends at screen y 150.
    // Steps of 2 or 3 pixels are not drawn but use up length: with 100 to go, two steps of 30
    // leave 40, so the next segment is cut at x 1100. The line then runs from pixel 100 to 110,
    // while the arrow starts at 1060, the last point passed.
    const struct {
        const char* what;
        Points road;
        int32_t length;
        uint8_t atStart;
        Points drawn;              // screen points of the line drawn
        POINT arrowFrom, arrowTo;  // map points; x -1: no arrow head
    } cases[] = {
        {"cut inside a segment", {{1000, 1000}, {1000, 2000}}, 500, 1, {{100, 100}, {100, 150}}, {1000, 1000},
         {1000, 1500}},
        {"backward from the last point", {{1000, 1000}, {1000, 2000}}, 500, 0, {{100, 200}, {100, 150}},
         {1000, 2000}, {1000, 1500}},
        {"shorter than the length: whole, the arrow at its far end",
         {{1000, 1000}, {1300, 1000}, {1300, 1200}},
         5000,
         1,
         {{100, 100}, {130, 100}, {130, 120}},
         {1300, 1000},
         {1300, 1200}},
        {"the length reached at a shape point: the next segment whole",
         {{1000, 1000}, {1500, 1000}, {1500, 1800}},
         500,
         1,
         {{100, 100}, {150, 100}, {150, 180}},
         {1500, 1000},
         {1500, 1800}},
        {"short steps count but are not drawn",
         {{1000, 1000}, {1020, 1000}, {1040, 1000}, {1400, 1000}},
         5000,
         1,
         {{100, 100}, {140, 100}},
         {1040, 1000},
         {1400, 1000}},
        {"short steps count towards the length",
         {{1000, 1000}, {1030, 1000}, {1060, 1000}, {1400, 1000}},
         100,
         1,
         {{100, 100}, {110, 100}},
         {1060, 1000},
         {1100, 1000}},
        {"a point beyond the picture is not drawn to", {{1000, 1000}, {6000, 1000}}, 10000, 1, {}, {1000, 1000},
         {6000, 1000}},
        {"a junction flag of 2 draws nothing", {{1000, 1000}, {1000, 2000}}, 500, 2, {}, {-1, -1}, {-1, -1}},
        {"every step short: no arrow head", {{1000, 1000}, {1010, 1000}}, 500, 1, {}, {-1, -1}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Shape road = LineShape({c.road});
        // 5120 map units at 10 a pixel make 512, so the surface shows exactly the view. The point
        // at x 6000 would be pixel 600, outside it.
        Surface drawn(512, 512);
        // DrawSchJunRoad draws with the pen it finds, so width, tool and colour are set by the
        // caller, here and for the expected surface alike.
        gr_SetPixelSize(&drawn.gc, 3);
        gr_SetDrawingTool(&drawn.gc, GR_TOOL_BRUSH);
        gr_SetColor(&drawn.gc, 0xF800);
        engine->DrawSchJunRoad(&drawn.gc, road.Bytes(), c.length, c.atStart, 1);

        Surface expected(512, 512);
        gr_SetPixelSize(&expected.gc, 3);
        gr_SetDrawingTool(&expected.gc, GR_TOOL_BRUSH);
        gr_SetColor(&expected.gc, 0xF800);
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            // The first point just places the pen, and each later one draws a line from where the
            // pen stands.
            i == 0 ? gr_SetAbsPenPos(&expected.gc, c.drawn[i].x, c.drawn[i].y)
                   : gr_DrawAbsLine(&expected.gc, c.drawn[i].x, c.drawn[i].y);
        }
        if (c.arrowFrom.x != -1) {
            // MapToScr changes its arguments in place, so it works on copies and the table row
            // stays as it is.
            int32_t x0 = c.arrowFrom.x, y0 = c.arrowFrom.y, x1 = c.arrowTo.x, y1 = c.arrowTo.y;
            engine->MapToScr(x0, y0);
            engine->MapToScr(x1, y1);
            DrawArrowHead(&expected.gc, x0, y0, x1, y1, 8, engine.get(), 0xF800);
        }
        EXPECT_EQ(drawn.Differences(expected), "");
        // This makes sure that a match is not one of two blank pictures. Rows that expect no line
        // are left out of it.
        if (!c.drawn.empty()) {
            EXPECT_GT(drawn.Count(0xF800), 0);
        }
    }
}

// The writer's sample card seen from its first roads, 50 units long and
// 1000 apart along y 2000, at 1 pixel per 5 units; the sample presentation's
// schematic: width 4, colours 16 and 20 at night, length 50, view scale
// 25000.
class SchematicCard : public Schematic {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the use case is registered and
        // released while the base is in place.
        Schematic::SetUp();
        MAPDATAREADER_RegisterUseCase(&probe_);
    }
    void TearDown() override
    {
        MAPDATAREADER_UnRegisterUseCase(probe_);
        Schematic::TearDown();
    }
    CMapDisplayEngine* LoadCard()
    {
        CMapDisplayEngine* engine = Load(MapPresentation());
        if (!engine) {
            return nullptr;
        }
        // The first four ids with a line record are collected. The test checks that there are four
        // before it uses them.
        for (int32_t id = 0; id < 64 && roads_.size() < 4; ++id) {
            if (Record(id)) {
                roads_.push_back(id);
            }
        }
        engine->m_nScaleFactor = 2000;
        // The view is 240 x 320 pixels at 5 units each, so 1200 x 1600 units. It begins 100 units
        // before the first road, which puts the second road at 1100 to 1150, still inside the
        // right edge.
        engine->m_rcView = {FirstX(roads_[0]) - 100, 1900 + 320 * 5, FirstX(roads_[0]) - 100 + 240 * 5, 1900};
        engine->m_rcDrawExtents = engine->m_rcView;
        engine->m_ViewSettings.m_nRotation = 0;
        return engine;
    }
    const uint8_t* Record(int32_t id)
    {
        uint8_t kind = 0;
        const uint8_t* record = nullptr;
        // Just records of kind 2 count, and anything else gives null. The pointer belongs to the
        // reader, so use it before another lookup is made.
        return MAPDATAREADER_GetObjectById(probe_, id, "roads", &kind, &record) == 1 && kind == 2 ? record
                                                                                                  : nullptr;
    }
    int32_t FirstX(int32_t id)
    {
        int32_t x = 0;
        const uint8_t* record = Record(id);
        // The first x lies past the 4-byte header and one 4-byte part entry, so offset 8 holds for
        // a road of one part. The record is not checked for null: pass ids from roads_. The copy
        // avoids reading an integer from an address that may not be aligned.
        std::memcpy(&x, record + 8, 4);
        return x;
    }

    int32_t probe_ = -1;
    std::vector<int32_t> roads_;
};

TEST_F(SchematicCard, JunctionsDrawTheirRoadsInTheCosmeticPenWithTheArrowUpToTheViewScale)
{
    CMapDisplayEngine* engine = LoadCard();
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(roads_.size(), 4u);
    const int32_t from = roads_[0];
    const int32_t to = roads_[1];
    const int32_t missing = 999999;
    // The arrow head limit is inclusive: scale 25000 still gets it, 25001 does not. A missing via
    // or leaving road costs just its own line, and the other roads of the junction are still
    // drawn.
    const struct {
        const char* what;
        SCHJUNINFO junction;
        int32_t scale;
        uint8_t night;
        std::vector<int32_t> whole;  // the via roads drawn whole
        bool leaving;                // the leaving road drawn
        bool arrow;
    } cases[] = {
        {"no shared end, at the view scale", {from, {}, to}, 25000, 0, {}, true, true},
        {"one unit above the view scale: no arrow head", {from, {}, to}, 25001, 0, {}, true, false},
        {"at night", {from, {}, to}, 1000, 1, {}, true, true},
        {"via roads whole, a missing one left out",
         {from, {roads_[2], missing, roads_[3]}, to},
         1000,
         0,
         {roads_[2], roads_[3]},
         true,
         true},
        {"the leaving road missing", {from, {roads_[2]}, missing}, 1000, 0, {roads_[2]}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine->m_nScale = c.scale;
        engine->m_ViewSettings.m_nNight = c.night;
        const uint16_t colour = static_cast<uint16_t>(Rgb(c.night ? 20 : 16));
        const std::vector<SCHJUNINFO> list = {c.junction};
        ASSERT_EQ(engine->SetSchJunInfo(&list), 1);
        Surface drawn(240, 320);
        // Raster mode, bitmap type and transparency get values that differ from those used while
        // drawing, so the checks below can tell that they were restored.
        gr_SetGMode(&drawn.gc, 2);
        drawn.gc.bitmapType = 9;
        drawn.gc.transparency = 0;
        // Each road copied out of the reader before the next lookup: a
        // reader that reuses the record's cell changes nothing drawn.
        reader_ReplaceOnNextQuery(true);
        engine->DrawSchJunInfo(&drawn.gc);
        // A count above 0 proves that the replacement really took place. Otherwise the comparison
        // would say nothing about the copying.
        EXPECT_GT(reader_ReplacedCount(), 0);
        // Switched off before the expected picture is drawn, since that one reads its records
        // straight from the reader.
        reader_ReplaceOnNextQuery(false);
        // The schematic pen stays; the rest comes back.
        EXPECT_EQ(drawn.gc.pixelSize, 4);
        EXPECT_EQ(drawn.gc.color, colour);
        EXPECT_EQ(drawn.gc.rasterMode, 2);
        EXPECT_EQ(drawn.gc.bitmapType, 9);
        EXPECT_EQ(drawn.gc.transparency, 0);
        // The lines are drawn with the brush, as the expected surface is, but the tool in the
        // context afterwards is the pen.
        EXPECT_EQ(drawn.gc.drawingTool, GR_TOOL_PEN);

        Surface expected(240, 320);
        gr_SetPixelSize(&expected.gc, 4);
        gr_SetDrawingTool(&expected.gc, GR_TOOL_BRUSH);
        gr_SetColor(&expected.gc, colour);
        gr_SetTranspAttr(&expected.gc, 1, 0);
        // Without a shared end: arriving back from its last point, the
        // leaving road on from its first.
        engine->DrawSchJunRoad(&expected.gc, Record(from), 50, 0, 0);
        for (const int32_t id : c.whole) {
            DrawShapeLine(&expected.gc, Record(id), engine, -1);
        }
        if (c.leaving) {
            engine->DrawSchJunRoad(&expected.gc, Record(to), 50, 1, c.arrow ? 1 : 0);
        }
        EXPECT_GT(expected.Count(colour), 0);
        EXPECT_EQ(drawn.Differences(expected), "");
    }
    // A missing arriving road: nothing of the junction.
    const std::vector<SCHJUNINFO> list = {{missing, {}, to}};
    engine->SetSchJunInfo(&list);
    Surface none(240, 320);
    engine->DrawSchJunInfo(&none.gc);
    // Every one of the 240 x 320 pixels must still be 0, the value of an untouched surface.
    EXPECT_EQ(none.Count(0), 240 * 320);
    // A null context must simply be accepted. There is no result to check, so returning normally
    // is the test.
    engine->DrawSchJunInfo(nullptr);
}

}  // namespace
}  // namespace rendertest

// The names of point and line objects: the width estimated from the font's
// cell, where a label goes on a point and along a line, the collision rule
// of the baselines, bracketed road numbers in their box, and every refusal.
#include "road/render/tests/draw_support.h"

#include "ui/fonts.h"

namespace rendertest {
namespace {

constexpr uint16_t kText = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;

// A 200 x 100 picture, one map unit a pixel, no font unless given.
struct Labels {
    Labels() : engine(ViewEngine({0, 99, 199, 0}, 10000)), surface(200, 100)
    {
        gr_SetColor(&surface.gc, kText);
    }
    int32_t Point(int32_t x, int32_t y, MYSTRING name, const char* theme = "pois")
    {
        const int32_t record[3] = {7, x, y};
        const int32_t favourite[2] = {x, y};
        const void* geometry = std::string(theme) == "Favourite" ? static_cast<const void*>(favourite) : record;
        return engine->DrawObjectName(&surface.gc, theme, 1, 7, name, geometry, &names, &starts, &ends);
    }
    int32_t Line(const std::vector<Points>& parts, MYSTRING& name)
    {
        const Shape shape = LineShape(parts);
        return engine->DrawObjectName(&surface.gc, "roads", 2, 7, name, shape.Bytes(), &names, &starts, &ends);
    }
    void Stored(POINT a, POINT b)
    {
        names.push_back("earlier");
        starts.push_back(a);
        ends.push_back(b);
    }

    std::unique_ptr<CMapDisplayEngine> engine;
    Surface surface;
    std::vector<MYSTRING> names;
    std::vector<POINT> starts;
    std::vector<POINT> ends;
};

void ExpectBaseline(const Labels& l, POINT s, POINT e)
{
    ASSERT_FALSE(l.starts.empty());
    EXPECT_EQ(l.starts.back().x, s.x);
    EXPECT_EQ(l.starts.back().y, s.y);
    EXPECT_EQ(l.ends.back().x, e.x);
    EXPECT_EQ(l.ends.back().y, e.y);
}

TEST(ObjectNames, APointLabelStartsACharacterRightOfThePointAndIsCentredOnIt)
{
    Labels l;
    // Without a font a character is 7 x 10: ten characters are estimated at
    // (7 + 10) x 10 / 2 = 85 pixels.
    EXPECT_EQ(l.Point(50, 40, "Via Gariba"), 1);
    ExpectBaseline(l, {57, 35}, {142, 35});
    EXPECT_EQ(l.names.back(), "Via Gariba");
    // A favourite's geometry holds its x and y first.
    EXPECT_EQ(l.Point(20, 80, "Home", "Favourite"), 1);
    ExpectBaseline(l, {27, 75}, {61, 75});
    // With a font, its cell.
    GrFont font{};
    fnt_INIT_Quillarex09x15(&font);
    l.surface.gc.font = &font;
    EXPECT_EQ(l.Point(20, 20, "Hotel"), 1);
    const int32_t w = (font.cellWidth + font.cellHeight) * 5 / 2;
    ExpectBaseline(l, {20 + font.cellWidth, 20 - font.cellHeight / 2}, {20 + font.cellWidth + w, 20 - font.cellHeight / 2});
    EXPECT_GT(l.surface.Count(kText), 0);
    EXPECT_EQ(l.surface.gc.transparency, 0);
    // An empty font slot (the program's 5 to 7) prints nothing.
    const GrFont empty{};
    l.surface.gc.font = &empty;
    const int32_t inked = l.surface.Count(kText);
    EXPECT_EQ(l.Point(120, 60, "Seewil"), 1);
    EXPECT_EQ(l.surface.Count(kText), inked);
}

TEST(ObjectNames, RefusalsLeaveTheListsAsTheyWere)
{
    Labels l;
    ASSERT_EQ(l.Point(50, 40, "Hotel Post"), 1);
    const size_t printed = l.names.size();
    MYSTRING name = "Rivalta";
    const int32_t record[3] = {0, 60, 60};
    const struct {
        const char* what;
        int32_t result;
    } cases[] = {
        {"a text printed before", l.Point(120, 80, "Hotel Post")},
        {"an empty text", l.Point(120, 80, "")},
        {"on the left edge", l.Point(0, 60, "Rivalta")},
        {"on the right edge", l.Point(200, 60, "Rivalta")},
        {"on the bottom edge", l.Point(60, 0, "Rivalta")},
        {"on the top edge", l.Point(60, 100, "Rivalta")},
        {"an area", l.engine->DrawObjectName(&l.surface.gc, "areas", 3, 1, name, record, &l.names, &l.starts,
                                             &l.ends)},
        {"no geometry",
         l.engine->DrawObjectName(&l.surface.gc, "pois", 1, 1, name, nullptr, &l.names, &l.starts, &l.ends)},
        {"no lists", l.engine->DrawObjectName(&l.surface.gc, "pois", 1, 1, name, record, nullptr, nullptr, nullptr)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, 0);
    }
    EXPECT_EQ(l.names.size(), printed);
    EXPECT_EQ(l.starts.size(), printed);
    EXPECT_EQ(l.ends.size(), printed);
    EXPECT_EQ(l.Point(1, 60, "Rivalta"), 1);
}

TEST(ObjectNames, ABaselineCollidesWhenAnEndOfItLiesOnOneBefore)
{
    // The stored baseline (10, 50)-(200, 50), 190 long; a candidate of 85
    // pixels from S = (x + 7, y - 5). An end lies on it when the truncated
    // distances to its ends add up to 190.
    const struct {
        const char* what;
        POINT point;
        int32_t printed;
    } cases[] = {
        {"its start on it", {43, 55}, 0},
        // 40.05 + 150.01 truncate to 190.
        {"two pixels above it", {43, 57}, 0},
        // 44.7 + 151.3 truncate to 195, and its end likewise clear.
        {"twenty pixels above it", {43, 75}, 1},
        {"its end on it", {1, 55}, 0},
        {"level with it past its end", {195, 55}, 1},
        {"well below it", {43, 20}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Labels l;
        l.Stored({10, 50}, {200, 50});
        EXPECT_EQ(l.Point(c.point.x, c.point.y, "Via Gariba"), c.printed);
    }
    // A candidate over a stored baseline without an end on it does not
    // collide.
    Labels l;
    l.Stored({100, 35}, {110, 35});
    EXPECT_EQ(l.Point(50, 40, "Via Gariba"), 1);
}

TEST(ObjectNames, ALineLabelGoesOnTheFirstSegmentItFitsLoweredByHalfACharacter)
{
    Labels l;
    MYSTRING name = "Via Gariba";  // 85 pixels
    // A short first segment, then one of 90, then a longer one.
    EXPECT_EQ(l.Line({{{10, 20}, {30, 20}, {120, 20}, {190, 90}}}, name), 1);
    // Middle (75, 15) after lowering by 5: half the width either side.
    ExpectBaseline(l, {33, 15}, {117, 15});
    EXPECT_EQ(name, "Via Gariba");

    // Nothing fits: the longest if it is at least half the width.
    Labels fallback;
    MYSTRING short1 = "Via Gariba";
    EXPECT_EQ(fallback.Line({{{10, 50}, {40, 50}, {90, 50}, {100, 50}}}, short1), 1);
    ExpectBaseline(fallback, {23, 45}, {107, 45});
    Labels tooShort;
    MYSTRING short2 = "Via Gariba";
    EXPECT_EQ(tooShort.Line({{{10, 50}, {50, 50}, {80, 50}}}, short2), 0);
    // The last segment examined collided: no fallback.
    Labels collided;
    collided.Stored({0, 45}, {199, 45});
    MYSTRING short3 = "Via Gariba";
    EXPECT_EQ(collided.Line({{{10, 30}, {60, 30}}, {{10, 50}, {20, 50}}}, short3), 0);
    // Segments whose middle leaves the picture are skipped.
    Labels outside;
    MYSTRING far = "Via Gariba";
    EXPECT_EQ(outside.Line({{{-300, 50}, {-100, 50}}}, far), 0);
}

TEST(ObjectNames, EachPartIsExaminedOverItsOwnSegments)
{
    // Between the parts lies 135 pixels: never a candidate.
    Labels l;
    MYSTRING name = "Via";  // (7 + 10) x 3 / 2 = 25 pixels
    EXPECT_EQ(l.Line({{{10, 50}, {15, 50}}, {{150, 50}, {155, 50}}}, name), 0);
    // The second part fits.
    EXPECT_EQ(l.Line({{{10, 50}, {15, 50}}, {{100, 50}, {160, 50}}}, name), 1);
    ExpectBaseline(l, {118, 45}, {142, 45});
}

TEST(ObjectNames, ABracketedNumberOfALineIsPrintedAloneInABox)
{
    // "Main Street [A7]": "[" at 12, "]" at 15; estimated over 15 - 12 = 3
    // characters (25 pixels), the box 7 x 3 wide.
    Labels l;
    MYSTRING name = "Main Street [A7]";
    EXPECT_EQ(l.Line({{{10, 50}, {110, 50}}}, name), 1);
    EXPECT_EQ(name, "A7");
    EXPECT_EQ(l.names.back(), "A7");
    ExpectBaseline(l, {48, 45}, {69, 45});
    // The box from (S.x - 2, S.y + 1), 23 x 12, white inside a frame of
    // the text colour.
    EXPECT_EQ(l.surface.At(52, 50), kWhite);
    EXPECT_EQ(l.surface.At(46, 46), kText);
    EXPECT_EQ(l.surface.At(45, 46), 0);
    EXPECT_EQ(l.surface.gc.pixelSize, 1);
    EXPECT_EQ(l.surface.gc.drawingTool, GR_TOOL_PEN);

    // Printed by the fallback, the frame is black.
    Labels fallback;
    MYSTRING number = "Main Street [A7]";
    EXPECT_EQ(fallback.Line({{{10, 50}, {30, 50}}}, number), 1);
    EXPECT_EQ(number, "A7");
    EXPECT_EQ(fallback.surface.At(15, 50), kWhite);
    EXPECT_EQ(fallback.surface.At(11, 46), 0);
    EXPECT_EQ(fallback.surface.Count(kText), 0);

    const struct {
        const char* what;
        MYSTRING name;
        int32_t width;
    } plain[] = {
        // A point object prints the whole text, estimated by the brackets.
        {"a point", "Main Street [A7]", -1},
        {"a leading bracket", "[A7] Main Street", 136},
        {"the brackets the wrong way round", "Road ]x[ y", 85},
    };
    for (const auto& c : plain) {
        SCOPED_TRACE(c.what);
        Labels p;
        if (c.width < 0) {
            EXPECT_EQ(p.Point(20, 50, c.name), 1);
            EXPECT_EQ(p.names.back(), c.name);
            ExpectBaseline(p, {27, 45}, {52, 45});
            continue;
        }
        MYSTRING text = c.name;
        EXPECT_EQ(p.Line({{{5, 50}, {195, 50}}}, text), 1);
        EXPECT_EQ(text, c.name);
        EXPECT_EQ(p.ends.back().x - p.starts.back().x, c.width / 2 * 2);
        EXPECT_EQ(p.surface.Count(kWhite), 0);
    }
}

}  // namespace
}  // namespace rendertest

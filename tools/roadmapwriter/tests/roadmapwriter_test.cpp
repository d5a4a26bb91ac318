// The road-map writer: the header and index bytes of the format, the cells
// an object lands in, the numbering, the descriptions it refuses, and the
// text description.
#include "tools/roadmapwriter/roadmapwriter.h"

#include <gtest/gtest.h>

namespace {

using namespace roadmapwriter;

int64_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

Theme Grid(uint8_t kind, int32_t cols, int32_t rows)
{
    Theme t;
    t.kind = kind;
    t.left = -500;
    t.bottom = 1000;
    t.right = t.left + cols * 100;
    t.top = t.bottom + rows * 100;
    t.blockSize = 100;
    t.layers = {{11, 12}, {21}};
    return t;
}

Object Line(int32_t id, uint8_t code, Part points)
{
    Object o;
    o.id = id;
    o.code = code;
    o.parts = {std::move(points)};
    return o;
}

TEST(RoadMapWriter, HeaderIndexAndTrailerBytes)
{
    Theme t = Grid(kLines, 3, 2);
    t.projection = "UTM";
    t.mode = 2;
    t.scale = 3;
    t.compressed = true;
    // From their blocks' origins in multiples of 3: (3, 3) then (1, 1) x 3;
    // (3, 3) then (2, 1) x 3.
    t.objects = {Line(1, 11, {{-497, 1003}, {-494, 1006}}), Line(2, 21, {{-397, 1103}, {-391, 1106}})};
    Files files;
    std::string error;
    ASSERT_TRUE(BuildFiles(t, {}, &files, &error)) << error;
    const std::vector<uint8_t>& img = files.img;
    EXPECT_EQ(img[0], 2);                // index version
    EXPECT_EQ(le32(img, 5), 100);        // block size
    EXPECT_EQ(img[9], 1);                // compressed
    EXPECT_EQ(img[10], kLines);          // kind
    EXPECT_EQ(le32(img, 11), -500);      // left
    EXPECT_EQ(le32(img, 15), 1000);      // bottom
    EXPECT_EQ(le32(img, 19), -200);      // right
    EXPECT_EQ(le32(img, 23), 1200);      // top
    EXPECT_EQ(le32(img, 27), 6);         // blocks
    EXPECT_EQ(img[31], 2);               // layers
    EXPECT_EQ(le32(img, 32), 2);         // objects
    EXPECT_EQ(img[36], 3);               // projection name length
    EXPECT_EQ(std::string(img.begin() + 37, img.begin() + 40), "UTM");
    EXPECT_EQ(img[40], 2);               // mode
    EXPECT_EQ(img[41], 3);               // scale
    const size_t h = 42;
    EXPECT_EQ(le32(img, img.size() - 20), static_cast<int64_t>(h));
    const std::vector<uint8_t> lists = {2, 11, 12, 1, 21};
    EXPECT_TRUE(std::equal(lists.begin(), lists.end(), img.begin() + h));
    // Offsets of 12 cells, then their unpacked sizes; records in cell order,
    // empty cells of size 0; the last record ends at the data end.
    const size_t index = h + lists.size();
    const int64_t dataStart = static_cast<int64_t>(index) + 2 * 4 * 12;
    EXPECT_EQ(le32(img, index), dataStart);
    EXPECT_GT(le32(img, index + 4), dataStart);  // cell 2: block 1, layer 2, empty
    EXPECT_EQ(le32(img, index + 4), le32(img, index + 8));
    EXPECT_GT(le32(img, index + 4 * 12), 0);     // cell 1's unpacked size
    EXPECT_EQ(le32(img, index + 4 * 13), 0);
    EXPECT_EQ(le32(img, 1), static_cast<int64_t>(img.size()) - 24);
    // The .cif: the largest id so far per cell.
    ASSERT_EQ(files.cif.size(), 4u * 12);
    for (size_t c = 0; c < 12; ++c) {
        EXPECT_EQ(le32(files.cif, 4 * c), c < 9 ? 1 : 2) << c;
    }
    // The .cwt: a byte, the count N + 1, the entries, the lists.
    EXPECT_EQ(le32(files.cwt, 1), 7);
    EXPECT_EQ(files.cwt.size(), 5u + 4 * 7);
}

TEST(RoadMapWriter, CellsAnObjectLandsIn)
{
    const Theme t = Grid(kLines, 3, 2);
    struct {
        Part points;
        uint8_t code;
        int32_t own;
        std::vector<int32_t> extra;
    } const cases[] = {
        {{{-450, 1050}, {-420, 1060}}, 11, 1, {}},
        // A point on an inner grid line belongs to the lower block; a line
        // along it meets the blocks on both sides.
        {{{-400, 1050}, {-400, 1060}}, 11, 1, {3}},
        {{{-450, 1050}, {-250, 1150}}, 21, 2, {4, 10, 12}},
        {{{-210, 1190}, {-210, 1190}}, 12, 11, {}},
        {{{-500, 1000}}, 12, 1, {}},
    };
    for (const auto& c : cases) {
        int32_t own = 0;
        std::vector<int32_t> extra;
        std::string error;
        ASSERT_TRUE(CellsOf(t, Line(1, c.code, c.points), &own, &extra, &error)) << error;
        EXPECT_EQ(own, c.own) << c.points[0].x;
        EXPECT_EQ(extra, c.extra) << c.points[0].x;
    }
    int32_t own = 0;
    std::vector<int32_t> extra;
    std::string error;
    EXPECT_FALSE(CellsOf(t, Line(1, 11, {{-501, 1050}}), &own, &extra, &error));
    EXPECT_FALSE(CellsOf(t, Line(1, 99, {{-450, 1050}}), &own, &extra, &error));

    // A polygon is listed by every cell of its layer it meets, also one
    // whose block lies inside it.
    Theme areas = Grid(kPolygons, 3, 3);
    areas.mode = 5;
    Object ring;
    ring.code = 21;
    ring.parts = {{{-495, 1005}, {-205, 1005}, {-205, 1295}, {-495, 1295}}};
    ASSERT_TRUE(CellsOf(areas, ring, &own, &extra, &error)) << error;
    EXPECT_EQ(own, 2);
    EXPECT_EQ(extra, (std::vector<int32_t>{2, 4, 6, 8, 10, 12, 14, 16, 18}));
}

TEST(RoadMapWriter, NumbersByCellThenCodeOrder)
{
    Theme t = Grid(kLines, 2, 1);
    t.objects = {Line(0, 12, {{-350, 1050}, {-340, 1050}}), Line(0, 21, {{-450, 1050}, {-440, 1050}}),
                 Line(0, 12, {{-450, 1050}, {-440, 1050}}), Line(0, 11, {{-450, 1060}, {-440, 1060}}),
                 Line(0, 12, {{-460, 1050}, {-440, 1050}})};
    std::string error;
    ASSERT_TRUE(NumberObjects(t, &error)) << error;
    std::vector<int32_t> ids;
    for (const Object& o : t.objects) {
        ids.push_back(o.id);
    }
    // Cell 1: code 11 (id 1), code 12 (ids 2, 3, in description order);
    // cell 2 (layer 2 of block 1): id 4; cell 3: id 5.
    EXPECT_EQ(ids, (std::vector<int32_t>{5, 4, 2, 1, 3}));
    Files files;
    EXPECT_TRUE(BuildFiles(t, {}, &files, &error)) << error;
}

TEST(RoadMapWriter, NumbersRoadsByBlockThenLinkClass)
{
    // Block 1: a road of class 1 before one of class 0 under code 11, one
    // of class 2 under code 12; block 2: class 0 after block 1's class 2.
    Theme t = Grid(kLines, 2, 1);
    t.objects = {Line(0, 11, {{-450, 1050}, {-440, 1050}}), Line(0, 12, {{-450, 1060}, {-440, 1060}}),
                 Line(0, 11, {{-450, 1070}, {-440, 1070}}), Line(0, 11, {{-350, 1050}, {-340, 1050}})};
    for (const auto& [i, linkClass] : {std::pair{0, 1}, {1, 2}, {2, 0}, {3, 0}}) {
        t.objects[static_cast<size_t>(i)].linkClass = static_cast<int8_t>(linkClass);
    }
    std::string error;
    ASSERT_TRUE(NumberObjects(t, &error)) << error;
    std::vector<int32_t> ids;
    for (const Object& o : t.objects) {
        ids.push_back(o.id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 3, 1, 4}));
    Files files;
    EXPECT_TRUE(BuildFiles(t, {}, &files, &error)) << error;

    // Ids the format takes but that put a lower class after a higher one
    // in the same block are refused: here code 12 holds class 0 behind
    // code 11's class 1.
    Theme codes = t;
    codes.objects[1].linkClass = 0;
    codes.objects[2].linkClass = 1;
    codes.objects[0].linkClass = 1;
    ASSERT_TRUE(NumberObjects(codes, &error)) << error;
    EXPECT_FALSE(BuildFiles(codes, {}, &files, &error));
    EXPECT_NE(error.find("link class 0 follows one of class 1"), std::string::npos) << error;
    // Objects without a class are not roads of the network.
    codes.objects[1].linkClass = -1;
    EXPECT_TRUE(BuildFiles(codes, {}, &files, &error)) << error;

    Theme text;
    ASSERT_TRUE(ParseDescription("kind 2\nextent 0 0 100 100\nblocksize 100\nlayer 11\n"
                                 "object 1 11 class=5 : 5,5 6,6\n",
                                 &text, nullptr, &error))
        << error;
    EXPECT_EQ(text.objects[0].linkClass, 5);
    EXPECT_FALSE(ParseDescription("object 1 11 class=6 : 5,5 6,6\n", &text, nullptr, &error));
}

TEST(RoadMapWriter, RefusesWhatTheFormatCannotHold)
{
    const auto refused = [](const Theme& t) {
        Files files;
        std::string error;
        const bool built = BuildFiles(t, {}, &files, &error);
        return !built && !error.empty();
    };
    Theme t = Grid(kLines, 2, 1);
    t.objects = {Line(1, 11, {{-450, 1050}, {-440, 1050}}), Line(2, 12, {{-450, 1050}, {-440, 1050}}),
                 Line(3, 11, {{-350, 1050}, {-340, 1050}})};
    EXPECT_FALSE(refused(t));
    Theme swapped = t;
    std::swap(swapped.objects[0].id, swapped.objects[1].id);  // codes out of layer order
    EXPECT_TRUE(refused(swapped));
    Theme gap = t;
    gap.objects[1].id = 4;  // not one range
    gap.objects[2].id = 5;
    EXPECT_TRUE(refused(gap));
    Theme descending = t;
    descending.objects[2].id = 0;  // below 1
    EXPECT_TRUE(refused(descending));
    Theme backwards = t;
    backwards.objects[0].id = 2;
    backwards.objects[1].id = 3;
    backwards.objects[2].id = 1;  // a later cell below an earlier one
    EXPECT_TRUE(refused(backwards));
    Theme twice = t;
    twice.layers = {{11, 12}, {12}};
    EXPECT_TRUE(refused(twice));
    Theme step = t;
    step.mode = 4;
    step.objects[0].parts[0][1].x = -442;  // a delta of 8
    EXPECT_TRUE(refused(step));
    Theme scaled = t;
    scaled.scale = 2;
    scaled.objects[0].parts[0][1].x = -439;  // not a multiple of the scale
    EXPECT_TRUE(refused(scaled));
    Theme attribute = t;
    attribute.objects[0].attribute = 4;
    EXPECT_TRUE(refused(attribute));
    Theme points = t;
    points.kind = kPoints;
    EXPECT_TRUE(refused(points));  // points of two
    Theme areas = Grid(kPolygons, 2, 1);
    Object open;
    open.id = 1;
    open.code = 11;
    open.closed = false;
    open.parts = {{{-450, 1050}, {-440, 1050}, {-440, 1060}}};
    areas.objects = {open};
    EXPECT_TRUE(refused(areas));
    areas.mode = 5;
    EXPECT_FALSE(refused(areas));
    areas.objects[0].id = 2;  // polygons run from 1
    EXPECT_TRUE(refused(areas));
}

TEST(RoadMapWriter, TextDescriptions)
{
    const std::string text = "# a test theme\n"
                             "kind 2\nextent -500 1000 -300 1100\nblocksize 100\nlayer 11 12\nlayer 21\n"
                             "mode 2\nscale 1\ncompressed 1\nindex 1\nprojection UTM\n"
                             "object 0 11 attribute=2 cities=4,5 : -450,1050 -445,1052 | -440,1050\n"
                             "object 0 21 : -350,1050 -344,1051\n"
                             "damage Truncate 7 3 polygon\n";
    Theme t;
    std::vector<Damage> damages;
    std::string error;
    ASSERT_TRUE(ParseDescription(text, &t, &damages, &error)) << error;
    EXPECT_EQ(t.kind, kLines);
    EXPECT_EQ(t.left, -500);
    EXPECT_EQ(t.top, 1100);
    EXPECT_EQ(t.layers, (std::vector<std::vector<uint8_t>>{{11, 12}, {21}}));
    EXPECT_TRUE(t.compressed);
    EXPECT_EQ(t.indexVersion, 1);
    EXPECT_EQ(t.projection, "UTM");
    ASSERT_EQ(t.objects.size(), 2u);
    EXPECT_EQ(t.objects[0].attribute, 2);
    EXPECT_EQ(t.objects[0].cities, (std::vector<uint16_t>{4, 5}));
    ASSERT_EQ(t.objects[0].parts.size(), 2u);
    EXPECT_EQ(t.objects[0].parts[1][0].x, -440);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0].kind, DamageKind::Truncate);
    EXPECT_EQ(damages[0].value, 7);
    EXPECT_EQ(damages[0].target, 3);
    EXPECT_TRUE(damages[0].polygon);
    ASSERT_TRUE(NumberObjects(t, &error)) << error;
    Files files;
    EXPECT_TRUE(BuildFiles(t, damages, &files, &error)) << error;

    for (const char* bad : {"kind\n", "extent 1 2 3\n", "layer 300\n", "object 1\n", "object 1 11 : 5\n",
                            "object 1 11 colour=3 : 5,5\n", "damage Nothing\n", "wobble 3\n"}) {
        Theme u;
        EXPECT_FALSE(ParseDescription(bad, &u, nullptr, &error)) << bad;
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
}

}  // namespace

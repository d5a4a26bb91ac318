// Link shapes from the road network's ".pts" file and from a callback.
#include "road/navigator/tests/loggen/loggen_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::vector<Shape> kLinks = {
    {{0, 0}, {10, 0}},
    {{10, 0}, {10, 5}, {20, 5}},
    {{20, 5}, {-3, -7}, {40, 9}, {41, 9}, {-2000000000, 2000000000}},
};

// A generator reading the file of the network path, opened as a generation
// opens it.
struct Reader {
    explicit Reader(const std::string& path)
    {
        g.SetParameters(8, 0, 0, 0, 30, "$GPRMC", "*07", path.c_str());
        opened = g.OpenShapes();
    }
    ~Reader() { g.CloseShapes(); }
    Shape Read(int32_t link, Shape before = {})
    {
        Shape shape = before;
        EXPECT_EQ(g.GetLinkShape(link, &shape), 1);
        return shape;
    }
    CLogGenerator g;
    bool opened = false;
};

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    if (bytes.size() < at + 4) {
        bytes.resize(at + 4);
    }
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
}

TEST_F(LogGeneratorTest, ShapesOfASoundFile)
{
    const ShapeFile file(kLinks);
    Reader r(file.netPath());
    ASSERT_TRUE(r.opened);
    for (size_t k = 0; k < kLinks.size(); ++k) {
        EXPECT_EQ(r.Read(static_cast<int32_t>(k + 1)), kLinks[k]) << "link " << k + 1;
    }
    // Link 0 has an empty range; negative ids and entries past the file
    // give empty shapes whatever the vector held.
    const Shape held = {{5, 5}};
    for (int32_t link : {0, -1, -2147483647 - 1, 1000, 2147483647}) {
        EXPECT_TRUE(r.Read(link, held).empty()) << link;
    }
    // Closed: the vector as it was.
    r.g.CloseShapes();
    EXPECT_EQ(r.Read(1, held), held);
}

// Entries 100 and 124 bound three points from byte 100; a link whose two
// entries are 0 has no shape and leaves the vector as it was.
TEST_F(LogGeneratorTest, ShapeFileEntries)
{
    ShapeFile file(kLinks);
    std::vector<uint8_t> bytes;
    put32(bytes, 12, 100);
    put32(bytes, 16, 124);
    for (uint32_t i = 0; i < 6; ++i) {
        put32(bytes, 100 + 4 * i, 1000 + i);
    }
    put32(bytes, 124, 0xFFFFFFFF);  // the next link's point, not read
    file.Rewrite(bytes);
    Reader r(file.netPath());
    ASSERT_TRUE(r.opened);
    EXPECT_EQ(r.Read(3), (Shape{{1000, 1001}, {1002, 1003}, {1004, 1005}}));
    const Shape held = {{5, 5}, {6, 6}};
    EXPECT_EQ(r.Read(1, held), held);
    // Entries that point into the table itself, at the entry pair.
    EXPECT_TRUE(r.Read(2, held).empty());
}

// Damaged files give empty shapes, never points from outside the file.
TEST_F(LogGeneratorTest, ShapesOfDamagedFiles)
{
    struct Case {
        const char* what;
        roadnet::Damage damage;
        std::vector<bool> sound;  // per link
    };
    const Case cases[] = {
        {"every link ending before it starts", roadnet::Damage::PtsReversed, {false, false, false}},
        {"end offsets past the file", roadnet::Damage::PtsBeyondEnd, {false, false, false}},
        {"cut inside the points", roadnet::Damage::PtsTruncated, {true, true, false}},
    };
    for (const Case& c : cases) {
        const ShapeFile file(kLinks, c.damage);
        Reader r(file.netPath());
        ASSERT_TRUE(r.opened);
        for (size_t k = 0; k < kLinks.size(); ++k) {
            EXPECT_EQ(r.Read(static_cast<int32_t>(k + 1)), c.sound[k] ? kLinks[k] : Shape{})
                << c.what << " link " << k + 1;
        }
    }
    // Cut inside the table: the second entry of link 1 is gone.
    ShapeFile file(kLinks);
    std::vector<uint8_t> cut = file.bytes();
    cut.resize(7);
    file.Rewrite(cut);
    Reader r(file.netPath());
    ASSERT_TRUE(r.opened);
    EXPECT_TRUE(r.Read(1).empty());
    EXPECT_TRUE(r.Read(0).empty());
}

// A shape of more than 32767 points is refused whole (its count cut to 16
// bits would read 3 points, or a negative number).
TEST_F(LogGeneratorTest, ShapeCountsPast16Bits)
{
    const auto line = [](int32_t points) {
        Shape s;
        for (int32_t i = 0; i < points; ++i) {
            s.push_back({i, 0});
        }
        return s;
    };
    const ShapeFile file({line(32767), line(40000), line(65539)});
    Reader r(file.netPath());
    ASSERT_TRUE(r.opened);
    EXPECT_EQ(r.Read(1).size(), 32767u);
    EXPECT_TRUE(r.Read(2).empty());
    EXPECT_TRUE(r.Read(3).empty());
}

TEST_F(LogGeneratorTest, ShapeFileName)
{
    const ShapeFile file(kLinks);
    const std::string net = file.netPath();
    // The last three characters, whatever they are, become "pts".
    EXPECT_TRUE(Reader(net).opened);
    EXPECT_TRUE(Reader(net.substr(0, net.size() - 3) + "xyz").opened);
    EXPECT_FALSE(Reader(net.substr(0, net.size() - 4) + "_net").opened);
    EXPECT_FALSE(Reader("ab").opened);
    EXPECT_FALSE(Reader("").opened);
    // A file missing at one generation is read at the next.
    LogTempDir dir;
    const std::string late = dir / "late.net";
    Reader r(late);
    EXPECT_FALSE(r.opened);
    std::filesystem::copy_file(net.substr(0, net.size() - 3) + "pts", dir / "late.pts");
    ASSERT_TRUE(r.g.OpenShapes());
    EXPECT_EQ(r.Read(2), kLinks[1]);
}

TEST_F(LogGeneratorTest, ShapesFromTheCallback)
{
    CLogGenerator g;
    g.SetShapeProvider(loggen_ShapeCallback);
    loggen_Shapes()[7] = kLinks[2];
    loggen_Shapes()[8] = {};
    EXPECT_TRUE(g.OpenShapes()) << "no file needed";
    Shape shape = {{1, 1}};
    g.GetLinkShape(7, &shape);
    EXPECT_EQ(shape, kLinks[2]);
    g.GetLinkShape(8, &shape);
    EXPECT_TRUE(shape.empty());
    shape = {{1, 1}};
    g.GetLinkShape(9, &shape);
    EXPECT_TRUE(shape.empty());
    EXPECT_EQ(loggen_ShapeRequests(), (std::vector<int32_t>{7, 8, 9}));
}

}  // namespace

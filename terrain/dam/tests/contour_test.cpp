// Contour lines and height profiles on terrain whose lines and heights are
// known: a plane (straight lines) and a cone (circles), drawn through the
// library's entry point as the chart asks for them; the band and line
// passes on small images; the requests the library refuses; profiles at
// grid nodes and between them, across many tiles and a tile that will not
// load. One drawing is compared with a reference PNG
// (K5_UPDATE_REFERENCES=1 rewrites it).
#include "terrain/dam/dam_lib.h"
#include "terrain/dam/dam_texture.h"
#include "terrain/dam/tests/dam_fixture.h"
#include "ui/tests/reference_compare.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace terrainwriter;

namespace {

constexpr uint16_t kBackground = 0x1234;
constexpr uint16_t kLine = 0xF800;

Grid Cone(int32_t size, double centreX, double centreY, double top, double slope)
{
    Grid g;
    g.size = size;
    g.heights.resize(static_cast<size_t>(size) * size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const double r = std::hypot(x - centreX, y - centreY);
            g.heights[static_cast<size_t>(y) * size + x] = static_cast<int32_t>(std::lround((top - slope * r) * 8));
        }
    }
    return g;
}

// A line image and its band image.
struct Images {
    std::vector<uint16_t> line;
    std::vector<uint16_t> band;
    DamImage lines{};
    DamImage bands{};

    Images(int32_t w, int32_t h)
        : line(static_cast<size_t>(w) * h, kBackground), band(static_cast<size_t>(w + 1) * (h + 1), 0)
    {
        lines = {0, w, h, reinterpret_cast<uint8_t*>(line.data()), 2};
        bands = {0, w + 1, h + 1, reinterpret_cast<uint8_t*>(band.data()), 2};
    }
    bool On(int32_t x, int32_t y) const { return line[static_cast<size_t>(y) * lines.width + x] != kBackground; }
};

class ContourTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(InitDamLib(786432, nullptr, 300, 4096, nullptr), 1); }
    void TearDown() override { ShutDownDamLib(); }

    // Tiles across x down of the grids (one grid a tile, step 1 m, origin at
    // the world's 0), opened.
    void OpenGrid(const std::vector<Grid>& grids, int32_t across, int32_t step = 1)
    {
        DatasetContent d;
        const int32_t cells = (grids[0].size - 1) * step;
        const int32_t down = static_cast<int32_t>(grids.size()) / across;
        d.world = {0, 0, double(cells * across), double(cells * down)};
        for (size_t k = 0; k < grids.size(); ++k) {
            const int32_t i = static_cast<int32_t>(k) % across, j = static_cast<int32_t>(k) / across;
            TileOptions o;
            o.gridStepMetres = step;
            o.x0 = i * cells;
            o.y0 = j * cells;
            const TileContent tile = BuildTile(grids[k], o);
            DatasetTile t;
            t.name = "t" + std::to_string(k);
            t.rect = {double(i * cells), double(j * cells), double((i + 1) * cells), double((j + 1) * cells)};
            t.gridStep = step;
            t.gridSize = static_cast<uint16_t>(grids[k].size);
            t.stageCount = static_cast<uint16_t>(tile.stages.size());
            d.tiles.push_back(t);
            folder_.Write(t.name + ".dam", WriteTile(tile));
        }
        ASSERT_EQ(OpenDataset(folder_.Write("grid.dds", WriteDataset(d)).c_str()), 1);
    }

    DamFolder folder_;
};

// A band sample sits at its pixel's top left corner and a line pixel is the
// last sample on the lower side, so the true line lies within 1 px of it;
// where a smaller working grid is spread over the image by nearest
// sampling, within one grid cell (1.17 px for 300 px over 256 cells).
// Every true line is drawn in every row.
TEST_F(ContourTest, ThePlanesLinesAreStraightAndComplete)
{
    // h = 0.5 x metres: lines every 20 m at 10 m, over 128 m.
    OpenGrid({Plane(129, 4, 0, 0)}, 1);
    const std::pair<int32_t, double> sides[] = {{128, 1.0}, {300, 301.0 / 257.0}, {512, 1.0}};
    for (const auto& [side, tolerance] : sides) {
        SCOPED_TRACE(side);
        Images im(side, side);
        const DcViewRect rect{0, 0, 128, 128};
        const float interval = 10.0f;
        ASSERT_EQ(GetContourLines(&rect, &im.lines, 1, &interval, &kLine, nullptr, 0, &im.bands), 0);
        const double px = 128.0 / side;
        // In pixels, from the sample's place to the nearest line.
        const auto off = [&](int32_t x) {
            const double at = x * px;
            return std::fabs(at - std::round(at / 20.0) * 20.0) / px;
        };
        int stray = 0, missing = 0;
        for (int32_t y = 0; y < side; ++y) {
            for (int32_t x = 0; x < side; ++x) {
                stray += im.On(x, y) && off(x) > tolerance + 1e-9;
            }
            for (double line = 20; line < 128; line += 20) {
                bool found = false;
                for (int32_t x = 0; x < side && !found; ++x) {
                    found = im.On(x, y) && std::fabs(x * px - line) / px <= tolerance + 1e-9;
                }
                missing += !found;
            }
        }
        EXPECT_EQ(stray, 0);
        EXPECT_EQ(missing, 0);
    }
    EXPECT_EQ(GetLoadedTiles(nullptr, 0), 0);  // the request's tile released
}

TEST_F(ContourTest, TheConesLinesAreCircles)
{
    // 60 m high, falling 0.5 m a metre from (64, 64): circles every 10 m of
    // radius at a 5 m interval.
    OpenGrid({Cone(129, 64, 64, 60, 0.5)}, 1);
    constexpr int32_t kSide = 256;
    Images im(kSide, kSide);
    const DcViewRect rect{0, 0, 128, 128};
    const float interval = 5.0f;
    ASSERT_EQ(GetContourLines(&rect, &im.lines, 1, &interval, &kLine, nullptr, 0, nullptr), 0);
    const double px = 128.0 / kSide;
    // Heights stored in 1/8 m move a line on this slope by up to 1/4 m.
    const double kQuantum = 0.25 / px;
    int stray = 0, drawn = 0;
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            if (!im.On(x, y)) {
                continue;
            }
            ++drawn;
            // Image row 0 is the top (north).
            const double r = std::hypot(x * px - 64, 128 - y * px - 64);
            const double nearest = std::round(r / 10.0) * 10.0;
            stray += r > 3 && std::fabs(r - nearest) / px > 1.0 + kQuantum;
        }
    }
    EXPECT_EQ(stray, 0);
    // Each circle within the image is met along the row and the column
    // through the centre, on both sides.
    int missing = 0;
    for (double radius = 10; radius <= 60; radius += 10) {
        for (int sideSign : {-1, 1}) {
            bool row = false, column = false;
            const int32_t centre = kSide / 2;
            const int32_t want = centre + static_cast<int32_t>(sideSign * radius / px);
            for (int32_t k = want - 3; k <= want + 3; ++k) {
                for (int32_t off : {-1, 0}) {
                    row = row || (k >= 0 && k < kSide && im.On(k, centre + off));
                    column = column || (k >= 0 && k < kSide && im.On(centre + off, k));
                }
            }
            missing += !row + !column;
        }
    }
    EXPECT_EQ(missing, 0);
    // The six whole circles, at least a pixel a pixel of their radius.
    EXPECT_GT(drawn, static_cast<int>(2 * 3.14 * (10 + 20 + 30 + 40 + 50 + 60) / px));
}

TEST_F(ContourTest, RequestsThatDoNotMatch)
{
    OpenGrid({Plane(17, 8, 0, 0)}, 1);
    const float interval = 1.0f;
    const DcViewRect rect{0, 0, 16, 16};
    Images good(16, 16);
    Images wide(17, 16);
    Images tiny(2, 2);
    DamImage oneByte = good.bands;
    oneByte.bytesPerPixel = 1;
    DamImage oneByteWrong = wide.bands;
    oneByteWrong.bytesPerPixel = 1;
    struct Case {
        const char* name;
        DcViewRect rect;
        DamImage* lines;
        DamImage* bands;
        int32_t result;
    };
    const Case cases[] = {
        {"band of the wrong size", rect, &good.lines, &wide.bands, -24},
        {"one byte a sample", rect, &good.lines, &oneByte, -25},
        {"one byte and the wrong size", rect, &good.lines, &oneByteWrong, -25},
        {"aspect off by two pixels", {0, 0, 16, 14}, &good.lines, &good.bands, -9},
        // 7 m over 2 pixels: a working cell of 7 grid cells.
        {"cell not a power of two", {0, 0, 7, 7}, &tiny.lines, nullptr, -9},
        {"no tile there", {100, 100, 116, 116}, &good.lines, &good.bands, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(good.line.begin(), good.line.end(), kBackground);
        EXPECT_EQ(GetContourLines(&c.rect, c.lines, 1, &interval, &kLine, nullptr, 0, c.bands), c.result);
        EXPECT_EQ(good.line, std::vector<uint16_t>(good.line.size(), kBackground));
    }
    const float zero = 0.0f;
    EXPECT_EQ(GetContourLines(&rect, &good.lines, 1, &zero, &kLine, nullptr, 0, nullptr), -9);
    // A grid step that is not positive and finite, or so fine that the
    // working grid would not fit the band image.
    for (double step : {0.0, -1.0, std::nan(""), 1e-3}) {
        SCOPED_TRACE(step);
        gDatasetMgr.tiles[0].gridStep = step;
        EXPECT_EQ(GetContourLines(&rect, &good.lines, 1, &interval, &kLine, nullptr, 0, &good.bands), -9);
        EXPECT_EQ(good.line, std::vector<uint16_t>(good.line.size(), kBackground));
    }
}

TEST_F(ContourTest, TilesTheViewLoadedStayLoaded)
{
    OpenGrid({Plane(17, 8, 0, 0), Plane(17, 8, 0, 128)}, 2);
    ASSERT_EQ(LoadTile(1), 1);
    Images im(32, 16);
    const DcViewRect rect{0, 0, 32, 16};
    const float interval = 2.0f;
    ASSERT_EQ(GetContourLines(&rect, &im.lines, 1, &interval, &kLine, nullptr, 0, nullptr), 0);
    EXPECT_EQ(GetTileStatus(0), 0);
    EXPECT_EQ(GetTileStatus(1), 1);
    // Its file gone, a tile the request must load ends it with -2.
    std::filesystem::remove(folder_.Path("t0.dam"));
    EXPECT_EQ(GetContourLines(&rect, &im.lines, 1, &interval, &kLine, nullptr, 0, nullptr), -2);
    EXPECT_EQ(GetTileStatus(1), 1);
}

TEST(ContourBands, TrianglesAndLinePasses)
{
    std::vector<uint16_t> pixels(8 * 8, 0);
    DamImage bands{0, 8, 8, reinterpret_cast<uint8_t*>(pixels.data()), 2};
    const auto at = [&](int x, int y) { return static_cast<int16_t>(pixels[static_cast<size_t>(y * 8 + x)]); };
    // Legs of 1: exactly the three vertices (band = z / 8 at 1 m).
    std::fill(pixels.begin(), pixels.end(), 0x8080);
    const int32_t unit[9] = {2, 2, 8, 3, 2, 16, 2, 3, 24};
    DamTexture_DrawContourBandsRect(&bands, unit, 3, 1.0f);
    int written = 0;
    for (uint16_t p : pixels) {
        written += p != 0x8080;
    }
    EXPECT_EQ(written, 3);
    EXPECT_EQ(at(2, 2), 1);
    EXPECT_EQ(at(3, 2), 2);
    EXPECT_EQ(at(2, 3), 3);
    // A 45-degree triangle with negative coordinates: halves at the
    // hypotenuse's midpoint, rounded toward zero, clipped to the image.
    std::fill(pixels.begin(), pixels.end(), 0x8080);
    const int32_t diagonal[9] = {-1, 3, 0, -5, -1, 0, 3, -1, 0};
    DamTexture_DrawContourBandsRect(&bands, diagonal, 3, 1.0f);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(2, 0), 0);
    EXPECT_EQ(static_cast<uint16_t>(at(3, 0)), 0x8080);

    // Lines on the lower side; the key neither draws nor counts as greater.
    std::vector<uint16_t> band = {0, 0, 1, 1, 0x8080, 0, 0, 1, 1, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080};
    DamImage b{0, 5, 3, reinterpret_cast<uint8_t*>(band.data()), 2};
    std::vector<uint16_t> out(4 * 2, 0);
    DamImage lines{0, 4, 2, reinterpret_cast<uint8_t*>(out.data()), 2};
    DamTexture_DrawBandBounds(&b, &lines, static_cast<int16_t>(0x8080), 7);
    EXPECT_EQ(out, (std::vector<uint16_t>{0, 7, 0, 0, 0, 7, 0, 0}));

    // Requantizing: by 2 a shift, by 2.5 times 6554 and a shift by 14.
    std::vector<uint16_t> q = {7, static_cast<uint16_t>(-7), 5, 0x8080};
    DamImage r{0, 4, 1, reinterpret_cast<uint8_t*>(q.data()), 2};
    int16_t key = DAM_BAND_KEY;
    DamTexture_Requantize(&r, 2.0f, &key);
    EXPECT_EQ(static_cast<int16_t>(q[0]), 3);
    EXPECT_EQ(static_cast<int16_t>(q[1]), -4);
    EXPECT_EQ(key, -16320);
    q = {5, 10, static_cast<uint16_t>(-5), 0};
    DamTexture_Requantize(&r, 2.5f, nullptr);
    EXPECT_EQ(static_cast<int16_t>(q[0]), (5 * 6554 + 1) >> 14);
    EXPECT_EQ(static_cast<int16_t>(q[1]), 4);
    EXPECT_EQ(static_cast<int16_t>(q[2]), (-5 * 6554 + 1) >> 14);

    // The inverted pass flips rows.
    std::vector<uint16_t> inv = {0, 1, 1, 1, 1, 1, 1, 1, 1};
    DamImage ib{0, 3, 3, reinterpret_cast<uint8_t*>(inv.data()), 2};
    std::vector<uint16_t> io(4, 0);
    DamImage il{0, 2, 2, reinterpret_cast<uint8_t*>(io.data()), 2};
    DamTexture_DrawBandBoundsInvert(&ib, &il, 9);
    EXPECT_EQ(io, (std::vector<uint16_t>{0, 0, 9, 0}));

    DamImage texture{5, 0, 0, nullptr, 0};
    EXPECT_EQ(InitDamTexture(&texture, 48, 64), -4);
    EXPECT_EQ(texture.tag, 0);
    ASSERT_EQ(InitDamTexture(&texture, 64, 32), 0);
    EXPECT_EQ(texture.pixels[64 * 32 * 3 - 1], 255);
    ReleaseDamTexture(&texture);
    EXPECT_EQ(texture.pixels, nullptr);
}

TEST_F(ContourTest, ProfilesAtNodesAndBetween)
{
    // Two tiles of rough land side by side.
    const Grid west = Rough(33, 4, 800, 240, 0, 0);
    const Grid east = Rough(33, 4, 800, 240, 32, 0);
    OpenGrid({west, east}, 2);
    const auto node = [&](int32_t x, int32_t y) {
        return x < 32 ? west.height(x, y) : east.height(x - 32, y);
    };
    // Along y = 10 from x = 0 to 63 in 64 points: every point a node.
    const double xs[2] = {0, 63}, ys[2] = {10, 10};
    std::vector<float> metres(64);
    std::vector<double> outX(64), outY(64);
    ASSERT_EQ(GetZProfile(xs, ys, 2, 64, 0, metres.data(), outX.data(), outY.data()), 0);
    for (int32_t i = 0; i < 64; ++i) {
        ASSERT_NEAR(outX[static_cast<size_t>(i)], i, 1e-4);
        ASSERT_EQ(metres[static_cast<size_t>(i)], node(i, 10) / 8.0f) << i;
    }
    // Between nodes: within the cell's corner heights.
    const double dx[2] = {0.3, 60.6}, dy[2] = {2.7, 20.1};
    std::vector<int32_t> codes(97);
    std::vector<double> px(97), py(97);
    ASSERT_EQ(GetZProfile(dx, dy, 2, 97, 1, codes.data(), px.data(), py.data()), 0);
    for (size_t i = 0; i < 97; ++i) {
        const int32_t cx = static_cast<int32_t>(px[i]), cy = static_cast<int32_t>(py[i]);
        const int32_t c[4] = {node(cx, cy), node(cx + 1, cy), node(cx, cy + 1), node(cx + 1, cy + 1)};
        EXPECT_GE(codes[i], *std::min_element(c, c + 4) - 1) << i;
        EXPECT_LE(codes[i], *std::max_element(c, c + 4) + 1) << i;
    }
    // Mode 2 in 16.16 metres; outside every tile no data in each mode.
    const double out[2] = {10, 200}, outY2[2] = {10, 10};
    std::vector<int32_t> fixed(8);
    ASSERT_EQ(GetZProfile(out, outY2, 2, 8, 2, fixed.data(), nullptr, nullptr), 0);
    EXPECT_EQ(fixed[0], node(10, 10) << 13);
    EXPECT_EQ(fixed[7], 16777216);
    ASSERT_EQ(GetZProfile(out, outY2, 2, 8, 0, metres.data(), nullptr, nullptr), 0);
    EXPECT_EQ(metres[7], -99999.0f);
    EXPECT_EQ(GetLoadedTiles(nullptr, 0), 0);
    EXPECT_EQ(GetZProfile(out, outY2, 0, 8, 0, metres.data(), nullptr, nullptr), -1);

    // A tile that will not load leaves its points and those after as no
    // data.
    std::filesystem::remove(folder_.Path("t1.dam"));
    ASSERT_EQ(GetZProfile(xs, ys, 2, 64, 0, metres.data(), nullptr, nullptr), 0);
    EXPECT_EQ(metres[10], node(10, 10) / 8.0f);
    EXPECT_EQ(metres[40], -99999.0f);
    EXPECT_EQ(metres[63], -99999.0f);
}

TEST_F(ContourTest, AProfileAcrossManyTilesKeepsAtMost64)
{
    // 70 tiles of 4 m in a row, each a plane rising 1 m a metre in x.
    std::vector<Grid> grids;
    for (int32_t k = 0; k < 70; ++k) {
        grids.push_back(Plane(5, 8, 0, 32 * k));
    }
    OpenGrid(grids, 70);
    ASSERT_EQ(LoadTile(3), 1);
    const double xs[2] = {0, 279}, ys[2] = {1, 1};
    std::vector<int32_t> codes(280);
    ASSERT_EQ(GetZProfile(xs, ys, 2, 280, 1, codes.data(), nullptr, nullptr), 0);
    for (int32_t i = 0; i < 280; ++i) {
        ASSERT_EQ(codes[static_cast<size_t>(i)], 8 * i) << i;
    }
    int32_t list[70];
    EXPECT_EQ(GetLoadedTiles(list, 70), 1);
    EXPECT_EQ(list[0], 3);
}

TEST_F(ContourTest, ReferenceDrawing)
{
    // Four tiles of rough land, 10 m lines and 50 m lines over them.
    std::vector<Grid> grids;
    for (int32_t j = 0; j < 2; ++j) {
        for (int32_t i = 0; i < 2; ++i) {
            grids.push_back(Rough(65, 21, 2400, 1600, 64 * i, 64 * j));
        }
    }
    OpenGrid(grids, 2, 2);
    Images im(512, 512);
    std::fill(im.line.begin(), im.line.end(), 0xFFFF);
    const DcViewRect rect{0, 0, 256, 256};
    const float intervals[2] = {10.0f, 50.0f};
    const uint16_t colours[2] = {0xBD0C, 0x8200};
    std::vector<int32_t> mesh(3 * 0xFFFF);
    ASSERT_EQ(GetContourLines(&rect, &im.lines, 2, intervals, colours, mesh.data(), 0xFFFF, &im.bands), 0);
    Rgb565Image image{512, 512, im.line};
    scr_CompareWithReference(image,
                             (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() / "dam/tests/reference" /
                              "contour_lines.png")
                                 .string(),
                             "contour_lines");
}

} // namespace

// The marine 3D view's sailing boat: its world-scale model, its pictures,
// and the depth line and label from a written terrain with known ground
// and water heights, under a clock the tests move.
#include "editions/marine/v3d_boat.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/tests/v3d_fixture.h"
#include "terrain/view3d/v3d_math.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace {

using namespace terrainwriter;

// Ground and water depth in 1/8 m at the samples of column x of the
// terrain (1 m apart): the boat is placed at a column to read that pair.
struct Column {
    int32_t ground;
    int32_t depth;
};
constexpr Column kColumns[17] = {
    {16, 8000},  {16, 8001}, {16, 0},    {16, 40},    {16, 41},  {16, 80},   {-3192, 3200}, {-2424, 2432},
    {16, 80},    {16, 80},   {16, 80},   {16, 80},    {16, 80},  {16, 80},   {16, 80},      {16, 80},
    {16, 80},
};

class MarineBoatTest : public View3DTest {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        ASSERT_FALSE(ktx_IsFatal(Create3DFontWindow()));
        ViewSettings();
        InitNav3D();
        char pattern[] = "/tmp/k5_boat3dXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        ASSERT_EQ(InitDamLib(786432, nullptr, 300, 4096, nullptr), 1);
        ASSERT_EQ(OpenDataset(WriteTerrain().c_str()), 1);
        ASSERT_EQ(LoadTile(0), 1);
        SetVerticalExageration(1.0f);   // the library's start sets its own
        BarcaInit();
        BarcaSetUnit(1);
        BarcaSetSafetyInCurrentUnit(5);
    }

    void TearDown() override
    {
        ShutDownDamLib();
        std::filesystem::remove_all(folder_);
        View3DTest::TearDown();
    }

    std::string WriteTerrain() const
    {
        Grid grid;
        grid.size = 17;
        for (int32_t y = 0; y < 17; ++y) {
            for (int32_t x = 0; x < 17; ++x) {
                grid.heights.push_back(kColumns[x].ground);
                grid.water.push_back(kColumns[x].ground + kColumns[x].depth);
            }
        }
        const Bytes tile = WriteTile(BuildTile(grid, TileOptions{}));
        WriteFile(folder_ + "/tile.dam", tile);
        DatasetContent d;
        d.originX = 5000;
        d.originY = 7000;
        d.world = {5000, 7000, 5016, 7016};
        d.formatA = 0x0102;
        d.formatB = 0x0014;
        DatasetTile t;
        t.name = "tile";
        t.rect = {0, 0, 16, 16};
        t.zMin = -500;
        t.zMax = 1010;
        t.gridSize = 17;
        t.dataSize = static_cast<int32_t>(tile.size());
        d.tiles = {t};
        WriteFile(folder_ + "/sea.dds", WriteDataset(d));
        return folder_ + "/sea.dds";
    }

    // The boat over column x, row 8 of the terrain.
    static void PlaceAt(int32_t column)
    {
        BarcaChange change{};
        BarcaUpdatePos(8 * column, gBarca.position.y, -8 * 8, 0.0f, 1, &change);
    }

    // A refresh over column x, 3001 ms after the last one.
    static int32_t RefreshAt(int32_t column, int32_t fix = 1)
    {
        PlaceAt(column);
        Advance(3001);
        return BarcaGetDepthValue(fix);
    }

    // The label's text as its pixels: the label rendered from the text.
    static std::vector<uint16_t> LabelOf(const char* text, uint16_t colour)
    {
        std::vector<uint16_t> pixels(BARCA_DEPTH_LABEL_WIDTH * BARCA_LABEL_HEIGHT);
        TreTexture texture{BARCA_DEPTH_LABEL_WIDTH, BARCA_LABEL_HEIGHT, 7, 4, pixels.data(), nullptr};
        TextureFromString(text, &texture, colour, 1, static_cast<int32_t>(pixels.size()));
        pixels.resize(static_cast<size_t>(texture.width) * texture.height);
        return pixels;
    }

    static bool LabelReads(const char* text, uint16_t colour)
    {
        const std::vector<uint16_t> expected = LabelOf(text, colour);
        const TreTexture& t = gBarca.depthLabel;
        return static_cast<size_t>(t.width) * t.height == expected.size() &&
               std::equal(expected.begin(), expected.end(), t.pixels);
    }

    void CompareMarine(const std::string& name) const
    {
        Rgb565Image actual;
        actual.width = kWidth;
        actual.height = kHeight;
        actual.pixels = pixels;
        scr_CompareWithReference(actual, std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
    }

    // The camera at an offset from the boat, looking at it.
    static void LookFrom(TreVertex offset)
    {
        const TreVertex& b = gBarca.position;
        gNav3D.position = {b.x + offset.x, b.y + offset.y, b.z + offset.z};
        Tre_SetCameraPosition(&gNav3D.position);
        Tre_CameraPointAt(&b);
    }

    // The rows of the frame holding the colour: first and last (-1 none).
    std::pair<int, int> RowsOf(uint16_t colour) const
    {
        int first = -1, last = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (pixels[static_cast<size_t>(y * kWidth + x)] == colour) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            }
        }
        return {first, last};
    }

    std::string folder_;
};

constexpr uint16_t kYellowLine = (240 >> 3) << 11 | (240 >> 2) << 5;
constexpr uint16_t kGreen = 0x0780;
constexpr uint16_t kRed = 0xF800;

TEST_F(MarineBoatTest, TheModelInWorldUnitsWithItsNormalsAndBothSidedSails)
{
    // The bow (60, 10, 0) of the hull's fifth triangle; the mast at x = 30.
    EXPECT_EQ(barcaVert[14].x, 300);
    EXPECT_EQ(barcaVert[14].y, 100);
    EXPECT_EQ(barcaVert[14].z, 0);
    EXPECT_EQ(velaVert[0].x, -15);
    EXPECT_EQ(velaVert[1].x, -330);
    EXPECT_EQ(velaVert[2].x, -5);
    EXPECT_EQ(albVert[2].y, 790);
    // Normals x 512, halves away from zero: -0.7071 -> -362, -0.9839 -> -504.
    EXPECT_EQ(barcaNorm[0].y, -362);
    EXPECT_EQ(barcaNorm[1].z, -512);
    EXPECT_EQ(velaNorm[0].x, -92);
    EXPECT_EQ(velaNorm[0].z, -504);
    EXPECT_EQ(velaNorm[3].z, 504);
    EXPECT_EQ(tamNorm[15].y, 475);

    const int32_t counts[BOAT_PARTS] = {42, 21, 12, 18, 6, 9};
    for (int p = 0; p < BOAT_PARTS; ++p) {
        const BoatPart& part = gBoatParts[p];
        SCOPED_TRACE(p);
        ASSERT_EQ(part.count, counts[p]);
        for (int32_t i = 0; i < part.count; ++i) {
            EXPECT_EQ(part.idx[i], i);
            const double* n = part.normf[i];
            EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 0.001) << i;
        }
        // Each triangle's normals lie on the side its corners' order faces.
        for (int32_t t = 0; t < part.count; t += 3) {
            const double* a = part.vertf[t];
            const double* b = part.vertf[t + 1];
            const double* c = part.vertf[t + 2];
            const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const double face[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            for (int k = 0; k < 3; ++k) {
                const double* n = part.normf[t + k];
                EXPECT_GT(face[0] * n[0] + face[1] * n[1] + face[2] * n[2], 0.0) << "triangle " << t / 3;
            }
        }
    }
    // Mast, jib and mainsail: every triangle has a partner with its corners
    // in the reverse order.
    for (int p : {2, 3, 4}) {
        const BoatPart& part = gBoatParts[p];
        using Corner = std::tuple<double, double, double>;
        std::multiset<std::array<Corner, 3>> forward, reversed;
        for (int32_t t = 0; t < part.count; t += 3) {
            Corner c[3];
            for (int k = 0; k < 3; ++k) {
                c[k] = {part.vertf[t + k][0], part.vertf[t + k][1], part.vertf[t + k][2]};
            }
            forward.insert({c[0], c[1], c[2]});
            reversed.insert({c[0], c[2], c[1]});
        }
        EXPECT_EQ(forward, reversed) << p;
    }
}

TEST_F(MarineBoatTest, PicturesOfTheBoatWithAndWithoutAFix)
{
    BarcaChange change{};
    const TreVertex at = {0, 0, 0};
    BarcaUpdatePos(at.x, at.y, at.z, 300.0f, 1, &change);
    LookFrom({900, 500, 1400});
    Tre_SetAmbientLight(0.5f);
    for (int32_t fix : {1, 0}) {
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        DrawGround(-20);
        BarcaDraw(fix);
        CompareMarine(fix ? "boat3d_fix" : "boat3d_nofix");
    }
    EXPECT_EQ(Tre_GetAmbientLight(), 0.5f) << "the ambient light is given back";
}

TEST_F(MarineBoatTest, TheDepthUnderTheBoatSetsItsHeightLineAndLabel)
{
    SetVerticalExageration(1.5f);
    struct Case {
        int32_t column;
        int32_t unit;
        const char* label;    // nullptr: no line
        uint16_t colour;
        int32_t boatY;
    } cases[] = {
        {0, 1, "1000.0m", kGreen, 12024},   // 1000 m drawn
        {1, 1, nullptr, 0, 12026},          // 1000.125 m: none, the height still set
        {2, 1, "0.0m", kRed, 24},           // dry ground: a line of 0
        {3, 1, "5.0m", kRed, 84},           // at the safety depth: red
        {4, 1, "5.1m", kGreen, 86},         // deeper: green
        {5, 1, "10.0m", kGreen, 144},
        {5, 2, "32.8ft", kGreen, 144},
        {5, 3, "5.5fa", kGreen, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        SCOPED_TRACE(c.unit);
        BarcaSetUnit(c.unit);
        BarcaSetSafetyInCurrentUnit(c.unit == 2 ? 16 : c.unit == 3 ? 3 : 5);
        RefreshAt(c.column);
        EXPECT_EQ(gBarca.position.y, c.boatY);
        EXPECT_EQ(gBarca.transform.position.y, c.boatY);
        EXPECT_EQ(gBarca.heightValid, 1);
        const float depth = static_cast<float>(kColumns[c.column].depth) / 8.0f;
        EXPECT_EQ(gBarca.waterDepth, depth);
        if (c.label == nullptr) {
            EXPECT_EQ(gBarca.depthMark, BARCA_NO_DEPTH);
            continue;
        }
        EXPECT_EQ(gBarca.depthMark, v3d_Nearest(-depth * 1.5 * 8.0));
        EXPECT_TRUE(LabelReads(c.label, c.colour)) << c.label;
    }
    // A label of 21 characters at most fits: 6 pixels a character, 11 rows.
    EXPECT_EQ(gBarca.depthLabel.width, 30);
    EXPECT_EQ(gBarca.depthLabel.height, 11);
}

TEST_F(MarineBoatTest, RefreshesEveryThreeSecondsAndCountsUnitChanges)
{
    // Not before 3000 ms have passed since the start.
    PlaceAt(5);
    Advance(3000);
    EXPECT_EQ(BarcaGetDepthValue(1), 0);
    EXPECT_EQ(gBarca.depthMark, BARCA_NO_DEPTH);
    Advance(1);
    EXPECT_EQ(BarcaGetDepthValue(1), 1) << "the first line";
    // The same depth again: nothing changed; another column: the line did.
    EXPECT_EQ(RefreshAt(5), 0);
    EXPECT_EQ(RefreshAt(3), 1);
    // A unit switched in between counts once, even with the same line.
    BarcaSetUnit(2);
    EXPECT_EQ(RefreshAt(3), 1);
    EXPECT_EQ(RefreshAt(3), 0);
    BarcaSetUnit(2);
    EXPECT_EQ(RefreshAt(3), 1) << "the line came back from none";
    EXPECT_EQ(RefreshAt(3), 0);

    // Without a fix: no line, the height kept, the timer restarted.
    const int32_t height = gBarca.position.y;
    EXPECT_EQ(RefreshAt(4, 0), 1);
    EXPECT_EQ(gBarca.depthMark, BARCA_NO_DEPTH);
    EXPECT_EQ(gBarca.position.y, height);
    EXPECT_EQ(gBarca.stopwatch.start, v3d_test::Now());

    // Outside the terrain: no line, no height found, height and depth kept.
    RefreshAt(3);
    const float depth = gBarca.waterDepth;
    EXPECT_EQ(RefreshAt(40), 1);
    EXPECT_EQ(gBarca.depthMark, BARCA_NO_DEPTH);
    EXPECT_EQ(gBarca.heightValid, 0);
    EXPECT_EQ(gBarca.position.y, height);
    EXPECT_EQ(gBarca.waterDepth, depth);

    // Across midnight of the time of day nothing stops.
    v3d_test::Now() = int64_t{86400000} * 20000 - 1000;
    BarcaResetTimer();
    EXPECT_EQ(RefreshAt(5), 1);
    // A clock that steps back (a set clock) restarts the period where the
    // step is seen: the refresh comes 3 s later, not hours.
    v3d_test::Now() -= 86400000;
    PlaceAt(3);
    Advance(500);
    EXPECT_EQ(BarcaGetDepthValue(1), 0);
    Advance(3000);
    EXPECT_EQ(BarcaGetDepthValue(1), 0);
    Advance(1);
    EXPECT_EQ(BarcaGetDepthValue(1), 1);
}

TEST_F(MarineBoatTest, TheLineAndLabelNearTheCameraAndNoFixBelowTheBoat)
{
    SetVerticalExageration(1.5f);
    RefreshAt(5);
    // Camera offsets: |dx| + |dy| + |dz| of 23999 draws, 24000 not.
    struct Case {
        TreVertex offset;
        int32_t fix;
        bool line;
        bool label;
    } cases[] = {
        {{0, 4000, 19999}, 1, true, true},   {{0, 4000, 20000}, 1, false, false},
        {{-1, -3000, 20999}, 1, false, false}, {{0, 2000, 6000}, 1, true, true},
        {{0, 2000, 6000}, 0, false, true},   {{0, 4000, 20000}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << "," << c.offset.z << " fix " << c.fix);
        LookFrom(c.offset);
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        BarcaDepthLine(c.fix);
        EXPECT_EQ(Count(kYellowLine) > 0, c.line);
        EXPECT_EQ(Count(c.fix ? kGreen : kRed) > 0, c.label);
    }

    // "NOFIX" hangs 20 x the exaggeration truncated (1) below the boat: its
    // rows are those of a depth label 20 units below with the same camera.
    LookFrom({0, 0, 3000});
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    BarcaDepthLine(0);
    const auto noFix = RowsOf(kRed);
    ASSERT_GE(noFix.first, 0);
    gBarca.depthMark = -80;   // the same text as a depth label at y - 20
    TextureFromString("NOFIX", &gBarca.depthLabel, kRed, 1, BARCA_DEPTH_LABEL_WIDTH * BARCA_LABEL_HEIGHT);
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    BarcaDepthLine(1);
    EXPECT_EQ(RowsOf(kRed), noFix);
}

TEST_F(MarineBoatTest, TheLabelNeverHangsBelowSixHundred)
{
    // Column 6: ground -399 m, 400 m of water, label at 8 - 800 without the
    // floor; column 7: ground -303 m, 304 m of water, label at -600 itself.
    // Seen from one camera both labels stand on the same rows.
    std::pair<int, int> rows[2];
    for (int i = 0; i < 2; ++i) {
        RefreshAt(6 + i);
        ASSERT_NE(gBarca.depthMark, BARCA_NO_DEPTH);
        gNav3D.position = {gBarca.position.x, -600, gBarca.position.z + 3000};
        Tre_SetCameraPosition(&gNav3D.position);
        Tre_SetCameraRotation(0, 0);
        const TreVertex target = {gBarca.position.x, -600, gBarca.position.z};
        Tre_CameraPointAt(&target);
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        BarcaDepthLine(1);
        rows[i] = RowsOf(kGreen);
    }
    EXPECT_EQ(gBarca.position.y, 8);
    ASSERT_GE(rows[0].first, 0);
    EXPECT_EQ(rows[0], rows[1]);
}

// The view's frame: the boat, then its depth line and label over it, which
// the hull in front of them hides no part of: seen from nearly above, the
// line and label show exactly as drawn alone.
TEST_F(MarineBoatTest, TheFrameDrawsTheDepthLineAndLabelOverTheBoat)
{
    SetVerticalExageration(1.0f);
    RefreshAt(5);
    ASSERT_NE(gBarca.depthMark, BARCA_NO_DEPTH);
    const TreVertex at = gBarca.position;
    BarcaChange change{};
    BarcaUpdatePos(at.x, at.y, at.z, 60.0f, 1, &change);
    const int32_t tiles = gRendererGeoDataPtr->tileCount;
    gRendererGeoDataPtr->tileCount = 0;   // no ground: the water under the boat
    ASSERT_EQ(R3DInit(), 0);
    LookFrom({0, 1000, 400});
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    BarcaDepthLine(1);
    const int line = Count(kYellowLine);
    const int label = Count(kGreen);
    ASSERT_GT(line, 0);
    ASSERT_GT(label, 0);

    // The hull drawn first hides the line and most of the label.
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    BarcaDraw(1);
    BarcaDepthLine(1);
    ASSERT_LT(Count(kYellowLine), line) << "no hull in front of the line: the view shows nothing";

    RendererPerFrameOps(1, 0);
    EXPECT_GT(Count(kRed), 0) << "the hull";
    EXPECT_EQ(Count(kYellowLine), line);
    EXPECT_EQ(Count(kGreen), label);
    gRendererGeoDataPtr->tileCount = tiles;
}

TEST_F(MarineBoatTest, PictureOfTheDepthLineAndLabel)
{
    SetVerticalExageration(1.0f);
    RefreshAt(5);
    BarcaChange change{};
    BarcaUpdatePos(gBarca.position.x, gBarca.position.y, gBarca.position.z, 60.0f, 1, &change);
    LookFrom({700, 250, 1200});
    Tre_SetAmbientLight(0.5f);
    Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
    DrawGround(gBarca.position.y - 80);
    BarcaDraw(1);
    Tre_ClearBuffer(TRE_CLEAR_DEPTH);
    BarcaDepthLine(1);
    CompareMarine("boat3d_depth");
}

} // namespace

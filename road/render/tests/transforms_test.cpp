// Map positions to screen pixels and back: the edge values of the two
// roundings, round trips with rotation against a double-precision rotation,
// the rotation angle, the rotation indicator's sectors over a bitmap table
// of distinguishable images, distances and the view-settings copy.
#include "road/render/tests/render_fixture.h"

#include "road/render/MAPDE.h"

#include <cmath>
#include <cstring>
#include <random>

namespace rendertest {
namespace {

std::unique_ptr<CMapDisplayEngine> EngineWithView(tagMAPRECT view, int32_t factor, int32_t rotation = 0,
                                                  POINT centre = {-1, -1})
{
    auto engine = std::make_unique<CMapDisplayEngine>(nullptr);
    engine->m_rcView = view;
    engine->m_nScaleFactor = factor;
    engine->m_ViewSettings.m_nRotation = rotation;
    engine->m_ptRotCentre = centre;
    return engine;
}

POINT ToScreen(const CMapDisplayEngine& engine, int32_t x, int32_t y)
{
    engine.MapToScr(x, y);
    return {x, y};
}

POINT ToMap(const CMapDisplayEngine& engine, int32_t x, int32_t y, bool unrotate)
{
    engine.ScrToMap(x, y, unrotate);
    return {x, y};
}

TEST(Transforms, EdgeValuesOfBothDirections)
{
    constexpr int32_t kMax = INT32_MAX;
    const struct {
        const char* what;
        tagMAPRECT view;
        int32_t factor;
        bool toScreen;
        POINT in;
        POINT out;
    } cases[] = {
        {"truncates", {0, 0, 0, 0}, 3, true, {5000, 9999}, {1, 2}},
        {"toward zero", {0, 0, 0, 0}, 3, true, {-5000, -9999}, {-1, -2}},
        {"the nearest map unit", {0, 0, 0, 0}, 3, false, {1, 2}, {3333, 6667}},
        {"halves away from zero", {0, 0, 0, 0}, 20000, false, {1, -1}, {1, -1}},
        {"the view's corner", {1234, 9999, 5678, -4321}, 77, true, {1234, -4321}, {0, 0}},
        {"back to the corner", {1234, 9999, 5678, -4321}, 77, false, {0, 0}, {1234, -4321}},
        // Products in 64 bits.
        {"far points", {0, 0, 0, 0}, 3, true, {2000000000, -2000000000}, {600000, -600000}},
        {"differences wrap at 32 bits", {-2000000000, 0, 0, 2000000000}, 10000, true, {2000000000, -2000000000},
         {-294967296, 294967296}},
        // Single precision: past 16777216 the quotient is not exact.
        {"single precision", {0, 0, 0, 0}, 10000, false, {16777217, 3}, {16777216, 3}},
        {"a quotient past 32 bits", {0, 0, 0, 0}, 1, false, {1 << 30, -(1 << 30)}, {kMax, INT32_MIN}},
        // A factor below 1 is read as 1.
        {"no factor", {0, 0, 0, 0}, 0, false, {1, 2}, {10000, 20000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto engine = EngineWithView(c.view, c.factor);
        const POINT out = c.toScreen ? ToScreen(*engine, c.in.x, c.in.y) : ToMap(*engine, c.in.x, c.in.y, true);
        EXPECT_EQ(out.x, c.out.x);
        EXPECT_EQ(out.y, c.out.y);
    }
}

TEST(Transforms, RoundTripsWithRotation)
{
    std::mt19937 random(95);
    const tagMAPRECT view{100000, 132000, 124000, 100000};
    const POINT centre{256, 256};
    for (const int32_t rotation : {0, 1, 17, 45, 90, 135, 200, 359, -30, -135, 725}) {
        for (const int32_t factor : {100, 333, 1279, 10000}) {
            SCOPED_TRACE("rotation " + std::to_string(rotation) + " factor " + std::to_string(factor));
            const auto engine = EngineWithView(view, factor, rotation, centre);
            const double radians = rotation * M_PI / 180.0;
            const double units = 10000.0 / factor;
            std::uniform_int_distribution<int32_t> pixel(-300, 800);
            for (int i = 0; i < 200; ++i) {
                const int32_t x = view.left + static_cast<int32_t>(pixel(random) * units);
                const int32_t y = view.bottom + static_cast<int32_t>(pixel(random) * units);
                const POINT screen = ToScreen(*engine, x, y);
                // The truncated pixel turned in double precision.
                const double sx = std::trunc((x - view.left) * static_cast<double>(factor) / 10000.0) - centre.x;
                const double sy = std::trunc((y - view.bottom) * static_cast<double>(factor) / 10000.0) - centre.y;
                // Within a pixel, and the half unit of 8192 of the sine
                // table's entries.
                const double slack = 1.0 + (std::fabs(sx) + std::fabs(sy)) / 16384.0;
                EXPECT_NEAR(screen.x, centre.x + sx * std::cos(radians) - sy * std::sin(radians), slack);
                EXPECT_NEAR(screen.y, centre.y + sx * std::sin(radians) + sy * std::cos(radians), slack);
                // Back within the map units of four pixels: the truncations
                // to the pixel, of the turn and of the turn back.
                const POINT back = ToMap(*engine, screen.x, screen.y, true);
                EXPECT_LE(std::abs(back.x - x), 4 * units + 1);
                EXPECT_LE(std::abs(back.y - y), 4 * units + 1);
            }
        }
    }
}

TEST(Transforms, TheRotationOfTheLastDrawIsUsed)
{
    const auto engine = EngineWithView({0, 0, 0, 0}, 10000, 90, {0, 0});
    EXPECT_EQ(engine->SetRotationAngle(45), 1);
    EXPECT_EQ(engine->m_fRotationAngle, 45.0f);
    EXPECT_EQ(engine->m_ViewSettings.m_nRotation, 90);
    // Turned by 90 degrees, not 45.
    const POINT screen = ToScreen(*engine, 10, 0);
    EXPECT_EQ(screen.x, 0);
    EXPECT_EQ(screen.y, 10);
    // Without the flag the rotation is not turned back.
    const POINT plain = ToMap(*engine, 0, 10, false);
    EXPECT_EQ(plain.x, 0);
    EXPECT_EQ(plain.y, 10);
    const POINT turned = ToMap(*engine, 0, 10, true);
    EXPECT_EQ(turned.x, 10);
    EXPECT_EQ(turned.y, 0);
}

TEST(Transforms, DistancesAndTheViewSettingsCopy)
{
    const auto engine = std::make_unique<CMapDisplayEngine>(nullptr);
    const struct {
        POINT a;
        POINT b;
        int32_t expected;
    } cases[] = {
        {{0, 0}, {3, 4}, 50000},
        {{0, 0}, {1, 1}, 10000},
        {{-7, 2}, {-7, 2}, 0},
        {{0, 0}, {214748, 0}, 2147480000},
        // Past 214748 units the product leaves 32 bits: held at the end.
        {{0, 0}, {214749, 0}, INT32_MAX},
        {{-2000000000, 0}, {2000000000, 0}, INT32_MAX},
    };
    for (const auto& c : cases) {
        int32_t d = -1;
        EXPECT_EQ(engine->GetDistance(c.a, c.b, &d), 1);
        EXPECT_EQ(d, c.expected) << c.b.x;
    }
    engine->m_ViewSettings.m_nVehicleHeading = 123;
    engine->m_ViewSettings.m_rcExtents = {1, 2, 3, 4};
    VIEWSETTINGS copy;
    EXPECT_EQ(engine->GetViewSettings(&copy), 1);
    EXPECT_EQ(std::memcmp(&copy, &engine->m_ViewSettings, sizeof copy), 0);
}

// 18 images of 2 x 2 pixels in 16 bits, image i all in colour 0x8000 + i.
constexpr int kSymbols = 18;
uint16_t SymbolColour(int symbol) { return static_cast<uint16_t>(0x8000 + symbol); }

class RotationIndicator : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < kSymbols; ++i) {
            for (int p = 0; p < 4; ++p) {
                images_[8 * i + 2 * p] = static_cast<uint8_t>(SymbolColour(i) >> 8);
                images_[8 * i + 2 * p + 1] = static_cast<uint8_t>(SymbolColour(i));
            }
        }
        saved_ = BitmapInfo[14];
        gr_InitGC(&gc_, 64, 64, pixels_);
        gr_InitBitmap(&gc_, images_, 14, 2, 2, 8);
        // A bitmap state of the caller's own.
        gc_.bitmapType = 3;
        gc_.bitmapIndex = 5;
        gc_.bitmap = images_ + 4;
        gc_.bitmapDirection = 2;
        gc_.bitmapZoomX = 3;
        gc_.bitmapZoomY = 4;
        gc_.transparentColor = 0x1234;
    }
    void TearDown() override { BitmapInfo[14] = saved_; }

    // The colour at the screen point (y up).
    uint16_t At(int32_t x, int32_t y) const { return gf_GetPixel(&gc_, x, gc_.height - 1 - y); }

    GrContext gc_{};
    uint32_t pixels_[64 * 32] = {};
    uint8_t images_[kSymbols * 8] = {};
    GrBitmapInfo saved_{};
};

TEST_F(RotationIndicator, OneSymbolPerSector)
{
    constexpr int kNone = -1;
    const struct {
        int32_t rotation;
        int symbol;
    } cases[] = {
        {-10, kNone}, {-9, 0},   {0, 0},     {29, 0},   {30, 17},  {49, 17},   {50, 16},   {100, 14},
        {329, 3},     {330, 2},  {349, 2},   {350, 1},  {359, 1},  {360, 1},   {369, 1},   {370, kNone},
        {1000, kNone}, {INT32_MIN, kNone}, {INT32_MAX, kNone},
        // The sector is taken as a byte: 256 sectors on it starts over.
        {10 + 20 * 256, 0}, {10 + 20 * 257, 17},
    };
    const auto engine = std::make_unique<CMapDisplayEngine>(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        std::memset(pixels_, 0, sizeof pixels_);
        gc_.rasterMode = GR_MODE_REPLACE;
        gc_.transparency = 0;
        engine->m_ViewSettings.m_nRotation = c.rotation;
        const uint16_t colour = gc_.color;
        const int32_t penX = gc_.penX;
        if (c.symbol == kNone) {
            // Nothing drawn and the context not touched.
            EXPECT_EQ(engine->DrawRotationIndicator(&gc_, {10, 20}), 0);
            EXPECT_EQ(gc_.penX, penX);
            EXPECT_EQ(gc_.rasterMode, GR_MODE_REPLACE);
            EXPECT_EQ(gc_.transparency, 0);
            EXPECT_EQ(gc_.bitmapType, 3);
            EXPECT_EQ(At(10, 20), 0);
            continue;
        }
        EXPECT_EQ(engine->DrawRotationIndicator(&gc_, {10, 20}), 1);
        EXPECT_EQ(At(10, 20), SymbolColour(c.symbol));
        EXPECT_EQ(At(11, 21), SymbolColour(c.symbol));
        EXPECT_EQ(At(12, 20), 0);
        // The bitmap state comes back; the drawing mode and the
        // transparency stay as the indicator set them.
        EXPECT_EQ(gc_.bitmapType, 3);
        EXPECT_EQ(gc_.bitmapIndex, 5);
        EXPECT_EQ(gc_.bitmap, images_ + 4);
        EXPECT_EQ(gc_.bitmapDirection, 2);
        EXPECT_EQ(gc_.bitmapZoomX, 3);
        EXPECT_EQ(gc_.bitmapZoomY, 4);
        EXPECT_EQ(gc_.transparentColor, 0x1234);
        EXPECT_EQ(gc_.rasterMode, GR_MODE_XOR);
        EXPECT_EQ(gc_.transparency, 1);
        EXPECT_EQ(gc_.color, colour);
    }
}

TEST_F(RotationIndicator, ExclusiveOrDrawingTwiceRestoresThePixels)
{
    const auto engine = std::make_unique<CMapDisplayEngine>(nullptr);
    engine->m_ViewSettings.m_nRotation = 75;
    std::fill(std::begin(pixels_), std::end(pixels_), 0x12341234u);
    EXPECT_EQ(engine->DrawRotationIndicator(&gc_, {30, 30}), 1);
    EXPECT_EQ(At(30, 30), 0x1234 ^ SymbolColour(15));
    EXPECT_EQ(engine->DrawRotationIndicator(&gc_, {30, 30}), 1);
    for (const uint32_t word : pixels_) {
        ASSERT_EQ(word, 0x12341234u);
    }
}

}  // namespace
}  // namespace rendertest

// What the 3D scene tests share: the rasterizer started at 240 x 320 over a
// frame of the test's own, a clock the test moves, the vertical
// exaggeration 1, and the window toolkit with the fonts the front end
// registers as 2 (6 x 11) and 3 (7 x 13), which the signs print in.
#pragma once

#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/v3d_clock.h"
#include "ui/fonts.h"
#include "ui/screenshot.h"
#include "ui/tests/reference_compare.h"
#include "ui/graphics.h"
#include "ui/win_dispatch.h"
#include "ui/win_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace v3d_test {

// The milliseconds the installed clock answers.
inline int64_t& Now()
{
    static int64_t now = 0;
    return now;
}
inline int64_t TestClock() { return Now(); }

} // namespace v3d_test

class V3DEnvironment {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 320;

    void Start()
    {
        ASSERT_EQ(Tre_LibInit(0, kWidth, kHeight, 4000, 5000, 12000), 1);
        pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
        Tre_BindFrameBuffer(pixels.data());
        Tre_SetBkgColor(0);
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        Tre_SetRenderMode(0);
        // Past 2^32 milliseconds, as the time of day is.
        v3d_test::Now() = int64_t{5} << 40;
        previousClock = v3d_SetClock(v3d_test::TestClock);
        SetVerticalExageration(1.0f);
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr), KTX_SUCCESS);
        fnt_INIT_Quillarex06x11(&fonts[0]);
        fnt_INIT_Quillarex07x13(&fonts[1]);
        WinAddFont small = {2, &fonts[0]}, label = {3, &fonts[1]};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &small, nullptr, nullptr), KTX_SUCCESS);
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &label, nullptr, nullptr), KTX_SUCCESS);
    }

    void Stop()
    {
        for (int i = 0; i < GR_FONT_SLOTS; ++i) {
            gr_AddFont(nullptr, i);
        }
        v3d_SetClock(previousClock);
        Tre_LibShutDown();
    }

    static void Advance(int64_t ms) { v3d_test::Now() += ms; }

    // The 3D view's field of view, near plane and filled triangles, for pictures.
    static void ViewSettings()
    {
        Tre_SetRenderMode(TRE_RENDER_FILL);
        Tre_SetFOV(70.0f);
        Tre_SetCameraNearPlane(400);
    }

    // A flat ground at height y: 8 x 8 squares of 500 m in two greens (one
    // 64-pixel texture), 4 km a side around the origin, drawn textured.
    void DrawGround(int32_t y)
    {
        constexpr int kCells = 8;
        constexpr int kSide = 64;
        ground.assign(kSide * kSide, 0);
        for (int row = 0; row < kSide; ++row) {
            for (int col = 0; col < kSide; ++col) {
                ground[static_cast<size_t>(row * kSide + col)] = ((row / 8 + col / 8) % 2) ? 0x2C45 : 0x3DA8;
            }
        }
        groundTexture = {kSide, kSide, 6, 6, ground.data(), nullptr};
        std::vector<TreVertex> vertices;
        std::vector<TreTexCoord> coords;
        std::vector<int> indices;
        constexpr int32_t kHalf = 16000;
        for (int row = 0; row <= kCells; ++row) {
            for (int col = 0; col <= kCells; ++col) {
                vertices.push_back({-kHalf + col * 2 * kHalf / kCells, y, -kHalf + row * 2 * kHalf / kCells});
                coords.push_back({col * 65535 / kCells, row * 65535 / kCells});
            }
        }
        for (int row = 0; row < kCells; ++row) {
            for (int col = 0; col < kCells; ++col) {
                const int a = row * (kCells + 1) + col, b = a + 1, c = a + kCells + 1, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        }
        TreTexture* const previous = Tre_GetTexture();
        Tre_SetTexture(&groundTexture);
        Tre_EnableTexture();
        Tre_DisableShading();
        Tre_DrawTriangles(vertices.data(), static_cast<int>(vertices.size()), coords.data(), nullptr, indices.data(),
                          static_cast<int>(indices.size()));
        Tre_DisableTexture();
        Tre_SetTexture(previous);
    }

    // The frame against terrain/view3d/tests/reference/NAME.png.
    void Compare(const std::string& name) const
    {
        const std::string expected =
            (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() / "view3d/tests/reference" / (name + ".png"))
                .string();
        Rgb565Image actual;
        actual.width = kWidth;
        actual.height = kHeight;
        actual.pixels = pixels;
        scr_CompareWithReference(actual, expected, name);
    }

    int Count(uint16_t colour) const
    {
        int n = 0;
        for (uint16_t p : pixels) {
            n += p == colour;
        }
        return n;
    }

    std::vector<uint16_t> pixels;
    std::vector<uint16_t> ground;
    TreTexture groundTexture = {};
    V3DClock previousClock = nullptr;
    GrFont fonts[2] = {};
};

class View3DTest : public ::testing::Test, public V3DEnvironment {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }
};

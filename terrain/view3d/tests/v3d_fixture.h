// What the 3D scene tests share: the rasterizer started at 240 x 320 over a
// frame of the test's own, a clock the test moves, the vertical
// exaggeration 1, and the window toolkit with the fonts the front end
// registers as 2 (6 x 11) and 3 (7 x 13), which the signs print in.
#pragma once

#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/v3d_clock.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/win_dispatch.h"
#include "ui/win_system.h"

#include <gtest/gtest.h>

#include <cstdint>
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

    int Count(uint16_t colour) const
    {
        int n = 0;
        for (uint16_t p : pixels) {
            n += p == colour;
        }
        return n;
    }

    std::vector<uint16_t> pixels;
    V3DClock previousClock = nullptr;
    GrFont fonts[2] = {};
};

class View3DTest : public ::testing::Test, public V3DEnvironment {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }
};

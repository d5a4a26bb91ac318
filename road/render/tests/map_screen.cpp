/*
 * Builds a working map window for a test and connects the map window hooks to it. The constructor
 * sets the video mode, describes the window, initialises the frame and the picture, attaches the
 * picture to the chart area and opens the window. The hooks then send events and focus to this
 * frame until the destructor clears them.
 */
#include "road/render/tests/map_screen.h"

#include "road/render/tests/render_calls.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr int32_t kPicture = 512;
constexpr uint32_t kChartAreaAttributes = 0x02000004;

} // namespace

// Each 32-bit word holds two 16-bit pixels, so 240 x 320 pixels take 38400 words. The steps are
// checked with EXPECT, as ASSERT cannot be used in a constructor; after a failure the later steps
// still run.
MapScreen::MapScreen()
    : screenPixels_(kWidth * kHeight / 2), windowPixels_(kWidth * kHeight / 2), picturePixels_(kPicture * kPicture / 2)
{
    WinVideoMode mode{kWidth, kHeight, screenPixels_.data()};
    EXPECT_EQ(WN_SetVideoMode(&mode, &scrfull), KTX_SUCCESS);
    window_.width = kWidth;
    window_.height = kHeight;
    window_.plain[0] = 257;
    window_.usePattern = 1;
    chartInit_ = DrawAreaInit{{0, 0, kPicture, kPicture, kChartAreaAttributes, 0, 0xFFFF}, 0, 0, 0, 0, 0xFFFE, 0};
    const int p = win_PositionOf(WK_CHART_AREA);
    info_.counts[p] = 1;
    info_.pixelArea = windowPixels_.data();
    info_.windowInit = &window_;
    info_.initArrays[p] = &chartInit_;
    info_.widgetArrays[p] = &chartWidget_;
    info_.controlArrays[p] = &chartControl_;
    EXPECT_EQ(WN_WinInit(&frame_, &info_), KTX_SUCCESS);
    EXPECT_EQ(gr_InitGC(&picture_, kPicture, kPicture, picturePixels_.data()), KTX_SUCCESS);
    EXPECT_EQ(WN_SetFocus(&frame_, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0), KTX_SUCCESS);
    EXPECT_FALSE(ktx_IsFatal(wfr_ProcessEvent(&frame_, WEV_AttachGC, &picture_, nullptr, &scrfull)));
    EXPECT_FALSE(ktx_IsFatal(WN_WinGetGCControl(&frame_)));
    ChShuttle shuttle{0, 0, kWidth, kHeight, {0, 0}, 0};
    EXPECT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&frame_, &shuttle, &scrfull)));
    EXPECT_FALSE(ktx_IsFatal(WN_WinOpen(&frame_, 0, 0, &scrfull)));
    EXPECT_EQ(WN_SetFocus(&frame_, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0), KTX_SUCCESS);
    EXPECT_FALSE(ktx_IsFatal(WN_CHSetShowInvFlag(&frame_, 1)));
    MapWindowHooks& hooks = render_MapWindowHooks();
    // The hooks capture this object's address and so must not outlive it.
    hooks.event = [this](int32_t code, void* input) { return wfr_ProcessEvent(&frame_, code, input, nullptr, &scrfull); };
    hooks.focus = [this] { return WN_SetFocus(&frame_, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0); };
    hooks.picture = &picture_;
}

MapScreen::~MapScreen()
{
    // Cleared before the window closes, so no event or focus call can come through the hooks to a
    // closed frame.
    render_MapWindowHooks() = MapWindowHooks{};
    WN_WinClose(&frame_, 0, 0, &scrfull);
}

Rgb565Image MapScreen::Window(int32_t x, int32_t y) const
{
    Rgb565Image image{kWidth, kHeight, std::vector<uint16_t>(size_t{kWidth} * kHeight, 0)};
    // Window rows count down from the top while y counts up: for y = 0, row 0 reads picture row
    // 511 - 319 = 192 and row 319 reads picture row 511.
    for (int32_t row = 0; row < kHeight; ++row) {
        // The picture's buffer rows count from its top edge.
        const int32_t pictureRow = kPicture - 1 - (y + kHeight - 1 - row);
        for (int32_t col = 0; col < kWidth; ++col) {
            image.pixels[size_t(row) * kWidth + col] = gf_GetPixel(&picture_, x + col, pictureRow);
        }
    }
    return image;
}

// Composition of the chart view: aligned and unaligned words, a transparent
// overlay, the 512 area, short shuttles, and the reference pictures of a
// merged view and of the north arrow in its 18 directions.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/tests/chart_picture.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/tests/reference_compare.h"

#include "ui/screenshot.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint16_t kKey = 0xFFFE;

// A surface of w x h pixels over its own buffer.
struct Surface {
    Surface(int32_t w, int32_t h) : pixels(static_cast<size_t>(w) * h / 2 + 1) { gr_InitGC(&gc, w, h, pixels.data()); }
    // Pixel at (x, y), y from the bottom.
    uint16_t At(int x, int y) const { return gf_GetPixel(&gc, x, gc.height - 1 - y); }
    void Set(int x, int y, uint16_t c)
    {
        gr_SetColor(&gc, c);
        gr_SetGMode(&gc, 0);
        gr_SetPixel(&gc, x, y);
    }
    std::vector<uint32_t> pixels;
    GrContext gc{};
};

// Public-area colour of (x, y) and the overlay's: transparent except on a
// diagonal band and one isolated pixel in every word of row 7.
uint16_t Under(int x, int y) { return static_cast<uint16_t>(0x0400 + ((x * 7 + y * 13) & 0x3FF)); }
uint16_t Over(int x, int y)
{
    if ((x + y) % 9 == 0 || (y == 7 && x % 2 == 1)) {
        return static_cast<uint16_t>(0xF800 | (x & 0x7FF));
    }
    return kKey;
}

class Compose : public ::testing::Test {
protected:
    Compose() : overlay(512, 512), under(512, 512), merged(240, 320)
    {
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                overlay.Set(x, y, Over(x, y));
                under.Set(x, y, Under(x, y));
            }
        }
    }
    void ExpectComposed(int sx, int sy, int rows, int columns = 240)
    {
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                const uint16_t o = Over(sx + x, sy + y);
                ASSERT_EQ(merged.At(x, y), o == kKey ? Under(sx + x, sy + y) : o) << x << "," << y;
            }
        }
    }
    Surface overlay, under, merged;
};

TEST_F(Compose, AlignedAndUnalignedShuttles)
{
    for (int sx : {0, 1, 100, 271}) {
        fe_ComposeChart(&overlay.gc, under.pixels.data(), &merged.gc, sx, 37, 240, 320);
        ExpectComposed(sx, 37, 320);
    }
}

TEST_F(Compose, AllTransparentOverlayShowsThePublicArea)
{
    Surface clear(512, 512);
    for (auto& w : clear.pixels) {
        w = 0xFFFEFFFEu;
    }
    fe_ComposeChart(&clear.gc, under.pixels.data(), &merged.gc, 3, 5, 240, 320);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            ASSERT_EQ(merged.At(x, y), Under(3 + x, 5 + y));
        }
    }
}

TEST_F(Compose, RowsAndColumnsStayInsideEveryArea)
{
    // The shuttle near the top of the 512 area: only the rows the area has.
    for (auto& w : merged.pixels) {
        w = 0x12341234u;
    }
    fe_ComposeChart(&overlay.gc, under.pixels.data(), &merged.gc, 300, 400, 240, 320);
    ExpectComposed(300, 400, 112, 212);
    EXPECT_EQ(merged.At(0, 112), 0x1234) << "rows above the area's top are left";
    EXPECT_EQ(merged.At(230, 0), 0x1234) << "columns beyond the area's right edge are left";
    EXPECT_EQ(merged.At(211, 0), Over(511, 400) == kKey ? Under(511, 400) : Over(511, 400));
    // A shuttle of 295 rows composes 295 rows.
    for (auto& w : merged.pixels) {
        w = 0x12341234u;
    }
    fe_ComposeChart(&overlay.gc, under.pixels.data(), &merged.gc, 0, 0, 240, 295);
    ExpectComposed(0, 0, 295);
    EXPECT_EQ(merged.At(0, 295), 0x1234);
    fe_ComposeChart(&overlay.gc, under.pixels.data(), &merged.gc, -1, 0, 240, 295);
    fe_ComposeChart(&overlay.gc, under.pixels.data(), &merged.gc, 0, 600, 240, 295);
}

class MergedView : public FrontEndTest {
protected:
    std::string ReferenceDir() const { return std::string(K5_TEST_SOURCE_DIR) + "/../core/tests/reference"; }
};

TEST_F(MergedView, PublicAreaUnderTheOverlay)
{
    fe_TestDrawPublicChart();
    // The overlay: transparent, a route line and the north arrow.
    ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, kKey), KTX_SUCCESS);
    gr_SetGMode(&ChRotAreaGC, 0);
    gr_SetColor(&ChRotAreaGC, 0x0010);
    gr_SetPixelSize(&ChRotAreaGC, 2);
    gr_SetAbsPenPos(&ChRotAreaGC, 40, 60);
    gr_DrawAbsLine(&ChRotAreaGC, 200, 150);
    gr_DrawAbsLine(&ChRotAreaGC, 210, 300);
    gr_SetPixelSize(&ChRotAreaGC, 1);
    ChShuttle shuttle{30, 20, 240, 320, {0, 0}, 0};
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
    pc_SetInt(db->settings, PC_CHART_ROTATION, 2);
    RotInfo.on = 1;
    fe_SetChartRotateAngle(40.0);
    REDRAW_SetStatus(REDRAW_PHASE_SHIP);
    ASSERT_EQ(fe_PlaceNorthArrow(db), KTX_SUCCESS);
    fe_SetChartRotateAngle(0.0);
    ASSERT_EQ(MergeShow(), KTX_SUCCESS);
    fe_CompareWithReference(scr_SurfaceImage(&MergedChRotAreaGC), ReferenceDir(), "merge-failures", "merged_view");
}

TEST_F(MergedView, AShuttleShortenedForAWindowBelowStillFillsTheScreen)
{
    // A window covers the bottom 40 rows: the shuttle is 280 rows high and
    // the chart area sits 40 rows up. The merged area takes the whole screen
    // height from 40 rows below the shuttle, so that its top rows show the
    // shuttle's top and nothing old is left there.
    GrContext chart{};
    gr_InitGC(&chart, 512, 512, PublicChartAreaVS);
    for (int y = 0; y < 512; ++y) {
        gr_SetColor(&chart, Under(0, y));
        gr_SetGMode(&chart, 0);
        gr_SetAbsPenPos(&chart, 0, y);
        gr_DrawAbsLine(&chart, 511, y);
    }
    ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, kKey), KTX_SUCCESS);
    gr_SetColor(&MergedChRotAreaGC, 0x1234);
    gr_SetGMode(&MergedChRotAreaGC, 0);
    gr_DrawRectangle(&MergedChRotAreaGC, 0, 0, 240, 320);
    ChShuttle shuttle{30, 100, 240, 280, {0, 0}, 0};
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetPosition(&ChRotWin, 0, 40, &scrfull)));
    ASSERT_EQ(MergeShow(), KTX_SUCCESS);
    for (int y = 0; y < 320; ++y) {
        ASSERT_EQ(gf_GetPixel(&MergedChRotAreaGC, 5, 319 - y), Under(0, 60 + y)) << "row " << y << " from the bottom";
    }
}

TEST_F(MergedView, NorthArrowInItsEighteenDirections)
{
    // Six columns of three rows, 40 pixels each, on white; the arrow of
    // angle 360 - 20n in cell n.
    ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFF), KTX_SUCCESS);
    RotInfo.on = 1;
    for (int n = 0; n < FE_ARROW_IMAGES; ++n) {
        fe_SetChartRotateAngle(n == 0 ? 0.0 : 360.0 - 20.0 * n);
        ASSERT_EQ(fe_NorthArrowImage(RotInfo.angle), n);
        const int32_t x = 20 + 40 * (n % 6), y = 476 - 40 * (n / 6);
        ASSERT_EQ(fe_SUB_DrawNorthArrow(&ChRotWin, x, y, 0x0010, 0xFFFE, &scrfull), KTX_SUCCESS);
    }
    Surface sheet(240, 120);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 240; ++x) {
            sheet.Set(x, y, gf_GetPixel(&ChRotAreaGC, x, ChRotAreaGC.height - 1 - (y + 360)));
        }
    }
    fe_CompareWithReference(scr_SurfaceImage(&sheet.gc), ReferenceDir(), "merge-failures", "north_arrow");
}

} // namespace

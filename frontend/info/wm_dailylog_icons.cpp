// The drawing of the daily-log window's row icons: inks, rectangles, discs
// and diamonds, footprints and the sum sign.
#include "frontend/info/wm_dailylog.h"

#include "frontend/core/fe_navplan.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdlib>

// Paints the row icons into draw areas of DailyLogWD. A figure sets its colour with iconInk and
// then builds its form from rectangles through iconBox, so the ink has to come before the boxes
// that use it. The toolkit's status is handed back, and the loops end at the first fatal one.
KtxStatus wm_dailylog::iconInk(int32_t area, uint16_t c)
{
    WinColorInput ink{10, c};
    return WN_DASetColor(&DailyLogWD, area, &ink, &scrfull);
}

// A width or height of zero or less draws nothing and counts as success.
KtxStatus wm_dailylog::iconBox(int32_t area, int32_t x, int32_t y, int32_t width, int32_t height)
{
    WglRect rect{x, y, width, height};
    return width > 0 && height > 0 ? WN_DADrawRectangle(&DailyLogWD, area, &rect, &scrfull) : KTX_SUCCESS;
}

// |dx| + |dy| <= r for the diamond, dx^2 + dy^2 <= r^2 for the disc.
KtxStatus wm_dailylog::iconShape(int32_t area, uint16_t c, bool diamond, int32_t cx, int32_t cy, int32_t r)
{
    KtxStatus result = iconInk(area, c);
    for (int32_t dy = -r; dy <= r && !ktx_IsFatal(result); ++dy) {
        // With r = 8 and dy = 5 the diamond has half = 3, a row of 7 pixels; the disc has sqrt(39)
        // cut to 6, a row of 13.
        const int32_t half = diamond ? r - std::abs(dy) : static_cast<int32_t>(std::sqrt(double(r * r - dy * dy)));
        result = iconBox(area, cx - half, cy + dy, 2 * half + 1, 1);
    }
    return result;
}

KtxStatus wm_dailylog::iconFootprints(int32_t area, int32_t x, int32_t y)
{
    return fe_Chain([&] { return iconInk(area, 0x8410); }, [&] { return iconBox(area, x, y, 4, 6); },
                    [&] { return iconBox(area, x + 1, y + 7, 2, 2); }, [&] { return iconBox(area, x + 8, y + 5, 4, 6); },
                    [&] { return iconBox(area, x + 9, y + 12, 2, 2); });
}

KtxStatus wm_dailylog::iconSum(int32_t area, int32_t x, int32_t y)
{
    return fe_Chain([&] { return iconInk(area, 0x0010); }, [&] { return iconBox(area, x, y + 12, 11, 2); },
                    [&] { return iconBox(area, x, y, 11, 2); },
                    [&] {
                        KtxStatus result = KTX_SUCCESS;
                        for (int32_t k = 0; k < 6 && !ktx_IsFatal(result); ++k) {
                            // The offsets from y run 6, 7, 8, 7, 6, 5 while x moves on by one.
                            result = iconBox(area, x + 1 + k, y + 6 + k % 6 - (k >= 3 ? 2 * (k - 2) : 0), 2, 2);
                        }
                        return result;
                    });
}

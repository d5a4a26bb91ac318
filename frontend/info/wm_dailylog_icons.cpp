// The seven row icons of the daily-log window, drawn into their cells of
// 19 x 19 pixels: the run symbols (black diamond, red, blue and green
// discs), a path off the network, the total's sum sign on its band, and a
// chair lift.
#include "frontend/info/wm_dailylog.h"

#include "frontend/core/fe_navplan.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace wm_dailylog;

constexpr uint16_t kBlack = 0x0000, kRed = 0xF800, kBlue = 0x001F, kGreen = 0x07E0, kGrey = 0x8410,
                   kNavy = 0x0010, kWhite = 0xFFFF;
constexpr int32_t kCell = 19;

KtxStatus colour(int32_t area, uint16_t c)
{
    WinColorInput ink{10, c};
    return WN_DASetColor(&DailyLogWD, area, &ink, &scrfull);
}

KtxStatus span(int32_t area, int32_t x, int32_t y, int32_t width)
{
    WglRect line{x, y, width, 1};
    return width > 0 ? WN_DADrawRectangle(&DailyLogWD, area, &line, &scrfull) : KTX_SUCCESS;
}

KtxStatus box(int32_t area, int32_t x, int32_t y, int32_t width, int32_t height)
{
    WglRect rect{x, y, width, height};
    return WN_DADrawRectangle(&DailyLogWD, area, &rect, &scrfull);
}

// A filled shape centred in the cell: |dx| + |dy| <= r for the diamond,
// dx^2 + dy^2 <= r^2 for the disc.
KtxStatus shape(int32_t area, uint16_t c, bool diamond)
{
    constexpr int32_t centre = kCell / 2, r = 8;
    KtxStatus result = colour(area, c);
    for (int32_t dy = -r; dy <= r && !ktx_IsFatal(result); ++dy) {
        const int32_t half = diamond ? r - std::abs(dy) : static_cast<int32_t>(std::sqrt(double(r * r - dy * dy)));
        result = span(area, centre - half, centre + dy, 2 * half + 1);
    }
    return result;
}

KtxStatus offNetwork(int32_t area)
{
    // Two footprints climbing diagonally.
    return fe_Chain([&] { return colour(area, kGrey); }, [&] { return box(area, 3, 3, 4, 6); },
                    [&] { return box(area, 4, 10, 2, 2); }, [&] { return box(area, 11, 8, 4, 6); },
                    [&] { return box(area, 12, 15, 2, 2); });
}

KtxStatus total(int32_t area)
{
    // A sum sign at the band's left.
    return fe_Chain([&] { return colour(area, kNavy); }, [&] { return box(area, 4, 15, 11, 2); },
                    [&] { return box(area, 4, 3, 11, 2); },
                    [&] {
                        KtxStatus result = KTX_SUCCESS;
                        for (int32_t k = 0; k < 6 && !ktx_IsFatal(result); ++k) {
                            result = box(area, 5 + k, 9 + k % 6 - (k >= 3 ? 2 * (k - 2) : 0), 2, 2);
                        }
                        return result;
                    });
}

KtxStatus lift(int32_t area)
{
    // The cable, the hanger and the chair.
    KtxStatus result = colour(area, kBlack);
    for (int32_t x = 0; x < kCell && !ktx_IsFatal(result); ++x) {
        result = box(area, x, 12 + x / 4, 1, 2);
    }
    return fe_Chain([&] { return result; }, [&] { return box(area, 9, 6, 1, 8); },
                    [&] { return box(area, 5, 5, 9, 2); }, [&] { return box(area, 5, 5, 2, 6); },
                    [&] { return colour(area, kRed); }, [&] { return box(area, 7, 7, 5, 2); });
}

} // namespace

KtxStatus wm_DrawDailyLogIcons()
{
    const int32_t a = kFirstIconArea;
    return fe_Chain([&] { return shape(a + 0, kBlack, true); }, [&] { return shape(a + 1, kRed, false); },
                    [&] { return shape(a + 2, kBlue, false); }, [&] { return shape(a + 3, kGreen, false); },
                    [&] { return offNetwork(a + 4); }, [&] { return total(a + 5); }, [&] { return lift(a + 6); },
                    [&] { return colour(a + 6, kWhite); });
}

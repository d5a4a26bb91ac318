// The ski edition's seven daily-log row icons (alone in this file, so that
// another edition's take their place at the link), in cells of 19 x 19
// pixels: the run symbols (black diamond, red, blue and green discs), a path
// off the network, the total's sum sign on its band, and a chair lift.
#include "frontend/info/wm_dailylog.h"

#include "frontend/core/fe_navplan.h"

namespace {

using namespace wm_dailylog;

constexpr uint16_t kBlack = 0x0000, kRed = 0xF800, kBlue = 0x001F, kGreen = 0x07E0, kWhite = 0xFFFF;
constexpr int32_t kCell = 19;

KtxStatus lift(int32_t area)
{
    // The cable, the hanger and the chair.
    KtxStatus result = iconInk(area, kBlack);
    for (int32_t x = 0; x < kCell && !ktx_IsFatal(result); ++x) {
        result = iconBox(area, x, 12 + x / 4, 1, 2);
    }
    return fe_Chain([&] { return result; }, [&] { return iconBox(area, 9, 6, 1, 8); },
                    [&] { return iconBox(area, 5, 5, 9, 2); }, [&] { return iconBox(area, 5, 5, 2, 6); },
                    [&] { return iconInk(area, kRed); }, [&] { return iconBox(area, 7, 7, 5, 2); });
}

} // namespace

KtxStatus wm_DrawDailyLogIcons()
{
    const int32_t a = kFirstIconArea, c = kCell / 2;
    return fe_Chain([&] { return iconShape(a + 0, kBlack, true, c, c, 8); },
                    [&] { return iconShape(a + 1, kRed, false, c, c, 8); },
                    [&] { return iconShape(a + 2, kBlue, false, c, c, 8); },
                    [&] { return iconShape(a + 3, kGreen, false, c, c, 8); }, [&] { return iconFootprints(a + 4, 3, 3); },
                    [&] { return iconSum(a + 5, 4, 3); }, [&] { return lift(a + 6); },
                    [&] { return iconInk(a + 6, kWhite); });
}

// The front end's backlight levels 0 to 9 over the driver's levels.
#include "platform/sys_display.h"

namespace {

constexpr int kLevels = 10;

struct FrontendLevels {
    int32_t current;
    int32_t maximum;
    int8_t driverLevel[kLevels];
};
FrontendLevels levels = {0, kLevels, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};

} // namespace

KtxStatus LCD_Initialize()
{
    levels.current = 9;
    return KTX_SUCCESS;
}

KtxStatus LCD_SetBackLight(int level)
{
    // The level indexes a 10-entry table: keep it inside.
    if (level < 0) {
        level = 0;
    } else if (level >= kLevels) {
        level = kLevels - 1;
    }
    levels.current = level;
    return ktx_DriverStatus(sys_LCD_BackLight(levels.driverLevel[level]));
}

int LCD_GetBackLight() { return levels.current; }

int LCD_GetBackLightMax() { return levels.maximum; }

// Bitmap slots 37-40: the pictures of the compass, barometer and compass
// calibration pages, expanded at compile time from their runs of palette
// indexes (data/wm_instrumentpictures.inc) into the slots' 16-bit pixels,
// the high byte first.
#include "frontend/core/fe_tables.h"

#include <cstddef>

namespace {

#include "frontend/info/data/wm_instrumentpictures.inc"

template <size_t Bytes, size_t Runs>
constexpr std::array<uint8_t, Bytes> expand(const uint8_t (&runs)[Runs])
{
    std::array<uint8_t, Bytes> pixels{};
    size_t out = 0;
    for (size_t i = 0; i + 1 < Runs; i += 2) {
        const uint16_t colour = kInstrumentPalette[runs[i + 1] & 0x0F];
        for (uint8_t n = 0; n < runs[i]; ++n) {
            if (out + 1 >= Bytes) {
                throw "the runs pass the slot";
            }
            pixels[out++] = static_cast<uint8_t>(colour >> 8);
            pixels[out++] = static_cast<uint8_t>(colour & 0xFF);
        }
    }
    if (out != Bytes) {
        throw "the runs do not fill the slot";
    }
    return pixels;
}

} // namespace

constinit std::array<uint8_t, FE_DIAL_BYTES> Bitmap_220x220 = expand<FE_DIAL_BYTES>(kDialRuns);
constinit std::array<uint8_t, FE_FORECAST_IMAGES * FE_FORECAST_BYTES> Bitmap_40x40 =
    expand<FE_FORECAST_IMAGES * FE_FORECAST_BYTES>(kForecastRuns);
constinit std::array<uint8_t, FE_CALIB_PICTURE_BYTES> Bitmap_180x120 =
    expand<FE_CALIB_PICTURE_BYTES>(kCalibrationRuns);
constinit std::array<uint8_t, FE_LED_IMAGES * FE_LED_BYTES> Bitmap_32x32LED =
    expand<FE_LED_IMAGES * FE_LED_BYTES>(kLedRuns);

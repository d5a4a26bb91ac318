// The 3D view's settings file, conf3D.txt, as a card brings it: read into
// the settings table with texts that stay within their buffers; a file that
// reads leaves every checked setting inside its range or at its default,
// and the tile resource manager starts on its tile size.
#include "fuzz/fuzz_support.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/resmgr.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Writes the input as the settings file, reads it with ReadConfigFile and tests what is left in
// the two text buffers and in gConfigData. The text and table checks hold for a refused file as
// well; the range checks and the start of the resource manager follow only an accepted one. Both
// ends of a range are allowed.
struct Bounds {
    int32_t key;
    float low;
    float high;
};

const Bounds kBounds[] = {{CONF3D_RANGE, 2.0f, 6.0f},           {CONF3D_ANNOTRANGE, 0.2f, 1.5f},
                          {CONF3D_MIN_SPEED, 1.0f, 1000.0f},     {CONF3D_MIN_STEP, 1.0f, 120.0f},
                          {CONF3D_MIN_ZOOMSPEED, 1.0f, 1000.0f}, {CONF3D_MIN_SPEED_HEIGHT, 1.0f, 500.0f},
                          {CONF3D_MAX_HEIGHT, 1000.0f, 16000.0f}, {CONF3D_MIN_HEIGHT, 80.0f, 200.0f}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    fuzz_Sandbox();
    const std::string path = "/mnt/UPDATE/Quillare/Charts/3D/conf3D.txt";
    fuzz_WriteFile(path, data, size);
    char error[CONF3D_TEXT_SIZE + 16], warnings[CONF3D_TEXT_SIZE + 16];
    std::memset(error, 0, sizeof error);
    std::memset(warnings, 0, sizeof warnings);
    // The 16 bytes past each text's size are guards. They are filled after the zeroing, which
    // would otherwise wipe them, and any other value there after the read shows an overrun.
    std::memset(error + CONF3D_TEXT_SIZE, 0x5A, 16);
    std::memset(warnings + CONF3D_TEXT_SIZE, 0x5A, 16);
    const int32_t result = ReadConfigFile(path.c_str(), error, warnings);
    fuzz_Require(result == 0 || result == CONF3D_FAILED, "a result other than 0 or -17");
    for (size_t i = CONF3D_TEXT_SIZE; i < sizeof error; ++i) {
        fuzz_Require(error[i] == 0x5A && warnings[i] == 0x5A, "a text ran past its buffer");
    }
    fuzz_Require(std::memchr(error, 0, CONF3D_TEXT_SIZE) != nullptr, "the error text is not terminated");
    fuzz_Require(std::memchr(warnings, 0, CONF3D_TEXT_SIZE) != nullptr, "the warnings are not terminated");
    fuzz_Require(result == 0 || error[0] != '\0', "a failure without its message");
    for (const ConfigEntry3D& entry : gConfigData) {
        fuzz_Require(std::memchr(entry.stringValue, 0, sizeof entry.stringValue) != nullptr,
                     "a string setting is not terminated");
        fuzz_Require(std::isfinite(entry.floatValue), "a float setting is not finite");
    }
    if (result == 0) {
        const ConfigEntry3D& levels = gConfigData[CONF3D_TEXTURELEVELS];
        fuzz_Require(levels.intValue >= 1 && levels.intValue <= 4, "texture levels outside 1..4 were accepted");
        for (const Bounds& bounds : kBounds) {
            const ConfigEntry3D& entry = gConfigData[bounds.key];
            // Only settings marked as seen are held to their range. A RANGE of 6.0 passes and 6.5
            // stops the run, while an entry without the mark passes with whatever value it has.
            fuzz_Require((entry.flags & CONF3D_SEEN) == 0 ||
                             (entry.floatValue >= bounds.low && entry.floatValue <= bounds.high),
                         "a setting read outside its range");
        }
        // Started only on accepted settings, and destroyed at once so that the next input starts
        // its own.
        I3D_StartResourceManager("");
        TileResMgr_Destroy();
    }
    return 0;
}

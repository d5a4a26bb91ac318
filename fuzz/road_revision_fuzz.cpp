// The road program's revision file ("/mnt/NAND/rvx/version"): the input is
// the file. Whatever it holds, the revision is "NOT FOUND" unless 14 bytes
// stand at offset 32, else those bytes up to a NUL without the blanks about
// them; the splash prints it on the real toolkit without a fault.
#include "fuzz/fuzz_support.h"
#include "road/gui/RevisionSplash.h"
#include "ui/fonts.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/win_textarea.h"
#include "ui/wn_api.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kVersionFile = "/mnt/NAND/rvx/version";
constexpr size_t kOffset = 32;
constexpr size_t kBytes = 14;

void prepare()
{
    static const bool ready = [] {
        fuzz_Sandbox();
        fuzz_Require(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr) == KTX_SUCCESS,
                     "the toolkit cannot start");
        static GrFont font{};
        fnt_INIT_Quillarex09x15(&font);
        WinAddFont add{2, &font};
        fuzz_Require(wfr_ProcessEvent(nullptr, WEV_AddFont, &add, nullptr, nullptr) == KTX_SUCCESS,
                     "the splash font cannot be added");
        WinVideoMode mode = {240, 320, nullptr};
        fuzz_Require(wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, &scrfull) == KTX_SUCCESS,
                     "the screen cannot be set up");
        return true;
    }();
    (void)ready;
}

// What the revision must be for the input.
std::string expected(const uint8_t* data, size_t size)
{
    if (size < kOffset + kBytes) {
        return "NOT FOUND";
    }
    std::string field(reinterpret_cast<const char*>(data + kOffset), kBytes);
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    field = field.substr(first, field.find_last_not_of(' ') - first + 1);
    return field.substr(0, field.find('\0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepare();
    FuzzInput guard;
    fuzz_WriteFile(kVersionFile, data, size);
    char text[kBytes + 1];
    std::memset(text, 'z', sizeof text);
    wm_SplashRevision(text);
    fuzz_Require(std::memchr(text, '\0', sizeof text) != nullptr, "the revision is not terminated");
    fuzz_Require(text == expected(data, size), "the revision is not the trimmed 14 bytes at offset 32");

    static uint32_t pixels[SPLASH_HEIGHT * ((SPLASH_WIDTH + 1) / 2)];
    GrContext context{};
    TextAreaControl control{};
    Widget area{WK_TEXT_AREA, &control, nullptr};
    fuzz_Require(wm_SplashBuild(&area, pixels, &context) == KTX_SUCCESS, "the splash cannot be built");
    win_ProcessEventOnTextArea(&area, WEV_Hide, nullptr, nullptr, &scrfull);
    return 0;
}

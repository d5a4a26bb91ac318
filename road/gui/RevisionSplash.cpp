// The revision splash at start-up: "Rev. " and the version file's revision
// in a small text area for three seconds, unless the program restarted
// itself.
#include "platform/host.h"
#include "platform/ktx_task.h"
#include "road/gui/RevisionSplash.h"
#include "road/gui/wm_windows.h"
#include "ui/wgl_screen.h"
#include "ui/win_textarea.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <tuple>

namespace {

constexpr const char* kRestartFlag = "/mnt/NAND/rvx/restartFlag";
constexpr const char* kVersionFile = "/mnt/NAND/rvx/version";
constexpr long kRevisionOffset = 32;
constexpr size_t kRevisionBytes = 14;
constexpr uint32_t kSplashTicks = 300;  // 3 s of the 10 ms time base
constexpr int32_t kFont = 2;

const TextAreaInit kSplashArea{{60, 16, SPLASH_WIDTH, SPLASH_HEIGHT, 0x2000005u, 0, 0xF800}, 0, 0x8410, 0xBDD7,
                               0xFFFF, 0, 0xF800};

KtxStatus send(Widget* area, int32_t code, void* input, Screen* screen)
{
    return win_ProcessEventOnTextArea(area, code, input, nullptr, screen);
}

} // namespace

void wm_SplashRevision(char* text)
{
    char bytes[kRevisionBytes + 1] = {};
    size_t got = 0;
    if (std::FILE* file = std::fopen(host_Path(kVersionFile).c_str(), "rb")) {
        // Seeking past the end of a short file can still succeed, so the length is judged by the
        // byte count of fread. A missing file or a failed seek leaves got at 0 and takes the same
        // branch.
        if (std::fseek(file, kRevisionOffset, SEEK_SET) == 0) {
            got = std::fread(bytes, 1, kRevisionBytes, file);
        }
        std::fclose(file);
    }
    if (got != kRevisionBytes) {
        std::strcpy(text, "NOT FOUND");
        return;
    }
    // first and last bound the kept text as a half-open range. Both loops stop when the bounds
    // meet, so fourteen blanks give an empty string; two blanks in front and three behind give
    // first 2, last 11 and nine characters copied.
    size_t first = 0, last = kRevisionBytes;
    while (first < last && bytes[first] == ' ') {
        ++first;
    }
    while (last > first && bytes[last - 1] == ' ') {
        --last;
    }
    std::memcpy(text, bytes + first, last - first);
    text[last - first] = '\0';
}

uint32_t wm_SplashBuild(Widget* area, uint32_t* pixels, GrContext* context)
{
    KtxStatus result = gr_InitGC(context, SPLASH_WIDTH, SPLASH_HEIGHT, pixels);
    if (!ktx_IsFatal(result)) {
        result = win_TextAreaInit(area, nullptr, area->control, &kSplashArea);
    }
    WglRect whole{0, 0, SPLASH_WIDTH, SPLASH_HEIGHT};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    // The context is attached before anything is drawn, and the font is set before the string is
    // printed. The test ahead of each event also covers the two initialisations above, so a fatal
    // status ends the build unchanged.
    for (const auto& [code, input, screen] : std::initializer_list<std::tuple<int32_t, void*, Screen*>>{
             {WEV_AttachGC, context, nullptr},
             {WEV_ClearArea, &whole, nullptr},
             {WEV_Draw, nullptr, nullptr},
             {WEV_SetFont, &font, nullptr},
             {WEV_Show, nullptr, &scrfull}}) {
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = send(area, code, input, screen);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // sizeof counts the terminator, so this is 20 bytes: five for the prefix and fifteen for
    // wm_SplashRevision, which writes at most fourteen characters and a terminator.
    char text[sizeof "Rev. " + kRevisionBytes];
    std::strcpy(text, "Rev. ");
    wm_SplashRevision(text + std::strlen(text));
    result = send(area, WEV_PrintString, text, &scrfull);
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

uint32_t wm_SplashStart()
{
    // A restart by the program switch is silent once.
    if (std::FILE* flag = std::fopen(host_Path(kRestartFlag).c_str(), "r")) {
        std::fclose(flag);
        std::remove(host_Path(kRestartFlag).c_str());
        return KTX_SUCCESS;
    }
    // 17 rows of 63 words, two 16-bit pixels to a word, kept off the stack by static storage.
    // Control and widget are reset below, so a second call starts afresh.
    static uint32_t pixels[SPLASH_HEIGHT * ((SPLASH_WIDTH + 1) / 2)];
    static GrContext context;
    static TextAreaControl control;
    static Widget area;
    control = TextAreaControl{};
    area = Widget{WK_TEXT_AREA, &control, nullptr};
    const uint32_t built = wm_SplashBuild(&area, pixels, &context);
    if (ktx_IsFatal(built)) {
        return built;
    }
    // Blocks the calling thread while the splash stands; a fatal build has already returned
    // without this wait.
    KTX_Sleep(kSplashTicks);
    return send(&area, WEV_Hide, nullptr, &scrfull);
}

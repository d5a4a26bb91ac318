// The revision text shown at start-up: "Rev. " and the revision field of the
// edition's info file in flash, for three seconds.
#include "frontend/core/fe_status.h"

#include "platform/cfapi.h"
#include "platform/ktx_task.h"
#include "ui/win_drawarea.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <fcntl.h>

#include <cstdio>
#include <cstring>

namespace {

// Reads a fixed-width field from a file, trims its blanks and shows it in a small window for a
// limited time. fe_GetRevisionText does the reading and always yields a printable text, so
// fe_PrintRevisionString has only window errors to handle. The window is created on first use and
// kept for later calls, while opening, drawing and closing happen at each call.
constexpr int kFieldOffset = 32;
constexpr int kFieldBytes = 14;
constexpr uint32_t kShownTicks = 300;
constexpr int32_t kFont = 3;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kText = 0x0010;
// Glyph cells are drawn in colour 0, left transparent.
constexpr uint16_t kGlyphCell = 0x0000;
constexpr int32_t kDrawingColourSlot = 10;

// One 16-bit value per pixel: 126 * 17 = 2142 pixels take 1071 words of 32 bits. A change of the
// window's size must be made here as well as in both initialisers.
uint32_t RevisionArea[126 * 17 / 2];
const WnInit RevisionWnInit = {60, 16, 126, 17, 0, 0, 0, 0, {0, 0}, 0, kWhite, 0, 0, 0, 0, 0, 0, 0};
const DrawAreaInit RevisionDAi[] = {
    {{0, 0, 126, 17, WIN_ATTR_NO_PATTERN, kWhite, 0}, kWhite, kWhite, kWhite, kWhite, kWhite, kText},
};
Widget RevisionDAWids[1];
DrawAreaControl RevisionDAs[1];
const WinInitInfo RevisionWinInitInfo = {
    {0, 0, 0, 1},
    RevisionArea,
    &RevisionWnInit,
    {nullptr, nullptr, nullptr, RevisionDAi},
    {nullptr, nullptr, nullptr, RevisionDAWids},
    {nullptr, nullptr, nullptr, RevisionDAs},
};
// Set once creation has not failed fatally, so a failed attempt is repeated at the next call and a
// good one is never repeated.
bool revisionCreated;

} // namespace

WD RevisionWD;

void fe_GetRevisionText(const char* path, char* text, size_t size)
{
    // The extra zero byte terminates the field, since the file's 14 bytes need not contain a
    // terminator.
    char field[kFieldBytes + 1] = {};
    int got = -1;
    const int fd = po_open(path, O_RDONLY, 0);
    if (fd >= 0) {
        if (po_lseek(fd, kFieldOffset, SEEK_SET) == kFieldOffset) {
            got = po_read(fd, field, kFieldBytes);
        }
        po_close(fd);
    }
    // One test covers a failed open, a failed seek and a short read, because got stays -1 unless
    // the read takes place.
    if (got != kFieldBytes) {
        std::snprintf(text, size, "Rev. NOT FOUND");
        return;
    }
    const char* start = field;
    // The terminator ends this loop when the field is all blanks. The length is then 0 and the
    // text is just "Rev. ".
    while (*start == ' ') {
        ++start;
    }
    size_t length = std::strlen(start);
    while (length > 0 && start[length - 1] == ' ') {
        --length;
    }
    // The precision cuts the trailing blanks, which are still in the buffer: "  1.20  " has length
    // 4 after trimming and gives "Rev. 1.20".
    std::snprintf(text, size, "Rev. %.*s", static_cast<int>(length), start);
}

KtxStatus fe_PrintRevisionString()
{
    // The longest text is 5 + 14 characters and a terminator, 20 bytes in all.
    char text[32];
    fe_GetRevisionText(fe_RevisionFile, text, sizeof text);
    KtxStatus result = KTX_SUCCESS;
    if (!revisionCreated) {
        result = WN_WinCreate(&RevisionWD, &RevisionWinInitInfo);
        revisionCreated = !ktx_IsFatal(result);
    }
    FontSpec font = {kFont, 1, 1, {0, 0}, 0};
    if (!ktx_IsFatal(result)) {
        result = WN_WinOpen(&RevisionWD, -1, -1, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DAClearAll(&RevisionWD, 0, &scrfull);
    }
    WinTransparency transparency = {1, kGlyphCell};
    WinColorInput colour = {kDrawingColourSlot, kText};
    if (!ktx_IsFatal(result)) {
        result = WN_DASetTransparency(&RevisionWD, 0, &transparency);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DASetColor(&RevisionWD, 0, &colour, nullptr);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_DAPrintString(&RevisionWD, 0, &font, 2, 2, text, &scrfull);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The calling task sleeps here for the whole display time, 300 ticks for three seconds.
    KTX_Sleep(kShownTicks);
    return WN_WinClose(&RevisionWD, -1, -1, &scrfull);
}

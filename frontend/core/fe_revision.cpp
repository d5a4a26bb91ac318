// The revision text of the start-up screen: read from the edition's
// revision file and shown for 3 s.
#include "frontend/core/fe_init.h"

#include "frontend/core/fe_windows.h"

#include "platform/cfapi.h"
#include "platform/ktx_task.h"
#include "ui/wgl_screen.h"
#include "ui/win_textarea.h"
#include "ui/wn_api.h"

#include <fcntl.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr uint16_t kBackground = 0xFFFF;
constexpr uint16_t kText = 0x0000;
constexpr uint16_t kCleared = 0x0000;   // the screen before the first window
constexpr int32_t kWidth = 126;
constexpr int32_t kHeight = 17;
constexpr int32_t kFont = 3;

uint32_t RevisionPixels[kWidth * kHeight / 2 + 1];
const WnInit RevisionWn = {60, 16, kWidth, kHeight, 0, 0, 0, 0, {257, 0}, 1,
                           kBackground, kBackground, 0, 0, 0, 0, 0, 0};
const TextAreaInit RevisionTAi[] = {
    {{0, 0, kWidth, kHeight, 0x02000010u, kBackground, kText}, kBackground, kBackground, kBackground, kBackground,
     kCleared, kText},
};
Widget RevisionTAWidgets[1];
TextAreaControl RevisionTAs[1];

WinInitInfo revisionInfo()
{
    WinInitInfo info{};
    info.pixelArea = RevisionPixels;
    info.windowInit = &RevisionWn;
    fe_DescribeWidgets(&info, WK_TEXT_AREA, 1, RevisionTAi, RevisionTAWidgets, RevisionTAs);
    return info;
}

WD RevisionWD;
const WinInitInfo RevisionInfo = revisionInfo();

// The 14 revision bytes with blanks trimmed; false when they cannot be read.
bool readRevision(char* out)
{
    const int fd = po_open(fe_RevisionFile, O_RDONLY, 0);
    if (fd < 0) {
        return false;
    }
    char bytes[FE_REVISION_CHARS] = {};
    const bool read = po_lseek(fd, FE_REVISION_OFFSET, SEEK_SET) == FE_REVISION_OFFSET &&
                      po_read(fd, bytes, FE_REVISION_CHARS) == FE_REVISION_CHARS;
    po_close(fd);
    if (!read) {
        return false;
    }
    int first = 0, last = FE_REVISION_CHARS;
    while (first < last && (bytes[first] == ' ' || bytes[first] == '\0')) {
        ++first;
    }
    while (last > first && (bytes[last - 1] == ' ' || bytes[last - 1] == '\0')) {
        --last;
    }
    std::memcpy(out, bytes + first, static_cast<size_t>(last - first));
    out[last - first] = '\0';
    return true;
}

} // namespace

void fe_RevisionText(char* text, int32_t size)
{
    char revision[FE_REVISION_CHARS + 1];
    if (!readRevision(revision)) {
        std::strcpy(revision, "NOT FOUND");
    }
    std::snprintf(text, static_cast<size_t>(size), "Rev. %s", revision);
}

KtxStatus fe_OpenRevisionWindow()
{
    char text[32];
    fe_RevisionText(text, sizeof text);
    KtxStatus result = WN_WinCreate(&RevisionWD, &RevisionInfo);
    if (!ktx_IsFatal(result)) {
        result = WN_WinOpen(&RevisionWD, -1, -1, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        // The letters only: the cells' background stays the area's.
        WinTransparency transparent{1, kBackground};
        result = WN_TASetTransparency(&RevisionWD, 0, &transparent);
    }
    if (!ktx_IsFatal(result)) {
        FontSpec font{kFont, 1, 1, {0, 0}, 0};
        result = WN_TAPrintString(&RevisionWD, 0, &font, 2, 2, text, &scrfull);
    }
    return result;
}

KtxStatus fe_CloseRevisionWindow()
{
    const KtxStatus cleared = WN_TAClearAll(&RevisionWD, 0, &scrfull);
    if (ktx_IsFatal(cleared)) {
        return cleared;
    }
    return WN_WinClose(&RevisionWD, -1, -1, &scrfull);
}

KtxStatus fe_PrintRevisionString()
{
    const KtxStatus shown = fe_OpenRevisionWindow();
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    KTX_Sleep(FE_REVISION_TICKS);
    return fe_CloseRevisionWindow();
}

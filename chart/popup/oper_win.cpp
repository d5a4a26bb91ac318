// The operation-in-progress box: "Operation in progress..." while a long
// chart operation runs.
#include "chart/popup/chart_popups.h"

#include "chart/chart_neighbours.h"
#include "ui/cl_lang.h"
#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 35;
constexpr int32_t kFont = 3;
constexpr int32_t kFontWord1 = 257;
constexpr int32_t kFontWord2 = 0;
constexpr uint16_t kBackground = 0xFFFF;
constexpr uint16_t kText = 0x0010;
constexpr WinPosition kCentre = {20, 143};

// A row takes (width + 1) / 2 words, so an odd width rounds up. Here that is 100 words a row and
// 3500 in all. Mesg_Win_Create gets the same kWidth and kHeight, so the sizes must change
// together.
uint32_t operationMemory[kHeight * ((kWidth + 1) / 2)];

// Appends at most OPER_WIN_PART_CHARS characters of a language string.
void appendPart(char* line, int32_t code)
{
    const uint8_t* text = cl_GetLangString(code);
    if (!text) {
        return;
    }
    // The first byte of a language string is its length and the characters start at the second.
    // strncat looks for the end of line, so line must already be terminated.
    const size_t n = std::min<size_t>(text[0], OPER_WIN_PART_CHARS);
    std::strncat(line, reinterpret_cast<const char*>(text + 1), n);
}

} // namespace

MesgWin OperationInProgressWin;

KtxStatus OperationInProgress_Init()
{
    return Mesg_Win_Create(&OperationInProgressWin, operationMemory, &scrfull, 1, kWidth, kHeight);
}

KtxStatus OperationInProgress_Open(XpPoint* point, const WinPosition* position, int32_t automatic,
                                   int32_t argument)
{
    // The zeroed line is an empty string, which the first appendPart needs. A missing language
    // string adds nothing, but the space between the parts is still added.
    MesgWinLine line[1] = {};
    appendPart(line[0], OPER_WIN_TEXT_1);
    std::strcat(line[0], " ");
    appendPart(line[0], OPER_WIN_TEXT_2);
    const KtxStatus shown =
        Mesg_Win_Display(&OperationInProgressWin, &ChRotWin, kBackground, kText, 1, kFont, kFontWord1, kFontWord2,
                         MESG_WIN_FIXED_SIZE, MESG_WIN_ALIGN_CENTRE, nullptr, line, position, point, 0, automatic,
                         argument);
    // A fatal answer ends here without refreshing the alarm window. Any other display answer is
    // dropped in favour of the refresh's own.
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    return fe_RefreshAlarmWindow();
}

KtxStatus OperationInProgress_OpenAtBestPos(XpPoint* point) { return OperationInProgress_Open(point, nullptr, 1, 0); }

// Part of the box's interface; nothing in the system calls it.
KtxStatus OperationInProgress_OpenAtGivenPos(const WinPosition* position)
{
    return OperationInProgress_Open(nullptr, position, 0, 0);
}

KtxStatus OperationInProgress_OpenInCenter() { return OperationInProgress_Open(nullptr, &kCentre, 0, 0); }

KtxStatus OperationInProgress_Close() { return Mesg_Win_Close(&OperationInProgressWin); }

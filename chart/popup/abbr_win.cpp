// The abbreviation box: the expansion of an abbreviation or a short text
// beside the chart point the user points at.
#include "chart/popup/chart_popups.h"

#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"

#include <cstring>

namespace {

constexpr int32_t kWidth = 220;
constexpr int32_t kHeight = 35;
constexpr int32_t kFont = 10;
constexpr int32_t kFontWord1 = 257;
constexpr int32_t kFontWord2 = 0;
constexpr uint16_t kBackground = 0xFFFF;
constexpr uint16_t kText = 0x0000;

uint32_t abbreviationMemory[kHeight * ((kWidth + 1) / 2)];

// The text as the box's one line, cut to what the line holds.
void oneLine(MesgWinLine* line, const char* text)
{
    const size_t n = strnlen(text, MESG_WIN_LINE_BYTES - 1);
    std::memcpy(line[0], text, n);
    line[0][n] = '\0';
}

} // namespace

MesgWin AbbrvStingWin;
int32_t IsAbbrWinOpen = 0;

KtxStatus AbbrvStingWin_Init()
{
    return Mesg_Win_Create(&AbbrvStingWin, abbreviationMemory, &scrfull, 1, kWidth, kHeight);
}

KtxStatus AbbrvStingWin_Open(XpPoint* point, const char* text)
{
    MesgWinLine line[1];
    oneLine(line, text);
    KtxStatus result;
    if (IsAbbrWinOpen == 1) {
        result = Mesg_Win_Update(&AbbrvStingWin, line);
    } else {
        result = Mesg_Win_Display(&AbbrvStingWin, &ChRotWin, kBackground, kText, 1, kFont, kFontWord1, kFontWord2,
                                  MESG_WIN_FIXED_SIZE, MESG_WIN_ALIGN_CENTRE, nullptr, line, nullptr, point, 0, 1,
                                  0);
    }
    IsAbbrWinOpen = 1;
    return result;
}

KtxStatus AbbrvStingWin_Close()
{
    IsAbbrWinOpen = 0;
    return Mesg_Win_Close(&AbbrvStingWin);
}

// The port-name popup: the name of the port, tide or current icon under the
// cursor, on one line or two.
#include "chart/popup/chart_popups.h"

#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 70;
constexpr int32_t kFont = 10;
constexpr int32_t kFontWord1 = 257;
constexpr int32_t kFontWord2 = 0;
constexpr uint16_t kBackground = 0xFFFF;
constexpr uint16_t kText = 0x0000;
constexpr int kLastSpaceWithin = PORTS_SPLIT_LENGTH - 1;

uint32_t portsMemory[kHeight * ((kWidth + 1) / 2)];
// The line count of the last box displayed. Ports_PopUPWin_Open compares it with the new name's
// count to choose between updating and reopening.
int32_t shownLines = 0;

void copyLine(char* line, const char* text, size_t n)
{
    // Keeps one byte of the line for the terminator, so longer text is cut.
    n = std::min<size_t>(n, MESG_WIN_LINE_BYTES - 1);
    std::memcpy(line, text, n);
    line[n] = '\0';
}

// One line, or two: after the last space among the first 23 characters,
// else after 24 characters.
int32_t splitName(const char* text, MesgWinLine* lines)
{
    const size_t n = strnlen(text, 2 * MESG_WIN_LINE_BYTES);
    if (n < PORTS_SPLIT_LENGTH) {
        copyLine(lines[0], text, n);
        return 1;
    }
    size_t cut = PORTS_SPLIT_LENGTH, next = PORTS_SPLIT_LENGTH;
    // The scan runs backwards from index 22, so the last space wins. A space at index 10 gives cut
    // 11: the first line keeps the space and the second starts at index 11.
    for (int k = kLastSpaceWithin - 1; k >= 0; --k) {
        if (text[k] == ' ') {
            cut = static_cast<size_t>(k) + 1;
            next = cut;
            break;
        }
    }
    copyLine(lines[0], text, cut);
    copyLine(lines[1], text + next, n - next);
    return 2;
}

} // namespace

MesgWin PortsPopUpWinDescr;
PortsPopUpInfo PortsPopUpInfoArray[PORTS_POPUP_ENTRIES];
uint8_t ucPortsCounter = 0;
int32_t IsPortWinOpen = 0;

KtxStatus Ports_PopUPWin_Init()
{
    shownLines = 0;
    return Mesg_Win_Create(&PortsPopUpWinDescr, portsMemory, &scrfull, 1, kWidth, kHeight);
}

void Ports_PopUpWinInitializeArray()
{
    std::memset(PortsPopUpInfoArray, 0, sizeof PortsPopUpInfoArray);
    ucPortsCounter = 0;
}

// Pads both ends with the same even number of spaces. A name 6 short gets 3 a side, raised to 4,
// and ends 2 over PORTS_CENTRED_CHARS. The buffer therefore needs room for PORTS_CENTRED_CHARS + 3
// bytes, terminator included.
void Ports_PaddSpacesToName(char* name)
{
    const size_t n = std::strlen(name);
    if (n >= PORTS_CENTRED_CHARS) {
        return;
    }
    size_t p = (PORTS_CENTRED_CHARS - n) / 2;
    if (p % 2 == 1) {
        ++p;
    }
    // Source and destination overlap when the name is longer than the padding, hence memmove. The
    // terminator is not moved and is written again at the end.
    std::memmove(name + p, name, n);
    std::memset(name, ' ', p);
    std::memset(name + p + n, ' ', p);
    name[2 * p + n] = '\0';
}

KtxStatus Ports_PopUPWin_Open(XpPoint* point, const char* text)
{
    MesgWinLine lines[2] = {};
    const int32_t count = splitName(text, lines);
    // With the same number of lines the open box only gets new text, and point is not used. The
    // line count is fixed when the box is displayed, so a different count closes it and displays
    // it again.
    if (IsPortWinOpen == 1 && shownLines == count) {
        return Mesg_Win_Update(&PortsPopUpWinDescr, lines);
    }
    if (IsPortWinOpen == 1) {
        const KtxStatus closed = Mesg_Win_Close(&PortsPopUpWinDescr);
        if (ktx_IsFatal(closed)) {
            return closed;
        }
    }
    const KtxStatus shown =
        Mesg_Win_Display(&PortsPopUpWinDescr, &ChRotWin, kBackground, kText, count, kFont, kFontWord1, kFontWord2,
                         MESG_WIN_AUTO_SIZE, MESG_WIN_ALIGN_CENTRE, nullptr, lines, nullptr, point, 0, 1, 0);
    shownLines = count;
    IsPortWinOpen = 1;
    return shown;
}

KtxStatus Ports_PopUPWin_Close()
{
    IsPortWinOpen = 0;
    return Mesg_Win_Close(&PortsPopUpWinDescr);
}

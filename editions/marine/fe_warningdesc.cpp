// The marine edition's start-up warning window: the title, the twelve lines
// of the marine text (the last two empty), the program line and the two
// prompts with the pictures of their keys.
#include "frontend/core/fe_windesc.h"
#include "frontend/core/fe_windows.h"

namespace {

using namespace fe_windesc;

// Static tables for a full-screen text page of 18 labels and two key pictures, which describe()
// joins with the pixel buffer and widget storage; two pixels share each 32-bit word, so the buffer
// size has to follow the window size.
uint32_t WarningPixels[240 * 320 / 2];
const WnInit WarningWn = window(0, 0, 240, 320, 0, kWhite);
// Text codes 2 to 13 run down the page 15 pixels apart: code c sits at y = 250 - 15 * (c - 2), so
// code 13 lands at 85, above the program line at 65.
const LabelInit WarningLLi[] = {
    label(14, 280, 221, 18, kCentre, kWhite, kRed, 5, 1),
    label(18, 250, 221, 11, kLeft, kWhite, kBlack, 2, 2),
    label(18, 235, 221, 11, kLeft, kWhite, kBlack, 2, 3),
    label(18, 220, 221, 11, kLeft, kWhite, kBlack, 2, 4),
    label(18, 205, 221, 11, kLeft, kWhite, kBlack, 2, 5),
    label(18, 190, 221, 11, kLeft, kWhite, kBlack, 2, 6),
    label(18, 175, 221, 11, kLeft, kWhite, kBlack, 2, 7),
    label(18, 160, 221, 11, kLeft, kWhite, kBlack, 2, 8),
    label(18, 145, 221, 11, kLeft, kWhite, kBlack, 2, 9),
    label(18, 130, 221, 11, kLeft, kWhite, kBlack, 2, 10),
    label(18, 115, 221, 11, kLeft, kWhite, kBlack, 2, 11),
    label(18, 100, 221, 11, kLeft, kWhite, kBlack, 2, 12),
    label(18, 85, 221, 11, kLeft, kWhite, kBlack, 2, 13),
    label(18, 65, 190, 15, kCentre, kWhite, kNavy, 4, fe_ProgramLineCode),
    label(10, 36, 68, 15, kRight, kWhite, kNavy, 4, 645),
    label(105, 36, 108, 15, kLeft, kWhite, kNavy, 4, 646),
    label(10, 12, 68, 15, kRight, kWhite, kNavy, 4, 645),
    label(105, 12, 108, 15, kLeft, kWhite, kNavy, 4, 647),
};
// Each picture shares its y, 36 or 12, with a pair of prompt labels, so moving a prompt means
// moving both labels and the picture.
const BitmapInit WarningBMi[] = {
    {{FE_KEY_PICTURE_X, 36, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT, 0x01000001u, kWhite, kBlack},
     FE_KEY_PICTURE_TABLE, 0, {0, 0}, 0, 0},
    {{FE_KEY_PICTURE_X, 12, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT, 0x01000001u, kWhite, kBlack},
     FE_KEY_PICTURE_TABLE, 1, {0, 0}, 0, 0},
};
// The second count covers the 18 labels and the fifth the two bitmaps; both change with their
// tables.
Widgets<0, 18, 0, 0, 2, 0, 0, 0, 0, 0> WarningWidgets;

} // namespace

WD WarningWD;

const WinInitInfo WarningInfo = describe(WarningPixels, &WarningWn, {.ll = WarningLLi, .bm = WarningBMi}, WarningWidgets);

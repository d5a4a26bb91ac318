// The ski and hiking editions' start-up warning window (alone in this file,
// so that another edition's warning takes its place at the link).
#include "frontend/core/fe_windesc.h"

namespace {

using namespace fe_windesc;

// ---- Start-up warning: the title, seven lines of the outdoor text, the
// program line and the two prompts with the pictures of their keys ----

uint32_t WarningPixels[240 * 320 / 2];
const WnInit WarningWn = window(0, 0, 240, 320, 0, kWhite);
const LabelInit WarningLLi[] = {
    label(14, 280, 221, 18, kCentre, kWhite, kRed, 5, 1),
    label(18, 235, 221, 13, kLeft, kWhite, kBlack, 3, 717),
    label(18, 220, 221, 13, kLeft, kWhite, kBlack, 3, 718),
    label(18, 205, 221, 13, kLeft, kWhite, kBlack, 3, 719),
    label(18, 190, 221, 13, kLeft, kWhite, kBlack, 3, 720),
    label(18, 175, 221, 13, kLeft, kWhite, kBlack, 3, 721),
    label(18, 160, 221, 13, kLeft, kWhite, kBlack, 3, 722),
    label(18, 145, 221, 13, kLeft, kWhite, kBlack, 3, 744),
    label(18, 70, 210, 15, kCentre, kWhite, kNavy, 4, fe_ProgramLineCode),
    label(10, 36, 68, 15, kRight, kWhite, kNavy, 4, 645),
    label(105, 36, 108, 15, kLeft, kWhite, kNavy, 4, 646),
    label(10, 12, 68, 15, kRight, kWhite, kNavy, 4, 645),
    label(105, 12, 108, 15, kLeft, kWhite, kNavy, 4, 647),
};
const BitmapInit WarningBMi[] = {
    {{FE_KEY_PICTURE_X, 36, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT, 0x01000001u, kWhite, kBlack},
     FE_KEY_PICTURE_TABLE, 0, {0, 0}, 0, 0},
    {{FE_KEY_PICTURE_X, 12, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT, 0x01000001u, kWhite, kBlack},
     FE_KEY_PICTURE_TABLE, 1, {0, 0}, 0, 0},
};
Widgets<0, 13, 0, 0, 2, 0, 0, 0, 0, 0> WarningWidgets;

} // namespace

WD WarningWD;

const WinInitInfo WarningInfo = describe(WarningPixels, &WarningWn, {.ll = WarningLLi, .bm = WarningBMi}, WarningWidgets);

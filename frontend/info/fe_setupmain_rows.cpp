// The rows of the setup main window: their labels and places, and the
// drawing of one row.
#include "frontend/info/fe_setup_internal.h"

namespace {

using namespace fe_setup;

constexpr int32_t kArea = 0;
constexpr int32_t kRowX = 1;
constexpr int32_t kRowWidth = 97;
constexpr int32_t kRowHeight = 20;
constexpr int32_t kTwoLineHeight = 34;
constexpr int32_t kTextX = 2;
constexpr int32_t kBelowText = 2;
constexpr int32_t kSecondLineRise = 15;
constexpr int32_t kTextUnits = 544;   // "Units &", over the row's "Language"
constexpr int32_t kRows = 6;

// Label and text base line of each row (y from the draw area's bottom).
const int32_t iglSetupMainStrs[kRows] = {347, 453, 454, 62, 455, 502};
const int32_t iglSetupMainYPos[kRows] = {131, 109, 87, 49, 27, 5};

} // namespace

KtxStatus fe_PrintRowOnSetupMainWin(int32_t row, uint16_t background, uint16_t text)
{
    if (row < 0 || row >= kRows) {
        return KTX_SUCCESS;
    }
    const int32_t y = iglSetupMainYPos[row];
    const bool twoLines = row == FE_SETUP_ROW_UNITS;
    char label[64];
    char first[64];
    langText(iglSetupMainStrs[row], label, sizeof label);
    langText(kTextUnits, first, sizeof first);
    return fe_Chain(
        [&] {
            return fillBox(&SetupMainWD, kArea, kRowX, y - kBelowText, kRowWidth, twoLines ? kTwoLineHeight : kRowHeight,
                           background);
        },
        [&] { return print(&SetupMainWD, kArea, kFont, kTextX, y, label, text); },
        [&] { return twoLines ? print(&SetupMainWD, kArea, kFont, kTextX, y + kSecondLineRise, first, text) : KTX_SUCCESS; });
}

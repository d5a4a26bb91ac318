// The rows of the setup main window: the drawing of one row (labels and
// places are the edition's) and the reprint of all rows after a language
// change.
#include "frontend/info/fe_setup_internal.h"
#include "frontend/info/fe_setupmain_edition.h"

namespace {

using namespace fe_setup;

// Draws the setup main window's rows, each as a filled box with its label on top. The colours
// passed in carry the state: navy on white for a plain row, yellow on navy for the current one. A
// language change reprints all rows and takes the current one from iglCurrSetupMenuItem, so the
// highlight survives.
constexpr int32_t kArea = 0;
constexpr int32_t kRowX = 1;
constexpr int32_t kRowWidth = 97;
constexpr int32_t kRowHeight = 20;
constexpr int32_t kTwoLineHeight = 34;
constexpr int32_t kTextX = 2;
constexpr int32_t kBelowText = 2;
constexpr int32_t kSecondLineRise = 15;
constexpr int32_t kTextUnits = 544;   // "Units &", over the row's "Language"

} // namespace

KtxStatus fe_PrintRowOnSetupMainWin(int32_t row, uint16_t background, uint16_t text)
{
    const SetupMainRow* entry = setupMainRow(row);
    if (!entry) {
        // A row outside the layout draws nothing and is no error.
        return KTX_SUCCESS;
    }
    const int32_t y = entry->y;
    const bool twoLines = row == setupMainLayout().twoLineRow;
    char label[64];
    char first[64];
    langText(entry->label, label, sizeof label);
    langText(kTextUnits, first, sizeof first);
    return fe_Chain(
        [&] {
            // The box must cover both lines without touching the next row. For the two-line row at
            // 49 it runs from 47 up to 81, its upper line is at 64, and the box of the row above
            // starts at 85.
            return fillBox(&SetupMainWD, kArea, kRowX, y - kBelowText, kRowWidth, twoLines ? kTwoLineHeight : kRowHeight,
                           background);
        },
        [&] { return print(&SetupMainWD, kArea, kFont, kTextX, y, label, text); },
        [&] { return twoLines ? print(&SetupMainWD, kArea, kFont, kTextX, y + kSecondLineRise, first, text) : KTX_SUCCESS; });
}

KtxStatus fe_LangChangeSetupMainWin()
{
    KtxStatus result = WN_WinRefresh(&SetupMainWD, 0, &scrfull);
    for (int32_t row = 0; row < setupMainLayout().count && !ktx_IsFatal(result); ++row) {
        result = row == iglCurrSetupMenuItem ? fe_PrintRowOnSetupMainWin(row, kNavy, kYellow)
                                             : fe_PrintRowOnSetupMainWin(row, kWhite, kNavy);
    }
    // Called even after a fatal print, so the window does not stay in the state set before the
    // loop; the print's error still takes precedence.
    const KtxStatus refreshed = WN_WinRefresh(&SetupMainWD, 1, &scrfull);
    return ktx_IsFatal(result) ? result : refreshed;
}

// The controls the setup pages share: their colours, a text list of
// language texts in 20-pixel rows and a two-entry choice list.
#pragma once

#include "ui/win_choicelist.h"
#include "ui/wn_api.h"
#include "ui/wgl_screen.h"
#include "ui/win_textlist.h"

#include <cstdint>

namespace setuppage {

constexpr uint16_t kBackground = 0xBDD7;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kWhite = 0xFFFF;
constexpr int32_t kFont = 1;
constexpr int32_t kRowHeight = 20;
// The height of the key legend under a page.
constexpr int16_t kLegendHeight = 35;

constexpr uint32_t kListAttributes = 0x01000001u | WIN_TX_NO_FRAME | WIN_TX_NO_GAP | WIN_TX_HIGHLIGHT_COLORS;

// A one-column list of `rows` language texts, navy on grey, highlighted in
// yellow on navy.
constexpr TextListInit TextList(int32_t x, int32_t y, int32_t width, int32_t rows, const int32_t* texts,
                                int32_t font = kFont)
{
    TextListInit list{{x, y, width, kRowHeight * rows, kListAttributes, kBackground, kNavy},
                      {font, 1, 1, {0, 0}, 0},
                      {0, 0, 0, 0},
                      rows,
                      rows,
                      1,
                      width,
                      kRowHeight,
                      0,
                      0,
                      0,
                      {},
                      {},
                      {},
                      kBackground,
                      kNavy,
                      kYellow,
                      {}};
    for (int32_t i = 0; i < rows; ++i) {
        list.codes[i] = texts[i];
    }
    return list;
}

// A choice list of two language texts, each `choiceWidth` wide.
constexpr ChoiceListInit Choice(int32_t x, int32_t y, int32_t choiceWidth, int32_t first, int32_t second)
{
    return {{x, y, 2 * choiceWidth, 19, WIN_CL_DEFAULT_ATTRIB, kBackground, kNavy},
            {kFont, 1, 1, {0, 0}, 0},
            0,
            2,
            choiceWidth,
            19,
            0,
            {first, second},
            {kNavy, kNavy, kYellow},
            {}};
}

// Puts element `index` of text list `list` current and highlights it (on
// 1) or draws it plain (0).
inline KtxStatus MarkRow(WD* frame, int32_t list, int32_t index, int32_t on)
{
    const KtxStatus result = WN_TXSetElem(frame, list, index, &scrfull);
    return ktx_IsFatal(result) ? result : WN_TXSelect(frame, list, on, &scrfull);
}

// Up (72) or down: the highlight of text list 0 moves from `row` to the row
// above or below, wrapping over `rows`.
inline KtxStatus StepRow(WD* frame, uint16_t* row, int32_t rows, int32_t key)
{
    KtxStatus result = MarkRow(frame, 0, *row, 0);
    *row = static_cast<uint16_t>((*row + (key == 72 ? rows - 1 : 1)) % rows);
    const KtxStatus marked = MarkRow(frame, 0, *row, 1);
    return ktx_IsFatal(result) ? result : marked;
}

// The entry a choice list shows.
inline int32_t ChoiceOf(WD* frame, int32_t list)
{
    int32_t value = 0;
    WN_CLGetElem(frame, list, &value, &scrfull);
    return value;
}

} // namespace setuppage

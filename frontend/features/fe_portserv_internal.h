// What the port-services sources share: the grid's and the box's frames
// built for each place, their geometry, and the database answers they
// take as usable.
#pragma once

#include "frontend/features/fe_portserv.h"

#include <cstdint>

namespace fe_ps {

constexpr int32_t kScreenHeight = 320;
constexpr int32_t kScreenWidth = 240;
constexpr int32_t kGridAreaWidth = 234;
constexpr int32_t kBoxTextWidthLimit = 232;
constexpr int32_t kBoxHeightLimit = 286;
constexpr int32_t kBoxLine = 13;
constexpr int32_t kBoxCharWidth = 6;
constexpr int32_t kBoxMargin = 8;

// The grid's height for its rows: 34, 67, 100, 133, 166 and 199 pixels,
// its top at the screen's top edge.
constexpr int32_t gridHeight(int32_t rows) { return PS_CELL_STEP * rows + 1; }
constexpr int32_t gridY(int32_t rows) { return kScreenHeight - gridHeight(rows); }

// Creates PortServObjWD for the rows; initialises ServObjWD at a place and
// size.
KtxStatus createGrid(int32_t rows);
KtxStatus initBox(int32_t x, int32_t y, int32_t width, int32_t height);

// A list answer of the database that is usable: success, or a full list
// (its first entries are taken).
inline bool listUsable(KtxStatus status) { return status == KTX_SUCCESS || status == 0x10010005u; }
// An answer of the database from the chart's data never passes on as fatal:
// success stays, a non-fatal status stays, anything else becomes "no
// services".
KtxStatus chartAnswer(KtxStatus status);

// The icons of the displayed services.
extern BPIcon Icons[PS_SERVICES];

// The language code of the hint over a spotted place of a help kind (an
// edition's choice).
int32_t hintText(int32_t kind);

} // namespace fe_ps

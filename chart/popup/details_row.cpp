// One row of the details box, and the box's width in characters.
#include "chart/popup/obj_info.h"

#include <algorithm>
#include <cstring>

// Stores one line, cut to 255 characters, with a record pointing at its own row, and measures the
// longest stored line for the horizontal scroll range.
bool Details_FillOneRow(int32_t row, const char* text, int32_t* rows, DATBox* box)
{
    if (row < 0 || row >= DATBOX_ROWS) {
        return false;
    }
    const size_t n = strnlen(text, DATBOX_ROW_CHARS - 1);
    std::memcpy(box->text[row], text, n);
    box->text[row][n] = '\0';
    box->rows[row] = RowRecord{0, 0, row, 0};
    *rows = row + 1;
    return true;
}

// rows must not exceed DATBOX_ROWS; with no rows the width is 0.
int32_t Details_Columns(const DATBox* box, int32_t rows)
{
    int32_t columns = 0;
    for (int32_t r = 0; r < rows; ++r) {
        columns = std::max(columns, static_cast<int32_t>(strnlen(box->text[r], DATBOX_ROW_CHARS)));
    }
    return columns;
}

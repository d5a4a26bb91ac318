// The edition's window layout page: the settings word of each row (2 on,
// 1 off) and its picture in bitmap slot 28 (fe_setupwindows_data.cpp,
// replaced by an edition's own file at the link). The page's and the
// picture's frames are the edition's descriptors.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fe_setup {

struct WindowLayoutRow {
    const size_t* word;
    uint8_t picture;
};

struct WindowLayout {
    const WindowLayoutRow* rows;
    int32_t count;
};

const WindowLayout& windowLayout();

// The layout's row, null outside it.
inline const WindowLayoutRow* windowLayoutRow(int32_t row)
{
    const WindowLayout& layout = windowLayout();
    return row >= 0 && row < layout.count ? &layout.rows[row] : nullptr;
}

} // namespace fe_setup

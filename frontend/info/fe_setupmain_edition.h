// The edition's setup main window: its rows with the pages they open and
// the previews beside them, its two-line row and the place of its help
// bar (fe_setupmain_data.cpp, replaced by an edition's own file at the
// link). The window's frame and the previews' frames are the edition's
// descriptors.
#pragma once

#include "frontend/info/fe_setupwin.h"

#include "frontend/core/fe_windows.h"

#include <array>
#include <cstdint>

namespace fe_setup {

constexpr int32_t kPreviewLines = 10;

struct SetupMainRow {
    int32_t label;   // language text
    int32_t y;       // text base line, from the draw area's bottom
    KtxStatus (*open)(FrontEndDBase*);
    KtxStatus (*focus)(FrontEndDBase*);
    WD* preview;
    const WinInitInfo* previewInfo;
    int32_t previewTop;                          // line i (from 1) at top - 18 i
    std::array<int32_t, kPreviewLines> lines;    // language texts, 0 after the last
};

struct SetupMainLayout {
    const SetupMainRow* rows;
    int32_t count;
    int32_t twoLineRow;   // the row printed over two lines ("Units &" above)
    int32_t helpY;        // the help bar's y
};

const SetupMainLayout& setupMainLayout();

// The layout's row, null outside it.
inline const SetupMainRow* setupMainRow(int32_t row)
{
    const SetupMainLayout& layout = setupMainLayout();
    return row >= 0 && row < layout.count ? &layout.rows[row] : nullptr;
}

} // namespace fe_setup

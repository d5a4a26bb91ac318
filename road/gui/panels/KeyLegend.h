// Key legends: small static toolkit windows of language labels, key
// bitmaps, separator lines and an optional frame, created once and then
// opened and closed at their callers' places, with a shown byte so that a
// second opening or closing does nothing (the frame with its shown byte
// serves the road program's other fixed windows too).
#pragma once

#include "road/core/app/road_bitmaps.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace keylegend {

constexpr uint32_t kLegendDone = 0x80000000u;
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;

// The key images: 16 x 16 pictures of the program's key bitmap table.
constexpr uint8_t kKeyTable = rvxbmp::kKeyTable;
constexpr int32_t kKeySide = 16;
constexpr uint8_t kKeyChange = rvxbmp::kKeyLeftRight;
constexpr uint8_t kKeySelect = rvxbmp::kKeyUpDown;
constexpr uint8_t kKeyEnter = rvxbmp::kKeyEnter;
constexpr uint8_t kKeyExit = rvxbmp::kKeyExit;

// A black language label of font 1, 13 pixels high, centred in its width.
constexpr LabelInit legendLabel(int32_t x, int32_t y, int32_t width, int32_t code)
{
    return LabelInit{{x, y, width, 13, 0x01000001u | WGL_ALIGN_CENTER, kFace, kBlack}, {1, 1, 1, {0, 0}, 0}, code};
}

constexpr BitmapInit keyBitmap(int32_t x, int32_t y, uint8_t image)
{
    return BitmapInit{{x, y, kKeySide, kKeySide, WIN_BITMAP_DEFAULT_ATTRIB, kFace, kBlack}, kKeyTable, image,
                      {1, 1}, 0, kFace};
}

// A grey vertical line, one pixel wide.
constexpr LineInit separator(int32_t x, int32_t y, int32_t height)
{
    return LineInit{{x, y, 0, height, 0x06000000u, kGrey, kGrey}, {0x00, 0x01, 0x01, 0x00}};
}

// A created window opened and closed once: opening an open window or
// closing a closed one does nothing and returns 0x80000000.
struct ShownFrame {
    WD frame{};
    uint8_t shown = 0;

    KtxStatus Open(int32_t x, int32_t y)
    {
        if (shown) {
            return kLegendDone;
        }
        // Opening rebuilds the window's graphics.
        frame.owner = 0;
        const KtxStatus opened = WN_WinOpen(&frame, x, y, &scrfull);
        shown = ktx_IsFatal(opened) ? 0 : 1;
        return opened;
    }
    KtxStatus Close(int32_t x, int32_t y)
    {
        if (!shown) {
            return kLegendDone;
        }
        shown = 0;
        return WN_WinClose(&frame, x, y, &scrfull);
    }
};

// What one legend shows.
struct LegendParts {
    const WnInit* window;
    const LabelInit* labels;
    int32_t labelCount;
    const BitmapInit* keys;
    int32_t keyCount;
    const LineInit* lines;
    int32_t lineCount;
    const RectangleInit* outline;  // null: no frame
};

// One legend window and its shown byte.
class KeyLegend {
public:
    static constexpr int32_t kMaxLabels = 6;
    static constexpr int32_t kMaxKeys = 3;
    static constexpr int32_t kMaxLines = 2;

    // Describes the window over the parts (counts beyond the room are cut)
    // and creates it.
    KtxStatus Create(const LegendParts& parts, uint32_t* pixels)
    {
        info_ = WinInitInfo{};
        info_.pixelArea = pixels;
        info_.windowInit = parts.window;
        panel_Place(&info_, WK_LANG_LABEL, std::min(parts.labelCount, kMaxLabels), parts.labels, labelWidgets_,
                    labelControls_);
        panel_Place(&info_, WK_GBITMAP, std::min(parts.keyCount, kMaxKeys), parts.keys, keyWidgets_, keyControls_);
        panel_Place(&info_, WK_LINE, std::min(parts.lineCount, kMaxLines), parts.lines, lineWidgets_,
                    lineControls_);
        if (parts.outline != nullptr) {
            panel_Place(&info_, WK_RECTANGLE, 1, parts.outline, &outlineWidget_, &outlineControl_);
        }
        window_.shown = 0;
        return WN_WinCreate(&window_.frame, &info_);
    }
    // 0 opens the legend at (x, y), 1 closes it there; anything else, an
    // open legend opened or a closed one closed does nothing.
    KtxStatus ShowHide(int32_t mode, int32_t x, int32_t y)
    {
        return mode == 0 ? window_.Open(x, y) : mode == 1 ? window_.Close(x, y) : kLegendDone;
    }
    bool IsShown() const { return window_.shown != 0; }

private:
    Widget labelWidgets_[kMaxLabels];
    LabelControl labelControls_[kMaxLabels];
    Widget keyWidgets_[kMaxKeys];
    BitmapControl keyControls_[kMaxKeys];
    Widget lineWidgets_[kMaxLines];
    LineControl lineControls_[kMaxLines];
    Widget outlineWidget_;
    RectangleControl outlineControl_;
    WinInitInfo info_;
    ShownFrame window_;
};

// ---- Legends of three columns, 240 x 35 inside a frame ----

constexpr int32_t kColumnsWidth = 240;
constexpr int32_t kColumnsHeight = 35;
constexpr int32_t kColumnWidth = 80;

// A column: its key, a text beside the key (0: the key alone, centred) and
// the text under it.
struct LegendColumn {
    uint8_t key;
    int32_t besideKey;
    int32_t underKey;
};

struct LegendColumns {
    std::array<LabelInit, KeyLegend::kMaxLabels> labels;
    int32_t labelCount;
    std::array<BitmapInit, 3> keys;
    std::array<LineInit, 2> lines;
    RectangleInit outline;
    WnInit window;

    LegendParts Parts() const
    {
        return {&window, labels.data(), labelCount, keys.data(), 3, lines.data(), 2, &outline};
    }
};

// The columns 80 pixels wide with separators between them: the key at the
// top, the text under it at the bottom.
inline LegendColumns legendColumns(std::initializer_list<LegendColumn> columns)
{
    LegendColumns legend{};
    legend.window = panel_Window(0, 0, kColumnsWidth, kColumnsHeight, kFace);
    legend.outline = panel_Outline(1, 1, kColumnsWidth - 2, kColumnsHeight - 2, kGrey, kFace);
    int32_t left = 0;
    size_t index = 0;
    for (const LegendColumn& column : columns) {
        if (index >= legend.keys.size()) {
            break;
        }
        const int32_t keyX = column.besideKey != 0 ? left + 6 : left + (kColumnWidth - kKeySide) / 2;
        legend.keys[index] = keyBitmap(keyX, 17, column.key);
        if (column.besideKey != 0) {
            legend.labels[static_cast<size_t>(legend.labelCount++)] = legendLabel(left + 24, 18, 52, column.besideKey);
        }
        legend.labels[static_cast<size_t>(legend.labelCount++)] = legendLabel(left + 4, 3, 72, column.underKey);
        if (index > 0) {
            legend.lines[index - 1] = separator(left, 3, 29);
        }
        left += kColumnWidth;
        ++index;
    }
    return legend;
}

} // namespace keylegend

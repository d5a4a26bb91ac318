// Building blocks of the descriptors of the setup windows, their help bars
// and the small system windows: draw areas, row lists, "On"/"Off" choices,
// separators and the key caps of the help bars.
#pragma once

#include "frontend/info/fe_setupwin.h"

#include "frontend/core/fe_windesc.h"

#include <initializer_list>

namespace fe_setupdesc {

using namespace fe_windesc;

constexpr int32_t kBorderRaised = 2;
constexpr int32_t kBorderMenu = 3;
constexpr int32_t kNoBorder = 0;

constexpr int32_t kTextOn = 46;
constexpr int32_t kTextOff = 47;
constexpr int32_t kTextExit = 76;
constexpr int32_t kTextSelect = 77;
constexpr int32_t kTextConfirm = 78;
constexpr int32_t kTextChange = 79;
constexpr int32_t kTextChangePage = 104;
constexpr int32_t kCodeEnter = 5;
constexpr int32_t kCodeMore = 12;      // ">"
constexpr int32_t kCodeSlash = 28;
constexpr int32_t kCodeInfo = 59;

constexpr uint32_t kOutline = kLeft | WGL_BORDER_OUTLINE;
constexpr uint32_t kRowList = 0x01000001u | WIN_TX_NO_FRAME | WIN_TX_NO_GAP | WIN_TX_HIGHLIGHT_COLORS;
// One choice shown at a time, framed.
constexpr uint32_t kSingleChoice = 0x11000000u | WIN_CL_SINGLE;

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background,
                            uint16_t ink = kNavy)
{
    return {{x, y, width, height, kLeft, background, ink}, background, background, background, background,
            background, ink};
}

// A list of language texts, one a row, rowHeight pixels apart, in font 4.
constexpr TextListInit rowList(int32_t x, int32_t y, int32_t width, int32_t rowHeight, std::initializer_list<int32_t> codes,
                               uint16_t background = kWhite)
{
    TextListInit list{{x, y, width, rowHeight * static_cast<int32_t>(codes.size()), kRowList, background, kNavy},
                      font(4),
                      {0, 0, 0, 0},
                      static_cast<int32_t>(codes.size()),
                      static_cast<int32_t>(codes.size()),
                      1,
                      width,
                      rowHeight,
                      0,
                      0,
                      0,
                      {},
                      {},
                      {},
                      background,
                      kNavy,
                      kYellow,
                      {}};
    int i = 0;
    for (int32_t code : codes) {
        list.codes[i++] = code;
    }
    return list;
}

// A choice list showing its current choice only.
constexpr ChoiceListInit choice(int32_t x, int32_t y, int32_t width, int32_t height, int32_t first = kTextOn,
                                int32_t second = kTextOff)
{
    return {{x, y, width, height, kSingleChoice, kWhite, kNavy}, font(4), 0, 2, width, height, 0, {first, second},
            {kNavy, kNavy, kYellow}, {0, 0}};
}

// A filled line: a separator or a frame side.
constexpr RectangleInit line(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour = kGrey)
{
    return {{x, y, width, height, kLeft, colour, colour}, 0, {0, 0}, 0, 0, {0, 0}, 0, colour, colour, colour, colour};
}

// An outlined frame that is not filled.
constexpr RectangleInit frameRect(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    return {{x, y, width, height, kOutline, kGrey, background}, 0, {0, 0}, 0, WGL_NO_PATTERN, {0, 0}, 0,
            kGrey, kGrey, kGrey, kGrey};
}

// A key cap of the help bars: table 45 (image FE_KEY_*) or the PAGE and GOTO
// caps of table 44.
constexpr BitmapInit keyCap(int32_t x, int32_t y, int32_t table, int32_t image, uint16_t background = kLight)
{
    return {{x, y, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT, 0x01000001u, background, kBlack},
            static_cast<uint8_t>(table),
            static_cast<uint8_t>(image),
            {0, 0},
            0,
            0};
}
constexpr BitmapInit pageKey(int32_t x, int32_t y) { return keyCap(x, y, FE_KEY_PICTURE_TABLE, 0); }
constexpr BitmapInit setupKey(int32_t x, int32_t y, int32_t image) { return keyCap(x, y, FE_SETUP_KEY_TABLE, image); }

// A help-bar word: font 2, centred in its cell.
constexpr LabelInit hint(int32_t x, int32_t y, int32_t width, int32_t code, uint16_t ink = kNavy)
{
    return label(x, y, width, 13, kCentre, kLight, ink, 2, code);
}

// The ">" of a setup main row towards its preview.
constexpr LabelInit moreArrow(int32_t y) { return label(100, y, 16, 20, kCentre, kLight, kNavy, 4, kCodeMore); }

// A preview beside the setup main window: a white box of lines printed by
// the window, W x H at x, y.
template <int W, int H>
struct Preview {
    uint32_t pixels[W * H / 2];
    WnInit wn;
    DrawAreaInit da[1] = {area(2, 2, W - 4, H - 4, kWhite)};
    Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> widgets;

    Preview(int32_t x, int32_t y) : pixels{}, wn(window(x, y, W, H, kBorderMenu, kWhite)) {}
    WinInitInfo info() { return describe(pixels, &wn, {.da = da}, widgets); }
};

// The outdoor chart details window's presets side by side (the standard
// one named by the edition, "User", "All"), font 3, one highlighted while
// the list is.
constexpr TextListInit lvxPresetList(int32_t x, int32_t y, int32_t standardCode)
{
    constexpr int32_t kPresetWidth = 33, kPresetHeight = 16, kTextUser = 616, kTextAll = 332;
    TextListInit list{{x, y, 3 * kPresetWidth, kPresetHeight, kRowList, kWhite, kNavy},
                      font(3),
                      {0, 0, 0, 0},
                      3,
                      1,
                      3,
                      kPresetWidth,
                      kPresetHeight,
                      0,
                      0,
                      0,
                      {},
                      {},
                      {standardCode, kTextUser, kTextAll},
                      kWhite,
                      kNavy,
                      kYellow,
                      {}};
    return list;
}

} // namespace fe_setupdesc

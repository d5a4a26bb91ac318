// The building blocks of the static window descriptors: colours, label
// attributes, fonts, the window record, a window's widget arrays by kind and
// the descriptor put together from the initialisers.
#pragma once

#include "frontend/core/fe_windows.h"

#include "ui/wgl_border.h"
#include "ui/win_choicelist.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_progbar.h"
#include "ui/win_simple.h"
#include "ui/win_textfield.h"
#include "ui/win_textlist.h"
#include "ui/win_updfield.h"

namespace fe_windesc {

// Turns the compact tables of a window into the WinInitInfo it is built from. The constexpr
// helpers fill initialiser records with shared defaults, Inits gathers pointers to those records
// by widget kind, and Widgets supplies the writable storage for the same counts. describe ties
// both to the window record and the pixel area through fe_DescribeWidgets. The descriptor holds
// addresses and counts, not copies, so records and storage must live as long as it does.
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
// Colours are packed 5-6-5, red in the top bits: 0x0010 is blue 16 of 31 with no red or green.
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kLight = 0xBDF7;
constexpr uint16_t kYellow = 0xFFE0;

constexpr uint32_t kLeft = 0x01000001u;
constexpr uint32_t kRight = 0x01000001u | WGL_ALIGN_RIGHT;
constexpr uint32_t kCentre = 0x01000001u | WGL_ALIGN_CENTER;
// Has the same value as kRight but is defined separately, so a change to one does not reach the
// other.
constexpr uint32_t kField = 0x01000001u | WGL_ALIGN_RIGHT;

constexpr FontSpec font(int32_t index) { return FontSpec{index, 1, 1, {0, 0}, 0}; }

constexpr WnInit window(int32_t x, int32_t y, int32_t width, int32_t height, int32_t border, uint16_t background)
{
    return WnInit{x, y, width, height, border, 0, 0, 0, {257, 0}, 1,
                  background, background, kNavy, kWhite, kBlack, kGrey, kLight, kWhite};
}

// One window's widget arrays of each kind used here, by descriptor position.
template <int TL, int LL, int DA, int TX, int BM, int RT, int UF, int PB, int TF, int CL>
struct Widgets {
    // C++ has no zero-length arrays, so a kind with count 0 still gets one element. That spare is
    // never described, because describe passes the true count and fe_DescribeWidgets returns at 0.
    Widget tl[TL ? TL : 1], ll[LL ? LL : 1], da[DA ? DA : 1], tx[TX ? TX : 1], bm[BM ? BM : 1], rt[RT ? RT : 1],
        uf[UF ? UF : 1], pb[PB ? PB : 1], tf[TF ? TF : 1], cl[CL ? CL : 1];
    LabelControl tlc[TL ? TL : 1], llc[LL ? LL : 1];
    DrawAreaControl dac[DA ? DA : 1];
    TextListControl txc[TX ? TX : 1];
    BitmapControl bmc[BM ? BM : 1];
    RectangleControl rtc[RT ? RT : 1];
    UpdFieldControl ufc[UF ? UF : 1];
    ProgBarControl pbc[PB ? PB : 1];
    TextFieldControl tfc[TF ? TF : 1];
    ChoiceListControl clc[CL ? CL : 1];
};

// Carries no lengths: each array must hold at least as many records as the matching Widgets count.
// A kind with count 0 can stay null.
struct Inits {
    const LabelInit* tl = nullptr;
    const LabelInit* ll = nullptr;
    const DrawAreaInit* da = nullptr;
    const TextListInit* tx = nullptr;
    const BitmapInit* bm = nullptr;
    const RectangleInit* rt = nullptr;
    const UpdFieldInit* uf = nullptr;
    const ProgBarInit* pb = nullptr;
    const TextFieldInit* tf = nullptr;
    const ChoiceListInit* cl = nullptr;
};

// The ten counts are deduced from w, so they cannot differ from the storage. The Inits object
// itself may be a temporary, since only the pointers inside it are kept.
template <int TL, int LL, int DA, int TX, int BM, int RT, int UF, int PB, int TF, int CL>
WinInitInfo describe(uint32_t* pixels, const WnInit* wn, const Inits& in, Widgets<TL, LL, DA, TX, BM, RT, UF, PB, TF, CL>& w)
{
    WinInitInfo info{};
    info.pixelArea = pixels;
    info.windowInit = wn;
    auto put = [&info](int32_t kind, int32_t count, const void* init, Widget* widgets, void* controls) {
        fe_DescribeWidgets(&info, kind, count, init, widgets, controls);
    };
    // Kind, count, initialisers, widgets and controls must agree on each row; init and controls
    // pass as void pointers, so the compiler cannot catch a mix-up.
    put(WK_TEXT_LABEL, TL, in.tl, w.tl, w.tlc);
    put(WK_LANG_LABEL, LL, in.ll, w.ll, w.llc);
    put(WK_DRAW_AREA, DA, in.da, w.da, w.dac);
    put(WK_TEXT_LIST, TX, in.tx, w.tx, w.txc);
    put(WK_GBITMAP, BM, in.bm, w.bm, w.bmc);
    put(WK_RECTANGLE, RT, in.rt, w.rt, w.rtc);
    put(WK_UPD_FIELD, UF, in.uf, w.uf, w.ufc);
    put(WK_PROG_BAR, PB, in.pb, w.pb, w.pbc);
    put(WK_TEXT_FIELD, TF, in.tf, w.tf, w.tfc);
    put(WK_CHOICE_LIST, CL, in.cl, w.cl, w.clc);
    return info;
}

constexpr LabelInit label(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t attributes, uint16_t background,
                          uint16_t text, int32_t fontIndex, int32_t code)
{
    return LabelInit{{x, y, width, height, attributes, background, text}, font(fontIndex), code};
}

// The parts of a vertical scroll bar: the two buttons, the track between
// them and the thumb (first three end to end), the two arrows of table 0.
struct ScrollParts {
    RectangleInit rectangles[4];
    BitmapInit arrows[2];
};
constexpr RectangleInit barRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t fill)
{
    return RectangleInit{{x, y, width, height, WIN_RECT_DEFAULT_ATTRIB, kBlack, fill}, 0, {1, 1}, 0, 0, {0, 0}, 0,
                         kBlack, kGrey, kWhite, kLight};
}
// Y grows upward from bottom. With bottom 20 and height 100 the buttons start at 106 and 20, and
// the track runs from 34 for 72 up to 106. The thumb starts at the track's lower end. A height
// below 28 would make the track negative.
constexpr ScrollParts scrollParts(int32_t x, int32_t bottom, int32_t height)
{
    constexpr int32_t kButton = 14, kWidth = 13, kArrow = 8;
    const int32_t top = bottom + height - kButton;
    return ScrollParts{
        {barRectangle(x, top, kWidth, kButton, kLight), barRectangle(x, bottom, kWidth, kButton, kLight),
         barRectangle(x, bottom + kButton, kWidth, height - 2 * kButton, kWhite),
         barRectangle(x, bottom + kButton, kWidth, kButton, kLight)},
        {{{x + 2, top + 3, kArrow, kArrow, 0x01000001u, kLight, kBlack}, 0, 0, {0, 0}, 1, kLight},
         {{x + 2, bottom + 3, kArrow, kArrow, 0x01000001u, kLight, kBlack}, 0, 1, {0, 0}, 1, kLight}}};
}

} // namespace fe_windesc

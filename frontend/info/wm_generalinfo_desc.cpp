// The static descriptor of the general information page (navigation window
// 17), built at start-up: position, date, time and variation at the top,
// the interpolated tide curve in its white block, sun and moon at the
// bottom.
#include "frontend/info/wm_generalinfo.h"

#include "frontend/core/fe_windesc.h"

#include "ui/win_simple.h"
#include "ui/win_textarea.h"

namespace {

using namespace fe_windesc;

// Lays out the general information page as constant tables, one per widget kind, and joins them
// into GInfoInfo. The small constexpr helpers fix the colours, fonts and borders that widgets of a
// kind share, so the tables hold mainly positions and codes. A widget is addressed by its place in
// its table, and the constants of the internal header rely on that order. Coordinates count
// upwards from the bottom of the 240 x 320 window.
constexpr int32_t kNoBorder = 0;
constexpr uint32_t kSingleLine = WIN_LINE_DEFAULT_ATTRIB;
constexpr int32_t kValueFont = 4;
constexpr uint8_t kSkyTable = 9;
constexpr uint8_t kSun = 27;
constexpr int32_t kSkySide = 32;

// Language codes of the labels.
constexpr int32_t kTextLatitude = 110, kTextLongitude = 111, kTextLocalTime = 430, kTextDate = 234,
                  kTextVariation = 291, kTextRise = 233, kTextSet = 252, kTextInterpolated = 554, kTextBlank = 14,
                  kTextHigh = 422, kTextLow = 423, kTextTime = 294;

// A label on the page's grey, and one in the white tide block.
constexpr LabelInit onPage(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fontIndex, int32_t code)
{
    return label(x, y, width, height, kLeft, kLight, kNavy, fontIndex, code);
}
constexpr LabelInit inBlock(int32_t x, int32_t y, int32_t width, int32_t height, int32_t code)
{
    return label(x, y, width, height, kLeft, kWhite, kNavy, 3, code);
}

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background, uint16_t ink)
{
    // One background serves all the background entries, so the area looks the same whichever of
    // them is used.
    return {{x, y, width, height, kLeft, background, ink}, background, background, background, background,
            background, ink};
}

constexpr TextAreaInit textArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {{x, y, width, height, 0x02000000u | WGL_BORDER_NONE, kWhite, kNavy}, kWhite, kWhite, kWhite, kWhite,
            kWhite, kNavy};
}

constexpr UpdFieldInit field(int32_t x, int32_t y, int32_t width, int32_t height, int32_t format, int32_t length,
                             int32_t decimals)
{
    return {{x, y, width, height, kField, kWhite, kNavy}, font(kValueFont), format, 0, length, decimals};
}

// A white box with a navy outline.
constexpr RectangleInit box(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The fill is white and the four trailing colours are the navy of the outline.
    return {{x, y, width, height, kLeft | WGL_BORDER_OUTLINE, kWhite, kWhite}, 0, {0, 0}, 0, 0, {0, 0}, 0,
            kNavy, kNavy, kNavy, kNavy};
}

// A single line from (x, y) over (dx, dy).
constexpr LineInit stroke(int32_t x, int32_t y, int32_t dx, int32_t dy, uint16_t colour)
{
    // The third and fourth numbers are the run along x and y, not an end point: (35, 90, 193, 0)
    // ends at x = 228.
    return {{x, y, dx, dy, kSingleLine, colour, colour}, {0, 0, 0, 0}};
}

// Two 16-bit pixels to a word: 38400 words hold 240 x 320 pixels.
uint32_t GInfoPixels[240 * 320 / 2];
const WnInit GInfoWn = window(0, 0, 240, 320, kNoBorder, kLight);
// Entry 2 is switched between local time and GMT by the update, and entry 8 starts blank because
// it takes the "Now" text. Inserting a label before them would shift kTimeReferenceLabel and
// kNowLabel.
const LabelInit GInfoLLi[] = {
    onPage(20, 294, 45, 15, 4, kTextLatitude),   onPage(20, 272, 45, 15, 4, kTextLongitude),
    onPage(100, 254, 91, 13, 3, kTextLocalTime), onPage(30, 254, 28, 13, 3, kTextDate),
    onPage(191, 254, 42, 13, 3, kTextVariation), onPage(101, 33, 45, 15, 4, kTextRise),
    onPage(101, 9, 45, 15, 4, kTextSet),         inBlock(102, 197, 126, 13, kTextInterpolated),
    inBlock(74, 193, 21, 13, kTextBlank),        inBlock(11, 196, 35, 13, kTextHigh),
    inBlock(11, 68, 35, 13, kTextLow),           inBlock(114, 67, 35, 13, kTextTime),
};
// Entry 0 is the curve, 3 the moon picture, 4 and 5 the latitude and longitude marks.
const DrawAreaInit GInfoDAi[] = {
    area(36, 91, 192, 100, kWhite, kBlack), area(35, 79, 197, 10, kWhite, kNavy), area(9, 90, 26, 102, kWhite, kNavy),
    area(200, 14, 32, 32, kLight, kBlack),  area(210, 296, 10, 14, kLight, kNavy), area(210, 274, 10, 14, kLight, kNavy),
};
// The time comes first and the date second, as kTimeArea and kDateArea expect, although the date
// stands to the left on the page.
const TextAreaInit GInfoTAi[] = {textArea(104, 231, 72, 21), textArea(10, 231, 76, 21)};
const BitmapInit GInfoBMi[] = {{{7, 14, kSkySide, kSkySide, kLeft, kLight, kBlack}, kSkyTable, kSun, {1, 1}, 1, kWhite}};
// Apart from the tide block, each box lies 2 pixels outside the field or text area it frames: the
// field at (70, 293) of 137 x 18 sits in the box at (68, 291) of 141 x 22.
const RectangleInit GInfoRTi[] = {
    box(68, 291, 141, 22), box(68, 269, 141, 22), box(102, 229, 76, 25), box(8, 229, 80, 25),
    box(185, 229, 54, 27), box(6, 65, 228, 150),  box(145, 31, 52, 22),  box(145, 7, 52, 22),
    box(45, 31, 52, 22),   box(45, 7, 52, 22),
};
// The first two lines divide the page; the other four frame the plot from (35, 90) to (228, 191),
// just outside the curve area that starts at (36, 91).
const LineInit GInfoLNi[] = {
    stroke(0, 223, 239, 0, kGrey),  stroke(0, 56, 239, 0, kGrey),   stroke(35, 90, 0, 101, kGrey),
    stroke(228, 90, 0, 101, kGrey), stroke(35, 90, 193, 0, kGrey), stroke(35, 191, 193, 0, kGrey),
};
// The order is latitude, longitude, moonrise, moonset, sunrise, sunset, variation, so the moon's
// right-hand column comes before the sun's.
const UpdFieldInit GInfoUFi[] = {
    field(70, 293, 137, 18, WIN_UF_LATITUDE, 5, 0), field(70, 271, 137, 18, WIN_UF_LONGITUDE, 7, 3),
    field(147, 33, 48, 18, WIN_UF_TIME, 5, 0),      field(147, 9, 48, 18, WIN_UF_TIME, 5, 0),
    field(47, 33, 48, 18, WIN_UF_TIME, 5, 0),       field(47, 9, 48, 18, WIN_UF_TIME, 5, 0),
    field(187, 231, 50, 23, WIN_UF_EAST_WEST, 4, 0),
};
// The counts must agree with the tables above: 12 labels, 6 draw areas, 1 bitmap, 10 rectangles
// and 7 fields.
Widgets<0, 12, 6, 0, 1, 10, 7, 0, 0, 0> GInfoWidgets;
Widget GInfoTAWidgets[2], GInfoLNWidgets[6];
TextAreaControl GInfoTAs[2];
LineControl GInfoLNs[6];

// The descriptor with its text areas and lines, kinds the shared building
// blocks leave out.
WinInitInfo withExtras(WinInitInfo info)
{
    // The counts 2 and 6 are written out here and must follow any change to the tables and to the
    // widget and control arrays.
    fe_DescribeWidgets(&info, WK_TEXT_AREA, 2, GInfoTAi, GInfoTAWidgets, GInfoTAs);
    fe_DescribeWidgets(&info, WK_LINE, 6, GInfoLNi, GInfoLNWidgets, GInfoLNs);
    return info;
}

} // namespace

WD GInfoWD;

// Stands after the tables and widget arrays because variables of one source file are initialised
// in the order they are defined.
const WinInitInfo GInfoInfo = withExtras(describe(
    GInfoPixels, &GInfoWn,
    {.ll = GInfoLLi, .da = GInfoDAi, .bm = GInfoBMi, .rt = GInfoRTi, .uf = GInfoUFi}, GInfoWidgets));

// The static descriptors of the tide window, the current window, the
// set-date window and its help window.
#include "frontend/tides/tca.h"

#include "frontend/core/fe_windesc.h"

#include "ui/win_simple.h"
#include "ui/win_textarea.h"

namespace {

using namespace fe_windesc;

// Lays out the four windows as constant tables of positions, sizes, colours and text codes,
// written through small helpers that fill in what the entries share. At start-up, describe joins a
// window's tables with its pixel buffer and widget storage, and withExtras adds the text areas and
// lines. The resulting descriptors are what tca_InitAllObjects passes on to build the frames. The
// order of entries matters, since other modules address fields, labels and areas by their position
// in these tables.
constexpr int32_t kNoBorder = 0;
constexpr int32_t kBorderRaised = 2;
constexpr int32_t kFieldFont = 2;
constexpr int32_t kLabelFont = 2;
constexpr int32_t kNameFont = 4;
constexpr int32_t kFirstMonthCode = 18;
constexpr uint8_t kKeyTable = 2;
constexpr uint8_t kSkyTable = 9;
constexpr uint8_t kUpDownKeys = 10;
constexpr uint8_t kLeftRightKeys = 9;
constexpr uint8_t kExitKey = 20;
constexpr uint8_t kSun = 27;
constexpr int32_t kKeySide = 16;
constexpr int32_t kSkySide = 32;
// Text printed in exclusive or on white shows navy.
constexpr uint16_t kNameInk = kWhite ^ kNavy;
// Plain lines use the default form; the double form adds a flag bit to the double horizontal one.
constexpr uint32_t kSingleLine = WIN_LINE_DEFAULT_ATTRIB;
constexpr uint32_t kDoubleLine = 0x01000000u | WIN_LINE_DOUBLE_HORIZONTAL;

// Language and text codes.
constexpr int32_t kCodeEnter = 5, kCodeChange = 46, kCodeMove = 37, kCodeExit = 38;
constexpr int32_t kTextTime = 34, kTextCursor = 40, kTextMetres = 49, kTextKnots = 64, kTextExit = 76,
                  kTextConfirm = 78, kTextRise = 233, kTextDate = 234, kTextFlood = 235, kTextEbb = 236,
                  kTextDrift = 237, kTextMax = 238, kTextHighWater = 239, kTextLowWater = 240, kTextHeight = 244,
                  kTextNextPrevDay = 250, kTextSetDate = 251, kTextSet = 252, kTextAngle = 263, kTextSlack = 292;

// Shared look of the small labels: 11 high, left-aligned, navy on light. Callers choose only
// place, width and code.
constexpr LabelInit text(int32_t x, int32_t y, int32_t width, int32_t code)
{
    return label(x, y, width, 11, kLeft, kLight, kNavy, kLabelFont, code);
}

// The one background colour is repeated for each of the area's background entries, so the area has
// a single plain colour.
constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    return {{x, y, width, height, kLeft, background, kBlack}, background, background, background, background,
            background, kBlack};
}

constexpr TextAreaInit textArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {{x, y, width, height, 0x02000000u | WGL_BORDER_NONE, kWhite, kNameInk}, kWhite, kWhite, kWhite, kWhite,
            kWhite, kNameInk};
}

// The initializer takes langBase before length and decimals, while the arguments end with it, so
// that most callers can leave it out. It is given for the date fields, whose format prints a month
// name and needs the code of the first one.
constexpr UpdFieldInit field(int32_t x, int32_t y, int32_t width, int32_t format, int32_t length,
                             int32_t decimals = 0, int32_t langBase = 0)
{
    return {{x, y, width, 12, kField, kWhite, kNavy}, font(kFieldFont), format, langBase, length, decimals};
}

// Times are 5 characters long and 30 wide unless the caller gives more room, as the cursor's time
// field does with 42.
constexpr UpdFieldInit timeField(int32_t x, int32_t y, int32_t width = 30)
{
    return field(x, y, width, WIN_UF_TIME, 5);
}

// Pictures are square, so one side serves as width and height: 16 for keys and 32 for the sky
// picture.
constexpr BitmapInit bitmap(int32_t x, int32_t y, uint8_t table, uint8_t image, int32_t side)
{
    return {{x, y, side, side, kLeft, kLight, kBlack}, table, image, {1, 1}, 0, 0};
}

constexpr LineInit lineOf(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour, uint32_t form)
{
    return {{x, y, width, height, form, colour, colour}, {0, 0, 0, 0}};
}

constexpr LineInit rule(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
    return lineOf(x, y, width, height, colour, kDoubleLine);
}

// A zero extent gives the direction: stroke(46, 3, 0, 26, ...) is vertical at x 46 and 26 long,
// while stroke(33, 242, 195, 0, ...) is horizontal and 195 long.
constexpr LineInit stroke(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
    return lineOf(x, y, width, height, colour, kSingleLine);
}

// A white box with a navy outline, and a grey panel.
constexpr RectangleInit box(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {{x, y, width, height, kLeft | WGL_BORDER_OUTLINE, kWhite, kWhite}, 0, {0, 0}, 0, 0, {0, 0}, 0,
            kNavy, kNavy, kNavy, kNavy};
}

constexpr RectangleInit panel(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {{x, y, width, height, kLeft | WGL_BORDER_OUTLINE, kLight, kLight}, 0, {0, 0}, 0, 0, {0, 0}, 0,
            kGrey, kGrey, kGrey, kGrey};
}

// The text areas and lines of a window, kinds the shared building blocks
// leave out, added to its descriptor.
template <int TA, int LN>
struct Extras {
    // An array cannot have zero elements, so a kind with a count of 0 still gets one spare entry.
    // The count passed on stays 0, so the spare is not described.
    Widget ta[TA ? TA : 1], ln[LN ? LN : 1];
    TextAreaControl tac[TA ? TA : 1];
    LineControl lnc[LN ? LN : 1];
};

// TA and LN are deduced from the storage alone, because the tables arrive as plain pointers. The
// counts in Extras must therefore be kept equal to the table lengths by hand. With a count of 0
// the table may be null, as for the set-date windows. The storage must outlive the descriptor,
// which is why the Extras objects are static.
template <int TA, int LN>
WinInitInfo withExtras(WinInitInfo info, const TextAreaInit* ta, const LineInit* ln, Extras<TA, LN>& e)
{
    fe_DescribeWidgets(&info, WK_TEXT_AREA, TA, ta, e.ta, e.tac);
    fe_DescribeWidgets(&info, WK_LINE, LN, ln, e.ln, e.lnc);
    return info;
}

// ---- Tide window ----

uint32_t TidePixels[240 * 320 / 2];
// The size must agree with TidePixels: 240 * 320 / 2 is 38400 words of 32 bits, which gives two
// bytes to each of the 76800 pixels.
const WnInit TideWn = window(0, 0, 240, 320, kNoBorder, kLight);
// The TL tables take the kCode values and the LL tables the kText values; the two sets of codes
// are not interchangeable.
const LabelInit TideTLi[] = {text(61, 15, 30, kCodeEnter)};
// Entries 1 to 4 are the units beside the high and low waters, and showWaters sets them to the
// unit in force, so metres is just their initial text. Their order, y 125, 93, 109, 77, follows
// kHighWaters and then kLowWaters. A new label belongs at the end, or those numbers must move with
// it.
const LabelInit TideLLi[] = {
    text(129, 260, 24, kTextMetres),      text(176, 125, 24, kTextMetres),  text(176, 93, 24, kTextMetres),
    text(176, 109, 24, kTextMetres),      text(176, 77, 24, kTextMetres),   text(7, 244, 42, kTextHeight),
    text(11, 126, 66, kTextHighWater),    text(13, 110, 66, kTextLowWater), text(11, 94, 66, kTextHighWater),
    text(13, 78, 66, kTextLowWater),      text(105, 37, 30, kTextSet),      text(108, 55, 30, kTextRise),
    text(130, 278, 30, kTextTime),        text(24, 278, 30, kTextDate),     text(32, 260, 42, kTextHeight),
    text(110, 155, 30, kTextTime),        text(109, 4, 80, kTextNextPrevDay), text(194, 4, 40, kTextCursor),
    text(51, 4, 50, kTextSetDate),        text(6, 4, 36, kTextExit),        text(64, 139, 30, kTextTime),
    text(125, 139, 42, kTextHeight),
};
// Entry 0 is the curve's area (kCurveArea) and entry 3 the moon's (kMoonArea); both windows keep
// these positions, so shared code can use the same numbers.
const DrawAreaInit TideDAi[] = {area(34, 175, 193, 67, kWhite), area(34, 164, 203, 10, kLight),
                                area(7, 173, 26, 71, kLight), area(194, 38, 33, 33, kLight)};
// Entry 0 is kNameArea. The second entry has no size but still counts in Extras<2, 10>.
const TextAreaInit TideTAi[] = {textArea(20, 296, 200, 16), textArea(0, 0, 0, 0)};
const BitmapInit TideBMi[] = {bitmap(142, 16, kKeyTable, kUpDownKeys, kKeySide),
                              bitmap(205, 14, kKeyTable, kLeftRightKeys, kKeySide),
                              bitmap(13, 38, kSkyTable, kSun, kSkySide),
                              bitmap(16, 16, kKeyTable, kExitKey, kKeySide)};
// The four light strokes frame the curve area one pixel outside it. The area starts at 34, 175 and
// is 193 by 67, so the sides are at x 33 and 34 + 193 = 227, and the other two at y 174 and 175 +
// 67 = 242. Move them together with the area.
const LineInit TideLNi[] = {
    rule(3, 72, 234, 72, kGrey),         rule(3, 152, 234, 152, kGrey),      rule(3, 257, 234, 257, kGrey),
    stroke(33, 175, 0, 67, kLight),      stroke(227, 175, 0, 67, kLight),    stroke(33, 242, 195, 0, kLight),
    stroke(33, 174, 195, 0, kLight),     stroke(46, 3, 0, 26, kGrey),        stroke(104, 3, 0, 26, kGrey),
    stroke(190, 3, 0, 26, kGrey),
};
// The two panels cover the window's full height, 32 + 288 = 320. The boxes surround the fields:
// the box at 82, 124 is 38 by 14 and holds the 30 by 12 time field at 85, 125.
const RectangleInit TideRTi[] = {
    panel(0, 0, 240, 32),  panel(0, 32, 240, 288), box(6, 294, 226, 21), box(173, 276, 48, 16),
    box(55, 276, 60, 16),  box(85, 260, 42, 14),   box(60, 54, 38, 13),  box(60, 36, 38, 13),
    box(141, 54, 38, 13),  box(141, 36, 38, 13),   box(82, 124, 38, 14), box(82, 108, 38, 14),
    box(82, 92, 38, 14),   box(82, 76, 38, 14),    box(127, 124, 42, 14), box(127, 108, 42, 14),
    box(127, 92, 42, 14),  box(127, 76, 42, 14),
};
// The position in this table is the field number used when values are shown: 2 to 5 are the high
// waters and 6 to 9 the low waters, each as time then height. Inserting an entry shifts all
// numbers after it.
const UpdFieldInit TideUFi[] = {
    timeField(176, 278, 42),
    field(88, 262, 36, WIN_UF_SIGNED, 6, 2),
    timeField(85, 125),
    field(130, 125, 36, WIN_UF_SIGNED, 6, 2),
    timeField(85, 93),
    field(130, 93, 36, WIN_UF_SIGNED, 6, 2),
    timeField(85, 109),
    field(130, 109, 36, WIN_UF_SIGNED, 6, 2),
    timeField(85, 77),
    field(130, 77, 36, WIN_UF_SIGNED, 6, 2),
    field(58, 278, 54, WIN_UF_DATE_MONTH_NAME, 9, 0, kFirstMonthCode),
    timeField(63, 55),
    timeField(63, 37),
    timeField(144, 55),
    timeField(144, 37),
};
// The counts stand for the tables in a fixed order: 1 TL label, 22 LL labels, 4 draw areas, 4
// bitmaps, 18 rectangles and 15 fields. Change them whenever a table grows or shrinks.
Widgets<1, 22, 4, 0, 4, 18, 15, 0, 0, 0> TideWidgets;
Extras<2, 10> TideExtras;

// ---- Current window ----

uint32_t CurrentPixels[240 * 320 / 2];
// Same size as the tide window, and again matched by its pixel buffer.
const WnInit CurrentWn = window(0, 0, 240, 320, kNoBorder, kLight);
const LabelInit CurrentTLi[] = {text(61, 14, 30, kCodeEnter)};
// The first four entries are the rate units, one for each row of maximum flood or ebb.
const LabelInit CurrentLLi[] = {
    text(155, 124, 28, kTextKnots),   text(155, 108, 28, kTextKnots),  text(155, 92, 28, kTextKnots),
    text(155, 76, 28, kTextKnots),    text(7, 251, 24, kTextKnots),    text(184, 139, 54, kTextSlack),
    text(7, 124, 40, kTextEbb),       text(7, 108, 40, kTextFlood),    text(7, 92, 40, kTextEbb),
    text(7, 76, 40, kTextFlood),      text(150, 257, 32, kTextDrift),  text(150, 275, 30, kTextTime),
    text(34, 257, 32, kTextAngle),    text(34, 273, 30, kTextDate),    text(91, 139, 30, kTextSet),
    text(125, 139, 32, kTextDrift),   text(52, 139, 30, kTextTime),    text(7, 139, 42, kTextMax),
    text(110, 157, 30, kTextTime),    text(108, 36, 30, kTextSet),     text(106, 55, 30, kTextRise),
    text(109, 4, 80, kTextNextPrevDay), text(194, 4, 40, kTextCursor), text(53, 4, 50, kTextSetDate),
    text(10, 4, 32, kTextExit),
};
// Same order as TideDAi: the curve first, the moon last.
const DrawAreaInit CurrentDAi[] = {area(34, 180, 193, 67, kWhite), area(34, 167, 203, 12, kLight),
                                   area(7, 179, 26, 69, kLight), area(191, 37, 33, 33, kLight)};
const TextAreaInit CurrentTAi[] = {textArea(20, 294, 200, 18)};
const BitmapInit CurrentBMi[] = {bitmap(142, 15, kKeyTable, kUpDownKeys, kKeySide),
                                 bitmap(205, 15, kKeyTable, kLeftRightKeys, kKeySide),
                                 bitmap(14, 37, kSkyTable, kSun, kSkySide),
                                 bitmap(16, 15, kKeyTable, kExitKey, kKeySide)};
// The frame follows this window's curve area at 34, 180: sides at x 33 and 227, the others at y
// 179 and 180 + 67 = 247.
const LineInit CurrentLNi[] = {
    rule(3, 71, 234, 71, kLight),     stroke(33, 180, 0, 67, kGrey),    stroke(227, 180, 0, 67, kGrey),
    stroke(33, 247, 195, 0, kLight),  stroke(33, 179, 195, 0, kLight),  stroke(46, 3, 0, 26, kGrey),
    stroke(104, 3, 0, 26, kGrey),     stroke(190, 3, 0, 26, kGrey),
};
const RectangleInit CurrentRTi[] = {
    panel(0, 0, 240, 32),   panel(0, 32, 240, 288),  box(6, 292, 226, 22),  box(77, 273, 60, 16),
    box(182, 273, 42, 16),  box(182, 255, 42, 16),   box(102, 255, 36, 16), box(61, 53, 38, 14),
    box(61, 36, 38, 14),    box(138, 53, 38, 14),    box(138, 36, 38, 14),  box(49, 123, 36, 14),
    box(88, 123, 31, 14),   box(122, 123, 28, 14),   box(186, 123, 36, 14), box(49, 107, 36, 14),
    box(88, 107, 31, 14),   box(122, 107, 28, 14),   box(186, 107, 36, 14), box(49, 91, 36, 14),
    box(88, 91, 31, 14),    box(122, 91, 28, 14),    box(186, 91, 36, 14),  box(49, 75, 36, 14),
    box(88, 75, 31, 14),    box(122, 75, 28, 14),    box(186, 75, 42, 14),
};
// The directions and rates of the four event rows differ in place only, so these two helpers fix
// their width, format and length.
constexpr UpdFieldInit direction(int32_t x, int32_t y) { return field(x, y, 26, WIN_UF_ANGLE_2, 4); }
constexpr UpdFieldInit rate(int32_t x, int32_t y) { return field(x, y, 24, WIN_UF_UP_TO_999, 4); }
// Fields 3 to 18 are four groups of four: time of the maximum, rate, direction, time of slack. The
// groups run flood (y 108), ebb (124), flood (76), ebb (92). The table order is not the screen
// order: direction, at x 91, stands between time and rate on the screen but comes after the rate
// here.
const UpdFieldInit CurrentUFi[] = {
    timeField(185, 275, 36),
    field(185, 257, 36, WIN_UF_SIGNED, 7, 3),
    field(105, 257, 30, WIN_UF_ANGLE_2, 4),
    timeField(52, 108), rate(125, 108), direction(91, 108), timeField(189, 108),
    timeField(52, 124), rate(125, 124), direction(91, 124), timeField(189, 124),
    timeField(52, 76), rate(125, 76), direction(91, 76), timeField(189, 76),
    timeField(52, 92), rate(125, 92), direction(91, 92), timeField(189, 92),
    field(80, 275, 54, WIN_UF_DATE_MONTH_NAME, 9, 0, kFirstMonthCode),
    timeField(64, 54), timeField(64, 37), timeField(141, 54), timeField(141, 37),
};
// 25 LL labels, 27 rectangles and 24 fields, the lengths of the tables above.
Widgets<1, 25, 4, 0, 4, 27, 24, 0, 0, 0> CurrentWidgets;
Extras<1, 8> CurrentExtras;

// ---- Set-date window and its help ----

uint32_t SetDatePixels[170 * 70 / 2];
const WnInit SetDateWn = window(35, 145, 170, 70, kBorderRaised, kLight);
const LabelInit SetDateLLi[] = {label(41, 49, 88, 18, kCentre, kLight, kNavy, kNameFont, kTextSetDate)};
const LineInit SetDateLNi[] = {stroke(3, 46, 164, 0, kGrey)};
// Leaves a margin of 3 around the text field: 21 - 18 = 3 on one side, and 18 + 133 = 151 against
// 21 + 127 = 148 on the other.
const RectangleInit SetDateRTi[] = {box(18, 10, 133, 29)};
// The only text field, number 0. Its 9 characters are the length of "DD MMM YY". The first month
// code must be the one tca_setdate.cpp copies its names from, or the text shown would not match
// when it is parsed.
const TextFieldInit SetDateTFi[] = {{{21, 13, 127, 23, WIN_TF_DEFAULT_ATTRIB, kWhite, kNavy}, font(5), kFirstMonthCode,
                                     WIN_TF_DATE, 9, 0, kNavy, kYellow}};
// Here the ninth count is in use, for the text field.
Widgets<0, 1, 0, 0, 0, 1, 0, 0, 1, 0> SetDateWidgets;
Extras<0, 1> SetDateExtras;

// 170 * 37 / 2 is 3145 words, two bytes a pixel as in the other windows.
uint32_t hlpSetDatePixels[170 * 37 / 2];
// Touches the set-date window without overlapping it: 108 + 37 = 145, where that one begins.
// tca_OpenSetDateWindow opens both at these same positions, so change them in both places.
const WnInit hlpSetDateWn = window(35, 108, 170, 37, kBorderRaised, kLight);
const LabelInit hlpSetDateTLi[] = {text(55, 17, 30, kCodeEnter), text(97, 4, 36, kCodeChange),
                                   text(140, 4, 26, kCodeMove), text(10, 4, 26, kCodeExit)};
const LabelInit hlpSetDateLLi[] = {text(47, 4, 44, kTextConfirm)};
const BitmapInit hlpSetDateBMi[] = {bitmap(112, 18, kKeyTable, kUpDownKeys, kKeySide),
                                    bitmap(147, 18, kKeyTable, kLeftRightKeys, kKeySide),
                                    bitmap(15, 18, kKeyTable, kExitKey, kKeySide)};
// The strokes at x 42, 92 and 135 part the window into four columns for exit, confirm, change and
// move; labels and key pictures are placed within them.
const LineInit hlpSetDateLNi[] = {stroke(42, 4, 0, 30, kGrey), stroke(92, 4, 0, 30, kGrey),
                                  stroke(135, 4, 0, 30, kGrey)};
Widgets<4, 1, 0, 0, 3, 0, 0, 0, 0, 0> hlpSetDateWidgets;
Extras<0, 3> hlpSetDateExtras;

} // namespace

// The live windows, as opposed to their descriptions below. tca_InitAllObjects must have set them
// up before they are opened or their fields written.
WD TideWD;
WD CurrentWD;
WD SetDateWD;
WD hlpSetDateWD;

// The inner call covers the kinds describe knows, and the outer one adds the text areas and lines
// to its result. The descriptor refers to the storage objects above, so each window needs its own
// set.
const WinInitInfo TideInfo =
    withExtras(describe(TidePixels, &TideWn,
                        {.tl = TideTLi, .ll = TideLLi, .da = TideDAi, .bm = TideBMi, .rt = TideRTi, .uf = TideUFi},
                        TideWidgets),
               TideTAi, TideLNi, TideExtras);
const WinInitInfo CurrentInfo = withExtras(describe(CurrentPixels, &CurrentWn,
                                                    {.tl = CurrentTLi, .ll = CurrentLLi, .da = CurrentDAi,
                                                     .bm = CurrentBMi, .rt = CurrentRTi, .uf = CurrentUFi},
                                                    CurrentWidgets),
                                           CurrentTAi, CurrentLNi, CurrentExtras);
// No text areas here, so their table is null and SetDateExtras has a count of 0 for them.
const WinInitInfo SetDateInfo =
    withExtras(describe(SetDatePixels, &SetDateWn, {.ll = SetDateLLi, .rt = SetDateRTi, .tf = SetDateTFi},
                        SetDateWidgets),
               nullptr, SetDateLNi, SetDateExtras);
const WinInitInfo hlpSetDateInfo = withExtras(
    describe(hlpSetDatePixels, &hlpSetDateWn, {.tl = hlpSetDateTLi, .ll = hlpSetDateLLi, .bm = hlpSetDateBMi},
             hlpSetDateWidgets),
    nullptr, hlpSetDateLNi, hlpSetDateExtras);

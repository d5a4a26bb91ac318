// The compass page: a rose turning with the heading over the dial, the
// eight compass-point names around it, and the speed, bearing and time
// boxes below.
#include "road/gui/instruments/CompassWin.h"

#include "road/core/app/road_bitmaps.h"
#include "road/core/thread_clock.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/wm_windows.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_system.h"
#include "ui/win_updfield.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace {

constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kRed = 0xF800;
// Erasing is painting over: the old triangles are filled with this colour and the old names
// rewritten in the next one.
constexpr uint16_t kRoseErased = 0xB968;
constexpr uint16_t kNamesErased = 0xE71C;

// Widget indices.
constexpr int32_t kTimeArea = 0;
constexpr int32_t kRoseArea = 1;
// Indices count separately for each kind of widget, so the speed field, the speed unit and the
// time area are all 0. Each follows the order of its own array below.
constexpr int32_t kSpeedField = 0;
constexpr int32_t kBearingField = 1;
constexpr int32_t kSpeedUnit = 0;
constexpr int32_t kBearingUnit = 1;
constexpr int32_t kTimeLabel = 2;

// Text codes and language texts.
constexpr int32_t kCodeKmh = 30;
constexpr int32_t kCodeMph = 58;
constexpr int32_t kCodeMagnetic = 70;
constexpr int32_t kCodeTrue = 71;
constexpr int32_t kCodeBlank = 74;
constexpr int32_t kTextGmtTime = 191;
constexpr int32_t kTextLocalTime = 78;
constexpr int32_t kTextNote = 330;

// Half the 234-pixel width of the rose area. As that area starts at x = 3, the rose turns about x
// = 120, the middle of the window.
constexpr int32_t kCentre = 117;
constexpr int32_t kTimeFont = 2;
constexpr int32_t kTimeFontWidth = 9;
// Turns of up to this many degrees, measured the short way round, are drawn in one go; larger ones
// are animated.
constexpr int32_t kTurnAtOnce = 20;
constexpr float kAnimationStep = 10.0f;
constexpr unsigned kAnimationSleepMs = 100;


constexpr LabelInit label(int32_t x, int32_t y, int32_t width, int32_t height, int32_t code, int32_t fontIndex = 1)
{
    return LabelInit{{x, y, width, height, 0x02000004u, kFace, kBlack}, panel_Font(fontIndex, 0), code};
}
constexpr RectangleInit box(int32_t x, int32_t width)
{
    return RectangleInit{{x, 0, width, 60, 0x02000418u, kFace, kFace}, 0, {1, 1}, 0, 0, {0, 1}, 1,
                         kBlack, kGrey, kFace, kWhite};
}
constexpr UpdFieldInit field(int32_t x, int32_t width, int32_t format, int32_t length, int32_t decimals)
{
    return UpdFieldInit{{x, 9, width, 30, 0x02300001u, kFace, kBlack}, panel_Font(3, 0), format, 0, length, decimals};
}

const WnInit kWindow = panel_FramedWindow(240, 320, kPanelColours);
const LabelInit kLangLabels[3] = {label(4, 40, 40, 15, 40), label(77, 40, 72, 15, 347), label(155, 40, 82, 15, 39)};
const LabelInit kTextLabels[2] = {label(46, 40, 24, 15, kCodeKmh, 0), label(137, 7, 9, 15, kCodeBlank)};
const UpdFieldInit kFields[2] = {field(5, 64, WIN_UF_FRACTION, 5, 1), field(79, 68, WIN_UF_INTEGER, 3, 0)};
const DrawAreaInit kAreas[2] = {
    {{157, 15, 78, 20, 0x02000001u, kFace, kBlack}, kBlack, kBlack, kFace, kBlack, kFace, kBlack},
    {{3, 61, 234, 257, 0x02000001u, kFace, kBlack}, kBlack, kBlack, kFace, kBlack, kNamesErased, kBlack},
};
const BitmapInit kDial = {{10, 80, 220, 220, WIN_BITMAP_DEFAULT_ATTRIB, kFace, kBlack}, rvxbmp::kDialTable, 0, {1, 1}, 0,
                          kFace};
// The three boxes fill the window's width side by side: 74 + 78 + 88 = 240.
const RectangleInit kBoxes[3] = {box(0, 74), box(74, 78), box(152, 88)};

uint32_t pixels[240 * 320 / 2];
Widget langWidgets[3];
LabelControl langControls[3];
Widget textWidgets[2];
LabelControl textControls[2];
Widget fieldWidgets[2];
UpdFieldControl fieldControls[2];
Widget areaWidgets[2];
DrawAreaControl areaControls[2];
Widget dialWidget;
BitmapControl dialControl;
Widget boxWidgets[3];
RectangleControl boxControls[3];

WinInitInfo info;

// Fills the static description with the window and its widgets. The widget and control arrays are
// static too, so the description can go on pointing at them after the return.
const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_RECTANGLE, 3, kBoxes, boxWidgets, boxControls);
    panel_Place(&info, WK_GBITMAP, 1, &kDial, &dialWidget, &dialControl);
    panel_Place(&info, WK_DRAW_AREA, 2, kAreas, areaWidgets, areaControls);
    panel_Place(&info, WK_LANG_LABEL, 3, kLangLabels, langWidgets, langControls);
    panel_Place(&info, WK_TEXT_LABEL, 2, kTextLabels, textWidgets, textControls);
    panel_Place(&info, WK_UPD_FIELD, 2, kFields, fieldWidgets, fieldControls);
    return &info;
}

// ---- The note window ----
const WnInit kNoteWindow = [] {
    WnInit wn = panel_FramedWindow(190, 19, kPanelColours);
    wn.borderType = 2;
    return wn;
}();
const LabelInit kNoteLabel = {{5, 5, 180, 11, 0x02000004u, kFace, kBlack}, panel_Font(0, 0), kTextNote};
uint32_t notePixels[190 * 19 / 2];
Widget noteWidget;
LabelControl noteControl;
WinInitInfo noteInfo;
WD NoteWD;

COMPASSSTATE state;

// Brings an angle into the circle: 370 gives 10 and -10 gives 350. A tiny negative angle can round
// up to 360 itself, so callers needing a whole degree below 360 must reduce it again, as
// wholeDegrees does.
float normalised(float angle)
{
    float a = std::fmod(angle, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// Rounds down rather than towards zero, so -0.5 gives -1 and then 359. The result is from 0 to
// 359.
int32_t wholeDegrees(double angle)
{
    const int32_t h = static_cast<int32_t>(std::floor(angle)) % 360;
    return h < 0 ? h + 360 : h;
}

KtxStatus refresh(int32_t mode) { return WN_WinRefresh(&CompassWD, mode, &scrfull); }

// The flag is set only when the note really came up, so after a fatal result a later draw can try
// again.
KtxStatus showNote()
{
    CWin* note = wm_CompassGetNote();
    const KtxStatus shown = note->Show();
    if (!ktx_IsFatal(shown)) {
        state.noteShown = 1;
    }
    return shown;
}

// Clears the flag even when hiding fails, and hands the status back to the caller.
KtxStatus hideNote()
{
    const KtxStatus hidden = wm_CompassGetNote()->Hide();
    state.noteShown = 0;
    return hidden;
}

KtxStatus bearing(int32_t degrees)
{
    WinValue value{};
    value.integer = degrees;
    return WN_UFUpdate(&CompassWD, kBearingField, &value, &scrfull);
}

// The triangles filled, even ones in one colour and odd ones in the other.
uint32_t fillTriangles(uint16_t even, uint16_t odd)
{
    AreaSteps paint(&CompassWD, kRoseArea);
    for (int32_t i = 0; i < COMPASS_TRIANGLES; ++i) {
        // Each point of the star lies between an odd and an even triangle, so two colours give it
        // a light and a dark half. Passing the same colour twice covers the whole star.
        paint.colour(10, i % 2 == 0 ? even : odd);
        WinPolygonCommand command{};
        command.polygon = state.triangles[i];
        command.command = WIN_POLYGON_FILL;
        paint.step([&] { return WN_DAPoligonOp(&CompassWD, kRoseArea, &command, &scrfull); });
    }
    return paint.done();
}

// The names in one colour, or north in its own.
uint32_t writeNames(uint16_t colour, uint16_t north)
{
    static const char* const kNames[COMPASS_NAMES] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    AreaSteps paint(&CompassWD, kRoseArea);
    WinTransparency transparency{1, kBlack};
    paint.step([&] { return WN_DASetTransparency(&CompassWD, kRoseArea, &transparency); });
    for (int32_t i = 0; i < COMPASS_NAMES; ++i) {
        paint.colour(10, i == 0 ? north : colour);
        // The four main names use the large font and the ones between them the small font.
        // wm_CompassBuildRose shifts the name points to suit, so fonts and shifts must change
        // together.
        paint.print(i % 2 == 0 ? 3 : 0, state.labels[i].x, state.labels[i].y, kNames[i]);
    }
    return paint.done();
}

} // namespace

WD CompassWD;

COMPASSSTATE& wm_CompassState() { return state; }

// Ties CompassWD, which the drawing functions here use directly, to the window object, and so has
// to come before wm_CompassOpen.
uint32_t wm_CompassCreate()
{
    wm_CompassGet()->Init(&CompassWD, describe(), 0, 0, &scrfull);
    return wm_CompassGet()->Create();
}

CWin* wm_CompassGetNote()
{
    static CWin note;
    static bool created = false;
    if (!created) {
        noteInfo = WinInitInfo{};
        noteInfo.pixelArea = notePixels;
        noteInfo.windowInit = &kNoteWindow;
        panel_Place(&noteInfo, WK_LANG_LABEL, 1, &kNoteLabel, &noteWidget, &noteControl);
        note.Init(&NoteWD, &noteInfo, 25, 300, &scrfull);
        // A fatal result leaves the flag false, so the next call describes and creates the note
        // afresh.
        created = !ktx_IsFatal(note.Create());
    }
    return &note;
}

// Both parts are cut towards the centre. The added trunc(s) and trunc(c) are 0 except at the four
// quarter directions, where they push the point out by one pixel: angle 90 with radius 46 gives
// (164, 117), while 45 with radius 36 gives (142, 142).
GrPoint wm_CompassPolar(double angle, double radius)
{
    const double a = angle / (180.0 / std::numbers::pi);
    const double s = std::sin(a);
    const double c = std::cos(a);
    return GrPoint{kCentre + static_cast<int32_t>(std::trunc(radius * s)) + static_cast<int32_t>(std::trunc(s)),
                   kCentre + static_cast<int32_t>(std::trunc(radius * c)) + static_cast<int32_t>(std::trunc(c))};
}

// Only computes the shape into the shared state and draws nothing. Each quarter repeats four
// outline points: a long tip at 0 degrees, a short one at 45, and notches at 25 and 65 between
// them.
void wm_CompassBuildRose(float angle)
{
    static constexpr struct {
        float offset;
        float radius;
    } kOutline[4] = {{0, 46}, {25, 20}, {45, 36}, {65, 20}};
    GrPoint outline[COMPASS_TRIANGLES];
    for (int32_t q = 0; q < 4; ++q) {
        const float base = angle + 90.0f * static_cast<float>(q);
        for (int32_t j = 0; j < 4; ++j) {
            outline[q * 4 + j] = wm_CompassPolar(normalised(base + kOutline[j].offset), kOutline[j].radius);
        }
    }
    for (int32_t i = 0; i < COMPASS_TRIANGLES; ++i) {
        GrPolygon& t = state.triangles[i];
        t = GrPolygon{};
        t.count = 3;
        t.vertices[0] = {kCentre, kCentre};
        t.vertices[1] = outline[i];
        // The remainder joins the last triangle to the first outline point and so closes the star.
        t.vertices[2] = outline[(i + 1) % COMPASS_TRIANGLES];
        // The bounds start at the centre, which is the first vertex, and grow to take in the other
        // two.
        t.minX = t.maxX = kCentre;
        t.minY = t.maxY = kCentre;
        for (int32_t v = 1; v < 3; ++v) {
            t.minX = std::min(t.minX, t.vertices[v].x);
            t.maxX = std::max(t.maxX, t.vertices[v].x);
            t.minY = std::min(t.minY, t.vertices[v].y);
            t.maxY = std::max(t.maxY, t.vertices[v].y);
        }
    }
    for (int32_t i = 0; i < COMPASS_NAMES; ++i) {
        const GrPoint p = wm_CompassPolar(normalised(angle + 45.0f * static_cast<float>(i)), 74);
        // Moves from the name's middle to where its text starts. At angle 0, E has its point at
        // (192, 117) and is printed at (187, 107).
        state.labels[i] = {p.x - 5, p.y - (i % 2 == 1 ? 6 : 10)};
    }
}

uint32_t wm_CompassDrawRose()
{
    AreaSteps paint(&CompassWD, kRoseArea);
    WinTransparency transparency{1, kGrey};
    paint.step([&] { return WN_DASetTransparency(&CompassWD, kRoseArea, &transparency); });
    paint.step([&] { return WN_DASetGMode(&CompassWD, kRoseArea, 0, &scrfull); });
    if (paint.failed()) {
        return paint.result;
    }
    return fillTriangles(kBlack, kFace);
}

// Paints over whatever triangles and name points the state holds, so it must run before
// wm_CompassBuildRose replaces them.
uint32_t wm_CompassEraseRose()
{
    const uint32_t filled = fillTriangles(kRoseErased, kRoseErased);
    return ktx_IsFatal(filled) ? filled : writeNames(kNamesErased, kNamesErased);
}

uint32_t wm_CompassDrawNames() { return writeNames(kBlack, kRed); }

// The order matters: erasing needs the old points and drawing the new ones. Building first would
// leave the old rose on the screen. If erasing fails, the function returns before building and the
// state keeps the old points.
uint32_t wm_CompassTurnRose(float angle)
{
    PanelSteps steps;
    steps.step([] { return refresh(0); });
    steps.step([] { return wm_CompassEraseRose(); });
    if (steps.failed()) {
        return steps.result;
    }
    wm_CompassBuildRose(angle);
    steps.step([] { return wm_CompassDrawNames(); });
    steps.step([] { return wm_CompassDrawRose(); });
    steps.step([] { return refresh(1); });
    return steps.failed() ? steps.result : 0x80000000u;
}

// Stops within 10 degrees of the target and leaves both the last turn and lastAngle to the caller.
// It sleeps after each step, so going from 0 to 180 holds up the calling thread for 17 steps, at
// least 1.7 seconds.
uint32_t wm_CompassAnimate(float angle)
{
    float a = state.lastAngle;
    // Picks the shorter way round. From 350 to 30 the plain difference is 320, so the rose goes
    // forward through 0, 10 and 20; from 30 to 350 it goes back. Exactly 180 goes forward.
    const bool back = (angle > a && angle - a > 180.0f) || (angle < a && a - angle < 180.0f);
    const float step = back ? -kAnimationStep : kAnimationStep;
    while (std::fabs(angle - a) > kAnimationStep) {
        a = normalised(a + step);
        PanelSteps steps;
        // The rose turns against the heading, so the bearing is 360 less the rose angle: a rose at
        // 270 reads 90.
        steps.step([&] { return bearing(static_cast<int32_t>(std::fabs(a - 360.0f))); });
        steps.step([] { return WN_DARefresh(&CompassWD, kRoseArea, &scrfull); });
        steps.step([&] { return wm_CompassTurnRose(a); });
        steps.step([] { return WN_DARefresh(&CompassWD, kRoseArea, &scrfull); });
        if (steps.failed()) {
            return steps.result;
        }
        thread_clock().Sleep(kAnimationSleepMs);
    }
    return 0x80000000u;
}

uint32_t wm_CompassOpen(CWin* window, const COMPASSRECORD* record)
{
    CompassWD.owner = 0;
    const KtxStatus shown = window->Show();
    if (ktx_IsFatal(shown)) {
        return shown;
    }
    // No rose angle is ever -1, so the first valid heading is drawn, and without animation. The
    // rose built for 0 below gives the first erasing a shape to work on.
    state.lastAngle = -1.0f;
    wm_CompassBuildRose(0.0f);
    const uint32_t drawn = wm_CompassDraw(window, record);
    if (ktx_IsFatal(drawn)) {
        return drawn;
    }
    // Set only after a successful draw; until then wm_CompassClose returns at once without hiding
    // anything.
    state.shown = 1;
    if (record->sensorState == 2 && record->timeValid == 1) {
        return showNote();
    }
    return drawn;
}

// Closing a page that is not marked as shown does nothing. The status returned is that of the
// page, not of the note.
uint32_t wm_CompassClose(CWin* window)
{
    if (!state.shown) {
        return 0x80000000u;
    }
    state.shown = 0;
    CompassWD.owner = 0;
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    const KtxStatus hidden = window->Hide();
    // The note belongs to the page: it goes with it.
    if (state.noteShown) {
        hideNote();
    }
    return hidden;
}

// The record's words as the page reads them: remaining is the speed box's
// value, compassValue the heading's bits, heading the variation,
// sensorState the mode (2 corrects the heading), compassFlag the heading's
// validity, timeValid the fix state (2 with a fix).
uint32_t wm_CompassDraw(CWin*, const COMPASSRECORD* record)
{
    float heading = 0.0f;
    // Copies the bits, since an assignment from an integer word would convert its number instead:
    // the bits 0x42B40000 are the heading 90.0.
    std::memcpy(&heading, &record->compassValue, sizeof heading);
    const float variation = record->heading;
    const int32_t mode = record->sensorState;
    const bool headingValid = record->compassFlag == 1;
    const bool noFix = record->timeValid == 1;

    PanelSteps steps;
    steps.step([] { return refresh(0); });
    steps.step([&] {
        if (noFix) {
            return WN_UFBadValue(&CompassWD, kSpeedField, &scrfull);
        }
        WinValue speed{};
        speed.number = static_cast<double>(record->remaining);
        return WN_UFUpdate(&CompassWD, kSpeedField, &speed, &scrfull);
    });
    steps.step([&] {
        return WN_TLSetTextCode(&CompassWD, kSpeedUnit, record->imperial == 1 ? kCodeMph : kCodeKmh, &scrfull);
    });
    if (steps.failed()) {
        return steps.result;
    }
    double shown = heading;
    bool corrected = false;
    // In mode 1, or without a fix, the heading stays uncorrected and is labelled magnetic. The
    // note appears only when mode 2 asked for a correction that the missing fix prevents.
    if (mode == 1 || noFix) {
        if (mode == 2 && noFix && !state.noteShown && !wm_CompassGetNote()->IsShown()) {
            steps.step([] { return showNote(); });
        }
    } else {
        if (state.noteShown || wm_CompassGetNote()->IsShown()) {
            steps.step([] { return hideNote(); });
        }
        state.noteShown = 0;
        shown = normalised(heading + variation);
        corrected = true;
    }
    // Adding 0.5 before rounding down gives the nearest degree: 359.7 becomes 360.2 and so 0.
    const int32_t h = wholeDegrees(shown + 0.5);
    // The rose turns the opposite way to the heading: heading 90 gives 270, which brings E to the
    // top. The remainder turns 360 into 0 for heading 0.
    const float rose = static_cast<float>((360 - h) % 360);
    // Comparing floats for equality works here because both are whole degrees. An unchanged or
    // invalid heading leaves the drawn rose as it is.
    if (rose != state.lastAngle && headingValid) {
        if (state.lastAngle != -1.0f) {
            const float turn = std::fabs(rose - state.lastAngle);
            // Near 360 the difference is a small turn across north: from 355 to 5 it is 350, so no
            // animation is needed.
            if (turn > kTurnAtOnce && turn < 360 - kTurnAtOnce) {
                steps.step([&] { return wm_CompassAnimate(rose); });
            }
        }
        steps.step([&] { return wm_CompassTurnRose(rose); });
        // The angle is recorded only when the turn succeeded; otherwise it still differs at the
        // next draw and the turn is tried again.
        if (!steps.failed()) {
            state.lastAngle = rose;
        }
    }
    steps.step([&] { return headingValid ? bearing(h) : WN_UFBadValue(&CompassWD, kBearingField, &scrfull); });
    steps.step([&] {
        return WN_TLSetTextCode(&CompassWD, kBearingUnit, corrected ? kCodeTrue : kCodeMagnetic, &scrfull);
    });
    steps.step([&] {
        return WN_LLSetLangCode(&CompassWD, kTimeLabel, record->gmt == 1 ? kTextGmtTime : kTextLocalTime, &scrfull);
    });
    AreaSteps time(&CompassWD, kTimeArea);
    // Continues from the result of the steps above, so that the value returned covers the whole
    // page.
    time.result = steps.result;
    time.clear(kFace);
    // Bounded by the size of the field, as the text may fill it without a terminating zero. The
    // string made from it supplies the terminator that printing needs.
    const int32_t length = static_cast<int32_t>(strnlen(record->timeText, sizeof record->timeText));
    const std::string text(record->timeText, static_cast<size_t>(length));
    time.colour(10, kBlack);
    // Aligns the time to the right edge of its area: 8 characters at 9 pixels take 72 of 78, so
    // they start at x = 6. Longer texts would start at a negative x.
    time.print(kTimeFont, kAreas[kTimeArea].head.width - length * kTimeFontWidth, 0, text.c_str());
    time.step([] { return refresh(1); });
    return time.done();
}

/*
 * Derives local time from the GPS time of day and an offset in minutes, lets the user correct it
 * in a small window and sets the system clock. wm_LocalTimeNow does the sum and leaves the GPS
 * minutes and the day shift in `window`. Confirming an edited time subtracts those minutes to get
 * the new offset, and setting the clock moves the GPS date by that shift, so wm_LocalTimeNow has
 * to run before either. Times travel as hhmmss numbers and dates as ddmmyy numbers, and a negative
 * time or a zero date means that GPS gave none.
 */
#include "road/gui/setup/LocalTime.h"

#include "platform/host.h"
#include "road/core/CNewRVXController.h"
#include "road/core/app/gui_thread.h"
#include "road/core/gps_state.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/DateArithmetic.h"
#include "road/gui/SetupWindows.h"
#include "road/gui/panels/PanelDescriptor.h"
#include "road/gui/setup/SetupPages.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/CUserDataManager.h"
#include "ui/win_label.h"
#include "ui/win_simple.h"
#include "ui/win_textfield.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr int16_t kWindowX = 30;
constexpr int16_t kWindowY = 120;
constexpr int32_t kWidth = 180;
constexpr int32_t kHeight = 80;
constexpr int16_t kLegendX = 30;
constexpr int16_t kLegendY = 85;
constexpr uint16_t kFace = 0xBDD7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kNavy = 0x0010;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kTextTitle = 136;  // "SET LOCAL TIME"
constexpr int32_t kTextTime = 66;    // "Time"
// Sent to the controller once the system clock has really been set.
constexpr int32_t kClockChanged = 418;
constexpr int32_t kTimeField = 0;
// The reference day of the day-change test: 6 March 2004.
constexpr int kReferenceDay = 6;
// Months count from 0 and years from 1900, as struct tm has them.
constexpr int kReferenceMonth = 2;
constexpr int kReferenceYear = 104;

constexpr LabelInit label(int32_t x, int32_t y, int32_t width, int32_t code)
{
    return LabelInit{{x, y, width, 18, WIN_LABEL_DEFAULT_ATTRIB, kFace, kBlack}, {1, 1, 1, {0, 0}, 0}, code};
}

const WnInit kWindow = panel_FramedWindow(kWidth, kHeight, kPanelColours);
const LabelInit kLabels[2] = {label(23, 55, 134, kTextTitle), label(5, 20, 50, kTextTime)};
const RectangleInit kFrame[1] = {panel_Outline(58, 17, 116, 33, kBlack, kFace)};
const TextFieldInit kField[1] = {
    {{60, 20, 110, 28, WIN_TF_DEFAULT_ATTRIB, kWhite, kBlack}, {1, 1, 1, {0, 0}, 0}, 0, WIN_TF_HALF_HOURS, 5, 0,
     kNavy, kYellow}};

uint32_t pixels[kWidth * kHeight / 2];
Widget labelWidgets[2];
LabelControl labelControls[2];
Widget frameWidgets[1];
RectangleControl frameControls[1];
Widget fieldWidgets[1];
TextFieldControl fieldControls[1];
WinInitInfo info;
WD frame;
CLocalTimeWin window;
// The function that sets the device clock; wm_SetClockSetter can replace it, and a null there
// brings host_SetClock back.
CLOCKSETTER clockSetter = host_SetClock;

const WinInitInfo* describe()
{
    info = WinInitInfo{};
    info.pixelArea = pixels;
    info.windowInit = &kWindow;
    panel_Place(&info, WK_LANG_LABEL, 2, kLabels, labelWidgets, labelControls);
    panel_Place(&info, WK_RECTANGLE, 1, kFrame, frameWidgets, frameControls);
    panel_Place(&info, WK_TEXT_FIELD, 1, kField, fieldWidgets, fieldControls);
    return &info;
}

// Two decimal digits at text[at], -1 unless both are digits.
int twoDigits(const char* text, int at)
{
    const char high = text[at], low = text[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') {
        return -1;
    }
    return (high - '0') * 10 + (low - '0');
}

// The GPS date as ddmmyy; 0 when it gives no day.
double gpsDate()
{
    GPSSATELLITE satellites;
    get_gps_satellites(&satellites);
    const int day = twoDigits(satellites.date, 0);
    const int month = twoDigits(satellites.date, 2);
    const int year = twoDigits(satellites.date, 4);
    // Day 00 counts as no date, while month and year need only be digits. "060304" passes and
    // becomes 60304.
    if (day <= 0 || month < 0 || year < 0) {
        return 0.0;
    }
    return day * 10000.0 + month * 100.0 + year;
}

uint32_t hideAll()
{
    PanelSteps steps;
    steps.step([] { return wm_LocalTimeClose(); });
    steps.step([] { return wm_KeyHelpBarShowHide(1, kLegendX, kLegendY); });
    return steps.result;
}

} // namespace

CLocalTimeWin* wm_LocalTimeGet() { return &window; }

WD* wm_LocalTimeFrame() { return &frame; }

void wm_SetClockSetter(CLOCKSETTER setter) { clockSetter = setter != nullptr ? setter : host_SetClock; }

uint32_t wm_LocalTimeCreate()
{
    window.Init(&frame, describe(), kWindowX, kWindowY, &scrfull);
    return window.Create();
}

uint32_t wm_LocalTimeOpen()
{
    double now = 0.0;
    // Besides the time for the field, this refreshes the GPS minutes and the day shift that
    // wm_LocalTimeConfirm uses. Without a GPS time the value is (-1 x 100 - 1) x 100 = -10100.
    wm_LocalTimeNow(&now);
    PanelSteps steps;
    steps.step([now] {
        WinValue value;
        value.number = now;
        return WN_TFSetValue(&frame, kTimeField, &value, &scrfull);
    });
    steps.step([] { return WN_TFSelect(&frame, kTimeField, 1, &scrfull); });
    steps.step([] { return window.IsShown() ? KTX_SUCCESS : window.Show(); });
    // The window becomes current only once it could be shown; otherwise the previous one stays
    // current.
    if (!steps.failed()) {
        wm_SetCurrentWindow(WINID_LOCAL_TIME);
    }
    return steps.result;
}

// Makes the units page current again even if the window was already hidden.
uint32_t wm_LocalTimeClose()
{
    const KtxStatus hidden = window.IsShown() ? window.Hide() : KTX_SUCCESS;
    wm_SetCurrentWindow(WINID_UNITS_LANGUAGE);
    return hidden;
}

uint32_t wm_LocalTimeProcessKey(int32_t key)
{
    KeyAnswer answer{};
    switch (key) {
    case 28:
    case 47: {
        const uint32_t confirmed = wm_LocalTimeConfirm();
        // A fatal error keeps the window open; otherwise confirming closes it. Key 83 closes it
        // without storing anything.
        return ktx_IsFatal(confirmed) ? confirmed : hideAll();
    }
    case 83:
        return hideAll();
    case 72:
        return WN_TFKbdUp(&frame, kTimeField, &answer, &scrfull);
    case 80:
        return WN_TFKbdDown(&frame, kTimeField, &answer, &scrfull);
    default:
        return KTX_SUCCESS;
    }
}

uint32_t wm_LocalTimeConfirm()
{
    char text[WIN_TF_TEXT_CHARS + 1] = {};
    const KtxStatus ended = WN_TFKbdConfirm(&frame, kTimeField, text, sizeof text, &scrfull);
    if (ktx_IsFatal(ended)) {
        return ended;
    }
    int hours = 0, minutes = 0;
    // Text that is not two numbers around a colon leaves both the offset and the clock alone.
    if (std::sscanf(text, "%2d:%2d", &hours, &minutes) != 2) {
        return ended;
    }
    // With 12:00 from GPS and 14:30 entered, this is 870 - 720 = 150 minutes.
    const int32_t offset = hours * 60 + minutes - window.gpsMinutes;
    wm_StoreOffset(offset);
    // An offset of 150 becomes 30 x 100 + 2 x 10000 = 23000. Division and remainder both keep the
    // sign, so -90 becomes -13000.
    window.offsetHhmmss = (offset % 60) * 100 + (offset / 60) * 10000;
    wm_SetClockFromLocal((hours * 100.0 + minutes) * 100.0);
    return ended;
}

void wm_GpsTimeParse(int16_t* hours, int16_t* minutes, int16_t* seconds)
{
    GPSSATELLITE satellites;
    get_gps_satellites(&satellites);
    const int h = twoDigits(satellites.utcTime, 0);
    const int m = twoDigits(satellites.utcTime, 2);
    const int s = twoDigits(satellites.utcTime, 4);
    // One bad field makes all three -1, so callers can test the hours alone.
    const bool valid = h >= 0 && m >= 0 && s >= 0;
    *hours = static_cast<int16_t>(valid ? h : -1);
    *minutes = static_cast<int16_t>(valid ? m : -1);
    *seconds = static_cast<int16_t>(valid ? s : -1);
}

// Estimates the offset from longitude, at 15 degrees an hour, from up to three leading digits of
// the text. No digits give 0.
int16_t wm_DefaultOffset()
{
    GPSSIGNAL signal;
    get_gps_signal(&signal);
    int degrees = 0;
    for (int i = 0; i < 3 && signal.longitudeText[i] >= '0' && signal.longitudeText[i] <= '9'; ++i) {
        degrees = degrees * 10 + (signal.longitudeText[i] - '0');
    }
    const int minutes = static_cast<int>(degrees / 15.0 * 60.0);
    // Cuts down to a whole half hour: 100 degrees gives 400 minutes, then 400 - 10 = 390. West
    // makes it -390.
    const int offset = minutes - minutes % 30;
    return static_cast<int16_t>(signal.longitudeHemisphere == 'W' ? -offset : offset);
}

void wm_StoreOffset(int32_t offset)
{
    CUnitsWin* units = wm_Win6Get();
    // An offset beyond the limit is dropped, and an unchanged one costs no file write.
    if (offset < -TIME_OFFSET_LIMIT || offset > TIME_OFFSET_LIMIT || offset == units->timeOffset) {
        return;
    }
    units->timeOffset = static_cast<int16_t>(offset);
    CSetupInfo* setup = GetUserDataManager()->GetSetupInfo();
    // The controller may not exist yet; the record is saved either way.
    if (CNewRVXController* controller = GetController()) {
        controller->SetSetupInfo(setup);
    }
    setup->Save();
}

// The hours and minutes are results only: the starting time is read from GPS again. The result is
// true when the offset crosses midnight. GPS 23:30 with offset 60 gives 00:30 and true.
bool wm_AddMinutes(int32_t offset, int16_t* hours, int16_t* minutes)
{
    int16_t h = 0, m = 0, s = 0;
    wm_GpsTimeParse(&h, &m, &s);
    struct tm broken = {};
    broken.tm_sec = s;
    broken.tm_min = m;
    broken.tm_hour = h;
    broken.tm_mday = kReferenceDay;
    broken.tm_mon = kReferenceMonth;
    broken.tm_year = kReferenceYear;
    broken.tm_isdst = -1;
    time_t when = mktime(&broken);
    // The fields are normalised before the day is noted, so the comparison at the end sees just
    // the effect of the offset.
    localtime_r(&when, &broken);
    const int day = broken.tm_mday;
    // The minutes may leave 0 to 59 here; mktime carries them into hours and days.
    broken.tm_min += offset;
    broken.tm_isdst = -1;
    when = mktime(&broken);
    localtime_r(&when, &broken);
    *hours = static_cast<int16_t>(broken.tm_hour);
    *minutes = static_cast<int16_t>(broken.tm_min);
    return broken.tm_mday != day;
}

void wm_LocalTimeNow(double* hhmmss)
{
    int16_t h = 0, m = 0, s = 0;
    wm_GpsTimeParse(&h, &m, &s);
    window.gpsMinutes = h * 60 + m;
    int32_t offset = wm_Win6Get()->timeOffset;
    // A stored 0 stands for no offset chosen, so the longitude decides.
    if (offset == 0) {
        offset = wm_DefaultOffset();
    }
    window.dayShift = 0;
    // Without a GPS time the result stays negative, so no clock is set from
    // a time made up by the offset.
    if (h >= 0 && offset != 0 && wm_AddMinutes(offset, &h, &m)) {
        // The sign of the offset tells which way midnight was crossed.
        window.dayShift = offset < 0 ? -1 : 1;
    }
    *hhmmss = (h * 100.0 + m) * 100.0;
}

bool wm_SetClockFromLocal(double hhmmss)
{
    double date = gpsDate();
    // The date comes from GPS and is not local yet; near midnight it has to move by the day that
    // wm_LocalTimeNow found.
    if (date > 0.0 && window.dayShift != 0) {
        date_AddDays(&date, window.dayShift);
    }
    if (date <= 0.0 || hhmmss < 0.0) {
        return false;
    }
    window.clockSet = 1;
    wm_SetSystemClock(hhmmss, date);
    return true;
}

bool wm_SetClockToLocal()
{
    double now = 0.0;
    // Also renews window.dayShift, which the next call reads.
    wm_LocalTimeNow(&now);
    return wm_SetClockFromLocal(now);
}

bool wm_SetClockToGmt()
{
    int16_t h = 0, m = 0, s = 0;
    wm_GpsTimeParse(&h, &m, &s);
    const double date = gpsDate();
    // Cleared even when no GPS time is available and the clock stays as it is.
    window.offsetHhmmss = 0;
    if (date <= 0.0 || h < 0) {
        return false;
    }
    window.clockSet = 1;
    // Keeps the GPS seconds, while the local time path sets them to 0.
    wm_SetSystemClock((h * 100.0 + m) * 100.0 + s, date);
    return true;
}

bool wm_SetSystemClock(double hhmmss, double ddmmyy)
{
    // The digits are split by division: 143005 gives 14, 30 and 5, and the date 60304 gives day 6,
    // month index 2 and year 4.
    const auto t = static_cast<int64_t>(hhmmss);
    const auto d = static_cast<int64_t>(ddmmyy);
    struct tm broken = {};
    broken.tm_sec = static_cast<int>(t % 100);
    broken.tm_min = static_cast<int>(t % 10000 / 100);
    broken.tm_hour = static_cast<int>(t / 10000);
    broken.tm_mday = static_cast<int>(d / 10000);
    broken.tm_mon = static_cast<int>(d % 10000 / 100 - 1);
    broken.tm_year = static_cast<int>(d % 100);
    // Two-digit years up to 69 belong to 2000 and later, 70 to 99 to the 1900s: 4 becomes 104,
    // that is 2004.
    if (broken.tm_year <= 69) {
        broken.tm_year += 100;
    }
    broken.tm_isdst = -1;
    const time_t seconds = mktime(&broken);
    // A date mktime cannot express, or a nonzero answer from the setter, ends here without telling
    // the controller.
    if (seconds < 0 || clockSetter(static_cast<int64_t>(seconds)) != 0) {
        return false;
    }
    dispatch_key_to_controller(kClockChanged);
    return true;
}

uint8_t wm_IsClockSet() { return window.clockSet; }

void wm_SetClockSetFlag(uint8_t set) { window.clockSet = set; }

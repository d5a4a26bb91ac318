// The track graph's redraw: the header with the start of the track, the
// grid with its scaled axes (the edition's distance divisions, six of
// elevation), the height profile of segment 0 and the length, descent and
// ascent.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_utils.h"
#include "frontend/info/wu_fields.h"

#include "platform/nv.h"
#include "platform/ut_date.h"
#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t kGraphArea = 0, kHeaderArea = 1;
constexpr int32_t kLengthField = 0, kDescentField = 1, kAscentField = 2;
constexpr int32_t kLengthLabel = 0, kDescentLabel = 1, kAscentLabel = 2;
constexpr int32_t kInkSlot = 10;
constexpr int32_t kFont = 3;
constexpr int32_t kCharWidth = 7;
constexpr uint16_t kFocusBack = 0x0010, kFocusText = 0xFFE0, kPlainBack = 0xBDF7, kPlainText = 0x0000;
constexpr uint16_t kGridColour = 0xBDF7, kLabelColour = 0x0000, kProfileColour = 0xC018;
constexpr int32_t kTitleCode = 371, kDistanceCaption = 681, kAltitudeCaption = 383;
constexpr int32_t kTitleChars = 20;
constexpr int32_t kRows = 6;
// fe_TrackGraphCalcPixelPosition has its own copy of this origin, and the two must stay equal for
// the profile to lie on the grid.
constexpr int32_t kOriginX = 36, kOriginY = 30, kRow = 20;
constexpr int32_t kHeight = kRows * kRow;
// Stands for "no altitude seen yet". It is assigned and compared as the same exact value, so the
// equality tests on a double hold.
constexpr double kNoAltitude = 65535.0;
constexpr double kHysteresis = 10.0;
constexpr int32_t kNauticalMiles = 2, kStatuteMiles = 3, kKilometres = 4;
constexpr int32_t kFeetNautical = 1;
// The same three values of 78, once as decimal pairs and once as bytes (0x4E is 78); startTexts
// takes either as a missing date.
constexpr uint32_t kMissingBytes = 787878, kMissingPacked = 0x4E4E4E;

// The first byte is the length and the text follows it, so the string is built from the count and
// not from a closing zero. A null answer gives an empty text.
std::string languageText(int32_t code, size_t most)
{
    const uint8_t* counted = cl_GetLangString(code);
    return counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]).substr(0, most) : "";
}
std::string codeText(int32_t code)
{
    const uint8_t* counted = cl_GetCodeString(code);
    return counted ? std::string(reinterpret_cast<const char*>(counted + 1), counted[0]) : "";
}

// Height follows the distance unit: units 1 and 3 show feet, the others metres. Both nautical
// units share the same distances and differ only here.
bool inFeet(int32_t unit) { return unit == kFeetNautical || unit == kStatuteMiles; }

double toDistanceUnit(double nauticalMiles, int32_t unit)
{
    switch (unit) {
    case kStatuteMiles: return nv_NMilesTMiles(nauticalMiles, 0);
    case kKilometres: return nv_NMilesKilometers(nauticalMiles, 0);
    default: return nauticalMiles;
    }
}
int32_t distanceCaption(int32_t unit) { return unit == kStatuteMiles ? 18 : unit == kKilometres ? 17 : 16; }

KtxStatus ink(int32_t area, uint16_t colour)
{
    WinColorInput input{kInkSlot, colour};
    return WN_DASetColor(&TrackGraphWD, area, &input, &scrfull);
}

KtxStatus print(int32_t area, int32_t x, int32_t y, const std::string& text)
{
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    return WN_DAPrintString(&TrackGraphWD, area, &font, x, y, text.c_str(), &scrfull);
}

// The last two arguments are offsets from the start, not an end point.
KtxStatus line(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    DaLine segment{x, y, dx, dy};
    return WN_DADrawLine(&TrackGraphWD, kGraphArea, &segment, &scrfull);
}

// The start of the track in local time: "-- --- --" and "--:--" for an
// empty track or a date that cannot be written.
void startTexts(FrontEndDBase* db, std::string* date, std::string* time)
{
    *date = "-- --- --";
    *time = "--:--";
    // The caller holds the track lock, as the page is read here without taking it. Both texts
    // already hold their placeholders, so each early return leaves a complete pair.
    uint8_t timeBytes[3] = {}, dateBytes[3] = {};
    if (fe_track::pointCount(fe_track::page()) == 0 ||
        rtm_TKSD_GetPenDownTimeDate(fe_track::page(), 0, timeBytes, dateBytes) != KTX_SUCCESS) {
        return;
    }
    double packedDate = 0, packedTime = 0;
    fe_DateToFloat(dateBytes, &packedDate);
    fe_TimeToFloat(timeBytes, &packedTime);
    const auto d = static_cast<uint32_t>(packedDate), t = static_cast<uint32_t>(packedTime);
    // Zero is the good answer of the two validity checks, whereas ut_calclocaltime below answers 1
    // for success.
    if (d == kMissingBytes || d == kMissingPacked || ut_dateisvalid(d) != 0 || ut_timeisvalid(t) != 0) {
        return;
    }
    PackedTime local = t;
    int32_t days = 0;
    const auto offset = static_cast<TimeOffset>(pc_GetDouble(db->settings, PC_TIME_OFFSET));
    // When the conversion fails, the recorded time is shown unshifted and the date keeps its day.
    if (ut_calclocaltime(t, offset, &local, &days) != 1) {
        local = t;
        days = 0;
    }
    double localDate = packedDate;
    // The offset can carry the time past midnight, so the date moves by the days the conversion
    // reported.
    fe_ApplyDaysToDate(&localDate, days);
    char text[32] = {};
    if (fe_DateToString(localDate, text) != KTX_SUCCESS) {
        return;
    }
    *date = text;
    // The packed time is hhmmss in decimal: 143005 / 10000 % 100 is 14 and 143005 / 100 % 100 is
    // 30, which gives 14:30.
    std::snprintf(text, sizeof text, "%02u:%02u", local / 10000 % 100, local / 100 % 100);
    *time = text;
}

KtxStatus header(FrontEndDBase* db)
{
    const bool focused = db->optEvent.dialogId == FE_DIALOG_TRACK_GRAPH;
    const uint16_t back = focused ? kFocusBack : kPlainBack, text = focused ? kFocusText : kPlainText;
    std::string date, time;
    startTexts(db, &date, &time);
    WglRect box{2, 2, 226, 19};
    WinTransparency transparency{1, 0};
    return fe_Chain([&] { return WN_DAClearAll(&TrackGraphWD, kHeaderArea, &scrfull); },
                    [&] { return ink(kHeaderArea, back); },
                    [&] { return WN_DADrawRectangle(&TrackGraphWD, kHeaderArea, &box, &scrfull); },
                    [&] { return WN_DASetTransparency(&TrackGraphWD, kHeaderArea, &transparency); },
                    [&] { return ink(kHeaderArea, text); },
                    [&] { return print(kHeaderArea, 5, 2, languageText(kTitleCode, kTitleChars)); },
                    [&] { return print(kHeaderArea, 70, 2, date); },
                    [&] { return print(kHeaderArea, 170, 2, time); });
}

KtxStatus grid()
{
    WinTransparency transparency{1, 0};
    KtxStatus result = fe_Chain([&] { return WN_DASetTransparency(&TrackGraphWD, kGraphArea, &transparency); },
                                [] { return ink(kGraphArea, kGridColour); });
    const FeTrackGraphAxis& axis = fe_TrackGraphAxis;
    // One line more than there are divisions, so the last one closes the grid: 6 divisions of 30
    // pixels give 7 lines from x 36 to x 216.
    for (int32_t k = 0; k <= axis.divisions && !ktx_IsFatal(result); ++k) {
        result = line(kOriginX + axis.column * k, kOriginY, 0, kHeight);
    }
    for (int32_t k = 0; k <= kRows && !ktx_IsFatal(result); ++k) {
        result = line(kOriginX, kOriginY + kRow * k, axis.divisions * axis.column, 0);
    }
    return result;
}

// The altitudes of segment 0's points in metres, NaN for none.
struct Profile {
    // The two vectors run in parallel: index i is the same point in both, and readProfile adds to
    // both in the same step.
    std::vector<double> altitudes;
    std::vector<NvMeterPos> positions;
};

KtxStatus readProfile(Profile* profile)
{
    using namespace fe_track;
    // The track lock is taken first and the information lock inside it, and both are held for the
    // whole scan, so that each altitude word belongs to the point read with it.
    return underTrackLock([profile] {
        // An empty track leaves the profile empty; altitudes then finds nothing and profileLine
        // draws nothing.
        if (pointCount(page()) == 0) {
            return KTX_SUCCESS;
        }
        return underInfoLock([profile] {
            const auto* words = infoRecord() ? static_cast<const uint8_t*>(infoRecord()->data) : nullptr;
            const int32_t available = infoWords();
            uint32_t cursor = RTM_NO_HANDLE;
            int16_t step = 0, count = 0;
            NvMeterPos at{};
            KtxStatus scanned = rtm_TRAK_ScanTrackSegment(page(), 0, &cursor, &step, &count, &at);
            // The first call has already delivered a point, so the body stores before it scans on.
            // An answer that is neither success nor fatal still comes with a point, which is kept
            // before the loop ends; RTM_SCAN_END comes without one and ends it before anything is
            // added.
            for (int32_t i = 0; !ktx_IsFatal(scanned); ++i) {
                uint32_t word = RTM_NO_HEIGHT;
                // Points beyond the page's words, or all points where there is no page, keep
                // RTM_NO_HEIGHT and become NaN. The test also keeps the read inside the page. The
                // word is copied bytewise because the page is addressed as bytes.
                if (words && i < available) {
                    std::memcpy(&word, words + 4 * i, 4);
                }
                profile->positions.push_back(at);
                profile->altitudes.push_back(word == RTM_NO_HEIGHT ? std::nan("") : static_cast<double>(word));
                if (scanned != KTX_SUCCESS) {
                    break;
                }
                scanned = rtm_TRAK_ScanTrackSegment(page(), 0, &cursor, &step, &count, &at);
                if (scanned == RTM_SCAN_END) {
                    break;
                }
            }
            return ktx_IsFatal(scanned) ? scanned : KTX_SUCCESS;
        });
    });
}

KtxStatus distanceAxis(FeTrackGraphScale& g, int32_t unit, double* length)
{
    // The length comes back in nautical miles and stays so for the caller, whose length field
    // converts it; only the copy in the scale is in the shown unit.
    KtxStatus result = fe_GetTrackLength(length);
    if (ktx_IsFatal(result)) {
        return result;
    }
    g.trackLength = toDistanceUnit(*length, unit);
    const FeTrackGraphAxis& axis = fe_TrackGraphAxis;
    double step = axis.firstStep;
    // The step grows by 1.5 or 2 until the track fits. With 6 divisions and a first step of 1.0, a
    // length of 8 gives a step of 1.5 and a span of 9; a length of 20 goes through 2.0 to 4.0 and
    // a span of 24. The first step must be above zero, or the loop would not end.
    while (g.trackLength > axis.divisions * step) {
        step = g.trackLength > 1.5 * axis.divisions * step ? 2.0 * step : 1.5 * step;
    }
    g.distanceStep = step;
    g.distanceSpan = axis.divisions * step;
    // Units per pixel over the grid's full width: a span of 9 over 6 columns of 30 pixels gives
    // 0.05.
    g.distanceScale = g.distanceSpan / (axis.divisions * axis.column);
    result = ink(kGraphArea, kLabelColour);
    for (int32_t k = 0; k <= axis.divisions && !ktx_IsFatal(result); ++k) {
        char text[32];
        std::snprintf(text, sizeof text, "%0.1f", k * step);
        // Half the text's width is taken off to centre it under its grid line: "12.0" is 4
        // characters, 28 pixels wide, and starts 14 pixels to the left.
        const auto width = static_cast<int32_t>(std::strlen(text)) * kCharWidth;
        result = print(kGraphArea, kOriginX + axis.column * k - width / 2, 15, text);
    }
    const std::string caption = languageText(kDistanceCaption, 32);
    // The loop's status is the first link, so a failed label also stops the caption and the unit.
    return fe_Chain([&] { return result; }, [&] { return print(kGraphArea, axis.lengthLabelX, 2, caption); },
                    [&] {
                        const auto x = axis.lengthLabelX + static_cast<int32_t>(caption.size()) * kCharWidth + 6;
                        return print(kGraphArea, x, 3, codeText(distanceCaption(unit)));
                    });
}

// The highest, lowest and first altitudes, the ascent and the descent by
// 10 m of hysteresis.
void altitudes(FeTrackGraphScale& g, const Profile& profile)
{
    bool any = false;
    // The reference is the altitude last counted, and smaller changes are left to add up against
    // it. For 100, 106, 112, 105, 101 the 106 is ignored, 112 adds 12 to the ascent and becomes
    // the reference, 105 is ignored and 101 adds 11 to the descent.
    double reference = 0.0;
    for (double a : profile.altitudes) {
        if (std::isnan(a)) {
            continue;
        }
        if (!any) {
            any = true;
            // The first known altitude replaces the kNoAltitude marks. Without it the later
            // comparisons would keep 65535 as the maximum.
            g.firstAltitude = g.maximumAltitude = g.minimumAltitude = reference = a;
            continue;
        }
        g.maximumAltitude = std::max(g.maximumAltitude, a);
        g.minimumAltitude = std::min(g.minimumAltitude, a);
        if (a - reference > kHysteresis) {
            g.ascent += a - reference;
            reference = a;
        } else if (a - reference < -kHysteresis) {
            g.descent += reference - a;
            reference = a;
        }
    }
}

// Used here with metres going in and feet coming out.
double toHeightUnit(double metres, int32_t unit) { return inFeet(unit) ? nv_FeetMeters(metres, 0) : metres; }

KtxStatus altitudeAxis(FeTrackGraphScale& g, int32_t unit)
{
    // altitudes must have run before: a minimum still at kNoAltitude means that no point had one.
    const bool any = g.minimumAltitude != kNoAltitude;
    if (any) {
        const double f = inFeet(unit) ? fe_TrackGraphAxis.feetStep : fe_TrackGraphAxis.metresStep;
        const double highest = toHeightUnit(g.maximumAltitude, unit), lowest = toHeightUnit(g.minimumAltitude, unit);
        // These three change from metres to the shown unit in place, so this may run only once per
        // redraw. The ascent and descent stay in metres for wu_UpdateHeight, which is given the
        // unit.
        g.firstAltitude = toHeightUnit(g.firstAltitude, unit);
        g.maximumAltitude = highest;
        g.minimumAltitude = lowest;
        // The base is the multiple of f at or below the lowest point, and the step a multiple of f
        // that fits the highest into six rows. With f 50, lowest 1230 and highest 1710, the base
        // is 1200; 510 / 6 is 85, which rounds up to a step of 100, so the axis ends at 1800.
        g.altitudeBase = std::floor(lowest / f) * f;
        g.altitudeStep = f * std::ceil(std::max(f, std::ceil((highest - g.altitudeBase) / kRows)) / f);
    } else {
        // Without altitudes the axis still needs a step above zero, so that the labels differ and
        // the scale can be divided by.
        g.altitudeStep = fe_TrackGraphAxis.metresStep;
        g.altitudeBase = 0.0;
    }
    g.altitudeSpan = kRows * g.altitudeStep;
    g.altitudeScale = g.altitudeSpan / kHeight;
    KtxStatus result = ink(kGraphArea, kLabelColour);
    for (int32_t i = 0; i <= kRows && !ktx_IsFatal(result); ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(g.altitudeBase + i * g.altitudeStep));
        // Each label starts 5 pixels below its grid line, which lies at 30 + 20 * i, so that the
        // text sits across the line.
        result = print(kGraphArea, 3, 25 + kRow * i, text);
    }
    const std::string caption = languageText(kAltitudeCaption, 32);
    return fe_Chain([&] { return result; }, [&] { return print(kGraphArea, 2, 160, caption); },
                    [&] {
                        const auto x = 2 + static_cast<int32_t>(caption.size()) * kCharWidth + 6;
                        return print(kGraphArea, x, 160, codeText(inFeet(unit) ? 69 : 15));
                    });
}

KtxStatus profileLine(const FeTrackGraphScale& g, const Profile& profile, int32_t unit)
{
    if (g.minimumAltitude == kNoAltitude || profile.positions.empty()) {
        return KTX_SUCCESS;
    }
    // A track that begins without an altitude starts at the first known one. That value is already
    // in the shown unit, so altitudeAxis has to come first; the point's own altitude is still in
    // metres.
    double altitude = std::isnan(profile.altitudes[0]) ? g.firstAltitude : toHeightUnit(profile.altitudes[0], unit);
    double distance = 0.0;
    int32_t x = 0, y = 0;
    fe_TrackGraphCalcPixelPosition(&g, altitude, distance, &x, &y);
    KtxStatus result = ink(kGraphArea, kProfileColour);
    for (size_t i = 1; i < profile.positions.size() && !ktx_IsFatal(result); ++i) {
        NvRngBrg leg{};
        // A leg that cannot be calculated adds no distance, and the profile goes on from the same
        // x.
        if (nv_CalcRngBrg(&profile.positions[i - 1], &profile.positions[i], 0.0, &leg) == KTX_SUCCESS) {
            distance += toDistanceUnit(std::fabs(leg.range), unit);
        }
        // A point without an altitude keeps the last one, which draws a level stretch across the
        // gap.
        if (!std::isnan(profile.altitudes[i])) {
            altitude = toHeightUnit(profile.altitudes[i], unit);
        }
        int32_t nextX = 0, nextY = 0;
        fe_TrackGraphCalcPixelPosition(&g, altitude, distance, &nextX, &nextY);
        // The offset is taken between whole pixels and the next line starts at the pixel reached,
        // so rounding leaves no gaps between the lines.
        result = line(x, y, nextX - x, nextY - y);
        x = nextX;
        y = nextY;
    }
    return result;
}

} // namespace

KtxStatus fe_UpdateTrackGraphWin(FrontEndDBase* db, int32_t force)
{
    // Opening the window and changing its focus force the redraw; a stored altitude does not and
    // depends on the flag.
    if (force == 0 && db->trackInfoChanged == 0) {
        return KTX_SUCCESS;
    }
    FeTrackGraphScale& g = TrackElevGraphInfo;
    // Every redraw starts from fresh values: altitudes only adds to the ascent and descent, which
    // would otherwise grow with each redraw, and altitudeAxis needs the kNoAltitude marks.
    g = FeTrackGraphScale{kNoAltitude, kNoAltitude, kNoAltitude, 0.0, 6.0, 6.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0, 0.0, 0.0};
    const int32_t unit = fe_GetCurrentDistUnit(db);
    g.unit = unit;
    Profile profile;
    double length = 0.0;
    // The header is drawn under the track lock because startTexts reads the page. readProfile
    // takes its own locks and only collects, so the profile is drawn later with none held.
    KtxStatus result = fe_Chain([] { return WN_WinRefresh(&TrackGraphWD, 0, &scrfull); },
                                [db] { return fe_track::underTrackLock([db] { return header(db); }); },
                                [] { return WN_DAClearAll(&TrackGraphWD, kGraphArea, &scrfull); },
                                [] { return grid(); }, [&] { return distanceAxis(g, unit, &length); },
                                [&] { return readProfile(&profile); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The order matters from here on: altitudes works in metres, altitudeAxis converts its results
    // and sets the scale, and profileLine needs both.
    altitudes(g, profile);
    int32_t empty = 1;
    result = fe_Chain([&] { return altitudeAxis(g, unit); }, [&] { return profileLine(g, profile, unit); },
                      [&] { return fe_CheckTrackPresence(&empty); },
                      [&] {
                          // An empty track shows 0 whatever length was reported. The length goes
                          // in as nautical miles together with the unit.
                          return wu_UpdateDistance(empty ? 0.0 : length, unit, 1, &TrackGraphWD, kLengthField,
                                                   kLengthLabel, WK_TEXT_LABEL, 0);
                      },
                      [&] {
                          return wu_UpdateHeight(&TrackGraphWD, unit, kDescentField, kDescentLabel, g.descent,
                                                 WK_TEXT_LABEL, 0);
                      },
                      [&] {
                          return wu_UpdateHeight(&TrackGraphWD, unit, kAscentField, kAscentLabel, g.ascent,
                                                 WK_TEXT_LABEL, 0);
                      },
                      [] { return WN_WinRefresh(&TrackGraphWD, 1, &scrfull); });
    // The early return above leaves the flag set, so the next unforced call draws the graph again.
    db->trackInfoChanged = 0;
    return result;
}

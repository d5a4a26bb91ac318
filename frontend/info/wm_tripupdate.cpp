// The trip page's values: distance, travel time, average and top speed,
// highest and lowest elevation, and the start line.
#include "frontend/info/wm_navdata.h"
#include "frontend/info/wm_trip.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_infowin.h"
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_statusbar.h"

#include "platform/ut_date.h"
#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace wm_trip;

// Reads the trip record from the settings and writes it into the widgets of TripWD, which must
// have been created beforehand. One chain of steps covers the fields, their unit labels and the
// start line, with a window refresh call at both ends. Values that have no meaning yet are passed
// on with a bad flag instead of as numbers. These indexes are positions in the tables of
// wm_tripdesc.cpp and must change together with them.
constexpr int32_t kMaximumField = 0, kMinimumField = 1, kTimeField = 2, kDistanceField = 3, kAverageField = 4,
                  kTopField = 5;
constexpr int32_t kTimeLabel1 = 0, kTimeLabel2 = 1, kAverageLabel = 2, kTopLabel = 3, kDistanceLabel = 4,
                  kMaximumLabel = 5, kMinimumLabel = 6;
constexpr int32_t kTextLabel = 0;
constexpr int32_t kTextStart = 302;
constexpr int32_t kStartFont = 4;
constexpr uint16_t kStartBackground = 0xBDF7;
constexpr uint16_t kInk = 0x0000;
constexpr int32_t kDateX = 70, kTimeX = 170;
constexpr size_t kStartChars = 7;

// The first byte of the text is its length and the characters follow it. A length of 12 with a
// limit of 7 gives the first 7 characters, and a null text gives an empty string.
std::string counted(const uint8_t* text, size_t most)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), std::min<size_t>(text[0], most)) : std::string();
}

// Builds the date and time strings first, then draws box and texts into the start area. A trip
// that has not started keeps the dashes.
KtxStatus startLine(FrontEndDBase* db, bool started)
{
    std::string date = "-- --- -- ";
    std::string time = "--:--";
    if (started) {
        double localDate = getInt(db->settings, TRIP_START_DATE);
        double localTime = getInt(db->settings, TRIP_START_TIME);
        // The stored start is shown as it is unless the time reference is on; then the offset from
        // the settings is applied, which can change the date as well as the time.
        if (pc_GetInt(db->settings, PC_TIME_REFERENCE) == PCONST_ON) {
            fe_TD_CalcLocalTimeAndDate(localDate, localTime, pc_GetDouble(db->settings, PC_TIME_OFFSET), &localDate,
                                       &localTime);
        }
        char text[32];
        fe_DateToString(localDate, text);
        date = text;
        // The time is packed as hours x 10000 + minutes x 100 + seconds: 93045 gives 9 and 30,
        // shown as "09:30" with the seconds dropped.
        const int32_t packed = static_cast<int32_t>(localTime);
        std::snprintf(text, sizeof text, "%02d:%02d", packed / 10000 % 100, packed / 100 % 100);
        time = text;
    }
    WglRect box{1, 1, 226, 15};
    WinColorInput background{10, kStartBackground};
    WinColorInput ink{10, kInk};
    FontSpec font{kStartFont, 1, 1, {0, 0}, 0};
    const std::string start = counted(cl_GetLangString(kTextStart), kStartChars);
    // The colour set last applies to what is drawn next, so the background colour must precede the
    // rectangle and the ink must precede the three strings. Clearing first removes the previous
    // text.
    return fe_Chain([&] { return WN_DAClearAll(&TripWD, kStartArea, &scrfull); },
                    [&] { return WN_DASetColor(&TripWD, kStartArea, &background, &scrfull); },
                    [&] { return WN_DADrawRectangle(&TripWD, kStartArea, &box, &scrfull); },
                    [&] { return WN_DASetColor(&TripWD, kStartArea, &ink, &scrfull); },
                    [&] { return WN_DAPrintString(&TripWD, kStartArea, &font, 2, 0, start.c_str(), &scrfull); },
                    [&] { return WN_DAPrintString(&TripWD, kStartArea, &font, kDateX, 0, date.c_str(), &scrfull); },
                    [&] { return WN_DAPrintString(&TripWD, kStartArea, &font, kTimeX, 0, time.c_str(), &scrfull); });
}

} // namespace

KtxStatus wm_UpdateTripData(FrontEndDBase* db, int32_t flag)
{
    // Must come before the settings are read, since it is what catches a null database.
    if (const KtxStatus refused = wm_trip::refusedUpdate(db, flag); refused != KTX_SUCCESS) {
        return refused;
    }
    const uint8_t* settings = db->settings;
    const bool started = getInt(settings, TRIP_STARTED) == 1;
    const int32_t unit = fe_GetCurrentDistUnit(db);
    const int32_t speedUnit = pc_GetInt(settings, PC_SPEED_UNIT);
    const uint16_t highest = getU16(settings, TRIP_MAXIMUM_ALTITUDE);
    // A reset stores 10000 here and 0 as the highest elevation; both count as no reading, so after
    // a reset the two elevation fields are flagged bad.
    const uint16_t lowest = getU16(settings, TRIP_MINIMUM_ALTITUDE);
    const WuSpeed average{&TripWD, getDouble(settings, TRIP_AVERAGE_SPEED), speedUnit, kAverageField,
                          WU_CODE_KNOTS, WU_CODE_MPH, WU_CODE_KMH, kAverageLabel, kTextLabel};
    const WuSpeed top{&TripWD, getDouble(settings, TRIP_MAXIMUM_SPEED), speedUnit, kTopField,
                      WU_CODE_KNOTS, WU_CODE_MPH, WU_CODE_KMH, kTopLabel, kTextLabel};
    // Travel time is the sum of the elapsed time and the offset kept from before, added as time
    // offsets and not as plain integers.
    const TimeOffset travel = ut_addtimeofs(static_cast<TimeOffset>(getInt(settings, TRIP_ELAPSED)),
                                            static_cast<TimeOffset>(getInt(settings, TRIP_PREVIOUS_OFFSET)));
    // A field that shows its bad value reports a status of its own; turning it into success keeps
    // a trip without data from looking like a failed update.
    auto shown = [](KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; };
    const KtxStatus result = fe_Chain(
        [] { return WN_WinRefresh(&TripWD, 0, &scrfull); },
        [&] {
            return wu_UpdateDistance(getDouble(settings, TRIP_DISTANCE), unit, 1, &TripWD, kDistanceField,
                                     kDistanceLabel, kTextLabel, started ? 0 : 1);
        },
        [&] { return wu_UpdateHeight(&TripWD, unit, kMaximumField, kMaximumLabel, highest, kTextLabel, highest == 0); },
        [&] {
            return wu_UpdateHeight(&TripWD, unit, kMinimumField, kMinimumLabel, lowest, kTextLabel,
                                   lowest >= TRIP_NO_MINIMUM_ALTITUDE);
        },
        [&] { return startLine(db, started); },
        [&] { return shown(wu_UpdateSpeed(&average, started ? 0 : 1)); },
        [&] { return shown(wu_UpdateSpeed(&top, started ? 0 : 1)); },
        [&] {
            // Unlike the distance and the speeds, the travel time is passed on without regard to
            // whether the trip has started.
            return shown(wu_UpdateTimeToGo(static_cast<double>(travel), 1.0, &TripWD, kTimeField, kTimeLabel1,
                                           kTimeLabel2));
        },
        [] { return WN_WinRefresh(&TripWD, 1, &scrfull); });
    return result;
}

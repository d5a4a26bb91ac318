// The back-end data handlers: each takes the values of one answer kind that
// the engine marks valid into the front-end record and codes EV_BACKEND_DATA
// when it took any, else EV_NONE. The fix data handler also filters speed
// and course, judges a low speed, adds the vertical speed and computes the
// magnetic variation from the magnetic model; the time handler sets the
// system clock once when asked.
#include "frontend/core/fe_bedata.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_statusbar.h"

#include "chart/chart_neighbours.h"
#include "platform/gp_wmm.h"
#include "platform/host.h"
#include "platform/nv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// ---- State, as at start-up ----
int32_t FirstSogReceived = 1;   // 1 until the first speed
int32_t FirstCogReceived = 1;   // 1 until the first course
int32_t WmmValidity = 1;        // 0 once the magnetic model reported its expiry
uint32_t ulUtcTime = 0;         // packed UTC time of the last height step
double ulAltitude = 0.0;        // and its altitude (metres)
int32_t SetSystemDate = 0;      // 1: set the system clock from the next date and time
int32_t SystemTimeflg = 0;      // a time arrived
int32_t SystemDateflg = 0;      // a date arrived

// Filter kinds.
constexpr int32_t kUnfiltered = 1;
constexpr int32_t kAngleFilter = 2;
constexpr int32_t kRiseLimitedFilter = 3;

// A low speed that the precision does not support is shown as this.
constexpr double kDoubtfulSpeedLow = 1.0;
constexpr double kDoubtfulSpeedHigh = 2.0;

// The altitude is taken from 3D fixes whose VDOP lies in (1.01, 3.8].
constexpr double kLowestDilution = 1.01;
constexpr double kHighestVdop = 3.8;
// The height step: 1 to 4 units of the packed time apart; vertical speeds up
// to 0.1 kn are noise; the combined speed is held near the ground speed.
constexpr uint32_t kStepMin = 1;
constexpr uint32_t kStepMax = 4;
constexpr float kMetresPerSecondToKmh = 3.6f;
constexpr float kNoVerticalSpeed = 0.1f;
constexpr float kFastCombined = 15.0f;
constexpr float kFastFactor = 1.3f;
constexpr float kMaxAddedSpeed = 10.0f;

// Water sensors without a value.
constexpr double kNoTemperature = 200.0;
constexpr double kNoDepth = -1.0;
// The time to go when the engine has none.
constexpr double kNoTimeToGo = -1.0;

// The image status and drawn flag of a pressure log just filled.
constexpr int32_t kNewLogData = 2;
constexpr uint8_t kValidSample = 1;

// The validity and value offsets used by the handlers count from this point, not from the start of
// the message.
const uint8_t* dataOf(const uint8_t* message) { return message + FE_ANSWER_DATA; }

bool isValid(const uint8_t* data, size_t validity) { return ne_Read<int32_t>(data, validity) == NE_VALID; }

// Packs the time as decimal hhmmss: 12:34:56 becomes 123456. The clock and height-step code rely
// on this form.
double packed(UtHmsTime time) { return time.hours * 10000.0 + time.minutes * 100.0 + time.seconds; }


// Takes a double (or a packed time) when its validity word is 1.
bool take(FeDataValue* field, const uint8_t* data, size_t offset, size_t validity)
{
    // An invalid value leaves the field as it was, old value and valid flag included. The returned
    // bool is what the handlers add to their count of taken values.
    if (!isValid(data, validity)) {
        return false;
    }
    *field = {ne_Read<double>(data, offset), 1};
    return true;
}

bool takeTime(FeDataValue* field, const uint8_t* data, size_t offset, size_t validity)
{
    if (!isValid(data, validity)) {
        return false;
    }
    *field = {packed(ne_ReadTime(data, offset)), 1};
    return true;
}

// Takes an int32 scaled into a double.
bool takeScaled(FeDataValue* field, const uint8_t* data, size_t offset, size_t validity, double divisor)
{
    // The divisor is a double, so the fraction survives: 2550 with a divisor of 100.0 is stored as
    // 25.5.
    if (!isValid(data, validity)) {
        return false;
    }
    *field = {ne_Read<int32_t>(data, offset) / divisor, 1};
    return true;
}

int32_t eventOf(int taken) { return taken ? EV_BACKEND_DATA : EV_NONE; }

// ---- Fix data ----

int32_t filterMode(int32_t* first, const uint8_t* settings, size_t setting, int32_t filtered)
{
    // The first value has no real predecessor in the record to be smoothed against, so it goes
    // through unfiltered. The flag is cleared even when the setting has the filter off.
    if (*first) {
        *first = 0;
        return kUnfiltered;
    }
    return pc_GetInt(settings, setting) == PCONST_ON ? filtered : kUnfiltered;
}

// The day of the year (1 on 1 January) and the length of that year, or false
// for a date that is none.
bool dayOfYear(PackedDate date, int year, int* day, int* length)
{
    // The packed date is decimal ddmmyy: 150324 gives day 15 and month 3.
    const int dayOfMonth = static_cast<int>(date / 10000);
    const int month = static_cast<int>(date / 100 % 100);
    const bool leap = ut_yearisleap(year) != 0;
    // The month is tested first because it indexes DaysTable in the last condition. In a leap year
    // February gets one day more than the table says.
    if (month < 1 || month > 12 || dayOfMonth < 1 ||
        dayOfMonth > DaysTable[month] + (month == 2 && leap ? 1 : 0)) {
        return false;
    }
    *day = dayOfMonth;
    // Adds the full months before this one: 1 March of a leap year gives 1 + 31 + 29 = 61.
    for (int m = 1; m < month; ++m) {
        *day += DaysTable[m] + (m == 2 && leap ? 1 : 0);
    }
    *length = leap ? 366 : 365;
    return true;
}

// The variation of the magnetic model at the ship on the GPS date.
KtxStatus modelVariation(FrontEndDBase* db, double altitude, int* taken)
{
    // Cleared before anything can fail, so each early return leaves the variation marked invalid.
    db->magVariation.valid = 0;
    const PackedDate date = fe_PackedWord(db->gpsDate);
    uint32_t year = 0;
    if (db->gpsDateValid != 1 || ut_getcompleteyear(date, &year) != 0) {
        return FE_VARIATION_NO_DATE;
    }
    int day = 0;
    int length = 0;
    if (!dayOfYear(date, static_cast<int>(year), &day, &length)) {
        return FE_VARIATION_NO_DATE;
    }
    // The model takes the date as a year with a fraction: 1 July 2025 is day 182 of 365, giving
    // about 2025.499.
    const float decimalYear = static_cast<float>(year) + static_cast<float>(day) / static_cast<float>(length);
    double variation = 0.0;
    const KtxStatus status = wmm_GetMagVariation(static_cast<float>(db->latitude), static_cast<float>(db->longitude),
                                                 static_cast<float>(altitude), decimalYear, &variation);
    // A result that is not finite is dropped even when the model reports success; the variation
    // then stays invalid and is not counted.
    if (status == KTX_SUCCESS && std::isfinite(variation)) {
        db->magVariation = {variation, 1};
        ++*taken;
    } else if (status == WMM_EXPIRED) {
        const KtxStatus warned = fe_SetAlarmToShow(FE_WARNING_MODEL_EXPIRED);
        if (ktx_IsFatal(warned)) {
            return warned;
        }
        // From here on fe_FixDataManagement no longer calls the model, so the warning is not
        // raised on every fix. It is cleared only after the warning went through without a fatal
        // status, and only fe_InitBackEndDataState sets it back.
        WmmValidity = 0;
    }
    return status;
}

// Adds the vertical speed from the height change to the stored speed.
void heightStep(FrontEndDBase* db, double altitude)
{
    const uint32_t utc = fe_PackedWord(db->gpsTime);
    // The difference is taken on the packed form, so 120059 to 120100 gives 41, outside the
    // accepted range, though one second passed. A time before the stored one wraps to a large
    // unsigned number and is refused by the same limit.
    const uint32_t dt = utc - ulUtcTime;
    const float speed = static_cast<float>(db->speedOverGround);
    if (dt >= kStepMin && dt <= kStepMax && db->hdop > kLowestDilution &&
        fe_HeightStepHdop(db->hdop, db->speedOverGround)) {
        // db->altitude must still hold the previous fix's altitude here, which is why the caller
        // stores the new one afterwards. A change of 4 m in 2 s gives 2 m/s, or 7.2 km/h.
        const float kmh = std::fabs(static_cast<float>(altitude - db->altitude)) / static_cast<float>(dt) *
                          kMetresPerSecondToKmh;
        // Converted from km/h to knots (7.2 becomes about 3.9) and capped at the ground speed, so
        // a jump in altitude cannot outweigh the horizontal motion.
        const float vertical = std::min(static_cast<float>(nv_NMilesKilometers(kmh, 1)), speed);
        if (vertical > kNoVerticalSpeed) {
            // The two speeds are treated as the sides of a right angle: 3 kn vertical and 4 kn
            // over ground give 5 kn.
            float combined = std::sqrt(vertical * vertical + speed * speed);
            if (combined > kFastCombined) {
                // With 12 kn for both speeds the sum is about 17 kn, above 15, and is cut to 1.3 *
                // 12 = 15.6.
                combined = std::min(combined, kFastFactor * speed);
            }
            // Matters at high speed: 40 kn for both is first cut to 52, which still adds 12, so
            // the result becomes 50.
            if (combined - speed > kMaxAddedSpeed) {
                combined = speed + kMaxAddedSpeed;
            }
            db->speedOverGround = combined;
            ulUtcTime = utc;
            ulAltitude = altitude;
            return;
        }
    }
    // The reference time moves on even when the step was not used, so the next difference counts
    // from this fix and not from the last step that was accepted.
    ulUtcTime = utc;
    ulAltitude = db->altitude;
}

// ---- Time ----

// The system clock from the stored date and time, local ones when the time
// reference is local.
void setSystemClock(const FrontEndDBase* db)
{
    double date = db->gpsDate;
    double time = db->gpsTime;
    if (pc_GetInt(db->settings, PC_TIME_REFERENCE) == PCONST_ON) {
        fe_TD_CalcLocalTimeAndDate(db->gpsDate, db->gpsTime, pc_GetDouble(db->settings, PC_TIME_OFFSET), &date,
                                   &time);
    }
    const uint32_t d = fe_PackedWord(date);
    const uint32_t t = fe_PackedWord(time);
    struct tm calendar = {};
    calendar.tm_sec = static_cast<int>(t % 100);
    calendar.tm_min = static_cast<int>(t / 100 % 100);
    calendar.tm_hour = static_cast<int>(t / 10000);
    calendar.tm_mday = static_cast<int>(d / 10000);
    // struct tm counts months from 0, while the packed date counts from 1.
    calendar.tm_mon = static_cast<int>(d / 100 % 100) - 1;
    const int year = static_cast<int>(d % 100);
    // tm_year counts from 1900: 24 becomes 124 for 2024, while 85 stays 85 for 1985.
    calendar.tm_year = year < 70 ? 100 + year : year;
    // A negative value lets mktime work out whether daylight saving time applies.
    calendar.tm_isdst = -1;
    const time_t seconds = std::mktime(&calendar);
    // mktime answers -1 for a time it cannot represent; times before 1970 are refused by the same
    // test.
    if (seconds < 0) {
        return;
    }
    if (host_SetClock(static_cast<int64_t>(seconds)) != 0) {
        std::printf("settimeofday error!\n\r");
    }
}

} // namespace

// Arms a single clock setting, which fe_TimeDataManagement carries out. A date and a time received
// before this call count as arrived.
void fe_SetSystemDateTimeFlag(int32_t flag) { SetSystemDate = flag; }

// Also makes the next valid speed and course pass unfiltered, and lets the magnetic model be asked
// again after an expiry.
void fe_InitBackEndDataState()
{
    FirstSogReceived = FirstCogReceived = 1;
    WmmValidity = 1;
    ulUtcTime = 0;
    ulAltitude = 0.0;
    SetSystemDate = SystemTimeflg = SystemDateflg = 0;
}

// The order of the steps matters: position comes first because the magnetic model reads it, and
// altitude last because heightStep corrects the speed stored earlier in the same call. A fatal
// status returns at once, leaving the event unset and the later values untaken.
KtxStatus fe_FixDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event)
{
    const uint8_t* data = dataOf(message);
    uint8_t* settings = db->settings;
    const double speed = ne_Read<double>(data, NE_SHIP_SOG);
    const bool speedValid = isValid(data, NE_SHIP_VALID_SOG);
    const bool latitudeValid = isValid(data, NE_SHIP_VALID_LATITUDE);
    const bool longitudeValid = isValid(data, NE_SHIP_VALID_LONGITUDE);
    const bool altitudeValid = isValid(data, NE_SHIP_VALID_ALTITUDE);
    const double altitude = ne_Read<double>(data, NE_SHIP_ALTITUDE);
    int taken = 0;
    KtxStatus result = KTX_SUCCESS;

    // Judged on the raw speed, before filtering, with the fix mode, quality and dilutions that
    // fe_SignalQualDataManagement stored from an earlier answer.
    const int32_t precise =
        speedValid ? fe_PrecisionFlag(db->fixMode, db->gpsQuality, db->hdop, db->pdop, speed) : 0;

    if (latitudeValid) {
        // The fix counts as back only when both coordinates are valid: a regained fix becomes
        // FE_FIX_OK and a bad one FE_FIX_OK_NO_TIME. Other states are left alone.
        if (longitudeValid && (db->fixStatus == FE_FIX_REGAINED || db->fixStatus == FE_FIX_BAD)) {
            db->fixStatus = db->fixStatus == FE_FIX_REGAINED ? FE_FIX_OK : FE_FIX_OK_NO_TIME;
            db->gpsRecheck = 1;
        }
        db->latitude =
            std::clamp(ne_Read<double>(data, NE_SHIP_LATITUDE), FE_LATITUDE_SOUTH_LIMIT, FE_LATITUDE_NORTH_LIMIT);
        db->latitudeValid = 1;
        db->positionChanged = 1;
        ++taken;
    }
    if (longitudeValid) {
        db->longitude = ne_Read<double>(data, NE_SHIP_LONGITUDE);
        db->longitudeValid = 1;
        db->positionChanged = 1;
        ++taken;
    }
    // One valid coordinate is enough: the other keeps its last value in the record, and the pair
    // is converted to metres together.
    if (latitudeValid || longitudeValid) {
        db->ship.latitude = db->latitude;
        db->ship.longitude = db->longitude;
        const NvGeoPos degrees = {db->latitude, db->longitude};
        NvMeterPos metres = {};
        result = nv_DegrToMeter(&degrees, &metres);
        if (ktx_IsFatal(result)) {
            return result;
        }
        db->ship.x = metres.x;
        db->ship.y = metres.y;
        // The start-up position in the settings follows the ship, so it is rewritten with each
        // position taken.
        pc_SetInt(settings, PC_STARTUP_X, metres.x);
        pc_SetInt(settings, PC_STARTUP_Y, metres.y);
    }

    if (speedValid) {
        const int32_t mode = filterMode(&FirstSogReceived, settings, PC_SPEED_FILTER, kRiseLimitedFilter);
        // The filter's reference is the stored speed, which may include the vertical part added by
        // heightStep on the previous fix.
        double filtered =
            fe_Filter(speed, db->speedOverGround, pc_GetInt(settings, PC_SPEED_FILTER_FACTOR), mode);
        // Overrides the filter's result: an imprecise 1.6 is shown as 1.0, while 0.8 or 2.4 keep
        // their filtered value.
        if (precise == 0 && speed > kDoubtfulSpeedLow && speed <= kDoubtfulSpeedHigh) {
            filtered = kDoubtfulSpeedLow;
        }
        db->speedOverGround = filtered;
        db->speedValid = 1;
        db->speedChanged = 1;
        ++taken;
    }
    if (isValid(data, NE_SHIP_VALID_COG)) {
        const int32_t mode = filterMode(&FirstCogReceived, settings, PC_COURSE_FILTER, kAngleFilter);
        db->courseOverGround = fe_Filter(ne_Read<double>(data, NE_SHIP_COG), db->courseOverGround,
                                         pc_GetInt(settings, PC_COURSE_FILTER_FACTOR), mode);
        db->courseValid = 1;
        db->courseChanged = 1;
        ++taken;
    }

    // The engine's own variation wins. The model is asked only when there is none, the model has
    // not expired, a fix exists and a 3D altitude is available; the other branches mark the
    // variation invalid.
    if (take(&db->magVariation, data, NE_SHIP_VARIATION, NE_SHIP_VALID_VARIATION)) {
        ++taken;
    } else if (WmmValidity != 1) {
        db->magVariation.valid = 0;
    } else if (db->fixStatus == FE_FIX_NONE) {
        db->magVariation = {0.0, 0};
        result = FE_VARIATION_NO_FIX;
    } else if (altitudeValid && db->fixMode == '3') {
        // A status that is not fatal, such as a missing date, becomes the handler's result, but
        // the altitude below is still processed.
        result = modelVariation(db, altitude, &taken);
        if (ktx_IsFatal(result)) {
            return result;
        }
    } else {
        db->magVariation.valid = 0;
        result = FE_VARIATION_NO_3D_ALTITUDE;
    }

    if (altitudeValid && db->fixMode == '3' && db->vdop > kLowestDilution && db->vdop <= kHighestVdop) {
        // Must run before the new altitude is stored, since it measures the change against the old
        // one.
        heightStep(db, altitude);
        db->altitude = altitude;
        db->altitudeValid = 1;
        ++taken;
    } else {
        // Only the flag is dropped: the last good altitude stays in the record for the next height
        // step.
        db->altitudeValid = 0;
    }
    *event = eventOf(taken);
    return result;
}

KtxStatus fe_SignalQualDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event)
{
    const uint8_t* data = dataOf(message);
    // The validity words are 4 bytes apart: 0 is the satellite count, 1 to 3 the dilutions in
    // table order, 4 the quality and 8 the fix mode.
    auto validity = [data](int i) { return isValid(data, NE_SIGNAL_VALID + 4 * i); };
    int taken = 0;
    if (validity(0)) {
        db->satellitesUsed = ne_Read<int32_t>(data, NE_SIGNAL_USED);
        db->satellitesUsedValid = 1;
        ++taken;
    }
    struct Dilution {
        size_t offset;
        double* value;
        int32_t* valid;
    };
    const Dilution dilutions[] = {{NE_SIGNAL_HDOP, &db->hdop, &db->hdopValid},
                                  {NE_SIGNAL_PDOP, &db->pdop, &db->pdopValid},
                                  {NE_SIGNAL_VDOP, &db->vdop, &db->vdopValid}};
    for (int i = 0; i < 3; ++i) {
        if (validity(1 + i)) {
            *dilutions[i].value = ne_Read<double>(data, dilutions[i].offset);
            *dilutions[i].valid = 1;
            ++taken;
        }
    }
    if (validity(4)) {
        // Quality and fix mode are kept as characters, so they are compared with '0' or '3' and
        // not with numbers.
        db->gpsQuality = ne_Read<char>(data, NE_SIGNAL_GGA_QUALITY);
        db->gpsQualityValid = 1;
        db->newFixQuality = 1;
        ++taken;
    }
    if (validity(8)) {
        db->fixMode = ne_Read<char>(data, NE_SIGNAL_FIX_MODE);
        db->fixModeValid = 1;
        db->newFixDimension = 1;
        ++taken;
    }
    *event = eventOf(taken);
    return KTX_SUCCESS;
}

// Each message brings one satellite. Slot 0 of db->satellites collects them and slot 1 holds the
// last finished list, so readers of slot 1 do not see a half-filled one.
KtxStatus fe_SatellitesDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event)
{
    const uint8_t* data = dataOf(message);
    FeSatelliteList& collecting = db->satellites[0];
    const int32_t ordinal = ne_Read<int32_t>(data, NE_SAT_ORDINAL);
    // The first satellite of a round restarts the list, which discards what an interrupted round
    // left behind.
    if (ordinal == 1) {
        collecting.entries = 0;
    }
    bool complete = true;
    for (int i = 2; i < 7; ++i) {
        complete = complete && isValid(data, NE_SAT_VALID + 4 * i);
    }
    // A satellite with a missing value, or one beyond FE_SATELLITES, is skipped without an error,
    // so the list can be shorter than the number in view.
    if (complete && collecting.entries >= 0 && collecting.entries < FE_SATELLITES) {
        collecting.satellites[collecting.entries++] = {
            ne_Read<int32_t>(data, NE_SAT_PRN), ne_Read<int32_t>(data, NE_SAT_ELEVATION),
            ne_Read<int32_t>(data, NE_SAT_AZIMUTH), ne_Read<int32_t>(data, NE_SAT_SNR),
            ne_Read<int32_t>(data, NE_SAT_USED)};
    }
    *event = EV_NONE;
    // The last ordinal closes the round even when its own satellite was skipped. The complete flag
    // is set just for the copy and then taken off the collecting slot.
    if (ordinal == ne_Read<int32_t>(data, NE_SAT_IN_VIEW)) {
        collecting.complete = 1;
        db->satellites[1] = collecting;
        collecting.complete = 0;
        collecting.entries = 0;
        *event = EV_BACKEND_DATA;
    }
    return KTX_SUCCESS;
}

KtxStatus fe_SensorDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event)
{
    const uint8_t* data = dataOf(message);
    const bool temperature = isValid(data, NE_WATER_VALID);
    const bool depth = isValid(data, NE_WATER_VALID + 4);
    // Both fields are always marked valid; a missing sensor shows as 200.0 for temperature or -1.0
    // for depth, so readers must test for these values. The depth graph below gets the -1.0 too.
    db->waterTemperature = {temperature ? ne_Read<double>(data, NE_WATER_TEMPERATURE) : kNoTemperature, 1};
    db->depth = {depth ? ne_Read<double>(data, NE_WATER_DEPTH_TRANSDUCER) : kNoDepth, 1};
    *event = EV_BACKEND_DATA;
    return fe_AddValESGraph(db->depth.value);
}

KtxStatus fe_TimeDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event)
{
    const uint8_t* data = dataOf(message);
    int taken = 0;
    if (isValid(data, NE_TIME_VALID)) {
        const uint8_t day = ne_Read<uint8_t>(data, NE_TIME_DATE);
        const uint8_t month = ne_Read<uint8_t>(data, NE_TIME_DATE + 1);
        const uint8_t year = ne_Read<uint8_t>(data, NE_TIME_DATE + 2);
        // Day 15, month 3, year 24 becomes 150324, the form that dayOfYear and setSystemClock take
        // apart.
        db->gpsDate = day * 10000.0 + month * 100.0 + year;
        db->gpsDateValid = 1;
        db->dateReceived = 1;
        SystemDateflg = 1;
        ++taken;
    }
    const bool utc = isValid(data, NE_TIME_VALID + 4);
    // UTC is preferred; the time of the fix is used only when UTC is not valid.
    if (utc || isValid(data, NE_TIME_VALID + 8)) {
        db->gpsTime = packed(ne_ReadTime(data, utc ? NE_TIME_UTC : NE_TIME_FIX));
        db->gpsTimeValid = 1;
        // The processors' new-time flag: the trip data are due on it.
        db->tripChanged = 1;
        SystemTimeflg = 1;
        ++taken;
    }
    // Date and time may come in different messages, so the clock waits until both have arrived.
    // The request is cleared before the input is checked, so it is used up even when the input is
    // lost and no clock is set.
    if (taken && SetSystemDate && SystemTimeflg && SystemDateflg) {
        SetSystemDate = 0;
        if (db->inputStatus != FE_INPUT_LOST && db->gpsTimeValid == 1) {
            setSystemClock(db);
        }
    }
    *event = eventOf(taken);
    return KTX_SUCCESS;
}

KtxStatus fe_UsualNavDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event)
{
    const uint8_t* data = dataOf(message);
    FeNavData& nav = db->navData;
    int taken = 0;
    taken += take(&nav.range, data, NE_USUAL_RANGE, NE_USUAL_VALID_RANGE);
    taken += take(&nav.bearing, data, NE_USUAL_BEARING, NE_USUAL_VALID_BEARING);
    taken += take(&nav.bearingFromOrigin, data, NE_USUAL_BRG_ORIGIN, NE_USUAL_VALID_BRG_ORIGIN);
    taken += take(&nav.crossTrackError, data, NE_USUAL_XTE, NE_USUAL_VALID_XTE);
    if (takeTime(&nav.timeToGo, data, NE_USUAL_TTG, NE_USUAL_VALID_TTG)) {
        ++taken;
    } else if (nav.timeToGo.value != kNoTimeToGo) {
        nav.timeToGo = {kNoTimeToGo, 1};
        ++taken;
    }
    *event = eventOf(taken);
    return KTX_SUCCESS;
}

KtxStatus fe_SpecialNavDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event)
{
    const uint8_t* data = dataOf(message);
    FeNavData& nav = db->navData;
    int taken = 0;
    // Unlike the time to go above, these values have no replacement: an invalid one keeps its last
    // value and flag.
    taken += take(&nav.courseMadeGood, data, NE_SPECIAL_CMG, NE_SPECIAL_VALID_CMG);
    taken += take(&nav.speedMadeGood, data, NE_SPECIAL_SMG, NE_SPECIAL_VALID_SMG);
    taken += take(&nav.closingVelocity, data, NE_SPECIAL_WCV, NE_SPECIAL_VALID_WCV);
    taken += takeTime(&nav.arrivalTime, data, NE_SPECIAL_ETA, NE_SPECIAL_VALID_ETA);
    taken += take(&nav.headingToSteer, data, NE_SPECIAL_HEAD_TO_STEER, NE_SPECIAL_VALID_HEAD_TO_STEER);
    taken += take(&nav.proximityDistance, data, NE_SPECIAL_PROXIMITY, NE_SPECIAL_VALID_PROXIMITY);
    taken += take(&nav.rangeAtArrival, data, NE_SPECIAL_RANGE_ARRIVAL, NE_SPECIAL_VALID_RANGE_ARRIVAL);
    *event = eventOf(taken);
    return KTX_SUCCESS;
}

KtxStatus fe_SpecialSensorDataManagement(const uint8_t* message, FrontEndDBase* db, int32_t* event)
{
    const uint8_t* data = dataOf(message);
    FeSensorData& sensors = db->sensorData;
    auto validity = [](int i) { return FE_SENSOR_VALID + 4 * static_cast<size_t>(i); };
    if (isValid(data, validity(0)) && db->fixStatus != FE_FIX_NONE) {
        // The division is done on integers before the cast, so 1999 becomes 19.0 and the fraction
        // is dropped on purpose of whole units.
        sensors.altitude = {static_cast<double>(ne_Read<int32_t>(data, FE_SENSOR_ALTITUDE) / 100), 1};
    }
    const bool heading = isValid(data, validity(1));
    if (heading) {
        // Rounds to the nearest whole degree: 87.5 becomes 88.
        sensors.heading = {std::floor(ne_Read<double>(data, FE_SENSOR_HEADING) + 0.5), 1};
    }
    // The results of these calls are not counted because the event below is set in any case.
    takeScaled(&sensors.pressure, data, FE_SENSOR_PRESSURE, validity(2), 100.0);
    takeScaled(&sensors.weather, data, FE_SENSOR_WEATHER, validity(3), 1.0);
    takeScaled(&sensors.pitch, data, FE_SENSOR_PITCH, validity(4), 100.0);
    takeScaled(&sensors.roll, data, FE_SENSOR_ROLL, validity(5), 100.0);
    takeScaled(&sensors.logCount, data, FE_SENSOR_LOG_COUNT, validity(6), 1.0);
    // At 1.0 or less, satellite positions give no steady course, so the heading corrected by the
    // variation replaces it.
    if (db->speedOverGround <= 1.0 && heading) {
        db->courseChanged = 1;
        db->courseOverGround = nv_TrueHead(sensors.heading.value, db->magVariation.value);
    }
    *event = EV_BACKEND_DATA;
    return KTX_SUCCESS;
}

KtxStatus fe_BarometerLogDataManagement(const uint8_t* message, FrontEndDBase*, int32_t* event)
{
    const uint8_t* data = dataOf(message);
    *event = EV_NONE;
    if (!isValid(data, FE_LOG_VALID)) {
        return KTX_SUCCESS;
    }
    PressureGraphImage* graph = fe_GetPressureGraphImage();
    // The old graph is cleared only once the log is known to be valid; an invalid log leaves the
    // shown graph untouched.
    fe_ResetPressureGraphImage(graph);
    graph->imageStatus = graph->drawnFlag = kNewLogData;
    // Tells whether a date or a time came with the log. Without either the samples are still
    // copied, but no event is sent.
    bool dated = false;
    if (isValid(data, FE_LOG_VALID_DATE)) {
        const UtGpDate date = {ne_Read<uint8_t>(data, FE_LOG_DATE), ne_Read<uint8_t>(data, FE_LOG_DATE + 1),
                               ne_Read<uint8_t>(data, FE_LOG_DATE + 2)};
        ut_gpdatetodate(&date, &graph->date);
        dated = true;
    }
    if (isValid(data, FE_LOG_VALID_TIME)) {
        const UtHmsTime time = ne_ReadTime(data, FE_LOG_TIME);
        ut_gptimetotime(&time, &graph->time);
        dated = true;
    }
    for (int i = 0; i < FE_LOG_SAMPLES; ++i) {
        const uint8_t mark = ne_Read<uint8_t>(data, FE_LOG_MARKS + static_cast<size_t>(i));
        // Samples arrive in hundredths: 101325 is stored as 1013.25. All are copied with their
        // marks, valid or not.
        graph->pressures[i] = ne_Read<int32_t>(data, FE_LOG_PRESSURES + 4 * static_cast<size_t>(i)) / 100.0;
        graph->flags[i] = mark;
        if (mark == kValidSample) {
            // Ends at the last valid sample; with none it keeps the value the reset gave it.
            graph->lastIndex = i;
        }
    }
    *event = dated ? EV_BACKEND_DATA : EV_NONE;
    return KTX_SUCCESS;
}

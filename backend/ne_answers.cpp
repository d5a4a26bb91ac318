// The engine's answers: each kind the front end asked for, at its period.
#include "backend/ne_engine.h"
#include "backend/ne_internal.h"

#include "platform/ktx_queue.h"

#include <algorithm>
#include <iterator>

namespace {

// Builds the answers to the front end and sends each when its period has elapsed.
// Send_BackEnd_Data picks a builder by kind; most builders read the database or page 7 under its
// lock and write values and validity words at fixed offsets into a local message, which is queued
// only after the lock is released. Missing data is not an error: the answer still goes out, marked
// as having no data. Any other bad status stops the builder and suppresses the message. Satellites
// differ, as they are sent in groups spread over several calls.
bool noData(KtxStatus status)
{
    return status == SB_NEVER_RECEIVED || status == NM_NO_DATA || status == NM_INVALID ||
           status == NM_NEVER_RECEIVED || status == SB_MISSING;
}

// Compares only the top four bits, so details in the lower bits do not turn a success into a
// failure.
bool success(KtxStatus status) { return (status & 0xF0000000u) == KTX_SUCCESS; }

// Collects the validity words of a builder; the first status that is
// neither success nor no data stops it.
class Filler {
public:
    // Keeps a pointer to the caller's buffer without owning it; the buffer must outlive the
    // filler.
    explicit Filler(uint8_t* data) : data_(data) {}

    bool Ok() const { return failure_ == KTX_SUCCESS; }
    KtxStatus Result() const { return failure_; }

    // A getter's status as the validity word at an offset.
    void Valid(KtxStatus status, size_t validOffset)
    {
        // After the first failure all later checked calls do nothing, so builders can list their
        // fields without testing each one, and the first status is the one reported.
        if (!Ok()) {
            return;
        }
        int32_t validity = NE_NO_DATA;
        KtxStatus result = ne_Validity(status, &validity);
        if (result != KTX_SUCCESS) {
            failure_ = result;
            return;
        }
        ne_Write<int32_t>(data_, validOffset, validity);
    }

    // Writes without looking at the failure state, unlike the overloads that take a getter.
    void Double(size_t offset, double value) { ne_Write<double>(data_, offset, value); }
    void Double(NeGetOne getter, const NmeaDatabase& db, size_t offset, size_t validOffset)
    {
        if (!Ok()) {
            return;
        }
        double value = 0.0;
        int32_t validity = NE_NO_DATA;
        // The value is written even if there is no data; the reader has to go by the validity
        // word. It starts as 0.0 and the word as NE_NO_DATA, so neither is undefined when the
        // getter fails.
        KtxStatus result = Get_One_NMEAData(&db, getter, &value, &validity);
        Double(offset, value);
        ne_Write<int32_t>(data_, validOffset, validity);
        // A plain assignment cannot hide an earlier failure, because the check at the top has
        // already ruled one out.
        failure_ = result;
    }
    // The first of two or three units.
    void First(NeGetTwo getter, const NmeaDatabase& db, size_t offset, size_t validOffset)
    {
        if (!Ok()) {
            return;
        }
        double value = 0.0;
        double second = 0.0;
        int32_t validity = NE_NO_DATA;
        int32_t secondValidity = NE_NO_DATA;
        // The getter delivers the same quantity in two units; only the first is passed on, with
        // its validity.
        KtxStatus result = Get_Two_NMEAData(&db, getter, &value, &second, &validity, &secondValidity);
        Double(offset, value);
        ne_Write<int32_t>(data_, validOffset, validity);
        failure_ = result;
    }
    void First(NeGetThree getter, const NmeaDatabase& db, size_t offset, size_t validOffset)
    {
        if (!Ok()) {
            return;
        }
        double values[3] = {};
        int32_t validity = NE_NO_DATA;
        KtxStatus result = Get_Three_NMEAData(&db, getter, &values[0], &values[1], &values[2], &validity);
        Double(offset, values[0]);
        ne_Write<int32_t>(data_, validOffset, validity);
        failure_ = result;
    }
    // T must be named by the caller because it sets both the getter's output type and the number
    // of bytes written: one for char, four for int32_t.
    template <class T, class Getter>
    void Value(Getter getter, const NmeaDatabase& db, size_t offset, size_t validOffset)
    {
        if (!Ok()) {
            return;
        }
        T value{};
        KtxStatus status = getter(&db, &value);
        ne_Write<T>(data_, offset, value);
        Valid(status, validOffset);
    }

private:
    uint8_t* data_;
    KtxStatus failure_ = KTX_SUCCESS;
};

// Runs a builder's field list under the database lock and returns the filler's first failure.
// Nothing should be sent from inside, so that the lock is held only while copying.
template <class Fill>
KtxStatus fromDatabase(uint8_t* data, Fill fill)
{
    return ne_UnderLock<NmeaDatabasePage>(ne_Page(KTX_PAGE_NMEA_BKEND_DB), [&](NmeaDatabasePage& page) {
        Filler filler(data);
        fill(filler, page.nmea);
        return filler.Result();
    });
}

// The page 7 getters cannot fail, so only the locking itself can produce an error here.
template <class Fill>
KtxStatus fromNavData(Fill fill)
{
    return ne_UnderLock<NavDataPage>(ne_Page(KTX_PAGE_NAVDATA_BKEND_DB), [&](NavDataPage& page) {
        fill(page);
        return KTX_SUCCESS;
    });
}

constexpr size_t kWord = 4;

// Marks consecutive words: a first offset of 40 and a count of 4 set the words at 40, 44, 48 and
// 52.
void validWords(uint8_t* data, size_t first, int count)
{
    for (int i = 0; i < count; ++i) {
        ne_Write<int32_t>(data, first + kWord * static_cast<size_t>(i), NE_VALID);
    }
}

} // namespace

// Sorts a status into three cases: valid, no data, or a real error. In the last case the status is
// returned and the validity is left untouched, so callers set it beforehand.
KtxStatus ne_Validity(KtxStatus status, int32_t* validity)
{
    if (success(status)) {
        *validity = NE_VALID;
        // Any variant of success is reduced to KTX_SUCCESS, which lets callers compare for
        // equality.
        return KTX_SUCCESS;
    }
    if (noData(status)) {
        *validity = NE_NO_DATA;
        return KTX_SUCCESS;
    }
    return status;
}

KtxStatus Get_One_NMEAData(const NmeaDatabase* db, NeGetOne getter, double* value, int32_t* validity)
{
    return ne_Validity(getter(db, value), validity);
}

KtxStatus Get_Two_NMEAData(const NmeaDatabase* db, NeGetTwo getter, double* value, double* second,
                           int32_t* validity, int32_t* secondValidity)
{
    KtxStatus result = ne_Validity(getter(db, value, second), validity);
    *secondValidity = *validity;
    return result;
}

KtxStatus Get_Three_NMEAData(const NmeaDatabase* db, NeGetThree getter, double* value, double* second,
                             double* third, int32_t* validity)
{
    return ne_Validity(getter(db, value, second, third), validity);
}

KtxStatus Build_Sign_Qual_Data_Body(uint8_t* data)
{
    return fromDatabase(data, [](Filler& f, const NmeaDatabase& db) {
        // The validity words follow each other in steps of four bytes, in the order of these
        // calls. An added field needs its own word, and a wrong offset would overwrite a
        // neighbour's.
        f.Value<int32_t>(nm_GetNumSat, db, NE_SIGNAL_USED, NE_SIGNAL_VALID);
        f.Double(nm_GetHDOP, db, NE_SIGNAL_HDOP, NE_SIGNAL_VALID + 4);
        f.Double(nm_GetPDOP, db, NE_SIGNAL_PDOP, NE_SIGNAL_VALID + 8);
        f.Double(nm_GetVDOP, db, NE_SIGNAL_VDOP, NE_SIGNAL_VALID + 12);
        f.Value<char>(nm_GetGPSQI, db, NE_SIGNAL_GGA_QUALITY, NE_SIGNAL_VALID + 16);
        f.Value<char>(nm_GetRMAStatus, db, NE_SIGNAL_RMA_STATUS, NE_SIGNAL_VALID + 20);
        f.Value<char>(nm_GetRMCStatus, db, NE_SIGNAL_RMC_STATUS, NE_SIGNAL_VALID + 24);
        f.Value<char>(nm_GetGLLStatus, db, NE_SIGNAL_GLL_STATUS, NE_SIGNAL_VALID + 28);
        f.Value<char>(nm_GetFixMode, db, NE_SIGNAL_FIX_MODE, NE_SIGNAL_VALID + 32);
    });
}

KtxStatus Build_Sensor_Data_Body(uint8_t* data)
{
    return fromDatabase(data, [](Filler& f, const NmeaDatabase& db) {
        f.Double(nm_GetWaterTemp, db, NE_WATER_TEMPERATURE, NE_WATER_VALID);
        f.First(nm_GetDepthsToTrans, db, NE_WATER_DEPTH_TRANSDUCER, NE_WATER_VALID + 4);
        f.First(nm_GetDepthsToKeel, db, NE_WATER_DEPTH_KEEL, NE_WATER_VALID + 8);
        f.First(nm_GetDepthsToSurf, db, NE_WATER_DEPTH_SURFACE, NE_WATER_VALID + 12);
    });
}

KtxStatus Build_Time_Data_Body(uint8_t* data)
{
    return fromDatabase(data, [data](Filler& f, const NmeaDatabase& db) {
        UtGpDate date{};
        KtxStatus status = nm_GetUTCDate(&db, &date);
        ne_Write<UtGpDate>(data, NE_TIME_DATE, date);
        // Dates and times have no filler overload, so they are written directly and only their
        // status goes through the filler, which remembers a failure.
        f.Valid(status, NE_TIME_VALID);
        UtHmsTime time{};
        status = nm_GetUTCTime(&db, &time);
        ne_WriteTime(data, NE_TIME_UTC, time);
        f.Valid(status, NE_TIME_VALID + 4);
        status = nm_GetFixTime(&db, &time);
        ne_WriteTime(data, NE_TIME_FIX, time);
        f.Valid(status, NE_TIME_VALID + 8);
    });
}

KtxStatus Build_VHW_Data_Body(uint8_t* data)
{
    return fromDatabase(data, [](Filler& f, const NmeaDatabase& db) {
        f.First(nm_GetWaterSpeed, db, NE_VHW_SPEED, NE_VHW_VALID);
        f.Double(nm_GetTrueHeading, db, NE_VHW_TRUE_HEADING, NE_VHW_VALID + 4);
        f.Double(nm_GetMagHeading, db, NE_VHW_MAG_HEADING, NE_VHW_VALID + 8);
    });
}

namespace {

// A page-7 value into the data at an offset.
void navValue(uint8_t* data, size_t offset, const NavDataPage& page, KtxStatus (*get)(const NavDataPage*, double*))
{
    double value = 0.0;
    get(&page, &value);
    ne_Write<double>(data, offset, value);
}

// Also returns the time it wrote, so the caller can judge its validity without reading the page
// again.
UtHmsTime navTime(uint8_t* data, size_t offset, const NavDataPage& page,
                  KtxStatus (*get)(const NavDataPage*, UtHmsTime*))
{
    UtHmsTime time{};
    get(&page, &time);
    ne_WriteTime(data, offset, time);
    return time;
}

} // namespace

KtxStatus Build_Usual_Nav_Data_Body(uint8_t* data)
{
    return fromNavData([data](const NavDataPage& page) {
        navValue(data, NE_USUAL_BRG_ORIGIN, page, nd_GetBrgOrigToDest);
        navValue(data, NE_USUAL_RANGE, page, nd_GetRngToDest);
        navValue(data, NE_USUAL_BEARING, page, nd_GetBrgToDest);
        navValue(data, NE_USUAL_XTE, page, nd_GetCrossTrackError);
        const UtHmsTime time = navTime(data, NE_USUAL_TTG, page, nd_GetTimeToGo);
        // These four values are plain numbers with no marker for a missing result, so their words
        // are set unconditionally; only the time is examined.
        validWords(data, NE_USUAL_VALID_RANGE, 4);
        // The unsigned casts let one upper bound reject negative values too: in ND_NO_TIME the
        // hours -1 become 4294967295 and the minutes -1 become 255. A time of 24 hours or more is
        // likewise reported as no data.
        bool ttgValid = static_cast<uint32_t>(time.hours) <= 23 && static_cast<uint8_t>(time.minutes) <= 59 &&
                        time.seconds <= 59;
        ne_Write<int32_t>(data, NE_USUAL_VALID_TTG, ttgValid ? NE_VALID : NE_NO_DATA);
    });
}

KtxStatus Build_Special_Nav_Data_Body(uint8_t* data)
{
    return fromNavData([data](const NavDataPage& page) {
        navValue(data, NE_SPECIAL_CMG, page, nd_GetCourseMadeGood);
        navValue(data, NE_SPECIAL_SMG, page, nd_GetSpeedMadeGood);
        navValue(data, NE_SPECIAL_WCV, page, nd_GetWptCloseVel);
        navTime(data, NE_SPECIAL_ETA, page, nd_GetEstimateTimeArr);
        navValue(data, NE_SPECIAL_RANGE_ARRIVAL, page, nd_GetEstimateRangeArr);
        navValue(data, NE_SPECIAL_HEAD_TO_STEER, page, nd_GetHeadToSteer);
        navValue(data, NE_SPECIAL_PROXIMITY, page, nd_GetProximityDist);
        // Covers all seven values, the arrival time included; a time that could not be computed is
        // recognisable only by its own -1/255/255.
        validWords(data, NE_SPECIAL_VALID_CMG, 7);
    });
}

KtxStatus Build_MWD_Wind_Data_Body(uint8_t* data)
{
    return fromDatabase(data, [](Filler& f, const NmeaDatabase& db) {
        f.Double(nm_GetTrueWindDir, db, NE_MWD_TRUE_DIRECTION, NE_MWD_VALID);
        f.Double(nm_GetMagWindDir, db, NE_MWD_MAG_DIRECTION, NE_MWD_VALID + 4);
        f.First(nm_GetWindSpeed, db, NE_MWD_SPEED, NE_MWD_VALID + 8);
    });
}

KtxStatus Build_TrueRel_Wind_Data_Body(uint8_t* data)
{
    return fromDatabase(data, [](Filler& f, const NmeaDatabase& db) {
        f.First(nm_GetTrueWindSpeed, db, NE_WIND_TRUE_SPEED, NE_WIND_VALID);
        f.Double(nm_GetTrueWindAngle, db, NE_WIND_TRUE_ANGLE, NE_WIND_VALID + 4);
        f.First(nm_GetRelWindSpeed, db, NE_WIND_REL_SPEED, NE_WIND_VALID + 8);
        f.Double(nm_GetRelWindAngle, db, NE_WIND_REL_ANGLE, NE_WIND_VALID + 12);
    });
}

KtxStatus Build_Flow_Data_Body(uint8_t* data)
{
    return fromDatabase(data, [](Filler& f, const NmeaDatabase& db) {
        f.Double(nm_GetTrueCurrSet, db, NE_FLOW_TRUE_SET, NE_FLOW_VALID);
        f.Double(nm_GetMagCurrSet, db, NE_FLOW_MAG_SET, NE_FLOW_VALID + 4);
        f.First(nm_GetCurrentDrift, db, NE_FLOW_DRIFT, NE_FLOW_VALID + 8);
    });
}

KtxStatus Build_Log_Data_Body(uint8_t* data)
{
    return fromDatabase(data, [](Filler& f, const NmeaDatabase& db) {
        f.Double(nm_GetTotalDistance, db, NE_LOG_TOTAL, NE_LOG_VALID);
        f.Double(nm_GetPartialDistance, db, NE_LOG_TRIP, NE_LOG_VALID + 4);
    });
}

// Indexed by answer kind, so the order must match the kind numbers. A null entry has no simple
// builder: ship and satellite answers are handled separately in Send_BackEnd_Data, and for other
// null kinds nothing is sent there.
const NeBuildFunction BuildDataBodyFuncTable[NE_ANSWER_KINDS] = {
    nullptr,
    Build_Sign_Qual_Data_Body,
    nullptr,
    Build_Sensor_Data_Body,
    Build_Time_Data_Body,
    Build_VHW_Data_Body,
    Build_Usual_Nav_Data_Body,
    Build_Special_Nav_Data_Body,
    Build_MWD_Wind_Data_Body,
    Build_TrueRel_Wind_Data_Body,
    Build_Flow_Data_Body,
    Build_Log_Data_Body,
    nullptr,
    nullptr,
};

namespace {

KtxStatus sendAnswer(const NeAnswerMessage& message) { return Frontend_Queues_Send(KTX_Q_ANSWER, &message); }

KtxStatus buildShipData(uint8_t* data, const NePositionTrim* trim)
{
    return fromDatabase(data, [trim](Filler& f, const NmeaDatabase& db) {
        NvGeoPos position{};
        int32_t latValid = NE_NO_DATA;
        int32_t lonValid = NE_NO_DATA;
        KtxStatus result = Get_Two_NMEAData(&db, nm_GetShipPosition, &position.lat, &position.lon, &latValid,
                                            &lonValid);
        // Only a real error arrives here, as missing data has already become a validity. Passing
        // it to Valid records it in the filler, which makes the whole answer fail.
        if (result != KTX_SUCCESS) {
            f.Valid(result, NE_SHIP_VALID_LATITUDE);
            return;
        }
        Add_Ship_Offsets(trim, &position);
        f.Double(NE_SHIP_LATITUDE, position.lat);
        f.Double(NE_SHIP_LONGITUDE, position.lon);
        // Valid expects a status, so the validity is translated back into one that leads to the
        // same word.
        f.Valid(latValid == NE_VALID ? KTX_SUCCESS : NM_NO_DATA, NE_SHIP_VALID_LATITUDE);
        f.Valid(lonValid == NE_VALID ? KTX_SUCCESS : NM_NO_DATA, NE_SHIP_VALID_LONGITUDE);
        f.Double(nm_GetTrueCOG, db, NE_SHIP_COG, NE_SHIP_VALID_COG);
        f.First(nm_GetSOG, db, NE_SHIP_SOG, NE_SHIP_VALID_SOG);
        f.Double(nm_GetMagVar, db, NE_SHIP_VARIATION, NE_SHIP_VALID_VARIATION);
        f.Double(nm_GetAntennaAltitude, db, NE_SHIP_ALTITUDE, NE_SHIP_VALID_ALTITUDE);
    });
}

// Sends one group of satellites per call, one message each. The satellite list is read only at the
// start of a round, so all groups of that round come from the same snapshot even if the database
// changes in between.
KtxStatus sendSatellites(NeSatelliteCycle* cycle)
{
    if (cycle->nextGroup == 0) {
        KtxStatus read = ne_UnderLock<NmeaDatabasePage>(ne_Page(KTX_PAGE_NMEA_BKEND_DB), [cycle](NmeaDatabasePage& page) {
            nm_GetSatellites(&page.nmea, &cycle->satellites);
            KtxStatus status = KTX_SUCCESS;
            return nm_GetPRNSats(&page.nmea, cycle->usedPrn, &cycle->usedCount, &status);
        });
        // The group counter is still 0 here, so the next call begins the round with a new read.
        if (ktx_IsFatal(read)) {
            return read;
        }
        int32_t inView = std::clamp(cycle->satellites.inView, 0, NM_SATELLITES);
        // Rounds up, so a partly filled last group counts: with groups of 4, 10 satellites would
        // need (10 + 3) / 4 = 3 groups.
        cycle->groups = static_cast<uint16_t>((inView + NE_SATELLITE_GROUP - 1) / NE_SATELLITE_GROUP);
    }
    // Limits the counts to the array size, because both are used to bound array accesses below.
    const int32_t inView = std::clamp(cycle->satellites.inView, 0, NM_SATELLITES);
    const int32_t usedCount = std::clamp(cycle->usedCount, 0, NM_SATELLITES);
    KtxStatus result = KTX_SUCCESS;
    // Ordinals start at 1. With groups of 4 and 6 satellites in view, group 1 would cover ordinals
    // 5 to 6, the end being cut by the number in view.
    const int32_t first = cycle->nextGroup * NE_SATELLITE_GROUP + 1;
    const int32_t last = std::min(first + NE_SATELLITE_GROUP - 1, inView);
    for (int32_t ordinal = first; ordinal <= last; ++ordinal) {
        const NmSatellite& satellite = cycle->satellites.entries[ordinal - 1];
        NeAnswerMessage message{};
        message.type = 1;
        ne_Write<int32_t>(message.body, NE_ANSWER_KIND, NE_KIND_SATELLITE);
        uint8_t* data = message.body + NE_ANSWER_DATA;
        const int32_t* usedBegin = cycle->usedPrn;
        const int32_t* usedEnd = usedBegin + usedCount;
        // A satellite counts as used if its number appears among those used for the fix.
        int32_t used = std::find(usedBegin, usedEnd, satellite.prn) != usedEnd ? 1 : 0;
        const int32_t values[] = {ordinal,         inView,           satellite.prn, satellite.elevation,
                                  satellite.azimuth, satellite.snr, used};
        for (size_t i = 0; i < std::size(values); ++i) {
            ne_Write<int32_t>(data, NE_SAT_ORDINAL + kWord * i, values[i]);
        }
        // The ordinal and the number in view are known in any case; the other five words depend on
        // the satellite's own status.
        validWords(data, NE_SAT_VALID, 2);
        int32_t detail = satellite.status == NM_VALID ? NE_VALID : NE_NO_DATA;
        for (size_t i = 2; i < std::size(values); ++i) {
            ne_Write<int32_t>(data, NE_SAT_VALID + kWord * i, detail);
        }
        result = sendAnswer(message);
        if (ktx_IsFatal(result)) {
            break;
        }
    }
    // Advances even after a failed send, so the rest of that group is skipped. With no satellites
    // there are 0 groups, and the comparison resets the counter at once, so the next call reads
    // afresh.
    ++cycle->nextGroup;
    if (cycle->nextGroup >= cycle->groups) {
        cycle->nextGroup = 0;
    }
    return result;
}

} // namespace

// Expects the entry belonging to the given kind, not the start of the schedule table. A disabled
// or not yet due answer returns success without a pause.
KtxStatus Send_BackEnd_Data(NeScheduleEntry* schedule, int32_t kind, NeSatelliteCycle* satellites, uint32_t now,
                            const NePositionTrim* trim)
{
    // The period must be exceeded, not just reached: last sent at 100 with a period of 50, the
    // answer is due from 151.
    if (kind < 0 || kind >= NE_ANSWER_KINDS || !schedule->enabled || schedule->lastSend + schedule->period >= now) {
        return KTX_SUCCESS;
    }
    // Set before building, so an answer that fails waits a full period instead of being retried at
    // once.
    schedule->lastSend = now;
    NeAnswerMessage message{};
    message.type = 1;
    ne_Write<int32_t>(message.body, NE_ANSWER_KIND, kind);
    uint8_t* data = message.body + NE_ANSWER_DATA;
    KtxStatus result = KTX_SUCCESS;
    if (kind == NE_KIND_SHIP) {
        result = buildShipData(data, trim);
        if (result == KTX_SUCCESS) {
            result = sendAnswer(message);
        }
    } else if (kind == NE_KIND_SATELLITE) {
        // Builds and queues its own messages; the one prepared above is not used for this kind.
        result = sendSatellites(satellites);
    } else if (NeBuildFunction build = BuildDataBodyFuncTable[kind]) {
        result = build(data);
        if (result == KTX_SUCCESS) {
            result = sendAnswer(message);
        }
    }
    // Follows each due answer, even one that failed or had no builder, and so spaces out the
    // traffic to the front end.
    KTX_Sleep(NE_SEND_PAUSE);
    return result;
}

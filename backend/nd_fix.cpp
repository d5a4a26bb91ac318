// The fix manager: the GPS status fields become the fix state, reported
// with the alarms 0x2000 and 0x2001 once the state has held; and the
// position, angle and time helpers of the navigation computations.
#include "backend/ne_engine.h"
#include "backend/ne_internal.h"

#include <algorithm>

// 13:45:07 gives 46800 + 2700 + 7 = 49507.
double Convert_Time_In_Seconds(UtHmsTime time)
{
    return static_cast<double>(time.hours) * 3600.0 + static_cast<double>(static_cast<uint8_t>(time.minutes)) * 60.0 +
           static_cast<double>(time.seconds);
}

// Keeps the clock digits as one decimal number: 13:45:07 becomes 134507. The sum is made in float
// before it is widened, so at that size it moves in steps of 1/64.
double Convert_Time_In_Float(UtHmsTime time)
{
    float value = static_cast<float>(time.hours) * 10000.0f + static_cast<float>(static_cast<uint8_t>(time.minutes)) * 100.0f +
                  static_cast<float>(time.seconds);
    return static_cast<double>(value);
}

// Latitude stops at the pole, so 89.9 with an offset of 0.3 gives 90, while longitude goes round
// and passes through nv_Coangle. A zero offset leaves its coordinate exactly as received.
KtxStatus Add_Ship_Offsets(const NePositionTrim* trim, NvGeoPos* position)
{
    if (trim->latitudeOffset != 0.0) {
        position->lat = std::clamp(position->lat + trim->latitudeOffset, -90.0, 90.0);
    }
    if (trim->longitudeOffset != 0.0) {
        position->lon = nv_Coangle(position->lon + trim->longitudeOffset);
    }
    return KTX_SUCCESS;
}

// *angle is written only on success, so the caller's earlier value outlives a missing item.
KtxStatus Get_Angle(const NmeaDatabase* db, NeAngleGetter trueGetter, NeAngleGetter magGetter,
                    const NePositionTrim* trim, double* angle)
{
    double value = 0.0;
    KtxStatus status = KTX_SUCCESS;
    switch (trim->variationMode) {
    case NE_VARIATION_TRUE:
        status = trueGetter(db, &value);
        break;
    case NE_VARIATION_GPS:
        status = magGetter(db, &value);
        break;
    case NE_VARIATION_MANUAL:
        status = trueGetter(db, &value);
        value = nv_MagHead(value, trim->manualVariation);
        break;
    default:
        return KTX_ERR_GENERAL;
    }
    if (status == KTX_SUCCESS) {
        *angle = value;
    }
    return status;
}

// The variation stays 0 when trueBearing is 1 or the trim mode is true. In GPS mode it is the
// value readFix last stored.
KtxStatus Calc_RngBrg(const NvMeterPos* from, const NvMeterPos* to, const NeFixStatus* fix,
                      const NePositionTrim* trim, int32_t trueBearing, NvRngBrg* out)
{
    double variation = 0.0;
    if (trueBearing != 1) {
        if (trim->variationMode == NE_VARIATION_GPS) {
            variation = fix->gpsVariation;
        } else if (trim->variationMode == NE_VARIATION_MANUAL) {
            variation = trim->manualVariation;
        }
    }
    return nv_CalcRngBrg(from, to, variation, out);
}

namespace {

bool noItem(KtxStatus status) { return status == NM_NO_DATA || status == NM_NEVER_RECEIVED; }

// A status character's item state: 'V' (or the invalid qualities) is 1.
void itemState(KtxStatus status, bool invalid, int32_t* state)
{
    // A sentence that was not received counts as valid, so a receiver that leaves out one of the
    // three does not raise the alarm. Other failures keep the earlier state.
    if (status == KTX_SUCCESS) {
        *state = invalid ? NE_ITEM_INVALID : NE_ITEM_VALID;
    } else if (noItem(status)) {
        *state = NE_ITEM_VALID;
    }
}

KtxStatus readFix(const NmeaDatabase& db, const NePositionTrim& trim, NeFixStatus* fix)
{
    char value = 0;
    KtxStatus status = nm_GetGPSQI(&db, &value);
    if (ktx_IsFatal(status)) {
        return status;
    }
    // In NMEA GGA, quality 0 is no fix and 6 an estimated one. value means nothing when the read
    // failed, but itemState uses the test only on success.
    itemState(status, value == '0' || value == '6', &fix->ggaState);
    status = nm_GetRMCStatus(&db, &value);
    if (ktx_IsFatal(status)) {
        return status;
    }
    itemState(status, value == 'V', &fix->rmcState);
    status = nm_GetGLLStatus(&db, &value);
    if (ktx_IsFatal(status)) {
        return status;
    }
    itemState(status, value == 'V', &fix->gllState);

    NvGeoPos position{};
    status = nm_GetShipPosition(&db, &position.lat, &position.lon);
    if (ktx_IsFatal(status)) {
        return status;
    }
    fix->positionState = noItem(status) ? NE_ITEM_NO_POSITION : NE_ITEM_VALID;
    if (status == KTX_SUCCESS) {
        Add_Ship_Offsets(&trim, &position);
        fix->latitude = position.lat;
        fix->longitude = position.lon;
    }
    status = Get_Angle(&db, nm_GetTrueCOG, nm_GetTrueCOG, &trim, &fix->cog);
    if (ktx_IsFatal(status)) {
        return status;
    }
    double knots = 0.0;
    double kmh = 0.0;
    status = nm_GetSOG(&db, &knots, &kmh);
    if (ktx_IsFatal(status)) {
        return status;
    }
    if (status == KTX_SUCCESS) {
        fix->sog = knots;
    }
    status = nm_GetMagVar(&db, &fix->gpsVariation);
    return ktx_IsFatal(status) ? status : KTX_SUCCESS;
}

void enter(NeFixStatus* fix, int32_t state, int32_t hold, int32_t alarm, uint32_t now)
{
    // Staying in a state must not restart its clock: changeTick marks when the state began, and
    // renewing it on each call would keep the hold from ever running out.
    if (fix->current == state) {
        return;
    }
    fix->current = state;
    fix->hold = hold;
    fix->alarmCode = alarm;
    fix->changeTick = now;
}

} // namespace

KtxStatus Fix_Manager(KtxPage* nmeaPage, NavEngineState* state, NeFixStatus* fix, uint32_t now)
{
    KtxStatus result = ne_UnderLock<NmeaDatabasePage>(
        nmeaPage, [&](NmeaDatabasePage& page) { return readFix(page.nmea, state->trim, fix); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (fix->positionState == NE_ITEM_NO_POSITION) {
        enter(fix, NE_FIX_NO_POSITION, NE_HOLD_NO_POSITION, NE_ALARM_NO_POSITION, now);
    } else if (fix->ggaState == NE_ITEM_INVALID || fix->rmcState == NE_ITEM_INVALID ||
               fix->gllState == NE_ITEM_INVALID) {
        enter(fix, NE_FIX_INVALID, NE_HOLD_FIX_INVALID, NE_ALARM_FIX_INVALID, now);
    } else {
        // A valid fix switches an alarm off, so it has to carry the code of the one last reported,
        // not a code of its own.
        int32_t alarm = fix->lastReported == NE_FIX_INVALID ? NE_ALARM_FIX_INVALID : NE_ALARM_NO_POSITION;
        enter(fix, NE_FIX_VALID, 0, alarm, now);
    }
    // The first report goes out without waiting. After that a state must differ from the last one
    // reported and outlast its hold: a change at tick 1000 with a hold of 500 waits at 1500 and is
    // reported at 1501. A dropout that ends sooner is never reported.
    if (state->previousStatus != 0 &&
        (fix->current == fix->lastReported || fix->changeTick + static_cast<uint32_t>(fix->hold) >= now)) {
        return KTX_SUCCESS;
    }
    fix->lastReported = fix->current;
    KtxStatus sent = Send_Alarm(fix->alarmCode, fix->current == NE_FIX_VALID ? NE_ALARM_OFF : NE_ALARM_ON);
    // previousStatus stays 0 until an alarm has gone out, so a failed first report is tried again
    // on the next call.
    if (!ktx_IsFatal(sent)) {
        state->previousStatus = 1;
    }
    return sent;
}

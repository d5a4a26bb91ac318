// Commands to the navigation engine from the start-up and calibration
// statuses, and the answer kinds asked for at each status change.
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"

#include "backend/ne_messages.h"
#include "platform/ktx_queue.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// One Request holds the three parameters of a single NE_CMD_DATA_REQUEST command; the lists
// further down are built from these.
struct Request {
    int32_t kind;
    int32_t period;  // seconds
    int32_t enabled;
};

constexpr int32_t kOn = 1;
constexpr int32_t kOff = 0;

KtxStatus request(const Request& r)
{
    // The array has no initial value, so the three four-byte writes have to cover all 12 bytes
    // that are sent.
    uint8_t parameters[12];
    ne_Write<int32_t>(parameters, NE_REQUEST_KIND, r.kind);
    ne_Write<int32_t>(parameters, NE_REQUEST_PERIOD, r.period);
    ne_Write<int32_t>(parameters, NE_REQUEST_ENABLED, r.enabled);
    return fe_SendCommand(NE_CMD_DATA_REQUEST, parameters, sizeof parameters);
}

// Sends the requests in order up to the first that fails.
template <size_t N>
KtxStatus requests(const Request (&list)[N])
{
    // The caller gets the result of the last request sent; an earlier result that is not fatal is
    // overwritten by the next one.
    KtxStatus result = KTX_SUCCESS;
    for (const Request& r : list) {
        result = request(r);
        if (ktx_IsFatal(result)) {
            break;
        }
    }
    return result;
}

KtxStatus sendWords(int32_t code, std::initializer_list<int32_t> words)
{
    // Words are packed four bytes apart from offset 0. The list must fit in
    // NE_COMMAND_PARAM_BYTES, because the loop writes before fe_SendCommand limits the length.
    uint8_t parameters[NE_COMMAND_PARAM_BYTES] = {};
    size_t offset = 0;
    for (int32_t word : words) {
        ne_Write<int32_t>(parameters, offset, word);
        offset += 4;
    }
    // After the loop, offset is the byte count: {sensor, 0} sends 8 bytes.
    return fe_SendCommand(code, parameters, offset);
}

} // namespace

KtxStatus fe_SendCommand(int32_t code, const uint8_t* parameters, size_t bytes)
{
    // Zeroing the message leaves the bytes behind short parameters at zero.
    NeCommandMessage message{};
    message.type = 1;
    ne_Write<int32_t>(message.body, NE_COMMAND_CODE, code);
    // Longer parameters are cut to the room in the body, and the sender is not told.
    if (bytes > NE_COMMAND_PARAM_BYTES) {
        bytes = NE_COMMAND_PARAM_BYTES;
    }
    // With a count of 0, parameters is not read and may be null.
    if (bytes != 0) {
        std::memcpy(message.body + NE_COMMAND_PARAMS, parameters, bytes);
    }
    // The status returned is that of putting the message in the queue, not an answer from the
    // engine.
    return Send_To_Queue(KTX_Q_COMMAND, &message, -1);
}

// Takes a packed hhmmss double apart: 53045.0 gives hours 5, a rest r of 3045, then minutes 30 and
// seconds 45.
void fe_SplitTimeOffset(double offset, int32_t* hours, int8_t* minutes, uint8_t* seconds)
{
    *hours = static_cast<int32_t>(std::trunc(offset / 10000.0));
    const double r = offset - std::floor(offset / 10000.0) * 10000.0;
    *minutes = static_cast<int8_t>(std::trunc(r / 100.0));
    *seconds = static_cast<uint8_t>(std::trunc(r - std::floor(r / 100.0) * 100.0));
}

KtxStatus fe_SendPositionTrim(const uint8_t* settings)
{
    // The one-byte seconds are the last field, so the block ends one byte after NE_TRIM_GROUP3.
    // Zeroing it keeps any gap between fields defined.
    uint8_t parameters[NE_TRIM_GROUP3 + 1] = {};
    ne_Write<double>(parameters, NE_TRIM_LATITUDE, pc_GetDouble(settings, PC_CALIB_LATITUDE));
    ne_Write<double>(parameters, NE_TRIM_LONGITUDE, pc_GetDouble(settings, PC_CALIB_LONGITUDE));
    ne_Write<double>(parameters, NE_TRIM_VARIATION, pc_GetDouble(settings, PC_MAG_VARIATION));
    int32_t hours = 0;
    int8_t minutes = 0;
    uint8_t seconds = 0;
    fe_SplitTimeOffset(pc_GetDouble(settings, PC_TIME_OFFSET), &hours, &minutes, &seconds);
    ne_Write<int32_t>(parameters, NE_TRIM_GROUP1, hours);
    ne_Write<int8_t>(parameters, NE_TRIM_GROUP2, minutes);
    ne_Write<uint8_t>(parameters, NE_TRIM_GROUP3, seconds);
    return fe_SendCommand(NE_CMD_GPS_TRIM, parameters, sizeof parameters);
}

// Results of the requests are dropped and KTX_SUCCESS is returned in every case. A pair of
// statuses without a branch here sends nothing.
KtxStatus fe_SelectBackEndDataMessages(int32_t from, int32_t to)
{
    if (from == FE_ST_VOID && to == FE_ST_ENTRY) {
        static constexpr Request first[] = {
            {NE_KIND_SHIP, 1, kOn}, {NE_KIND_SIGNAL, 10, kOn}, {NE_KIND_SATELLITE, 1, kOn},
            {NE_KIND_TIME, 1, kOn}, {NE_KIND_WATER, 1, kOn},
        };
        requests(first);
        // The special sensor goes out whatever the sensor request gave.
        request({NE_KIND_SENSOR, 1, kOn});
    } else if (from == FE_ST_STARTUP && to == FE_ST_PLAN) {
        // Satellite answers, asked for every second at entry, are asked for every 10 seconds once
        // start-up is over.
        static constexpr Request list[] = {{NE_KIND_SATELLITE, 10, kOn}};
        requests(list);
    } else if (from == FE_ST_STARTUP && to == FE_ST_NAV) {
        static constexpr Request list[] = {
            {NE_KIND_SATELLITE, 10, kOn}, {NE_KIND_USUAL_NAV, 2, kOn}, {NE_KIND_SPECIAL_NAV, 2, kOn}};
        requests(list);
    } else if (from == FE_ST_PLAN && to == FE_ST_NAV) {
        // The satellite period is not sent again here; only the two navigation kinds are switched
        // on.
        static constexpr Request list[] = {{NE_KIND_USUAL_NAV, 2, kOn}, {NE_KIND_SPECIAL_NAV, 2, kOn}};
        requests(list);
    } else if (from == FE_ST_NAV && (to == FE_ST_PLAN || to == FE_ST_CALIB)) {
        // Only these two ways out of FE_ST_NAV switch the navigation kinds off, with period 0.
        static constexpr Request list[] = {{NE_KIND_USUAL_NAV, 0, kOff}, {NE_KIND_SPECIAL_NAV, 0, kOff}};
        requests(list);
    }
    return KTX_SUCCESS;
}

KtxStatus fe_SelectSatellitesData() { return request({NE_KIND_SATELLITE, 1, kOn}); }

// Satellite answers are not switched off: they stay on at the 10-second period that the changes
// out of start-up ask for.
KtxStatus fe_UnSelectSatellitesData() { return request({NE_KIND_SATELLITE, 10, kOn}); }

KtxStatus fe_SUB_ActivateBarometer()
{
    KtxStatus result = sendWords(NE_CMD_SENSOR_REQUEST, {0});
    if (!ktx_IsFatal(result)) {
        // The second word is sent only if the first command did not fail fatally.
        result = sendWords(NE_CMD_SENSOR_REQUEST, {1});
    }
    return result;
}

KtxStatus fe_DeActivateSensor()
{
    KtxStatus result = KTX_SUCCESS;
    // Sensors are handled in the order 1, 0, 2, and a fatal result leaves the remaining ones
    // untouched.
    for (int32_t sensor : {1, 0, 2}) {
        result = sendWords(NE_CMD_SENSOR_INIT, {sensor, 0});
        if (ktx_IsFatal(result)) {
            break;
        }
    }
    return result;
}

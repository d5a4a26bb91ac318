// The simulator's sentences: GLL, VTG, GGA, RMC and ZDA through the NMEA
// encoders (talker "EC"), DPT, MTW and MWV written here.
#include "backend/dc_simul.h"

#include "platform/ut.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// 1.852 rounded to single precision, so 10 knots give about 18.51999998 km/h, not exactly 18.52.
constexpr double kKmhPerKnot = 1.8519999980926514;
constexpr char kFixQuality = '2';
constexpr int32_t kSatellites = 4;
constexpr double kHdop = 0.5;
constexpr char kStatus = 'A';
constexpr char kMode = 'S';
// Larger values are left out: a field never runs past the sentence.
constexpr double kLargestWritten = 1e9;

// A value in a ut_sprintf format, or nothing.
void field(char*& out, const char* format, double value, bool written)
{
    // NaN and infinity fail this comparison too. The field then stays empty while the caller still
    // writes its commas.
    if (written && std::fabs(value) < kLargestWritten) {
        out += ut_sprintf(out, format, value);
    }
}

void text(char*& out, const char* word)
{
    size_t length = std::strlen(word);
    std::memcpy(out, word, length);
    out += length;
    *out = '\0';
}

// Changes hour 24 to 0 in the caller's fix, not just in the result, and leaves the date alone. The
// RMC call may therefore evaluate timeOf and dateOf in either order.
UtHmsTime timeOf(DcFix* fix)
{
    if (fix->hours == 24) {
        fix->hours = 0;
    }
    UtHmsTime time{};
    time.hours = fix->hours;
    time.minutes = static_cast<int8_t>(fix->minutes);
    time.seconds = static_cast<uint8_t>(fix->seconds);
    return time;
}

UtGpDate dateOf(const DcFix* fix)
{
    return UtGpDate{static_cast<uint8_t>(fix->day), static_cast<uint8_t>(fix->month), static_cast<uint8_t>(fix->year)};
}

} // namespace

// XORs the characters after the "$" up to a "*" or the end, then appends the sum: "$AB" gives hex
// 41 xor 42 and so "*03". The buffer needs room for five more characters and the terminator, the 6
// below.
void dc_CkSumMsg(char* sentence)
{
    uint8_t sum = 0;
    char* end = sentence + std::strlen(sentence);
    for (const char* c = sentence + 1; c < end && *c != '*'; ++c) {
        sum ^= static_cast<uint8_t>(*c);
    }
    std::snprintf(end, 6, "*%02X\r\n", sum);
}

// A depth of 0 or less leaves its field empty but keeps the commas, so "$SWDPT,,,," stands before
// the checksum.
KtxStatus dc_EncodeDPT(char* sentence, double depth)
{
    char* out = sentence;
    text(out, "$SWDPT,");
    field(out, "%06.2", depth, depth > 0.0);
    text(out, ",,,");
    dc_CkSumMsg(sentence);
    return KTX_SUCCESS;
}

KtxStatus dc_EncodeMTW(char* sentence, double temperature)
{
    char* out = sentence;
    text(out, "$SWMTW,");
    // Returns with "$SWMTW,," in the buffer and no checksum, so the caller must look at the status
    // before using the sentence.
    if (std::isnan(temperature)) {
        text(out, ",");
        return NM_FIELD_ERROR;
    }
    field(out, "%07.2", temperature, true);
    text(out, ",C");
    dc_CkSumMsg(sentence);
    return KTX_SUCCESS;
}

KtxStatus dc_EncodeMWV(char* sentence, double angle, double speed)
{
    char* out = sentence;
    text(out, "$SWMWV,");
    // 360 itself is out of range and leaves the field empty, as a speed of 0 does below.
    field(out, "%07.2", angle, angle >= 0.0 && angle < 360.0);
    text(out, ",R,");
    field(out, "%07.2", speed, speed > 0.0);
    text(out, ",N,A");
    dc_CkSumMsg(sentence);
    return KTX_SUCCESS;
}

KtxStatus dc_BuildSentence(int sentence, DcFix* fix, const DcParameters* p, double t, char* out)
{
    const double lat = dc_Latitude(fix);
    const double lon = dc_Longitude(fix);
    switch (sentence) {
    case DC_GLL:
        return nm_EncodeGLL(out, lat, lon, timeOf(fix), kStatus, kMode);
    case DC_VTG:
        return nm_EncodeVTG(out, p->heading, -1.0, p->speed, p->speed * kKmhPerKnot, kMode);
    case DC_GGA:
        return nm_EncodeGGA(out, lat, lon, timeOf(fix), kFixQuality, kSatellites, kHdop, 0.0, 0.0, 0.0, 0);
    case DC_RMC:
        return nm_EncodeRMC(out, timeOf(fix), kStatus, lat, lon, p->speed, p->heading, dateOf(fix),
                            dc_Waved(p->variation, p->variationWave, t), kMode);
    case DC_ZDA:
        return nm_EncodeZDA(out, timeOf(fix), dateOf(fix), 0, 0);
    case DC_DPT:
        return dc_EncodeDPT(out, dc_Waved(p->depth, p->depthWave, t));
    case DC_MTW:
        return dc_EncodeMTW(out, dc_Waved(p->temperature, p->temperatureWave, t));
    case DC_MWV: {
        double speed = 0.0;
        double angle = 0.0;
        // Takes speed first and angle second, the reverse of the order in dc_EncodeMWV.
        dc_Get_WindData(p, t, &speed, &angle);
        return dc_EncodeMWV(out, angle, speed);
    }
    default:
        // An unknown number leaves an empty sentence rather than old text in the buffer.
        out[0] = '\0';
        return NM_FIELD_ERROR;
    }
}

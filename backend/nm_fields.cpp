// Field rules shared by the NMEA decoders.
#include "backend/nm_fields.h"

#include "platform/ut_date.h"

#include <cmath>
#include <cstring>

namespace {

// The same letters as in the encoders' list. A letter absent here makes a received mode invalid.
constexpr char kModes[] = "ADEMNS";

// Meaningful only for '0' to '9'; the callers have the field validated first.
int digit(char c) { return c - '0'; }

// Degrees of a ddmm.mmm value; false when out of range.
bool degreesAndMinutes(double value, int maxDegrees, double* degrees)
{
    if (value < 0) {
        return false;
    }
    // 4830.0 splits into 48 and 30 and gives 48.5 degrees, whereas 4860.0 is refused for its 60
    // minutes.
    double whole = std::floor(value / 100.0);
    double minutes = value - whole * 100.0;
    if (whole > maxDegrees || minutes >= 60.0) {
        return false;
    }
    // 180 degrees of longitude take no minutes beyond them.
    if (whole == NM_MAX_LONGITUDE_RMC && minutes > 0) {
        return false;
    }
    *degrees = whole + minutes / 60.0;
    return true;
}

} // namespace

KtxStatus nm_SUB_CheckSentence(const char* s, const NmSentenceRules& rules)
{
    uint8_t sum = 0;
    // Starts after the '$', which does not belong to the checksum. The first character itself is
    // not tested here.
    for (int p = 1; p < rules.scanLimit; ++p) {
        const char c = s[p];
        if (c == '\0') {
            break;
        }
        if (c == '*') {
            if (p > rules.lastStar) {
                break;
            }
            int high = nm_SUB_HexValue(s[p + 1]);
            // The second digit is read only after a good first one, so a text ending right after
            // the '*' is not read past its terminator.
            int low = high < 0 ? -1 : nm_SUB_HexValue(s[p + 2]);
            if (low < 0) {
                return rules.badChecksum;
            }
            if (s[p + 3] != '\r' || s[p + 4] != '\n') {
                break;
            }
            // The digits "4A" mean 4 * 16 + 10 = 74, compared with the exclusive-or of the
            // characters before the '*'.
            return high * 16 + low == sum ? rules.valid : rules.badChecksum;
        }
        if (c == '\r') {
            return p <= rules.lastReturn && s[p + 1] == '\n' ? rules.noChecksum : rules.refused;
        }
        // Comes after the tests above, so neither '*' nor CR enters the sum.
        sum ^= static_cast<uint8_t>(c);
    }
    return rules.refused;
}

int32_t nm_SUB_Formatter(const char* s, int position, int length, const char* const* table, int count)
{
    constexpr int kLongest = 8;
    // A sentence that ends before the formatter's position has none; the
    // check lets "$" CR LF through as a sentence without checksum.
    for (int i = 0; i < position; ++i) {
        if (s[i] == '\0') {
            return -1;
        }
    }
    // Zero-filled and one longer than the longest copy, so the text is terminated however the loop
    // ends. The whole text has to match: "GG" does not find "GGA".
    char formatter[kLongest + 1] = {};
    for (int i = 0; i < length && i < kLongest; ++i) {
        const char c = s[position + i];
        if (c == ',' || c == '\r' || c == '\0') {
            break;
        }
        formatter[i] = c;
    }
    for (int n = 0; n < count; ++n) {
        if (std::strcmp(formatter, table[n]) == 0) {
            return n;
        }
    }
    return -1;
}

KtxStatus nm_SUB_AnyNumber(const char* field, double* value)
{
    return nm_SUB_Number(field, value, [](double) { return true; });
}

KtxStatus nm_SUB_NotNegative(const char* field, double* value)
{
    return nm_SUB_Number(field, value, [](double v) { return v >= 0; });
}

KtxStatus nm_SUB_Angle(const char* field, double* value)
{
    // 360 itself is refused; north has to come as 0.
    return nm_SUB_Number(field, value, [](double v) { return v >= 0 && v < 360.0; });
}

KtxStatus nm_SUB_Integer(const char* field, int32_t low, int32_t high, int32_t* value)
{
    double v = 0;
    // The range is tested on the double, before the fraction is dropped, which also keeps the cast
    // from overflowing. With high 12, 11.7 gives 11 but 12.7 is invalid.
    KtxStatus status = nm_SUB_Number(field, &v, [low, high](double x) { return x >= low && x <= high; });
    if (status == NM_VALID) {
        *value = static_cast<int32_t>(v);
    }
    return status;
}

KtxStatus nm_SUB_Char(const char* field, const char* allowed, char* value)
{
    // Guarantees a character other than the terminator, which strchr would find in any list.
    if (!nm_SUB_OneChar(field)) {
        return NM_NO_DATA;
    }
    if (std::strchr(allowed, field[0]) == nullptr) {
        return NM_INVALID;
    }
    *value = field[0];
    return NM_VALID;
}

KtxStatus nm_SUB_Time(const char* field, bool roundSeconds, UtHmsTime* time)
{
    if (nm_SUB_Empty(field)) {
        return NM_NO_DATA;
    }
    // Must stay ahead of the digit arithmetic, which reads six characters without looking at them.
    if (ut_ValidTime(field, 1) != 1) {
        return NM_INVALID;
    }
    // Six digits checked, then an optional '.' and digits.
    time->hours = digit(field[0]) * 10 + digit(field[1]);
    time->minutes = static_cast<int8_t>(digit(field[2]) * 10 + digit(field[3]));
    int seconds = digit(field[4]) * 10 + digit(field[5]);
    // The first decimal decides. Nothing is carried: 123459.5 gives second 60 and leaves minute
    // 34.
    if (roundSeconds && field[6] == '.' && field[7] >= '5' && field[7] <= '9') {
        ++seconds;
    }
    time->seconds = static_cast<uint8_t>(seconds);
    return NM_VALID;
}

KtxStatus nm_SUB_Date(const char* field, UtGpDate* date)
{
    if (nm_SUB_Empty(field)) {
        return NM_NO_DATA;
    }
    if (ut_ValidDate(field, 1) != 1) {
        return NM_INVALID;
    }
    date->day = static_cast<uint8_t>(digit(field[0]) * 10 + digit(field[1]));
    date->month = static_cast<uint8_t>(digit(field[2]) * 10 + digit(field[3]));
    // Two digits only, without the century: 050324 gives day 5, month 3, year 24.
    date->year = static_cast<uint8_t>(digit(field[4]) * 10 + digit(field[5]));
    return NM_VALID;
}

bool nm_SUB_AllEmpty(const NmFields fields, std::initializer_list<int> indexes)
{
    for (int index : indexes) {
        if (!nm_SUB_Empty(fields[index])) {
            return false;
        }
    }
    return true;
}

KtxStatus nm_SUB_Position(const char* latitude, const char* north, const char* longitude, const char* east,
                          int maxLongitude, double* latitudeOut, double* longitudeOut)
{
    // Missing parts are looked for first, so an incomplete position is no data even if another
    // part of it is malformed.
    if (nm_SUB_Empty(latitude) || nm_SUB_Empty(longitude) || !nm_SUB_OneChar(north) || !nm_SUB_OneChar(east)) {
        return NM_NO_DATA;
    }
    if (ut_NMEAValidNum(latitude) != 1 || ut_NMEAValidNum(longitude) != 1) {
        return NM_INVALID;
    }
    double lat = 0;
    double lon = 0;
    // Both results go to locals, and the outputs are set only once the letters have passed too, so
    // a failure leaves the caller's values alone.
    if (!degreesAndMinutes(ut_atof(latitude), 89, &lat) || !degreesAndMinutes(ut_atof(longitude), maxLongitude, &lon)) {
        return NM_INVALID;
    }
    if ((north[0] != 'N' && north[0] != 'S') || (east[0] != 'E' && east[0] != 'W')) {
        return NM_INVALID;
    }
    *latitudeOut = north[0] == 'S' ? -lat : lat;
    *longitudeOut = east[0] == 'W' ? -lon : lon;
    return NM_VALID;
}

KtxStatus nm_SUB_Variation(const char* field, const char* east, double* value)
{
    double v = 0;
    KtxStatus status = nm_SUB_Number(field, &v, [](double x) { return x >= 0 && x <= 180.0; });
    if (status != NM_VALID) {
        return status;
    }
    // A good number without its letter is no data, as its sign would be unknown. *value is not
    // touched until the letter is accepted.
    if (!nm_SUB_OneChar(east)) {
        return NM_NO_DATA;
    }
    if (east[0] != 'E' && east[0] != 'W') {
        return NM_INVALID;
    }
    *value = east[0] == 'W' ? -v : v;
    return NM_VALID;
}

void nm_SUB_StoreSpeed(NmSpeedItem& item, KtxStatus status, const double& knots)
{
    item.status = status;
    // Otherwise the former speeds remain, so readers must look at the status first. 10 knots are
    // stored with 18.52 km/h.
    if (status == NM_VALID) {
        item.knots = knots;
        item.kmh = knots * NM_KMH_PER_KNOT;
    }
}

void nm_SUB_StoreDepth(NmDepthItem& item, KtxStatus status, const double& metres)
{
    item.status = status;
    if (status == NM_VALID) {
        // Feet and fathoms are both derived from the metres, so the three agree: 3.048 m gives
        // about 10 feet and 1.667 fathoms.
        item.metres = metres;
        item.feet = metres / NM_METRES_PER_FOOT;
        item.fathoms = metres / NM_METRES_PER_FATHOM;
    }
}

void nm_SUB_StorePosition(NmPositionItem& item, KtxStatus status, const double& latitude,
                          const double& longitude)
{
    item.status = status;
    // Both coordinates change together or not at all.
    if (status == NM_VALID) {
        item.latitude = latitude;
        item.longitude = longitude;
    }
}

void nm_SUB_StoreMode(NmeaDatabase* db, const char* field)
{
    char mode = 0;
    // mode is filled by nm_SUB_Char within this same call; an empty or longer field gives no data
    // and keeps the stored mode.
    nm_SUB_Store(db->modeIndicator, nm_SUB_Char(field, kModes, &mode), mode);
}

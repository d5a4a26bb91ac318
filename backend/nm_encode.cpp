// Encoders of the GGA, GLL, RMC, VTG and ZDA sentences with talker "EC".
// A field that cannot be written stays empty (its unit letter too) and the
// result names the first such field; the rest of the sentence is written.
#include "backend/nm_nmea.h"
#include "platform/ut.h"

#include <cmath>
#include <cstring>

namespace {

// With '*', two checksum digits, CR and LF this makes the 82 characters a sentence may have.
constexpr int kBodyLimit = 77;          // characters before the '*'
// Widest number fields: with these the longest sentence (GGA) stays within
// its 82 characters; a wider value is not written.
constexpr int kFieldWidth = 5;          // "999.9"
constexpr int kAltitudeWidth = 7;       // "99999.9"
// Higher speeds are written as this value, not refused; 1200 knots go out as 999.0, which still
// fits kFieldWidth.
constexpr double kMaxWrittenSpeed = 999.0;
constexpr double kMinuteCarry = 0.999;  // a minute fraction from which the minutes round up
constexpr double kMinutesPerDegree = 60.0;
// Compared with the whole degrees after the carry, so a latitude of 90 is refused, and so is
// 89.99999, which carries up to 90.
constexpr int kMaxLatitudeDegrees = 89;
constexpr int kMaxLongitudeDegrees = 180;
constexpr int32_t kMaxSatellites = 12;
constexpr uint32_t kMaxStation = 1023;
constexpr int kFirstYear = 2000;
constexpr int32_t kMaxZoneHours = 13;
constexpr char kModes[] = "ADEMNS";

// Builds the text of one sentence, never beyond its 77 characters before
// the checksum.
class SentenceWriter {
public:
    // The writer does not own the buffer. It must have room for the body, its terminator and what
    // nm_FillMessagePostFix appends.
    explicit SentenceWriter(char* text) : start_(text), end_(text) { *end_ = '\0'; }

    void Put(char c)
    {
        // A character beyond the limit is dropped silently. The terminator is rewritten after each
        // character, so the buffer is a proper string at any moment.
        if (Fits(1)) {
            *end_++ = c;
            *end_ = '\0';
        }
    }
    void Text(const char* text)
    {
        for (; *text != '\0'; ++text) {
            Put(*text);
        }
    }
    // A number in a ut_sprintf pattern; false when it is wider than width
    // or does not fit.
    bool Number(const char* pattern, double value, int width)
    {
        // A double can have over 300 digits before its point, so the number is formatted here and
        // measured before any of it reaches the sentence.
        char digits[512];
        int length = ut_sprintf(digits, pattern, value);
        // All or nothing: a number is never cut short, as the digits left would read as another
        // value.
        if (length <= 0 || length > width || !Fits(length)) {
            return false;
        }
        Text(digits);
        return true;
    }
    // A whole number of at least width digits, leading zeros added.
    void Digits(int32_t value, int width)
    {
        // 7 with width 2 gives "07". The value must not be negative, since the zeros would land
        // before the minus sign; callers check the range or write the sign themselves.
        char digits[16];
        ut_itoa(value, digits, 10);
        for (int i = static_cast<int>(std::strlen(digits)); i < width; ++i) {
            Put('0');
        }
        Text(digits);
    }
    // Has to be the last call on a writer, because end_ is not moved past what is appended.
    KtxStatus Finish() { return nm_FillMessagePostFix(start_, end_); }

private:
    bool Fits(int count) const { return (end_ - start_) + count <= kBodyLimit; }

    char* start_;
    char* end_;
};

// The result of an encoder: the first failure, or a later one that replaces.
class Result {
public:
    void Fail(KtxStatus code, bool replaces = false)
    {
        // In GGA a bad time followed by a bad quality stays NM_ENC_TIME, as quality does not
        // replace, but a bad satellite count after them turns the result into NM_FIELD_ERROR.
        if (replaces || value_ == NM_VALID) {
            value_ = code;
        }
    }
    KtxStatus Value() const { return value_; }

private:
    KtxStatus value_ = NM_VALID;
};

bool validTime(UtHmsTime time)
{
    // Second 60, which nm_SUB_Time can produce by rounding up, is refused here.
    return time.hours >= 0 && time.hours <= 23 && time.minutes >= 0 && time.minutes <= 59 && time.seconds <= 59;
}

// 09:05:07 becomes 90507; the six-digit pattern in putTime restores the leading zero.
double packedTime(UtHmsTime time) { return time.hours * 10000.0 + time.minutes * 100.0 + time.seconds; }

void putTime(SentenceWriter& out, Result& result, UtHmsTime time)
{
    if (!validTime(time) || !out.Number("%06.0", packedTime(time), 6)) {
        result.Fail(NM_ENC_TIME);
    }
}

// strchr also finds the terminator of its string, so without the first test a zero character would
// count as allowed.
bool oneOf(char c, const char* allowed) { return c != '\0' && std::strchr(allowed, c) != nullptr; }

void putChar(SentenceWriter& out, Result& result, char c, const char* allowed, KtxStatus failure)
{
    if (oneOf(c, allowed)) {
        out.Put(c);
    } else {
        result.Fail(failure);
    }
}

// A number field followed by a unit field; both empty when refused.
void putValue(SentenceWriter& out, Result& result, bool accepted, double value, const char* unit, KtxStatus failure,
              bool replaces = false, int width = kFieldWidth)
{
    // Callers pass accepted as a comparison that not-a-number fails, so such a value leaves the
    // field empty. So does 1000.0, whose six characters exceed kFieldWidth.
    bool written = accepted && out.Number("%05.1", value, width);
    if (!written) {
        result.Fail(failure, replaces);
    }
    // The comma is written even when the value is refused, so that the fields after it keep their
    // places. Without a unit there is no second field at all.
    if (unit) {
        out.Put(',');
        if (written) {
            out.Text(unit);
        }
    }
}

void putPosition(SentenceWriter& out, Result& result, double latitude, double longitude, bool replaces)
{
    char fields[64];
    int written = 0;
    nm_FIELD_EncodeLatLon(fields, latitude, longitude, &written);
    // Added in either case: a refused position yields the bare commas of its four fields.
    out.Text(fields);
    if (!written) {
        result.Fail(NM_ENC_POSITION, replaces);
    }
}

// Degrees and minutes of a magnitude, minutes from 59.999 carried into the degrees.
void split(double magnitude, double* degrees, double* minutes)
{
    double whole = std::floor(magnitude);
    double m = (magnitude - whole) * kMinutesPerDegree;
    // For 12.99999 the minutes are 59.9994; the fraction 0.9994 reaches the carry and makes them
    // 60, which the next step turns into 13 degrees 0 minutes.
    if (m - std::floor(m) >= kMinuteCarry) {
        m = std::floor(m) + 1.0;
    }
    if (m >= kMinutesPerDegree) {
        m -= kMinutesPerDegree;
        whole += 1.0;
    }
    *degrees = whole;
    *minutes = m;
}

// The position fields; the latitude in degrees and minutes, or in minutes.
char* encodePosition(char* text, double latitude, double longitude, bool latitudeInMinutes, int* written)
{
    double latDegrees = 0;
    double latMinutes = 0;
    double lonDegrees = 0;
    double lonMinutes = 0;
    // Only magnitudes are split; the sign is expressed later by the hemisphere letter, with zero
    // going to N and E.
    split(std::fabs(latitude), &latDegrees, &latMinutes);
    split(std::fabs(longitude), &lonDegrees, &lonMinutes);
    char* p = text;
    // Refuses not-a-number too.
    if (!(latDegrees <= kMaxLatitudeDegrees) || !(lonDegrees <= kMaxLongitudeDegrees)) {
        // Three commas separate four empty fields, the same number as in a written position.
        std::strcpy(p, ",,,");
        *written = 0;
        return p + 3;
    }
    // Latitude 48.5 is 48 degrees 30 minutes: 4830.000 in the usual form, 2910.000 in minutes.
    double latValue = latitudeInMinutes ? latDegrees * kMinutesPerDegree + latMinutes : latDegrees * 100.0 + latMinutes;
    p += ut_sprintf(p, "%08.3", latValue);
    *p++ = ',';
    *p++ = latitude >= 0 ? 'N' : 'S';
    *p++ = ',';
    // Three digits of degrees, zeros included: 7.25 becomes 00715.000.
    p += ut_sprintf(p, "%09.3", lonDegrees * 100.0 + lonMinutes);
    *p++ = ',';
    *p++ = longitude >= 0 ? 'E' : 'W';
    *p = '\0';
    *written = 1;
    // Points at the terminator, as in the refused case, so a caller can go on appending there.
    return p;
}

} // namespace

// The text takes up to 22 characters and a terminator. *written is 0 or 1, and the sign of each
// coordinate is taken from the argument.
char* nm_FIELD_EncodeLatLon(char* text, double latitude, double longitude, int* written)
{
    return encodePosition(text, latitude, longitude, false, written);
}

char* nm_FIELD_EncodeLatLonMinutes(char* text, double latitude, double longitude, int* written)
{
    return encodePosition(text, latitude, longitude, true, written);
}

KtxStatus nm_EncodeGGA(char* text, double latitude, double longitude, UtHmsTime time, char quality,
                       int32_t satellites, double hdop, double altitude, double geoidSeparation, double age,
                       uint32_t station)
{
    SentenceWriter out(text);
    Result result;
    out.Text("$ECGGA,");
    putTime(out, result, time);
    out.Put(',');
    // A bad position outranks a bad time in the result.
    putPosition(out, result, latitude, longitude, true);
    out.Put(',');
    if (quality >= '0' && quality <= '8') {
        out.Put(quality);
    } else {
        result.Fail(NM_FIELD_ERROR);
    }
    out.Put(',');
    if (satellites >= 0 && satellites <= kMaxSatellites) {
        out.Digits(satellites, 2);
    } else {
        result.Fail(NM_FIELD_ERROR, true);
    }
    out.Put(',');
    // Zero is refused here, unlike in the values below, which accept 0.
    putValue(out, result, hdop > 0, hdop, nullptr, NM_FIELD_ERROR, true);
    out.Put(',');
    // A negative altitude leaves both the number and its M empty.
    putValue(out, result, altitude >= 0, altitude, "M", NM_FIELD_ERROR, true, kAltitudeWidth);
    out.Put(',');
    putValue(out, result, geoidSeparation >= 0, geoidSeparation, "M", NM_FIELD_ERROR, true);
    out.Put(',');
    putValue(out, result, age >= 0, age, nullptr, NM_FIELD_ERROR, true);
    out.Put(',');
    if (station <= kMaxStation) {
        // The limit test comes first, so the cast cannot change the value; station 7 is written as
        // 0007.
        out.Digits(static_cast<int32_t>(station), 4);
    } else {
        result.Fail(NM_FIELD_ERROR, true);
    }
    out.Finish();
    return result.Value();
}

// No failure replaces another here, so the result is that of the first bad field in sentence
// order.
KtxStatus nm_EncodeGLL(char* text, double latitude, double longitude, UtHmsTime time, char status, char mode)
{
    SentenceWriter out(text);
    Result result;
    out.Text("$ECGLL,");
    putPosition(out, result, latitude, longitude, false);
    out.Put(',');
    putTime(out, result, time);
    out.Put(',');
    putChar(out, result, status, "AV", NM_ENC_GLL_STATUS);
    out.Put(',');
    putChar(out, result, mode, kModes, NM_ENC_MODE);
    out.Finish();
    return result.Value();
}

KtxStatus nm_EncodeRMC(char* text, UtHmsTime time, char status, double latitude, double longitude, double knots,
                       double trueCourse, UtGpDate date, double variation, char mode)
{
    SentenceWriter out(text);
    Result result;
    out.Text("$ECRMC,");
    putTime(out, result, time);
    out.Put(',');
    putChar(out, result, status, "AV", NM_ENC_RMC_STATUS);
    out.Put(',');
    // Replaces a failure of the time or the status; the fields after it report only when nothing
    // has failed yet.
    putPosition(out, result, latitude, longitude, true);
    out.Put(',');
    putValue(out, result, knots >= 0, knots > kMaxWrittenSpeed ? kMaxWrittenSpeed : knots, nullptr,
             NM_ENC_SPEED_KNOTS);
    out.Put(',');
    putValue(out, result, trueCourse >= 0 && trueCourse < 360.0, trueCourse, nullptr, NM_ENC_TRUE_COURSE);
    out.Put(',');
    char digits[16] = {};
    // Packs the date as ddmmyy: day 5, month 3, year 24 gives 50324, padded to 050324. The text is
    // checked before it enters the sentence.
    ut_sprintf(digits, "%06.0", date.day * 10000.0 + date.month * 100.0 + date.year);
    if (ut_ValidDate(digits, 1) == 1) {
        out.Text(digits);
    } else {
        result.Fail(NM_ENC_DATE);
    }
    out.Put(',');
    // The sign moves into the letter: -3.5 is written as 3.5 with W. Zero gets W too.
    putValue(out, result, std::fabs(variation) <= 180.0, std::fabs(variation), variation > 0 ? "E" : "W",
             NM_ENC_VARIATION);
    out.Put(',');
    putChar(out, result, mode, kModes, NM_ENC_MODE);
    out.Finish();
    return result.Value();
}

KtxStatus nm_EncodeVTG(char* text, double trueCourse, double magCourse, double knots, double kmh, char mode)
{
    SentenceWriter out(text);
    Result result;
    out.Text("$ECVTG,");
    putValue(out, result, trueCourse >= 0 && trueCourse < 360.0, trueCourse, "T", NM_ENC_TRUE_COURSE);
    out.Put(',');
    putValue(out, result, magCourse >= 0 && magCourse < 360.0, magCourse, "M", NM_ENC_MAG_COURSE);
    out.Put(',');
    // Knots and km/h are written as given, without being compared or converted, so the caller has
    // to pass matching speeds.
    putValue(out, result, knots >= 0, knots > kMaxWrittenSpeed ? kMaxWrittenSpeed : knots, "N", NM_ENC_SPEED_KNOTS);
    out.Put(',');
    putValue(out, result, kmh >= 0, kmh > kMaxWrittenSpeed ? kMaxWrittenSpeed : kmh, "K", NM_ENC_SPEED_KMH);
    out.Put(',');
    putChar(out, result, mode, kModes, NM_ENC_MODE);
    out.Finish();
    return result.Value();
}

KtxStatus nm_EncodeZDA(char* text, UtHmsTime time, UtGpDate date, int32_t zoneHours, int32_t zoneMinutes)
{
    SentenceWriter out(text);
    Result result;
    out.Text("$ECZDA,");
    putTime(out, result, time);
    // Each field refused below replaces the result so far.
    auto field = [&](bool accepted, int32_t value, int width) {
        // The comma precedes the test so that a refused field still takes its place.
        out.Put(',');
        if (accepted) {
            out.Digits(value, width);
        } else {
            result.Fail(NM_INVALID, true);
        }
    };
    field(date.day >= 1 && date.day <= 31, date.day, 2);
    field(date.month >= 1 && date.month <= 12, date.month, 2);
    // The date holds two digits of the year, so 24 is written as 2024; year 0 is refused.
    field(date.year != 0, kFirstYear + date.year, 4);
    out.Put(',');
    if (zoneHours >= -kMaxZoneHours && zoneHours <= kMaxZoneHours) {
        // The sign is put separately because Digits pads in front of the whole number: -5 hours
        // become "-05". The minutes carry no sign.
        if (zoneHours < 0) {
            out.Put('-');
        }
        out.Digits(zoneHours < 0 ? -zoneHours : zoneHours, 2);
    } else {
        result.Fail(NM_INVALID, true);
    }
    field(zoneMinutes >= 0 && zoneMinutes <= 59, zoneMinutes, 2);
    out.Finish();
    return result.Value();
}

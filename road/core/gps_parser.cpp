// NMEA sentences into the GPS state.
#include "road/core/gps_parser.h"

#include "road/core/app_threads.h"
#include "road/core/core_neighbours.h"
#include "road/core/gps_reader.h"
#include "road/core/thread_clock.h"
#include "road/core/trace_log.h"
#include "road/core/UnitFormat.h"
#include "road/mapreader/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Parser state, used only on the GPS reader thread (the gate also by the
// reader itself, under the parse lock).
uint8_t acceptanceGate = 1;
// Collects what GSA, GSV and ZDA bring across several sentences. It is copied to the shared record
// when the last GSV message of a report has been parsed, so the date and precision values of ZDA
// and GSA wait here until then.
GPSSATELLITE workingSatellites{};
// Keeps the position that the next GLL or GGA move is measured from. VTG changes its speed and
// heading without publishing; they go out with the next published fix.
GPSMOTION workingMotion{};
// Whether workingMotion holds a position: map coordinates are negative west
// of Greenwich and south of the equator, so no coordinate value can say it.
bool havePosition = false;

// The limits count characters without a terminator. Six characters keep 123519 of the time
// 123519.00 and drop the fraction.
constexpr size_t kTimeCharacters = 6;
constexpr size_t kLatitudeCharacters = 8;
constexpr size_t kLongitudeCharacters = 9;
constexpr size_t kDateCharacters = 10;
constexpr size_t kDopCharacters = 10;

// Copies at most `count` characters of the field into the array, which is
// zero-filled first; the array may end unterminated.
void copyText(char* out, size_t size, const char* field, size_t count)
{
    std::memset(out, 0, size);
    // The length is bounded by the field, and the copy by field, count and array together. A time
    // field of 9 characters with a count of 6 copies 6, and the rest of the array stays zero.
    const size_t length = strnlen(field, NMEA_FIELD_SIZE);
    std::memcpy(out, field, std::min({length, count, size}));
}

int32_t toInt(const char* field)
{
    // An empty field gives 0, and reading stops at the first character that is no digit, so
    // "545.4" gives 545.
    const long value = std::strtol(field, nullptr, 10);
    // Where long has 64 bits a value beyond 32 bits must be limited before the cast. Where it has
    // 32 bits, strtol has already limited it.
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// An empty field gives 0. The texts "nan" and "inf" are converted too, so callers that need a
// finite or bounded value have to check the result.
float toFloat(const char* field) { return std::strtof(field, nullptr); }

double toDouble(const char* field) { return std::strtod(field, nullptr); }

// Degrees of a latitude ("ddmm.mm") or longitude ("dddmm.mm") field,
// negated for 'S' and 'W'; false when they are not a number.
bool degreesOf(const char* field, bool longitude, char hemisphere, double* degrees)
{
    int whole = 0;
    float minutes = 0.0f;
    // The width cuts the degrees from the minutes, which follow without a separator. "4807.038"
    // gives 48 and 7.038, so 48.1173 degrees; the longitude "01131.000" gives 11 and 31, so
    // 11.5167.
    std::sscanf(field, longitude ? "%3d%f" : "%2d%f", &whole, &minutes);
    const float value = static_cast<float>(whole) + minutes / 60.0f;
    // The %f conversion accepts "nan" and "inf", which would otherwise reach the map coordinates.
    if (!std::isfinite(value)) {
        return false;
    }
    *degrees = (hemisphere == 'S' || hemisphere == 'W') ? -static_cast<double>(value) : static_cast<double>(value);
    return true;
}

// The position of the fields at `at` (latitude, N/S, longitude, E/W) into
// the signal: texts, degrees and map coordinates.
bool takePosition(GPSSIGNAL* signal, const NMEA_FIELDS fields, int at, bool texts)
{
    const char* latitude = fields[at];
    const char* longitude = fields[at + 2];
    if (latitude[0] == '\0') {
        return false;
    }
    double lat = 0.0;
    // RMC asks for the texts; GGA and GLL do not, so the texts of the last RMC stay in the signal.
    if (texts) {
        copyText(signal->latitudeText, sizeof signal->latitudeText, latitude, kLatitudeCharacters);
    }
    signal->latitudeHemisphere = fields[at + 1][0];
    // On a refusal here the latitude text and hemisphere have already changed. That does no harm
    // because the signal is the caller's own copy, which is not stored when parsing fails.
    if (!degreesOf(latitude, false, signal->latitudeHemisphere, &lat) || longitude[0] == '\0') {
        return false;
    }
    double lon = 0.0;
    if (texts) {
        copyText(signal->longitudeText, sizeof signal->longitudeText, longitude, kLongitudeCharacters);
    }
    signal->longitudeHemisphere = fields[at + 3][0];
    if (!degreesOf(longitude, true, signal->longitudeHemisphere, &lon)) {
        return false;
    }
    double northing = 0.0;
    double easting = 0.0;
    // The order is latitude before longitude and northing before easting, while x in the motion
    // record is the easting. The four numbers of the signal change together, once both coordinates
    // have been accepted.
    ConvertGpsPosition(&MapProjectionFlag, lat, lon, &northing, &easting);
    signal->northing = static_cast<float>(northing);
    signal->easting = static_cast<float>(easting);
    signal->latitude = static_cast<float>(lat);
    signal->longitude = static_cast<float>(lon);
    return true;
}

void takeTime(GPSSIGNAL* signal, const char* field)
{
    copyText(signal->utcTime, sizeof signal->utcTime, field, kTimeCharacters);
}

// A fix of GLL or GGA moves the working position only from a previous one,
// by more than GPS_MOVE_MIN and less than GPS_MOVE_MAX units; then it is
// published with the heading of the move.
void moveTo(const GPSSIGNAL& signal)
{
    const int32_t x = fmt_ToInt32(signal.easting);
    const int32_t y = fmt_ToInt32(signal.northing);
    // Without an earlier position there is no distance or heading to compute. RMC or the first GLL
    // has to supply one; GGA does not.
    if (!havePosition) {
        return;
    }
    // This call takes both x values and then both y values, unlike compute_heading, which takes
    // point by point.
    const float moved = point_distance(workingMotion.x, x, workingMotion.y, y);
    // A refused position does not replace the working one, so slow moves add up: 6 units and then
    // 12 from the same start publish at the second. After a jump of 50 units or more, GLL and GGA
    // stay refused until a fix falls within the range again or an RMC sets the position.
    if (moved > GPS_MOVE_MIN && moved < GPS_MOVE_MAX) {
        workingMotion.heading = fmt_ToInt32(compute_heading(workingMotion.x, workingMotion.y, x, y));
        workingMotion.x = x;
        workingMotion.y = y;
        publish_gps_fix(&workingMotion, &signal);
    }
}

// The faster the movement, the poorer the precision that is accepted. With the PDOP limits, a
// value of 4.0 is refused at standstill but accepted at 2.5 km/h, where the limit is 4.7. The
// limits must ascend for this to hold, and a value that is not a number closes the gate.
bool opensGate(double dop, float speed, const double limits[4])
{
    return dop <= limits[0] || (speed >= 1.0f && dop <= limits[1]) || (speed >= 2.0f && dop <= limits[2]) ||
           (speed >= 3.0f && dop <= limits[3]);
}

// Decides whether the position sentences that follow are taken. The speed comes from the stored
// signal, so it is that of the last accepted RMC, in km/h.
void gateFromGsa(const GPSSIGNAL& signal, const NMEA_FIELDS fields)
{
    static constexpr double kPdopLimits[4] = {3.0, 3.5, 4.7, 6.5};
    static constexpr double kHdopLimits[4] = {2.0, 2.7, 3.4, 4.0};
    // Must be read before parse_gsa, which overwrites the mode in the same record.
    const char previousMode = workingSatellites.fixMode;
    parse_gsa(&workingSatellites, fields);
    const double pdop = toDouble(fields[15]);
    const double hdop = toDouble(fields[16]);
    if (workingSatellites.fixMode != previousMode) {
        // A new fix mode opens the gate whatever the precision.
        acceptanceGate = 1;
    } else if (workingSatellites.fixMode == '3') {
        // A three-dimensional fix is judged by the position precision, a two-dimensional one by
        // the horizontal precision alone. In any other unchanged mode the gate keeps its value.
        acceptanceGate = opensGate(pdop, signal.speed, kPdopLimits) ? 1 : 0;
    } else if (workingSatellites.fixMode == '2') {
        acceptanceGate = opensGate(hdop, signal.speed, kHdopLimits) ? 1 : 0;
    }
}

// Skips the '$' and the two talker characters, so "$GPRMC" and "$GNRMC" are both RMC. A shorter
// address compares against the zeros that fill the field.
bool sentenceIs(const NMEA_FIELDS fields, const char* kind) { return std::strncmp(fields[0] + 3, kind, 3) == 0; }

} // namespace

void split_nmea_fields(const char* line, NMEA_FIELDS fields)
{
    // Clearing the whole table terminates every field and makes those missing from the line read
    // as empty text. The size must come from the type, because the parameter itself is a pointer.
    std::memset(fields, 0, sizeof(NMEA_FIELDS));
    int field = 0;
    size_t length = 0;
    for (const char* c = line; *c != '\0' && *c != '*'; ++c) {
        if (*c == ',') {
            // Adjacent commas still advance the index, so an empty field keeps its place:
            // "$GPRMC,,V" puts "V" in field 2. The 32nd comma ends the split before an index
            // beyond the table is used.
            if (++field == NMEA_FIELD_COUNT) {
                return;
            }
            length = 0;
        } else if (length < NMEA_FIELD_SIZE - 1) {
            // Characters past the 19th are skipped until the next comma, which leaves the last
            // byte as the terminator.
            fields[field][length++] = *c;
        }
    }
}

// Reads time, status, position, speed in knots, course, date and magnetic variation from fields 1
// to 11. When it returns false, the time and status have already been written to the caller's
// signal.
bool parse_rmc(GPSSIGNAL* signal, const NMEA_FIELDS fields)
{
    takeTime(signal, fields[1]);
    signal->fixStatus = fields[2][0];
    if (signal->fixStatus != 'A' || !takePosition(signal, fields, 3, true)) {
        return false;
    }
    signal->speed = toFloat(fields[7]) * KNOTS_TO_KMH;
    signal->course = toFloat(fields[8]);
    // Written as a negated range so that a speed that is not a number is zeroed as well. One knot
    // is 1.852 km/h and becomes 0, while two knots, 3.704 km/h, are kept.
    if (!(signal->speed >= GPS_SPEED_MIN && signal->speed < GPS_SPEED_MAX)) {
        signal->speed = 0.0f;
        signal->course = 0.0f;
    }
    copyText(signal->date, sizeof signal->date, fields[9], kDateCharacters);
    signal->variation = toFloat(fields[10]);
    signal->variationDirection = fields[11][0];
    const bool east = signal->variationDirection == 'E';
    const bool west = signal->variationDirection == 'W';
    // An empty variation field converts to 0 and passes the range test, so the direction letter is
    // what marks it as present.
    signal->variationValid = signal->variation >= 0.0f && signal->variation <= 180.0f && (east || west) ? 1 : 0;
    // West is stored as negative: 3.1 with 'W' becomes -3.1. The letter stays beside it, so the
    // sign must not be applied a second time.
    if (signal->variationValid && west) {
        signal->variation = -signal->variation;
    }
    return true;
}

bool parse_gga(GPSSIGNAL* signal, const NMEA_FIELDS fields)
{
    takeTime(signal, fields[1]);
    signal->fixQuality = toInt(fields[6]);
    if (fields[2][0] == '\0' || fields[4][0] == '\0' || !takePosition(signal, fields, 2, false)) {
        return false;
    }
    // Only an altitude in metres is taken, cut to whole metres. With another unit the earlier
    // altitude stays in the signal and is marked as not valid.
    if (std::strcmp(fields[10], "M") == 0) {
        signal->altitude = toInt(fields[9]);
        signal->altitudeValid = 1;
    } else {
        signal->altitudeValid = 0;
    }
    return true;
}

// The status stands near the end, in field 6, and is tested first. Unlike in RMC and GGA, the time
// is taken only once the position has been accepted.
bool parse_gll(GPSSIGNAL* signal, const NMEA_FIELDS fields)
{
    if (fields[6][0] != 'A' || !takePosition(signal, fields, 1, false)) {
        return false;
    }
    takeTime(signal, fields[5]);
    return true;
}

void parse_vtg(float* speed, int32_t* heading, const NMEA_FIELDS fields)
{
    *heading = toInt(fields[1]);
    *speed = toFloat(fields[5]) * KNOTS_TO_KMH;
}

void parse_gsa(GPSSATELLITE* satellites, const NMEA_FIELDS fields)
{
    satellites->selectionMode = fields[1][0];
    satellites->fixMode = fields[2][0];
    // The satellites start at field 3 and the precision values at field 15, so more than 12
    // entries would read precision values as satellite numbers. An empty slot is stored as 0.
    for (int i = 0; i < GPS_USED_SATELLITES; ++i) {
        satellites->used[i] = toInt(fields[3 + i]);
    }
    copyText(satellites->pdop, sizeof satellites->pdop, fields[15], kDopCharacters);
    copyText(satellites->hdop, sizeof satellites->hdop, fields[16], kDopCharacters);
    copyText(satellites->vdop, sizeof satellites->vdop, fields[17], kDopCharacters);
}

void parse_gsv(GPSSATELLITE* satellites, const NMEA_FIELDS fields)
{
    satellites->messageTotal = fields[1][0];
    satellites->messageNumber = fields[2][0];
    // The first message starts a new report, so satellites of the previous one are cleared. The
    // later messages add to the same arrays.
    if (satellites->messageNumber == '1') {
        std::memset(satellites->numbers, 0, sizeof satellites->numbers);
        std::memset(satellites->elevations, 0, sizeof satellites->elevations);
        std::memset(satellites->azimuths, 0, sizeof satellites->azimuths);
        std::memset(satellites->snr, 0, sizeof satellites->snr);
    }
    satellites->inView = toInt(fields[3]);
    // Message n carries the satellites 4(n - 1) to 4(n - 1) + 3; a message
    // number that is no digit, or 0, carries none that can be stored.
    if (satellites->messageNumber < '1' || satellites->messageNumber > '9') {
        return;
    }
    // Message 2 starts at index 4: its fields 4 to 7 go to index 4 and fields 16 to 19 to index 7.
    // A number of '0' would give -4, which the check above prevents.
    const int first = 4 * (satellites->messageNumber - '1');
    for (int k = 0; k < 4; ++k) {
        const int index = first + k;
        // With 6 satellites in view, message 2 stores indexes 4 and 5 and stops. The second limit
        // protects the arrays when the sentence claims more satellites than they hold.
        if (index >= satellites->inView || index >= GPS_VIEW_SATELLITES) {
            break;
        }
        satellites->numbers[index] = toInt(fields[4 + 4 * k]);
        satellites->elevations[index] = toInt(fields[5 + 4 * k]);
        satellites->azimuths[index] = toInt(fields[6 + 4 * k]);
        satellites->snr[index] = toInt(fields[7 + 4 * k]);
    }
}

void parse_zda(GPSSATELLITE* satellites, const NMEA_FIELDS fields)
{
    copyText(satellites->utcTime, sizeof satellites->utcTime, fields[1], sizeof satellites->utcTime - 1);
    char date[3 * NMEA_FIELD_SIZE] = {};
    // Joins day, month and the last two digits of the year: 04, 07 and 2002 give "040702". The
    // buffer of three field sizes holds two full fields and the year.
    std::snprintf(date, sizeof date, "%s%s%02d", fields[2], fields[3], toInt(fields[4]) % 100);
    copyText(satellites->date, sizeof satellites->date, date, sizeof satellites->date - 1);
}

double compute_heading(double px, double py, double nx, double ny)
{
    // Slightly less than half of pi, so due east comes to just under 90 degrees and truncates to
    // 89. Changing the digits of these constants can shift truncated headings by one degree.
    constexpr double kQuarter = 1.570796325;
    const double de = nx - px;
    const double dn = ny - py;
    // The angle is first taken in the quarter between east and north, from absolute values. A move
    // without an east part would divide by zero and gets the quarter turn directly.
    double a = de != 0.0 ? std::atan(std::fabs(dn / de)) : kQuarter;
    // The signs then mirror the angle into its real quarter, west first and south second. For a
    // move of (-10, 10), 45 degrees become 135, and the last line turns that into the heading 315.
    if (de < 0.0) {
        a = 3.14159265 - a;
    }
    if (dn < 0.0) {
        a = 6.2831853 - a;
    }
    // a runs counter-clockwise from east.
    return (a < kQuarter ? kQuarter - a : 7.853975 - a) * 57.29577951;
}

void publish_gps_fix(const GPSMOTION* motion, const GPSSIGNAL* signal)
{
    // Both records are stored before the notice is posted, so its receiver finds the new values.
    // Each has its own lock, so another thread may briefly see the new motion beside the old
    // signal.
    set_gps_motion(motion);
    set_gps_signal(signal);
    post_gps_notice(APP_CODE_GPS_FIX);
}

uint8_t get_acceptance_gate() { return acceptanceGate; }

// The parser compares the gate with exactly 1; any other value counts as closed.
void set_acceptance_gate(uint8_t gate) { acceptanceGate = gate; }

// Clears the shared records along with the working ones. The acceptance gate is not part of this
// and keeps its value.
void reset_gps_state()
{
    const GPSSIGNAL signal{};
    const GPSSATELLITE satellites{};
    const GPSMOTION motion{};
    set_gps_motion(&motion);
    set_gps_signal(&signal);
    set_gps_satellites(&satellites);
    workingSatellites = satellites;
    workingMotion = motion;
    havePosition = false;
}

int parse_gps_sentence(const char* line)
{
    // The address starts at the '$' (noise before it is checked away).
    const char* start = line;
    for (int i = 0; i < 3 && start[0] != '$' && start[0] != '\0'; ++i) {
        ++start;
    }
    NMEA_FIELDS fields;
    split_nmea_fields(start, fields);
    GPSSIGNAL signal;
    // Parsing starts from a copy of the stored signal, so values a sentence does not carry
    // survive. A GLL fix, for example, keeps the speed and course of the last RMC.
    get_gps_signal(&signal);
    const uint8_t satelliteFlag = get_gps_status_byte();
    g_GpsLog.WriteLine(line);

    if (acceptanceGate == 1) {
        if (sentenceIs(fields, "RMC")) {
            if (parse_rmc(&signal, fields)) {
                // RMC sets the position without the distance limits of moveTo, so it also gives
                // GLL and GGA a new starting point after a jump.
                workingMotion.x = fmt_ToInt32(signal.easting);
                workingMotion.y = fmt_ToInt32(signal.northing);
                workingMotion.heading = fmt_ToInt32(signal.course);
                set_motion_speed(workingMotion, signal.speed);
                havePosition = true;
                set_gps_variation(signal.variation, signal.variationValid, signal.variationDirection);
                publish_gps_fix(&workingMotion, &signal);
            }
            return 0;
        }
        if (sentenceIs(fields, "GLL")) {
            if (parse_gll(&signal, fields)) {
                // The first GLL just sets the starting point. Nothing is published, since one
                // position gives no heading.
                if (!havePosition) {
                    workingMotion.x = fmt_ToInt32(signal.easting);
                    workingMotion.y = fmt_ToInt32(signal.northing);
                    havePosition = true;
                } else {
                    moveTo(signal);
                }
            }
            return 0;
        }
        if (sentenceIs(fields, "GGA")) {
            if (parse_gga(&signal, fields)) {
                // Stored even when moveTo refuses the move, so altitude and fix quality reach the
                // shared signal without a notice.
                set_gps_signal(&signal);
                set_gps_altitude(signal.altitude);
                moveTo(signal);
            }
            return 0;
        }
        if (sentenceIs(fields, "ZDA")) {
            parse_zda(&workingSatellites, fields);
            return 0;
        }
        if (sentenceIs(fields, "VTG")) {
            float speed = 0.0f;
            parse_vtg(&speed, &workingMotion.heading, fields);
            set_motion_speed(workingMotion, speed);
            return 0;
        }
    }
    if (sentenceIs(fields, "GSA")) {
        gateFromGsa(signal, fields);
    } else if (sentenceIs(fields, "GSV") && satelliteFlag != 0) {
        parse_gsv(&workingSatellites, fields);
        // Both are single characters, equal at the last message, as '3' of '3'. If a middle
        // message was lost after the first had cleared the arrays, its places are published as
        // zeros.
        if (workingSatellites.messageNumber == workingSatellites.messageTotal) {
            set_gps_satellites(&workingSatellites);
            post_gps_notice(APP_CODE_GPS_SATELLITES);
            // The reader thread holds its parse lock during this pause.
            if (g_bPlayLog) {
                thread_clock().Sleep(GPS_PLAYBACK_PAUSE_MS);
            }
        }
    }
    return 0;
}

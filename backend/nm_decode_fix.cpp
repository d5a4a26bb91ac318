// Decoders of the position sentences: GGA, GLL, RMC and RMA.
#include "backend/nm_fields.h"
#include "backend/nm_nmea.h"

namespace {

// Turns the fields of position sentences into database items, each a value with a status word. A
// decoder splits the sentence, and when the fields it tests are all empty it marks its items as no
// data and returns NM_FIELD_ERROR. Otherwise it converts and stores the fields one by one, so a
// bad field does not spoil the others. NM_VALID as a result therefore does not mean that the items
// are valid: callers have to look at each status. RMC and RMA share one routine that is told where
// their fields are.
constexpr char kQualities[] = "012345678";
constexpr char kStatuses[] = "AV";
constexpr int32_t kMaxSatellitesInUse = 12;
// The largest int32, so the type itself is the only upper limit on a station number.
constexpr int32_t kMaxStation = 0x7FFFFFFF;

// Fields of the course-and-speed sentences RMC and RMA.
struct MotionFields {
    // These are indexes into the broken fields, where 1 is the first field after the sentence
    // name.
    int status;
    int latitude;  // then hemisphere, longitude, hemisphere
    int speed;
    int course;
    int variation;  // then E/W
    int mode;
};

// Status, position, speed, course, variation and mode of RMC and RMA.
void decodeMotion(NmeaDatabase* db, const NmFields f, const MotionFields& at, int maxLongitude, NmCharItem& status)
{
    char letter = 0;
    nm_SUB_Store(status, nm_SUB_Char(f[at.status], kStatuses, &letter), letter);
    double lat = 0;
    double lon = 0;
    // The four fields make one position item with a single status, so latitude and longitude are
    // accepted or refused together.
    KtxStatus position = nm_SUB_Position(f[at.latitude], f[at.latitude + 1], f[at.latitude + 2],
                                         f[at.latitude + 3], maxLongitude, &lat, &lon);
    nm_SUB_StorePosition(db->position, position, lat, lon);
    double knots = 0;
    nm_SUB_StoreSpeed(db->sog, nm_SUB_NotNegative(f[at.speed], &knots), knots);
    double course = 0;
    nm_SUB_Store(db->trueCog, nm_SUB_Angle(f[at.course], &course), course);
    double variation = 0;
    nm_SUB_Store(db->magVariation, nm_SUB_Variation(f[at.variation], f[at.variation + 1], &variation), variation);
    nm_SUB_StoreMode(db, f[at.mode]);
}

} // namespace

KtxStatus nm_DecodeGGA(NmeaDatabase* db, const char* sentence)
{
    NmFields f;
    nm_MsgBreak(sentence, f);
    // The quality in field 6 is not part of this test: a sentence holding nothing but a quality
    // digit still counts as empty, and its quality is marked as no data.
    if (nm_SUB_AllEmpty(f, {1, 2, 4, 7, 8, 9, 13, 14})) {
        db->fixTime.status = db->position.status = db->gpsQuality.status = db->satellitesInUse.status =
            db->hdop.status = db->antennaAltitude.status = db->differentialAge.status =
                db->differentialStation.status = NM_NO_DATA;
        return NM_FIELD_ERROR;
    }
    UtHmsTime time{};
    nm_SUB_Store(db->fixTime, nm_SUB_Time(f[1], false, &time), time);
    double lat = 0;
    double lon = 0;
    nm_SUB_StorePosition(db->position, nm_SUB_Position(f[2], f[3], f[4], f[5], NM_MAX_LONGITUDE, &lat, &lon), lat,
                         lon);
    char quality = 0;
    nm_SUB_Store(db->gpsQuality, nm_SUB_Char(f[6], kQualities, &quality), quality);
    int32_t satellites = 0;
    // Zero is a proper count here, while 13 is out of range.
    nm_SUB_Store(db->satellitesInUse, nm_SUB_Integer(f[7], 0, kMaxSatellitesInUse, &satellites), satellites);
    double hdop = 0;
    nm_SUB_Store(db->hdop, nm_SUB_NotNegative(f[8], &hdop), hdop);

    double altitude = 0;
    KtxStatus status = NM_NO_DATA;
    // A height needs both its number and its unit; if either is missing the status stays at no
    // data, and a unit other than M makes a good number invalid. Unlike the dilution, a height may
    // be negative.
    if (!nm_SUB_Empty(f[9]) && nm_SUB_OneChar(f[10])) {
        status = nm_SUB_AnyNumber(f[9], &altitude);
        if (status == NM_VALID && f[10][0] != 'M') {
            status = NM_INVALID;
        }
    }
    nm_SUB_Store(db->antennaAltitude, status, altitude);

    double age = 0;
    // The age must be above zero, so an age of 0 does not pass.
    nm_SUB_Store(db->differentialAge, nm_SUB_Number(f[13], &age, [](double v) { return v > 0; }), age);
    int32_t station = 0;
    nm_SUB_Store(db->differentialStation, nm_SUB_Integer(f[14], 1, kMaxStation, &station), station);
    return NM_VALID;
}

KtxStatus nm_DecodeGLL(NmeaDatabase* db, const char* sentence)
{
    NmFields f;
    nm_MsgBreak(sentence, f);
    // Only the numbers count here: a sentence with a status letter but no position or time is
    // treated as empty.
    if (nm_SUB_AllEmpty(f, {1, 3, 5})) {
        db->fixTime.status = db->gllStatus.status = db->position.status = db->modeIndicator.status = NM_NO_DATA;
        return NM_FIELD_ERROR;
    }
    double lat = 0;
    double lon = 0;
    nm_SUB_StorePosition(db->position, nm_SUB_Position(f[1], f[2], f[3], f[4], NM_MAX_LONGITUDE, &lat, &lon), lat,
                         lon);
    UtHmsTime time{};
    nm_SUB_Store(db->fixTime, nm_SUB_Time(f[5], false, &time), time);
    char status = 0;
    nm_SUB_Store(db->gllStatus, nm_SUB_Char(f[6], kStatuses, &status), status);
    nm_SUB_StoreMode(db, f[7]);
    return NM_VALID;
}

KtxStatus nm_DecodeRMC(NmeaDatabase* db, const char* sentence)
{
    NmFields f;
    nm_MsgBreak(sentence, f);
    if (nm_SUB_AllEmpty(f, {1, 3, 5, 7, 8, 9, 10})) {
        db->fixTime.status = db->rmcStatus.status = db->position.status = db->sog.status = db->trueCog.status =
            db->utcDate.status = db->magVariation.status = NM_NO_DATA;
        return NM_FIELD_ERROR;
    }
    UtHmsTime time{};
    nm_SUB_Store(db->fixTime, nm_SUB_Time(f[1], false, &time), time);
    // Latitude at 3 takes in fields 3 to 6, and variation at 10 takes in 10 and 11. The date in
    // field 9 lies between and is decoded separately below.
    decodeMotion(db, f, MotionFields{2, 3, 7, 8, 10, 12}, NM_MAX_LONGITUDE_RMC, db->rmcStatus);
    UtGpDate date{};
    nm_SUB_Store(db->utcDate, nm_SUB_Date(f[9], &date), date);
    // The magnetic course follows from the true course and the variation;
    // its status word stays as it is.
    if (db->trueCog.status == NM_VALID && db->magVariation.status == NM_VALID) {
        // A true course of 5 with a variation of 10 gives -5, which is stored as 355.
        double magnetic = db->trueCog.value - db->magVariation.value;
        db->magCog.value = magnetic < 0 ? magnetic + 360.0 : magnetic;
    }
    return NM_VALID;
}

KtxStatus nm_DecodeRMA(NmeaDatabase* db, const char* sentence)
{
    NmFields f;
    nm_MsgBreak(sentence, f);
    if (nm_SUB_AllEmpty(f, {2, 4, 8, 9, 10})) {
        db->rmaStatus.status = db->position.status = db->sog.status = db->trueCog.status =
            db->magVariation.status = NM_NO_DATA;
        return NM_FIELD_ERROR;
    }
    // Speed starts at 8 because fields 6 and 7 hold the Loran-C time differences, which are not
    // read.
    decodeMotion(db, f, MotionFields{1, 2, 8, 9, 10, 12}, NM_MAX_LONGITUDE, db->rmaStatus);
    return NM_VALID;
}

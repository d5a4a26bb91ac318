// Decoders of course, time and heading sentences: VTG, ZDA and HDM.
#include "backend/nm_fields.h"
#include "backend/nm_nmea.h"
#include "platform/ut.h"

#include <cstring>

namespace {

// A course with its reference letter.
KtxStatus course(const char* value, const char* letter, char expected, double* out)
{
    KtxStatus status = nm_SUB_Angle(value, out);
    if (status == NM_VALID && !nm_SUB_OneCharIs(letter, expected)) {
        status = NM_INVALID;
    }
    return status;
}

// Appends at most NM_FIELD_CHARS characters of a field.
char* appendField(char* out, const char* field)
{
    size_t length = strnlen(field, NM_FIELD_CHARS);
    std::memcpy(out, field, length);
    out[length] = '\0';
    return out + length;
}

} // namespace

KtxStatus nm_DecodeVTG(NmeaDatabase* db, const char* sentence)
{
    NmFields f;
    nm_MsgBreak(sentence, f);
    if (nm_SUB_AllEmpty(f, {1, 3, 5, 7})) {
        db->trueCog.status = db->magCog.status = db->sog.status = NM_NO_DATA;
        return NM_FIELD_ERROR;
    }
    double trueCourse = 0;
    nm_SUB_Store(db->trueCog, course(f[1], f[2], 'T', &trueCourse), trueCourse);
    double magCourse = 0;
    nm_SUB_Store(db->magCog, course(f[3], f[4], 'M', &magCourse), magCourse);

    // Knots when given with N, else km/h when given with K.
    const bool knotsGiven = !nm_SUB_Empty(f[5]) && nm_SUB_OneChar(f[6]);
    const bool kmhGiven = !nm_SUB_Empty(f[7]) && nm_SUB_OneChar(f[8]);
    double speed = 0;
    if (knotsGiven && f[6][0] == 'N' && nm_SUB_NotNegative(f[5], &speed) == NM_VALID) {
        nm_SUB_StoreSpeed(db->sog, NM_VALID, speed);
    } else if (kmhGiven && f[8][0] == 'K' && nm_SUB_NotNegative(f[7], &speed) == NM_VALID) {
        nm_SUB_StoreSpeed(db->sog, NM_VALID, speed / NM_KMH_PER_KNOT);
    } else {
        db->sog.status = knotsGiven || kmhGiven ? NM_INVALID : NM_NO_DATA;
    }
    nm_SUB_StoreMode(db, f[9]);

    // The variation follows from the two courses; its status word stays.
    if (db->trueCog.status == NM_VALID && db->magCog.status == NM_VALID) {
        double variation = db->trueCog.value - db->magCog.value;
        if (variation > 180.0) {
            variation -= 360.0;
        } else if (variation < -180.0) {
            variation += 360.0;
        }
        db->magVariation.value = variation;
    }
    return NM_VALID;
}

KtxStatus nm_DecodeZDA(NmeaDatabase* db, const char* sentence)
{
    constexpr size_t kYearDigits = 4;
    NmFields f;
    nm_MsgBreak(sentence, f);
    if (nm_SUB_AllEmpty(f, {1, 2, 3, 4})) {
        db->utcTime.status = db->utcDate.status = NM_NO_DATA;
        return NM_FIELD_ERROR;
    }
    UtHmsTime time{};
    nm_SUB_Store(db->utcTime, nm_SUB_Time(f[1], true, &time), time);

    KtxStatus status = NM_NO_DATA;
    UtGpDate date{};
    if (!nm_SUB_Empty(f[2]) && !nm_SUB_Empty(f[3]) && !nm_SUB_Empty(f[4])) {
        // ddmmyy from the day, the month and the last two digits of the year.
        char text[2 * NM_FIELD_CHARS + 3];
        char* end = appendField(appendField(text, f[2]), f[3]);
        if (std::strlen(f[4]) == kYearDigits) {
            appendField(end, f[4] + 2);
        }
        status = nm_SUB_Date(text, &date);
        if (status == NM_VALID && ut_atoi(f[4]) <= 0) {
            status = NM_INVALID;
        }
    }
    nm_SUB_Store(db->utcDate, status, date);
    return NM_VALID;
}

KtxStatus nm_DecodeHDM(NmeaDatabase* db, const char* sentence)
{
    return nm_SUB_DecodeValueAndUnit(db->magHeading, sentence, 'M', [](double v) { return v >= 0 && v < 360.0; });
}

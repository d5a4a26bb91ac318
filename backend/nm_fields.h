// Field rules shared by the NMEA decoders (internal to the NMEA library).
#pragma once

#include "backend/nm_nmea.h"
#include "platform/ut.h"

#include <cstdint>
#include <initializer_list>

// Unit factors, single-precision as the receivers' firmware has them.
constexpr float NM_METRES_PER_FOOT = 0.3048f;
constexpr float NM_METRES_PER_FATHOM = 1.8281f;
constexpr float NM_KMH_PER_KNOT = 1.852f;
constexpr float NM_MS_PER_KMH = 0.27778f;
constexpr float NM_KMH_PER_MS = 3.6f;

// Longitude limits in whole degrees: RMC accepts 180 itself.
constexpr int NM_MAX_LONGITUDE = 179;
constexpr int NM_MAX_LONGITUDE_RMC = 180;

// The value of a hexadecimal digit of either case, -1 for another character.
inline int nm_SUB_HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

inline bool nm_SUB_Empty(const char* field) { return field[0] == '\0'; }
inline bool nm_SUB_OneChar(const char* field) { return field[0] != '\0' && field[1] == '\0'; }
inline bool nm_SUB_OneCharIs(const char* field, char c) { return field[0] == c && field[1] == '\0'; }

// A numeric field accepted by check: no data when empty, invalid when it is
// not a number or check refuses it, else valid with *value set.
template <class Check>
KtxStatus nm_SUB_Number(const char* field, double* value, Check check);

// A number field without further check.
KtxStatus nm_SUB_AnyNumber(const char* field, double* value);
// A number at least 0.
KtxStatus nm_SUB_NotNegative(const char* field, double* value);
// A course or heading: 0 <= value < 360.
KtxStatus nm_SUB_Angle(const char* field, double* value);
// A whole number within low..high (a fraction is dropped).
KtxStatus nm_SUB_Integer(const char* field, int32_t low, int32_t high, int32_t* value);
// One character among allowed: no data when the field is not one
// character, invalid for another character.
KtxStatus nm_SUB_Char(const char* field, const char* allowed, char* value);
// hhmmss with an optional fraction, 24-hour form. roundSeconds rounds a
// fraction of one half or more up (second 60 included).
KtxStatus nm_SUB_Time(const char* field, bool roundSeconds, UtHmsTime* time);
// ddmmyy (day 01-31, month 01-12).
KtxStatus nm_SUB_Date(const char* field, UtGpDate* date);
// ddmm.mmm / dddmm.mmm with their hemisphere letters.
KtxStatus nm_SUB_Position(const char* latitude, const char* north, const char* longitude, const char* east,
                          int maxLongitude, double* latitudeOut, double* longitudeOut);
// A magnetic variation 0..180 with E or W (west negative).
KtxStatus nm_SUB_Variation(const char* field, const char* east, double* value);

// True when every listed field is empty.
bool nm_SUB_AllEmpty(const NmFields fields, std::initializer_list<int> indexes);

// Framing of a '$' sentence: checksum characters from position 1 up to a
// '*' (at lastStar or earlier, then two hexadecimal digits, CR and LF) or a
// CR (at lastReturn or earlier, then LF), given up at scanLimit.
struct NmSentenceRules {
    int scanLimit;
    int lastStar;
    int lastReturn;
    KtxStatus valid;
    KtxStatus noChecksum;
    KtxStatus badChecksum;
    KtxStatus refused;
};
KtxStatus nm_SUB_CheckSentence(const char* s, const NmSentenceRules& rules);

// The index in table of the formatter at s + position (up to length
// characters, ended early by ',', CR or the end of the text), -1 when none,
// also when the text ends before the position.
int32_t nm_SUB_Formatter(const char* s, int position, int length, const char* const* table, int count);

// Breaks the fields of the sentence that starts at s into slots: from
// position first to position last at the most, up to '*', CR or the end of
// the text; a ',' closes a slot, and so does a character that finds its
// slot full, which is then dropped. Slot 1 takes the first field; the
// slots not reached are empty.
template <int Size>
void nm_SUB_BreakFields(const char* s, int first, int last, char (*fields)[Size], int slots)
{
    for (int i = 0; i < slots; ++i) {
        fields[i][0] = '\0';
    }
    for (int p = 0; p < first; ++p) {
        if (s[p] == '\0') {
            return;
        }
    }
    int slot = 1;
    int length = 0;
    for (int p = first; p <= last; ++p) {
        const char c = s[p];
        if (c == '\0' || c == '*' || c == '\r') {
            break;
        }
        if (c == ',' || length == Size - 1) {
            fields[slot][length] = '\0';
            length = 0;
            if (++slot == slots) {
                return;
            }
            continue;
        }
        fields[slot][length++] = c;
    }
    fields[slot][length] = '\0';
}

// Stores a decoded value with its status: the value only when valid. The
// values are taken by reference, so they are read after the status has been
// computed even where one call computes both (the order in which arguments
// are evaluated is not fixed).
template <class Item, class Value>
void nm_SUB_Store(Item& item, KtxStatus status, const Value& value)
{
    item.status = status;
    if (status == NM_VALID) {
        item.value = value;
    }
}
void nm_SUB_StoreSpeed(NmSpeedItem& item, KtxStatus status, const double& knots);
void nm_SUB_StoreDepth(NmDepthItem& item, KtxStatus status, const double& metres);
void nm_SUB_StorePosition(NmPositionItem& item, KtxStatus status, const double& latitude, const double& longitude);

// A sentence of one value and its unit letter (HDM, MTW): an empty value is
// no data (NM_FIELD_ERROR), a unit that is not one character no data, a value
// check refuses or another unit letter invalid.
template <class Check>
KtxStatus nm_SUB_DecodeValueAndUnit(NmF64Item& item, const char* sentence, char unit, Check check)
{
    NmFields f;
    nm_MsgBreak(sentence, f);
    if (nm_SUB_Empty(f[1]) || !nm_SUB_OneChar(f[2])) {
        item.status = NM_NO_DATA;
        return nm_SUB_Empty(f[1]) ? NM_FIELD_ERROR : NM_VALID;
    }
    double value = 0;
    KtxStatus status = nm_SUB_Number(f[1], &value, check);
    if (status == NM_VALID && f[2][0] != unit) {
        status = NM_INVALID;
    }
    nm_SUB_Store(item, status, value);
    return NM_VALID;
}

// The mode indicator field of GLL, RMA, RMC and VTG.
void nm_SUB_StoreMode(NmeaDatabase* db, const char* field);

template <class Check>
KtxStatus nm_SUB_Number(const char* field, double* value, Check check)
{
    if (nm_SUB_Empty(field)) {
        return NM_NO_DATA;
    }
    if (ut_NMEAValidNum(field) != 1) {
        return NM_INVALID;
    }
    double v = ut_atof(field);
    if (!check(v)) {
        return NM_INVALID;
    }
    *value = v;
    return NM_VALID;
}

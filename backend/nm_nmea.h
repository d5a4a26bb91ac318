// NMEA 0183 library: sentence checks and fields, the NMEA database with its
// item status words, decoders, copies, resets, getters and the encoders of
// the five sentences the simulator builds. The functions keep no state and
// lock nothing: callers hold the lock of the page they work on.
#pragma once

#include "backend/be_status.h"
#include "platform/ut_date.h"

#include <cstddef>
#include <cstdint>

// ---- Sentence numbers: the index into NmeaString and the task tables ----

enum NmSentence : int32_t {
    NM_RMA = 0, NM_RMC = 1, NM_GGA = 2, NM_GLL = 3, NM_DBK = 4, NM_DBS = 5, NM_DBT = 6, NM_DPT = 7,
    NM_MTW = 8, NM_VTG = 9, NM_ZDA = 10, NM_GSV = 11, NM_VHW = 12, NM_MWD = 13, NM_VWT = 14, NM_VWR = 15,
    NM_VDR = 16, NM_VLW = 17, NM_HDM = 18, NM_AAM = 19, NM_APA = 20, NM_APB = 21, NM_BOD = 22, NM_BWC = 23,
    NM_BWR = 24, NM_XTE = 25, NM_WPL = 26, NM_RTE = 27, NM_RMB = 28, NM_GSA = 29, NM_MSK = 30, NM_MSS = 31,
    NM_MWV = 32, NM_GNS = 33, NM_DTM = 34, NM_TLL = 35, NM_TTM = 36,
};
constexpr int NM_SENTENCES = 37;
constexpr int32_t NM_UNKNOWN_SENTENCE = -1;

// The three-letter formatters by sentence number.
extern const char* const NmeaString[NM_SENTENCES];

// ---- Field slots of one broken sentence ----

constexpr int NM_FIELD_SLOTS = 40;
constexpr int NM_FIELD_CHARS = 50;  // a slot holds at most 50 characters and a terminator
typedef char NmFields[NM_FIELD_SLOTS][NM_FIELD_CHARS + 1];

// ---- The NMEA database ----
//
// Held in pages 0, 3, 4 and 5 behind three mask words, so items are packed
// to four bytes as the pages lay them out (doubles included). Every item is
// followed by its status word.

constexpr int NM_SATELLITES = 12;
constexpr int NM_TARGETS = 20;

#pragma pack(push, 4)

struct NmTimeItem {
    UtHmsTime value;
    KtxStatus status;
};
struct NmDateItem {
    UtGpDate value;
    KtxStatus status;
};
struct NmF64Item {
    double value;
    KtxStatus status;
};
struct NmSpeedItem {
    double knots;
    double kmh;
    KtxStatus status;
};
struct NmPositionItem {
    double latitude;   // degrees, north positive
    double longitude;  // degrees, east positive
    KtxStatus status;
};
struct NmDepthItem {
    double metres;
    double feet;
    double fathoms;
    KtxStatus status;
};
struct NmWindSpeedItem {
    double knots;
    double kmh;
    double metresPerSecond;
    KtxStatus status;
};
struct NmCharItem {
    char value;
    KtxStatus status;
};
struct NmCharPairItem {
    char value[2];
    KtxStatus status;
};
struct NmI32Item {
    int32_t value;
    KtxStatus status;
};
struct NmF64PairItem {  // two values under one status
    double first;
    double second;
    KtxStatus status;
};

// One satellite in view.
struct NmSatellite {
    int32_t elevation;  // 0-90
    int32_t azimuth;    // 0-359
    int32_t snr;        // 0-99
    int32_t prn;        // 0-99
    KtxStatus status;
};
// The satellites-in-view block with the counters of the GSV group.
struct NmSatellitesInView {
    NmSatellite entries[NM_SATELLITES];
    int32_t filled;        // entries stored so far in the current group
    int32_t inView;        // satellites in view, at most 12
    int32_t sentences;     // sentences in the group
    int32_t lastSentence;  // number of the last sentence taken
};
struct NmSatellitesUsed {
    int32_t prn[NM_SATELLITES];
    int32_t count;
    KtxStatus status;
};

// A tracked target; nothing in this program fills one beyond its start values.
struct NmTarget {
    NmI32Item number;  // -1
    char name[100];
    KtxStatus nameStatus;
    NmF64Item distance;
    NmF64Item bearing;
    NmCharItem bearingReference;  // 'T'
    NmF64Item speed;
    NmF64Item course;
    NmCharItem courseReference;  // 'T'
    NmF64Item closestDistance;
    NmF64Item closestTime;
    NmCharItem units;       // 'N'
    NmCharItem state;       // 'T'
    NmCharItem reference;   // 'R'
    NmTimeItem time;
    NmCharItem acquisition;  // 'A'
    NmI32Item reserved;
};

struct NmeaDatabase {
    NmTimeItem utcTime;
    NmDateItem utcDate;
    NmTimeItem fixTime;
    NmF64Item trueCog;
    NmF64Item magCog;
    NmSpeedItem sog;
    NmSpeedItem waterSpeed;
    NmF64Item trueHeading;
    NmF64Item magHeading;
    NmF64Item hdop;
    NmF64Item pdop;
    NmF64Item vdop;
    NmCharItem gpsQuality;  // '0'-'8'
    NmF64Item magVariation;  // east positive
    NmI32Item satellitesInUse;
    NmCharItem rmaStatus;  // 'A' or 'V'
    NmCharItem rmcStatus;
    NmCharItem gllStatus;
    NmPositionItem position;
    NmDepthItem depthBelowTransducer;
    NmDepthItem depthBelowKeel;
    NmDepthItem depthBelowSurface;
    NmF64Item waterTemperature;  // degrees Celsius
    NmSatellitesInView satellitesInView;
    NmSatellitesUsed satellitesUsed;
    NmCharItem selectionMode;  // 'M' or 'A'
    NmCharItem fixMode;        // '1'-'3'
    NmF64Item trueWindDirection;
    NmF64Item magWindDirection;
    NmWindSpeedItem windSpeed;
    NmWindSpeedItem trueWindSpeed;
    NmF64Item trueWindAngle;  // -180..180
    NmWindSpeedItem relWindSpeed;
    NmF64Item relWindAngle;
    NmF64Item trueCurrentSet;
    NmF64Item magCurrentSet;
    NmSpeedItem currentDrift;
    NmF64Item totalDistance;
    NmF64Item partialDistance;
    NmF64Item antennaAltitude;  // metres
    NmI32Item reserved1;
    NmCharItem modeIndicator;  // 'A', 'D', 'E', 'M', 'N' or 'S'
    NmF64Item reserved2;
    NmCharItem reserved3;  // 'M'
    NmI32Item reserved4;
    NmCharItem reserved5;  // 'M'
    NmF64Item reserved6;
    NmI32Item reserved7;
    NmF64Item reserved8;
    NmF64Item reserved9;
    NmF64Item reserved10;
    NmI32Item reserved11;
    NmI32Item reserved12;
    NmF64Item maxDepthRange;  // -1.0 at start
    NmF64Item differentialAge;  // seconds
    NmI32Item differentialStation;
    NmCharPairItem reserved13;
    NmCharPairItem reserved14;
    NmF64PairItem reserved15;
    NmF64Item reserved16;
    NmTarget targets[NM_TARGETS];
    int32_t trailer[3];  // -1, 0, 0
};

#pragma pack(pop)

static_assert(sizeof(NmSatellitesInView) == 256, "the satellite block");
static_assert(sizeof(NmeaDatabase) == 6120, "the NMEA part of a database page");

// Route and waypoint sentence pools (no decoder of this program fills them).
constexpr int NM_RTE_ENTRY = 21;
struct NmRtePool {
    char (*entries)[NM_RTE_ENTRY];  // the caller's buffer
    int32_t capacity;
    int32_t count;  // 99 until a route sentence is taken
    KtxStatus status;
};
struct NmWplPool {
    int32_t count;
    int32_t taken;
    KtxStatus status;
};

// ---- Checking and breaking ----

KtxStatus nm_ApprovedSentence(const char* text);
// The sentence number (NM_UNKNOWN_SENTENCE when unknown or refused) and the
// check result (NM_NOT_A_SENTENCE for an unknown formatter).
KtxStatus nm_MsgCheck(const char* text, int32_t* number);
KtxStatus nm_MsgBreak(const char* sentence, NmFields fields);
// The checksum of the characters after the first one up to the '*' (or the
// end) and its two upper-case hexadecimal digits.
KtxStatus nm_CkSumMsg(const char* sentence, uint8_t* sum, char digits[3]);
// Appends "*", the checksum digits, CR, LF and a terminator at end (the
// end of the sentence's text).
KtxStatus nm_FillMessagePostFix(char* sentence, char* end);
// Escapes text for a sentence field; the result stays below 50 characters,
// so out needs 50 bytes.
KtxStatus nm_AsciiToNMEAText(const char* text, char* out);
// Turns an escaped field back into text; out holds size bytes with the terminator.
KtxStatus nm_NMEAToAsciiText(const char* text, char* out, int size);
int nm_IsTooLongText(const char* text, int n);

// ---- The database ----

KtxStatus nm_InitStruct(NmeaDatabase* db);
KtxStatus nm_InitializeStructures(NmeaDatabase* db);
KtxStatus nm_InitRTEPool(NmRtePool* pool, char (*entries)[NM_RTE_ENTRY], int32_t capacity);
KtxStatus nm_InitWPLPool(NmWplPool* pool);

typedef KtxStatus (*NmDecodeFunction)(NmeaDatabase* db, const char* sentence);
typedef KtxStatus (*NmResetFunction)(NmeaDatabase* db);
typedef KtxStatus (*NmCopyFunction)(const NmeaDatabase* source, NmeaDatabase* destination);

KtxStatus nm_DecodeRMA(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeRMC(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeGGA(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeGLL(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeDBT(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeDPT(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeMTW(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeVTG(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeZDA(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeGSV(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeHDM(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeGSA(NmeaDatabase* db, const char* sentence);
KtxStatus nm_DecodeMWV(NmeaDatabase* db, const char* sentence);

KtxStatus nm_ResetRMAFields(NmeaDatabase* db);
KtxStatus nm_ResetRMCFields(NmeaDatabase* db);
KtxStatus nm_ResetGGAFields(NmeaDatabase* db);
KtxStatus nm_ResetGLLFields(NmeaDatabase* db);
KtxStatus nm_ResetDBTFields(NmeaDatabase* db);
KtxStatus nm_ResetDPTFields(NmeaDatabase* db);
KtxStatus nm_ResetMTWFields(NmeaDatabase* db);
KtxStatus nm_ResetVTGFields(NmeaDatabase* db);
KtxStatus nm_ResetZDAFields(NmeaDatabase* db);
KtxStatus nm_ResetGSVFields(NmeaDatabase* db);
KtxStatus nm_ResetGSAFields(NmeaDatabase* db);
KtxStatus nm_ResetVWRFields(NmeaDatabase* db);
KtxStatus nm_ResetMWVFields(NmeaDatabase* db);

KtxStatus nm_CopyRMAFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyRMCFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyGGAFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyGLLFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyDBTFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyDPTFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyMTWFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyVTGFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyZDAFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyGSVFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyHDMFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyGSAFields(const NmeaDatabase* source, NmeaDatabase* destination);
KtxStatus nm_CopyVWRFields(const NmeaDatabase* source, NmeaDatabase* destination);
// The whole NMEA part (not the masks of the page, not the sensor block).
KtxStatus nm_CopyData(const NmeaDatabase* source, NmeaDatabase* destination);

// ---- Getters: each returns the item's status word ----

KtxStatus nm_GetUTCTime(const NmeaDatabase* db, UtHmsTime* time);
KtxStatus nm_GetFixTime(const NmeaDatabase* db, UtHmsTime* time);
KtxStatus nm_GetUTCDate(const NmeaDatabase* db, UtGpDate* date);
KtxStatus nm_GetTrueCOG(const NmeaDatabase* db, double* value);
KtxStatus nm_GetSOG(const NmeaDatabase* db, double* knots, double* kmh);
KtxStatus nm_GetWaterSpeed(const NmeaDatabase* db, double* knots, double* kmh);
KtxStatus nm_GetCurrentDrift(const NmeaDatabase* db, double* knots, double* kmh);
KtxStatus nm_GetTrueHeading(const NmeaDatabase* db, double* value);
KtxStatus nm_GetMagHeading(const NmeaDatabase* db, double* value);
KtxStatus nm_GetHDOP(const NmeaDatabase* db, double* value);
KtxStatus nm_GetPDOP(const NmeaDatabase* db, double* value);
KtxStatus nm_GetVDOP(const NmeaDatabase* db, double* value);
KtxStatus nm_GetMagVar(const NmeaDatabase* db, double* value);
KtxStatus nm_GetWaterTemp(const NmeaDatabase* db, double* value);
KtxStatus nm_GetTrueWindDir(const NmeaDatabase* db, double* value);
KtxStatus nm_GetMagWindDir(const NmeaDatabase* db, double* value);
KtxStatus nm_GetTrueWindAngle(const NmeaDatabase* db, double* value);
KtxStatus nm_GetRelWindAngle(const NmeaDatabase* db, double* value);
KtxStatus nm_GetTrueCurrSet(const NmeaDatabase* db, double* value);
KtxStatus nm_GetMagCurrSet(const NmeaDatabase* db, double* value);
KtxStatus nm_GetTotalDistance(const NmeaDatabase* db, double* value);
KtxStatus nm_GetPartialDistance(const NmeaDatabase* db, double* value);
KtxStatus nm_GetAntennaAltitude(const NmeaDatabase* db, double* value);
KtxStatus nm_GetGPSQI(const NmeaDatabase* db, char* value);
KtxStatus nm_GetRMAStatus(const NmeaDatabase* db, char* value);
KtxStatus nm_GetRMCStatus(const NmeaDatabase* db, char* value);
KtxStatus nm_GetGLLStatus(const NmeaDatabase* db, char* value);
KtxStatus nm_GetFixMode(const NmeaDatabase* db, char* value);
KtxStatus nm_GetNumSat(const NmeaDatabase* db, int32_t* value);
KtxStatus nm_GetShipPosition(const NmeaDatabase* db, double* latitude, double* longitude);
KtxStatus nm_GetDepthsToTrans(const NmeaDatabase* db, double* metres, double* feet, double* fathoms);
KtxStatus nm_GetDepthsToKeel(const NmeaDatabase* db, double* metres, double* feet, double* fathoms);
KtxStatus nm_GetDepthsToSurf(const NmeaDatabase* db, double* metres, double* feet, double* fathoms);
KtxStatus nm_GetWindSpeed(const NmeaDatabase* db, double* knots, double* kmh, double* metresPerSecond);
KtxStatus nm_GetTrueWindSpeed(const NmeaDatabase* db, double* knots, double* kmh, double* metresPerSecond);
KtxStatus nm_GetRelWindSpeed(const NmeaDatabase* db, double* knots, double* kmh, double* metresPerSecond);
// These three return 0x80000000.
KtxStatus nm_GetPRNSats(const NmeaDatabase* db, int32_t prn[NM_SATELLITES], int32_t* count, KtxStatus* status);
KtxStatus nm_GetSatellites(const NmeaDatabase* db, NmSatellitesInView* block);
KtxStatus nm_SetSatsInfo(NmeaDatabase* db, const NmSatellitesInView* block);

// ---- Encoders of the sentences with talker "EC" ----
//
// Each writes one whole sentence with checksum, CR and LF into text (82
// bytes and a terminator suffice) and returns 0x80000000 or the code of the
// first field it left empty. Times and dates are the database's records.

constexpr int NM_SENTENCE_BUFFER = 83;

KtxStatus nm_EncodeGGA(char* text, double latitude, double longitude, UtHmsTime time, char quality,
                       int32_t satellites, double hdop, double altitude, double geoidSeparation, double age,
                       uint32_t station);
KtxStatus nm_EncodeGLL(char* text, double latitude, double longitude, UtHmsTime time, char status, char mode);
KtxStatus nm_EncodeRMC(char* text, UtHmsTime time, char status, double latitude, double longitude, double knots,
                       double trueCourse, UtGpDate date, double variation, char mode);
KtxStatus nm_EncodeVTG(char* text, double trueCourse, double magCourse, double knots, double kmh, char mode);
KtxStatus nm_EncodeZDA(char* text, UtHmsTime time, UtGpDate date, int32_t zoneHours, int32_t zoneMinutes);
// Writes the four position fields at text ("ddmm.mmm,N,dddmm.mmm,E", or
// three commas when the position cannot be written) and returns the end of
// what it wrote; *written is 1 when the position was written.
char* nm_FIELD_EncodeLatLon(char* text, double latitude, double longitude, int* written);
// The same with the latitude written as whole minutes (degrees x 60 + minutes).
char* nm_FIELD_EncodeLatLonMinutes(char* text, double latitude, double longitude, int* written);

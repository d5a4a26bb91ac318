// Utilities the front-end and window code share: texts, times, names in
// point-store lines, the view's jump to the cursor, focus, conversions and
// the over-zoom bookkeeping.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// Declares helpers that work on storage supplied by the caller: texts go into its buffers and
// values through its pointers. Of the functions that write text, only fe_NullEndedString is given
// a size, so for the others the caller must provide enough room. Times and dates travel between
// the functions as packed doubles, so the result of fe_TimeToFloat can go straight into
// fe_FormatTime or fe_SubtractTime.
constexpr KtxStatus FE_ERR_TEXT_TOO_LONG = 0x0400000Fu;
// A single character, which lets the functions that read an angle back skip it by a fixed count.
constexpr char FE_DEGREE_SIGN = 0x7F;

struct OvzStatusRecord {
    int32_t overZoomed;
    int32_t oldEyes;
    int32_t unused;
};
extern OvzStatusRecord OvzStatus;

KtxStatus fe_NullEndedString(const uint8_t* text, char* buffer, int32_t size);
KtxStatus fe_FormatLatitude(char* text, double latitude);
KtxStatus fe_FormatLongitude(char* text, double longitude);
KtxStatus fe_UnformatLatitude(const char* text, double* latitude);
KtxStatus fe_UnformatLongitude(const char* text, double* longitude);
KtxStatus fe_FormatTime(char* text, double packedTime);
KtxStatus fe_DateToFloat(const uint8_t* date, double* out);
KtxStatus fe_TimeToFloat(const uint8_t* time, double* out);
KtxStatus fe_FloatToDate(double packed, uint8_t* date);
KtxStatus fe_FloatToTime(double packed, uint8_t* time);
KtxStatus fe_DateTimeToMetaDateTime(const uint8_t* date, const uint8_t* time, uint32_t* seconds);
KtxStatus fe_MetaDateTimeToDateTime(uint32_t seconds, uint8_t* date, uint8_t* time);
int32_t fe_SubtractTime(double a, double b);
double fe_ConvertSecsInTimeFormat(int32_t seconds);
// Its name differs from fe_ConverttoLowerString only in the case of one letter, but the rules
// differ: this one keeps a capital after an apostrophe and can work in place, while the other also
// raises the first letter.
int32_t fe_ConvertToLowerString(char* text, char* buffer);
struct FeTextRecord {
    const char* text;
};
int32_t fe_ConverttoLowerString(const FeTextRecord* record, char* buffer);
KtxStatus fe_ExtractIntDecVals(double value, int32_t decimals, uint32_t* integer, uint32_t* decimal,
                               int32_t round);
KtxStatus fe_ConvFloatToString(double value, int32_t decimals, char* text, int32_t round);
double fe_CelsiusFahrenheit(double value, int32_t toFahrenheit);

KtxStatus fe_SetFocus(WD* window, int32_t level, int32_t widgetClass, int32_t widgetIndex);
int32_t fe_AreCursorKeyPressed(FeKeyInfo* keys);
KtxStatus fe_CheckNamePresence(int page, const char* name, int32_t count, int32_t* found);
KtxStatus fe_GetSortNameIndex(int page, const char* name, int32_t start, int32_t end, int32_t* position);
KtxStatus fe_JumpToCursorWithSameRange(FrontEndDBase* db);
int32_t fe_GetOverZoomReq(FrontEndDBase* db);
KtxStatus fd_SetOverZoomStatus();
KtxStatus fe_ReverseOvzOldStatus(FrontEndDBase* db, int32_t value);
KtxStatus fd_CloseContrastNotSubMenu(FrontEndDBase* db, int32_t* closed);
KtxStatus fe_CF_UpdateSW();
KtxStatus fe_UpdSW();

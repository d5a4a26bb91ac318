// Time texts and arithmetic on packed dates and times.
#include "frontend/core/fe_utils.h"

#include "platform/ut.h"
#include "platform/ut_date.h"

#include <cmath>
#include <cstring>

namespace {

// Converts dates and times between packed doubles, three separate bytes, a count of seconds and
// display text. A packed value holds three two-digit fields in one number, so 12:34:56 is 123456.
// packed3 and unpack3 do the step between bytes and packed values for both dates and times, and
// the conversions to and from seconds go through them as well. No state is kept between calls.
constexpr double kMaxHours = 99.0;
constexpr double kMaxMinutes = 59.0;

double packed3(const uint8_t* parts) { return parts[0] * 10000.0 + parts[1] * 100.0 + parts[2]; }

void unpack3(double packed, uint8_t* parts)
{
    // A negative value unpacks as three zeros, and a fraction is dropped.
    const uint32_t value = packed <= 0.0 ? 0u : static_cast<uint32_t>(packed);
    parts[0] = static_cast<uint8_t>(value / 10000);
    parts[1] = static_cast<uint8_t>(value / 100 % 100);
    parts[2] = static_cast<uint8_t>(value % 100);
}

void append(char* text, const char* format, double value)
{
    char part[32];
    ut_sprintf(part, format, value);
    std::strcat(text, part);
}

void appendChar(char* text, char c)
{
    const size_t n = std::strlen(text);
    text[n] = c;
    text[n + 1] = '\0';
}

} // namespace

KtxStatus fe_FormatTime(char* text, double packedTime)
{
    double hours = std::trunc(packedTime / 10000.0);
    double minutes = std::trunc((packedTime - hours * 10000.0) / 100.0);
    double seconds = packedTime - hours * 10000.0 - minutes * 100.0;
    // Seconds and then minutes above 59 are carried up once, in that order, so a carry out of the
    // seconds can go on into the hours: 5970 is 59 minutes 70 seconds, becomes 60 minutes 10
    // seconds and prints as 1 hour 00.
    if (std::fabs(seconds) > kMaxMinutes) {
        const double sign = std::copysign(1.0, seconds);
        seconds -= 60.0 * sign;
        minutes += sign;
    }
    if (std::fabs(minutes) > kMaxMinutes) {
        const double sign = std::copysign(1.0, minutes);
        minutes -= 60.0 * sign;
        hours += sign;
    }
    text[0] = '\0';
    if (hours != 0) {
        // From 100 hours on the text stays at 99h59', which keeps the hours to two digits.
        if (hours >= kMaxHours + 1) {
            hours = kMaxHours;
            minutes = kMaxMinutes;
        }
        append(text, "% 2.0f", hours);
        appendChar(text, 'h');
        append(text, "%02.0f", minutes);
        appendChar(text, '\'');
    } else {
        append(text, "% 2.0f", minutes);
        appendChar(text, '\'');
        append(text, "%02.0f", seconds);
        appendChar(text, '"');
    }
    return KTX_SUCCESS;
}

KtxStatus fe_DateToFloat(const uint8_t* date, double* out)
{
    *out = packed3(date);
    return KTX_SUCCESS;
}

KtxStatus fe_TimeToFloat(const uint8_t* time, double* out)
{
    *out = packed3(time);
    return KTX_SUCCESS;
}

KtxStatus fe_FloatToDate(double packed, uint8_t* date)
{
    unpack3(packed, date);
    return KTX_SUCCESS;
}

KtxStatus fe_FloatToTime(double packed, uint8_t* time)
{
    unpack3(packed, time);
    return KTX_SUCCESS;
}

KtxStatus fe_DateTimeToMetaDateTime(const uint8_t* date, const uint8_t* time, uint32_t* seconds)
{
    *seconds = 0;
    ut_date2time(0, static_cast<PackedDate>(packed3(date)), static_cast<PackedTime>(packed3(time)), seconds);
    return KTX_SUCCESS;
}

KtxStatus fe_MetaDateTimeToDateTime(uint32_t seconds, uint8_t* date, uint8_t* time)
{
    PackedDate d = 0;
    PackedTime t = 0;
    ut_time2date(seconds, &d, &t, 0);
    unpack3(d, date);
    unpack3(t, time);
    return KTX_SUCCESS;
}

// Both times are taken as being on the same day: 1000 (00:10:00) less 235000 gives 600 - 85800 =
// -85200 seconds.
int32_t fe_SubtractTime(double a, double b)
{
    auto seconds = [](double packed) {
        const double hours = std::floor(packed / 10000.0);
        const double minutes = std::floor((packed - hours * 10000.0) / 100.0);
        const double secs = std::floor(packed - hours * 10000.0 - minutes * 100.0);
        return hours * 3600.0 + minutes * 60.0 + secs;
    };
    return static_cast<int32_t>(seconds(a) - seconds(b));
}

// 3725 seconds are 1 hour, 2 minutes and 5 seconds and give 10205. Division truncates towards
// zero, so -3725 gives -10205.
double fe_ConvertSecsInTimeFormat(int32_t seconds)
{
    const int32_t hours = seconds / 3600;
    const int32_t minutes = seconds % 3600 / 60;
    return hours * 10000.0 + minutes * 100.0 + seconds % 60;
}

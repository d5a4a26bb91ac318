// Text utilities: counted texts, latitude and longitude, title case and
// numbers.
#include "frontend/core/fe_utils.h"

#include "chart/chart_status.h"
#include "chart/xp/xp_utils.h"
#include "platform/ut.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Degrees right-aligned in `width`, the degree sign, minutes in 6 with 3
// decimals, a blank and the hemisphere letter.
KtxStatus formatAngle(char* text, double angle, const char* degreeFormat, char positive, char negative)
{
    const double degrees = std::trunc(angle);
    const double minutes = (angle - degrees) * 60.0;
    // Both parts are tested because a small negative angle loses its sign in the degrees: -0.5
    // gives degrees of -0.0, which is not below 0, and minutes of -30.
    const bool south = degrees < 0 || minutes < 0;
    char part[32];
    ut_sprintf(part, degreeFormat, std::fabs(degrees));
    std::strcpy(text, part);
    const size_t n = std::strlen(text);
    text[n] = FE_DEGREE_SIGN;
    text[n + 1] = '\0';
    ut_sprintf(part, "% 6.3f", std::fabs(minutes));
    std::strcat(text, part);
    const size_t m = std::strlen(text);
    text[m] = ' ';
    text[m + 1] = south ? negative : positive;
    text[m + 2] = '\0';
    return KTX_SUCCESS;
}

// Reads fixed columns: the degrees, one character skipped for the degree sign, six for the
// minutes, a blank and the hemisphere letter. For a latitude the minutes start at index 3 and the
// letter is at 2 + 8 = 10, so the text must reach that far.
KtxStatus unformatAngle(const char* text, int degreeChars, char negative, double* out)
{
    char degrees[4] = {};
    std::memcpy(degrees, text, static_cast<size_t>(degreeChars));
    char minutes[7] = {};
    std::memcpy(minutes, text + degreeChars + 1, 6);
    // The fields are right-aligned: their leading blanks are skipped.
    auto number = [](const char* field) {
        while (*field == ' ') {
            ++field;
        }
        return ut_atof(field);
    };
    double value = number(degrees) + number(minutes) / 60.0;
    // Only the negative letter is compared; another character there leaves the value positive.
    // Degrees 12, minutes 30.000 and S give -12.5.
    if (text[degreeChars + 8] == negative) {
        value = -value;
    }
    *out = value;
    return KTX_SUCCESS;
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
char lower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

KtxStatus fe_NullEndedString(const uint8_t* text, char* buffer, int32_t size)
{
    // The chart engine's copy of a counted text refuses the same way.
    static_assert(XP_ERR_STRING_TOO_LONG == FE_ERR_TEXT_TOO_LONG);
    return xp_NullEndedString(text, buffer, size);
}

KtxStatus fe_FormatLatitude(char* text, double latitude) { return formatAngle(text, latitude, "% 2.0f", 'N', 'S'); }

KtxStatus fe_FormatLongitude(char* text, double longitude)
{
    return formatAngle(text, longitude, "% 3.0f", 'E', 'W');
}

KtxStatus fe_UnformatLatitude(const char* text, double* latitude) { return unformatAngle(text, 2, 'S', latitude); }

KtxStatus fe_UnformatLongitude(const char* text, double* longitude)
{
    return unformatAngle(text, 3, 'W', longitude);
}

// Leaves the first letter and those after a hyphen, a blank or an apostrophe as they are and
// lowers the rest: COTE D'AZUR becomes Cote d'Azur. Returns the length.
int32_t fe_ConvertToLowerString(char* text, char* buffer)
{
    // The text may be converted in place; copying a string onto itself with strcpy is undefined,
    // so that case skips the copy.
    if (buffer != text) {
        std::strcpy(buffer, text);
    }
    const int32_t length = static_cast<int32_t>(std::strlen(buffer));
    for (int32_t i = 1; i < length; ++i) {
        const char before = buffer[i - 1];
        if (buffer[i] == '\'') {
            // The letter before an apostrophe is lowered, the one after it kept.
            buffer[i - 1] = lower(before);
        } else if (before != '-' && before != ' ' && before != '\'') {
            buffer[i] = lower(buffer[i]);
        }
    }
    return length;
}

// Unlike fe_ConvertToLowerString, this one raises a small first letter and does not treat the
// apostrophe as a separator: L'AQUILA becomes L'aquila.
int32_t fe_ConverttoLowerString(const FeTextRecord* record, char* buffer)
{
    std::strcpy(buffer, record->text);
    const int32_t length = static_cast<int32_t>(std::strlen(buffer));
    if (length > 0 && buffer[0] >= 'a' && buffer[0] <= 'z') {
        buffer[0] = static_cast<char>(buffer[0] - 'a' + 'A');
    }
    for (int32_t i = 1; i < length; ++i) {
        if (buffer[i - 1] != '-' && buffer[i - 1] != ' ') {
            buffer[i] = lower(buffer[i]);
        }
    }
    return length;
}

// Scales the value to a whole number and splits it again by division. With 2.75, one decimal and
// rounding, 27.5 + 0.5 gives 28, so the parts are 2 and 8; without rounding they are 2 and 7.
KtxStatus fe_ExtractIntDecVals(double value, int32_t decimals, uint32_t* integer, uint32_t* decimal, int32_t round)
{
    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    if (round) {
        scaled += 0.5;
    }
    // Values outside the unsigned range are held at its ends.
    const uint32_t whole = scaled <= 0.0 ? 0u : scaled >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(scaled);
    // A negative count of decimals makes the scale less than 1 and the divisor 0; the whole number
    // then goes out undivided.
    const uint32_t divisor = static_cast<uint32_t>(scale);
    *integer = divisor ? whole / divisor : whole;
    *decimal = divisor ? whole % divisor : 0;
    return KTX_SUCCESS;
}

KtxStatus fe_ConvFloatToString(double value, int32_t decimals, char* text, int32_t round)
{
    text[0] = '\0';
    // The sign is written first and taken off, because fe_ExtractIntDecVals holds negative values
    // at 0.
    if (value < 0) {
        std::strcpy(text, "-");
        value = -value;
    }
    uint32_t integer = 0, decimal = 0;
    fe_ExtractIntDecVals(value, decimals, &integer, &decimal, round);
    char part[16];
    std::snprintf(part, sizeof part, "%u", integer);
    std::strcat(text, part);
    if (decimal != 0) {
        std::snprintf(part, sizeof part, ".%u", decimal);
        std::strcat(text, part);
    }
    return KTX_SUCCESS;
}

double fe_CelsiusFahrenheit(double value, int32_t toFahrenheit)
{
    return toFahrenheit ? value * 180.0 / 100.0 + 32.0 : (value - 32.0) * 100.0 / 180.0;
}

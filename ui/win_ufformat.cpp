// The update field's formats: a value turned into at most 15 characters,
// or into the dashes of its format.
#include "ui/win_updfield.h"

#include "ui/cl_lang.h"
#include "ui/win_boundedtext.h"
#include "ui/win_control.h"

#include "platform/ut.h"
#include "platform/ut_date.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Result of format(), which win_UFFormatValue turns into a text and a status. It keeps the choice
// of dashes apart from the status reported, since an invalid date shows dashes without counting as
// bounded.
enum class Outcome {
    Shown,
    ShownBounded,   // shown with a part clamped (format 13)
    Dashes,         // out of range: dashes and WIN_BOUNDED
    DashesQuiet,    // an invalid date: dashes and success
};

// The text being built; what passes the capacity is cut.
class Builder : public WinBoundedText<63> {
public:
    // The pad fills numbers written by number(); zeroNumber() ignores it, for parts such as
    // minutes that need their leading zero under either fill.
    explicit Builder(char pad) : pad_(pad) {}

    // One number with the toolkit's formatter. A value it cannot write
    // (not finite) fails the text.
    void number(double value, int width, int precision) { numberWith(pad_, value, width, precision); }
    void zeroNumber(double value, int width, int precision) { numberWith('0', value, width, precision); }

    bool failed() const { return failed_; }

private:
    void numberWith(char fill, double value, int width, int precision)
    {
        // Roomy because the width is no upper limit: a large finite double can have 309 digits
        // before the point.
        char scratch[512];
        const int n = win_FormatNumber(scratch, fill, value, width, precision);
        if (n <= 0) {
            // Stays set for the life of the builder, so one unwritable part spoils the whole text.
            // The formats don't test for it; win_UFFormatValue does so once at the end.
            failed_ = true;
            return;
        }
        put(scratch, static_cast<size_t>(n));
    }

    char pad_;
    bool failed_ = false;
};

// Besides answering whether the value was out of range, this bounds it in place. Some callers give
// up with dashes, while timeOfDay and dateWithMonthName go on with the bounded value.
bool bounded(int32_t width, int32_t decimals, int32_t isSigned, double* value)
{
    return win_BoundNumericValue(width, decimals, isSigned, value) == WIN_BOUNDED;
}

// Digits with a sign position, at most ten characters.
int32_t signedWidth(int32_t length) { return std::min(length + 1, 10); }

// The language string base + n, null when there is none.
const uint8_t* langString(int32_t base, int64_t n)
{
    // Added in 64 bits, because base and n may both be near the 32-bit limits; the sum is narrowed
    // only after the range test.
    const int64_t code = int64_t{base} + n;
    if (code < std::numeric_limits<int32_t>::min() || code > std::numeric_limits<int32_t>::max()) {
        return nullptr;
    }
    return cl_GetLangString(static_cast<int32_t>(code));
}

// Byte 0 is the length and the characters follow it, so the text is copied by count and not up to
// a terminator.
void putCounted(Builder& b, const uint8_t* counted, size_t most)
{
    b.put(reinterpret_cast<const char*>(counted + 1), std::min<size_t>(counted[0], most));
}

// Below 100 with one decimal, else without.
void oneDecimalBelow100(Builder& b, double v)
{
    // Negative values also count as below 100 and get the decimal.
    if (v < 100.0) {
        b.number(v, 2, 1);
    } else {
        b.number(v, 3, 0);
    }
}

Outcome degreesMinutes(Builder& b, double value, int32_t degreeDigits, char positive, char negative)
{
    // The sign is set aside and returns as the hemisphere letter: -12.5 is worked out as 12
    // degrees 30.000 minutes. Taking the floor of the signed value would give -13 instead.
    const double magnitude = std::fabs(value);
    const double whole = std::floor(magnitude);
    double degrees = 0.0, minutes = 0.0;
    // Rounding comes before the bounds, so the tests apply to the very degrees and minutes that
    // are printed.
    win_RoundsDegMin(whole, (magnitude - whole) * 60.0, 3, &degrees, &minutes);
    const bool degreesBounded = bounded(degreeDigits, 0, 0, &degrees);
    if (bounded(6, 3, 0, &minutes) || degreesBounded) {
        return Outcome::Dashes;
    }
    b.number(degrees, degreeDigits, 0);
    b.put(WIN_DEGREE_SIGN);
    b.zeroNumber(minutes, 6, 3);
    // Two degree digits, the degree sign and six characters of minutes make 9 for a latitude; the
    // filling keeps the apostrophe and the letter in their cells.
    b.padTo(static_cast<size_t>(degreeDigits) + 7, '0');
    b.put('\'');
    b.put(value < 0.0 ? negative : positive);
    return Outcome::Shown;
}

Outcome fraction(Builder& b, double value)
{
    struct Named {
        double value;
        const char* text;
    };
    static constexpr Named kFractions[] = {
        {1.0 / 2, "1/2"}, {1.0 / 4, "1/4"}, {1.0 / 8, "1/8"}, {1.0 / 16, "1/16"}, {1.0 / 32, "1/32"}};
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const Named& f : kFractions) {
        // Accepts the neighbouring double on either side, so a fraction that is off by the last
        // bit still finds its name.
        if (value >= std::nextafter(f.value, -kInfinity) && value <= std::nextafter(f.value, kInfinity)) {
            b.put(f.text, std::strlen(f.text));
            return Outcome::Shown;
        }
    }
    if (value <= 1.0 / 64) {
        b.put("1/64", 4);
        return Outcome::Shown;
    }
    // What matches no named fraction loses its decimals, 2.5 becoming 2. NaN fails every
    // comparison above and arrives here, where the formatter's failure leads to dashes.
    b.number(std::trunc(value), 0, 0);
    return Outcome::Shown;
}

Outcome duration(Builder& b, double value)
{
    // Hours above 98 and negative parts are no duration.
    if (!(value >= 0.0 && value < 990000.0)) {
        // The range is tested in the negative so that NaN, for which both comparisons are false,
        // ends here too and never reaches the integer conversion.
        return Outcome::Dashes;
    }
    // The decimal digits read as hhmmss: 123456 is 12 hours, 34 minutes and 56 seconds.
    const int64_t whole = static_cast<int64_t>(value);
    const int64_t hours = whole / 10000, minutes = whole / 100 % 100, seconds = whole % 100;
    // A value such as 1275 would be 12 minutes and 75 seconds, which is no time.
    if (minutes > 59 || seconds > 59) {
        return Outcome::Dashes;
    }
    // Two parts are shown, the larger ones: 13456 gives hours and minutes, 1 and 34, while 3456
    // gives minutes and seconds, 34 and 56.
    if (hours > 0) {
        b.number(static_cast<double>(hours), 2, 0);
        b.put(' ');
        b.zeroNumber(static_cast<double>(minutes), 2, 0);
    } else {
        b.number(static_cast<double>(minutes), 2, 0);
        b.put(' ');
        b.zeroNumber(static_cast<double>(seconds), 2, 0);
    }
    return Outcome::Shown;
}

Outcome dateWithMonthName(Builder& b, int32_t value, int32_t langBase)
{
    // The digits read as ddmmyy: 70324 / 100 is 703, whose last two digits give month 3. Zero and
    // negative values yield no month from 1 to 12 and end in dashes.
    const int32_t month = value / 100 % 100;
    if (month < 1 || month > 12) {
        return Outcome::Dashes;
    }
    // The base is the code of January's name, and the other months follow it in order.
    const uint8_t* name = langString(langBase, month - 1);
    if (!name) {
        return Outcome::Dashes;
    }
    double day = value / 10000;
    // Keeps the day to two digits; the answer is ignored, so a bounded day still counts as Shown.
    bounded(2, 0, 0, &day);
    b.number(day, 2, 0);
    b.put(' ');
    // A name shorter than three characters is not padded, so the year then moves left.
    putCounted(b, name, 3);
    b.put(' ');
    b.zeroNumber(value % 100, 2, 0);
    return Outcome::Shown;
}

Outcome timeOfDay(Builder& b, double value)
{
    // From 123456 the hours are 12 and the minutes trunc(3456 / 100) = 34; the seconds are
    // dropped.
    double hours = std::trunc(value / 10000.0);
    double minutes = std::trunc((value - hours * 10000.0) / 100.0);
    // Both parts are bounded in statements of their own. Inside the final condition, a bounded
    // hour would short-circuit the test and leave the minutes unbounded.
    const bool hoursBounded = bounded(2, 0, 0, &hours);
    const bool minutesBounded = bounded(2, 0, 0, &minutes);
    b.number(hours, 2, 0);
    b.put(':');
    b.zeroNumber(minutes, 2, 0);
    return hoursBounded || minutesBounded ? Outcome::ShownBounded : Outcome::Shown;
}

Outcome numericDate(Builder& b, int32_t value, bool monthFirst)
{
    char digits[512];
    const int n = ut_sprintf(digits, "%06.0", value);
    // The date is checked before anything is put into the builder. A failure gives dashes with
    // success, unlike the named-month format, which reports a bad month as bounded.
    if (n <= 0 || ut_ValidDate(digits, 1) != 1) {
        return Outcome::DashesQuiet;
    }
    const int32_t day = value / 10000, month = value / 100 % 100;
    // 311224 becomes 31/12/24, or 12/31/24 with the month first. Day and month take the field's
    // own fill; the year is always zero-filled.
    b.number(monthFirst ? month : day, 2, 0);
    b.put('/');
    b.number(monthFirst ? day : month, 2, 0);
    b.put('/');
    b.zeroNumber(value % 100, 2, 0);
    return Outcome::Shown;
}

Outcome signedBySize(Builder& b, double v)
{
    struct Form {
        int width;
        int precision;
    };
    // Stands for values from -100 down, which match no branch below.
    Form form{4, 0};
    // Tested from the largest down, so the first match decides. The width includes sign and point:
    // 5.3 takes 3 characters with one decimal, -5.3 takes 4, and -45 takes 3 without decimals.
    if (v >= 10000) {
        form = {5, 0};
    } else if (v >= 1000) {
        form = {4, 0};
    } else if (v >= 100) {
        form = {3, 0};
    } else if (v >= 10) {
        form = {2, 0};
    } else if (v >= 0) {
        form = {3, 1};
    } else if (v > -10) {
        form = {4, 1};
    } else if (v > -100) {
        form = {3, 0};
    }
    b.number(v, form.width, form.precision);
    return Outcome::Shown;
}

// Expects a bare code below WIN_UF_FORMATS, with the fill bits removed; the caller sees to both.
// What it puts into the builder counts only if the outcome is one of the Shown pair.
Outcome format(int32_t code, const UpdFieldControl* f, const WinValue& value, Builder& b)
{
    const int32_t length = f->length, decimals = f->decimals;
    // The formats that carry an integer replace this with value.integer, and the string format
    // uses value.text.
    double v = value.number;
    switch (code) {
    case WIN_UF_INTEGER:
    case WIN_UF_INTEGER + 1:
        v = value.integer;
        // The bound allows one position more than the length for the sign, while the number is
        // still written to the plain length.
        if (bounded(signedWidth(length), 0, 1, &v)) {
            return Outcome::Dashes;
        }
        b.number(v, length, 0);
        return Outcome::Shown;
    case WIN_UF_SIGNED:
        if (bounded(signedWidth(length), decimals, 1, &v)) {
            return Outcome::Dashes;
        }
        b.number(v, length, decimals);
        return Outcome::Shown;
    case WIN_UF_AUTO_DECIMALS: {
        const int32_t digits = std::min(length, 9);
        if (bounded(digits, 0, 0, &v)) {
            return Outcome::Dashes;
        }
        int precision = 0;
        // Small values use the spare room for decimals: with four digits, 5.25 gets two, 42 gets
        // one and 420 none. With three digits, 5.2 gets one and 42 none.
        if (v < 10 && digits > 3) {
            precision = 2;
        } else if ((v < 10 && digits == 3) || (v < 100 && digits > 3)) {
            precision = 1;
        }
        b.number(v, digits, precision);
        return Outcome::Shown;
    }
    case WIN_UF_ANGLE:
    case WIN_UF_ANGLE_2: {
        // Rounded before the test, so 360.4 shows as 360 while 360.5 becomes 361 and gives dashes.
        // NaN passes both comparisons and is caught later by the formatter's failure.
        const double rounded = std::round(v);
        if (rounded < 0 || rounded > 360) {
            return Outcome::Dashes;
        }
        b.number(rounded, 3, 0);
        b.put(WIN_DEGREE_SIGN);
        return Outcome::Shown;
    }
    case WIN_UF_LATITUDE:
        return degreesMinutes(b, v, 2, 'N', 'S');
    case WIN_UF_LONGITUDE:
        return degreesMinutes(b, v, 3, 'E', 'W');
    case WIN_UF_FRACTION:
        return fraction(b, v);
    case WIN_UF_STRING:
        // A null string gives an empty text and success, not dashes.
        if (value.text) {
            b.put(value.text, strnlen(value.text, WIN_UF_TEXT_CHARS));
        }
        return Outcome::Shown;
    case WIN_UF_UP_TO_999:
        if (bounded(3, 0, 0, &v)) {
            return Outcome::Dashes;
        }
        oneDecimalBelow100(b, v);
        return Outcome::Shown;
    case WIN_UF_DURATION:
        return duration(b, v);
    case WIN_UF_DATE_MONTH_NAME:
        return dateWithMonthName(b, value.integer, f->langBase);
    case WIN_UF_TIME:
        return timeOfDay(b, v);
    case WIN_UF_TWO_DIGITS:
    case WIN_UF_TWO_DIGITS + 1:
        v = value.integer;
        if (bounded(2, 0, 0, &v)) {
            return Outcome::Dashes;
        }
        b.number(v, 2, 0);
        return Outcome::Shown;
    case WIN_UF_LANG_ABBREVIATION:
    case WIN_UF_LANG_STRING: {
        const uint8_t* s = langString(f->langBase, value.integer);
        // The abbreviation is cut to three characters, but a full string that doesn't fit is
        // replaced by dashes instead of being shown in part.
        if (!s || (code == WIN_UF_LANG_STRING && s[0] > WIN_UF_TEXT_CHARS)) {
            return Outcome::Dashes;
        }
        putCounted(b, s, code == WIN_UF_LANG_ABBREVIATION ? 3 : WIN_UF_TEXT_CHARS);
        return Outcome::Shown;
    }
    case WIN_UF_UP_TO_9999:
        if (bounded(4, 0, 0, &v)) {
            return Outcome::Dashes;
        }
        oneDecimalBelow100(b, v);
        return Outcome::Shown;
    case WIN_UF_SIGNED_999:
        // Four positions with one for the sign, which leaves three digits.
        if (bounded(4, 0, 1, &v)) {
            return Outcome::Dashes;
        }
        oneDecimalBelow100(b, v);
        return Outcome::Shown;
    case WIN_UF_PERCENTAGE:
        v = value.integer;
        if (bounded(3, 0, 0, &v) || v > 100) {
            return Outcome::Dashes;
        }
        b.number(v, 3, 0);
        return Outcome::Shown;
    case WIN_UF_EAST_WEST: {
        const double magnitude = std::fabs(v);
        // Negated so that NaN is refused as well.
        if (!(magnitude <= 180)) {
            return Outcome::Dashes;
        }
        // One decimal up to 9.999 and none above: 9.5 keeps its decimal, 10 has none. Zero counts
        // as east.
        b.number(magnitude, 3, magnitude > 9.999 ? 0 : 1);
        b.put(v >= 0 ? 'E' : 'W');
        return Outcome::Shown;
    }
    case WIN_UF_FOUR_DIGITS:
        if (bounded(4, 0, 0, &v)) {
            return Outcome::Dashes;
        }
        b.number(v, 4, 0);
        return Outcome::Shown;
    case WIN_UF_SIGNED_BY_SIZE:
        if (bounded(signedWidth(length), 0, 1, &v)) {
            return Outcome::Dashes;
        }
        return signedBySize(b, v);
    case WIN_UF_SIGNED_ANGLE: {
        const double rounded = std::round(v);
        if (rounded < -180 || rounded > 180) {
            return Outcome::Dashes;
        }
        // A negative angle gets a fourth position for its minus sign.
        b.number(rounded, rounded >= 0 ? 3 : 4, 0);
        b.put(WIN_DEGREE_SIGN);
        return Outcome::Shown;
    }
    case WIN_UF_DATE_DMY:
        return numericDate(b, value.integer, false);
    default:
        // The month-first date is the code left for the default, as the caller has already refused
        // codes from WIN_UF_FORMATS up.
        return numericDate(b, value.integer, true);
    }
}

// Cuts to the capacity and adds the terminator, for which the target needs one byte more than
// WIN_UF_TEXT_CHARS.
void store(const char* from, size_t n, char text[WIN_UF_TEXT_CHARS + 1])
{
    n = std::min<size_t>(n, WIN_UF_TEXT_CHARS);
    std::memcpy(text, from, n);
    text[n] = '\0';
}

} // namespace

KtxStatus win_UFBadValueText(const UpdFieldControl* field, char text[WIN_UF_TEXT_CHARS + 1])
{
    const int32_t code = field->format & WIN_UF_CODE_MASK;
    const char* fixed = nullptr;
    switch (code) {
    case WIN_UF_LATITUDE:
        // Matches the layout degreesMinutes writes, cell for cell, so the field keeps its shape
        // when the value goes bad.
        fixed = "--\x7F--.---'-";
        break;
    case WIN_UF_LONGITUDE:
        fixed = "---\x7F--.---'-";
        break;
    case WIN_UF_DURATION:
        fixed = "-- --";
        break;
    case WIN_UF_DATE_MONTH_NAME:
        fixed = "-- --- --";
        break;
    case WIN_UF_TIME:
        fixed = "--:--";
        break;
    case WIN_UF_EAST_WEST:
        fixed = "-.--";
        break;
    case WIN_UF_DATE_DMY:
    case WIN_UF_DATE_MDY:
        fixed = "--/--/--";
        break;
    default:
        // A known code without a fixed pattern goes on to the dashes by length; an unknown one
        // returns with the text untouched.
        if (code >= WIN_UF_FORMATS) {
            return WIN_ERR_FORMAT;
        }
        break;
    }
    if (fixed) {
        store(fixed, std::strlen(fixed), text);
        return KTX_SUCCESS;
    }
    // As many dashes as the field's length, a point before the decimals.
    const int32_t n = std::clamp(field->length, 0, WIN_UF_TEXT_CHARS);
    // At most n - 2, so that a dash remains before the point: length 6 with 2 decimals gives three
    // dashes, the point and two dashes. Lengths 0 and 1 make d negative, and no point is written.
    const int32_t d = std::min({field->decimals, n - 2, 18});
    std::memset(text, '-', static_cast<size_t>(n));
    if (d > 0) {
        text[n - d - 1] = '.';
    }
    text[n] = '\0';
    return KTX_SUCCESS;
}

KtxStatus win_UFFormatValue(const UpdFieldControl* field, const WinValue& value, char text[WIN_UF_TEXT_CHARS + 1])
{
    const int32_t code = field->format & WIN_UF_CODE_MASK;
    // Must come before format(), whose default would treat an unknown code as a date.
    if (code >= WIN_UF_FORMATS) {
        return WIN_ERR_FORMAT;
    }
    Builder b((field->format & WIN_UF_FILL_MASK) == WIN_UF_ZERO_FILL ? '0' : ' ');
    Outcome outcome = format(code, field, value, b);
    // Overrides whatever the format answered, so a partly built text is never stored.
    if (b.failed()) {
        outcome = Outcome::Dashes;
    }
    switch (outcome) {
    case Outcome::Shown:
    case Outcome::ShownBounded:
        store(b.data(), b.length(), text);
        return outcome == Outcome::Shown ? KTX_SUCCESS : WIN_BOUNDED;
    case Outcome::Dashes:
        // The status can be ignored: the one error it returns is for an unknown code, already
        // excluded above.
        win_UFBadValueText(field, text);
        return WIN_BOUNDED;
    default:
        win_UFBadValueText(field, text);
        return KTX_SUCCESS;
    }
}

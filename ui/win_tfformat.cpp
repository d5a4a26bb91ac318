// The text field's texts for values (SetTextFromVal), by field type.
#include "ui/win_textfield.h"

#include "ui/cl_lang.h"
#include "ui/win_boundedtext.h"
#include "ui/win_control.h"
#include "ui/win_updfield.h"

#include "platform/ut.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The field's text being built; what passes the field is cut.
class FieldText : public WinBoundedText<WIN_TF_TEXT_CHARS> {
public:
    // A number through the toolkit's formatter, zero-filled to width. The
    // formatter takes one width digit: a wider field is zero-filled here.
    void number(double value, int32_t width, int32_t precision)
    {
        char digits[512];
        const int n = win_FormatNumber(digits, '0', value, width, precision);
        if (n <= 0) {
            return;
        }
        for (int i = n; i < width; ++i) {
            put('0');
        }
        put(digits, static_cast<size_t>(n));
    }
    void copyTo(char text[WIN_TF_TEXT_CHARS + 1]) const
    {
        std::memcpy(text, text_, WIN_TF_TEXT_CHARS + 1);
    }
};

// A part of a date or time: whole, and within 0..99 so that it takes two cells.
double twoDigits(double v)
{
    if (!(v > 0.0)) {
        return 0.0;
    }
    return std::min(std::trunc(v), 99.0);
}

void numeric(FieldText& out, const TextFieldControl* field, double value)
{
    if (std::isnan(value)) {
        value = 0.0;
    }
    win_BoundNumericValue(field->length, field->decimals, 0, &value);
    out.number(value, field->length, field->decimals);
}

// Degrees and minutes to thousandths of a minute, within the hemisphere's 90
// or 180 degrees.
void degreesMinutes(FieldText& out, double value, int32_t degreeDigits, double most, char positive, char negative)
{
    if (std::isnan(value)) {
        value = 0.0;
    }
    value = std::clamp(value, -most, most);
    const double whole = std::trunc(value);
    const double minutes = (value - whole) * 60.0;
    double degrees = 0.0, rounded = 0.0;
    win_RoundsDegMin(whole, minutes, 3, &degrees, &rounded);
    out.number(degrees, degreeDigits, 0);
    out.put(WIN_DEGREE_SIGN);
    out.number(rounded, 6, 3);
    out.padTo(static_cast<size_t>(degreeDigits) + 7, '0');
    out.put('\'');
    out.put(whole < 0.0 || minutes < 0.0 ? negative : positive);
}

void halfHours(FieldText& out, double value)
{
    if (std::isnan(value)) {
        value = 0.0;
    }
    out.number(twoDigits(value / 10000.0), 2, 0);
    out.put(':');
    out.number(twoDigits(std::fmod(value, 10000.0) / 100.0), 2, 0);
}

// The first three characters of the month's name, spaces where the name is
// shorter; dashes for a month outside 1..12 or a name the table lacks.
void monthName(FieldText& out, int32_t monthCode, int32_t month)
{
    const uint8_t* name = month >= 1 && month <= 12 ? cl_GetLangString(monthCode + month - 1) : nullptr;
    for (int i = 0; i < 3; ++i) {
        if (!name) {
            out.put('-');
        } else {
            out.put(i < name[0] ? static_cast<char>(name[1 + i]) : ' ');
        }
    }
}

void date(FieldText& out, const TextFieldControl* field, int32_t value)
{
    value = std::clamp(value, 0, 999999);
    const int32_t day = value / 10000, month = value / 100 % 100, year = value % 100;
    const bool names = field->monthCode > 0;
    const char separator = names ? ' ' : '/';
    out.number(day, 2, 0);
    out.put(separator);
    if (names) {
        monthName(out, field->monthCode, month);
    } else {
        out.number(month, 2, 0);
    }
    out.put(separator);
    out.number(year, 2, 0);
}

void minutesSeconds(FieldText& out, double value)
{
    if (std::isnan(value)) {
        value = 0.0;
    }
    out.number(twoDigits(std::fmod(value, 10000.0) / 100.0), 2, 0);
    out.put('\'');
    out.number(twoDigits(std::fmod(value, 100.0)), 2, 0);
    out.put('"');
}

} // namespace

KtxStatus win_TFFormatValue(const TextFieldControl* field, const WinValue& value, char text[WIN_TF_TEXT_CHARS + 1])
{
    FieldText out;
    switch (field->type) {
    case WIN_TF_INTEGER:
        numeric(out, field, value.integer);
        break;
    case WIN_TF_NAME:
        if (value.text) {
            out.put(value.text, strnlen(value.text, WIN_TF_TEXT_CHARS));
        }
        break;
    case WIN_TF_LATITUDE:
        degreesMinutes(out, value.number, 2, 90.0, 'N', 'S');
        break;
    case WIN_TF_LONGITUDE:
        degreesMinutes(out, value.number, 3, 180.0, 'E', 'W');
        break;
    case WIN_TF_BEARING:
    case WIN_TF_DECIMAL:
    case WIN_TF_DECIMAL_2:
        numeric(out, field, value.number);
        break;
    case WIN_TF_HALF_HOURS:
        halfHours(out, value.number);
        break;
    case WIN_TF_DATE:
        date(out, field, value.integer);
        break;
    case WIN_TF_MIN_SEC:
        minutesSeconds(out, value.number);
        break;
    default:
        return WIN_ERR_FORMAT;
    }
    out.copyTo(text);
    return KTX_SUCCESS;
}

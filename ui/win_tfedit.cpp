// Editing in a text field: the cursor's ring of editable cells and the
// turning of the character under it, by field type.
#include "ui/win_textfield.h"

#include "ui/cl_lang.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// ---- Cells ----

bool monthNames(const TextFieldControl* field) { return field->type == WIN_TF_DATE && field->monthCode > 0; }

// Position of the decimal point, -1 without decimals.
int32_t decimalPoint(const TextFieldControl* field)
{
    // With length 6 and decimals 2 the point is cell 3: cells 0 to 2 hold the whole part, 4 and 5
    // the decimals.
    return field->decimals > 0 ? field->length - field->decimals - 1 : -1;
}

// Number of cells the cursor walks round. The fixed layouts have their own count, independent of
// the field's length; the others use the length, which may be zero, so win_TFMoveCursor tests the
// result before dividing by it.
int32_t ringOf(const TextFieldControl* field)
{
    switch (field->type) {
    case WIN_TF_LATITUDE:
        return 11;
    case WIN_TF_LONGITUDE:
        return 12;
    case WIN_TF_DATE:
        return monthNames(field) ? 9 : 8;
    case WIN_TF_MIN_SEC:
        return 6;
    default:
        return field->length;
    }
}

// Cells the cursor steps over and the turn leaves alone. Without decimals decimalPoint gives -1,
// which matches no cell of a plain number or name.
bool isSeparator(const TextFieldControl* field, int32_t p)
{
    switch (field->type) {
    case WIN_TF_LATITUDE:
        return p == 2 || p == 5 || p == 9;
    case WIN_TF_LONGITUDE:
        return p == 3 || p == 6 || p == 10;
    case WIN_TF_DATE:
        return monthNames(field) ? p == 2 || p == 6 : p == 2 || p == 5;
    case WIN_TF_HALF_HOURS:
        return p == 2;
    case WIN_TF_MIN_SEC:
        return p == 2 || p == 5;
    default:
        return p == decimalPoint(field);
    }
}

// The remainder of a negative number is negative in C++, hence the second addition: -1 in a ring
// of 8 gives -1, then 7. The ring must not be zero.
int32_t wrap(int32_t p, int32_t ring) { return ((p % ring) + ring) % ring; }

// ---- Digits ----

int32_t digitAt(const char* text, int32_t p)
{
    // A blank, dash or other non-digit counts as 0, so a partly filled text can still be turned.
    const char c = text[p];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

char digitChar(int64_t digit) { return static_cast<char>('0' + digit); }

int64_t readNumber(const char* text, int32_t from, int32_t count)
{
    int64_t v = 0;
    for (int32_t i = 0; i < count; ++i) {
        v = v * 10 + digitAt(text, from + i);
    }
    return v;
}

// Fills from the right with leading zeros: 7 in two cells gives 07. Digits of v beyond count are
// dropped, and v must not be negative, or digitChar would leave the digits.
void writeNumber(char* text, int32_t from, int32_t count, int64_t v)
{
    for (int32_t i = count - 1; i >= 0; --i) {
        text[from + i] = digitChar(v % 10);
        v /= 10;
    }
}

// Whole-number arithmetic keeps the weights exact; k may go up to 18 before an int64_t overflows.
int64_t power10(int32_t k)
{
    int64_t p = 1;
    for (int32_t i = 0; i < k; ++i) {
        p *= 10;
    }
    return p;
}

// A limit as a whole number, saturated where the double does not fit.
int64_t whole(double v)
{
    // Below 2 to the power 53, so the bound itself is exact as a double. Converting a double
    // outside the integer's range is undefined, which the clamp prevents; NaN would pass through
    // the clamp and is taken out first.
    constexpr double kMost = 9.0e15;
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<int64_t>(std::clamp(v, -kMost, kMost));
}

// The decimal digits of a limit as a whole number of d digits; the small
// addition keeps a product such as 10 x 999.9 from coming out just below 9999.
int64_t fractionDigits(double v, int32_t d)
{
    // For 12.75 and d = 2 this is 1275 - 1200 = 75. The nudge follows the sign of the digits, so a
    // negative limit is also pushed away from zero before truncation.
    const double scale = std::pow(10.0, d);
    const double digits = scale * v - scale * static_cast<double>(whole(v));
    return whole(digits + std::copysign(1e-7, digits));
}

// Digit k (0 = units) of v turned one step, again and again (at most ten
// times) until v lies within [lo, hi]; v unchanged when no step gets there.
int64_t turnDigit(int64_t v, int32_t k, bool up, int64_t lo, int64_t hi)
{
    // Example: 29 with k = 1, up, within 1 to 31 passes 39, 49 and so on to 99, all too large, and
    // stops at 09. The tenth step arrives back at v.
    const int64_t p = power10(k);
    int64_t t = v;
    for (int i = 0; i < 10; ++i) {
        const int64_t digit = t / p % 10;
        const int64_t next = up ? (digit + 1) % 10 : (digit + 9) % 10;
        // Replaces digit k alone; going from 9 to 0 carries nothing into the next digit.
        t += (next - digit) * p;
        if (t >= lo && t <= hi) {
            return t;
        }
    }
    return v;
}

// Turns the cell at p of the number written in cells from..from+count-1
// within [lo, hi]; only that cell is written back.
void turnCell(char* text, int32_t from, int32_t count, int32_t p, bool up, int64_t lo, int64_t hi)
{
    // Distance of the cell from the last one of its number: for cells 3 and 4, p = 3 gives k = 1,
    // the tens.
    const int32_t k = from + count - 1 - p;
    const int64_t v = turnDigit(readNumber(text, from, count), k, up, lo, hi);
    text[p] = digitChar(v / power10(k) % 10);
}

// ---- Types ----

void turnNumeric(TextFieldControl* field, bool up)
{
    char* text = field->text;
    const int32_t n = field->length, p = field->cursor, point = decimalPoint(field);
    // A field without decimals is one number over its whole length. Otherwise the parts on either
    // side of the point turn separately, and a cursor on the point itself matches no branch.
    if (point < 0) {
        turnCell(text, 0, n, p, up, whole(field->minimum), whole(field->maximum));
    } else if (p < point) {
        turnCell(text, 0, point, p, up, whole(field->minimum), whole(field->maximum));
    } else if (p > point) {
        turnCell(text, point + 1, field->decimals, p, up, fractionDigits(field->minimum, field->decimals),
                 fractionDigits(field->maximum, field->decimals));
    }
}

// The alphanumeric cycle of a field without a character set.
constexpr char kCycle[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\x7F"
                          "0123456789";
// Leaves out the terminating zero, which would otherwise become a step of the cycle. The literal
// above is in two pieces because a hex escape swallows the hex digits that follow it, here those
// of the number row.
constexpr int32_t kCycleLength = static_cast<int32_t>(sizeof kCycle - 1);

// From a space, up gives A and down gives 9, the last character of the cycle.
uint8_t turnInCycle(uint8_t b, bool up)
{
    for (int32_t i = 0; i < kCycleLength; ++i) {
        if (static_cast<uint8_t>(kCycle[i]) == b) {
            return static_cast<uint8_t>(kCycle[wrap(i + (up ? 1 : -1), kCycleLength)]);
        }
    }
    // A byte outside the cycle moves by its code and may enter the cycle that way: 0x1F turned up
    // becomes a space.
    return static_cast<uint8_t>(up ? b + 1 : b - 1);
}

// Through the ranges of a character set; a set without a whole pair turns
// as the built-in cycle.
uint8_t turnInSet(const char* set, uint8_t b, bool up)
{
    // The set is a row of low and high characters, such as AZ09 for two ranges. The length is
    // capped, so a full set needs no terminator, and an odd last character is ignored.
    const size_t chars = strnlen(set, WIN_TF_CHARSET_CHARS);
    const int32_t pairs = static_cast<int32_t>(chars / 2);
    if (pairs == 0) {
        return turnInCycle(b, up);
    }
    // Compared as unsigned bytes, since characters above 0x7F would be negative where char is
    // signed and fall out of their range.
    const auto low = [&](int32_t i) { return static_cast<uint8_t>(set[2 * i]); };
    const auto high = [&](int32_t i) { return static_cast<uint8_t>(set[2 * i + 1]); };
    for (int32_t i = 0; i < pairs; ++i) {
        if (low(i) <= b && b <= high(i)) {
            if (up) {
                // At the end of a range the turn enters the next one, and after the last the
                // first. With AZ09, Z goes up to 0 and 9 up to A; downwards A goes to 9.
                return b == high(i) ? low(i + 1 < pairs ? i + 1 : 0) : static_cast<uint8_t>(b + 1);
            }
            return b == low(i) ? high(i > 0 ? i - 1 : pairs - 1) : static_cast<uint8_t>(b - 1);
        }
    }
    // A character in none of the ranges starts at the first range, whichever way it is turned.
    return low(0);
}

void turnName(TextFieldControl* field, bool up)
{
    char& c = field->text[field->cursor];
    const uint8_t b = static_cast<uint8_t>(c);
    c = static_cast<char>(field->charSet ? turnInSet(field->charSet, b, up) : turnInCycle(b, up));
}

// Latitude and longitude: the digits, without separators, form one number
// N; the turn keeps it within the limit of the hemisphere shown.
struct DegreeLayout {
    // Text cells of the digits, most significant first. Latitude leaves the eighth entry unused,
    // and the loops stop at digits before reaching it.
    int32_t positions[8];
    int32_t digits;
    // Text cell, not digit index, of the digit that counts to 5 instead of 9.
    int32_t tensOfMinutes;
    int32_t hemisphere;
    char north;
    char south;
};

// Example: 12 degrees 34.567 minutes gives N = 1234567, with the hemisphere letter in cell 10.
constexpr DegreeLayout kLatitude = {{0, 1, 3, 4, 6, 7, 8}, 7, 3, 10, 'N', 'S'};
constexpr DegreeLayout kLongitude = {{0, 1, 2, 4, 5, 7, 8, 9}, 8, 4, 11, 'E', 'W'};

void turnDegrees(TextFieldControl* field, bool up, const DegreeLayout& layout)
{
    char* text = field->text;
    int64_t n = 0;
    int32_t index = -1;
    for (int32_t i = 0; i < layout.digits; ++i) {
        n = n * 10 + digitAt(text, layout.positions[i]);
        if (layout.positions[i] == field->cursor) {
            index = i;
        }
    }
    // A limit of 90 becomes 9000000, the digits of 90 degrees 00.000 minutes. The minimum serves
    // as a positive magnitude, the largest N allowed on the south or west side.
    const int64_t minimum = whole(std::floor(field->minimum * 100000.0));
    const int64_t maximum = whole(std::floor(field->maximum * 100000.0));
    char& hemisphere = text[layout.hemisphere];
    if (field->cursor == layout.hemisphere) {
        // The letter changes only if the present digits also fit the limit of the other side;
        // otherwise it stays.
        if (hemisphere == layout.south && n <= maximum) {
            hemisphere = layout.north;
        } else if (hemisphere == layout.north && n <= minimum) {
            hemisphere = layout.south;
        }
        return;
    }
    // The cursor stands on a separator.
    if (index < 0) {
        return;
    }
    const int64_t limit = hemisphere == layout.south ? minimum : maximum;
    // Weight of the turned digit in N: latitude cell 3 has index 2, so its weight is 10 to the
    // power 4. Below, rest is N with that digit set to 0.
    const int64_t w = power10(layout.digits - 1 - index);
    const int64_t base = field->cursor == layout.tensOfMinutes ? 6 : 10;
    int64_t digit = digitAt(text, field->cursor);
    const int64_t rest = n - w * digit;
    if (up) {
        digit = (digit + 1) % base;
    } else {
        digit = ((digit - 1) % base + base) % base;
        // Turning down from 0 should land on the largest digit the limit allows: at 05 degrees
        // 00.000 with a limit of 90, the tens go to 9, which is too large, then 8, giving 85.
        if (digit == base - 1) {
            while (digit > 0 && rest + w * digit > limit) {
                --digit;
            }
        }
    }
    // Going up past the limit restarts at 0: with a limit of 90, the tens of 85 would make 95 and
    // become 0, giving 05.
    if (rest + w * digit > limit) {
        digit = 0;
    }
    n = rest + w * digit;
    // Writes back the digit cells and skips the separators; a non-digit that was read as 0 now
    // becomes a real 0.
    for (int32_t i = layout.digits - 1; i >= 0; --i) {
        text[layout.positions[i]] = digitChar(n % 10);
        n /= 10;
    }
}

// The tens of the minutes are the one cell that turns, and they move the time by half an hour.
void turnHalfHours(TextFieldControl* field, bool up)
{
    if (field->cursor != 3) {
        return;
    }
    char* text = field->text;
    int64_t hours = readNumber(text, 0, 2), minutes = readNumber(text, 3, 2);
    // The hour changes when the step crosses it: 10:30 up gives 11:00 and 23:30 up gives 00:00,
    // while 10:00 down gives 09:30 and 00:00 down gives 23:30.
    if (minutes >= 30) {
        minutes -= 30;
        if (up) {
            hours = hours >= 23 ? 0 : hours + 1;
        }
    } else {
        minutes += 30;
        if (!up) {
            hours = hours <= 0 ? 23 : hours - 1;
        }
    }
    writeNumber(text, 0, 2, hours);
    writeNumber(text, 3, 2, minutes);
}

// Lies outside 1 to 12, so daysOf allows such a date 31 days.
constexpr int32_t kUnknownMonth = 13;

// The month of a date text: its digits, or the month whose name's first
// three characters the text shows (13 when none does).
int32_t monthOf(const TextFieldControl* field)
{
    const char* text = field->text;
    if (!monthNames(field)) {
        return static_cast<int32_t>(readNumber(text, 3, 2));
    }
    for (int32_t month = 1; month <= 12; ++month) {
        const uint8_t* name = cl_GetLangString(field->monthCode + month - 1);
        if (!name) {
            continue;
        }
        bool same = true;
        for (int i = 0; i < 3 && same; ++i) {
            // The name is a counted string with its length in byte 0. Short names are compared as
            // padded with spaces, the way writeMonthName writes them, so a written month is
            // recognised again.
            const char c = i < name[0] ? static_cast<char>(name[1 + i]) : ' ';
            same = text[3 + i] == c;
        }
        if (same) {
            return month;
        }
    }
    return kUnknownMonth;
}

// Days of a month; 31 for a month outside 1..12.
int64_t daysOf(int32_t month, int64_t year)
{
    static constexpr int64_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 31;
    }
    // The year has two digits, so every fourth one counts as a leap year, 00 included.
    return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

// Writes the month's three letters (dashes without a name in the table).
void writeMonthName(TextFieldControl* field, int32_t month)
{
    // The month must be 1 to 12 here, as it is added to the code of the first month's name
    // unchecked.
    const uint8_t* name = cl_GetLangString(field->monthCode + month - 1);
    for (int i = 0; i < 3; ++i) {
        field->text[3 + i] = !name ? '-' : i < name[0] ? static_cast<char>(name[1 + i]) : ' ';
    }
}

void turnDate(TextFieldControl* field, bool up)
{
    char* text = field->text;
    const bool names = monthNames(field);
    const int32_t yearAt = names ? 7 : 6;
    const int32_t p = field->cursor;
    const int32_t month = monthOf(field);
    const int64_t year = readNumber(text, yearAt, 2);
    if (p <= 1) {
        // Zero is out of range, so the tens of 30 turned up in a month of 30 days pass 40 to 90
        // and 00 and stop at 10.
        turnCell(text, 0, 2, p, up, 1, daysOf(month, year));
        return;
    }
    if (p >= yearAt) {
        turnCell(text, yearAt, 2, p, up, 0, 99);
        // 29 February does not survive a turn to a common year: 29 02 24 with the year turned to
        // 25 becomes 28 02 25.
        if (month == 2 && readNumber(text, 0, 2) == 29 && readNumber(text, yearAt, 2) % 4 != 0) {
            writeNumber(text, 0, 2, 28);
        }
        return;
    }
    if (isSeparator(field, p)) {
        return;
    }
    int32_t turned = month;
    if (names) {
        // Months are wrapped counting from 0: December up is wrap(12, 12) + 1 = 1. An unrecognised
        // name starts at January going up and at December going down.
        turned = month == kUnknownMonth ? (up ? 1 : 12) : wrap(month - 1 + (up ? 1 : -1), 12) + 1;
        writeMonthName(field, turned);
    } else {
        turnCell(text, 3, 2, p, up, 1, 12);
        turned = static_cast<int32_t>(readNumber(text, 3, 2));
    }
    // A shorter month pulls the day back, so 31 March turned to April becomes 30 April.
    const int64_t days = daysOf(turned, year);
    if (readNumber(text, 0, 2) > days) {
        writeNumber(text, 0, 2, days);
    }
}

void turnMinutesSeconds(TextFieldControl* field, bool up)
{
    const int32_t p = field->cursor;
    if (p <= 1) {
        turnCell(field->text, 0, 2, p, up, 0, 99);
    } else if (p == 3 || p == 4) {
        // The seconds stay within 59: the tens of 45 go up to 55, then past 65 to 95 and on to 05.
        turnCell(field->text, 3, 2, p, up, 0, 59);
    }
}

} // namespace

void win_TFMoveCursor(TextFieldControl* field, int32_t step)
{
    const int32_t ring = ringOf(field);
    if (ring < 1) {
        return;
    }
    // The three letters of a month name are one stop at cell 3. Moving right from there skips
    // cells 4 to 6 and goes to the year, and moving left from the year returns to it.
    if (monthNames(field) && ((step > 0 && field->cursor == 3) || (step < 0 && field->cursor == 7))) {
        field->cursor = step > 0 ? 7 : 3;
        return;
    }
    int32_t p = wrap(field->cursor + step, ring);
    // Separators never stand next to each other in the ring, so for single steps one more in the
    // same direction is enough.
    if (isSeparator(field, p)) {
        p = wrap(p + step, ring);
    }
    field->cursor = p;
}

// Answers true for the half-hour, date and minute-second types even if no character changed, and
// false for the others as well as for a cursor outside the field.
bool win_TFTurnChar(TextFieldControl* field, bool up)
{
    // The functions below index the text by the cursor without testing it against the length.
    if (field->cursor < 0 || field->cursor >= field->length) {
        return false;
    }
    switch (field->type) {
    case WIN_TF_INTEGER:
    case WIN_TF_BEARING:
    case WIN_TF_DECIMAL:
    case WIN_TF_DECIMAL_2:
        turnNumeric(field, up);
        return false;
    case WIN_TF_NAME:
        turnName(field, up);
        return false;
    case WIN_TF_LATITUDE:
        turnDegrees(field, up, kLatitude);
        return false;
    case WIN_TF_LONGITUDE:
        turnDegrees(field, up, kLongitude);
        return false;
    case WIN_TF_HALF_HOURS:
        turnHalfHours(field, up);
        return true;
    case WIN_TF_DATE:
        turnDate(field, up);
        return true;
    case WIN_TF_MIN_SEC:
        turnMinutesSeconds(field, up);
        return true;
    default:
        return false;
    }
}

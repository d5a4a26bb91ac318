// Dates and times as text: the NMEA-style digit checks and the display forms.
#include "platform/ut_date.h"

#include <cstring>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(const char* text, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    return true;
}

// Does no checking, so callers must already know that both characters are digits.
int twoDigits(const char* text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// Appends a two-digit field with a leading zero, then the mark.
char* putField(char* out, uint32_t value, const char* mark)
{
    *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    while (*mark != '\0') {
        *out++ = *mark++;
    }
    return out;
}

} // namespace

// Checks the digits and the ranges of day and month only. The day is held against 31 whatever the
// month, and the year digits take no part; ut_dateisvalid is the test that knows month lengths.
int ut_ValidDate(const char* text, int form)
{
    size_t length;
    bool dayFirst;
    switch (form) {
    case 1: length = 6; dayFirst = true; break;
    case 2: length = 8; dayFirst = true; break;
    case 3: length = 6; dayFirst = false; break;
    case 4: length = 8; dayFirst = false; break;
    default: return 0;
    }
    // The length is compared first, so the later reads at fixed positions stay inside the text.
    if (std::strlen(text) != length || !allDigits(text, length)) {
        return 0;
    }
    int day = twoDigits(dayFirst ? text : text + 2);
    int month = twoDigits(dayFirst ? text + 2 : text);
    return (day >= 1 && day <= 31 && month >= 1 && month <= 12) ? 1 : 0;
}

int ut_ValidTime(const char* text, int form)
{
    int maxHour;
    switch (form) {
    case 1: maxHour = 23; break;
    case 2: maxHour = 11; break;
    default: return 0;
    }
    // Stops at the first character that is not a digit, the terminator included, so a short text
    // is never read past its end.
    for (size_t i = 0; i < 6; ++i) {
        if (!isDigit(text[i])) {
            return 0;
        }
    }
    if (twoDigits(text) > maxHour || twoDigits(text + 2) > 59 || twoDigits(text + 4) > 59) {
        return 0;
    }
    const char* rest = text + 6;
    // A fraction of any length may follow, even an empty one: "123456." is accepted.
    if (*rest == '.') {
        ++rest;
        while (isDigit(*rest)) {
            ++rest;
        }
    }
    return *rest == '\0' ? 1 : 0;
}

int ut_dateasc(PackedDate date, char* buffer, int form)
{
    if (ut_dateisvalid(date) != 0) {
        return 0;
    }
    uint32_t day = date / 10000;
    uint32_t month = (date % 10000) / 100;
    uint32_t year = date % 100;
    uint32_t century = year >= 80 ? 19 : 20;
    char* out = buffer;
    switch (form) {
    case 1:
        // The calls run from the inside out, each continuing where the one before stopped: 70309
        // gives "07 03 09".
        out = putField(putField(putField(out, day, " "), month, " "), year, "");
        break;
    case 2:
        out = putField(putField(putField(out, month, " "), day, " "), year, "");
        break;
    case 3:
        // The century has an empty mark, so it joins the year: "07 03 2009", ten characters and
        // the terminator.
        out = putField(putField(putField(putField(out, day, " "), month, " "), century, ""), year, "");
        break;
    case 4:
        out = putField(putField(putField(putField(out, month, " "), day, " "), century, ""), year, "");
        break;
    default:
        // Nothing has been written by now, so an unknown form leaves the buffer untouched.
        return -1;
    }
    *out = '\0';
    return 1;
}

int ut_timeasc(PackedTime time, char* buffer, int form)
{
    if (ut_timeisvalid(time) != 0) {
        return 0;
    }
    if (form < 0 || form > 3) {
        return -1;
    }
    uint32_t hour = time / 10000;
    uint32_t minute = (time % 10000) / 100;
    uint32_t second = time % 100;
    // Has to be chosen before the hour is reduced below, or every time would read as AM.
    const char* suffix = hour >= 12 ? " PM" : " AM";
    bool twelveHour = form == 1 || form == 3;
    if (twelveHour && hour >= 12) {
        hour -= 12;
    }
    char* out = buffer;
    switch (form) {
    case 0:
    case 1:
        // The short forms show two fields only: 1530 gives 15'30" and 153000 gives 15h30' in form
        // 0. Form 1 tests the hour after its reduction, so 12:30:45 shows minutes and seconds.
        if (hour == 0) {
            out = putField(putField(out, minute, "'"), second, "\"");
        } else {
            out = putField(putField(out, hour, "h"), minute, "'");
        }
        break;
    default:
        out = putField(putField(putField(out, hour, "h"), minute, "'"), second, "\"");
        break;
    }
    if (twelveHour) {
        // Copies the three characters without their terminator, which is written after the branch.
        std::memcpy(out, suffix, 3);
        out += 3;
    }
    *out = '\0';
    return 1;
}

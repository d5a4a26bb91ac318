#include "road/advice/DistanceText.h"

#include "road/advice/CAdviceGenerator.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Unit words of the spoken form.
constexpr int32_t kMetresWord = 1089;
constexpr int32_t kKilometresWord = 1090;
constexpr int32_t kOneKilometre = 1105;  // in place of a lone "one"
constexpr int32_t kYardsWord = 1098;
constexpr int32_t kMilesWord = 1097;
constexpr int32_t kOneMile = 1107;  // in place of a lone "one"
constexpr int32_t kOneWord = 2000;
constexpr int32_t kHundredWord = 2035;
constexpr int16_t kNoWord = 1;

// Yards of the written form: the program's yard of 0.9216 m, kept for
// agreement with the other distance texts of the program.
constexpr float kMetresPerYard = 0.9216f;
constexpr int32_t kYardsPerMile = 1760;

void appendNumber(std::string& text, long value, const char* unit)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld%s", value, unit);
    text += buffer;
}

void appendTenths(std::string& text, float value, const char* unit)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f%s", static_cast<double>(value), unit);
    text += buffer;
}

void appendIds(std::string& text, const std::vector<int32_t>& ids)
{
    for (int32_t id : ids) {
        appendNumber(text, id, " ");
    }
}

// The spoken form's first step: 81-99 become 80, 51-79 become 50, 49 and
// less become 5.
int32_t snapped(int32_t v)
{
    if (v >= 81 && v <= 99) {
        return 80;
    }
    if (v >= 51 && v <= 79) {
        return 50;
    }
    return v <= 49 ? 5 : v;
}

// The word id of any 32-bit number (none beyond 16 bits).
int32_t wordOf(int32_t n)
{
    return n >= INT16_MIN && n <= INT16_MAX ? NumberWordId(static_cast<int16_t>(n)) : kNoWord;
}

// Tens, then units: the words of 1-19 alone, of 20-99 as the ten and its
// digit (25 is "twenty" "five").
void appendTensAndUnits(int32_t rest, std::vector<int32_t>& ids)
{
    if (rest >= 1 && rest <= 19) {
        ids.push_back(NumberWordId(static_cast<int16_t>(rest)));
    } else if (rest >= 20 && rest <= 99) {
        ids.push_back(NumberWordId(static_cast<int16_t>(10 * (rest / 10))));
        if (rest % 10 != 0) {
            ids.push_back(NumberWordId(static_cast<int16_t>(rest % 10)));
        }
    }
}

// A count of 1-99 by its own word, else by tens and units.
void appendCount(int32_t n, std::vector<int32_t>& ids)
{
    const int16_t word = NumberWordId(static_cast<int16_t>(n));
    if (word != kNoWord) {
        ids.push_back(word);
    } else {
        appendTensAndUnits(n, ids);
    }
}

// The hundreds h of a number (h >= 1) followed by its rest: the word of
// 100 h alone when the rest is 0 and 100 h has one; else h, then "hundred"
// when the rest is 0. Counts of hundreds without a word of their own are
// spoken by their tens and units, or by their own hundreds.
void appendHundreds(int32_t h, bool restIsZero, std::vector<int32_t>& ids)
{
    if (h < 10) {
        ids.push_back(NumberWordId(static_cast<int16_t>(restIsZero ? 100 * h : h)));
        return;
    }
    if (h < 100) {
        appendCount(h, ids);
    } else {
        NumberToWordIds(h, ids, true);
    }
    if (restIsZero) {
        ids.push_back(kHundredWord);
    }
}

} // namespace

void RoundDistanceToTen(int32_t& value)
{
    if (value <= 5) {
        value = 5;
        return;
    }
    const auto r = static_cast<int32_t>(std::fmod(static_cast<double>(value), 10.0));
    if (r > 4) {
        // The largest multiple of ten of 32 bits is as far as it goes.
        const int64_t up = int64_t{value} + (10 - r);
        value = up > INT32_MAX ? INT32_MAX - 7 : static_cast<int32_t>(up);
    } else if (r != 0) {
        value -= r;
    }
}

void FormatDistanceText(int32_t distance, std::string& text, int32_t units)
{
    if (units == 1) {
        // Yards truncated from the single-precision quotient; a negative
        // count rounds to 5 as 0 does.
        const float yards = std::trunc(static_cast<float>(distance) / kMetresPerYard);
        if (yards < static_cast<float>(kYardsPerMile)) {
            int32_t rounded = yards < 0.0f ? 0 : static_cast<int32_t>(yards);
            RoundDistanceToTen(rounded);
            appendNumber(text, rounded, "Yards");
        } else {
            appendTenths(text, yards / static_cast<float>(kYardsPerMile), "Miles");
        }
        return;
    }
    if (distance <= 5) {
        appendNumber(text, distance, "m");
    } else if (distance < 1000) {
        int32_t rounded = distance;
        const auto r = static_cast<int32_t>(std::fmod(static_cast<double>(distance), 10.0));
        rounded += r > 4 ? 10 - r : -r;
        appendNumber(text, rounded, "m");
    } else {
        appendTenths(text, static_cast<float>(distance / 1000.0), "km");
    }
}

void DistanceToTextIdsMetric(int32_t distance, std::string& text)
{
    const int32_t v = snapped(distance);
    std::vector<int32_t> ids;
    if (v < 1000) {
        NumberToWordIds(v, ids, true);
        ids.push_back(kMetresWord);
    } else {
        int64_t whole = v;
        const auto r = static_cast<int32_t>(std::fmod(static_cast<double>(v), 1000.0));
        whole += r >= 500 ? 1000 - r : -r;
        NumberToWordIds(static_cast<int32_t>(whole / 1000), ids, false);
        if (ids.size() == 1 && ids[0] == kOneWord) {
            ids[0] = kOneKilometre;
        } else {
            ids.push_back(kKilometresWord);
        }
    }
    appendIds(text, ids);
}

void DistanceToTextIdsImperial(int32_t distance, std::string& text)
{
    const int32_t v = snapped(distance);
    std::vector<int32_t> ids;
    if (v < kYardsPerMile) {
        NumberToWordIds(v, ids, true);
        ids.push_back(kYardsWord);
    } else {
        // Miles to one decimal, as printed: 1.5 is spoken as one mile, 1.6
        // as two.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.1f",
                      static_cast<double>(static_cast<float>(v) / static_cast<float>(kYardsPerMile)));
        int whole = 0;
        int tenth = 0;
        std::sscanf(buffer, " %d.%d", &whole, &tenth);
        if (tenth > 5) {
            ++whole;
        }
        NumberToWordIds(whole, ids, false);
        if (ids.size() == 1 && ids[0] == kOneWord) {
            ids[0] = kOneMile;
        } else {
            ids.push_back(kMilesWord);
        }
    }
    appendIds(text, ids);
}

void NumberToWordIds(int32_t number, std::vector<int32_t>& ids, bool withHundreds)
{
    const int32_t h = number / 100;
    const int32_t rest = number - 100 * h;
    if (!withHundreds) {
        if (h >= 1) {
            appendHundreds(h, rest == 0, ids);
        }
        appendTensAndUnits(rest, ids);
        return;
    }
    if (h >= 1) {
        appendHundreds(h, rest == 0, ids);
    } else if (rest == 0) {
        ids.push_back(wordOf(100 * h));
    } else if (h != 0) {
        ids.push_back(wordOf(h));
    }
    if (rest > 0) {
        appendCount(rest, ids);
    } else if (rest < 0) {
        ids.push_back(wordOf(rest));
    }
}

int16_t NumberWordId(int16_t number)
{
    if (number >= 0 && number <= 20) {
        return static_cast<int16_t>(1999 + number);
    }
    if (number >= 25 && number <= 95 && number % 5 == 0) {
        return static_cast<int16_t>(2020 + (number - 25) / 5);
    }
    if (number >= 100 && number <= 900 && number % 100 == 0) {
        return static_cast<int16_t>(kHundredWord + number / 100 - 1);
    }
    return kNoWord;
}

void NumberWordTextId(uint8_t number, std::string& text)
{
    if (number >= 1 && number <= 10) {
        text = std::to_string(NumberWordId(number));
    }
}

void CAdviceGenerator::AppendDistanceTextIds(int32_t distance, std::string& text) const
{
    if (units == 0) {
        DistanceToTextIdsMetric(distance, text);
    } else if (units == 1) {
        DistanceToTextIdsImperial(distance, text);
    }
}

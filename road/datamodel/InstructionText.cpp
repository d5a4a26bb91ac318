/*
 * Builds two kinds of text. ParseInstructionText walks a template token by token, and token_text
 * takes each token's text from its bracket or from the phrase file in the current language.
 * make_time_stamp_name formats the local time into a static buffer, replaces blanks and colons,
 * and appends the suffix. The time comes through a replaceable clock pointer, so a fixed time can
 * be set.
 */
#include "road/datamodel/InstructionText.h"

#include "road/core/CIniFile.h"
#include "road/datamodel/datamodel_neighbours.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr size_t kLanguageCodeSize = 256;
constexpr size_t kMostTimeText = 254;
// Room for the time text and the callers' suffixes.
char timeStampBuffer[kMostTimeText + 66];

std::time_t system_clock() { return std::time(nullptr); }

std::time_t (*timeStampClock)() = system_clock;

// The token's text: after its bracket, or its phrase.
std::string token_text(std::string_view token, const CIniFile& phrases, const std::string& language)
{
    for (const char bracket : {'<', '(', '{'}) {
        const size_t p = token.find(bracket);
        if (p != std::string_view::npos) {
            // For "<Main St>" the bracket is at 0 and the length is 9, so 7 characters from
            // position 1 give "Main St". A token that is only a bracket gives an empty text, since
            // p + 1 then equals its length, which substr accepts.
            return std::string(token.substr(p + 1, token.size() - 2));
        }
    }
    std::string phrase;
    if (phrases.GetValue(language, std::string(token), &phrase) != 1) {
        phrase.clear();
    }
    return phrase;
}

} // namespace

MYSTRING ParseInstructionText(const char* templateText, const CIniFile* phrases)
{
    MYSTRING result;
    if (templateText == nullptr || phrases == nullptr) {
        return result;
    }
    char code[kLanguageCodeSize] = {};
    wm_GetLanguageCode(code, static_cast<int32_t>(sizeof code));
    // Ends the code inside the buffer whatever the call wrote.
    code[sizeof code - 1] = '\0';
    const std::string language = code;
    const std::string_view text = templateText;
    // Skipping runs of ':' means that empty tokens add nothing, not even a blank: "::A:<b>" has
    // the tokens "A" and "<b>".
    size_t start = text.find_first_not_of(':');
    while (start != std::string_view::npos) {
        const size_t end = text.find(':', start);
        const std::string_view token = text.substr(start, end == std::string_view::npos ? end : end - start);
        result += token_text(token, *phrases, language);
        result += ' ';
        // After the last token end is npos, and a search from there gives npos again, which ends
        // the loop.
        start = text.find_first_not_of(':', end);
    }
    const size_t p = result.find('}');
    if (p != MYSTRING::npos && p > 0) {
        result.resize(p - 1);
    }
    return result;
}

const char* make_time_stamp_name(const char* suffix)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = timeStampClock();
    std::tm local{};
    // localtime_r, unlike localtime, need not read the time zone setting itself.
    tzset();
    localtime_r(&now, &local);
    // asctime's layout, without its undefined cases (a year past 9999).
    char text[kMostTimeText + 1];
    // %3d pads the day to three places, so the 1st gives two blanks and later two underscores. The
    // clamps keep the indexes inside the name tables.
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[std::clamp(local.tm_wday, 0, 6)],
                  kMonths[std::clamp(local.tm_mon, 0, 11)], local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, local.tm_year + 1900);
    size_t length = std::min(std::strlen(text), kMostTimeText);
    std::memcpy(timeStampBuffer, text, length);
    for (size_t i = 0; i < length; ++i) {
        if (timeStampBuffer[i] == ' ') {
            timeStampBuffer[i] = '_';
        } else if (timeStampBuffer[i] == ':') {
            timeStampBuffer[i] = '#';
        }
    }
    // Drops the line end, the last character of the text, so that the suffix starts in its place.
    if (length > 0) {
        --length;
    }
    // One byte is kept for the terminator: a 25-character text has length 24 here, which leaves
    // 320 - 1 - 24 = 295 characters for the suffix.
    const size_t room = sizeof timeStampBuffer - 1 - length;
    const size_t suffixLength = suffix == nullptr ? 0 : std::min(std::strlen(suffix), room);
    if (suffixLength > 0) {
        std::memcpy(timeStampBuffer + length, suffix, suffixLength);
    }
    timeStampBuffer[length + suffixLength] = '\0';
    return timeStampBuffer;
}

void set_time_stamp_clock(std::time_t (*clock)()) { timeStampClock = clock != nullptr ? clock : system_clock; }

/*
 * Looks up INI values as text and turns text into integers, floats or lists of pieces. The
 * converters keep no state and report no error, so a reader cannot tell a written 0 from text
 * without a number. config_Integer leaves the scan to strtoll, while config_Real measures the
 * decimal span with the two skip helpers before strtod sees it.
 */
#include "road/core/config_values.h"

#include "road/core/CIniFile.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t skipWhiteSpace(const std::string& text, size_t at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    return at;
}

// Returns the start position unchanged when no digit stands there, which is how config_Real
// detects an empty run.
size_t skipDigits(const std::string& text, size_t at)
{
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at;
}

} // namespace

std::string config_Value(const CIniFile& ini, const std::string& section, const std::string& key)
{
    std::string value;
    ini.GetValue(section, key, &value);
    return value;
}

int64_t config_Integer(const std::string& text)
{
    // strtoll stops at the first character that is no digit and holds an
    // overflow at LLONG_MAX or LLONG_MIN.
    return std::strtoll(text.c_str(), nullptr, 10);
}

float config_Real(const std::string& text)
{
    // Only the decimal form: the C library would also take "inf", "nan"
    // and hexadecimal numbers.
    const size_t start = skipWhiteSpace(text, 0);
    size_t at = start;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const size_t integerEnd = skipDigits(text, at);
    size_t end = integerEnd;
    bool digits = integerEnd > at;
    if (end < text.size() && text[end] == '.') {
        const size_t fractionEnd = skipDigits(text, end + 1);
        // Digits on one side of the point are enough: "5." and ".5" convert, a lone "." gives 0.
        digits = digits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!digits) {
        return 0.0f;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const size_t exponentEnd = skipDigits(text, exponent);
        // An exponent without digits stays outside the span, so "2e+" reads as 2.
        if (exponentEnd > exponent) {
            end = exponentEnd;
        }
    }
    const double value = std::strtod(text.substr(start, end - start).c_str(), nullptr);
    // Casting a double beyond the float range is undefined, so overflow is settled before the
    // cast.
    if (std::fabs(value) > FLT_MAX) {
        return std::signbit(value) ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

std::vector<std::string> config_Pieces(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t at = 0;
    while (at < text.size()) {
        const size_t blank = text.find(' ', at);
        const size_t end = blank == std::string::npos ? text.size() : blank;
        // In "a  b" the second blank is found right where the next piece would start, so nothing
        // is added.
        if (end > at) {
            pieces.push_back(text.substr(at, end - at));
        }
        at = end + 1;
    }
    return pieces;
}

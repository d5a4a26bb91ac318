// House numbers of a street's segments: the list the picker filters, and
// the segment and place of one number.
#include "road/gui/NameLists.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Expands the number ranges on the two sides of street segments into a sorted list of texts, and
// leads a typed number back to a segment and a point on its shape. housenum_FindSegment copies one
// segment's ranges at a time into a HouseNumberMatch and tests them, and housenum_PointFromRanges
// reads ranges in that same form. Both rely on FractionInRange, where a negative result means that
// the number is not in the range. The lookup accepts only schemes 2 and 3, so ReducedScheme first
// maps 0, 1 and 4 onto them.
bool ParityScheme(int32_t scheme) { return scheme == 2 || scheme == 3; }

int32_t LeadingNumber(const char* text)
{
    return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

HouseNumber Bound(int32_t value)
{
    // The longest int32_t text is 11 characters with its sign, so it fits with the closing NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return HouseNumber::Parse(text);
}

// Scheme 4 follows the typed number's parity; 0 keeps either bound's
// parity, 1 takes every number.
int32_t ReducedScheme(int32_t scheme, int32_t typed)
{
    switch (scheme) {
    case 4: return (typed & 1) != 0 ? 3 : 2;
    case 0: return 3;
    case 1: return 2;
    default: return scheme;
    }
}

}  // namespace

// Takes the leading number and the first letter found anywhere in the text, in upper case: 12b
// gives 12 and 'B'. Text that does not start with a number gives 0. The pointer must not be null.
HouseNumber HouseNumber::Parse(const char* text)
{
    HouseNumber parsed;
    const long value = std::strtol(text, nullptr, 10);
    // A long can be wider than 32 bits, so the value is clamped before it is narrowed.
    parsed.number = static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
            parsed.letter = static_cast<uint8_t>(ch >= 'a' ? ch - 32 : ch);
            break;
        }
    }
    return parsed;
}

// The number decides first and the letter only breaks a tie. A letter of 0 sorts before 'A', so 12
// comes before 12A, and 12A before 13.
int32_t HouseNumber::Compare(const HouseNumber& a, const HouseNumber& b)
{
    if (a.number != b.number) {
        return a.number < b.number ? -1 : 1;
    }
    return a.letter < b.letter ? -1 : a.letter > b.letter ? 1 : 0;
}

double HouseNumber::FractionInRange(const HouseNumber& target, const HouseNumber& first, const HouseNumber& last,
                                    int32_t scheme)
{
    const int32_t toFirst = Compare(target, first);
    const int32_t toLast = Compare(target, last);
    // The bounds may come in either order, so the target is outside only when it lies below both
    // or above both.
    if ((toFirst < 0 && toLast < 0) || (toFirst > 0 && toLast > 0)) {
        return -1.0;
    }
    // A parity that matches either bound is enough: 1 to 9 rejects 4, while 1 to 10 accepts it.
    if (ParityScheme(scheme) && (target.number & 1) != (first.number & 1) && (target.number & 1) != (last.number & 1)) {
        return -1.0;
    }
    const double t = target.number;
    const double a = first.number;
    const double b = last.number;
    if (first.number < last.number) {
        // The range counts as b - a + 1 equal slots and the target takes the middle of its own,
        // which keeps the result off both ends: 5 in 1 to 9 gives 4.5 / 9 = 0.5.
        return (t - a + 0.5) / (b - a + 1.0);
    }
    if (first.number > last.number) {
        return (t - b + 0.5) / (a - b + 1.0);
    }
    // From here on both bounds have the same number, so only the letters can place the target.
    if (first.letter == last.letter) {
        return 0.5;
    }
    if (target.letter == first.letter) {
        return 0.0;
    }
    if (target.letter == last.letter) {
        return 1.0;
    }
    // Maps 'A' to 1, 'B' to 2 and no letter to 0, so that letters can be spaced like numbers: 12B
    // in 12A to 12D gives (2 - 1 + 0.5) / 4 = 0.375.
    const int32_t ta = target.letter != 0 ? target.letter - 64 : 0;
    const int32_t fa = first.letter != 0 ? first.letter - 64 : 0;
    const int32_t la = last.letter != 0 ? last.letter - 64 : 0;
    if (fa == la) {
        return 0.5;
    }
    const double lower = std::min(fa, la);
    const double higher = std::max(fa, la);
    return (ta - lower + 0.5) / (higher - lower + 1.0);
}

// Appends to numbers without clearing it, in rising order whichever bound is larger. A scheme
// other than 0 to 3 adds nothing.
void housenum_NumbersOfSide(int32_t first, int32_t last, int32_t scheme, std::vector<int32_t>& numbers)
{
    const int32_t low = std::min(first, last);
    const int32_t high = std::max(first, last);
    switch (scheme) {
    case 0:
    case 1:
        // Steps by two from the lower bound, so 5 to 1 gives 1, 3, 5.
        for (int32_t n = low; n <= high; n += 2) {
            numbers.push_back(n);
        }
        break;
    case 2:
        for (int32_t n = low; n <= high; ++n) {
            numbers.push_back(n);
        }
        break;
    case 3:
        for (int32_t n = low; n <= high; ++n) {
            // Keeps numbers that share a parity with either bound: 1 to 7 gives the odd ones, 1 to
            // 4 gives all four.
            if ((n & 1) == (first & 1) || (n & 1) == (last & 1)) {
                numbers.push_back(n);
            }
        }
        break;
    default:
        break;
    }
}

void housenum_NumbersOfSegment(const StreetSegment& segment, std::vector<int32_t>& numbers)
{
    std::vector<int32_t> sideA;
    housenum_NumbersOfSide(segment.firstSideFirst, segment.firstSideLast, segment.firstSideScheme, sideA);
    std::vector<int32_t> sideB;
    housenum_NumbersOfSide(segment.secondSideFirst, segment.secondSideLast, segment.secondSideScheme, sideB);
    // The search needs a fixed sorted copy, because sideA itself grows in the loop. A number on
    // both sides is added once per segment, but another segment can still add it again.
    std::vector<int32_t> sortedA = sideA;
    std::sort(sortedA.begin(), sortedA.end());
    for (const int32_t n : sideB) {
        if (!std::binary_search(sortedA.begin(), sortedA.end(), n)) {
            sideA.push_back(n);
        }
    }
    numbers.insert(numbers.end(), sideA.begin(), sideA.end());
}

int32_t housenum_BuildList(const std::vector<int32_t>& segmentIds, const std::vector<StreetSegment>& segments,
                           std::vector<MYSTRING>& names)
{
    names.clear();
    std::vector<int32_t> numbers;
    const size_t count = std::min(segmentIds.size(), segments.size());
    for (size_t i = 0; i < count; ++i) {
        housenum_NumbersOfSegment(segments[i], numbers);
    }
    std::sort(numbers.begin(), numbers.end());
    // Without negative values the sort has put the zeros in front, so this cuts them off; a list
    // of zeros alone becomes empty.
    const auto firstNonZero = std::find_if(numbers.begin(), numbers.end(), [](int32_t n) { return n != 0; });
    numbers.erase(numbers.begin(), firstNonZero);
    names.reserve(numbers.size());
    for (const int32_t n : numbers) {
        names.push_back(std::to_string(n));
    }
    // Sorted again as text, which changes the order: 2, 9, 10 becomes 10, 2, 9. Texts with a
    // common prefix are now adjacent, as HouseNumberPicker needs.
    std::sort(names.begin(), names.end());
    return static_cast<int32_t>(names.size());
}

bool housenum_InRanges(const HouseNumberMatch& match, const char* text)
{
    const HouseNumber target = HouseNumber::Parse(text);
    if (target.number < 1 || !ParityScheme(match.sideBScheme)) {
        return false;
    }
    // Compared with >= because 0.0 is a valid place, the first bound's letter; a miss is -1.0.
    if (HouseNumber::FractionInRange(target, match.sideBFirst, match.sideBLast, match.sideBScheme) >= 0.0) {
        return true;
    }
    return ParityScheme(match.sideAScheme) &&
           HouseNumber::FractionInRange(target, match.sideAFirst, match.sideALast, match.sideAScheme) >= 0.0;
}

// The first segment whose ranges hold the number wins, and match keeps its ranges. Without a hit,
// found is 0 and the last segment's id is returned, with that segment's ranges left in match.
// Empty input gives -1 and leaves match untouched.
int32_t housenum_FindSegment(HouseNumberMatch& match, const std::vector<int32_t>& segmentIds,
                             const std::vector<StreetSegment>& segments, const char* text)
{
    const size_t count = std::min(segmentIds.size(), segments.size());
    if (count == 0) {
        return -1;
    }
    const int32_t typed = LeadingNumber(text);
    for (size_t j = 0; j < count; ++j) {
        const StreetSegment& segment = segments[j];
        match.sideAFirst = Bound(segment.firstSideFirst);
        match.sideALast = Bound(segment.firstSideLast);
        match.sideBFirst = Bound(segment.secondSideFirst);
        match.sideBLast = Bound(segment.secondSideLast);
        match.sideAScheme = ReducedScheme(segment.firstSideScheme, typed);
        match.sideBScheme = ReducedScheme(segment.secondSideScheme, typed);
        if (housenum_InRanges(match, text)) {
            match.found = 1;
            return segmentIds[j];
        }
    }
    match.found = 0;
    return segmentIds[count - 1];
}

tagVERTEX housenum_PointFromRanges(const HouseNumberMatch& match, const char* text, const tagVERTEX* points,
                                   int32_t count)
{
    const HouseNumber target = HouseNumber::Parse(text);
    if (target.number >= 1 && ParityScheme(match.sideAScheme) && ParityScheme(match.sideBScheme)) {
        // Side B is tried before side A, the same order as in housenum_InRanges, so a number that
        // fits both is placed by side B.
        const double sideB = HouseNumber::FractionInRange(target, match.sideBFirst, match.sideBLast, match.sideBScheme);
        if (sideB >= 0.0) {
            return shape_PointAtFraction(points, count, sideB);
        }
        const double sideA = HouseNumber::FractionInRange(target, match.sideAFirst, match.sideALast, match.sideAScheme);
        if (sideA >= 0.0) {
            return shape_PointAtFraction(points, count, sideA);
        }
    }
    // Reached when the number is below 1, a scheme is not 2 or 3, or neither side holds the
    // number.
    return shape_MiddlePoint(points, count);
}

// The name lists of the search windows: countries, cities, streets and
// their segments, cross streets and house numbers, with the look-ups that
// turn a house number or a crossing into a map point, and the display trim
// of their names. The sorting, house-number and shape functions need no map
// data and sit in road/gui/search.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/mapreader/CNameIndex.h"

#include <cstdint>
#include <string>
#include <vector>

// One segment of a street as the name index delivers it: its segment text,
// a second text, the first and last house numbers of side A (the index's
// first side) and side B, and either side's numbering scheme.
using StreetSegment = StreetInfo;

// The segments of the street loaded last and their object ids, in step;
// replaced wholly by namelist_BuildForStreet. Every consumer takes its
// count from the ids.
struct STREETDETAIL {
    std::vector<StreetSegment> segments;
    std::vector<int32_t> segmentIds;
};
extern STREETDETAIL g_StreetDetail;

// ---- Builders over the map data (every one clears its outputs first) ----

// The country names and, per name, the reader's two first-city numbers:
// true when there are names.
bool namelist_BuildCountries(std::vector<MYSTRING>& names, std::vector<int32_t>& firstNumbers,
                             std::vector<int32_t>& secondNumbers);
// The cities of the country for the travel mode (6: names with "_r"; 5 and
// 7: names with "_m"; others: no marked names). Only the names are
// filtered. True when there are names.
bool namelist_BuildForCity(const MYSTRING& country, std::vector<MYSTRING>& names, std::vector<int32_t>& ids);
// Every street name of the city in the theme with its id, in index order:
// the number of names. Writes two trace lines to standard output.
int32_t namelist_BuildForStreetSearch(const MYSTRING& theme, std::vector<MYSTRING>& names,
                                      std::vector<int32_t>& ids, const MYSTRING& cityName);
// Loads the street's segments into the street-detail state and appends
// their segment texts to names: the number of segments.
int32_t namelist_BuildForStreet(const MYSTRING& theme, const MYSTRING& streetName, std::vector<MYSTRING>& names,
                                int32_t cityId);
// The streets meeting the loaded street at its end nodes, named, without
// blank names, unique and sorted ignoring case: the number of names.
int32_t namelist_BuildCrossStreets(int32_t cityId, const MYSTRING& theme, std::vector<MYSTRING>& names,
                                   std::vector<int32_t>& ids);
// The point the cross street shares with a segment of the loaded street:
// true when found (the point untouched otherwise).
bool namelist_FindCrossingPoint(const MYSTRING& theme, int32_t crossStreetId, tagVERTEX* point);
// The house numbers of the loaded street as texts in byte order: their
// number.
int32_t namelist_BuildHouseNumbers(std::vector<MYSTRING>& names);
// The point of the house number on the loaded street (an empty text: the
// middle of the last segment): true when found.
bool namelist_LocateHouseNumber(const MYSTRING& theme, const MYSTRING& text, tagVERTEX* point);

// ---- Name list operations ----

// Removes the name's two-character "_x" markers for display: the last one
// found from the second-to-last character backwards and, when that one did
// not end the name, the first one too. 1 when something was removed.
int32_t str_TrimAfterChar(std::string& name);
// Keeps, in order, the names in which key occurs: true when any is left.
bool namelist_KeepContaining(std::vector<MYSTRING>& names, const char* key);
// Keeps, in order, the names without an underscore before their last
// character: true when any is left.
bool namelist_DropMarked(std::vector<MYSTRING>& names);
// Keeps the first of the names equal ignoring case, each with its id.
void namelist_UniqueWithIds(std::vector<MYSTRING>& names, std::vector<int32_t>& ids);
// Trims every name's leading blanks and sorts the names ignoring case,
// stable, the ids moved with them.
void namelist_SortWithIds(std::vector<MYSTRING>& names, std::vector<int32_t>& ids);
// Where name goes among the first count sorted names: after every name it
// sorts at or after (ignoring case).
int32_t namelist_UpperBound(const std::vector<MYSTRING>& names, uint16_t count, const MYSTRING& name);

// ---- House numbers ----

struct HouseNumber {
    int32_t number = 0;
    uint8_t letter = 0;   // 'A' to 'Z', 0 for none

    // The text's leading decimal value (0 for none) and its first ASCII
    // letter anywhere, upper-cased.
    static HouseNumber Parse(const char* text);
    // Below 0, 0 or above 0: by number, then by letter.
    static int32_t Compare(const HouseNumber& a, const HouseNumber& b);
    // Where target lies between first and last (either order) under the
    // scheme, 0 to 1; -1.0 outside the range or off the scheme's parity.
    static double FractionInRange(const HouseNumber& target, const HouseNumber& first, const HouseNumber& last,
                                  int32_t scheme);
};

// The working record of one house-number look-up.
struct HouseNumberMatch {
    int32_t sideAScheme = 0;
    int32_t sideBScheme = 0;
    HouseNumber sideBFirst;
    HouseNumber sideBLast;
    HouseNumber sideAFirst;
    HouseNumber sideALast;
    uint8_t found = 0;
};

// Appends the numbers of one side: schemes 0 and 1 every second one from
// the lower bound, 2 every one, 3 those of either bound's parity, others
// none.
void housenum_NumbersOfSide(int32_t first, int32_t last, int32_t scheme, std::vector<int32_t>& numbers);
// Side A's numbers, then those of side B that side A does not hold.
void housenum_NumbersOfSegment(const StreetSegment& segment, std::vector<int32_t>& numbers);
// Every segment's numbers (count from the ids), zeros dropped, as texts in
// byte order: their number.
int32_t housenum_BuildList(const std::vector<int32_t>& segmentIds, const std::vector<StreetSegment>& segments,
                           std::vector<MYSTRING>& names);
// Whether the match's sides (side B first) hold the number of the text.
bool housenum_InRanges(const HouseNumberMatch& match, const char* text);
// The id of the first segment that holds the number (found set), else the
// last segment's id (found cleared); -1 without segments.
int32_t housenum_FindSegment(HouseNumberMatch& match, const std::vector<int32_t>& segmentIds,
                             const std::vector<StreetSegment>& segments, const char* text);
// The point of the number on the segment's shape by the match's sides; the
// middle when no side places it.
tagVERTEX housenum_PointFromRanges(const HouseNumberMatch& match, const char* text, const tagVERTEX* points,
                                   int32_t count);
// Reads the segment's shape and places the number on it: true with the
// point, the found flag set; false (found cleared) for a shape without
// points.
bool housenum_PositionOnSegment(HouseNumberMatch& match, const char* text, const MYSTRING& theme, tagVERTEX* point,
                                int32_t segmentId);

// ---- Shapes ----

// The point at the fraction of the polyline's length (no points: 0, 0; one
// point or no length: the first point).
tagVERTEX shape_PointAtFraction(const tagVERTEX* points, int32_t count, double fraction);
tagVERTEX shape_MiddlePoint(const tagVERTEX* points, int32_t count);

// Which map object lies at a position: the search of a list of themes
// around it (first hit or nearest), the record of the object found with its
// name, theme, category and town, the tooltip form of one theme, and the
// town and category text of an object.
#pragma once

#include "road/core/MYSTRING.h"

#include <cstdint>
#include <vector>

struct FOUND_OBJECT {
    int32_t id = -1;
    MYSTRING name;      // trimmed, or the unnamed text of its kind
    MYSTRING theme;     // where it was found
    MYSTRING category;  // trimmed category text, empty when none
    MYSTRING city;      // its town, empty when none
};

constexpr uint8_t FILTER_NONE = 0;    // search every class
constexpr uint8_t FILTER_DRAWN = 1;   // as the map display engine draws the theme
constexpr uint8_t SEARCH_FIRST_HIT = 0;
constexpr uint8_t SEARCH_NEAREST = 1;

// Searches the themes from the last to the first within the radius (map
// units) of (x, y) and fills the record of the object chosen; the caller
// presets the record, which keeps what is not filled (its city is cleared
// when nothing is chosen). First-hit mode ends with the first theme that
// finds anything; nearest mode searches every theme, replaces only with a
// strictly nearer object and stops, answering 0, when the drawing flag is
// cleared. 1 when an object was chosen.
int32_t BuildObjectInfo(uint8_t filterMode, int32_t x, int32_t y, const std::vector<MYSTRING>& themes, int32_t radius,
                        FOUND_OBJECT* found, uint8_t nearestMode);
// The first hit of the theme (every class): 1 with its id and name; 0 with
// an empty name; 0 and the outputs untouched for a radius not above 0 or an
// empty theme name.
int32_t BuildObjectTooltip(const MYSTRING& theme, int32_t x, int32_t y, int32_t radius, int32_t* id, MYSTRING* name);
// The country and town of the object, each written only when the map data
// gives one; the reader's result. Registers no use case.
int32_t GetObjectPlaceNames(int32_t id, const MYSTRING& theme, MYSTRING* partition, MYSTRING* city);
// The object's category text (empty when none): for a road its class's
// text, and the class goes to the controller's selection class (1 even
// without a text); for another theme the text of its code (1 when found).
int32_t GetObjectCategoryName(int32_t id, const MYSTRING& theme, MYSTRING* category);

// Points of interest for the user: a summary record per object (name,
// telephone, town, pictures, viewing bearing, web page, height of a summit)
// for a list of ids or for the objects around a position that the map shows
// and the travel mode allows, and the details page of one object, every
// attribute the map holds for it as a label and a text in table order.
// Every operation reads the point-of-interest theme the controller's map
// variables name.
#pragma once

#include "road/core/MYSTRING.h"

#include <cstdint>
#include <vector>

struct OBJECTINFO {
    int32_t objectId = -1;
    int32_t featureCode = -1;
    MYSTRING name;        // trimmed, or "Unnamed POI"
    MYSTRING telephone;   // attribute 24
    MYSTRING heightText;  // feature code 62 only: attribute 37 and "m"
    MYSTRING city;        // the town the object lies in
    std::vector<MYSTRING> imageNames;  // attribute 11, split at ','
    int16_t viewBearing = -1;          // attribute 2, degrees
    MYSTRING htmlPage;                 // attribute 38, trimmed
};

// One line of a details page: a label such as "TEL:" and the value as text.
struct OBJECT_ATTRIBUTE {
    MYSTRING label;
    MYSTRING value;
};

// The feature code of a summit, whose record holds its height only.
constexpr int32_t FEATURE_SUMMIT = 62;

// Appends one record per id (at most the first 65535 ids) to *infos, after
// what it holds. An id the name list gives no name for is "Unnamed POI"; a
// value the reader does not give leaves its field as reset. 1.
uint32_t FillObjectsInfo(int32_t useCase, const std::vector<int32_t>& featureIDsList, std::vector<OBJECTINFO>* infos);
// Clears *infos and fills it with the objects within the radius (map units)
// of (x, y) that FilterDisplayablePois keeps; only the first of them when
// that one has a picture or a web page. 0 when the search fails, else 1.
int32_t FillObjectsInfoForArea(int32_t x, int32_t y, int32_t radius, std::vector<OBJECTINFO>* infos);
// Clears *attributes and lists the object's attributes in table order,
// those without a value left out. 1.
uint32_t GetObjectDetails(int32_t id, std::vector<OBJECT_ATTRIBUTE>* attributes);
// Removes from the list the ids whose layer the map does not draw at the
// current scale or whose class the travel mode does not allow; an id whose
// feature code cannot be read stays.
void FilterDisplayablePois(std::vector<int32_t>* ids);
// Appends the pieces of the text between runs of separator characters, each
// with its spaces trimmed (a piece of spaces only as an empty text).
void SplitFeatureList(const MYSTRING& text, const MYSTRING& separators, std::vector<MYSTRING>* tokens);
// Removes the trailing and then the leading spaces (character 32 only).
void TrimSpaces(MYSTRING* text);
// Ids, code and bearing -1, every text and the picture list empty.
void ResetObjectInfo(OBJECTINFO* record);

// The one door to the road map: free functions over one process-wide map
// data object, opened by the first MAPDATAREADER_Initialise and kept open
// while a client holds a reference. Every query runs under one reader
// mutex (not recursive), which also guards the map data's caches and
// shared work buffers. Clients register a use case, pass it with their
// theme queries and unregister it when done, which releases the cells only
// it held. Results: 1 success, 0 failure, unless stated otherwise; every
// locked query answers 0 while the map data is closed.
//
// Theme queries that require a use case answer 0 for one that is not
// registered. A query naming no theme of the map answers 1 (0 for
// SearchObjectsInRadius and GetRoadNetworkInfo) and leaves its outputs as
// they were: callers preset them. Index queries pass the use case given
// below and the caller's first argument on as the city id.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/mapreader/CCityData.h"
#include "road/mapreader/CNameIndex.h"
#include "road/mapreader/MapData.h"

#include <cstdint>
#include <vector>

class CIniFile;
class CMapData;

// The most ids and records the interface writes into a caller's arrays
// for one cell and code.
constexpr int32_t kMostCellObjects = 10000;

// Opens the map data from the project file on the first call (0 when that
// fails, nothing then open), else counts one more reference.
ERRORCODE MAPDATAREADER_Initialise(const MYSTRING& projectFile);
// Drops one reference; the last destroys the map data. A close while
// closed changes nothing. Always 1.
ERRORCODE MAPDATAREADER_UnInitialise();
// The open map's project configuration (the map data keeps it), or null.
CIniFile* MAPDATAREADER_GetMapHandle();
// Hands out the next use-case id (0 first, never reused, also across a
// close); 0 for a null pointer.
ERRORCODE MAPDATAREADER_RegisterUseCase(int32_t* useCase);
// Forgets the id and, while open, releases the cells held for it. 1.
ERRORCODE MAPDATAREADER_UnRegisterUseCase(int32_t useCase);
// 1 when the id is registered. Takes no lock.
ERRORCODE MAPDATAREADER_IsUseCaseRegistered(int32_t useCase);

// Theme queries (use case required unless said otherwise).
ERRORCODE MAPDATAREADER_GetCellObjects(int32_t useCase, const MYSTRING& theme, const tagMAPRECT& rect, int32_t level,
                                       std::vector<int32_t>* cells, uint8_t flag);
// At most kMostCellObjects ids.
ERRORCODE MAPDATAREADER_GetCellPartObjectIds(int32_t useCase, const MYSTRING& theme, int32_t cell, int32_t code,
                                             int32_t* count, int32_t* ids);
// The records of at most kMostCellObjects of the ids.
ERRORCODE MAPDATAREADER_GetCellObjectRecords(int32_t useCase, const MYSTRING& theme, int32_t cell, uint8_t* kind,
                                             int32_t count, const int32_t* ids, const uint8_t** records);
// Class limit 255: every class. Always 1 once forwarded.
ERRORCODE MAPDATAREADER_SearchObjects(int32_t useCase, const MYSTRING& theme, const tagVERTEX& point, int32_t radius,
                                      std::vector<int32_t>* ids, uint8_t classLimit, std::vector<int32_t>* distances);
ERRORCODE MAPDATAREADER_FindNearestObject(int32_t useCase, const MYSTRING& theme, const tagVERTEX& point,
                                          std::vector<int32_t>* ids, uint8_t classLimit);
// Code -1: every code.
ERRORCODE MAPDATAREADER_SearchObjectsInRadius(int32_t useCase, const MYSTRING& theme, const tagVERTEX& point,
                                              int32_t maxCount, int32_t code, int32_t radius,
                                              std::vector<int32_t>* ids);
ERRORCODE MAPDATAREADER_GetObjectById(int32_t useCase, int32_t id, const MYSTRING& theme, uint8_t* kind,
                                      const uint8_t** record);
// Writes the code, also -1; 1 when it is not -1.
ERRORCODE MAPDATAREADER_GetObjectFeatureCode(int32_t useCase, int32_t id, const MYSTRING& theme, int32_t* code);
// No registered use case needed.
ERRORCODE MAPDATAREADER_GetLineAttributes(int32_t useCase, const MYSTRING& theme, const std::vector<int32_t>& ids,
                                          std::vector<uint8_t>* attributes);
ERRORCODE MAPDATAREADER_GetThemeLayerCodes(const MYSTRING& theme, uint8_t* kind, std::vector<uint8_t>* codes);
ERRORCODE MAPDATAREADER_GetObjectCount(const MYSTRING& theme, int32_t* count);
// The default routing theme's extent (left, top, right, bottom); 0 while
// closed or without that theme. Takes no lock.
ERRORCODE MAPDATAREADER_GetRoadNetworkInfo(tagMAPRECT* extent);

// Index and country queries.
// The city's position in the first city list, -1 when it is none.
ERRORCODE MAPDATAREADER_FindCityByName(const MYSTRING& displayName);
// The categories of the city (-1: of the whole map) and their numbers.
ERRORCODE MAPDATAREADER_GetPoiCategoryList(int32_t cityId, const MYSTRING& theme, std::vector<MYSTRING>* names,
                                           std::vector<int32_t>* numbers);
// Use case 1: the name numbers the city files under the category and
// their names.
ERRORCODE MAPDATAREADER_GetPoiSubCategoryList(int32_t cityId, const MYSTRING& theme, int32_t category,
                                              std::vector<MYSTRING>* names, std::vector<int32_t>* numbers);
// Use case 1: every name number of the city with its name (names may be
// null); the key is not consulted.
ERRORCODE MAPDATAREADER_SearchNames(int32_t cityId, const MYSTRING& theme, const MYSTRING& key,
                                    std::vector<int32_t>* numbers, std::vector<MYSTRING>* names);
// Use case 1: one name per id (" " for none); city -1: each id's own city.
ERRORCODE MAPDATAREADER_GetNamesForIds(int32_t cityId, const MYSTRING& theme, const std::vector<int32_t>& ids,
                                       std::vector<MYSTRING>* names);
// Use case -1: one name and one StreetInfo per id.
ERRORCODE MAPDATAREADER_GetCityStreets(int32_t cityId, const MYSTRING& theme, const std::vector<int32_t>& ids,
                                       std::vector<MYSTRING>* names, std::vector<StreetInfo>* streets);
// Use case -1: one value of the attribute per id.
ERRORCODE MAPDATAREADER_GetAttributeValues(int32_t cityId, const MYSTRING& theme, uint32_t attribute,
                                           const std::vector<int32_t>& ids, std::vector<PoiAttribute>* values);
// Use case -1: the ids of the objects of that name (towns: the city's
// reference number).
ERRORCODE MAPDATAREADER_GetIdsForName(int32_t cityId, const MYSTRING& theme, const MYSTRING& name,
                                      std::vector<int32_t>* ids);
// Use case 1: the city of each object, its name and its country.
ERRORCODE MAPDATAREADER_GetPartitionNames(const MYSTRING& theme, const std::vector<int32_t>& ids,
                                          std::vector<int32_t>* cityIds, std::vector<MYSTRING>* cityNames,
                                          std::vector<MYSTRING>* countryNames);
// The sorted city names of the country (empty: every city) after
// MAPDATAREADER_ReadCountries; the ids stay as they are (the city table
// lists names only). 0, as the country index answers.
ERRORCODE MAPDATAREADER_GetCitiesOfPartition(const MYSTRING& country, std::vector<int32_t>* ids,
                                             std::vector<MYSTRING>* names);
// "Countries.cot": the country names and the first city ids of each in
// the two city lists.
ERRORCODE MAPDATAREADER_ReadCountries(std::vector<MYSTRING>* names, std::vector<int32_t>* firstIds0,
                                      std::vector<int32_t>* firstIds1);

// The open map data, or null. No lock: for code that holds the reader
// mutex, and for tests while no other thread uses the reader.
CMapData* OpenMapData();

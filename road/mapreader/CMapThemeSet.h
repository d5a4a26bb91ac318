// The themes of the open road map, in the order of the map project's keys
// Theme1, Theme2, ...: found by exact name, and the theme queries of the
// map data reader forwarded to them. Each forwarder answers as the
// reader's table has it when no theme bears the name: 1, except the
// radius search (0); the outputs are then left untouched.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/mapreader/CMapTheme.h"

#include <cstdint>
#include <memory>
#include <vector>

class CIniFile;

class CMapThemeSet {
public:
    CMapThemeSet() = default;
    ~CMapThemeSet();
    CMapThemeSet(const CMapThemeSet&) = delete;
    CMapThemeSet& operator=(const CMapThemeSet&) = delete;

    // Opens [Themes] ThemeCount themes (a decimal text: "2x" is 2, no number
    // is 0) named by Theme1 ... ThemeN; the first that fails to open closes
    // every theme again and fails the load. Then hands [UTMZONESETTINGS]
    // UtmZone (empty when absent) to the UTM conversion. 0 without
    // configuration.
    int32_t LoadThemes(CIniFile* configuration);
    // Closes and frees every theme; the list is empty afterwards.
    void CloseThemes();

    // The first theme of exactly that name (bytes and length), or null.
    CMapTheme* FindTheme(const MYSTRING& name) const;
    // Every theme releases the cells held for the use case. 1.
    int32_t ReleaseUseCase(int32_t useCase);
    // [Defaults] DefaultRoutingTheme's extent as left, top, right, bottom;
    // 0, nothing written, when no theme bears that name.
    int32_t GetDefaultRoutingThemeExtent(tagMAPRECT* extent) const;

    int32_t GetCellObjects(int32_t useCase, const MYSTRING& theme, const tagMAPRECT& rect, int32_t level,
                           std::vector<int32_t>* cells, uint8_t flag);
    int32_t GetCellCodeObjectIds(const MYSTRING& theme, int32_t cell, int32_t code, int32_t* count, int32_t* ids);
    int32_t GetCellObjectRecords(const MYSTRING& theme, int32_t cell, uint8_t* kind, int32_t count, const int32_t* ids,
                                 const uint8_t** records);
    int32_t GetObjectsNearPoint(int32_t useCase, const MYSTRING& theme, const tagVERTEX* point, int32_t radius,
                                int32_t code, std::vector<int32_t>* ids, std::vector<int32_t>* distances);
    int32_t SearchObjects(int32_t useCase, const MYSTRING& theme, const tagVERTEX* point, int32_t radius,
                          std::vector<int32_t>* ids, int8_t classLimit, std::vector<int32_t>* distances);
    int32_t FindNearestObject(int32_t useCase, const MYSTRING& theme, const tagVERTEX* point,
                              std::vector<int32_t>* ids, int8_t classLimit);
    int32_t SearchObjectsInRadius(int32_t useCase, const MYSTRING& theme, const tagVERTEX* point, int32_t maxCount,
                                  int32_t code, int32_t radius, std::vector<int32_t>* ids);
    int32_t GetObjectById(int32_t useCase, int32_t id, const MYSTRING& theme, uint8_t* kind, const uint8_t** record);
    // Writes the code, also -1; 1 exactly when it is not -1.
    int32_t GetObjectFeatureCode(int32_t useCase, int32_t id, const MYSTRING& theme, int32_t* code);
    int32_t GetLineAttributes(int32_t useCase, const MYSTRING& theme, const std::vector<int32_t>& ids,
                              std::vector<uint8_t>* attributes);
    int32_t GetLayerCodes(const MYSTRING& theme, uint8_t* kind, std::vector<uint8_t>* codes);
    int32_t GetObjectCount(const MYSTRING& theme, int32_t* count);

    const std::vector<std::unique_ptr<CMapTheme>>& Themes() const { return m_themes; }
    CIniFile* Configuration() const { return m_configuration; }

private:
    std::vector<std::unique_ptr<CMapTheme>> m_themes;
    CIniFile* m_configuration = nullptr;
};

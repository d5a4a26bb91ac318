// The points of interest nearest to the vehicle or to the map cursor: one
// category of the point-of-interest theme within a radius, each with its
// position, its name and the road nearest to it. Used from the GUI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The name of a point of interest without a usable one.
constexpr const char* POI_UNNAMED = "Unnamed POI";
constexpr int32_t POI_DEFAULT_RADIUS = 20000;
constexpr int16_t POI_DEFAULT_COUNT = 3;

// One point of interest of the nearest-POI list.
struct POIINFO {
    int32_t poiId = -1;  // object id in the point-of-interest theme
    int32_t x = -1;      // -1 when the map data holds no position
    int32_t y = -1;
    std::string name;      // "Unnamed POI" without a usable name
    std::string roadName;  // the road nearest to it
};

class CPoiList {
public:
    CPoiList() = default;
    // Releases the list's map-reader use case.
    ~CPoiList();
    CPoiList(const CPoiList&) = delete;
    CPoiList& operator=(const CPoiList&) = delete;

    // Each taken only when not 0.
    void SetRadius(int32_t radius);
    void SetMaxCount(int16_t count);
    // Fills the list around (x, y) with the category's objects of the
    // theme: 1 when at least one was found, else 0 with the list empty.
    int32_t Search(const std::string& theme, int32_t x, int32_t y, int32_t category);
    void Clear() { pois.clear(); }
    uint16_t GetCount() const { return static_cast<uint16_t>(pois.size()); }
    // Copies entry index: 1, or 0 (out untouched) for an index not below the
    // count.
    int32_t GetPoi(uint16_t index, POIINFO* poi);
    // Appends the ids in list order.
    void GetIds(std::vector<int32_t>& ids) const;

    std::vector<POIINFO> pois;
    int32_t searchRadius = POI_DEFAULT_RADIUS;
    int16_t maxCount = POI_DEFAULT_COUNT;
    int32_t useCaseId = -1;
    // 1 when the search centre is the map cursor, 0 the vehicle; written
    // before each search.
    uint8_t searchAtCursor = 0;
    int32_t centreX = -1;
    int32_t centreY = -1;
};

// Whether a class of the map data is allowed in the current travel mode:
// each class maps to one of six option categories of the travel mode's
// setup, or to "always allowed". One table per map renderer, and one per
// call of the point-of-interest filters.
#pragma once

#include <cstdint>
#include <memory>

class CRoadClassTable {
public:
    // Category of a class that is always allowed.
    static constexpr int32_t kAlwaysAllowed = 6;
    // Kinds asked by GetValue.
    static constexpr int kRoadClass = 1;
    static constexpr int kPoiClass = 2;
    static constexpr int kContours = 3;

    // Both tables with their default categories.
    CRoadClassTable();
    ~CRoadClassTable();
    CRoadClassTable(const CRoadClassTable&) = delete;
    CRoadClassTable& operator=(const CRoadClassTable&) = delete;
    CRoadClassTable(CRoadClassTable&&) noexcept;
    CRoadClassTable& operator=(CRoadClassTable&&) noexcept;

    // 1 when a class of the kind is allowed, else the travel-mode setup's
    // answer for its category as a byte. Map data of format version 3 or
    // lower, a class beyond its table, category 6 and an unknown kind give 1;
    // kind 3 asks category 0.
    int GetValue(int kind, unsigned int index) const;

private:
    std::unique_ptr<int32_t[]> m_pRoadClasses;
    std::unique_ptr<int32_t[]> m_pPoiClasses;
    int32_t m_nRoadClasses;
    int32_t m_nPoiClasses;
};

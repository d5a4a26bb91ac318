// One polygon of a polygon theme: its own record in the `.img`, read once
// while cells load and shared by every cached cell that lists it.
//
// Decoded polygon (a long shape blob): the closing flag in a 4-byte slot,
// the part count P, the P part lengths, the bounding box (x min, y min,
// x max, y max), then every point of every part as x, y; a closed part
// repeats its first point at its end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>

class CMapTheme;

class CMapPolygon {
public:
    CMapPolygon() = default;
    CMapPolygon(CMapTheme* theme, int32_t id, uint8_t mode) : m_mode(mode), m_id(id), m_theme(theme) {}
    ~CMapPolygon() = default;
    CMapPolygon(const CMapPolygon&) = delete;
    CMapPolygon& operator=(const CMapPolygon&) = delete;

    void AddCell(int32_t cell);
    // Removes the cell when present; the number of cells left.
    int32_t RemoveCell(int32_t cell);
    // Reads and decodes the record through the theme's polygon tables of
    // the load under way; false when they are not set, the record is too
    // large for the shared buffers, or it does not hold what it announces.
    bool Read(FILE* file);

    uint8_t* Data() { return m_data.get(); }
    const uint8_t* Data() const { return m_data.get(); }
    int32_t Id() const { return m_id; }

private:
    std::unique_ptr<uint8_t[]> m_data;
    uint8_t m_mode = 0;
    int32_t m_id = 0;
    std::set<int32_t> m_cells;
    CMapTheme* m_theme = nullptr;
};

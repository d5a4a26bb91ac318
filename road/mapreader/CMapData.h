// The one open road map: its theme set, its country index (cities and name
// indexes) and its map project configuration. Opening it also sets up
// what every map file reader shares: MapConfigDir and the seven work
// buffers (MapData.h); destroying it releases them.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/mapreader/CCountryIndex.h"
#include "road/mapreader/CMapThemeSet.h"

#include <cstdint>
#include <memory>

class CIniFile;

// Rebuilds MapConfigDir from a map project path: the path up to its last
// '/' followed by "ConfigFiles/" ("ConfigFiles/" without a '/'); none for
// an empty path or one whose only '/' is its first character.
void set_map_config_dir(const MYSTRING& projectPath);

class CMapData {
public:
    CMapData();
    ~CMapData();
    CMapData(const CMapData&) = delete;
    CMapData& operator=(const CMapData&) = delete;

    // Allocates the work buffers (0 when one cannot be had), loads the
    // project configuration, sets MapConfigDir and opens the themes (0 when
    // one fails), then loads the country index and attaches it to the
    // themes, whatever their outcome. What a failed open leaves is freed
    // by the destructor.
    int32_t Open(const MYSTRING& projectPath);

    CMapThemeSet& ThemeSet() { return m_themes; }
    const CMapThemeSet& ThemeSet() const { return m_themes; }
    CCountryIndex& Countries() { return m_countries; }
    const CCountryIndex& Countries() const { return m_countries; }
    CIniFile* Project() const { return m_project.get(); }

private:
    CMapThemeSet m_themes;
    CCountryIndex m_countries;
    std::unique_ptr<CIniFile> m_project;
};

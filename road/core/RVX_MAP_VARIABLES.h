// The map project settings of the loaded map ("map.prj.EU" in the data
// directory): the themes the program treats in special ways, the theme
// list, the display-scale threshold, and the loaded file itself, which the
// cursor view reads its colours from. A member of the controller.
#pragma once

#include "road/core/CIniFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct RVX_MAP_VARIABLES {
    // Six empty texts, an empty theme list and no file.
    RVX_MAP_VARIABLES();
    ~RVX_MAP_VARIABLES();
    // The record owns its file: moved, never copied.
    RVX_MAP_VARIABLES(const RVX_MAP_VARIABLES&) = delete;
    RVX_MAP_VARIABLES& operator=(const RVX_MAP_VARIABLES&) = delete;
    RVX_MAP_VARIABLES(RVX_MAP_VARIABLES&&) noexcept;
    RVX_MAP_VARIABLES& operator=(RVX_MAP_VARIABLES&&) noexcept;

    // Replaces the held file by the one named and reads the settings from
    // it. A text whose "Defaults" section is missing keeps its value; one
    // missing from a present section becomes " ". Never fails.
    void Read(const std::string& fileName);

    std::string DefaultRoutingTheme;
    std::string DefaultPoiTheme;
    std::string DefaultContoursTheme1;
    std::string DefaultContoursTheme2;
    std::string DefaultContoursTheme3;
    // "Theme1" ... in key order, " " for a key the section lacks.
    std::vector<std::string> Themes;
    std::string DefaultTownsTheme;
    int32_t FavouriteDisplayScale = 0;
    // The map project file as loaded, kept for further lookups.
    std::unique_ptr<CIniFile> MapProjectFile;
};

// The category names of the loaded map ("categorynames.ini" in the data
// directory): one section per theme, named as the map project names it,
// holding the display name of each category number ("%d"). A member of the
// controller; the data utility looks names up through the held file.
#pragma once

#include "road/core/CIniFile.h"

#include <memory>
#include <string>

struct RVX_CAT_NAMES_VAIABLES {
    RVX_CAT_NAMES_VAIABLES();
    ~RVX_CAT_NAMES_VAIABLES();
    // The record owns its file: moved, never copied.
    RVX_CAT_NAMES_VAIABLES(const RVX_CAT_NAMES_VAIABLES&) = delete;
    RVX_CAT_NAMES_VAIABLES& operator=(const RVX_CAT_NAMES_VAIABLES&) = delete;
    RVX_CAT_NAMES_VAIABLES(RVX_CAT_NAMES_VAIABLES&&) noexcept;
    RVX_CAT_NAMES_VAIABLES& operator=(RVX_CAT_NAMES_VAIABLES&&) noexcept;

    // Destroys the file held, then loads the one named and keeps it. A file
    // that cannot be read gives an object without sections.
    void Load(const std::string& fileName);

    // Null before the first load.
    std::unique_ptr<CIniFile> CategoryNamesFile;
};

/*
 * Loads the category-name file into a record that owns it through a unique_ptr, so moving the
 * record hands the file over and leaves the source without one.
 */
#include "road/core/RVX_CAT_NAMES_VAIABLES.h"

RVX_CAT_NAMES_VAIABLES::RVX_CAT_NAMES_VAIABLES() = default;
RVX_CAT_NAMES_VAIABLES::~RVX_CAT_NAMES_VAIABLES() = default;
RVX_CAT_NAMES_VAIABLES::RVX_CAT_NAMES_VAIABLES(RVX_CAT_NAMES_VAIABLES&&) noexcept = default;
RVX_CAT_NAMES_VAIABLES& RVX_CAT_NAMES_VAIABLES::operator=(RVX_CAT_NAMES_VAIABLES&&) noexcept = default;

void RVX_CAT_NAMES_VAIABLES::Load(const std::string& fileName)
{
    // The old object goes before the new one is read.
    CategoryNamesFile.reset();
    CategoryNamesFile = std::make_unique<CIniFile>(fileName);
}

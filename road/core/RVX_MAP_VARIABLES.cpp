/*
 * Loads the map project file and copies the theme names, the numbered theme list and a display
 * scale into the record. The parsed file stays owned by the record, and Read takes its values from
 * that same object.
 */
#include "road/core/RVX_MAP_VARIABLES.h"

#include "road/core/config_values.h"

namespace {

constexpr const char* kDefaults = "Defaults";
constexpr const char* kThemes = "Themes";

} // namespace

RVX_MAP_VARIABLES::RVX_MAP_VARIABLES() = default;
RVX_MAP_VARIABLES::~RVX_MAP_VARIABLES() = default;
RVX_MAP_VARIABLES::RVX_MAP_VARIABLES(RVX_MAP_VARIABLES&&) noexcept = default;
RVX_MAP_VARIABLES& RVX_MAP_VARIABLES::operator=(RVX_MAP_VARIABLES&&) noexcept = default;

void RVX_MAP_VARIABLES::Read(const std::string& fileName)
{
    // Frees the old file before the new one is built, so a pointer taken after an earlier read
    // must not be used past here.
    MapProjectFile.reset();
    MapProjectFile = std::make_unique<CIniFile>(fileName);
    const CIniFile& ini = *MapProjectFile;

    ini.GetValue(kDefaults, "DefaultRoutingTheme", &DefaultRoutingTheme);
    ini.GetValue(kDefaults, "DefaultPoiTheme", &DefaultPoiTheme);

    Themes.clear();
    // Keys count from 1: a count of 3 reads Theme1, Theme2 and Theme3, and 0 leaves the list
    // empty.
    const auto count = static_cast<uint16_t>(config_Integer(config_Value(ini, kThemes, "ThemeCount")));
    for (int i = 1; i <= count; ++i) {
        Themes.push_back(config_Value(ini, kThemes, "Theme" + std::to_string(i)));
    }

    ini.GetValue(kDefaults, "DefaultTownsTheme", &DefaultTownsTheme);
    ini.GetValue(kDefaults, "DefaultContoursTheme1", &DefaultContoursTheme1);
    ini.GetValue(kDefaults, "DefaultContoursTheme2", &DefaultContoursTheme2);
    ini.GetValue(kDefaults, "DefaultContoursTheme3", &DefaultContoursTheme3);

    FavouriteDisplayScale =
        static_cast<int32_t>(config_Integer(config_Value(ini, "View Settings", "FavouriteDisplayScale")));
}

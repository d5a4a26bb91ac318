// The marine track sub-menu's rows: "Save All" and "Delete".
#pragma once

#include <cstdint>

namespace fe_track_marine {

constexpr int32_t kRowSave = 0, kRowDelete = 1;
constexpr int32_t kSubMenuRows = 2;

} // namespace fe_track_marine

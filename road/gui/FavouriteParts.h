// What the favourites' windows (the marker list, the marker panel with its
// choice bar, the favourite name window) share: the profile's marker store,
// a favourite's symbol drawn from the program's table, one favourite shown
// on or taken off the map, the keypad repeat list, and drawing steps run in
// order until one fails.
#pragma once

#include "road/core/CNewRVXController.h"
#include "road/core/app/road_bitmaps.h"
#include "road/render/render_neighbours.h"
#include "road/userdata/CMarkerStore.h"
#include "road/userdata/CUserDataManager.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <vector>

namespace favourites {

// The keys whose repeat the windows set, and the repeat values.
inline constexpr int kRepeatKeys[] = {78, 74, 77, 75, 72, 80, 28, 45, 45, 49, 50, 22, 23, -1};
inline constexpr unsigned kRepeatDelay = 300;
inline constexpr unsigned kOpenRepeat = 240;
inline constexpr unsigned kNormalRepeat = 60;
// The favourites' symbols.
inline constexpr uint8_t kSymbolTable = rvxbmp::kFavouriteTable;

inline CMarkerStore* Store()
{
    CUserDataManager* data = GetUserDataManager();
    return data ? data->GetMarkerStore() : nullptr;
}

// Runs the steps in order until one fails: that failure, or the last
// step's result.
template <typename... Steps>
KtxStatus Chain(Steps... steps)
{
    KtxStatus result = KTX_SUCCESS;
    ((result = ktx_IsFatal(result) ? result : steps()), ...);
    return result;
}

// The symbol's image (its low 8 bits) when the program's table holds it: a
// stored number past the table draws nothing and is no failure.
inline KtxStatus DrawSymbol(WD* frame, int32_t area, int32_t symbol, int32_t x, int32_t y)
{
    const uint8_t image = static_cast<uint8_t>(symbol & 0xFF);
    if (image >= map_symbol_count(kSymbolTable)) {
        return KTX_SUCCESS;
    }
    DaBitmap bitmap{kSymbolTable, image, 1, 1};
    return WN_DADrawBitmap(frame, area, x, y, &bitmap, &scrfull);
}

// The favourite drawn on the map (show) or taken off it, the map redrawn.
inline void ShowOnMap(const FAVOURITE& favourite, bool show)
{
    if (CNewRVXController* controller = GetController()) {
        std::vector<FAVOURITE> one{favourite};
        controller->ShowFavouriteList(&one, show, true);
    }
}

} // namespace favourites

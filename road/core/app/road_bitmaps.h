// The road program's built-in bitmap tables (tools/roadpictures draws
// them): the slot of each table, the images its callers draw and how many
// images it holds. A caller names its table and images here, so that an
// image past its table does not build; road_pictures.cpp checks the counts
// against the pictures.
#pragma once

#include <cstdint>

namespace rvxbmp {

// Slot 0, 16 x 16: the map symbols (by feature code, or the theme's symbol
// list) and the point-of-interest icons ("categories.ini"); the 3D view's
// icon signs take them too.
inline constexpr uint8_t kSymbolTable = 0;
inline constexpr int32_t kSymbolCount = 87;
inline constexpr uint8_t kOtherSymbol = 0;      // the category "other"
inline constexpr uint8_t kLineMarkSymbol = 86;  // the mark of road class 31

// Slot 1, 16 x 16: key pictures.
inline constexpr uint8_t kKeyTable = 1;
inline constexpr int32_t kKeyCount = 26;
inline constexpr uint8_t kKeySymbolStep = 0;  // up and down beside the favourite's symbol
inline constexpr uint8_t kKeyLeftRight = 9;
inline constexpr uint8_t kKeyUpDown = 10;
inline constexpr uint8_t kKeyEnter = 21;
inline constexpr uint8_t kKeyExit = 22;
inline constexpr uint8_t kKeyZoomIn = 24;
inline constexpr uint8_t kKeyZoomOut = 25;

// Slot 2, 16 x 16: the route flags, the wait cursor's twelve pieces and the
// marker box.
inline constexpr uint8_t kFlagTable = 2;
inline constexpr int32_t kFlagCount = 20;
inline constexpr uint8_t kStartFlag = 0;
inline constexpr uint8_t kDestinationFlag = 1;
inline constexpr uint8_t kMarkedPosition = 2;  // also the guidance panels' via point
inline constexpr uint8_t kWaitFirstPiece = 5;
inline constexpr int32_t kWaitPieces = 12;
inline constexpr uint8_t kMarkerBox = 18;
inline constexpr uint8_t kMarkerBoxSelected = 19;

// Slot 3, 8 x 8: scroll arrows.
inline constexpr uint8_t kArrowTable = 3;
inline constexpr int32_t kArrowCount = 4;
inline constexpr uint8_t kArrowUp = 0;
inline constexpr uint8_t kArrowDown = 1;
inline constexpr uint8_t kArrowLeft = 2;
inline constexpr uint8_t kArrowRight = 3;

// Slot 4, 16 x 16: favourite symbols, 0 the home.
inline constexpr uint8_t kFavouriteTable = 4;
inline constexpr int32_t kFavouriteCount = 8;
inline constexpr uint8_t kHomeSymbol = 0;

// Slot 6, 40 x 40: manoeuvre icons.
inline constexpr uint8_t kTurnTable = 6;
inline constexpr int32_t kTurnCount = 52;

// Slot 7, 32 x 10: battery icons, levels 0 to 5.
inline constexpr uint8_t kBatteryTable = 7;
inline constexpr int32_t kBatteryCount = 6;

// Slot 9, 40 x 36: where the street-detail window's focus can move.
inline constexpr uint8_t kFocusTable = 9;
inline constexpr int32_t kFocusCount = 4;

// Slot 11, 24 x 32: the name window's icons, then the via flags numbered
// from 1.
inline constexpr uint8_t kViaTable = 11;
inline constexpr int32_t kViaCount = 13;
inline constexpr uint8_t kNameEntryIcons = 0;  // and 1
inline constexpr uint8_t kNameListIcons = 2;   // and 3
inline constexpr uint8_t kFirstVia = 4;

// Slot 14, 32 x 32: the north arrow in 18 directions, then the
// calibration's progress light off and on.
inline constexpr uint8_t kNorthTable = 14;
inline constexpr int32_t kNorthCount = 20;
inline constexpr int32_t kNorthDirections = 18;
inline constexpr uint8_t kProgressOff = 18;
inline constexpr uint8_t kProgressOn = 19;

// Slot 15, 220 x 220: the compass dial.
inline constexpr uint8_t kDialTable = 15;
inline constexpr int32_t kDialCount = 1;

// Slot 16, 40 x 40: forecast pictures, 0 none.
inline constexpr uint8_t kForecastTable = 16;
inline constexpr int32_t kForecastCount = 6;

// Slot 17, 16 x 16: the daily log's segment kinds 0 to 4 and its flag.
inline constexpr uint8_t kLogTable = 17;
inline constexpr int32_t kLogCount = 6;
inline constexpr uint8_t kLogFlag = 5;

// Slot 18, 40 x 40: the calibration picture.
inline constexpr uint8_t kCalibrationTable = 18;
inline constexpr int32_t kCalibrationCount = 1;

// Slots 5, 8, 10, 12, 13 and 19 hold one empty image each: no window
// draws from them.
inline constexpr int32_t kEmptyCount = 1;

inline constexpr int32_t kSlots = 20;
inline constexpr int32_t kCounts[kSlots] = {
    kSymbolCount, kKeyCount,  kFlagCount,  kArrowCount, kFavouriteCount, kEmptyCount, kTurnCount,
    kBatteryCount, kEmptyCount, kFocusCount, kEmptyCount, kViaCount, kEmptyCount, kEmptyCount,
    kNorthCount,  kDialCount, kForecastCount, kLogCount, kCalibrationCount, kEmptyCount};

// The images of a slot; 0 outside the slots.
constexpr int32_t Count(int32_t slot) { return slot >= 0 && slot < kSlots ? kCounts[slot] : 0; }
// True when the table holds the image.
constexpr bool Holds(int32_t slot, int32_t image) { return image >= 0 && image < Count(slot); }

// The symbol of a category's icon number (the card's "categories.ini"): its
// low byte, or the icon of "other" where that lies past the table.
constexpr uint8_t CategorySymbol(int32_t number)
{
    const int32_t low = number & 0xFF;
    return static_cast<uint8_t>(Holds(kSymbolTable, low) ? low : kOtherSymbol);
}

static_assert(Holds(kSymbolTable, kLineMarkSymbol) && Holds(kSymbolTable, kOtherSymbol));
static_assert(Holds(kKeyTable, kKeySymbolStep) && Holds(kKeyTable, kKeyLeftRight) && Holds(kKeyTable, kKeyUpDown) &&
              Holds(kKeyTable, kKeyEnter) && Holds(kKeyTable, kKeyExit) && Holds(kKeyTable, kKeyZoomIn) &&
              Holds(kKeyTable, kKeyZoomOut));
static_assert(Holds(kFlagTable, kStartFlag) && Holds(kFlagTable, kDestinationFlag) &&
              Holds(kFlagTable, kMarkedPosition) && Holds(kFlagTable, kWaitFirstPiece + kWaitPieces - 1) &&
              Holds(kFlagTable, kMarkerBox) && Holds(kFlagTable, kMarkerBoxSelected));
static_assert(Holds(kArrowTable, kArrowUp) && Holds(kArrowTable, kArrowDown) && Holds(kArrowTable, kArrowLeft) &&
              Holds(kArrowTable, kArrowRight));
static_assert(Holds(kFavouriteTable, kHomeSymbol));
static_assert(Holds(kViaTable, kNameListIcons + 1) && Holds(kViaTable, kFirstVia));
static_assert(Holds(kNorthTable, kNorthDirections - 1) && Holds(kNorthTable, kProgressOff) &&
              Holds(kNorthTable, kProgressOn));
static_assert(Holds(kLogTable, kLogFlag));

} // namespace rvxbmp

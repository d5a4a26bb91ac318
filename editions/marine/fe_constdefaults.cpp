// The first-boot contents of the marine edition's 1388-byte settings page:
// the words the start-up writes; the others keep their contents.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_settings.h"

#include <cstring>

namespace {

// Offsets count bytes from the start of the page, not words: the entry {36, 1141227} fills bytes
// 36 to 39.
struct IntDefault {
    size_t offset;
    int32_t value;
};

// Words the start-up writes; the others keep their contents.
constexpr IntDefault kIntDefaults[] = {
    {36, 1141227}, {40, 5416633}, {44, 2}, {48, 2}, {52, 2}, {56, 2}, {60, 2}, {64, 2}, {68, 1}, {72, 2},
    {76, 2}, {80, 1}, {84, 1}, {88, 1}, {92, 1}, {96, 1}, {100, 1}, {104, 1}, {120, 1}, {124, 4}, {128, 4},
    {132, 1}, {136, 1}, {140, 1}, {144, 2},
    // Trip data: the seven words after the distances and speeds.
    {196, 0}, {200, 0}, {204, 0}, {208, 0}, {212, 0}, {216, 0}, {220, 0},
    {324, 1}, {328, 0}, {332, 1}, {336, 0}, {340, 1}, {360, 1}, {364, 0}, {368, 0}, {540, 0},
    {1024, 1}, {1044, 2}, {1060, 3}, {1064, 1}, {1068, 2}, {1072, 2}, {1076, 3}, {1124, 1}, {1128, 1},
    {1132, 2}, {1136, 1}, {1140, 2}, {1168, 1}, {1184, 2}, {1188, 2}, {1192, 2}, {1196, 2}, {1200, 0},
    {1332, 1}, {1336, 2}, {1340, 1}, {1344, 1}, {1348, 1}, {1352, 1}, {1356, 1}, {1360, 1}, {1364, 1},
    {1368, 1}, {1380, 3}, {1384, 0},
};

struct ByteDefault {
    size_t offset;
    uint8_t value;
};

constexpr ByteDefault kByteDefaults[] = {
    {148, 4}, {1048, 0}, {1049, 0}, {1050, 9}, {1080, 10}, {1081, 5}, {1082, 1}, {1083, 2},
    {1084, 1}, {1085, 2}, {1086, 0}, {1087, 0}, {1160, 0}, {1161, 0},
};

struct DoubleDefault {
    size_t offset;
    double value;
};

// Offsets such as 4 and 12 are not multiples of 8, so these values go through pc_SetDouble and not
// through a double pointer.
constexpr DoubleDefault kDoubleDefaults[] = {
    {4, 0.0},    {12, 0.0},   {20, 0.0},   {28, 0.0},    {152, 0.0},   {160, 0.0}, {168, 0.0}, {176, 0.0},
    {344, 0.0},  {352, 0.0},  {1028, 0.5}, {1036, 0.5}, {1144, 60.0}, {1152, 30.0}, {1372, 0.9},
};

// Nine bytes from 1051 end at 1059, directly below the word at 1060.
constexpr size_t kCardName = 1051;
constexpr size_t kCardNameBytes = 9;
constexpr size_t kRecentEntries = 544;
constexpr size_t kChartDetails = 1204;
constexpr size_t kAutoSaveWord = 108;
constexpr size_t kAutoSaveName = 112;

} // namespace

// The page must have room for 1388 bytes, as the last default word starts at 1384. The block fills
// run after the tables, so a block that grew into a table entry would overwrite its default. The
// recent places from 544 have to end by 1024.
void fe_SetConstPageDefaults(uint8_t* page)
{
    pc_SetInt(page, 0, 0);
    for (const IntDefault& d : kIntDefaults) {
        pc_SetInt(page, d.offset, d.value);
    }
    for (const ByteDefault& d : kByteDefaults) {
        page[d.offset] = d.value;
    }
    for (const DoubleDefault& d : kDoubleDefaults) {
        pc_SetDouble(page, d.offset, d.value);
    }
    std::memset(page + kCardName, 0, kCardNameBytes);
    fe_MarkerInfoInit(page + 224);
    // The one recent-places list: eight entries at (0, 0) with no name.
    std::memset(page + kRecentEntries, 0, PC_RECENT_ENTRIES * PC_RECENT_ENTRY_SIZE);
    // The words from 1204 may reach up to 1332, where the next default lies, which leaves room for
    // (1332 - 1204) / 4 = 32 details.
    for (int i = 0; i < PC_CHART_DETAIL_COUNT; ++i) {
        pc_SetInt(page, kChartDetails + 4 * i, fe_ChartDetailDefaults[i]);
    }
    fe_PCONST_Set3DDisplayStatus(page, 0, 2);
    fe_PCONST_Set3DDisplayStatus(page, 1, 2);
    fe_PCONST_Set3DTextureMode(page, 3);
    pc_SetInt(page, kAutoSaveWord, 0);
    // All 8 bytes are cleared first because the copy takes the six letters without their
    // terminator; the two zero bytes left over end the name.
    std::memset(page + kAutoSaveName, 0, 8);
    std::memcpy(page + kAutoSaveName, "TRKGP0", 6);
    fe_ResetObjectsColorConfig(page);
}

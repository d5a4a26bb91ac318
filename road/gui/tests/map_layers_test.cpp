// Which layer types the renderer draws per travel mode, from the layer flags.
#include "road/core/core_neighbours.h"
#include "road/gui/setup/MapLayers.h"
#include "road/gui/setup/TravelMode.h"

#include <gtest/gtest.h>

namespace {

// The layer flags and the setup mode outlive a single test, so every test starts with all flags 0
// and leaves them 0 with car mode set. The tests set flags and a mode first and then ask
// wm_SetupModeTable, which answers for the mode set last.
class MapLayers : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override
    {
        Clear();
        wm_SetSetupMode(TRAVEL_MODE_CAR);
    }
    static void Clear()
    {
        for (int32_t word = 0; word < MAP_LAYER_FLAG_COUNT; ++word) {
            wm_SetMapLayerFlag(word, 0);
        }
    }
};

// The last column wants 6, not 0 or 1: type 6 is not looked up in the table and comes back
// unchanged.
TEST_F(MapLayers, AllFlagsOffDrawOnlyTheLayersWithoutARow)
{
    // Types 0-6 per mode with every flag 0 (no setup file): 1 drawn, 0 not.
    struct Case {
        int32_t mode;
        int want[7];
    } cases[] = {
        {TRAVEL_MODE_CAR, {0, 0, 1, 0, 1, 0, 6}},
        {TRAVEL_MODE_WALKING, {0, 0, 1, 0, 1, 0, 6}},
        {TRAVEL_MODE_HIKING, {0, 1, 0, 1, 0, 0, 6}},
        {TRAVEL_MODE_SKI, {0, 1, 0, 0, 0, 1, 6}},
        {TRAVEL_MODE_CYCLING, {0, 1, 0, 1, 0, 0, 6}},
    };
    for (const Case& c : cases) {
        wm_SetSetupMode(c.mode);
        for (int type = 0; type < 7; ++type) {
            EXPECT_EQ(wm_SetupModeTable(type), c.want[type]) << "mode " << c.mode << " type " << type;
        }
    }
}

TEST_F(MapLayers, EachRowsFlagSwitchesItsLayerInItsModeOnly)
{
    // Every mode's rows: switching the row's flag on draws its layer in that
    // mode and changes no answer of any other mode.
    for (int32_t mode = TRAVEL_MODE_CAR; mode <= TRAVEL_MODE_CYCLING; ++mode) {
        const MapLayerRow* rows = wm_MapLayerRows(mode);
        ASSERT_NE(rows, nullptr);
        for (int32_t row = 0; row < MAP_LAYER_ROWS; ++row) {
            // Switches the previous row's flag off again, so that just one flag is on when the
            // answers are compared.
            Clear();
            // The answers with all flags 0, by mode and type. Type 6 is left out because it does
            // not depend on flags.
            int before[5][6];
            for (int32_t m = 0; m < 5; ++m) {
                wm_SetSetupMode(TRAVEL_MODE_CAR + m);
                for (int type = 0; type < 6; ++type) {
                    before[m][type] = wm_SetupModeTable(type);
                }
            }
            wm_SetMapLayerFlag(rows[row].flagWord, 1);
            for (int32_t m = 0; m < 5; ++m) {
                wm_SetSetupMode(TRAVEL_MODE_CAR + m);
                for (int type = 0; type < 6; ++type) {
                    // True for one mode and type pair per row. All other pairs must repeat their
                    // answer from before the flag was set, which catches a flag shared between
                    // modes.
                    const bool switched = TRAVEL_MODE_CAR + m == mode && type == rows[row].layerType;
                    EXPECT_EQ(wm_SetupModeTable(type), switched ? 1 : before[m][type])
                        << "mode " << mode << " row " << row << " asked in mode " << TRAVEL_MODE_CAR + m << " type "
                        << type;
                }
            }
        }
    }
}

TEST_F(MapLayers, FlagWordsAreUsedOnceAndTypesOutsideTheTableAnswerThemselves)
{
    bool used[MAP_LAYER_FLAG_COUNT] = {};
    for (int32_t mode = TRAVEL_MODE_CAR; mode <= TRAVEL_MODE_CYCLING; ++mode) {
        for (int32_t row = 0; row < MAP_LAYER_ROWS; ++row) {
            const int16_t word = wm_MapLayerRows(mode)[row].flagWord;
            // The range is asserted, not just expected, because the word indexes the array used
            // below.
            ASSERT_GE(word, 0);
            ASSERT_LT(word, MAP_LAYER_FLAG_COUNT);
            EXPECT_FALSE(used[word]) << word;
            used[word] = true;
        }
    }
    // The numbers on either side of the five modes have no rows and answer null, so a caller must
    // check the pointer before indexing rows.
    EXPECT_EQ(wm_MapLayerRows(2), nullptr);
    EXPECT_EQ(wm_MapLayerRows(8), nullptr);
    // Every flag on: a type above 5 is still the type itself.
    for (int32_t word = 0; word < MAP_LAYER_FLAG_COUNT; ++word) {
        wm_SetMapLayerFlag(word, 1);
    }
    wm_SetSetupMode(TRAVEL_MODE_SKI);
    // The two ends of the table's range. In ski mode type 0 answers 0 while its flag is off and 1
    // now; type 5 answers 1 either way.
    for (int type : {0, 5}) {
        EXPECT_EQ(wm_SetupModeTable(type), 1);
    }
    EXPECT_EQ(wm_SetupModeTable(6), 6);
    EXPECT_EQ(wm_SetupModeTable(42), 42);
}

} // namespace

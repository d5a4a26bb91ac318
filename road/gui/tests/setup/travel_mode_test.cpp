// The travel mode: a damaged value becomes car mode, and each mode's route
// type and level from the working setup values reach the router.
#include "road/core/app/road_neighbours.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/setup/setup_calls.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/SetupValues.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

// Checks the travel mode from the setter through to the calls recorded for the router. Each test
// sets the global mode, and where it matters g_SetupValues, then compares the recorder's whole
// call list, so an extra or reordered call fails too. Mode and values are globals that outlive a
// test, so the fixture resets them around each one.
class TravelMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSetup();
        ResetGui();
        g_SetupValues = SetupValues{};
    }
    // Puts the mode back to car because tests leave other modes behind, one of them the invalid 9
    // written straight into the global.
    void TearDown() override
    {
        g_nTravelMode = TRAVEL_MODE_CAR;
        g_SetupValues = SetupValues{};
    }
};

TEST_F(TravelMode, ModesOutsideThreeToSevenBecomeCar)
{
    for (int32_t mode : {3, 4, 5, 6, 7}) {
        wm_SetSetupMode(mode);
        EXPECT_EQ(wm_GetSetupMode(), mode);
        EXPECT_EQ(g_nTravelMode, mode);
    }
    for (int32_t damaged : {0, 2, 8, -1, 100000}) {
        // Starts from ski so that car can only come from the damaged value, not from the previous
        // pass.
        wm_SetSetupMode(TRAVEL_MODE_SKI);
        wm_SetSetupMode(damaged);
        EXPECT_EQ(wm_GetSetupMode(), TRAVEL_MODE_CAR) << damaged;
    }
}

TEST_F(TravelMode, ADamagedSetupFileLoadsInCarMode)
{
    char path[] = "/tmp/k5-setup-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::string image(setupfile::SIZE, '\0');
    // 9 lies outside the modes 3 to 7; the rest of the image stays zero.
    image[setupfile::TRAVEL_MODE] = 9;
    ASSERT_EQ(write(fd, image.data(), image.size()), static_cast<ssize_t>(image.size()));
    close(fd);
    // A mode other than car beforehand shows that loading the file changed it.
    wm_SetSetupMode(TRAVEL_MODE_SKI);
    CSetupInfo setup;
    SetupValues values;
    SetupDisplay display;
    EXPECT_EQ(setup.Load(path, &values, &display), 1);
    EXPECT_EQ(wm_GetSetupMode(), TRAVEL_MODE_CAR);
    std::remove(path);
}

TEST_F(TravelMode, EachModeSendsItsRouteTypeAndLevel)
{
    struct Row {
        int32_t mode;
        void (SetupValues::*set)(int32_t);
        int32_t stored;
        int32_t type;
        int32_t level;
    };
    // Hiking levels 0, 1, 2 go out as 1, 2, 3, while ski 5 and cycling -4, outside that range, go
    // out as 3. Walking sends level 1 only for a stored 1; 0 and 3 both give 0. For car, option 1
    // selects type 1 and option 0 type 2.
    const Row rows[] = {
        {3, &SetupValues::SetCarRouteLevel, 1, 2, 1},      {3, &SetupValues::SetCarRouteLevel, 2, 2, 0},
        {3, &SetupValues::SetCarRouteOption, 1, 1, 0},     {3, &SetupValues::SetCarRouteOption, 0, 2, 0},
        {4, &SetupValues::SetWalkRouteLevel, 1, 1, 1},     {4, &SetupValues::SetWalkRouteLevel, 0, 1, 0},
        {4, &SetupValues::SetWalkRouteLevel, 3, 1, 0},     {5, &SetupValues::SetHikingRouteLevel, 0, 1, 1},
        {5, &SetupValues::SetHikingRouteLevel, 1, 1, 2},   {5, &SetupValues::SetHikingRouteLevel, 2, 1, 3},
        {6, &SetupValues::SetSkiRouteLevel, 5, 1, 3},      {6, &SetupValues::SetSkiRouteLevel, 0, 1, 1},
        {7, &SetupValues::SetCyclingRouteLevel, 1, 1, 2},  {7, &SetupValues::SetCyclingRouteLevel, -4, 1, 3},
        // Only the mode's own level counts.
        {6, &SetupValues::SetHikingRouteLevel, 0, 1, 1},
    };
    for (const Row& row : rows) {
        // Without a reset per row, earlier calls and values would leak into the exact comparison
        // below.
        ResetSetup();
        g_SetupValues = SetupValues{};
        (g_SetupValues.*row.set)(row.stored);
        wm_SetSetupMode(row.mode);
        wm_ApplySetupMode(42);
        EXPECT_EQ(Recorded().calls, (std::vector<std::string>{"SetRouteType 42 " + std::to_string(row.type),
                                                           "SetRouteLevel 42 " + std::to_string(row.level)}))
            << "mode " << row.mode << " stored " << row.stored;
    }
}

TEST_F(TravelMode, NothingIsSentOutsideTheModes)
{
    // Written directly, since wm_SetSetupMode would turn 9 into car.
    g_nTravelMode = 9;
    wm_ApplySetupMode(42);
    EXPECT_TRUE(Recorded().calls.empty());
}

TEST_F(TravelMode, TheModeGoesToTheNetworksRouter)
{
    wm_SetSetupMode(TRAVEL_MODE_CYCLING);
    // The recorded call carries this handle, 11, and not the 0 passed in.
    Recorded().networkHandle = 11;
    EXPECT_EQ(wm_ApplyTravelMode(0), 0x80000000u);
    EXPECT_EQ(Recorded().calls, std::vector<std::string>{"SetTravelMode 11 7"});
}

} // namespace

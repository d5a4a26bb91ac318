// Route options: costs, the link checks per travel mode and route level,
// the unpacking of link words and the decoding of connection entries.
#include "road/router/CRouteOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A link word of road type, restricted bit, wide bit, count and offset.
uint32_t word(uint32_t roadType, bool restricted, bool wide = false, uint32_t count = 0, uint32_t offset = 0)
{
    // The fields are shifted in without masking, so a count must stay within 0..15 and an offset
    // within 0x1FFFF, or they spill into the bits above. For example, road type 31, restricted,
    // wide, count 9 and offset 16 give 0xF84E0010.
    return roadType << 27 | (restricted ? 1u : 0u) << 17 | (wide ? 1u : 0u) << 18 | count << 19 | offset;
}

TEST(RouteOptions, Construction)
{
    const CRouteOptions o;
    EXPECT_EQ(o.GetRouteType(), 0);
    EXPECT_EQ(o.GetRouteLevel(), 0);
    EXPECT_TRUE(o.GetAllowedRoadTypeList().empty());
    EXPECT_EQ(o.GetSpeeds(), std::vector<uint8_t>(33, 1));
    EXPECT_EQ(o.GetModeKind(), MODEKIND_ROAD);
    EXPECT_EQ(o.GetSpeedFactor(), 1.0);
    // The getters are joined with a bitwise or, so the result is 0 only if each of them returns 0.
    EXPECT_EQ(o.GetTrailMode() | o.GetWalkTimes() | o.GetRestrictedSearch() | o.GetHonourFlags() |
                  o.GetFirstClass() | o.GetLastClass(),
              0);
}

TEST(RouteOptions, TravelModes)
{
    struct Case {
        uint8_t mode;
        std::vector<uint8_t> types;
        uint8_t modeKind, firstClass, lastClass, trail, walk, honour;
        double factor;
    } cases[] = {
        {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 20}, 1, 0, 2, 0, 0, 1, 1.0},
        {4, {1, 2, 3, 4, 5, 6, 7, 8, 19, 20, 21}, 1, 0, 2, 0, 1, 0, 1.1111},
        {5, {10, 16, 17, 18, 23}, 2, 3, 5, 1, 0, 1, 1.0},
        {6, {11, 12, 13, 14, 15, 31}, 2, 3, 5, 1, 0, 1, 1.0},
        {7, {22, 29, 30}, 2, 3, 5, 1, 0, 1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Fresh options for each mode, because the speed factor survives a change of mode: after
        // mode 4 a shared object would still hold 1.1111 where mode 5 expects 1.0.
        CRouteOptions o;
        o.SetTravelMode(c.mode);
        EXPECT_EQ(o.GetAllowedRoadTypeList(), c.types);
        EXPECT_EQ(o.GetModeKind(), c.modeKind);
        EXPECT_EQ(o.GetFirstClass(), c.firstClass);
        EXPECT_EQ(o.GetLastClass(), c.lastClass);
        EXPECT_EQ(o.GetTrailMode(), c.trail);
        EXPECT_EQ(o.GetWalkTimes(), c.walk);
        EXPECT_EQ(o.GetHonourFlags(), c.honour);
        // The doubles are compared exactly, so 1.1111 has to be kept in double precision; a detour
        // through float would fail here.
        EXPECT_EQ(o.GetSpeedFactor(), c.factor);
    }
    // Only mode 4 sets the factor; the others leave it.
    CRouteOptions walked;
    walked.SetTravelMode(4);
    walked.SetTravelMode(7);
    EXPECT_EQ(walked.GetSpeedFactor(), 1.1111);
    // Another mode empties the list and keeps the rest.
    CRouteOptions o;
    o.SetTravelMode(5);
    o.SetTravelMode(9);
    EXPECT_TRUE(o.GetAllowedRoadTypeList().empty());
    EXPECT_EQ(o.GetModeKind(), MODEKIND_TRAIL);
    o.SetRestrictedSearch(1);
    int32_t count = -1;
    int32_t offset = -1;
    int32_t width = 0;
    // The word carries a count of 0, so the -1 checked below can only survive if a refusal leaves
    // the count unwritten. The refusal itself is reported through the width.
    o.UnpackConnections(word(10, false), &count, &offset, &width, 1);
    EXPECT_EQ(width, CONNECTION_WIDTH_REFUSED);
    EXPECT_EQ(count, -1);
}

TEST(RouteOptions, Costs)
{
    CRouteOptions o;
    std::vector<uint8_t> speeds(33, 1);
    speeds[5] = 20;
    // Road type 6 has speed 0. Route type 2 then costs 65535 whatever the length, while route type
    // 0 does not use the speed and returns the length, 777.
    speeds[6] = 0;
    o.SetSpeeds(speeds.data(), static_cast<int32_t>(speeds.size()));
    struct Case {
        uint8_t routeType, kind;
        int32_t length;
        uint8_t roadType;
        int32_t cost;
    } cases[] = {
        {2, 0, 1000, 5, 50},
        {2, 15, 1000, 5, 55},        // 1000 / 18
        {1, 15, 1000, 5, 1000},      // shortest: the length
        {0, 0, 777, 6, 777},
        {2, 15, 65535, 1, 72816},    // beyond what a link record stores
        {2, 0, 1000, 6, 65535},      // speed 0
        {2, 0, 1000, 32, 1000},      // speed 1 of the 33rd entry
        {2, 0, 70000, 5, 3500},      // the route search's longer lengths
    };
    // Route type 2 divides the length by the speed and drops the fraction. Kind 15 takes 0.9 of
    // the speed: 20 becomes 18 and 1000 / 18 gives 55, while speed 1 becomes 0.9 and 65535 / 0.9
    // gives 72816, so costs must not be cut to 16 bits.
    for (const Case& c : cases) {
        o.SetRouteType(c.routeType);
        EXPECT_EQ(o.GetCost(c.kind, c.length, c.roadType), c.cost) << c.length << " " << int(c.roadType);
    }
    // A road type without a speed in a shorter list.
    o.SetRouteType(2);
    // Six entries cover road types 0..5. Type 5 still costs 1000 / 20 = 50, and type 6 costs the
    // same 65535 as a speed of 0.
    o.SetSpeeds(speeds.data(), 6);
    EXPECT_EQ(o.GetCost(0, 1000, 5), 50);
    EXPECT_EQ(o.GetCost(0, 1000, 6), 65535);
}

TEST(RouteOptions, LinkChecks)
{
    // Modes 3 and 4 are judged by road type and the restricted bit, which level 1 refuses in mode
    // 3. Modes 5 and 6 are judged by road type and difficulty against the level: level 2 admits 4
    // but not 7, and a difficulty of 2 is treated as 7, so it needs level 3.
    struct Case {
        const char* what;
        uint8_t mode, level;
        uint8_t roadType;
        bool restricted;
        uint8_t difficulty;
        uint8_t allowed;
    } cases[] = {
        {"mode 4 allows 19", 4, 2, 19, false, 0, 1},
        {"mode 4 refuses 0", 4, 2, 0, false, 0, 0},
        {"mode 3 allows 0", 3, 2, 0, false, 0, 1},
        {"mode 3 level 1 refuses restricted", 3, 1, 5, true, 0, 0},
        {"mode 3 level 2 allows restricted", 3, 2, 5, true, 0, 1},
        {"mode 3 level 1 allows unrestricted", 3, 1, 5, false, 0, 1},
        {"mode 6 level 2 difficulty 1", 6, 2, 12, false, 1, 1},
        {"mode 6 level 2 difficulty 4", 6, 2, 12, false, 4, 1},
        {"mode 6 level 2 difficulty 7", 6, 2, 12, false, 7, 0},
        {"mode 6 level 2 difficulty 2 counts as 7", 6, 2, 12, false, 2, 0},
        {"mode 6 level 3 difficulty 2", 6, 3, 12, false, 2, 1},
        {"mode 6 level 1 difficulty 4", 6, 1, 12, false, 4, 0},
        {"mode 6 level 0 admits nothing", 6, 0, 12, false, 1, 0},
        {"mode 6 level 4 admits nothing", 6, 4, 12, false, 1, 0},
        {"mode 5 refuses 12", 5, 3, 12, false, 1, 0},
        {"mode 5 ignores restricted", 5, 1, 10, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRouteOptions o;
        o.SetTravelMode(c.mode);
        o.SetRouteLevel(c.level);
        EXPECT_EQ(o.IsRoadTypeAllowed(c.roadType, c.restricted ? 1 : 0, c.difficulty), c.allowed);
        // The wide bit, count 9 and offset 77 fill the neighbouring fields, so the check must pick
        // road type and restricted bit out of a busy word and still agree with the call above.
        EXPECT_EQ(o.IsLinkAllowed(word(c.roadType, c.restricted, true, 9, 77), c.difficulty), c.allowed);
        // A restricted search refuses what the checks refuse.
        o.SetRestrictedSearch(1);
        int32_t count = 0;
        int32_t offset = 0;
        int32_t width = 0;
        o.UnpackConnections(word(c.roadType, c.restricted, true, 9, 77), &count, &offset, &width, c.difficulty);
        EXPECT_EQ(width, c.allowed != 0 ? 4 : CONNECTION_WIDTH_REFUSED);
    }
    // Another mode kind admits every allowed road type.
    CRouteOptions o;
    o.SetTravelMode(3);
    // This has to follow SetTravelMode, which sets the mode kind itself and would put back 1. With
    // kind 1, a restricted link at level 1 would be refused.
    o.SetModeKind(3);
    o.SetRouteLevel(1);
    EXPECT_EQ(o.IsRoadTypeAllowed(5, 1, 3), 1);
}

TEST(RouteOptions, UnpackAndDecode)
{
    CRouteOptions o;
    int32_t count = 0;
    int32_t offset = 0;
    int32_t width = 0;
    // Without a restricted search nothing is refused.
    o.UnpackConnections(word(31, true, true, 9, 16), &count, &offset, &width, 0);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(width, 4);
    // 15 and 0x1FFFF are the largest count and offset their fields hold, and the clear wide and
    // restricted bits between them would show any overlap in the unpacking.
    o.UnpackConnections(word(0, false, false, 15, 0x1FFFF), &count, &offset, &width, 0);
    EXPECT_EQ(count, 15);
    EXPECT_EQ(offset, 0x1FFFF);
    EXPECT_EQ(width, 2);

    // In a 2-byte entry the top bit is the flag and the rest is added to first: 0x8002 from 200
    // gives 202. A 4-byte entry has its low half first and holds the target itself: {0x0001,
    // 0x0002} gives 0x20001, whatever first is.
    struct Case {
        const char* what;
        std::vector<uint16_t> entries;
        int32_t width, first, n;
        uint8_t mode;  // 3 drops flagged entries, 4 keeps them
        std::vector<int32_t> targets;
    } cases[] = {
        {"2-byte, flags honoured", {0x0001, 0x8002}, 2, 200, 2, 3, {201}},
        {"2-byte, flags kept", {0x0001, 0x8002}, 2, 200, 2, 4, {201, 202}},
        {"0x8003 and 0x0003 from 100", {0x8003, 0x0003}, 2, 100, 2, 4, {103, 103}},
        {"4-byte flagged 16", {16, 0x8000}, 4, 100, 1, 4, {16}},
        {"4-byte flagged 16 dropped", {16, 0x8000, 0x0001, 0x0002}, 4, 100, 2, 3, {0x20001}},
        {"width 0", {1, 2}, 0, 0, 2, 4, {}},
        {"17 entries keep 16", std::vector<uint16_t>(17, 5), 2, 10, 17, 4, std::vector<int32_t>(16, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRouteOptions options;
        options.SetTravelMode(c.mode);
        int32_t targets[ROUTE_MAX_CONNECTIONS] = {};
        // The 99 must be overwritten even when nothing is decoded, as with width 0, since n bounds
        // the range read from targets below.
        uint8_t n = 99;
        options.DecodeConnections(c.entries.data(), c.width, c.first, c.n, targets, &n);
        EXPECT_EQ(std::vector<int32_t>(targets, targets + n), c.targets);
    }
    // Every entry, flagged or not; a 4-byte entry on an odd uint16.
    const std::vector<uint16_t> stream = {0xAAAA, 0x0007, 0x8000, 0x0009, 0x0000};
    int32_t targets[ROUTE_MAX_CONNECTIONS] = {};
    uint8_t n = 0;
    // Starting one uint16 in skips 0xAAAA and puts the 4-byte entries 2 bytes off the start of the
    // vector. The first entry is 0x80000007, whose flag is removed but does not drop it.
    CRouteOptions::DecodeAllConnections(stream.data() + 1, 4, 0, 2, targets, &n);
    EXPECT_EQ(std::vector<int32_t>(targets, targets + n), (std::vector<int32_t>{7, 9}));
}

TEST(RouteOptions, AllowedRoadTypeTexts)
{
    CRouteOptions o;
    // A 0 in first place is a road type; a later 0 ends the list, so the 7 is not taken.
    const uint8_t leadingZero[] = {0, 5, 9, 0, 7};
    o.SetAllowedRoadTypes(leadingZero);
    EXPECT_EQ(o.GetAllowedRoadTypeList(), (std::vector<uint8_t>{0, 5, 9}));
    uint8_t out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // The result counts the terminator: three types and a 0 make 4. The fifth byte keeps its 1, so
    // nothing is written beyond that.
    EXPECT_EQ(o.GetAllowedRoadTypes(out, 8), 4);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 5), (std::vector<uint8_t>{0, 5, 9, 0, 1}));
    // Within the capacity, still terminated.
    EXPECT_EQ(o.GetAllowedRoadTypes(out, 2), 2);
    // This byte held 5 after the first call, so the 0 is the terminator taking the last place of
    // the capacity.
    EXPECT_EQ(out[1], 0);
    o.SetTravelMode(4);
    EXPECT_FALSE(o.IsRoadTypeAllowed(0, 0, 0));
    // Setting the list replaces the one from mode 4, which lacks road type 0.
    o.SetAllowedRoadTypes(leadingZero);
    EXPECT_TRUE(o.IsRoadTypeAllowed(0, 0, 0));
}

}  // namespace

// The sandbox's road map: its description and the map directory written
// from it by the road-map writer.
#include "tools/sandbox/roadmap.h"

#include "platform/nv.h"
#include "tools/inifiles/inifiles.h"
#include "tools/sandbox/roadnetwork.h"
#include "tools/sandbox/sandbox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

using roadmapwriter::Attribute;
using roadmapwriter::Object;
using roadmapwriter::Point;
using roadmapwriter::Street;

// Side of one block in metres. With kBlocks blocks each way the map is a square of 4 * 5000 =
// 20000 m, so the positions in the tables below have to stay between 0 and 20000 on both axes to
// lie inside the extent the themes declare.
constexpr int32_t kBlockSize = 5000;
constexpr int32_t kBlocks = 4;
// The largest step between the stored points of a line: its deltas are
// signed bytes of whole metres.
constexpr int32_t kStep = 100;

// Feature codes: roads by link class (in version 3 data road classes 10,
// 20 and 30 with the sub-types 0, 1 and 2: a map drawing n sub-types
// finds the roads of the first n on a pick), towns and villages, areas.
constexpr uint8_t kRoadCodes[] = {10, 21, 32};
// The main roads use the same number. The two stay apart because towns and roads are objects of
// different themes, each with its own layer list. The number also picks the category whose icon is
// replaced in sandbox_WriteRoadMap().
constexpr uint8_t kTownCode = 10;
constexpr uint8_t kVillageCode = 11;
constexpr uint8_t kLakeCode = 70;
constexpr uint8_t kWoodCode = 71;

// Attribute kinds: a telephone number and a height.
constexpr uint8_t kTelephone = 24;
constexpr uint8_t kHeight = 37;

// House-number scheme bits of both sides: odd and even sides, every
// number, no numbers.
constexpr uint8_t kOddEven = 0x24;
constexpr uint8_t kEveryNumber = 0x12;
constexpr uint8_t kNoNumbers = 0x3F;

// The program's icons of the categories whose codes are the town's and the
// village's.
constexpr size_t kRestAreaIcon = 63;
constexpr size_t kBorderCrossingIcon = 64;

// The point-of-interest categories by code.
const char* const kCategories[] = {
    "Other",          "Airport",         "Railway Station", "Bus Station",         "Ferry Terminal",
    "Port",           "Car Rental",      "Car Dealer",      "Car Repair",          "Motorway Exit",
    "Rest Area",      "Border Crossing", "Toll Booth",      "Bank",                "Cash Machine",
    "Post Office",    "Police",          "Fire Station",    "Hospital",            "Doctor",
    "Pharmacy",       "Dentist",         "Veterinarian",    "Town Hall",           "Embassy",
    "School",         "University",      "Library",         "Museum",              "Theatre",
    "Cinema",         "Concert Hall",    "Church",          "Castle",              "Monument",
    "Viewpoint",      "Tourist Information", "Zoo",         "Amusement Park",      "Sports Centre",
    "Fuel Station",   "Golf Course",     "Ski Lift",        "Swimming Pool",       "Marina",
    "Parking",        "Park and Ride",   "Shopping Centre", "Supermarket",         "Bakery",
    "Market",         "Bookshop",        "Sports Shop",     "Campsite",            "Caravan Site",
    "Youth Hostel",   "Guest House",     "Cafe",            "Restaurant",          "Hotel",
    "Bar",            "Picnic Site",     "Mountain Hut",
};

// Positions from the bottom-left corner of the grid, in metres.
struct At {
    int32_t x;
    int32_t y;
};

struct TownPlan {
    const char* name;
    // Index into the country list that make_map() fills: 0 is Italia, 1 is Svizzera.
    int32_t country;
    bool village;
    At centre;
};

// Towns, by position in this table.
enum : int32_t { Castelnuovo, Montebello, Rivalta, Pianello, Bergdorf, Seewil, Hohenau };
// The rows must stay in the order of the enumerators above, which index this table and also
// SandboxRoadMap::towns, filled row by row from it. A town added in only one of the two places
// shifts the towns of the roads and points of interest.
const TownPlan kTowns[] = {
    {"Castelnuovo", 0, false, {3000, 4000}}, {"Montebello", 0, false, {7500, 12500}},
    {"Rivalta", 0, false, {3500, 17500}},    {"Pianello", 0, true, {8500, 2500}},
    {"Bergdorf", 1, false, {14500, 16500}},  {"Seewil", 1, false, {17500, 6500}},
    {"Hohenau", 1, true, {12500, 2500}},
};

// Junctions and ends of the main roads.
constexpr At kWest = {300, 10500};
// Roads that meet share a constant instead of repeating its numbers, because road_between() in
// make_map() recognises the ends of a road by exact equality.
constexpr At kMontebelloJunction = {7200, 10900};
constexpr At kCentre = {10200, 10100};
constexpr At kSeewilJunction = {15200, 9100};
constexpr At kEast = {19700, 8200};
constexpr At kSouth = {10600, 300};
constexpr At kPianelloJunction = {10400, 3200};
constexpr At kBergdorfJunction = {10800, 15600};
constexpr At kNorth = {11200, 19700};

At centre_of(int32_t town)
{
    return kTowns[town].centre;
}

// A position dx metres east and dy metres north of a town's centre; from_centre(Castelnuovo, 0,
// 700) is {3000, 4700}.
At from_centre(int32_t town, int32_t dx, int32_t dy)
{
    return {kTowns[town].centre.x + dx, kTowns[town].centre.y + dy};
}

// A road as it is planned, before it has map coordinates and an object id; make_map() turns each
// row into one SandboxRoad.
struct RoadPlan {
    const char* name;
    // Index into kTowns. It decides the city id the road carries in the theme and the block of the
    // name index it is listed in, even for a main road that only passes near the town.
    int32_t town;
    // Index into kRoadCodes, so only 0 to 2 is valid; nothing checks it before the lookup in
    // routing_theme().
    int8_t linkClass;
    // The corners, at least one, since the first and the last are read unconditionally. Their
    // order gives the direction that oneWay refers to, and the first and last corner identify the
    // road for a turn ban.
    std::vector<At> points;
    uint8_t kind;
    Street numbers;
    // Last in the struct so that rows for two-way roads can leave it out.
    uint8_t oneWay = SANDBOX_BOTH_WAYS;
};

// The place of a row here is also the road's index in SandboxRoadMap::roads, and the turn bans
// store that index. Main roads are split at each junction so that every link ends where another
// road can join it.
std::vector<RoadPlan> road_plans()
{
    const Street none;
    return {
        // Main roads, link by link.
        {"E 11", Montebello, 0, {kWest, kMontebelloJunction}, kNoNumbers, none},
        {"E 11", Montebello, 0, {kMontebelloJunction, kCentre}, kNoNumbers, none},
        {"E 11", Seewil, 0, {kCentre, kSeewilJunction}, kNoNumbers, none},
        {"E 11", Seewil, 0, {kSeewilJunction, kEast}, kNoNumbers, none},
        {"E 45", Pianello, 0, {kSouth, kPianelloJunction}, kNoNumbers, none},
        {"E 45", Montebello, 0, {kPianelloJunction, kCentre}, kNoNumbers, none},
        {"E 45", Bergdorf, 0, {kCentre, kBergdorfJunction}, kNoNumbers, none},
        {"E 45", Bergdorf, 0, {kBergdorfJunction, kNorth}, kNoNumbers, none},
        // Roads between the towns and the main roads.
        {"SP 1", Castelnuovo, 1, {centre_of(Castelnuovo), {5200, 7400}, kMontebelloJunction}, kNoNumbers, none},
        {"SP 2", Montebello, 1, {kMontebelloJunction, centre_of(Montebello)}, kNoNumbers, none},
        {"SP 3", Rivalta, 1, {centre_of(Montebello), {5200, 15200}, centre_of(Rivalta)}, kNoNumbers, none},
        {"SP 4", Pianello, 1, {kPianelloJunction, centre_of(Pianello)}, kNoNumbers, none},
        {"Landstrasse 5", Hohenau, 1, {kPianelloJunction, centre_of(Hohenau)}, kNoNumbers, none},
        {"Landstrasse 1", Seewil, 1, {kSeewilJunction, centre_of(Seewil)}, kNoNumbers, none},
        {"Landstrasse 2", Bergdorf, 1, {kBergdorfJunction, centre_of(Bergdorf)}, kNoNumbers, none},
        // Roads that close the loops, so that a route has a way round.
        {"SP 5", Castelnuovo, 1, {centre_of(Castelnuovo), {5800, 2700}, centre_of(Pianello)}, kNoNumbers, none},
        {"SP 6", Rivalta, 1, {centre_of(Rivalta), {6500, 18600}, kBergdorfJunction}, kNoNumbers, none},
        {"Landstrasse 3", Hohenau, 1, {centre_of(Hohenau), {15500, 3500}, centre_of(Seewil)}, kNoNumbers, none},
        // Streets from the town centres.
        {"Via Roma", Castelnuovo, 2, {centre_of(Castelnuovo), from_centre(Castelnuovo, 0, 700)}, kOddEven,
         {"", "", 1, 29, 2, 30}},
        {"Via Garibaldi", Castelnuovo, 2, {centre_of(Castelnuovo), from_centre(Castelnuovo, -700, 0)}, kEveryNumber,
         {"", "", 1, 40, 1, 40}},
        {"Corso Italia", Castelnuovo, 2, {centre_of(Castelnuovo), from_centre(Castelnuovo, 600, -400)}, kOddEven,
         {"", "", 1, 15, 2, 18}},
        {"Via Roma", Montebello, 2, {centre_of(Montebello), from_centre(Montebello, 0, 600)}, kOddEven,
         {"", "", 1, 21, 2, 24}},
        {"Via Dante", Montebello, 2, {centre_of(Montebello), from_centre(Montebello, 500, 300)}, kEveryNumber,
         {"", "", 1, 12, 1, 12}},
        {"Via della Chiesa", Rivalta, 2, {centre_of(Rivalta), from_centre(Rivalta, -500, 400)}, kOddEven,
         {"", "", 1, 9, 2, 10}},
        {"Via Roma", Rivalta, 2, {centre_of(Rivalta), from_centre(Rivalta, 400, 0)}, kOddEven, {"", "", 1, 7, 2, 8}},
        {"Via del Borgo", Pianello, 2, {centre_of(Pianello), from_centre(Pianello, 0, -500)}, kEveryNumber,
         {"", "", 1, 14, 1, 14}},
        // Bergdorf's one-way ring: out along Hauptstrasse, round and back
        // up Bahnhofstrasse.
        {"Hauptstrasse", Bergdorf, 2, {centre_of(Bergdorf), from_centre(Bergdorf, 600, 0)}, kOddEven,
         {"", "", 1, 45, 2, 46}, SANDBOX_ONE_WAY_ALONG},
        {"Bahnhofstrasse", Bergdorf, 2, {centre_of(Bergdorf), from_centre(Bergdorf, 0, -600)}, kOddEven,
         {"", "", 1, 23, 2, 20}, SANDBOX_ONE_WAY_AGAINST},
        {"Ringstrasse", Bergdorf, 2,
         {from_centre(Bergdorf, 600, 0), from_centre(Bergdorf, 600, -600), from_centre(Bergdorf, 0, -600)}, kOddEven,
         {"", "", 1, 15, 2, 16}, SANDBOX_ONE_WAY_ALONG},
        {"Kirchweg", Bergdorf, 2, {centre_of(Bergdorf), from_centre(Bergdorf, -400, 300)}, kEveryNumber,
         {"", "", 1, 6, 1, 6}},
        {"Seestrasse", Seewil, 2, {centre_of(Seewil), from_centre(Seewil, 0, 700)}, kOddEven, {"", "", 1, 33, 2, 34}},
        {"Dorfstrasse", Seewil, 2, {centre_of(Seewil), from_centre(Seewil, 500, -200)}, kEveryNumber,
         {"", "", 1, 18, 1, 18}},
        {"Dorfstrasse", Hohenau, 2, {centre_of(Hohenau), from_centre(Hohenau, 0, 500)}, kEveryNumber,
         {"", "", 1, 11, 1, 11}},
    };
}

// A forbidden turn: from the road between the first two points onto the
// road between the last two, at the middle one.
struct TurnPlan {
    At from;
    // This point must be an end of both roads, with from and to at their other ends. Intermediate
    // corners do not count, and if no road fits, road_between() aborts the program.
    At junction;
    At to;
};

const TurnPlan kTurnBans[] = {
    // Off E 11 westbound down SP 1 to Castelnuovo: that way goes round by
    // Pianello.
    {kCentre, kMontebelloJunction, centre_of(Castelnuovo)},
};

struct PoiPlan {
    const char* name;
    // Index into kCategories, used unchanged as the feature code of the object: 58 is
    // "Restaurant", 62 is "Mountain Hut".
    uint8_t category;
    int32_t town;
    At position;
    // Each entry is a kind, a number and a text. A height uses the number and leaves the text
    // empty, a telephone number uses the text and leaves the number 0.
    std::vector<Attribute> attributes;
};

// The five categories that occur here (40, 45, 58, 59 and 62) are listed again in the layer of the
// theme in sandbox_RoadMapDirectory() and in the layers of make_presentation(); a row with a new
// category needs its code added to both.
std::vector<PoiPlan> poi_plans()
{
    return {
        {"Ristorante Da Mario", 58, Castelnuovo, {3150, 4200}, {{kTelephone, 0, "030 123456"}}},
        {"Albergo Centrale", 59, Castelnuovo, {2850, 4100}, {{kTelephone, 0, "030 654321"}}},
        {"Distributore Castelnuovo", 40, Castelnuovo, {3400, 3800}, {}},
        {"Parcheggio Piazza", 45, Castelnuovo, {3050, 3900}, {}},
        {"Trattoria al Ponte", 58, Montebello, {7600, 12650}, {{kTelephone, 0, "030 222333"}}},
        {"Hotel Montebello", 59, Montebello, {7350, 12600}, {}},
        {"Pizzeria Rivalta", 58, Rivalta, {3600, 17600}, {}},
        {"Rifugio Monte Alto", 62, Rivalta, {2500, 19000}, {{kHeight, 1850, ""}}},
        {"Bar Pianello", 58, Pianello, {8550, 2450}, {}},
        {"Gasthaus Adler", 58, Bergdorf, {14650, 16550}, {{kTelephone, 0, "041 1234567"}}},
        {"Hotel Post", 59, Bergdorf, {14400, 16650}, {}},
        {"Edelweisshaus", 62, Bergdorf, {13500, 18800}, {{kHeight, 2350, ""}}},
        {"Seehotel", 59, Seewil, {17600, 6900}, {{kTelephone, 0, "041 7654321"}}},
        {"Tankstelle Seewil", 40, Seewil, {17300, 6400}, {}},
        {"Parkplatz Hohenau", 45, Hohenau, {12600, 2450}, {}},
    };
}

SandboxRoadGrid make_grid()
{
    // The centre of the grid at 45.5 N 10.25 E, on whole kilometres.
    const NvGeoPos geo = {45.5, 10.25};
    NvMeterPos centre = {};
    nv_DegrToMeter(&geo, &centre);
    // Rounds to the nearest whole kilometre, so 1141227 becomes 1141000. The grid's corner then
    // also falls on whole kilometres, because half the map's side is 10000 m.
    const auto kilometres = [](int32_t v) { return static_cast<int32_t>(std::lround(v / 1000.0)) * 1000; };
    SandboxRoadGrid grid;
    grid.blockSize = kBlockSize;
    grid.columns = kBlocks;
    grid.rows = kBlocks;
    grid.left = kilometres(centre.x) - kBlocks * kBlockSize / 2;
    grid.bottom = kilometres(centre.y) - kBlocks * kBlockSize / 2;
    return grid;
}

// Shifts a table position to the map's own metres. Towns, road corners, points of interest and
// area outlines all pass through here, so moving the grid moves them together.
Point point_of(const SandboxRoadGrid& grid, At at)
{
    return {grid.left + at.x, grid.bottom + at.y};
}

// The points of a road through its corners, no step longer than kStep.
std::vector<Point> line_through(const SandboxRoadGrid& grid, const std::vector<At>& corners)
{
    // The first corner is stored once here and the loop then adds only the points after each
    // segment's start, so a corner between two segments is not stored twice.
    std::vector<Point> points = {point_of(grid, corners.front())};
    for (size_t i = 1; i < corners.size(); ++i) {
        const Point a = point_of(grid, corners[i - 1]);
        const Point b = point_of(grid, corners[i]);
        // The number of steps is the longer axis distance divided by kStep, rounded up. From kWest
        // to kMontebelloJunction the distances are 6900 and 400, which gives (6900 + 99) / 100 =
        // 69 steps of 100 m in x. The lower bound of 1 keeps the division below valid when two
        // corners coincide.
        const int32_t n = std::max((std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + kStep - 1) / kStep, 1);
        for (int32_t k = 1; k <= n; ++k) {
            // Each point is worked out from the segment's start and not from the point before it,
            // so rounding errors do not add up and the last step, k == n, lands exactly on the
            // corner.
            points.push_back({a.x + static_cast<int32_t>(std::lround(double(b.x - a.x) * k / n)),
                              a.y + static_cast<int32_t>(std::lround(double(b.y - a.y) * k / n))});
        }
    }
    return points;
}

// Gives every theme of the map the same square and block size. Callers add the objects, whose
// codes should be among those in the layers passed in.
roadmapwriter::Theme grid_theme(const SandboxRoadGrid& grid, uint8_t kind, std::vector<std::vector<uint8_t>> layers)
{
    roadmapwriter::Theme theme;
    theme.kind = kind;
    theme.left = grid.left;
    theme.bottom = grid.bottom;
    theme.right = grid.left + grid.columns * grid.blockSize;
    theme.top = grid.bottom + grid.rows * grid.blockSize;
    theme.blockSize = grid.blockSize;
    theme.layers = std::move(layers);
    return theme;
}

roadmapwriter::Theme towns_theme(const SandboxRoadMap& map)
{
    roadmapwriter::Theme theme = grid_theme(map.grid, roadmapwriter::kPoints, {{kTownCode, kVillageCode}});
    for (const SandboxTown& t : map.towns) {
        Object o;
        // Still 0 when make_map() builds this theme to have the towns numbered, and the settled id
        // when sandbox_RoadMapDirectory() builds it again for writing.
        o.id = t.reference;
        o.code = t.village ? kVillageCode : kTownCode;
        o.parts = {{t.centre}};
        o.cities = {static_cast<uint16_t>(t.cityId)};
        theme.objects.push_back(o);
    }
    return theme;
}

roadmapwriter::Theme routing_theme(const SandboxRoadMap& map)
{
    // One layer per link class, unlike the towns, whose two codes share a layer.
    roadmapwriter::Theme theme = grid_theme(map.grid, roadmapwriter::kLines,
                                            {{kRoadCodes[0], kRoadCodes[1], kRoadCodes[2]}});
    for (const SandboxRoad& r : map.roads) {
        Object o;
        o.id = r.id;
        o.code = kRoadCodes[r.linkClass];
        o.parts = {r.points};
        o.cities = {static_cast<uint16_t>(map.towns[static_cast<size_t>(r.town)].cityId)};
        o.linkClass = r.linkClass;
        // The object's attribute carries the direction of travel, relative to the order of the
        // points in its part.
        o.attribute = r.oneWay;
        theme.objects.push_back(o);
    }
    return theme;
}

// Numbers the objects as the theme's format needs and hands the ids back.
template <typename Item>
void take_ids(roadmapwriter::Theme theme, std::vector<Item>& items, int32_t Item::*id)
{
    std::string error;
    // The theme was passed by value, so the numbering works on a copy that is dropped afterwards;
    // only the ids survive, in the items.
    if (!roadmapwriter::NumberObjects(theme, &error)) {
        std::abort();
    }
    // Objects and items are paired by index alone. This holds because the theme functions add one
    // object per item in the items' order; skipping or sorting items there would hand ids to the
    // wrong ones.
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].*id = theme.objects[i].id;
    }
}

// Builds the map in an order that matters: city ids come first because both themes copy them into
// their objects, and towns and roads each get their ids only once all of them are in the map,
// since a theme is numbered as a whole.
SandboxRoadMap make_map()
{
    SandboxRoadMap map;
    map.grid = make_grid();
    map.countries = {"Italia", "Svizzera"};
    for (const TownPlan& t : kTowns) {
        // The two zeros are the city id and the reference, both filled in below.
        map.towns.push_back({t.name, t.country, t.village, point_of(map.grid, t.centre), 0, 0});
    }
    // City ids: one city list, country by country, sorted within a
    // country (the city table names an id by its place in a list).
    std::vector<size_t> order(map.towns.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Sorts indexes and leaves the towns where they are, because roads and points of interest
    // refer to them by their place in kTowns.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const SandboxTown& x = map.towns[a];
        const SandboxTown& y = map.towns[b];
        return x.country != y.country ? x.country < y.country : x.name < y.name;
    });
    for (size_t k = 0; k < order.size(); ++k) {
        // Italia's towns come out as Castelnuovo 0, Montebello 1, Pianello 2 and Rivalta 3, and
        // Svizzera's as Bergdorf 4, Hohenau 5 and Seewil 6. A town's index and its city id
        // therefore differ: Rivalta has index 2 and city id 3.
        map.towns[order[k]].cityId = static_cast<int32_t>(k);
    }
    // A town's reference is its id in the towns theme.
    take_ids(towns_theme(map), map.towns, &SandboxTown::reference);

    const std::vector<RoadPlan> plans = road_plans();
    for (const RoadPlan& r : plans) {
        map.roads.push_back(
            {r.name, r.town, r.linkClass, line_through(map.grid, r.points), r.kind, r.numbers, r.oneWay, 0});
    }
    take_ids(routing_theme(map), map.roads, &SandboxRoad::id);
    // A road of a turn by its two ends.
    const auto road_between = [&](At a, At b) {
        // Returns the index of the first road with these ends, so a road can only be named in a
        // ban if no earlier row joins the same two points.
        for (size_t i = 0; i < plans.size(); ++i) {
            const At first = plans[i].points.front();
            const At last = plans[i].points.back();
            const auto same = [](At p, At q) { return p.x == q.x && p.y == q.y; };
            // Either direction matches, because a turn can follow a road against the order of its
            // points. The one ban needs this twice: the E 11 link is stored from
            // kMontebelloJunction to kCentre, and SP 1 from Castelnuovo to the junction.
            if ((same(first, a) && same(last, b)) || (same(first, b) && same(last, a))) {
                return static_cast<int32_t>(i);
            }
        }
        std::abort();
    };
    // The ban in the table becomes the pair 1 and 8: the second row of road_plans() is left for
    // the ninth, "SP 1".
    for (const TurnPlan& t : kTurnBans) {
        map.turnBans.push_back({road_between(t.from, t.junction), road_between(t.junction, t.to)});
    }

    // Points of interest keep no id in the map; they are numbered in sandbox_RoadMapDirectory(),
    // where their name index reads the ids from the theme.
    for (const PoiPlan& p : poi_plans()) {
        map.pois.push_back({p.name, p.category, p.town, point_of(map.grid, p.position), p.attributes});
    }
    return map;
}

int32_t city_of(const SandboxRoadMap& map, int32_t town)
{
    return map.towns[static_cast<size_t>(town)].cityId;
}

// ---- The presentation ----

using roadmapwriter::DayNight;
using roadmapwriter::LayerKeys;
using roadmapwriter::ThemeKeys;

// Palette indexes by day and at night.
const DayNight kBlack = {"0", "230"};
const DayNight kTownText = {"1", "226"};

LayerKeys layer_keys(int32_t key, const char* thickness, DayNight colours, DayNight fontColour,
                     const char* fontIndex = "")
{
    LayerKeys k;
    k.key = key;
    k.thickness = thickness;
    k.color = std::move(colours);
    k.fontColor = std::move(fontColour);
    k.fontIndex = fontIndex;
    return k;
}

// Layer, name and arrow ranges (upper, lower) of a "Map Scales" entry.
std::string ranges(int32_t layer, int32_t names, int32_t arrows)
{
    // The lower limits are fixed at 0, so ranges(400000, 40000, 20000) gives
    // "400000,0,40000,0,20000,0".
    return std::to_string(layer) + ",0," + std::to_string(names) + ",0," + std::to_string(arrows) + ",0";
}

roadmapwriter::Presentation make_presentation(const SandboxRoadGrid& grid)
{
    roadmapwriter::Presentation p;
    ThemeKeys areas;
    areas.name = SANDBOX_AREA_THEME;
    areas.visible = "1 0";
    areas.layers = {layer_keys(kLakeCode, "1 1 1 1 1 1 1 1", {"-1 21 129", "-1 18 19"}, kBlack),
                    layer_keys(kWoodCode, "1 1 1 1 1 1 1 1", {"-1 -1 151", "-1 -1 28"}, kBlack)};
    areas.scales = {{kLakeCode, ranges(5000000, 0, 0)}, {kWoodCode, ranges(5000000, 0, 0)}};
    // Roads by class: main roads orange in a dark red casing, the others
    // white in grey, wider as the map closes in.
    ThemeKeys roads;
    roads.name = SANDBOX_ROUTING_THEME;
    roads.visible = "1 1";
    roads.fontIndex = "0";
    roads.fontColor = kBlack;
    // These keys are the road classes and not the values of kRoadCodes: code 21 belongs to class
    // 20 with sub-type 1, and code 32 to class 30 with sub-type 2.
    roads.layers = {layer_keys(10, "2 4 3 5 5 7 7 9", {"202 160 -1", "166 88 -1"}, kBlack),
                    layer_keys(20, "1 3 2 4 4 6 6 8", {"230 7 -1", "7 8 -1"}, kBlack),
                    layer_keys(30, "1 2 1 3 3 5 5 7", {"230 7 -1", "7 8 -1"}, kBlack)};
    // Here the roads are keyed by link class, 0 to 2, where the other themes use the feature code.
    // The upper limits fall with the class, so town streets drop out at 80000 while main roads
    // last to 5000000.
    roads.scales = {{0, ranges(5000000, 100000, 20000)},
                    {1, ranges(400000, 40000, 20000)},
                    {2, ranges(80000, 20000, 20000)}};
    ThemeKeys towns;
    towns.name = SANDBOX_TOWNS_THEME;
    towns.visible = "1 1";
    towns.bitmapTableIndex = "0";
    towns.fontIndex = "2";
    towns.fontColor = kTownText;
    towns.layers = {layer_keys(kTownCode, "", {"-1 -1 -1", ""}, kTownText),
                    layer_keys(kVillageCode, "", {"-1 -1 -1", ""}, kTownText, "1")};
    towns.scales = {{kTownCode, ranges(5000000, 5000000, 0)}, {kVillageCode, ranges(400000, 400000, 0)}};
    ThemeKeys pois;
    pois.name = SANDBOX_POI_THEME;
    pois.visible = "1 1";
    pois.bitmapTableIndex = "0";
    pois.fontIndex = "0";
    pois.fontColor = kBlack;
    for (const uint8_t code : {40, 45, 58, 59, 62}) {
        pois.layers.push_back(layer_keys(code, "", {"-1 -1 -1", ""}, kBlack));
        pois.scales.push_back({code, ranges(100000, 15000, 0)});
    }
    p.themes = {areas, roads, towns, pois};
    p.refreshThemes[0] = SANDBOX_AREA_THEME;
    p.refreshThemes[1] = SANDBOX_ROUTING_THEME;
    p.minRefreshTheme = SANDBOX_ROUTING_THEME;
    p.version = "3";
    p.favourite.bitmapTableIndex = "0";
    p.favourite.fontColor = kBlack;
    p.favourite.visible = "1 1";
    // Taken from the columns and used for the height as well, which is right only while the grid
    // has as many rows as columns.
    const int32_t side = grid.columns * grid.blockSize;
    // The order is left, top, right, bottom.
    p.view.mapExtents = std::to_string(grid.left) + " " + std::to_string(grid.bottom + side) + " " +
                        std::to_string(grid.left + side) + " " + std::to_string(grid.bottom);
    p.view.backGroundColor = {"228", "17"};
    p.view.vehicleColor = {"9", "44"};
    p.view.thicknessScales = "50000 15000 5000";
    p.view.maxDisplayScale = "1500";
    p.view.favouriteDisplayScale = "5000";
    p.view.pixelsPerInch = "113";
    // The writer's sample cosmetic and route keys, with a cursor colour
    // that shows by day and at night.
    const roadmapwriter::Presentation sample = roadmapwriter::SamplePresentation();
    p.cosmetic = sample.cosmetic;
    // The two cursor colours have to be set after the sample is copied in, since the copy replaces
    // the whole cosmetic part.
    p.cosmetic.cursorColor = {"9", "15"};
    p.cosmetic.nightCursorColor = "15";
    p.route = sample.route;
    return p;
}

}  // namespace

// The map is built on the first call and kept for the life of the program. Every caller gets the
// same object, so the ids in the themes, the name indexes and the turn bans agree.
const SandboxRoadMap& sandbox_RoadMap()
{
    static const SandboxRoadMap map = make_map();
    return map;
}

roadmapwriter::Theme sandbox_RoutingTheme()
{
    return routing_theme(sandbox_RoadMap());
}

// Gathers everything the writer needs without touching the disk. Themes come first, then the name
// indexes that refer to their object ids, then the city and country tables that refer to the
// towns' references and city ids.
roadmapwriter::MapDirectory sandbox_RoadMapDirectory()
{
    const SandboxRoadMap& map = sandbox_RoadMap();
    roadmapwriter::MapDirectory dir;
    dir.routingTheme = SANDBOX_ROUTING_THEME;
    dir.poiTheme = SANDBOX_POI_THEME;
    dir.townsTheme = SANDBOX_TOWNS_THEME;
    dir.utmZone = "32T";
    dir.presentation = make_presentation(map.grid);
    dir.maxCities = {{SANDBOX_ROUTING_THEME, "20"}, {SANDBOX_POI_THEME, "20"}, {SANDBOX_TOWNS_THEME, "10"}};

    // One layer: the map draw lists the cells up to the layer its visible
    // layer count selects, which for these codes is always the first.
    roadmapwriter::Theme pois = grid_theme(map.grid, roadmapwriter::kPoints, {{40, 45, 58, 59, 62}});
    for (const SandboxPoi& p : map.pois) {
        Object o;
        o.code = p.category;
        o.parts = {{p.position}};
        o.cities = {static_cast<uint16_t>(city_of(map, p.town))};
        pois.objects.push_back(o);
    }
    std::string error;
    // Has to happen before the theme is copied into dir.themes and before the name index reads the
    // ids; the objects are added above without one.
    if (!roadmapwriter::NumberObjects(pois, &error)) {
        std::abort();
    }
    roadmapwriter::Theme areas = grid_theme(map.grid, roadmapwriter::kPolygons, {{kLakeCode, kWoodCode}});
    areas.mode = 5;
    const std::pair<uint8_t, std::vector<At>> outlines[] = {
        {kLakeCode, {{16000, 12000}, {18500, 12200}, {18800, 14000}, {16500, 14300}}},
        {kWoodCode, {{1000, 12800}, {5000, 13000}, {5200, 15500}, {1200, 15200}}},
    };
    // The outlines go in with each corner once and the first not repeated at the end. Areas belong
    // to no city and get no name index.
    for (const auto& [code, corners] : outlines) {
        Object o;
        o.code = code;
        std::vector<Point> ring;
        for (const At& c : corners) {
            ring.push_back(point_of(map.grid, c));
        }
        o.parts = {ring};
        areas.objects.push_back(o);
    }
    if (!roadmapwriter::NumberObjects(areas, &error)) {
        std::abort();
    }
    // Roads and towns are rebuilt from the map and so carry the ids settled in make_map(), while
    // the other two themes are copied as numbered just above.
    dir.themes = {{SANDBOX_ROUTING_THEME, sandbox_RoutingTheme(), {}},
                  {SANDBOX_POI_THEME, pois, {}},
                  {SANDBOX_TOWNS_THEME, towns_theme(map), {}},
                  {SANDBOX_AREA_THEME, areas, {}}};

    // The name indexes: block c holds the objects of city id c.
    const auto blocks = static_cast<int32_t>(map.towns.size());
    std::vector<roadmapwriter::NamedObject> streets;
    // Each link is entered under its own id, so "E 11" is handed over four times, twice for
    // Montebello and twice for Seewil.
    for (const SandboxRoad& r : map.roads) {
        streets.push_back({r.id, city_of(map, r.town), r.name, r.kind, r.numbers, 0, {}});
    }
    std::vector<roadmapwriter::NamedObject> named;
    for (size_t i = 0; i < map.pois.size(); ++i) {
        const SandboxPoi& p = map.pois[i];
        // pois.objects[i] was made from map.pois[i], so the shared index joins the name to the
        // right id.
        named.push_back({pois.objects[i].id, city_of(map, p.town), p.name, 0, {}, p.category, p.attributes});
    }
    std::vector<roadmapwriter::NamedObject> towns;
    for (const SandboxTown& t : map.towns) {
        towns.push_back({t.reference, t.cityId, t.name, 0, {}, 0, {}});
    }
    dir.indexes[SANDBOX_ROUTING_THEME] = roadmapwriter::IndexOf(streets, false, blocks);
    dir.indexes[SANDBOX_POI_THEME] = roadmapwriter::IndexOf(named, true, blocks);
    // Filled in after the index is assigned, which would otherwise overwrite it. A category's
    // place in this list is its code.
    dir.indexes[SANDBOX_POI_THEME].categories.assign(std::begin(kCategories), std::end(kCategories));
    roadmapwriter::NameIndex& townIndex = dir.indexes[SANDBOX_TOWNS_THEME];
    townIndex = roadmapwriter::IndexOf(towns, false, blocks);
    // Both switches must follow the assignment above, which replaces the whole index along with
    // them.
    townIndex.writeAttributes = false;
    townIndex.writeStreets = false;

    // The city table and the countries.
    dir.cities.version = 3;
    dir.cities.compressed = true;
    dir.cities.lists.assign(1, {});
    // One entry per town, to be filled by reference below; -1 stands for an entry not yet set.
    dir.cities.references.assign(map.towns.size(), -1);
    std::vector<SandboxTown> byId = map.towns;
    // The city list is filled in this order, and a name's place in it has to equal the town's city
    // id.
    std::sort(byId.begin(), byId.end(), [](const SandboxTown& a, const SandboxTown& b) { return a.cityId < b.cityId; });
    dir.countries.version = 3;
    dir.countries.blocks = {{}};
    for (size_t c = 0; c < map.countries.size(); ++c) {
        // The -1 marks a country for which no town has been met yet; the loop below tests for it.
        dir.countries.blocks[0].push_back({map.countries[c], -1, 0});
    }
    for (const SandboxTown& t : byId) {
        dir.cities.lists[0].push_back(t.name);
        // References count from 1, hence the subtraction. They must run without gaps up to the
        // number of towns, or the write would land outside the vector.
        dir.cities.references[static_cast<size_t>(t.reference - 1)] = t.cityId;
        roadmapwriter::Country& country = dir.countries.blocks[0][static_cast<size_t>(t.country)];
        // Only the first town met sets the value, and as towns come by ascending id it is the
        // country's lowest: 0 for Italia and 4 for Svizzera. A country without towns would keep
        // -1.
        if (country.firstId0 < 0) {
            country.firstId0 = t.cityId;
        }
    }
    return dir;
}

// Writes the map directory, the category names, the category icons and the road network in turn.
// The first failure ends the work with a message, and what was written before it stays on the
// card.
std::string sandbox_WriteRoadMap(const std::string& root)
{
    std::string error;
    if (!roadmapwriter::WriteMapDirectory(sandbox_RoadMapDirectory(), root + "/" + SANDBOX_ROAD_MAP, &error)) {
        return "cannot write the road map: " + error;
    }
    // The display names of the point-of-interest categories, in the
    // section the map project names the theme by.
    IniSection names{SANDBOX_POI_THEME, {}};
    // The key is the category's code in decimal, "0" to "62", so the order of kCategories is part
    // of the file's meaning.
    for (size_t code = 0; code < std::size(kCategories); ++code) {
        names.keys.push_back({std::to_string(code), kCategories[code]});
    }
    const std::string file = root + "/" + SANDBOX_ROAD_MAP + "/categorynames.ini";
    if (!sandbox_WriteFile(file, inifiles_Text({names}))) {
        return "cannot write " + file;
    }
    // Their icons ("categories.ini", the icon of category n on line n):
    // the program's icon of the same number, but where the map's town and
    // village signs stand (10, 11), which give their categories 63 and 64.
    std::string icons;
    for (size_t code = 0; code < std::size(kCategories); ++code) {
        // The categories end at 62, so the replacement icons 63 and 64 are not the icon of any
        // other category.
        const size_t icon = code == kTownCode ? kRestAreaIcon : code == kVillageCode ? kBorderCrossingIcon : code;
        // Every category gets a line, even where the icon equals the code, because the line's
        // position is what names the category.
        icons += std::to_string(icon) + "\n";
    }
    const std::string iconFile = root + "/" + SANDBOX_ROAD_MAP + "/categories.ini";
    if (!sandbox_WriteFile(iconFile, icons)) {
        return "cannot write " + iconFile;
    }
    // The network's own result is passed on, so an error there is reported like the ones above.
    return sandbox_WriteRoadNetwork(root);
}

// The turn-instruction generator over its settings file: the input is the
// file. The generator reads its distances, combined-action distance and
// driving side, then builds the static instructions of a route of every
// manoeuvre kind through the file's templates. Values taken from the end of
// the input (read backwards) give further records' codes and names, the
// distances spoken and written, a route cut into legs with links found
// again, the dynamic advice for matched positions on such a route, and the
// way-description window's moves.
#include "fuzz/fuzz_support.h"
#include "road/advice/ADVICEGEN.h"
#include "road/advice/DistanceText.h"
#include "road/core/core_neighbours.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFile = "/mnt/NAND/rvx/rg_configuresettings.ini";

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every spoken id names a prompt: a number word or a unit word.
void checkSpoken(const std::string& text)
{
    fuzz_Require(!text.empty() && text.back() == ' ', "a spoken distance without its ids");
    std::istringstream ids(text);
    int32_t id = 0;
    while (ids >> id) {
        fuzz_Require((id >= 1999 && id <= 2043) || id == 1089 || id == 1090 || id == 1097 || id == 1098 ||
                         id == 1105 || id == 1107,
                     "a spoken id that names no prompt");
    }
}

void checkDistances(CAdviceGenerator& generator, FuzzBytes& bytes)
{
    for (int i = 0; i < 4; ++i) {
        const auto distance = static_cast<int32_t>(bytes.u32());
        for (int16_t units : {0, 1}) {
            ADVICEGEN_SetUnits(units);
            std::string spoken;
            fuzz_Require(ADVICEGEN_GetDistanceText(&distance, &spoken) == 1, "the distance text is refused");
            checkSpoken(spoken);
            std::string written;
            FormatDistanceText(distance, written, units);
            fuzz_Require(units == 1 ? endsWith(written, "Yards") || endsWith(written, "Miles")
                                    : endsWith(written, "m"),
                         "a written distance without its unit");
        }
        int32_t rounded = distance;
        RoundDistanceToTen(rounded);
        fuzz_Require(rounded >= 5 && (rounded == 5 || rounded % 10 == 0), "a rounding not to ten");
        generator.SelectSpeedBand(static_cast<float>(distance) / 1000.0f);
    }
    ADVICEGEN_SetUnits(0);
}

std::vector<ROUTESECTION> routeOf(FuzzBytes& bytes)
{
    std::vector<ROUTESECTION> route;
    const auto add = [&](uint8_t manoeuvre, uint8_t qualifier, uint8_t direction, const std::string& name,
                         const std::string& number, int32_t length) {
        ROUTESECTION record;
        record.manoeuvre = manoeuvre;
        record.qualifier = qualifier;
        record.direction = direction;
        record.roadName.Set(name.c_str());
        record.roadNumber.Set(number.c_str());
        record.length = length;
        route.push_back(record);
    };
    // Every prefix and postfix the classification reads, with every
    // direction class, names with blanks, brackets and colons.
    const uint8_t prefixes[] = {0, 16, 17, 19, 21, 22, 23, 24, 25, 27, 29};
    const uint8_t postfixes[] = {0, 3, 6, 18, 20, 26, 28, 30, 35, 90, 99};
    const uint8_t directions[] = {0, 1, 2, 3, 6, 9, 11, 12, 13};
    int n = 0;
    for (uint8_t prefix : prefixes) {
        for (uint8_t postfix : postfixes) {
            const uint8_t direction = directions[n++ % std::size(directions)];
            add(prefix, postfix, direction, n % 4 == 0 ? "  " : "Main {Street}: " + std::to_string(n),
                n % 3 == 0 ? "" : " B 12 ", 37 * n);
        }
    }
    while (bytes.remaining() > 0 && route.size() < 200) {
        const uint8_t manoeuvre = bytes.u8();
        const uint8_t qualifier = bytes.u8();
        const uint8_t direction = bytes.u8();
        const auto length = static_cast<int32_t>(bytes.u32());
        add(manoeuvre, qualifier, direction, bytes.text(bytes.u8() % 8), bytes.text(bytes.u8() % 4), length);
    }
    return route;
}

void checkStaticInstructions(const std::vector<ROUTESECTION>& route)
{
    std::vector<MYSTRING> list = {"earlier"};
    int16_t count = static_cast<int16_t>(route.size());
    fuzz_Require(ADVICEGEN_GetStaticInstructions(route.data(), &count, &list) == 1, "the instructions are refused");
    fuzz_Require(list.size() == route.size() + 1 && list[0] == "earlier", "one instruction a record, appended");
    for (size_t i = 0; i < route.size(); ++i) {
        // Outside a start, a phrase is empty or its items end with ':'.
        const std::string& phrase = list[i + 1];
        fuzz_Require(route[i].direction == 0 || phrase.empty() || phrase.back() == ':', "an item without its ':'");
    }
}

// A route of links from a small set of ids (so that via points occur) cut
// into legs, its links located again from the first leg.
void checkPathPlans(CAdviceGenerator& generator, FuzzBytes& bytes)
{
    const int32_t linkCount = 1 + bytes.u8() % 64;
    std::vector<int32_t> ids(static_cast<size_t>(linkCount));
    std::vector<int32_t> lengths(ids.size());
    std::vector<int32_t> times(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        ids[i] = bytes.u8() % 8;
        lengths[i] = static_cast<int32_t>(bytes.u32());
        times[i] = static_cast<int32_t>(bytes.u16());
    }
    PATHPLAN route;
    route.linkIds = ids.data();
    route.linkLengths = lengths.data();
    route.linkTravelTimes = times.data();
    route.linkCount = linkCount;
    route.routePointCount = static_cast<int16_t>(bytes.u8() % 40);
    fuzz_Require(ADVICEGEN_InitPathPlans(&route) == 1, "a route is refused");
    const std::vector<int32_t>& counts = generator.legLinkCounts;
    fuzz_Require(!counts.empty() && std::is_sorted(counts.begin(), counts.end()) && counts.back() <= linkCount,
                 "leg link counts out of order");
    for (size_t leg = 0; leg < generator.pathPlans.size(); ++leg) {
        const PATHPLAN& plan = generator.pathPlans[leg];
        const int32_t first = leg == 0 ? 0 : counts[leg - 1];
        fuzz_Require(plan.linkIds == ids.data() + first && first + plan.linkCount == counts[leg],
                     "a leg outside its links");
    }
    for (int i = 0; i < 8; ++i) {
        generator.LocatePlanLink(bytes.u8() % 10);
        fuzz_Require(generator.pathPlans.empty() ||
                         (generator.currentPlanIndex >= 0 &&
                          static_cast<size_t>(generator.currentPlanIndex) < generator.pathPlans.size()),
                     "the current plan outside the legs");
    }
}

void checkWindow(CAdviceGenerator& generator, const std::vector<ROUTESECTION>& route, FuzzBytes& bytes)
{
    for (int i = 0; i < 4; ++i) {
        const size_t before = generator.wayDescriptions.size();
        int16_t count = static_cast<int16_t>(bytes.u8() % (route.size() + 1));
        const int16_t given = count;
        generator.currentAdviceIndex =
            before == 0 ? -1 : static_cast<int16_t>(static_cast<int>(bytes.u8() % (before + 1)) - 1);
        const int16_t current = generator.currentAdviceIndex;
        ADVICEGEN_GenerateAdvices(route.data(), &count, 0);
        const size_t expected = current == -1 ? static_cast<size_t>(given) : before - current + given;
        fuzz_Require(generator.wayDescriptions.size() == expected, "the window lost or gained records");
        int16_t first = 0;
        int16_t last = 0;
        fuzz_Require(ADVICEGEN_GetAdviceValues(static_cast<int16_t>(expected), &first, &last) == 0,
                     "a record past the window");
    }
}

// A route of links from a small set of ids (via points among them), leg
// edge parts from the input (some of a negative count), records over its
// links, and matched positions of any values, the speed's bits among them,
// handed to the dynamic advice: every result one of its five, a via point
// leaves no records, an announcement's kind one of five and its phrase the
// template's items each ending with ':', the start's name or the wrong-way
// text. The map reader is closed: no names, no link shapes.
void checkDynamicAdvice(CAdviceGenerator& generator, FuzzBytes& bytes)
{
    const auto small = [&]() { return static_cast<int32_t>(static_cast<int16_t>(bytes.u16())) / 8; };
    const size_t linkCount = 1 + bytes.u8() % 16;
    std::vector<int32_t> ids(linkCount);
    std::vector<int32_t> lengths(linkCount);
    std::vector<int32_t> times(linkCount);
    for (size_t i = 0; i < linkCount; ++i) {
        ids[i] = bytes.u8() % 6;
        lengths[i] = bytes.u16();
        times[i] = bytes.u8();
    }
    constexpr size_t kLegs = 4;
    std::vector<POINT> parts[2][kLegs];
    const POINT* tables[2][kLegs] = {};
    int16_t counts[2][kLegs] = {};
    for (size_t end = 0; end < 2; ++end) {
        for (size_t leg = 0; leg < kLegs; ++leg) {
            const uint8_t n = bytes.u8();
            for (int k = 0; k < n % 5; ++k) {
                parts[end][leg].push_back({small(), small()});
            }
            tables[end][leg] = parts[end][leg].data();
            counts[end][leg] = n % 16 == 15 ? -3 : static_cast<int16_t>(parts[end][leg].size());
        }
    }
    PATHPLAN plan;
    plan.linkIds = ids.data();
    plan.linkLengths = lengths.data();
    plan.linkTravelTimes = times.data();
    plan.linkCount = static_cast<int32_t>(linkCount);
    plan.startShapes = tables[0];
    plan.endShapes = tables[1];
    plan.startShapeCounts = counts[0];
    plan.endShapeCounts = counts[1];
    plan.routePointCount = static_cast<int16_t>(2 + bytes.u8() % (kLegs - 1));
    fuzz_Require(ADVICEGEN_InitPathPlans(&plan) == 1, "a route is refused");

    const uint8_t codes[][3] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 9}, {16, 0, 1}, {17, 2, 4}, {0, 0, 11},
                                {22, 31, 7}, {25, 26, 6}};
    std::vector<ROUTESECTION> records(1 + bytes.u8() % 8);
    for (ROUTESECTION& r : records) {
        const uint8_t* c = codes[bytes.u8() % std::size(codes)];
        r.manoeuvre = c[0];
        r.qualifier = c[1];
        r.direction = c[2];
        r.firstLinkIndex = static_cast<uint16_t>(bytes.u8() % (linkCount + 2));
        r.lastLinkIndex = static_cast<int16_t>(static_cast<int>(bytes.u8() % (linkCount + 3)) - 1);
        r.length = bytes.u16();
        r.roadName.Set("Via");
    }
    const auto supply = [&]() {
        int16_t count = static_cast<int16_t>(records.size());
        ADVICEGEN_GenerateAdvices(records.data(), &count, 0);
    };
    supply();

    const int fixes = bytes.u8() % 48;
    for (int i = 0; i < fixes; ++i) {
        tagGPSMATCHEDINFO fix{};
        fix.segmentId = bytes.u8() % 8;
        fix.x = small();
        fix.y = small();
        fix.start = {small(), small()};
        fix.end = {small(), small()};
        const uint8_t how = bytes.u8();
        fix.speed = static_cast<int32_t>(how % 2 ? bytes.u32() : std::bit_cast<uint32_t>(45.0F));
        fix.heading = static_cast<int16_t>(bytes.u16() % 400);
        const uint32_t remaining = how % 4 < 2 ? bytes.u32() : std::bit_cast<uint32_t>(static_cast<float>(bytes.u16()));
        fix.remaining = std::bit_cast<float>(remaining);
        ADVICEINFO advice;
        std::string text = "earlier";
        int16_t index = -1;
        int32_t kind = -1;
        const int32_t result = ADVICEGEN_GetDynamicAdvice(&fix, &advice, &text, &index, &kind);
        fuzz_Require(result == 0 || result == 1 || result == 6 || result == 7 || result == 8,
                     "a dynamic advice result of none of its codes");
        fuzz_Require(kind >= -1 && kind <= 4, "an announcement of no kind");
        fuzz_Require(text == "earlier" || text == "1095" || text.empty() || text.back() == ':' || text.back() == '}',
                     "a phrase item without its ':'");
        if (result == 7) {
            fuzz_Require(generator.wayDescriptions.empty(), "records kept past a via point");
        }
        if (how % 8 == 7) {
            supply();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The generator's traces go to the standard output, a line or more a
    // record: not into the fuzzer's log (which has the standard error).
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    fuzz_Sandbox();
    FuzzInput guard;
    nPresentation = 0;
    fuzz_WriteFile(kFile, data, size);
    ADVICEGEN_Create(kFile, "roads");
    CAdviceGenerator& generator = *g_adviceGenerator;
    fuzz_Require(generator.combinedActionDistance != 0, "a combined-action distance of 0");
    fuzz_Require(!generator.drivingSide.empty(), "no driving side");

    const std::vector<uint8_t> backwards(std::make_reverse_iterator(data + size), std::make_reverse_iterator(data));
    FuzzBytes bytes(backwards.data(), backwards.size());
    checkDistances(generator, bytes);
    checkPathPlans(generator, bytes);
    checkDynamicAdvice(generator, bytes);
    const std::vector<ROUTESECTION> route = routeOf(bytes);
    checkStaticInstructions(route);
    checkWindow(generator, route, bytes);
    ADVICEGEN_Destroy();
    return 0;
}

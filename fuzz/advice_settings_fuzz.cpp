// The turn-instruction generator over its settings file: the input is the
// file. The generator reads its distances, combined-action distance and
// driving side, then builds the static instructions of a route of every
// manoeuvre kind through the file's templates. Values taken from the end of
// the input (read backwards) give further records' codes and names, the
// distances spoken and written, a route cut into legs with links found
// again, and the way-description window's moves.
#include "fuzz/fuzz_support.h"
#include "road/advice/ADVICEGEN.h"
#include "road/advice/DistanceText.h"
#include "road/core/core_neighbours.h"

#include <algorithm>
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
    const std::vector<ROUTESECTION> route = routeOf(bytes);
    checkStaticInstructions(route);
    checkWindow(generator, route, bytes);
    ADVICEGEN_Destroy();
    return 0;
}

// Port queries against brute-force references over the writer's site list.
#include "marine/tests/bp_fixture.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <random>

using namespace bptest;

namespace {

// Sites spread over a chart, a few with services, some of other types,
// some secondary sites of the first ones.
// A place drawn for a site.
using Placer = std::pair<int32_t, int32_t> (*)(std::mt19937& random);

// Both coordinates include the ends, -200000 and 200000. The standard fixes the numbers mt19937
// gives for a seed but not how uniform_int_distribution maps them, so places can differ between
// standard libraries. The tests therefore work out their expected lists from the plan instead of
// naming sites.
std::pair<int32_t, int32_t> anywhereNear(std::mt19937& random)
{
    std::uniform_int_distribution<int32_t> coordinate(-200000, 200000);
    const int32_t x = coordinate(random);
    return {x, coordinate(random)};
}

// Only the place comes from the seed. Services, type, name and main site follow from the index, so
// a test can count on them: index 9 offers both water and petrol and has type 17, whatever the
// seed. Changing one of the modulo rules shifts the counts that later tests assert.
chartwriter::BluePagesPlan spreadPlan(int n, uint32_t seed, Placer place = anywhereNear)
{
    chartwriter::BluePagesPlan plan = HarbourPlan();
    std::mt19937 random(seed);
    const char* stems[] = {"Port", "porto", "Bay", "Baie", "Cove", "cala", "Marina", "Harbour"};
    for (int i = 0; i < n; ++i) {
        std::vector<chartwriter::BpEntryPlan> services;
        if (i % 3 == 0) {
            services.push_back({kItemWater});
        }
        if (i % 4 == 1) {
            services.push_back({kItemPetrol});
        }
        // Type 17 goes to indices 4, 9, 14 and so on, one site in five. The reference filter turns
        // it into qualifier 5, and type 0 into qualifier 1.
        const uint16_t type = i % 5 == 4 ? 17 : 0;
        const auto [x, y] = place(random);
        // The index at the end keeps names unique, while stems differing in case and sharing a
        // beginning ("Port", "porto") give the name searches something to tell apart.
        chartwriter::BpSitePlan site = Site(std::string(stems[i % 8]) + " " + std::to_string(i), x, y, services, type);
        // main is an index into the plan's sites, not a port code, and a negative value marks a
        // main site. Index 14 gets main 6 and index 21 gets main 5. Starting at 8 keeps the eight
        // possible targets main sites themselves, so no secondary site hangs from another.
        if (i >= 8 && i % 7 == 0) {
            site.main = i % 8;
        }
        plan.sites.push_back(site);
    }
    return plan;
}

// Covers just the two types spreadPlan hands out. A further type there needs its own qualifier
// here, or the references would count it as 1.
int qualifierOf(uint16_t type) { return type == 17 ? 5 : 1; }

// Returns the square of the distance, which sorts the same way without a root. For coordinates
// within 20038300 of zero the squares and their sum stay below 2^53, so a double holds them
// exactly and equal distances compare as equal, which the tie order depends on.
double planeDistance(int32_t qx, int32_t qy, int32_t x, int32_t y)
{
    int64_t dx = int64_t{qx} - x;
    // The short way round is taken when the signs differ and the gap exceeds half the 40076600
    // circumference. From -19000000 to 19000000 the gap is 38000000, which becomes 2076600. Zero
    // counts as positive, and a gap of exactly 20038300 stays as it is.
    if ((qx < 0) != (x < 0) && std::llabs(dx) > 20038300) {
        dx = 40076600 - std::llabs(dx);
    }
    const double dy = static_cast<double>(int64_t{qy} - y);
    return static_cast<double>(dx) * static_cast<double>(dx) + dy * dy;
}

// The sites passing filter and selection, nearest first (stable over the
// coordinate order, which the writer sorts by x, or reverses when told to
// store them out of order).
std::vector<PortCode> nearestReference(const chartwriter::BluePagesPlan& plan, int32_t filter, int32_t selection,
                                       int32_t x, int32_t y, size_t count)
{
    // Holds indices into plan.sites in the order the coordinates are stored, since that order
    // decides between sites at equal distance. Sites with the same x keep their plan order.
    std::vector<size_t> order(plan.sites.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return plan.sites[a].x < plan.sites[b].x; });
    // The reversal also turns round sites of equal x, so the later one in the plan then comes
    // first.
    if (plan.unsortedCoordinates) {
        std::reverse(order.begin(), order.end());
    }
    std::vector<std::pair<double, PortCode>> passing;
    for (size_t i : order) {
        const chartwriter::BpSitePlan& site = plan.sites[i];
        const bool filterOk = filter == BP_FILTER_ALL || qualifierOf(site.siteType) == filter;
        // With a selection other than BP_SELECT_ALL, a site passes when being a main site agrees
        // with BP_SELECT_MAIN being asked for. Every remaining selection value thus acts as
        // "secondary".
        const bool selectionOk = selection == BP_SELECT_ALL || ((site.main < 0) == (selection == BP_SELECT_MAIN));
        if (filterOk && selectionOk) {
            // Port codes count from 1, so the site at index 0 has code 1.
            passing.emplace_back(planeDistance(x, y, site.x, site.y), static_cast<PortCode>(i + 1));
        }
    }
    // Must be stable: a plain sort could swap sites at equal distance and lose the storage order
    // built above.
    std::stable_sort(passing.begin(), passing.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PortCode> codes;
    // Fewer passing sites than asked for give a shorter list, and none give an empty one, which
    // the callers match with BP_NO_SITE.
    for (size_t k = 0; k < passing.size() && k < count; ++k) {
        codes.push_back(passing[k].second);
    }
    return codes;
}

// An empty key matches each name. The casts to unsigned char are needed because tolower is
// undefined for negative values, which accented Latin-1 letters have where char is signed.
bool startsNoCase(const std::string& name, const std::string& key)
{
    if (name.size() < key.size()) {
        return false;
    }
    for (size_t i = 0; i < key.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(key[i]))) {
            return false;
        }
    }
    return true;
}

// Sites in name order.
std::vector<PortCode> nameOrder(const chartwriter::BluePagesPlan& plan)
{
    // Starts from the codes 1 to n in plan order, so names equal but for case stay in code order
    // after the stable sort.
    std::vector<PortCode> codes(plan.sites.size());
    std::iota(codes.begin(), codes.end(), 1);
    std::stable_sort(codes.begin(), codes.end(), [&](PortCode a, PortCode b) {
        const std::string& x = plan.sites[static_cast<size_t>(a - 1)].name;
        const std::string& y = plan.sites[static_cast<size_t>(b - 1)].name;
        // Compares byte by byte with case folded, so numbers sort as text: "Port 16" comes before
        // "Port 8", and "Port 8" before "porto 1" because a space sorts below "o".
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char c, char d) {
            return std::tolower(static_cast<unsigned char>(c)) < std::tolower(static_cast<unsigned char>(d));
        });
    });
    return codes;
}

} // namespace

// One binding serves all the combinations, with the filters changed between queries. Each answer
// must equal the full sort in codes, order and status.
TEST_F(BluePagesTest, NearestSitesMatchAllDistancesSorted)
{
    const chartwriter::BluePagesPlan plan = spreadPlan(60, 7);
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    // Of the 60 sites, 12 have qualifier 5 and 7 are secondary, so asking for 30 under those
    // selections also covers lists that come back short.
    const std::pair<int32_t, int32_t> selections[] = {{BP_FILTER_ALL, BP_SELECT_ALL}, {1, BP_SELECT_ALL},
                                                      {5, BP_SELECT_ALL}, {1, BP_SELECT_MAIN},
                                                      {BP_FILTER_ALL, BP_SELECT_SECONDARY}};
    const std::pair<int32_t, int32_t> queries[] = {{0, 0}, {150000, -90000}, {-199000, 199000}};
    for (const auto& [filter, selection] : selections) {
        ASSERT_EQ(bp_SetSiteFilters(ctx(), filter, selection, nullptr), KTX_SUCCESS);
        for (const auto& [x, y] : queries) {
            for (int32_t count : {2, 6, 30}) {
                SCOPED_TRACE(testing::Message() << filter << "/" << selection << " at " << x << "," << y << " n "
                                                << count);
                // Element 0 holds the number of codes and the codes follow, hence 31 places for
                // the largest request of 30.
                int32_t list[31] = {};
                const std::vector<PortCode> expected =
                    nearestReference(plan, filter, selection, x, y, static_cast<size_t>(count));
                EXPECT_EQ(bp_SmartGetClosestPortCodes(ctx(), x, y, list, count),
                          expected.empty() ? BP_NO_SITE : KTX_SUCCESS);
                EXPECT_EQ(Codes(list), expected);
            }
        }
    }
}

// Many sites, many of them at one place or at equal distances, near the
// meridian on both sides, and stored out of x order: the search that
// starts at the query's x answers as every distance sorted does.
TEST_F(BluePagesTest, NearestSitesOfLargeDirectoriesMatchAllDistancesSorted)
{
    // Draws from 41 by 41 points 500 apart, so 1500 sites share many places. The lambda must stay
    // without captures, or it would no longer convert to the function pointer Placer.
    const auto onAGrid = [](std::mt19937& random) {
        std::uniform_int_distribution<int32_t> cell(-20, 20);
        const int32_t x = 500 * cell(random);
        return std::pair<int32_t, int32_t>{x, 500 * cell(random)};
    };
    // Puts x between 19998300 and 20038300 on either side of zero, so neighbours across the
    // meridian have coordinates about 40 million apart and only the wrapped distance brings them
    // together.
    const auto byTheMeridian = [](std::mt19937& random) {
        std::uniform_int_distribution<int32_t> inside(0, 40000);
        std::uniform_int_distribution<int32_t> y(-30000, 30000);
        const int32_t x = (random() % 2 == 0 ? 1 : -1) * (20038300 - inside(random));
        return std::pair<int32_t, int32_t>{x, y(random)};
    };
    // Queries are picked to hit the hard cases of their layout. (250, 250) lies midway between
    // four grid points, so sites on all four tie. 20038300 and -20038300 are the same meridian, so
    // both should give the same distances.
    const struct {
        const char* what;
        int sites;
        Placer place;
        bool unsorted;
        std::vector<std::pair<int32_t, int32_t>> queries;
    } layouts[] = {
        {"shared places", 1500, onAGrid, false, {{0, 0}, {250, 250}, {-10000, 10000}, {12000, -3000}, {-500, 9999}}},
        {"by the meridian", 400, byTheMeridian, false,
         {{20038300, 0}, {-20038300, 0}, {20000000, 20000}, {-19999000, -25000}, {0, 0}}},
        {"out of order", 300, anywhereNear, true, {{0, 0}, {150000, -90000}, {-199000, 199000}}},
    };
    const std::pair<int32_t, int32_t> selections[] = {{BP_FILTER_ALL, BP_SELECT_ALL}, {1, BP_SELECT_MAIN},
                                                      {5, BP_SELECT_ALL}};
    for (const auto& layout : layouts) {
        chartwriter::BluePagesPlan plan = spreadPlan(layout.sites, 23, layout.place);
        // Set before Bind and before the reference is computed, as both read it from the plan: the
        // writer to store the coordinates out of order, the reference to break ties in that same
        // order.
        plan.unsortedCoordinates = layout.unsorted;
        // Bind takes the plan by value and resets the table and the page cache, so each layout
        // starts afresh and the local plan stays usable for the references.
        ASSERT_EQ(Bind(plan), KTX_SUCCESS) << layout.what;
        for (const auto& [filter, selection] : selections) {
            ASSERT_EQ(bp_SetSiteFilters(ctx(), filter, selection, nullptr), KTX_SUCCESS);
            for (const auto& [x, y] : layout.queries) {
                // A count of 400 exceeds the 300 sites of the last layout and equals the number in
                // the second, so whole directories are listed as well.
                for (int32_t count : {1, 6, 30, 400}) {
                    SCOPED_TRACE(testing::Message() << layout.what << ": " << filter << "/" << selection << " at "
                                                    << x << "," << y << " n " << count);
                    std::vector<int32_t> list(static_cast<size_t>(count) + 1);
                    const std::vector<PortCode> expected =
                        nearestReference(plan, filter, selection, x, y, static_cast<size_t>(count));
                    EXPECT_EQ(bp_SmartGetClosestPortCodes(ctx(), x, y, list.data(), count),
                              expected.empty() ? BP_NO_SITE : KTX_SUCCESS);
                    // Fits the vector to the count reported, so Codes stays inside it even if more
                    // codes are claimed than were asked for. The comparison then reports the
                    // difference.
                    list.resize(static_cast<size_t>(list[0]) + 1);
                    EXPECT_EQ(Codes(list.data()), expected);
                }
            }
        }
    }
}

// Fixed places with answers written out by hand, as a check that does not lean on planeDistance.
TEST_F(BluePagesTest, NearestTiesWrapAndShortLists)
{
    chartwriter::BluePagesPlan plan = HarbourPlan();
    // Two sites at equal distance from the origin, stored in x order.
    plan.sites = {Site("East", 1000, 0), Site("West", -1000, 0), Site("Far East", 19000000, 0),
                  Site("Far West", -19000000, 10), Site("Tide", 5, 5, {}, 17)};
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    // Leaves out "Tide", whose type 17 has qualifier 5. At (5, 5) it would otherwise be nearest to
    // the origin.
    bp_SetFilterQualifier(ctx(), 1);
    int32_t list[8] = {};
    // Ties keep the site stored first in section 8 (West, x = -1000).
    ASSERT_EQ(bp_SmartGetClosestPortCodes(ctx(), 0, 0, list, 2), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), (std::vector<PortCode>{2, 1}));
    // Across the 180th meridian: 40076600 - 38000000 apart, whichever side asks.
    ASSERT_EQ(bp_SmartGetClosestPortCodes(ctx(), -19000000, 0, list, 2), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), (std::vector<PortCode>{4, 3}));
    ASSERT_EQ(bp_SmartGetClosestPortCodes(ctx(), 19000000, 10, list, 2), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), (std::vector<PortCode>{3, 4}));
    ASSERT_EQ(bp_SmartGetClosestPortCodes(ctx(), 18990000, 5, list, 3), KTX_SUCCESS);
    // Site 3 is 10000 away in x. Site 4 is 37990000 away directly but 2086600 round the back. Site
    // 1 at 18989000 then beats site 2 at 18991000, a gap too short to be wrapped.
    EXPECT_EQ(Codes(list), (std::vector<PortCode>{3, 4, 1}));
    // Six asked, four pass.
    ASSERT_EQ(bp_SmartGetClosestPortCodes(ctx(), 0, 0, list, 6), KTX_SUCCESS);
    EXPECT_EQ(list[0], 4);
    bp_SetFilterQualifier(ctx(), 7);
    EXPECT_EQ(bp_SmartGetClosestPortCodes(ctx(), 0, 0, list, 6), BP_NO_SITE);
    // The list still held a count of 4 from the query before, so this shows that a search without
    // result resets it.
    EXPECT_EQ(list[0], 0);
}

// Checks two searches by service: the Smart one against plane distances, the other against
// bp_LinearDistance. As that second reference uses the library's own distance, it tests which
// sites are chosen and in what order, not the miles themselves.
TEST_F(BluePagesTest, NearestOfferingAServiceAndRhumbLineVariants)
{
    const chartwriter::BluePagesPlan plan = spreadPlan(40, 11);
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    bp_SetSiteFilters(ctx(), 1, BP_SELECT_MAIN, nullptr);
    // Water (an item) and the fuel group: the selection mode is not tested,
    // the site filter is.
    for (const auto& [kind, code] : {std::pair{BP_KIND_ITEM, int32_t{kItemWater}},
                                     std::pair{BP_KIND_GROUP, int32_t{kGroupFuel}}}) {
        std::vector<std::pair<double, PortCode>> reference;
        std::vector<std::pair<double, PortCode>> rhumb;
        std::vector<size_t> order(plan.sites.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return plan.sites[a].x < plan.sites[b].x; });
        const NvMeterPos query = {20000, 30000};
        for (size_t i : order) {
            const chartwriter::BpSitePlan& site = plan.sites[i];
            // Petrol stands for the whole fuel group because spreadPlan gives no site diesel. If
            // it did, the group's reference would have to accept both items.
            const uint16_t wanted = kind == BP_KIND_ITEM ? kItemWater : kItemPetrol;
            const bool offers = std::any_of(site.services.begin(), site.services.end(),
                                            [&](const chartwriter::BpEntryPlan& e) { return e.item == wanted; });
            // site.main is left out on purpose: index 21 is secondary yet offers water and petrol,
            // and it stays a candidate although the context selects main sites.
            if (!offers || qualifierOf(site.siteType) != 1) {
                continue;
            }
            reference.emplace_back(planeDistance(query.x, query.y, site.x, site.y), static_cast<PortCode>(i + 1));
            const NvMeterPos to = {site.x, site.y};
            double miles = 0.0;
            ASSERT_EQ(bp_LinearDistance(&query, &to, &miles), KTX_SUCCESS);
            rhumb.emplace_back(miles, static_cast<PortCode>(i + 1));
        }
        for (auto* list : {&reference, &rhumb}) {
            std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            // The minimum matters because resize would otherwise pad a short list with entries of
            // port code 0.
            list->resize(std::min<size_t>(list->size(), 6));
        }
        std::vector<PortCode> expected;
        for (const auto& [d, port] : reference) {
            expected.push_back(port);
        }
        int32_t list[8] = {};
        ASSERT_EQ(bp_SmartGetPortCodesByService(ctx(), query.x, query.y, kind, code, list, 6), KTX_SUCCESS);
        EXPECT_EQ(Codes(list), expected);
        expected.clear();
        for (const auto& [d, port] : rhumb) {
            expected.push_back(port);
        }
        ASSERT_EQ(bp_GetPortCodesByService(ctx(), query.x, query.y, kind, code, list, 6), KTX_SUCCESS);
        EXPECT_EQ(Codes(list), expected);
        EXPECT_EQ(bp_CheckSitesForService(ctx(), kind, code), KTX_SUCCESS);
    }
    int32_t list[8] = {};
    // No site in the plan lists repairs, though the item exists in the directory, so both calls
    // must report that there is no site rather than fail on the item.
    EXPECT_EQ(bp_SmartGetPortCodesByService(ctx(), 0, 0, BP_KIND_ITEM, kItemRepairs, list, 6), BP_NO_SITE);
    EXPECT_EQ(bp_CheckSitesForService(ctx(), BP_KIND_ITEM, kItemRepairs), BP_NO_SITE);
    EXPECT_EQ(bp_LinearDistance(nullptr, nullptr, nullptr), BP_NO_LINEAR_DISTANCE);
    // The rhumb-line nearest sites agree with the reference of all distances.
    bp_SetSiteFilters(ctx(), BP_FILTER_ALL, BP_SELECT_ALL, nullptr);
    std::vector<std::pair<double, PortCode>> all;
    for (size_t i = 0; i < plan.sites.size(); ++i) {
        const NvMeterPos from = {0, 0};
        const NvMeterPos to = {plan.sites[i].x, plan.sites[i].y};
        double miles = 0.0;
        bp_LinearDistance(&from, &to, &miles);
        all.emplace_back(miles, static_cast<PortCode>(i + 1));
    }
    // Comparing pairs settles equal distances by port code, unlike the stable sorts above, which
    // keep the storage order.
    std::sort(all.begin(), all.end());
    ASSERT_EQ(bp_GetClosestPortCodes(ctx(), 0, 0, list, 3), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), (std::vector<PortCode>{all[0].second, all[1].second, all[2].second}));
}

// Walks one view through three pages. The 1 after the rectangle starts a search and 0 continues it
// from the same range, so range must be carried unchanged from call to call.
TEST_F(BluePagesTest, AreaSearchInPartsAgainstTheSiteList)
{
    chartwriter::BluePagesPlan plan = HarbourPlan();
    // Seven sites in view, two outside it by y, two by x.
    for (int i = 0; i < 7; ++i) {
        plan.sites.push_back(Site("In " + std::to_string(i), 100 * i, 50));
    }
    plan.sites.push_back(Site("Above", 300, 5000));
    plan.sites.push_back(Site("Below", 250, -5000));
    plan.sites.push_back(Site("Left", -9000, 0));
    plan.sites.push_back(Site("Right", 9000, 0));
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    bp_SetFilterQualifier(ctx(), BP_FILTER_ALL);
    // The fields run left, bottom, right, top. "Above" and "Below" have x inside -50 to 650, so
    // they fall among the candidates by x and have to be dropped by their y.
    const BPRect view = {-50, 0, 650, 100};
    BPRange range = {};
    int32_t list[4] = {};
    std::vector<PortCode> found;
    ASSERT_EQ(bp_GetPortCodesByArea(ctx(), &view, 1, &range, list, 3), BP_MORE);
    EXPECT_EQ(list[0], 3);
    found.insert(found.end(), list + 1, list + 4);
    ASSERT_EQ(bp_GetPortCodesByArea(ctx(), &view, 0, &range, list, 3), BP_MORE);
    EXPECT_EQ(list[0], 3);
    found.insert(found.end(), list + 1, list + 4);
    // Seven hits in pages of three leave one for the last page, and the status turns from BP_MORE
    // to KTX_SUCCESS there.
    ASSERT_EQ(bp_GetPortCodesByArea(ctx(), &view, 0, &range, list, 3), KTX_SUCCESS);
    EXPECT_EQ(list[0], 1);
    found.push_back(list[1]);
    // Hits come in order of x, which equals code order here because the sites were made with x
    // rising from 0 to 600.
    EXPECT_EQ(found, (std::vector<PortCode>{1, 2, 3, 4, 5, 6, 7}));

    // No x in range; x but no y.
    const BPRect empty = {20000, 0, 30000, 10};
    EXPECT_EQ(bp_GetPortCodesByArea(ctx(), &empty, 1, &range, list, 3), BP_NO_LONGITUDE);
    const BPRect high = {0, 10000, 700, 20000};
    // Sites do lie between x 0 and 700, but the highest has y 5000, hence a different status from
    // the case where no x matches.
    EXPECT_EQ(bp_GetPortCodesByArea(ctx(), &high, 1, &range, list, 3), BP_NO_SITE_IN_AREA);
}

TEST_F(BluePagesTest, AreaSearchMatchesABruteForceScan)
{
    const chartwriter::BluePagesPlan plan = spreadPlan(80, 3);
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    bp_SetSiteFilters(ctx(), 1, BP_SELECT_ALL, nullptr);
    std::mt19937 random(5);
    std::uniform_int_distribution<int32_t> corner(-220000, 220000);
    for (int trial = 0; trial < 20; ++trial) {
        int32_t a = corner(random);
        int32_t b = corner(random);
        int32_t c = corner(random);
        int32_t d = corner(random);
        // Sorting the random corners keeps left at or below right. The other way round would mean
        // an area across the meridian, which has its own test.
        const BPRect rect = {std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
        std::vector<std::pair<int32_t, PortCode>> inside;
        for (size_t i = 0; i < plan.sites.size(); ++i) {
            const chartwriter::BpSitePlan& s = plan.sites[i];
            // All four edges count as inside.
            if (s.x >= rect.left && s.x <= rect.right && s.y >= rect.bottom && s.y <= rect.top &&
                qualifierOf(s.siteType) == 1) {
                inside.emplace_back(s.x, static_cast<PortCode>(i + 1));
            }
        }
        // The search reports hits in stored coordinate order, so the reference is put in x order,
        // with equal x in code order.
        std::stable_sort(inside.begin(), inside.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
        std::vector<PortCode> expected;
        for (const auto& [x, port] : inside) {
            expected.push_back(port);
        }
        std::vector<PortCode> found;
        BPRange range = {};
        int32_t list[6] = {};
        KtxStatus status = bp_GetPortCodesByArea(ctx(), &rect, 1, &range, list, 5);
        // The guard ends the loop if the search never stops reporting BP_MORE; 80 sites at five a
        // page need far fewer rounds. Any other status ends it too, so a rectangle without sites
        // leaves found empty, as expected.
        for (int guard = 0; guard < 100; ++guard) {
            if (status != KTX_SUCCESS && status != BP_MORE) {
                break;
            }
            const std::vector<PortCode> part = Codes(list);
            found.insert(found.end(), part.begin(), part.end());
            if (status == KTX_SUCCESS) {
                break;
            }
            status = bp_GetPortCodesByArea(ctx(), &rect, 0, &range, list, 5);
        }
        EXPECT_EQ(found, expected) << trial;
    }
}

TEST_F(BluePagesTest, AreaAcrossTheMeridianSearchesWrappedValues)
{
    chartwriter::BluePagesPlan plan = HarbourPlan();
    plan.sites = {Site("East side", 19900000, 0), Site("Mid", 0, 0), Site("Far east", 20030000, 0)};
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    bp_SetFilterQualifier(ctx(), BP_FILTER_ALL);
    // left 19 800 000, right -19 800 000: wrapped to 19.8e6 .. 20.28e6.
    const BPRect rect = {19800000, -10, -19800000, 10};
    BPRange range = {};
    int32_t list[4] = {};
    ASSERT_EQ(bp_GetPortCodesByArea(ctx(), &rect, 1, &range, list, 3), KTX_SUCCESS);
    // The right edge becomes -19800000 + 40076600 = 20276600, so 19900000 and 20030000 lie inside
    // and "Mid" at 0 does not.
    EXPECT_EQ(Codes(list), (std::vector<PortCode>{1, 3}));
}

TEST_F(BluePagesTest, NameSearchFindsPrefixesWithoutCase)
{
    const chartwriter::BluePagesPlan plan = spreadPlan(50, 9);
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    bp_SetSiteFilters(ctx(), BP_FILTER_ALL, BP_SELECT_ALL, nullptr);
    const std::vector<PortCode> ordered = nameOrder(plan);
    // The keys vary in case and in how much they match: "port" finds the "Port" and "porto" sites,
    // "PORTO" just the latter, and "Cove 1" a single site, "Cove 12". "c" finds 12 sites, exactly
    // three pages of four, so it reaches the full last page dealt with below.
    for (const char* key : {"port", "PORTO", "bai", "Cove 1", "Harbour 4", "c", ""}) {
        SCOPED_TRACE(key);
        std::vector<PortCode> expected;
        for (PortCode code : ordered) {
            if (startsNoCase(plan.sites[static_cast<size_t>(code - 1)].name, key)) {
                expected.push_back(code);
            }
        }
        std::vector<PortCode> found;
        BPRange range = {};
        int32_t list[5] = {};
        KtxStatus status = bp_GetPortCodesByName(ctx(), key, 0, &range, 1, list, 4);
        for (int guard = 0; guard < 100 && status == BP_MORE; ++guard) {
            const std::vector<PortCode> part = Codes(list);
            found.insert(found.end(), part.begin(), part.end());
            status = bp_GetPortCodesByName(ctx(), key, 0, &range, 0, list, 4);
        }
        // A full last page is followed by an empty one.
        ASSERT_TRUE(status == KTX_SUCCESS || (status == BP_NO_NAME && !found.empty())) << std::hex << status;
        // Runs for the closing page in either case, so a closing BP_NO_NAME must come with a count
        // of 0, or codes of the page before would be added twice.
        const std::vector<PortCode> part = Codes(list);
        found.insert(found.end(), part.begin(), part.end());
        EXPECT_EQ(found, expected);
        // Mode 1: the first only.
        ASSERT_EQ(bp_GetPortCodesByName(ctx(), key, 1, &range, 1, list, 4), KTX_SUCCESS);
        // front() needs at least one match, so a key added to the list above must occur in the
        // plan.
        EXPECT_EQ(Codes(list), std::vector<PortCode>{expected.front()});
    }
    BPRange range = {};
    int32_t list[5] = {};
    const std::string longKey(51, 'p');
    EXPECT_EQ(bp_GetPortCodesByName(ctx(), longKey.c_str(), 0, &range, 1, list, 4), BP_NO_NAME);
    EXPECT_EQ(bp_GetPortCodesByName(ctx(), "Zebra", 0, &range, 1, list, 4), BP_NO_NAME);
    // Every site of "Bay" is of type 0 or 17; filter 7 passes none.
    bp_SetFilterQualifier(ctx(), 7);
    // BP_FILTERED tells that names matched but the filter rejected them all, whereas "Zebra" above
    // matched no name and gave BP_NO_NAME.
    EXPECT_EQ(bp_GetPortCodesByName(ctx(), "bay", 0, &range, 1, list, 4), BP_FILTERED);
}

TEST_F(BluePagesTest, NameCursorSearchesForwardAndBackward)
{
    const chartwriter::BluePagesPlan plan = spreadPlan(30, 2);
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    BPNameCursor cursor = {};
    // Passing the cursor sets it to the whole name index, positions 0 to 29 for 30 sites, before
    // the first search.
    ASSERT_EQ(bp_SetSiteFilters(ctx(), BP_FILTER_ALL, BP_SELECT_ALL, &cursor), KTX_SUCCESS);
    EXPECT_EQ(cursor.first, 0);
    EXPECT_EQ(cursor.last, 29);
    std::vector<PortCode> expected;
    for (PortCode code : nameOrder(plan)) {
        if (startsNoCase(plan.sites[static_cast<size_t>(code - 1)].name, "por")) {
            expected.push_back(code);
        }
    }
    ASSERT_GE(expected.size(), 4u);
    // Eight names match. With three on the first page, fewer than nine leaves at most five for the
    // second, which asks for six and so ends with KTX_SUCCESS instead of BP_MORE.
    ASSERT_LT(expected.size(), 9u);
    int32_t list[7] = {};
    // The argument after the cursor picks the direction: 0 starts forward, 2 goes on forward and 1
    // searches backward from the end.
    ASSERT_EQ(bp_GetSiteCodesByName(ctx(), "por", 0, &cursor, 0, list, 3), BP_MORE);
    EXPECT_EQ(Codes(list), std::vector<PortCode>(expected.begin(), expected.begin() + 3));
    ASSERT_EQ(bp_GetSiteCodesByName(ctx(), "por", 0, &cursor, 2, list, 6), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), std::vector<PortCode>(expected.begin() + 3, expected.end()));
    // Backward: the last three, in name order.
    ASSERT_EQ(bp_SetSiteFilters(ctx(), BP_FILTER_ALL, BP_SELECT_ALL, &cursor), KTX_SUCCESS);
    ASSERT_EQ(bp_GetSiteCodesByName(ctx(), "por", 0, &cursor, 1, list, 3), BP_MORE);
    EXPECT_EQ(Codes(list), std::vector<PortCode>(expected.end() - 3, expected.end()));
}

TEST_F(BluePagesTest, AlphabeticalPagesStartOverPastTheEnd)
{
    const chartwriter::BluePagesPlan plan = spreadPlan(12, 4);
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    ASSERT_EQ(bp_SetSiteFilters(ctx(), 1, BP_SELECT_ALL, nullptr), KTX_SUCCESS);
    std::vector<PortCode> expected;
    for (PortCode code : nameOrder(plan)) {
        if (qualifierOf(plan.sites[static_cast<size_t>(code - 1)].siteType) == 1) {
            expected.push_back(code);
        }
    }
    // Indices 4 and 9 have type 17, leaving ten of the twelve sites. The page limits below, 4 + 4
    // + 2, rest on this number.
    ASSERT_EQ(expected.size(), 10u);
    int32_t list[5] = {};
    std::vector<PortCode> pages;
    // The second argument moves through the pages: 0 first, 2 next, 1 last, 3 previous. No cursor
    // is passed, so each call goes on from the one before, and reordering these steps would change
    // the answers.
    ASSERT_EQ(bp_GetSiteCodesByNameIdx(ctx(), 0, list, 4), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), std::vector<PortCode>(expected.begin(), expected.begin() + 4));
    ASSERT_EQ(bp_GetSiteCodesByNameIdx(ctx(), 2, list, 4), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), std::vector<PortCode>(expected.begin() + 4, expected.begin() + 8));
    ASSERT_EQ(bp_GetSiteCodesByNameIdx(ctx(), 2, list, 4), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), std::vector<PortCode>(expected.begin() + 8, expected.end()));
    // Past the end: the first page again.
    ASSERT_EQ(bp_GetSiteCodesByNameIdx(ctx(), 2, list, 4), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), std::vector<PortCode>(expected.begin(), expected.begin() + 4));
    // Backward from the end, in name order.
    ASSERT_EQ(bp_GetSiteCodesByNameIdx(ctx(), 1, list, 4), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), std::vector<PortCode>(expected.end() - 4, expected.end()));
    ASSERT_EQ(bp_GetSiteCodesByNameIdx(ctx(), 3, list, 4), KTX_SUCCESS);
    // Pages backward are counted from the end, so this one holds positions 2 to 5 and straddles
    // the first two forward pages.
    EXPECT_EQ(Codes(list), std::vector<PortCode>(expected.end() - 8, expected.end() - 4));
    EXPECT_EQ(bp_GetSiteCodesByNameIdx(ctx(), 4, list, 4), KTX_SUCCESS);
    EXPECT_EQ(list[0], 0);
    // Only the sites offering water.
    std::vector<PortCode> water;
    for (PortCode code : expected) {
        const auto& services = plan.sites[static_cast<size_t>(code - 1)].services;
        if (std::any_of(services.begin(), services.end(), [](const auto& e) { return e.item == kItemWater; })) {
            water.push_back(code);
        }
    }
    ASSERT_EQ(bp_GetAllPortCodesByService(ctx(), 0, BP_KIND_ITEM, kItemWater, list, 4), KTX_SUCCESS);
    // Of the water sites 0, 3, 6 and 9, the last is of type 17 and filtered out, so three codes
    // are expected and the minimum keeps the range within the vector.
    EXPECT_EQ(Codes(list), std::vector<PortCode>(water.begin(), water.begin() + std::min<size_t>(4, water.size())));
    bp_SetFilterQualifier(ctx(), 8);
    EXPECT_EQ(bp_GetSiteCodesByNameIdx(ctx(), 0, list, 4), BP_NO_NAME);
}

// Links each secondary site to its main port in both directions, then pages through the secondary
// sites of one port by name.
TEST_F(BluePagesTest, SecondarySitesOfAMainPort)
{
    chartwriter::BluePagesPlan plan = HarbourPlan();
    plan.sites = {Site("Main", 0, 0), Site("Other main", 5, 5)};
    for (int i = 0; i < 5; ++i) {
        // Names run against the codes, so a list in code order would fail: "Quay 4" has code 3 and
        // "Quay 0" code 7.
        plan.sites.push_back(Site("Quay " + std::to_string(4 - i), i, i));
        // Index 1 is "Other main", with code 2. It gets "Quay 2" alone and the other four quays
        // belong to "Main", code 1.
        plan.sites.back().main = i == 2 ? 1 : 0;
    }
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    bp_SetFilterQualifier(ctx(), BP_FILTER_ALL);
    PortCode main = 0;
    EXPECT_EQ(bp_GetMainPort(ctx(), 1, &main), BP_IS_MAIN_PORT);
    EXPECT_EQ(bp_GetMainPort(ctx(), 3, &main), KTX_SUCCESS);
    EXPECT_EQ(main, 1);
    bool selected = false;
    // Written straight into the context, leaving the site filter alone, and put back to
    // BP_SELECT_ALL before the lists are read.
    ctx()->selection = BP_SELECT_SECONDARY;
    EXPECT_EQ(bp_SelectSiteByType(ctx(), 3, &selected), KTX_SUCCESS);
    EXPECT_TRUE(selected);
    ctx()->selection = BP_SELECT_ALL;
    // In name order: Quay 0 (code 7), Quay 1 (6), Quay 3 (4), Quay 4 (3).
    BPRange range = {};
    int32_t list[4] = {};
    ASSERT_EQ(bp_GetSecondaryPortCodesByMainPortCode(ctx(), 1, &range, 1, list, 3), BP_MORE);
    EXPECT_EQ(Codes(list), (std::vector<PortCode>{7, 6, 4}));
    ASSERT_EQ(bp_GetSecondaryPortCodesByMainPortCode(ctx(), 1, &range, 0, list, 3), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), (std::vector<PortCode>{3}));
    ASSERT_EQ(bp_GetSecondaryPortCodesByMainPortCode(ctx(), 2, &range, 1, list, 3), KTX_SUCCESS);
    EXPECT_EQ(Codes(list), (std::vector<PortCode>{5}));
    // Code 3 is "Quay 4", itself a secondary site, so nothing hangs from it.
    EXPECT_EQ(bp_GetSecondaryPortCodesByMainPortCode(ctx(), 3, &range, 1, list, 3), BP_NO_SITE);
}

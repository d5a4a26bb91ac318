// Service trees, tokens, icons, languages and graphic modes.
#include "marine/tests/bp_fixture.h"

#include <cstring>

using namespace bptest;

namespace {

// Unpacks the flat lists of the service calls: the count comes first, then a kind and a number for
// each entry. {2, 0, 3, 1, 7} becomes (0, 3) and (1, 7). The count is taken as it stands, so
// list[0] must have been written before.
std::vector<std::pair<int32_t, int32_t>> pairs(const int32_t* list)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 0; i < list[0]; ++i) {
        out.emplace_back(list[1 + 2 * i], list[2 + 2 * i]);
    }
    return out;
}

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// A plan with a chain three groups deep: group 3 (top) > 4 > 5 > item 6.
chartwriter::BluePagesPlan deepPlan()
{
    chartwriter::BluePagesPlan plan = HarbourPlan();
    // Groups are numbered by position, and these three become 3, 4 and 5 after HarbourPlan's two.
    // The last field names the parent, with 0 for the top level, so the pushes must keep this
    // order for the chain to link up.
    plan.groups.push_back({1, kCapacity, 0});
    plan.groups.push_back({1, kCapacity, 3});
    plan.groups.push_back({1, kCapacity, 4});
    // This becomes item 6, the highest item number, and it shares its name token with the repairs
    // item.
    plan.items.push_back({2, kRepairs, 5});
    // The tests address these sites as ports 1 to 5, in this order. The order of services within a
    // site matters too, because it decides the order of the tree.
    plan.sites = {Site("Three", 0, 0, {{kItemWater}, {kItemWater}, {kItemWater}}),
                  Site("Deep", 1, 1, {{kItemRepairs}, {6}}),
                  Site("Mixed", 2, 2, {{kItemWater}, {kItemDiesel}, {kItemPetrol}, {kItemRepairs}}),
                  Site("Bare", 3, 3), Site("Tide", 4, 4, {{kItemTides}}, 17)};
    return plan;
}

} // namespace

// Each new node goes in ahead of its siblings, so the lists come out in reverse of the site's
// entries. One tree array is reused for several ports, so each build also has to get rid of the
// tree before it.
TEST_F(BluePagesTest, ServiceTreesPutNewServicesFirst)
{
    ASSERT_EQ(Bind(deepPlan()), KTX_SUCCESS);
    bp_SetFilterQualifier(ctx(), 1);
    BPTreeNode tree[200];
    int32_t list[1 + 2 * 8];

    // Three items under one parent: one group node, the last entry first.
    ASSERT_EQ(bp_GetPortBPServices(ctx(), 1, tree, 200), KTX_SUCCESS);
    ASSERT_EQ(bp_GetPortPrincipalServices(tree, list, 8), KTX_SUCCESS);
    EXPECT_EQ(pairs(list), (Pairs{{BP_KIND_GROUP, kGroupServices}}));
    ASSERT_EQ(bp_GetPortSubServices(tree, BP_KIND_GROUP, kGroupServices, list, 8), KTX_SUCCESS);
    EXPECT_EQ(pairs(list), (Pairs{{1, kItemWater}, {1, kItemWater}, {1, kItemWater}}));
    // tree[0] is the root. The first water item and its group take the next two nodes, and the
    // group, which hangs under the root, is the second of them. The later water items reuse that
    // group.
    EXPECT_EQ(tree[0].child, &tree[2]);

    // Water, diesel, petrol, repairs: repairs (top level) first, then the
    // services group with fuel (petrol, diesel) before water.
    ASSERT_EQ(bp_GetPortBPServices(ctx(), 3, tree, 200), KTX_SUCCESS);
    ASSERT_EQ(bp_GetPortPrincipalServices(tree, list, 8), KTX_SUCCESS);
    EXPECT_EQ(pairs(list), (Pairs{{1, kItemRepairs}, {0, kGroupServices}}));
    // Water was listed first and made the services group. Diesel then brought in the fuel group
    // ahead of water, and petrol later went ahead of diesel inside it.
    ASSERT_EQ(bp_GetPortSubServices(tree, BP_KIND_GROUP, kGroupServices, list, 8), KTX_SUCCESS);
    EXPECT_EQ(pairs(list), (Pairs{{0, kGroupFuel}, {1, kItemWater}}));
    ASSERT_EQ(bp_GetPortSubServices(tree, BP_KIND_GROUP, kGroupFuel, list, 8), KTX_SUCCESS);
    EXPECT_EQ(pairs(list), (Pairs{{1, kItemPetrol}, {1, kItemDiesel}}));
    // An item has no children to list and group 9 is not in the tree. Both cases give the same
    // status as a tree without services.
    EXPECT_EQ(bp_GetPortSubServices(tree, BP_KIND_ITEM, kItemWater, list, 8), BP_EMPTY_TREE);
    EXPECT_EQ(bp_GetPortSubServices(tree, BP_KIND_GROUP, 9, list, 8), BP_EMPTY_TREE);
    EXPECT_EQ(bp_GetPortSubServices(tree, BP_KIND_GROUP, kGroupServices, list, 1), BP_LIST_TOO_SMALL);
    // Two top-level entries do not fit in a list of one. The count of 1 shows that the list still
    // describes what it holds, so it can be read after this status.
    EXPECT_EQ(bp_GetPortPrincipalServices(tree, list, 1), BP_LIST_TOO_SMALL);
    EXPECT_EQ(list[0], 1);
    // The search starts at the root's first child and goes down as well as along the siblings,
    // since fuel hangs below the services group.
    const BPTreeNode* fuel = bp_VisitTree(tree[0].child, BP_KIND_GROUP, kGroupFuel);
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(fuel->child->number, kItemPetrol);

    // No services; a site failing the filter still gets its tree.
    EXPECT_EQ(bp_GetPortBPServices(ctx(), 4, tree, 200), BP_NO_SERVICES);
    // The array still held port 3's nodes before this build. An empty tree here shows that a port
    // without services clears it.
    EXPECT_EQ(bp_GetPortPrincipalServices(tree, list, 8), BP_EMPTY_TREE);
    EXPECT_EQ(bp_GetPortBPServices(ctx(), 5, tree, 200), BP_FILTERED);
    ASSERT_EQ(bp_GetPortPrincipalServices(tree, list, 8), KTX_SUCCESS);
    EXPECT_EQ(pairs(list), (Pairs{{1, kItemTides}}));
    // The number counts the site's own entries and leaves out the groups above them: four for
    // Mixed. Like the tree, it is filled in even when the filter rejects the port.
    int32_t n = 0;
    EXPECT_EQ(bp_GetPortNumItems(ctx(), 3, &n), KTX_SUCCESS);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(bp_GetPortNumItems(ctx(), 5, &n), BP_FILTERED);
    EXPECT_EQ(n, 1);
}

// An item goes in together with its missing groups or not at all. When the chain does not fit, the
// tree keeps the items placed before it and no stray group.
TEST_F(BluePagesTest, AnItemThatDoesNotFitIsLeftOut)
{
    ASSERT_EQ(Bind(deepPlan()), KTX_SUCCESS);
    bp_SetFilterQualifier(ctx(), 1);
    BPTreeNode tree[8];
    // Site 2: repairs (one node), then item 6 with three groups (four nodes).
    struct Case {
        int32_t capacity;
        KtxStatus result;
        Pairs top;
    };
    // The root takes one node, repairs one and item 6 with its groups four, which makes 6, and one
    // node has to stay spare. So a capacity of 7 passes and 6 fails, just as 2 is too small for
    // the root and repairs.
    const Case cases[] = {
        {7, KTX_SUCCESS, {{0, 3}, {1, kItemRepairs}}},
        {6, BP_LIST_TOO_SMALL, {{1, kItemRepairs}}},  // two free nodes after repairs' node
        {5, BP_LIST_TOO_SMALL, {{1, kItemRepairs}}},
        {2, BP_LIST_TOO_SMALL, {}},                   // repairs takes the last node
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        EXPECT_EQ(bp_GetPortBPServices(ctx(), 2, tree, c.capacity), c.result);
        int32_t list[1 + 2 * 4];
        // The status is not checked because the tree is empty for a capacity of 2. The call must
        // still write a count of 0 then, as pairs() reads the list next.
        bp_GetPortPrincipalServices(tree, list, 4);
        EXPECT_EQ(pairs(list), c.top);
    }
    // The last case left an empty tree, so it is built again in full before the chain is followed
    // down from group 3 to group 5.
    ASSERT_EQ(bp_GetPortBPServices(ctx(), 2, tree, 7), KTX_SUCCESS);
    const BPTreeNode* node = bp_VisitTree(tree[0].child, BP_KIND_GROUP, 5);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->child->number, 6);
    EXPECT_EQ(node->child->kind, BP_KIND_ITEM);
}

// These calls read the whole directory and not one port's tree. Entries come with groups before
// items and in the directory's own order, so diesel precedes petrol here while the tree gives them
// the other way round.
TEST_F(BluePagesTest, ServicesOfTheDirectory)
{
    ASSERT_EQ(Bind(deepPlan()), KTX_SUCCESS);
    int32_t list[1 + 2 * 10];
    ASSERT_EQ(bp_GetAllPrincipalServices(ctx(), list, 10), KTX_SUCCESS);
    EXPECT_EQ(pairs(list), (Pairs{{0, 1}, {0, 3}, {1, kItemRepairs}, {1, kItemTides}}));
    // There are exactly four entries and a capacity of 4 is refused, so a caller must allow for
    // more than the entries it expects.
    EXPECT_EQ(bp_GetAllPrincipalServices(ctx(), list, 4), BP_LIST_TOO_SMALL);
    ASSERT_EQ(bp_GetAllSubServices(ctx(), 0, kGroupServices, list, 10), KTX_SUCCESS);
    EXPECT_EQ(pairs(list), (Pairs{{0, kGroupFuel}, {1, kItemWater}}));
    EXPECT_EQ(bp_GetAllSubServices(ctx(), 1, kGroupServices, list, 10), BP_BAD_LEVEL);
    EXPECT_EQ(bp_GetAllSubServices(ctx(), 0, 9, list, 10), BP_NO_SUB_SERVICES);
    // The count is zeroed by hand before bp_GetItemsDown, a step that the other list calls here go
    // without.
    list[0] = 0;
    EXPECT_EQ(bp_GetItemsDown(ctx(), kGroupFuel, list, 10), KTX_SUCCESS);
    EXPECT_EQ(pairs(list), (Pairs{{1, kItemDiesel}, {1, kItemPetrol}}));
}

// A name is found in two steps: kind and number give a token code, and the code gives a string in
// the current language. The second step fails until a language is set, while codes can be read
// without one.
TEST_F(BluePagesTest, TokensInTheCurrentLanguage)
{
    ASSERT_EQ(Bind(deepPlan()), KTX_SUCCESS);
    char buf[64];
    EXPECT_EQ(bp_GetToken(ctx(), BP_KIND_ITEM, kItemWater, buf, sizeof buf), BP_NO_SECTION);
    ASSERT_EQ(bp_SetLanguage(ctx(), 1), KTX_SUCCESS);
    EXPECT_EQ(bp_GetToken(ctx(), BP_KIND_ITEM, kItemWater, buf, sizeof buf), KTX_SUCCESS);
    EXPECT_STREQ(buf, "Water");
    EXPECT_EQ(bp_GetToken(ctx(), BP_KIND_GROUP, kGroupFuel, buf, sizeof buf), KTX_SUCCESS);
    EXPECT_STREQ(buf, "Fuel");
    // An 8-byte buffer keeps 7 characters and a NUL.
    EXPECT_EQ(bp_GetToken(ctx(), BP_KIND_GROUP, kGroupServices, buf, 8), KTX_SUCCESS);
    EXPECT_STREQ(buf, "Service");
    ASSERT_EQ(bp_SetLanguage(ctx(), 2), KTX_SUCCESS);
    EXPECT_EQ(bp_GetToken(ctx(), BP_KIND_ITEM, kItemWater, buf, sizeof buf), KTX_SUCCESS);
    EXPECT_STREQ(buf, "Eau");
    // An unknown language leaves French.
    EXPECT_EQ(bp_SetLanguage(ctx(), 9), BP_NO_LANGUAGE);
    EXPECT_EQ(bp_GetTokenStringById(ctx(), kFuel, buf, sizeof buf), KTX_SUCCESS);
    EXPECT_STREQ(buf, "Carburant");
    uint16_t token = 0;
    // Numbers start at 1, so 0 is out of range, and 6 is the last item of this plan.
    EXPECT_EQ(bp_GetTokenCode(ctx(), BP_KIND_ITEM, 0, &token), BP_NUMBER_RANGE);
    EXPECT_EQ(bp_GetTokenCode(ctx(), BP_KIND_ITEM, 7, &token), BP_NUMBER_RANGE);
    EXPECT_EQ(bp_GetTokenCode(ctx(), BP_KIND_ITEM, 6, &token), KTX_SUCCESS);
    EXPECT_EQ(token, kRepairs);
    // Groups have a range of their own. 6 is valid for an item, but the groups of this plan end at
    // 5.
    EXPECT_EQ(bp_GetToken(ctx(), BP_KIND_GROUP, 6, buf, sizeof buf), BP_NUMBER_RANGE);
    uint16_t icon = 0;
    EXPECT_EQ(bp_GetIconCode(ctx(), BP_KIND_GROUP, kGroupFuel, &icon), KTX_SUCCESS);
    EXPECT_EQ(icon, 2);
}

// The language list is packed: a count, then for each language its id, one word per character and
// a closing 0. Entries differ in length, so a reader must walk through the names to reach the next
// id.
TEST_F(BluePagesTest, LanguagesAndGraphicModesListed)
{
    chartwriter::BluePagesPlan plan = deepPlan();
    plan.languages.push_back({7, std::string(40, 'L'), {"x"}});
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    // Filled with -1 so that a word the call leaves alone cannot pass for a closing 0.
    std::vector<int32_t> list(static_cast<size_t>(BP_LanguageListWords(3)), -1);
    ASSERT_EQ(bp_GetSupportedLanguage(ctx(), list.data(), 3), KTX_SUCCESS);
    EXPECT_EQ(list[0], 3);
    std::vector<int32_t> english = {1, 'E', 'n', 'g', 'l', 'i', 's', 'h', 0};
    EXPECT_EQ(std::vector<int32_t>(list.begin() + 1, list.begin() + 10), english);
    EXPECT_EQ(list[10], 2);
    // The long name is cut at 31 characters.
    const size_t third = 10 + 1 + 6 + 1;
    EXPECT_EQ(list[third], 7);
    EXPECT_EQ(list[third + 31], 'L');
    EXPECT_EQ(list[third + 32], 0);
    // Looked up by name, each entry as long as its own name.
    ASSERT_EQ(bp_GetSupportedLanguage(ctx(), list.data(), 3), KTX_SUCCESS);
    EXPECT_EQ(bp_FindListedLanguage(list.data(), 3, "English"), 1);
    EXPECT_EQ(bp_FindListedLanguage(list.data(), 3, std::string(31, 'L').c_str()), 7);
    // The search compares with the name as listed, so the full 40-character name does not match
    // its own cut form.
    EXPECT_EQ(bp_FindListedLanguage(list.data(), 3, std::string(40, 'L').c_str()), -1);
    EXPECT_EQ(bp_FindListedLanguage(list.data(), 3, "German"), -1);
    EXPECT_EQ(bp_GetSupportedLanguage(ctx(), list.data(), 2), BP_MORE);
    EXPECT_EQ(list[0], 2);
    // The third entry is still in memory from the earlier, longer call. Finding it would mean that
    // the search had run past the two entries now listed.
    EXPECT_EQ(bp_FindListedLanguage(list.data(), 2, std::string(31, 'L').c_str()), -1) << "past the count";

    int32_t modes[4] = {};
    ASSERT_EQ(bp_GetSupportedGrphMode(ctx(), modes, 3), KTX_SUCCESS);
    EXPECT_EQ(std::vector<int32_t>(modes, modes + 3), (std::vector<int32_t>{2, 1, 2}));
    EXPECT_EQ(bp_GetSupportedGrphMode(ctx(), modes, 1), BP_MORE);
    // An unknown mode is refused and leaves no icon section selected, as the start of 0 shows.
    EXPECT_EQ(bp_SetGrphMode(ctx(), 3), BP_NO_GRAPHIC_MODE);
    EXPECT_EQ(ctx()->icons.start, 0);
}

TEST_F(BluePagesTest, IconsOfTheGraphicMode)
{
    chartwriter::BluePagesPlan plan = deepPlan();
    // The second field is the bitmap's size plus two: 698 + 2 = 700 and 656 + 2 = 658.
    plan.modes.push_back({3, 700, {{900, std::vector<uint8_t>(698, 1)}}});
    plan.modes.push_back({4, 658, {{901, std::vector<uint8_t>(656, 2)}}});
    ASSERT_EQ(Bind(plan), KTX_SUCCESS);
    BPIcon icon;
    // Icon bitmaps belong to a graphic mode, so the lookup fails until one is set. After that the
    // item's icon code, 103, leads to the bitmap stored for this mode.
    EXPECT_EQ(bp_GetIcon(ctx(), BP_KIND_ITEM, kItemWater, &icon), BP_NO_SECTION);
    ASSERT_EQ(bp_SetGrphMode(ctx(), 1), KTX_SUCCESS);
    ASSERT_EQ(bp_GetIcon(ctx(), BP_KIND_ITEM, kItemWater, &icon), KTX_SUCCESS);
    EXPECT_EQ(icon.code, 103);
    EXPECT_EQ(icon.size, 8);
    EXPECT_EQ(icon.bitmap[7], 3);
    ASSERT_EQ(bp_GetStandardIcon(ctx(), 105, &icon), KTX_SUCCESS);
    EXPECT_EQ(icon.bitmap[0], 5);
    // Icon 201 exists only in mode 2, and the same call succeeds once that mode is set.
    EXPECT_EQ(bp_GetStandardIcon(ctx(), 201, &icon), BP_NO_STANDARD_ICON);
    ASSERT_EQ(bp_SetGrphMode(ctx(), 2), KTX_SUCCESS);
    ASSERT_EQ(bp_GetStandardIcon(ctx(), 201, &icon), KTX_SUCCESS);
    EXPECT_EQ(icon.size, 2);
    EXPECT_EQ(icon.bitmap[1], 0xBB);
    // An icon larger than the 656-byte record is refused.
    ASSERT_EQ(bp_SetGrphMode(ctx(), 3), KTX_SUCCESS);
    EXPECT_EQ(bp_GetStandardIcon(ctx(), 900, &icon), BP_OVERRUN);
    ASSERT_EQ(bp_SetGrphMode(ctx(), 4), KTX_SUCCESS);
    // A bitmap of exactly 656 bytes is refused as well, so the bitmap alone may not fill the
    // record.
    EXPECT_EQ(bp_GetStandardIcon(ctx(), 901, &icon), BP_OVERRUN);
}

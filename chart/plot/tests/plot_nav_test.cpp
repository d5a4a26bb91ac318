// Navaid and light symbols: the table and bitmap of every rule, the pivot
// from the chosen table, and the group tables' unset values.
#include "chart/plot/pl_nav.h"

#include "chart/plot/pl_tables.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// The ids are uint8_t constants, so they fit the uint8_t table fields of the case rows without a
// narrowing conversion, which a braced initializer would reject. The kOe tables are expected in
// rows of size 2, the others at either size.
constexpr uint8_t kNav = PL_ICON_TABLE_NAVAIDS.id, kOeNav = PL_OE_ICON_TABLE_NAVAIDS.id;
constexpr uint8_t kSmNav = PL_ICON_TABLE_SMNAVAIDS.id, kPoint = PL_ICON_TABLE_POINT.id;
constexpr uint8_t kLights = PL_ICON_TABLE_LIGHTS.id, kOeLights = PL_OE_ICON_TABLE_LIGHTS.id;
constexpr uint8_t kSmLights = PL_ICON_TABLE_SMALL_LIGHTS.id, kNewLights = PL_ICON_TABLE_NEW_LIGHTS.id;
constexpr uint8_t kOeNewLights = PL_OE_ICON_TABLE_NEW_LIGHTS.id;

// Everything but the map index and the range stays zero. Index 0 stands for an open map; the pivot
// test below uses -1 for none and then gets no symbol. The rows use 0.5 as the near range and 3 as
// the far one.
MapContext MapAt(double range)
{
    MapContext map{};
    map.header.mapIndex = 0;
    map.view.range = range;
    return map;
}

// Starts from a cleared group, so an attribute the caller leaves out reads PL_UNSET and not 0. The
// attributes are positional: to give topshp, a row must also fill boyshp, catcam and bcnshp. The
// colours keep their order, which matters because {4, 3, 4} and {3, 4} are different patterns. The
// group is returned by value, so nothing points into the local data.
NavaidGroup Group(std::initializer_list<int32_t> colours, int32_t boyshp = PL_UNSET, int32_t catcam = PL_UNSET,
                  int32_t bcnshp = PL_UNSET, int32_t topshp = PL_UNSET, int32_t marsys = PL_UNSET,
                  int32_t catras = PL_UNSET)
{
    NavaidGroupData data{};
    pl_ClearNavaidGroupData(&data);
    NavaidGroup g = data.groups[0];
    // Relies on pl_ClearNavaidGroupData having set colourCount to 0. There is no check against the
    // size of the colour array; the longest list in the rows has four entries.
    for (int32_t c : colours) {
        g.colours[g.colourCount++] = c;
    }
    g.boyshp = boyshp;
    g.catcam = catcam;
    g.bcnshp = bcnshp;
    g.topshp = topshp;
    g.marsys = marsys;
    g.catras = catras;
    return g;
}

// A row holds the arguments of one pl_ProcessNavaidBitmaps call, followed by the table and index
// it must return. The members are filled by position, so their order has to match the rows.
struct NavaidCase {
    const char* name;
    uint8_t cls;
    NavaidGroup group;
    int32_t presentation;
    int32_t size;
    double range;
    uint8_t table;
    uint8_t index;
};

// Size and range together pick the table. With presentation 2 the red conical buoy (class 14,
// colour 3, shape 1) takes the small table when far and the normal one when near; size 2 moves
// both up a step, to the normal and then the kOe table. The index depends on the table too: the
// far and near pairs of the same symbol differ by 4, as 57 and 61 or 82 and 86. A cardinal buoy
// whose category disagrees with its colours keeps the index that its colours give.
TEST(NavaidSymbols, ChosenByClassShapeColoursAndRange)
{
    // The rows of presentation 1 follow rules of their own: a lateral buoy stays in the normal
    // table even at range 3. A red lateral beacon there gets index 1 of the small table without a
    // marsys value, but index 19 of the normal table when marsys is 1.
    const NavaidCase cases[] = {
        {"red conical lateral buoy near", 14, Group({3}, 1), 2, 1, 0.5, kNav, 61},
        {"red conical lateral buoy far", 14, Group({3}, 1), 2, 1, 3, kSmNav, 57},
        {"red conical lateral buoy size 2", 14, Group({3}, 1), 2, 2, 3, kNav, 61},
        {"red conical lateral buoy size 2 near", 14, Group({3}, 1), 2, 2, 0.5, kOeNav, 61},
        {"north cardinal pillar far", 11, Group({2, 6}, 4, 1), 2, 1, 3, kSmNav, 82},
        {"north cardinal pillar near", 11, Group({2, 6}, 4, 1), 2, 1, 0.5, kNav, 86},
        {"cardinal disagreeing keeps the pillar pattern", 11, Group({2, 6}, 4, 3), 2, 1, 3, kSmNav, 82},
        {"cardinal disagreeing near", 11, Group({2, 6}, 4, 3), 2, 1, 0.5, kNav, 86},
        {"east cardinal spar", 11, Group({2, 6, 2}, 5, 2), 2, 1, 3, kSmNav, 118},
        {"cardinal without colour on a can", 11, Group({}, 2), 2, 1, 3, kSmNav, 33},
        {"cardinal without shape", 11, Group({}), 2, 1, 3, kSmNav, 73},
        {"isolated-danger spar far", 13, Group({2, 3, 2}, 5), 2, 1, 3, kSmNav, 120},
        {"isolated-danger spar near", 13, Group({2, 3, 2}, 5), 2, 1, 0.5, kNav, 124},
        {"isolated danger on a barrel", 13, Group({2, 3, 2}, 6), 2, 1, 3, kSmNav, 86},
        {"white special buoy of shape 1 far", 16, Group({1}, 1), 2, 1, 3, kSmNav, 90},
        {"white special buoy of shape 1 near", 16, Group({1}, 1), 2, 1, 0.5, kNav, 94},
        {"yellow special conical", 16, Group({6}, 1), 2, 1, 3, kSmNav, 59},
        {"yellow special of shape 8 is a spar", 16, Group({6}, 8), 2, 1, 3, kSmNav, 110},
        {"special of shape 8 without colour", 16, Group({}, 8), 2, 1, 3, kSmNav, 107},
        {"safe water pillar", 15, Group({3, 1}, 4), 2, 1, 3, kSmNav, 87},
        {"safe water spherical", 15, Group({1, 3}, 3), 2, 1, 3, kSmNav, 104},
        {"lateral [4, 3, 4] on a can", 14, Group({4, 3, 4}, 2), 2, 1, 3, kSmNav, 41},
        {"lateral [3, 4] of shape 6 takes the conical", 14, Group({3, 4}, 6), 2, 1, 3, kSmNav, 71},
        {"installation buoy red barrel", 12, Group({3}, 6), 2, 1, 3, kSmNav, 27},
        {"installation buoy green can near", 12, Group({4}, 2), 2, 1, 0.5, kNav, 55},
        {"installation buoy grey super-buoy", 12, Group({7}, 7), 2, 1, 3, kSmNav, 136},
        {"installation buoy white", 12, Group({1}, 1), 2, 1, 3, kSmNav, 134},
        {"beacon tower far", 7, Group({}, PL_UNSET, PL_UNSET, 3), 2, 1, 3, kSmNav, 19},
        {"beacon tower near", 7, Group({}, PL_UNSET, PL_UNSET, 3), 2, 1, 0.5, kNav, 23},
        {"beacon tower size 2", 7, Group({}, PL_UNSET, PL_UNSET, 3), 2, 2, 3, kNav, 23},
        {"beacon stake", 5, Group({}, PL_UNSET, PL_UNSET, 1), 2, 1, 3, kSmNav, 18},
        {"lattice beacon near", 9, Group({}, PL_UNSET, PL_UNSET, 6), 2, 1, 0.5, kNav, 152},
        {"cardinal beacon west", 5, Group({6, 2, 6}), 2, 1, 3, kSmNav, 12},
        {"lateral beacon [4, 3]", 7, Group({4, 3}), 2, 1, 3, kSmNav, 16},
        {"special beacon black on a spar shape", 9, Group({2}, 5), 2, 1, 3, kSmNav, 4},
        {"special beacon orange", 9, Group({11}), 2, 1, 3, kSmNav, 5},
        {"red topmark cone near", 143, Group({3}, PL_UNSET, PL_UNSET, PL_UNSET, 1), 2, 1, 0.5, kNav, 176},
        {"topmark sphere far", 143, Group({}, PL_UNSET, PL_UNSET, PL_UNSET, 6), 2, 1, 3, kSmNav, 149},
        {"topmark of another shape", 143, Group({}, PL_UNSET, PL_UNSET, PL_UNSET, 30), 2, 1, 3, kSmNav, PL_NO_ICON},
        {"daymark", 40, Group({}, PL_UNSET, PL_UNSET, PL_UNSET, 25), 2, 1, 3, kNav, 155},
        {"light float far", 72, Group({}), 2, 1, 3, kSmNav, 138},
        {"light vessel near", 73, Group({}), 1, 1, 0.5, kNav, 158},
        {"radar station of category 2", 112, Group({}, 255, 255, 255, 255, 255, 2), 2, 1, 3, kNav, 160},
        {"radar station of another category", 112, Group({}), 2, 1, 3, kPoint, 10},
        {"radar line", 109, Group({}), 2, 1, 3, kNav, PL_NO_ICON},
        {"another class", 100, Group({}), 2, 1, 3, kPoint, 17},
        {"simple cardinal buoy near", 11, Group({2, 6}), 1, 1, 0.5, kNav, 81},
        {"simple lateral buoy [4, 3]", 14, Group({4, 3}), 1, 1, 3, kNav, 150},
        {"simple special buoy yellow", 16, Group({6}), 1, 1, 3, kNav, 144},
        {"simple lateral beacon red", 7, Group({3}), 1, 1, 3, kSmNav, 1},
        {"simple lateral beacon red system A", 7, Group({3}, 255, 255, 255, 255, 1), 1, 1, 3, kNav, 19},
        {"simple lateral beacon green system B", 7, Group({4, 3, 4}, 255, 255, 255, 255, 2), 1, 1, 3, kNav, 20},
        {"simple lateral beacon yellow", 7, Group({6}), 1, 1, 3, kSmNav, PL_NO_ICON},
        {"simple lateral beacon four colours", 7, Group({3, 4, 3, 4}), 1, 1, 3, kSmNav, 4},
        {"simple safe-water beacon", 8, Group({1, 3}), 1, 1, 3, kSmNav, 14},
        {"simple topmark far", 143, Group({}, 255, 255, 255, 4), 1, 1, 3, kSmNav, 147},
        {"simple topmark size 2", 143, Group({}, 255, 255, 255, 4), 1, 2, 3, kNav, 170},
        {"another presentation", 14, Group({3}, 1), 3, 1, 3, 0, PL_NO_ICON},
    };
    // The checks are EXPECTs that print the row's name, so one wrong row does not hide the ones
    // after it.
    for (const NavaidCase& c : cases) {
        const MapContext map = MapAt(c.range);
        const PlSymbol s = pl_ProcessNavaidBitmaps(&map, c.cls, &c.group, c.presentation, c.size);
        EXPECT_EQ(s.index, c.index) << c.name;
        // Without a symbol the table has no meaning, so the table written in such a row is not
        // compared. The last row, for instance, just puts 0 there.
        if (c.index != PL_NO_ICON) {
            EXPECT_EQ(s.table, c.table) << c.name;
        }
    }
}

// The same choice as above, seen through pl_DrawNavaidGroup, which also fills in zoom, text and
// pivot. The pivot goes to two places, the icon and the separate point, and both must agree.
TEST(NavaidSymbols, IconChoiceCarriesThePivotOfTheChosenTable)
{
    const MapContext map = MapAt(3);
    const NavaidGroup g = Group({3}, 1);
    IconChoice icon{};
    // Both coordinates start at -1, so the comparison with the icon's pivot shows that the call
    // wrote them.
    GrPoint pivot{-1, -1};
    ASSERT_EQ(pl_DrawNavaidGroup(&map, &icon, &pivot, 14, &g, "Fl R", 2, 1), KTX_SUCCESS);
    EXPECT_EQ(icon.table, kSmNav);
    EXPECT_EQ(icon.index, 57);
    EXPECT_EQ(icon.zoomX, 1);
    EXPECT_EQ(icon.zoomY, 1);
    EXPECT_STREQ(icon.text, "Fl R");
    // At range 3 the symbol is number 57 of the small table, so its pivot must come from the small
    // table's pivots. Pivots of the normal table at the same index would belong to another symbol.
    EXPECT_EQ(icon.pivotX, Pivot_Table_SMNavaids[57].x);
    EXPECT_EQ(icon.pivotY, Pivot_Table_SMNavaids[57].y);
    EXPECT_EQ(pivot.x, icon.pivotX);
    EXPECT_EQ(pivot.y, icon.pivotY);
    // No symbol: no pivot.
    const NavaidGroup line = Group({});
    // The icon and the pivot still hold the results of the first call. The zeros, PL_NO_ICON and
    // the empty text therefore show that a call without a symbol overwrites old values; a null
    // text ends up as an empty string.
    ASSERT_EQ(pl_DrawNavaidGroup(&map, &icon, &pivot, 109, &line, nullptr, 2, 1), KTX_SUCCESS);
    EXPECT_EQ(icon.index, PL_NO_ICON);
    EXPECT_EQ(pivot.x, 0);
    EXPECT_EQ(icon.pivotY, 0);
    EXPECT_STREQ(icon.text, "");
    // Without a map no range: no symbol.
    MapContext none{};
    // Class 14 and the same group gave symbol 57 above, so the missing symbol is due to the
    // context and not to the group. The call still reports success: having nothing to draw is no
    // error.
    none.header.mapIndex = -1;
    ASSERT_EQ(pl_DrawNavaidGroup(&none, &icon, &pivot, 14, &g, nullptr, 2, 1), KTX_SUCCESS);
    EXPECT_EQ(icon.index, PL_NO_ICON);
}

// Fills just the first colour and the first category; the other slots keep the unset values of a
// cleared group. Without the clearing, a zero in catlit would count as a given category.
LightGroup Light(int32_t colour, int32_t catlit = PL_UNSET)
{
    LightGroupData data{};
    pl_ClearLightGroupData(&data);
    LightGroup g = data.groups[0];
    g.colours[0] = colour;
    g.catlit[0] = catlit;
    return g;
}

// Light symbols depend on what carries the light as well as on size and range. A free red light of
// size 1 goes from index 6 of the small table when far to index 2 of the new table when near,
// while size 2 uses the new table when far. Category 9 overrides the colour: index 9 in the rows
// of either presentation, with size 2 changing just the table.
TEST(LightSymbols, ChosenByColourCategoryAndSupport)
{
    struct Case {
        const char* name;
        // 0 for a free-standing light, PL_ON_NAVAID for one on a buoy, or the class of the
        // carrier, as 72 for a light float.
        int32_t support;
        LightGroup group;
        int32_t presentation, size;
        double range;
        // When 1, the map's range is ignored: the row with range 0.5 gets the far symbol, index 6
        // of the small table, where 0 would give index 2 of the new table.
        int32_t information;
        uint8_t table, index;
    } cases[] = {
        {"free red light far", 0, Light(3), 2, 1, 3, 0, kSmLights, 6},
        {"free red light near", 0, Light(3), 2, 1, 0.5, 0, kNewLights, 2},
        {"free green light size 2 near", 0, Light(4), 2, 2, 0.5, 0, kOeNewLights, 3},
        {"free white light size 2 far", 0, Light(1), 2, 2, 3, 0, kNewLights, 1},
        {"category 9", 0, Light(3, 9), 2, 1, 3, 0, kLights, 9},
        {"category 9 simple", 0, Light(3, 9), 1, 1, 3, 0, kLights, 9},
        {"category 9 size 2", 0, Light(3, 9), 2, 2, 3, 0, kOeLights, 9},
        {"category 11", 0, Light(4, 11), 2, 1, 3, 0, kLights, 0},
        {"on a buoy near yellow", PL_ON_NAVAID, Light(6), 2, 1, 0.5, 0, kLights, 4},
        {"on a buoy far yellow", PL_ON_NAVAID, Light(6), 2, 1, 3, 0, kSmLights, 3},
        {"on a light float size 2 near", 72, Light(3), 2, 2, 0.5, 0, kOeLights, 2},
        {"on a light float size 2 far", 72, Light(3), 2, 2, 3, 0, kLights, 2},
        {"simple on a buoy green", PL_ON_NAVAID, Light(4), 1, 1, 3, 0, kLights, 12},
        {"simple on a buoy other", PL_ON_NAVAID, Light(1), 1, 1, 3, 0, kLights, 10},
        {"simple free red far", 0, Light(3), 1, 1, 3, 0, kSmLights, 1},
        {"simple free white near", 0, Light(1), 1, 1, 0.5, 0, kLights, 1},
        {"information mode reads range 3", 0, Light(3), 2, 1, 0.5, 1, kSmLights, 6},
        {"another presentation", 0, Light(3), 0, 1, 3, 0, 0, PL_NO_ICON},
    };
    for (const Case& c : cases) {
        const MapContext map = MapAt(c.range);
        IconChoice icon{};
        GrPoint pivot{};
        ASSERT_EQ(pl_DrawLightGroup(&map, &icon, &pivot, c.support, &c.group, nullptr, c.presentation, c.size,
                                    c.information),
                  KTX_SUCCESS);
        EXPECT_EQ(icon.index, c.index) << c.name;
        if (c.index != PL_NO_ICON) {
            EXPECT_EQ(icon.table, c.table) << c.name;
            int32_t x = -1, y = -1;
            // Looks the pivot up again from the expected table and index, so an icon with the
            // right symbol but the pivot of another table fails. The return value 1 also confirms
            // that the row names an entry inside its table.
            EXPECT_EQ(pl_TablePivot(c.table, c.index, &x, &y), 1) << c.name;
            EXPECT_EQ(icon.pivotX, x) << c.name;
            EXPECT_EQ(icon.pivotY, y) << c.name;
        }
    }
}

// Checks the clearing at the far ends of the arrays, member 29 and value 14, where a loop that
// stops short would leave zeros behind. A last of -1 marks a group list without members.
TEST(PositionGroups, ClearedToUnsetValues)
{
    LightGroupData lights{};
    // Set to 1 beforehand, because in zeroed data a flag of 0 would prove nothing. The colour
    // count of 5 further down serves the same purpose.
    lights.sectors[29].flag = 1;
    ASSERT_EQ(pl_ClearLightGroupData(&lights), KTX_SUCCESS);
    EXPECT_EQ(lights.last, -1);
    EXPECT_EQ(lights.groups[29].litvis[14], PL_UNSET);
    EXPECT_EQ(lights.sectors[29].sectr1, PL_NO_SECTOR);
    EXPECT_EQ(lights.sectors[29].sectr2, PL_NO_SECTOR);
    EXPECT_EQ(lights.sectors[29].flag, 0);
    NavaidGroupData navaids{};
    navaids.groups[3].colourCount = 5;
    ASSERT_EQ(pl_ClearNavaidGroupData(&navaids), KTX_SUCCESS);
    EXPECT_EQ(navaids.last, -1);
    EXPECT_EQ(navaids.classes[29], PL_UNSET);
    EXPECT_EQ(navaids.groups[3].colourCount, 0);
    EXPECT_EQ(navaids.groups[3].catcam, PL_UNSET);
    EXPECT_EQ(navaids.groups[3].colours[14], PL_UNSET);
    // Starting at 7 shows that a failed lookup writes zero and does not leave the caller's values
    // alone. Index 200 lies past the table, and 99 is passed as a table id; both return 0.
    int32_t x = 7, y = 7;
    EXPECT_EQ(pl_TablePivot(kSmNav, 200, &x, &y), 0) << "past the table";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(pl_TablePivot(99, 0, &x, &y), 0);
}

} // namespace

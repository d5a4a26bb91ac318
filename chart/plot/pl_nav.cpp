// Navaid and light symbols: the rules of a navaid group by class, shape,
// colours and presentation, and of a light by its colour, category and
// support.
#include "chart/plot/pl_nav.h"

#include "chart/plot/pl_tables.h"
#include "chart/plot/pl_util.h"

#include <cstring>
#include <initializer_list>

namespace {

// Object classes.
constexpr uint8_t kBcncar = 5, kBcnisd = 6, kBcnlat = 7, kBcnsaw = 8, kBcnspp = 9;
// pl_ProcessNavaidBitmaps tests 5 to 9 and 11 to 16 as ranges, so the beacon and buoy codes must
// stay consecutive.
constexpr uint8_t kBoycar = 11, kBoyinb = 12, kBoyisd = 13, kBoylat = 14, kBoysaw = 15, kBoyspp = 16;
constexpr uint8_t kDaymar = 40, kFogsig = 56, kLitflt = 72, kLitves = 73, kRadlne = 109, kRadrfl = 110;
constexpr uint8_t kRadsta = 112, kRdosta = 118, kRetrfl = 121, kRtpbcn = 124, kTopmar = 143;

// Colours.
constexpr int32_t kWhite = 1, kBlack = 2, kRed = 3, kGreen = 4, kYellow = 6, kGrey = 7, kBrown = 8, kOrange = 11;

// Inclusive: a view range of exactly 2.0 still counts as near.
constexpr double kNear = 2.0;

// The answer for nothing to draw; pl_FillGroupIcon tests the index and leaves the pivot at 0, 0.
PlSymbol None() { return {0, PL_NO_ICON}; }

// One group seen at one size and range, with the choice of icon table and the colour tests that
// the symbol rules share. It holds the group by reference, so it must not outlive it.
struct Rule {
    const NavaidGroup& g;
    bool large;
    bool near;
    // False only for a normal size seen from afar, which is exactly when range() gives the
    // small-navaid table. That table numbers many symbols differently, which is why rules choose
    // between a close and a far index.
    bool close() const { return large || near; }
    // Near the navaid table (large in size 2), far the small-navaid table
    // (the navaid table in size 2).
    uint8_t range() const
    {
        if (large) {
            return near ? PL_OE_ICON_TABLE_NAVAIDS.id : PL_ICON_TABLE_NAVAIDS.id;
        }
        return near ? PL_ICON_TABLE_NAVAIDS.id : PL_ICON_TABLE_SMNAVAIDS.id;
    }
    // Ignores the distance, so a symbol taken from here needs just one index.
    uint8_t fixed() const { return large ? PL_OE_ICON_TABLE_NAVAIDS.id : PL_ICON_TABLE_NAVAIDS.id; }
    uint8_t point() const { return large ? PL_OE_ICON_TABLE_POINT.id : PL_ICON_TABLE_POINT.id; }
    // Held between 0 and PL_GROUP_VALUES, so loops and tests on g.colours stay inside the array
    // even if the stored count does not.
    int32_t count() const
    {
        return g.colourCount < 0 ? 0 : g.colourCount > PL_GROUP_VALUES ? PL_GROUP_VALUES : g.colourCount;
    }
    int32_t first() const { return count() > 0 ? g.colours[0] : PL_UNSET; }
    // Number and order must both match: red, green does not match red, green, red, nor green, red.
    bool is(std::initializer_list<int32_t> pattern) const
    {
        if (static_cast<int32_t>(pattern.size()) != count()) {
            return false;
        }
        int32_t i = 0;
        for (int32_t c : pattern) {
            if (g.colours[i++] != c) {
                return false;
            }
        }
        return true;
    }
    // Looks at the first two colours only, in either order, so red, white, red, white also counts.
    bool safeWater() const
    {
        return count() >= 2 && ((g.colours[0] == kWhite && g.colours[1] == kRed) ||
                                (g.colours[0] == kRed && g.colours[1] == kWhite));
    }
};

PlSymbol Sym(uint8_t table, int32_t index) { return {table, static_cast<uint8_t>(index)}; }

// ---- Presentation 1 ----

PlSymbol SimpleNavaid(const Rule& r, uint8_t cls)
{
    switch (cls) {
    case kBcncar:
        return Sym(r.range(), 4);
    case kBcnisd:
        // Without the exact black, red, black the plain symbol 4 is used.
        return Sym(r.range(), r.is({kBlack, kRed, kBlack}) ? 13 : 4);
    case kBcnlat: {
        // Sorts the colours into a red or a green side; 0 means that neither fits, whether the
        // colours are missing or form some other combination.
        int32_t side = 0;  // 1 red forms, 2 green forms
        if (r.is({kRed}) || r.is({kRed, kGreen}) || r.is({kRed, kGreen, kRed})) {
            side = 1;
        } else if (r.is({kGreen}) || r.is({kGreen, kRed}) || r.is({kGreen, kRed, kGreen})) {
            side = 2;
        }
        if (r.g.marsys == 1 || r.g.marsys == 2) {
            // One to three colours that fit neither side give no symbol; no colours, or more than
            // three, give the plain symbol 4.
            if (side == 0) {
                return r.count() >= 1 && r.count() <= 3 ? None() : Sym(r.fixed(), 4);
            }
            // The two systems pair colours and forms differently: for a red beacon system 1 takes
            // 19 and system 2 takes 21, for a green one 22 and 20.
            if (r.g.marsys == 1) {
                return Sym(r.fixed(), side == 1 ? 19 : 22);
            }
            return Sym(r.fixed(), side == 1 ? 21 : 20);
        }
        // Here the side is itself the index, 1 for red and 2 for green.
        if (side != 0) {
            return Sym(r.range(), side);
        }
        return r.count() >= 1 && r.count() <= 3 ? None() : Sym(r.range(), 4);
    }
    case kBcnsaw:
        return Sym(r.range(), r.safeWater() ? 14 : 4);
    case kBcnspp: {
        // Only a single colour counts; a group with several falls to the plain symbol 4, as does
        // one with none.
        const int32_t c = r.count() == 1 ? r.first() : PL_UNSET;
        return Sym(r.range(), c == kYellow ? 3 : c == kGrey ? 6 : c == kBrown || c == kOrange ? 5 : 4);
    }
    case kBoycar:
        return Sym(r.range(), r.close() ? 81 : 77);
    case kBoyinb: {
        const int32_t c = r.count() == 1 ? r.first() : PL_UNSET;
        return Sym(r.fixed(), c == kRed ? 142 : c == kGreen ? 143 : 141);
    }
    case kBoyisd:
        return Sym(r.fixed(), 147);
    case kBoylat: {
        int32_t index = 141;
        if (r.is({kRed})) {
            index = 142;
        } else if (r.is({kGreen})) {
            index = 143;
        } else if (r.is({kRed, kGreen})) {
            index = 149;
        } else if (r.is({kGreen, kRed})) {
            index = 150;
        } else if (r.is({kRed, kGreen, kRed})) {
            index = 145;
        } else if (r.is({kGreen, kRed, kGreen})) {
            index = 146;
        }
        return Sym(r.fixed(), index);
    }
    case kBoysaw:
        return Sym(r.fixed(), 148);
    case kBoyspp:
        if (r.is({kYellow})) {
            return Sym(r.fixed(), 144);
        }
        // Unlike the exact match above, a third or later colour does not matter here.
        if (r.count() >= 2 && r.g.colours[0] == kRed && r.g.colours[1] == kGreen) {
            return Sym(r.fixed(), 149);
        }
        return Sym(r.fixed(), 141);
    case kTopmar: {
        int32_t index;
        switch (r.g.topshp) {
        case 4: index = 170; break;
        case 10: index = 168; break;
        case 11: index = 167; break;
        case 13: index = 165; break;
        case 14: index = 166; break;
        default: return None();
        }
        // The far topmarks lie 23 below the close ones, so shape 4 gives 170 close and 147 far,
        // the same pair as in DetailedTopmark.
        return Sym(r.range(), r.close() ? index : index - 23);
    }
    default:
        // A class with no rule still gets a mark, number 17 of the point table.
        return Sym(r.point(), 17);
    }
}

// ---- Presentation 2: buoys ----

constexpr int32_t kConical = 1, kPillar = 4, kSpar = 5, kSpherical = 3;

// The far index of a shape's plain symbol, to which a colour offset is added. Shapes 1 to 5 each
// own 17 places: shape 2 has 33 to 49, shape 1 has 56 to 72, and shape 4 follows at 73. Shapes 6
// and 7 are used here with offsets 0 to 6 only. Shape 8 borrows the plain symbol of shape 5 and
// has no coloured form, hence -1.
int32_t ShapeBase(int32_t shape, bool coloured)
{
    switch (shape) {
    case 1: return 56;
    case 2: return 33;
    case 3: return 90;
    case 4: return 73;
    case 5: return 107;
    case 6: return 20;
    case 7: return 124;
    case 8: return coloured ? -1 : 107;
    default: return -1;
    }
}

// The offset of a single colour, or -1.
int32_t ColourOffset(int32_t colour)
{
    switch (colour) {
    case kRed: return 1;
    case kGreen: return 2;
    case kYellow: return 3;
    case kBlack: return 4;
    case kBrown:
    case kOrange: return 5;
    case kGrey: return 6;
    default: return -1;
    }
}

// Gives 9 to 12 for the four black and yellow orders, or -1. Buoys add it to the base of a shape,
// while beacons use it directly as their index.
int32_t CardinalOffset(const Rule& r)
{
    if (r.is({kBlack, kYellow})) {
        return 9;
    }
    if (r.is({kYellow, kBlack})) {
        return 10;
    }
    if (r.is({kBlack, kYellow, kBlack})) {
        return 11;
    }
    if (r.is({kYellow, kBlack, kYellow})) {
        return 12;
    }
    return -1;
}

// Also serves as both a buoy offset and a beacon index. The two-colour cases lie apart from the
// rest, at 15 and 16, after the offsets 13 and 14 that other classes use.
int32_t LateralOffset(const Rule& r)
{
    if (r.is({kRed})) {
        return 1;
    }
    if (r.is({kGreen})) {
        return 2;
    }
    if (r.is({kRed, kGreen})) {
        return 15;
    }
    if (r.is({kGreen, kRed})) {
        return 16;
    }
    if (r.is({kRed, kGreen, kRed})) {
        return 7;
    }
    if (r.is({kGreen, kRed, kGreen})) {
        return 8;
    }
    return -1;
}

// Takes the far index; the close tables have the same symbol four places later. A pillar with
// offset 9 is 73 + 9 = 82 far and 86 close.
PlSymbol Buoy(const Rule& r, int32_t far)
{
    return Sym(r.range(), r.close() ? far + 4 : far);
}

// Each class tries the shape with its matching colours first, then the plain shape if the group
// has no colours, and at last a stand-by shape for the class.
PlSymbol DetailedBuoy(const Rule& r, uint8_t cls)
{
    const int32_t shape = r.g.boyshp;
    // Only these shapes have the full run of offsets up to 16, so cardinal, lateral,
    // isolated-danger and safe-water offsets must not be added to others.
    const bool firstFive = shape >= 1 && shape <= 5;
    const bool coloured = r.count() > 0;
    // -1 as soon as any colour is known, so a coloured group never takes the plain symbol by this
    // way.
    const int32_t plain = coloured ? -1 : ShapeBase(shape, false);  // offset 0 of the shape
    switch (cls) {
    case kBoycar: {
        const int32_t cardinal = CardinalOffset(r);
        static const int32_t agreeing[5] = {0, 9, 11, 10, 12};  // by CATCAM 1 north, 2 east, 3 south, 4 west
        // The shape is used only when the colours and the category agree: black over yellow is
        // offset 9 and needs category 1. The range test on catcam comes before the lookup and
        // keeps it inside the table.
        if (firstFive && cardinal >= 0 && r.g.catcam >= 1 && r.g.catcam <= 4 && agreeing[r.g.catcam] == cardinal) {
            return Buoy(r, ShapeBase(shape, true) + cardinal);
        }
        if (plain >= 0) {
            return Buoy(r, plain);
        }
        // Reached when shape, colours and category do not fit together: black, yellow with
        // category 3 becomes a pillar by its colours, 73 + 9 = 82. Without fitting colours the
        // plain pillar is used.
        return Buoy(r, ShapeBase(kPillar, true) + (cardinal >= 0 ? cardinal : 0));
    }
    case kBoyinb: {
        if (!coloured) {
            return Buoy(r, plain >= 0 ? plain : 134);
        }
        // Several colours, or one without an offset such as white, end in the general symbol 134
        // just below.
        const int32_t offset = r.count() == 1 ? ColourOffset(r.first()) : -1;
        if (offset < 0 || offset == 0) {
            return Buoy(r, 134);
        }
        // Black, red, green, yellow, grey, brown/orange by colour offset 4, 1, 2, 3, 6, 5.
        static const int32_t barrel[7] = {0, 27, 28, 29, 30, 31, 32};
        // Indexed by colour offset 1 to 6, as are the tables beside it; entry 0 is never read,
        // because that offset has already returned. A red one of shape 2 is 50.
        static const int32_t can[7] = {0, 50, 51, 52, 53, 54, 55};
        static const int32_t super[7] = {0, 131, 132, 133, 134, 135, 136};
        if (shape == 6) {
            return Buoy(r, barrel[offset]);
        }
        if (shape == 2) {
            return Buoy(r, can[offset]);
        }
        return Buoy(r, super[offset]);
    }
    case kBoyisd:
        if (firstFive && r.is({kBlack, kRed, kBlack})) {
            return Buoy(r, ShapeBase(shape, true) + 13);
        }
        // A coloured group without the right shape and colours still gets the isolated-danger
        // pillar, 73 + 13 = 86.
        return Buoy(r, plain >= 0 ? plain : ShapeBase(kPillar, true) + 13);
    case kBoylat: {
        const int32_t lateral = LateralOffset(r);
        if (firstFive && lateral >= 0) {
            return Buoy(r, ShapeBase(shape, true) + lateral);
        }
        if (plain >= 0) {
            return Buoy(r, plain);
        }
        // Stands in with shape 1 but keeps the colours when they are known: green, red, green
        // gives 56 + 8 = 64.
        return Buoy(r, ShapeBase(kConical, true) + (lateral >= 0 ? lateral : 0));
    }
    case kBoysaw:
        if (firstFive && r.safeWater()) {
            return Buoy(r, ShapeBase(shape, true) + 14);
        }
        return Buoy(r, plain >= 0 ? plain : ShapeBase(kPillar, true) + 14);
    default: {  // BOYSPP
        if (!coloured) {
            return Buoy(r, plain >= 0 ? plain : ShapeBase(kSpherical, true));
        }
        const int32_t offset = r.count() == 1 ? ColourOffset(r.first()) : -1;
        if (shape >= 1 && shape <= 7) {
            // A single colour with an offset keeps its shape, so yellow with shape 7 is 124 + 3 =
            // 127. Other colours drop the shape too and give the plain symbol 90.
            return Buoy(r, ShapeBase(offset >= 0 ? shape : kSpherical, true) + (offset >= 0 ? offset : 0));
        }
        // The shape is unknown here, so a single colour is shown on shape 5: yellow is 107 + 3 =
        // 110.
        if (r.count() == 1) {
            return Buoy(r, ShapeBase(kSpar, true) + (offset >= 0 ? offset : 0));
        }
        return Buoy(r, ShapeBase(kSpherical, true));
    }
    }
}

// ---- Presentation 2: beacons ----

PlSymbol DetailedBeacon(const Rule& r, uint8_t cls)
{
    const uint8_t t = r.range();
    const int32_t c = r.count() == 1 ? r.first() : PL_UNSET;
    if (cls == kBcnspp && (r.g.boyshp == 5 || r.g.boyshp == 7) && r.count() == 1) {
        switch (c) {
        case kBlack: return Sym(t, 4);
        case kYellow: return Sym(t, 3);
        case kGrey: return Sym(t, 6);
        case kBrown:
        case kOrange: return Sym(t, 5);
        default: break;
        }
    }
    // The beacon's shape counts only when no colour is known; shapes without a case go on to the
    // class rules below.
    if (r.count() == 0) {
        switch (r.g.bcnshp) {
        case 1: return Sym(t, 18);
        case 3: return Sym(t, r.close() ? 23 : 19);
        case 4: return Sym(t, 17);
        case 6: return Sym(t, r.close() ? 152 : 137);
        default: break;  // the class's colour rule
        }
    }
    switch (cls) {
    case kBcncar: {
        const int32_t cardinal = CardinalOffset(r);
        // No base is added, as beacons have one symbol per colour pattern whatever their shape; 4
        // stands for a pattern that is not recognised.
        return Sym(t, cardinal >= 0 ? cardinal : 4);
    }
    case kBcnisd:
        return Sym(t, 13);
    case kBcnlat: {
        const int32_t lateral = LateralOffset(r);
        return Sym(t, lateral >= 0 ? lateral : 4);
    }
    case kBcnsaw:
        return Sym(t, 14);
    default:
        return Sym(t, c == kYellow ? 3 : c == kGrey ? 6 : c == kBrown || c == kOrange ? 5 : 4);
    }
}

// Gives a close and a far index, always 23 apart, for each shape with a symbol. Colour matters
// only for shapes 1, 3 and 5, and only the first colour is looked at.
PlSymbol DetailedTopmark(const Rule& r)
{
    const int32_t c = r.first();
    int32_t closeIndex, farIndex;
    switch (r.g.topshp) {
    case 1:
        closeIndex = c == kRed ? 176 : c == kGreen ? 177 : 163;
        farIndex = c == kRed ? 153 : c == kGreen ? 154 : 140;
        break;
    case 2: closeIndex = 164; farIndex = 141; break;
    case 3:
        closeIndex = c == kRed ? 178 : 169;
        farIndex = c == kRed ? 155 : 146;
        break;
    case 4: closeIndex = 170; farIndex = 147; break;
    case 5:
        closeIndex = c == kRed ? 174 : c == kGreen ? 175 : 171;
        farIndex = c == kRed ? 151 : c == kGreen ? 152 : 148;
        break;
    case 6: closeIndex = 172; farIndex = 149; break;
    case 7: closeIndex = 173; farIndex = 150; break;
    case 10: closeIndex = 168; farIndex = 145; break;
    case 11: closeIndex = 167; farIndex = 144; break;
    case 13: closeIndex = 165; farIndex = 142; break;
    case 14: closeIndex = 166; farIndex = 143; break;
    default: return None();
    }
    return Sym(r.range(), r.close() ? closeIndex : farIndex);
}

// The classes both presentations symbolise alike.
bool CommonNavaid(const Rule& r, uint8_t cls, PlSymbol* out)
{
    // The return value says whether the class was dealt with, not whether there is an icon:
    // kRadlne returns true with an empty symbol. On false, out is left as it was.
    switch (cls) {
    case kDaymar:
        *out = Sym(r.fixed(), r.g.topshp == 24 ? 154 : r.g.topshp == 25 ? 155 : 153);
        return true;
    case kFogsig: *out = Sym(r.fixed(), 156); return true;
    case kLitflt: *out = Sym(r.range(), r.close() ? 157 : 138); return true;
    case kLitves: *out = Sym(r.range(), r.close() ? 158 : 139); return true;
    case kRadlne: *out = None(); return true;
    case kRadrfl: *out = Sym(r.fixed(), 159); return true;
    case kRadsta:
        *out = r.g.catras == 1 ? Sym(r.fixed(), 151) : r.g.catras == 2 ? Sym(r.fixed(), 160) : Sym(r.point(), 10);
        return true;
    case kRdosta: *out = Sym(r.fixed(), 160); return true;
    case kRetrfl: *out = Sym(r.fixed(), 162); return true;
    case kRtpbcn: *out = Sym(r.fixed(), 161); return true;
    default: return false;
    }
}

bool Green(int32_t c) { return c == kGreen; }

} // namespace

// Sets the value lists and sectors to their unset marks, since 0 would read as a real value, and
// last to -1 so that no group counts as filled.
KtxStatus pl_ClearLightGroupData(LightGroupData* table)
{
    for (int i = 0; i < PL_POSITION_GROUPS; ++i) {
        for (int k = 0; k < PL_GROUP_VALUES; ++k) {
            table->groups[i].colours[k] = PL_UNSET;
            table->groups[i].catlit[k] = PL_UNSET;
            table->groups[i].litvis[k] = PL_UNSET;
        }
        table->sectors[i] = {PL_NO_SECTOR, PL_NO_SECTOR, 0};
    }
    table->last = -1;
    return KTX_SUCCESS;
}

// The same reset for navaids. The count of colours goes to 0 as well, which is what the symbol
// rules rely on to see a group without colours.
KtxStatus pl_ClearNavaidGroupData(NavaidGroupData* table)
{
    for (int i = 0; i < PL_POSITION_GROUPS; ++i) {
        table->classes[i] = PL_UNSET;
        NavaidGroup& g = table->groups[i];
        for (int32_t& c : g.colours) {
            c = PL_UNSET;
        }
        g.catras = g.topshp = g.marsys = g.boyshp = g.bcnshp = g.catcam = PL_UNSET;
        g.colourCount = 0;
    }
    table->last = -1;
    return KTX_SUCCESS;
}

// Returns 1 with the pivot, or 0 with the pivot at 0, 0 for an unknown table or an index past its
// end. Both x and y are written in every case, so neither may be null.
int pl_TablePivot(uint8_t table, uint8_t index, int32_t* x, int32_t* y, const PlPivot* pointPivots)
{
    *x = 0;
    *y = 0;
    const PlPivot* pivots = nullptr;
    int32_t count = 0;
    switch (table) {
    case PL_OE_ICON_TABLE_POINT.id: pivots = OE_Pivot_Table_Point; count = PL_OE_ICON_TABLE_POINT.count; break;
    case PL_OE_ICON_TABLE_LIGHTS.id: pivots = OE_Pivot_Table_Lights; count = PL_OE_ICON_TABLE_LIGHTS.count; break;
    case PL_OE_ICON_TABLE_NAVAIDS.id: pivots = OE_Pivot_Table_Navaids; count = PL_OE_ICON_TABLE_NAVAIDS.count; break;
    case PL_ICON_TABLE_NAVAIDS.id: pivots = Pivot_Table_Navaids; count = PL_ICON_TABLE_NAVAIDS.count; break;
    // The caller's pivots replace the standard ones for this table only. They are held to the same
    // count, so that array must have at least as many entries.
    case PL_ICON_TABLE_POINT.id: pivots = pointPivots ? pointPivots : Pivot_Table_Point; count = PL_ICON_TABLE_POINT.count; break;
    case PL_ICON_TABLE_SMALLWRO.id: pivots = Pivot_Table_SmallWRO; count = PL_ICON_TABLE_SMALLWRO.count; break;
    case PL_ICON_TABLE_LIGHTS.id: pivots = Pivot_Table_Lights; count = PL_ICON_TABLE_LIGHTS.count; break;
    case PL_ICON_TABLE_WRO.id: pivots = Pivot_Table_WRO; count = PL_ICON_TABLE_WRO.count; break;
    case PL_ICON_TABLE_TRACKROUTE.id:
        pivots = Pivot_Table_TrackRoute;
        count = PL_ICON_TABLE_TRACKROUTE.count;
        break;
    case PL_ICON_TABLE_SMNAVAIDS.id: pivots = Pivot_Table_SMNavaids; count = PL_ICON_TABLE_SMNAVAIDS.count; break;
    case PL_OE_ICON_TABLE_WRO.id: pivots = OE_Pivot_Table_WRO; count = PL_OE_ICON_TABLE_WRO.count; break;
    case PL_OE_ICON_TABLE_TRACKROUTE.id:
        pivots = OE_Pivot_Table_TrackRoute;
        count = PL_OE_ICON_TABLE_TRACKROUTE.count;
        break;
    case PL_OE_ICON_TABLE_NEW_LIGHTS.id:
        pivots = OE_Pivot_Table_New_Lights;
        count = PL_OE_ICON_TABLE_NEW_LIGHTS.count;
        break;
    case PL_ICON_TABLE_SMALL_LIGHTS.id:
        pivots = Pivot_Table_Small_Lights;
        count = PL_ICON_TABLE_SMALL_LIGHTS.count;
        break;
    case PL_ICON_TABLE_NEW_LIGHTS.id: pivots = Pivot_Table_New_Lights; count = PL_ICON_TABLE_NEW_LIGHTS.count; break;
    case PL_ICON_TABLE_PANOROMIC.id: pivots = Pivot_Table_Panoromic; count = PL_ICON_TABLE_PANOROMIC.count; break;
    case PL_OE_ICON_TABLE_PANOROMIC.id:
        pivots = OE_Pivot_Table_Panoromic;
        count = PL_OE_ICON_TABLE_PANOROMIC.count;
        break;
    case PL_ICON_TABLE_PSGII.id: pivots = Pivot_Table_PSGII; count = PL_ICON_TABLE_PSGII.count; break;
    case PL_OE_ICON_TABLE_PSGII.id: pivots = OE_Pivot_Table_PSGII; count = PL_OE_ICON_TABLE_PSGII.count; break;
    case PL_LVX_ICON_TABLE_POINT.id: pivots = LVX_Pivot_Table_Point; count = PL_LVX_ICON_TABLE_POINT.count; break;
    default: return 0;
    }
    // The index is unsigned, so only its upper end needs a test.
    if (!pivots || index >= count) {
        return 0;
    }
    *x = pivots[index].x;
    *y = pivots[index].y;
    return 1;
}

PlSymbol pl_ProcessNavaidBitmaps(const MapContext* map, uint8_t objectClass, const NavaidGroup* group,
                                 int32_t presentation, int32_t symbolSize)
{
    float range = 0.0f;
    // Without a view range there is no choosing between near and far, so no symbol is given.
    if (ctk2r_GetViewRange(map, &range) != KTX_SUCCESS) {
        return None();
    }
    const Rule r{*group, symbolSize == PL_SIZE_LARGE, range <= kNear};
    if (presentation == 1) {
        PlSymbol common{};
        // The shared classes are tried first, and SimpleNavaid gets only those that CommonNavaid
        // declines.
        return CommonNavaid(r, objectClass, &common) ? common : SimpleNavaid(r, objectClass);
    }
    if (presentation != 2) {
        return None();
    }
    if (objectClass >= kBoycar && objectClass <= kBoyspp) {
        return DetailedBuoy(r, objectClass);
    }
    if (objectClass >= kBcncar && objectClass <= kBcnspp) {
        return DetailedBeacon(r, objectClass);
    }
    if (objectClass == kTopmar) {
        return DetailedTopmark(r);
    }
    PlSymbol common{};
    // A class that no rule knows gets point symbol 17, the same last resort as in presentation 1.
    return CommonNavaid(r, objectClass, &common) ? common : Sym(r.point(), 17);
}

PlSymbol pl_ProcessLightBitmaps(const MapContext* map, int32_t supportClass, const LightGroup* group,
                                int32_t presentation, int32_t symbolSize, int32_t information)
{
    // Beyond kNear from the start: when information is set the view range is not asked for, and
    // the light is drawn in its far form.
    float range = 3.0f;
    if (!information && ctk2r_GetViewRange(map, &range) != KTX_SUCCESS) {
        return None();
    }
    const bool large = symbolSize == PL_SIZE_LARGE;
    const bool near = range <= kNear;
    const bool close = large || near;
    uint8_t standard;  // the default table
    if (large) {
        standard = near ? PL_OE_ICON_TABLE_LIGHTS.id : PL_ICON_TABLE_LIGHTS.id;
    } else {
        standard = near ? PL_ICON_TABLE_LIGHTS.id : PL_ICON_TABLE_SMALL_LIGHTS.id;
    }
    // Depends on size alone, for the symbols that look the same at any distance.
    const uint8_t lights = large ? PL_OE_ICON_TABLE_LIGHTS.id : PL_ICON_TABLE_LIGHTS.id;
    // Only the first light of the group decides the colour and category.
    const int32_t c = group->colours[0];
    const int32_t l = group->catlit[0];
    const int32_t s = supportClass;
    // Supports listed by object class; with one of them, presentation 2 uses the standard light
    // symbols instead of the newer set.
    const bool structure = (s >= 11 && s <= 16) || (s >= 5 && s <= 9) || s == 72 || s == 40 || s == 76 ||
                           s == 73 || s == 101 || s == 19 || s == 17 || s == 131 || s == 97 || s == 94;
    // By colour: green, yellow, red, other; close then far.
    const auto byColour = [&](uint8_t table) {
        const int32_t v = Green(c) ? 3 : c == kYellow ? 4 : c == kRed ? 2 : 1;
        // The close tables start these colours at 1 and the small table at 0: red is 2 close and 1
        // far.
        return Sym(table, close ? v : v - 1);
    };
    if (presentation == 2) {
        // Comes before the category here, so a light of category 8 on such a support is still
        // drawn by colour. Presentation 1 tests the category first.
        if (structure) {
            return byColour(standard);
        }
        if (l == 8 || l == 11) {
            return Sym(lights, 0);
        }
        if (l == 9) {
            return Sym(lights, 9);
        }
        const int32_t v = Green(c) ? 3 : c == kYellow ? 4 : c == kRed ? 2 : 1;
        uint8_t table;
        if (large) {
            table = near ? PL_OE_ICON_TABLE_NEW_LIGHTS.id : PL_ICON_TABLE_NEW_LIGHTS.id;
        } else {
            table = near ? PL_ICON_TABLE_NEW_LIGHTS.id : PL_ICON_TABLE_SMALL_LIGHTS.id;
        }
        // The far form shares the small-lights table with byColour, which uses 0 to 3 there;
        // adding 4 leads to the second set, 5 to 8, so red is 2 close and 6 far.
        return Sym(table, close ? v : v + 4);
    }
    if (presentation == 1) {
        if (l == 8 || l == 11) {
            return Sym(lights, 0);
        }
        if (l == 9) {
            return Sym(lights, 9);
        }
        // Class 11 is not in this range, so a light on it is drawn by colour with the other
        // supports.
        if (s >= 12 && s <= 16) {
            return Sym(lights, Green(c) ? 12 : c == kYellow ? 13 : c == kRed ? 11 : 10);
        }
        return byColour(standard);
    }
    return None();
}

// Turns a chosen symbol into a complete icon at single zoom with its pivot. The label may be null,
// which leaves an empty text, and so may pivot.
void pl_FillGroupIcon(PlSymbol symbol, const PlPivot* pointPivots, const char* label, IconChoice* icon,
                      GrPoint* pivot)
{
    icon->table = symbol.table;
    icon->index = symbol.index;
    icon->zoomX = 1;
    icon->zoomY = 1;
    icon->text[0] = '\0';
    if (label) {
        std::strncpy(icon->text, label, PL_LABEL_CHARS - 1);
        // strncpy adds no terminator when the label fills the space, so the last place is set by
        // hand; longer labels are cut.
        icon->text[PL_LABEL_CHARS - 1] = '\0';
    }
    int32_t x = 0, y = 0;
    // An empty symbol has no entry to look up and keeps 0, 0.
    if (symbol.index != PL_NO_ICON) {
        pl_TablePivot(symbol.table, symbol.index, &x, &y, pointPivots);
    }
    icon->pivotX = x;
    icon->pivotY = y;
    if (pivot) {
        *pivot = GrPoint{x, y};
    }
}

// Only prepares the icon and pivot; nothing reaches the screen here. Success is returned even when
// no symbol was found, so a caller has to look at the icon's index for PL_NO_ICON.
KtxStatus pl_DrawNavaidGroup(const MapContext* map, IconChoice* icon, GrPoint* pivot, uint8_t objectClass,
                             const NavaidGroup* group, const char* label, int32_t presentation, int32_t symbolSize)
{
    pl_FillGroupIcon(pl_ProcessNavaidBitmaps(map, objectClass, group, presentation, symbolSize), nullptr, label, icon,
                     pivot);
    return KTX_SUCCESS;
}

// The counterpart for lights, with the same fixed success. Passing null for the point pivots keeps
// the standard pivot table.
KtxStatus pl_DrawLightGroup(const MapContext* map, IconChoice* icon, GrPoint* pivot, int32_t supportClass,
                            const LightGroup* group, const char* label, int32_t presentation, int32_t symbolSize,
                            int32_t information)
{
    pl_FillGroupIcon(pl_ProcessLightBitmaps(map, supportClass, group, presentation, symbolSize, information), nullptr,
                     label, icon, pivot);
    return KTX_SUCCESS;
}

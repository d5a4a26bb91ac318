// The find menu's keys and the goto-UTM window: opening on the cursor or
// the ship, the cursor ring of the fields, the hemisphere switch and the
// jump on confirming; the object search of the range menu on charts written
// by the chart writer; their pictures.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/fe_findmenu.h"
#include "frontend/info/fe_mainmenu.h"

#include "frontend/features/gp_places.h"

#include "frontend/features/fe_goto.h"
#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_status.h"

#include "chart/ch2_s57.h"
#include "chart/popup/chart_popups.h"
#include "platform/nv.h"
#include "tools/chartwriter/class_attributes.h"
#include "ui/win_textfield.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;

class Find : public InfoTest {
protected:
    // The main menu opened with the GOTO key, the focus down into its find
    // item (item 4: up, then left from item 1).
    void IntoFindMenu()
    {
        ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
        for (int32_t direction : {kUp, kLeft, kDown}) {
            ASSERT_NO_FATAL_FAILURE(Move(direction));
        }
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
        ASSERT_TRUE(Shown(FindMenuWD));
    }
    void Move(int32_t direction)
    {
        db->optEvent.direction = direction;
        ASSERT_EQ(fe_GotoProcessMoveOptEvent(db, &db->optEvent), KTX_SUCCESS) << direction;
    }
    // The goto-UTM window opened from the find menu's last item.
    void IntoUtm()
    {
        ASSERT_NO_FATAL_FAILURE(IntoFindMenu());
        for (int i = 0; i < FE_FIND_UTM; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(kDown));
        }
        ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_UTM);
        ASSERT_TRUE(Shown(GotoUTMWD));
        ASSERT_TRUE(Shown(HlpGotoUTMObjWD));
    }
    // The cursor (in PLAN) placed at a position.
    void CursorAtDegrees(double lat, double lon)
    {
        NvGeoPos geo{lat, lon};
        NvMeterPos m{};
        ASSERT_EQ(nv_DegrToMeter(&geo, &m), KTX_SUCCESS);
        db->cursor.x = m.x;
        db->cursor.y = m.y;
    }
    static std::string Utm(int32_t field) { return Field(field).text; }
    static const TextFieldControl& Field(int32_t field)
    {
        return *static_cast<const TextFieldControl*>(
            GotoUTMWD.widgetArrays[win_PositionOf(WK_TEXT_FIELD)][field].control);
    }
    static void Type(int32_t field, const char* text)
    {
        ASSERT_EQ(WN_TFSetTextString(&GotoUTMWD, field, text, &scrfull), KTX_SUCCESS);
    }
    void Confirm(const char* zone, const char* hemisphere, const char* easting, const char* northing)
    {
        ASSERT_NO_FATAL_FAILURE(IntoUtm());
        Type(FE_UTM_ZONE, zone);
        Type(FE_UTM_HEMISPHERE, hemisphere);
        Type(FE_UTM_EASTING, easting);
        Type(FE_UTM_NORTHING, northing);
        ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    }
};

TEST_F(Find, MenuKeys)
{
    ASSERT_NO_FATAL_FAILURE(IntoFindMenu());
    EXPECT_EQ(fe_FindMenuItem(), FE_FIND_RESORT);
    // Left and right do nothing outside items 3-5; up on "Resort" gives the
    // focus back to the main menu.
    ASSERT_NO_FATAL_FAILURE(Move(kRight));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
    ASSERT_NO_FATAL_FAILURE(Move(kUp));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_TRUE(Shown(FindMenuWD));

    // Down to "UTM", where down does nothing.
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
    for (int32_t item = 1; item <= FE_FIND_UTM; ++item) {
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
        EXPECT_EQ(fe_FindMenuItem(), item);
    }
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    EXPECT_EQ(fe_FindMenuItem(), FE_FIND_UTM);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
    ASSERT_NO_FATAL_FAILURE(Move(kUp));
    EXPECT_EQ(fe_FindMenuItem(), FE_FIND_LATLON);

    // Leave closes the whole menu.
    ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
    EXPECT_FALSE(Shown(FindMenuWD));
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);
}

TEST_F(Find, LatLonOpensWithItsLatitudeField)
{
    ASSERT_NO_FATAL_FAILURE(IntoFindMenu());
    for (int i = 0; i < FE_FIND_LATLON; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
    }
    ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_LATLON);
    EXPECT_EQ(db->optEvent.itemKind, 0);
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    EXPECT_TRUE(Shown(GotoLatLonObjWD));
    // Its leave comes back to the find menu.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
}

// The place lists are empty: the search answers "No Data" / "Present!".
TEST_F(Find, AnEmptyPlaceListOpensNothing)
{
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_NO_FATAL_FAILURE(IntoFindMenu());
    ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
    EXPECT_EQ(AlarmDescr.entries[37 - 1].state, FE_ALARM_PENDING);
}

TEST_F(Find, UtmOpensOnTheCursorInWholeMetres)
{
    // 45 N 7 E: zone 32, easting 342369.359 and northing 4984896.171 by
    // GeoConvert.
    ASSERT_NO_FATAL_FAILURE(CursorAtDegrees(45.0, 7.0));
    ASSERT_NO_FATAL_FAILURE(IntoUtm());
    EXPECT_EQ(Utm(FE_UTM_ZONE), "32");
    EXPECT_EQ(Utm(FE_UTM_HEMISPHERE), "N");
    EXPECT_EQ(Utm(FE_UTM_EASTING), "342369");
    EXPECT_EQ(Utm(FE_UTM_NORTHING), "4984896");
    EXPECT_EQ(Field(FE_UTM_ZONE).selected, 1);
    EXPECT_EQ(Field(FE_UTM_NORTHING).selected, 0);
    EXPECT_EQ(Field(FE_UTM_NORTHING).maximum, 9328000.0);
    EXPECT_EQ(Field(FE_UTM_EASTING).minimum, 167000.0);
    EXPECT_EQ(Field(FE_UTM_ZONE).maximum, 60.0);
    ASSERT_NO_FATAL_FAILURE(Picture("goto_utm", {&GotoUTMWD, &HlpGotoUTMObjWD}));

    // Leave: back to the find menu.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
    EXPECT_FALSE(Shown(GotoUTMWD));
    EXPECT_FALSE(Shown(HlpGotoUTMObjWD));
}

TEST_F(Find, UtmOpensOnTheShipOutsidePlan)
{
    NvGeoPos geo{-33.9, 18.4};
    NvMeterPos m{};
    ASSERT_EQ(nv_DegrToMeter(&geo, &m), KTX_SUCCESS);
    db->ship.x = m.x;
    db->ship.y = m.y;
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    ASSERT_EQ(db->status, FE_ST_NAV);
    ASSERT_NO_FATAL_FAILURE(IntoUtm());
    EXPECT_EQ(Utm(FE_UTM_ZONE), "34");
    EXPECT_EQ(Utm(FE_UTM_HEMISPHERE), "S");
    EXPECT_EQ(Field(FE_UTM_NORTHING).minimum, 72000.0);
    EXPECT_EQ(Field(FE_UTM_NORTHING).maximum, 9999999.0);
}

// The window shows only values its fields take: the meridian of 180
// degrees in zone 60 from the east and zone 1 from the west, and an easting
// past a zone's last 833 km or before its first 167 km (near the equator,
// within about a kilometre of the zone's edge) at the field's limit. Every
// zone edge is sampled a little inside both zones, on and near the equator.
TEST_F(Find, UtmValuesStayWithinTheLimitsOfTheirFields)
{
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_PLAN;
    auto open = [this](int32_t x, int32_t y) {
        db->cursor.x = x;
        db->cursor.y = y;
        ASSERT_EQ(fe_OpenUTMWindow(db), KTX_SUCCESS);
    };
    auto close = [this] { ASSERT_EQ(fe_CloseUTMWindow(db), KTX_SUCCESS); };
    const struct {
        int32_t x;
        const char* zone;
        const char* easting;
    } edges[] = {{20038300, "60", "833000"}, {-20038300, "01", "167000"}, {0, "30", "833000"}};
    for (const auto& e : edges) {
        SCOPED_TRACE(e.x);
        ASSERT_NO_FATAL_FAILURE(open(e.x, 0));
        EXPECT_EQ(Utm(FE_UTM_ZONE), e.zone);
        EXPECT_EQ(Utm(FE_UTM_EASTING), e.easting);
        EXPECT_EQ(Utm(FE_UTM_HEMISPHERE), "N");
        if (e.x == 20038300) {
            ASSERT_NO_FATAL_FAILURE(Picture("goto_utm_date_line", {&GotoUTMWD, &HlpGotoUTMObjWD}));
        }
        ASSERT_NO_FATAL_FAILURE(close());
    }
    int sampled = 0;
    for (int32_t edge = -180; edge <= 180; edge += 6) {
        for (const double inside : {-0.004, -0.0001, 0.0001, 0.004}) {
            for (const double lat : {0.0, 0.3, -0.3}) {
                const double lon = std::clamp(edge + inside, -180.0, 180.0);
                NvGeoPos geo{lat, lon};
                NvMeterPos m{};
                ASSERT_EQ(nv_DegrToMeter(&geo, &m), KTX_SUCCESS);
                SCOPED_TRACE(std::to_string(lat) + ", " + std::to_string(lon));
                ASSERT_NO_FATAL_FAILURE(open(m.x, m.y));
                const int zone = std::stoi(Utm(FE_UTM_ZONE));
                EXPECT_GE(zone, 1);
                EXPECT_LE(zone, 60);
                const long easting = std::stol(Utm(FE_UTM_EASTING));
                EXPECT_GE(easting, 167000);
                EXPECT_LE(easting, 833000);
                const long northing = std::stol(Utm(FE_UTM_NORTHING));
                const bool north = Utm(FE_UTM_HEMISPHERE) == "N";
                EXPECT_GE(northing, north ? 0 : 72000);
                EXPECT_LE(northing, north ? 9328000 : 9999999);
                ASSERT_NO_FATAL_FAILURE(close());
                ++sampled;
            }
        }
    }
    EXPECT_EQ(sampled, 61 * 4 * 3);
}

TEST_F(Find, UtmCursorRing)
{
    ASSERT_NO_FATAL_FAILURE(IntoUtm());
    const struct {
        int32_t direction, field, position;
    } steps[] = {
        {kLeft, FE_UTM_NORTHING, 6},  {kRight, FE_UTM_ZONE, 0},      {kRight, FE_UTM_ZONE, 1},
        {kRight, FE_UTM_HEMISPHERE, 0}, {kRight, FE_UTM_EASTING, 0}, {kLeft, FE_UTM_HEMISPHERE, 0},
        {kLeft, FE_UTM_ZONE, 1},      {kLeft, FE_UTM_ZONE, 0},        {kLeft, FE_UTM_NORTHING, 6},
        {kLeft, FE_UTM_NORTHING, 5},  {kRight, FE_UTM_NORTHING, 6},   {kRight, FE_UTM_ZONE, 0},
    };
    for (const auto& s : steps) {
        ASSERT_NO_FATAL_FAILURE(Press(s.direction == kLeft ? kLeftKey : kRightKey));
        EXPECT_EQ(db->optEvent.itemKind, s.field);
        EXPECT_EQ(db->optEvent.itemIndex, s.position);
        EXPECT_EQ(Field(s.field).selected, 1);
        EXPECT_EQ(Field(s.field).cursor, s.position);
    }
    // From the easting's last position right goes on to the northing.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    }
    ASSERT_EQ(db->optEvent.itemKind, FE_UTM_EASTING);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    }
    EXPECT_EQ(db->optEvent.itemIndex, 5);
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(db->optEvent.itemKind, FE_UTM_NORTHING);
    EXPECT_EQ(Field(FE_UTM_EASTING).selected, 0);
}

TEST_F(Find, UtmHemisphereSwitch)
{
    const struct {
        const char* from;
        const char* northing;
        const char* to;  // after a turn
    } cases[] = {
        {"S", "9328001", "S"},  // beyond the northern limit: refused
        {"S", "9328000", "N"},
        {"N", "71999", "N"},  // below the southern limit: refused
        {"N", "72000", "S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.northing);
        ASSERT_NO_FATAL_FAILURE(IntoUtm());  // north of the equator
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        ASSERT_EQ(db->optEvent.itemKind, FE_UTM_HEMISPHERE);
        if (std::string(c.from) == "S") {
            Type(FE_UTM_NORTHING, "5000000");
            ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
            ASSERT_EQ(Utm(FE_UTM_HEMISPHERE), "S");
        }
        Type(FE_UTM_NORTHING, c.northing);
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        EXPECT_EQ(Utm(FE_UTM_HEMISPHERE), c.to);
        const bool south = std::string(c.to) == "S";
        EXPECT_EQ(Field(FE_UTM_NORTHING).minimum, south ? 72000.0 : 0.0);
        EXPECT_EQ(Field(FE_UTM_NORTHING).maximum, south ? 9999999.0 : 9328000.0);
        EXPECT_EQ(Utm(FE_UTM_NORTHING), c.northing);
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
    }
}

// Confirming jumps the cursor there in PLAN at latitudes -60..75. Positions
// whose series gives a longitude beyond -180..180 (the outer edges of zones
// 57-60, zone 61, far southern northings) are taken round the globe.
TEST_F(Find, UtmConfirmJumps)
{
    const struct {
        const char *zone, *hemisphere, *easting, *northing;
        double lat, lon, tolerance;  // the expected cursor; a negative tolerance: only on the globe
    } cases[] = {
        {"32", "N", "342369", "4984896", 45.0, 7.0, 1e-4},
        {"32", "S", "342369", "5015104", -45.0, 7.0, 1e-4},
        {"32", "N", "500000", "9000000", 75.0, 9.0, 1e-4},    // about 81 N
        {"32", "S", "500000", "1000000", -60.0, 9.0, 1e-4},   // about 81 S
        {"61", "N", "500000", "0", 0.0, -177.0, 1e-4},
        {"60", "N", "833000", "6654000", 59.8886, -177.0445, 1e-3},  // 182.96 E by GeoConvert
        {"31", "S", "833000", "72000", -60.0, 0.0, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + c.hemisphere + " " + c.easting + " " + c.northing);
        ASSERT_NO_FATAL_FAILURE(Confirm(c.zone, c.hemisphere, c.easting, c.northing));
        EXPECT_EQ(db->status, FE_ST_PLAN);
        EXPECT_FALSE(Shown(GotoUTMWD));
        EXPECT_FALSE(Shown(HlpGotoUTMObjWD));
        EXPECT_FALSE(Shown(MainMenuWD));
        EXPECT_NEAR(db->cursor.latitude, c.lat, c.tolerance < 0 ? 1e-4 : c.tolerance);
        if (c.tolerance > 0) {
            EXPECT_NEAR(db->cursor.longitude, c.lon, c.tolerance);
        } else {
            EXPECT_GE(db->cursor.longitude, -180.0);
            EXPECT_LE(db->cursor.longitude, 180.0);
        }
    }
}

// Items 3-5 show the range menu beside their row while current; left,
// right and select give it the focus.
TEST_F(Find, RangeMenuFollowsTheItem)
{
    ASSERT_NO_FATAL_FAILURE(IntoFindMenu());
    const struct {
        int32_t item;
        bool shown;
    } rows[] = {{1, false}, {2, false}, {3, true}, {4, true}, {5, true}, {6, false}};
    for (const auto& r : rows) {
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
        ASSERT_EQ(fe_FindMenuItem(), r.item);
        EXPECT_EQ(Shown(RangeMenuWD), r.shown) << r.item;
        if (r.shown) {
            EXPECT_EQ(RangeMenuWD.windowControl.x, 140);
            EXPECT_EQ(RangeMenuWD.windowControl.y, 193 - 18 * r.item);
        }
    }
    ASSERT_NO_FATAL_FAILURE(Move(kUp));
    ASSERT_EQ(fe_FindMenuItem(), FE_FIND_TOWNS);
    ASSERT_NO_FATAL_FAILURE(Move(kLeft));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_RANGE_MENU);
    EXPECT_EQ(fe_FindListId(), FE_FIND_TOWNS);
    EXPECT_EQ(fe_RangeMenuRow(), 0);
    // Up and down stop at the ends; left and right do nothing.
    for (const auto& [direction, row] : std::initializer_list<std::pair<int32_t, int32_t>>{
             {kUp, 0}, {kDown, 1}, {kDown, 2}, {kDown, 2}, {kLeft, 2}, {kRight, 2}, {kUp, 1}}) {
        ASSERT_NO_FATAL_FAILURE(Move(direction));
        EXPECT_EQ(fe_RangeMenuRow(), row);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_RANGE_MENU);
    }
    ASSERT_NO_FATAL_FAILURE(Picture("range_menu", {&MainMenuWD, &FindMenuWD, &RangeMenuWD}));
    // Leave: the find menu has the focus again; its keys move on.
    ASSERT_EQ(fe_GotoProcessLeaveEvent(db, &db->optEvent, 0), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
    EXPECT_TRUE(Shown(RangeMenuWD));
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    EXPECT_EQ(fe_FindMenuItem(), FE_FIND_LATLON);
    EXPECT_FALSE(Shown(RangeMenuWD));
    // Closing the main menu on an item with a range menu closes it too.
    ASSERT_NO_FATAL_FAILURE(Move(kUp));
    ASSERT_TRUE(Shown(RangeMenuWD));
    ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
    EXPECT_FALSE(Shown(RangeMenuWD));
    EXPECT_FALSE(Shown(FindMenuWD));
}

// "In View" is refused above range 16 with "Too big scale," / "Please Zoom
// in and Try"; the other ranges search at any range.
TEST_F(Find, RangeMenuSelect)
{
    const struct {
        double chartRange;
        int32_t downs;  // the range menu's row
        int32_t warning;
    } cases[] = {{32.0, 0, 96}, {16.0, 0, 37}, {32.0, 1, 37}, {512.0, 2, 37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.chartRange << " row " << c.downs);
        AlarmDescr = fe_InitialAlarmDescr;
        ASSERT_NO_FATAL_FAILURE(IntoFindMenu());
        for (int i = 0; i < FE_FIND_STARTING_POINT; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(kDown));
        }
        ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_RANGE_MENU);
        EXPECT_EQ(fe_FindListId(), FE_FIND_STARTING_POINT);
        for (int i = 0; i < c.downs; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(kDown));
        }
        db->chartRange = c.chartRange;
        ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
        for (int32_t warning : {37, 96, 97}) {
            EXPECT_EQ(AlarmDescr.entries[warning - 1].state == FE_ALARM_PENDING, warning == c.warning) << warning;
        }
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_RANGE_MENU);
        ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
        ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
        ASSERT_EQ(db->status, FE_ST_PLAN);
    }
}

// A card chart in slot 2 of one map over the card chart's square, holding
// the three kinds of named points near the ship and farther off.
class FindObjects : public Find {
protected:
    static constexpr ChartSlot kSlot = 2;
    static constexpr uint16_t kFirstText = 10;

    struct Named {
        const char* acronym;
        int32_t dx, dy;   // metres from the ship
        std::string name;
        const char* category = nullptr;  // catmrk
        uint32_t annotationClass = 0;    // the annotation layer's class byte
    };

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Find::SetUp());
        gp_ResetSinglePortList(&gp_SearchInfo);
    }

    // Writes and loads the chart; texts false leaves out its language
    // directory.
    void WriteChart(const std::vector<Named>& points, bool texts = true)
    {
        chartwriter::MapPlan map = chartwriter::Map(0, kCardChartY0, kCardChartSide, kCardChartY0 + kCardChartSide,
                                                    4096, 4096);
        map.level1 = 3;
        map.level2 = 3;
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> entries;
        for (const Named& p : points) {
            const uint16_t id = static_cast<uint16_t>(kFirstText + entries.size());
            entries.push_back({id, chartwriter::Bytes(p.name)});
            chartwriter::FeaturePlan f;
            f.type = chartwriter::kPoint;
            f.code = chartwriter::WriterClassCode(p.acronym);
            f.x = db->ship.x + p.dx;
            f.y = db->ship.y + p.dy;
            f.named = {{"OBJNAM", std::to_string(id)}};
            if (p.category) {
                f.named.push_back({"catmrk", p.category});
            }
            chartwriter::LayerPlan layer;
            layer.code = ch2_GetS57CodeLayerNumberFromNumber(f.code);
            layer.catann = p.annotationClass;
            layer.features = {chartwriter::Item(f)};
            map.layers.push_back(chartwriter::Item(layer));
        }
        chartwriter::ChartPlan plan;
        plan.maps = {map};
        if (texts) {
            plan.languages = {chartwriter::Language(
                "EN", 0, {chartwriter::Block(kFirstText, static_cast<uint16_t>(kFirstText + entries.size()), entries)})};
        }
        ASSERT_NO_FATAL_FAILURE(Open(kSlot, plan));
        ASSERT_EQ(cdt_loadMapDir(kSlot), KTX_SUCCESS);
    }

    // ENTER on the range menu's row of the find menu's item, the menu
    // opened from a status (NAV: the ship is the reference).
    void Search(int32_t item, int32_t row, int32_t previousStatus = FE_ST_NAV)
    {
        AlarmDescr = fe_InitialAlarmDescr;
        ASSERT_NO_FATAL_FAILURE(IntoFindMenu());
        db->previousStatus = previousStatus;
        for (int i = 0; i < item; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(kDown));
        }
        ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
        for (int i = 0; i < row; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(kDown));
        }
        ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
        EXPECT_FALSE(Shown(OperationInProgressWin.frame)) << "the busy box is closed";
        // Something found opens the place-name search over it.
        EXPECT_EQ(db->optEvent.dialogId == FE_DIALOG_NEW_PORTS, gp_SearchInfo.count > 0);
        if (db->optEvent.dialogId == FE_DIALOG_NEW_PORTS) {
            ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
        }
        ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
        ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
    }

    // The find results in their order, checking the two counts and the
    // identity order table.
    static std::vector<std::string> Found()
    {
        std::vector<std::string> names;
        EXPECT_EQ(gp_SearchInfo.sortedCount, gp_SearchInfo.count);
        for (int32_t i = 0; i < gp_SearchInfo.count; ++i) {
            EXPECT_EQ(gp_SearchInfo.sorted[i], i);
            names.emplace_back(gp_SearchInfo.entries[i].name);
        }
        return names;
    }

    static bool Pending(int32_t warning) { return AlarmDescr.entries[warning - 1].state == FE_ALARM_PENDING; }
};

// By item: the category filter of route markers, every land elevation, the
// class byte of the annotation layer; by range: the view, and squares of
// about 10 and 100 km around the ship in NAV or the cursor otherwise.
TEST_F(FindObjects, TheKindsAndRanges)
{
    ASSERT_NO_FATAL_FAILURE(WriteChart({
        {"rutmrk", 2000, 1000, "Trail Start", "1"},
        {"rutmrk", 1000, 2000, "Trail End", "2"},
        {"LNDELV", 3000, 3000, "Near Peak"},
        {"LNDELV", 30000, 30000, "Far Peak"},
        {"LNDELV", 200000, 200000, "Remote Peak"},
        {"annota", 1500, 1500, "Townsville", nullptr, 18},
        {"annota", 1600, 1600, "Lakeside", nullptr, 5},
    }));
    MapContext* context = nullptr;
    ASSERT_EQ(fe_GetMapContext(&context, 0), KTX_SUCCESS);
    context->view.rectXMin = db->ship.x + 2500;
    context->view.rectYMin = db->ship.y + 2500;
    context->view.rectXMax = db->ship.x + 200000;
    context->view.rectYMax = db->ship.y + 200000;
    const struct {
        int32_t item, row, previousStatus;
        std::vector<std::string> names;
    } cases[] = {
        {FE_FIND_STARTING_POINT, FE_RANGE_10_KM, FE_ST_NAV, {"Trail Start"}},
        {FE_FIND_PEAKS, FE_RANGE_10_KM, FE_ST_NAV, {"Near Peak"}},
        {FE_FIND_PEAKS, FE_RANGE_100_KM, FE_ST_NAV, {"Far Peak", "Near Peak"}},
        {FE_FIND_PEAKS, FE_RANGE_IN_VIEW, FE_ST_NAV, {"Far Peak", "Near Peak", "Remote Peak"}},
        {FE_FIND_TOWNS, FE_RANGE_10_KM, FE_ST_NAV, {"Townsville"}},
        // The cursor far from every point is the reference outside NAV.
        {FE_FIND_PEAKS, FE_RANGE_100_KM, FE_ST_PLAN, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " row " << c.row);
        db->cursor.x = db->ship.x + 300000;
        db->cursor.y = db->ship.y + 300000;
        ASSERT_NO_FATAL_FAILURE(Search(c.item, c.row, c.previousStatus));
        EXPECT_EQ(Found(), c.names);
        EXPECT_FALSE(Pending(96));
        EXPECT_FALSE(Pending(97));
    }
    // Each found place keeps its position.
    ASSERT_NO_FATAL_FAILURE(Search(FE_FIND_TOWNS, FE_RANGE_10_KM));
    ASSERT_EQ(gp_SearchInfo.count, 1);
    EXPECT_EQ(gp_SearchInfo.entries[0].x, db->ship.x + 1500);
    EXPECT_EQ(gp_SearchInfo.entries[0].y, db->ship.y + 1500);
}

// A name longer than a place entry holds is cut to its 51 characters.
TEST_F(FindObjects, ALongNameIsCut)
{
    const std::string name = std::string(150, 'A') + std::string(150, 'B');
    ASSERT_NO_FATAL_FAILURE(WriteChart({{"LNDELV", 100, 100, name}}));
    ASSERT_NO_FATAL_FAILURE(Search(FE_FIND_PEAKS, FE_RANGE_10_KM));
    EXPECT_EQ(Found(), std::vector<std::string>{name.substr(0, GP_NAME_BYTES - 1)});
}

// More points than the object list holds: "Too many points," and the list
// left empty.
TEST_F(FindObjects, TooManyPointsLeaveTheListEmpty)
{
    ASSERT_NO_FATAL_FAILURE(WriteChart({{"LNDELV", 100, 100, "Old"}}));
    ASSERT_NO_FATAL_FAILURE(Search(FE_FIND_PEAKS, FE_RANGE_10_KM));
    ASSERT_EQ(gp_SearchInfo.count, 1);
    std::vector<Named> many;
    for (int i = 0; i < 4500; ++i) {
        many.push_back({"LNDELV", i % 60 * 10, i / 60 * 10, "P" + std::to_string(i)});
    }
    cha_CloseChartFile();
    ASSERT_NO_FATAL_FAILURE(WriteChart(many));
    ASSERT_NO_FATAL_FAILURE(Search(FE_FIND_PEAKS, FE_RANGE_10_KM));
    EXPECT_TRUE(Pending(97));
    EXPECT_EQ(gp_SearchInfo.count, 0);
    EXPECT_EQ(gp_SearchInfo.sortedCount, 0);
}

// What the engine cannot search finds nothing without a halt: a chart
// without its texts, and a ship so far north that the 100 km square's
// corner passes the projection's limit.
TEST_F(FindObjects, UnsearchableAreasFindNothing)
{
    ASSERT_NO_FATAL_FAILURE(WriteChart({{"LNDELV", 100, 100, "Peak"}}, false));
    ASSERT_NO_FATAL_FAILURE(Search(FE_FIND_PEAKS, FE_RANGE_10_KM));
    EXPECT_TRUE(Found().empty());
    EXPECT_TRUE(Pending(37));

    NvGeoPos north{79.5, 7.0};
    NvMeterPos m{};
    ASSERT_EQ(nv_DegrToMeter(&north, &m), KTX_SUCCESS);
    db->ship.x = m.x;
    db->ship.y = m.y;
    for (int32_t row : {FE_RANGE_10_KM, FE_RANGE_100_KM}) {
        ASSERT_NO_FATAL_FAILURE(Search(FE_FIND_PEAKS, row));
        EXPECT_TRUE(Found().empty());
        EXPECT_TRUE(Pending(37));
    }
}

TEST_F(Find, MenuPicture)
{
    ASSERT_NO_FATAL_FAILURE(IntoFindMenu());
    for (int i = 0; i < FE_FIND_LATLON; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
    }
    ASSERT_NO_FATAL_FAILURE(Picture("find_menu", {&MainMenuWD, &FindMenuWD}));
}

} // namespace

// Fixture of the port-services guide tests: a resort in chart 2 written by
// the chart writer with a service tree, and its port-guide companion
// ".psg" with listed objects of class 214, loaded as the chart loading
// loads them; PortInfo names the resort.
#pragma once

#include "frontend/features/tests/nearest_fixture.h"

#include "frontend/psg/psg.h"
#include "frontend/psg/psg_internal.h"

#include "chart/ch2_choose.h"
#include "chart/ch2_map.h"
#include "marine/bp.h"

#include <string>
#include <vector>

// A descriptive attribute of the site: its name, field type and kind, and
// its value as stored.
struct PsgField {
    std::string name;
    uint8_t type;
    uint8_t kind;
    chartwriter::BpValues value;
};

// A listed object: its id, position and the object code it carries.
struct PsgObjectPlan {
    uint32_t id;
    NvMeterPos at;
    int code;                 // catser; -1 for none
    std::string name;         // OBJNAM; empty for none
    // Attributes held as chart texts (strnam, citynm, stanam) and as stored
    // text (telnum, zipcde).
    std::vector<std::pair<std::string, std::string>> texts = {};
    std::vector<std::pair<std::string, std::string>> values = {};
};

class PsgTest : public NearestTest {
protected:
    static constexpr int32_t kChart = 2;
    static constexpr int32_t kGuideSlot = CHA_FAMILY_PORT_GUIDE * CHA_CHARTS + kChart;
    static constexpr uint16_t kObjectsItem = 1;    // the first item lists the objects
    static constexpr uint8_t kPortGuideLayer = 188;  // the companion's point layer

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NearestTest::SetUp());
        Fresh();
    }

    // A directory of the site alone, listing its objects.
    void Fresh()
    {
        others_.clear();
        plan_ = Plan({});
        plan_.languages = {{1, "English", {"Objects"}}};
        plan_.items = {{0, 1, 0}};
        plan_.itemData = {{BP_DATA_OBJECTS, kObjectsItem}};
        plan_.externalNames = {"NEAR2.PSG"};
        site_ = Site("Grand Hotel", Centre(), kSiteResort);
        site_.services = {{kObjectsItem, 0}};
    }

    static NvMeterPos Centre() { return At(100, 100); }

    // The site's attributes, in one description table.
    void Describe(const std::vector<PsgField>& fields)
    {
        chartwriter::BpDescriptionPlan table;
        table.id = kDescriptionTable;
        chartwriter::BpValues record;
        for (const PsgField& f : fields) {
            table.fields.push_back({f.type, f.kind, Token(f.name), {}});
            record.Raw(f.value.bytes());
        }
        table.records = {record};
        plan_.descriptions = {table};
        plan_.items.push_back({0, Token("Description"), 0});
        const auto item = static_cast<uint16_t>(plan_.items.size());
        plan_.itemData.push_back({static_cast<uint16_t>(kDescriptionTable), item});
        site_.services.push_back({item, 0});
    }
    static constexpr uint32_t kDescriptionTable = 300;
    static constexpr uint8_t kText = 1, kNumber = 2;
    static constexpr uint8_t kInlineText = 0, kU16 = 1, kTenthsU16 = 0x21;
    static PsgField Text(const std::string& name, const std::string& value)
    {
        return {name, kText, kInlineText, chartwriter::BpValues().Text(value)};
    }

    // A token of the directory's first language; its number.
    uint16_t Token(const std::string& text)
    {
        auto& tokens = plan_.languages[0].tokens;
        tokens.push_back(text);
        return static_cast<uint16_t>(tokens.size());
    }
    // A principal group and its sub-services (items), offered by the site.
    void Group(const std::string& name, const std::vector<std::string>& subs)
    {
        plan_.groups.push_back({0, Token(name), 0});
        const auto group = static_cast<uint16_t>(plan_.groups.size());
        for (const std::string& sub : subs) {
            plan_.items.push_back({0, Token(sub), group});
            site_.services.push_back({static_cast<uint16_t>(plan_.items.size())});
        }
    }

    // Writes and attaches the directory, and the companion with the objects
    // (listed by the site whether or not they exist in the companion).
    void Write(const std::vector<PsgObjectPlan>& objects)
    {
        chartwriter::BpObjectGroupPlan list;
        list.code = PSG_OBJECT_CLASS;
        for (const PsgObjectPlan& o : objects) {
            list.objects.emplace_back(1, o.id);
        }
        plan_.objectLists = {{list}};
        plan_.sites = {site_};
        plan_.sites.insert(plan_.sites.end(), others_.begin(), others_.end());
        ASSERT_NO_FATAL_FAILURE(Chart(kChart, plan_));
        std::snprintf(ChartNames[kChart], sizeof ChartNames[kChart], "near2");

        const NvMeterPos c = Centre();
        chartwriter::ChartPlan guide = chartwriter::CompanionChart(chartwriter::kClassPortGuide, c.x - 100000,
                                                                   c.y - 100000, c.x + 100000, c.y + 100000);
        chartwriter::LayerPlan& layer = *guide.maps[0].layers[0].layer;
        layer.code = kPortGuideLayer;
        auto& features = layer.features;
        features.clear();
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> texts;
        // Ids past the chart engine's own texts.
        constexpr uint16_t kFirstText = 100;
        const auto text = [&texts](const std::string& value) {
            const auto id = static_cast<uint16_t>(kFirstText + texts.size());
            texts.emplace_back(id, chartwriter::Bytes(value));
            return std::to_string(id);
        };
        for (const PsgObjectPlan& o : objects) {
            chartwriter::FeaturePlan point;
            point.type = chartwriter::kPoint;
            point.code = chartwriter::kClassPortGuide;
            point.x = o.at.x;
            point.y = o.at.y;
            point.named = {{"uniqid", std::to_string(o.id)}};
            if (o.code >= 0) {
                point.named.push_back({"catser", std::to_string(o.code)});
            }
            if (!o.name.empty()) {
                point.named.push_back({"OBJNAM", text(o.name)});
            }
            for (const auto& [acronym, value] : o.texts) {
                point.named.push_back({acronym, text(value)});
            }
            for (const auto& [acronym, value] : o.values) {
                point.named.push_back({acronym, value});
            }
            features.push_back(chartwriter::Item(point));
        }
        if (!texts.empty()) {
            guide.languages = {chartwriter::Language(
                "EN", 0, {chartwriter::Block(texts.front().first, texts.back().first, texts)})};
        }
        const std::string name = "/mnt/UPDATE/near2.psg";
        ASSERT_TRUE(chartwriter::WriteFile(Path(name), chartwriter::BuildChart(guide)));
        OpenSlot(kGuideSlot, name);
        ASSERT_EQ(cdt_loadMapDir(kGuideSlot), KTX_SUCCESS);
        PortInfo = PsgPortInfo{};
        PortInfo.code = 1;
    }

    static uint8_t State(int type) { return Services_buff[type].state; }

    // The guide's windows as the start-up builds them, none shown.
    static void GuideWindows()
    {
        const std::pair<WD*, const WinInitInfo*> created[] = {
            {&PSG3PortInfoWD, &PSG3PortInfoInfo},       {&PSG3MenuWD, &PSG3MenuInfo},
            {&ScrlBarWD, &ScrlBarInfo},                 {&PsgMCatBmpsWD, &PsgMCatBmpsInfo},
            {&PsgSrvTypeScrllWD, &PsgSrvTypeScrllInfo}, {&MessageWD, &MessageInfo},
            {&PsgDetalScrllWD, &PsgDetalScrllInfo},
        };
        for (const auto& [window, info] : created) {
            ASSERT_FALSE(ktx_IsFatal(WN_WinCreate(window, info)));
        }
        for (const auto& [window, info] : {std::pair{&PSG3PortWD, &PSG3PortInfo}, {&PsgMCatInfoWD, &PsgMCatInfoInfo},
                                           {&PsgDetalWD, &PsgDetalInfo}}) {
            ASSERT_FALSE(ktx_IsFatal(WN_WinInit(window, info)));
        }
    }

    // The spot search found site `code` in the resorts' icon list; the
    // directory passes the resorts and their sites.
    void Spotted(PortCode code)
    {
        db->portIcons[0].count = 1;
        db->portIcons[0].icons[0] = {code, Centre().x, Centre().y};
        db->selectedItem = 0;
        db->spotSearchKind = FE_SPOT_ICONS_1;
        PsgPlaceList = 0;
        // A directory the chart loading refused answers with its status.
        bp_SetFilterQualifier(&db->portServicesContext, kResortFilter);
    }
    static constexpr int32_t kResortFilter = 9;

    // The screen: the test chart under the guide's windows that are shown.
    void Picture(const std::string& name, const std::string& references = std::string(K5_TEST_SOURCE_DIR) +
                                                                         "/../psg/tests/reference")
    {
        fe_TestDrawPublicChart();
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
        ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
        ASSERT_EQ(fe_RefreshChartLayoutWin(&scrfull), KTX_SUCCESS);
        for (WD* window : {&PSG3PortInfoWD, &PSG3MenuWD, &PSG3PortWD, &ScrlBarWD, &PsgMCatInfoWD, &PsgMCatBmpsWD,
                           &PsgSrvTypeScrllWD, &MessageWD, &PsgDetalWD, &PsgDetalScrllWD, &PSG3PilotBook,
                           &PSG3PBScrl, &PSG3PilotIdx, &PSG3PilotNxt, &PSG3PilotPrv, &PSG3PilotGen,
                           &PSG3PilotMsg}) {
            if (Shown(*window)) {
                ASSERT_EQ(fe_RefreshWindow(window), KTX_SUCCESS);
            }
        }
        fe_CompareWithReference(FrameBuffer(), references, "psg-picture-failures", name);
    }

    chartwriter::BluePagesPlan plan_;
    chartwriter::BpSitePlan site_;
    std::vector<chartwriter::BpSitePlan> others_;   // after the site
};

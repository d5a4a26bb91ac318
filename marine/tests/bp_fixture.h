// What the port-services tests share: directories written with the chart
// writer, put on the card and bound the way the front end binds them (in a
// chart through its type-6 record, a companion ".bp3", a file of its own),
// and a harbour directory with languages, services and sites.
#pragma once

#include "chart/ch2_resource.h"
#include "chart/tests/chart_fixture.h"
#include "marine/bp.h"
#include "tools/chartwriter/bluepages.h"

#include <memory>
#include <string>
#include <vector>

namespace bptest {

constexpr ChartSlot kChartSlot = 3;
constexpr ChartSlot kCompanionSlot = 153;
constexpr ChartSlot kFileSlot = 4;

// Tokens of the harbour directory, in both languages.
enum Token : uint16_t {
    kServices = 1,
    kFuel,
    kWater,
    kDiesel,
    kPetrol,
    kTel,
    kAddress,
    kYes,
    kNo,
    kRepairs,
    kTides,
    kCapacity,
    kTokenCount = kCapacity,
};

// Groups: 1 services, 2 fuel (in services). Items: 1 water (services),
// 2 diesel (fuel), 3 petrol (fuel), 4 repairs (top level), 5 tides (top).
constexpr uint16_t kGroupServices = 1;
constexpr uint16_t kGroupFuel = 2;
constexpr uint16_t kItemWater = 1;
constexpr uint16_t kItemDiesel = 2;
constexpr uint16_t kItemPetrol = 3;
constexpr uint16_t kItemRepairs = 4;
constexpr uint16_t kItemTides = 5;

inline chartwriter::BluePagesPlan HarbourPlan()
{
    using namespace chartwriter;
    BluePagesPlan plan;
    plan.languages = {
        {1, "English", {"Services", "Fuel", "Water", "Diesel", "Petrol", "Tel.", "Address", "Yes", "No",
                        "Repairs", "Tides", "Capacity"}},
        {2, "French", {"Services", "Carburant", "Eau", "Gazole", "Essence", "T\xe9l.", "Adresse", "Oui", "Non",
                       "R\xe9parations", "Mar\xe9\x65s", "Capacit\xe9"}},
    };
    BpModePlan mode{1, 10, {}};
    for (uint16_t code = 1; code <= 6; ++code) {
        mode.icons.push_back({static_cast<uint16_t>(100 + code), std::vector<uint8_t>(8, static_cast<uint8_t>(code))});
    }
    plan.modes = {mode, {2, 4, {{201, {0xAA, 0xBB}}}}};
    plan.groups = {{1, kServices, 0}, {2, kFuel, kGroupServices}};
    plan.items = {{3, kWater, kGroupServices}, {4, kDiesel, kGroupFuel}, {5, kPetrol, kGroupFuel},
                  {6, kRepairs, 0}, {6, kTides, 0}};
    plan.itemData = {{BP_DATA_TIDES, kItemTides}};
    return plan;
}

// A site of qualifier 1 (site type 0) with services.
inline chartwriter::BpSitePlan Site(const std::string& name, int32_t x, int32_t y,
                                    std::vector<chartwriter::BpEntryPlan> services = {}, uint16_t type = 0)
{
    chartwriter::BpSitePlan site;
    site.name = name;
    site.x = x;
    site.y = y;
    site.siteType = type;
    site.services = std::move(services);
    return site;
}

// How a directory is stored and bound.
struct Storage {
    chartwriter::BpStorage where = chartwriter::BpStorage::kChart;
    bool unequalRanges = false;
    bool extraHeader = false;
    const char* label = "chart";
};
inline const Storage kStorages[] = {
    {chartwriter::BpStorage::kChart, false, false, "chart"},
    {chartwriter::BpStorage::kCompanion, false, false, "companion"},
    {chartwriter::BpStorage::kCompanion, true, false, "companion, unequal ranges"},
    {chartwriter::BpStorage::kCompanion, false, true, "companion with H"},
    {chartwriter::BpStorage::kCompanion, true, true, "companion, unequal ranges, with H"},
    {chartwriter::BpStorage::kOwnFile, false, false, "own file"},
};

} // namespace bptest

class BluePagesTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        ctx_ = std::make_unique<BPContext>();
        bp_ResetBPTable(ctx_.get());
    }

    // Writes the directory as the storage says, opens it and binds the
    // context as the front end does; returns the binding's result.
    KtxStatus Bind(chartwriter::BluePagesPlan plan, const bptest::Storage& storage = bptest::kStorages[0])
    {
        plan.storage = storage.where;
        plan.unequalRanges = storage.unequalRanges;
        plan.extraHeader = storage.extraHeader;
        plan_ = plan;
        bytes_ = chartwriter::BuildBluePagesFile(plan, chartwriter::ChartPlan{}, &layout_);
        bp_ResetBPTable(ctx_.get());
        // The pages of an earlier file in the slots go.
        CACHE_Reset();
        switch (storage.where) {
        case chartwriter::BpStorage::kChart: {
            OpenBytes(bptest::kChartSlot, bytes_, "HARBOUR");
            BluePagesDir directory = {};
            uint32_t address = 0;
            if (ch2_LoadBluePagesDirectory(bptest::kChartSlot, &directory) != KTX_SUCCESS ||
                ch2_GetBluePagesAddress(&directory, &address, 1) != KTX_SUCCESS) {
                return BP_NO_SIGNATURE;
            }
            bp_SetBluePagesStatus(ctx_.get(), BP_FORMAT_CHART, static_cast<int32_t>(address));
            return bp_ReadBPTableAddr(ctx_.get(), bptest::kChartSlot);
        }
        case chartwriter::BpStorage::kCompanion:
            OpenBytes(bptest::kCompanionSlot, bytes_, "HARBOUR");
            ctx_->rangeStart = 0;
            ctx_->rangeEnd = storage.unequalRanges ? static_cast<int32_t>(bytes_.size()) : 0;
            bp_SetBluePagesStatus(ctx_.get(), BP_FORMAT_COMPANION, 0);
            return bp_ReadBPTableAddr(ctx_.get(), bptest::kCompanionSlot);
        case chartwriter::BpStorage::kOwnFile:
            OpenBytes(bptest::kFileSlot, bytes_, "HARBOUR");
            bp_SetBluePagesStatus(ctx_.get(), BP_FORMAT_FILE, 0);
            return bp_ReadBPTableAddr(ctx_.get(), bptest::kFileSlot);
        }
        return BP_NO_SIGNATURE;
    }

    std::string Name(PortCode code, KtxStatus* status = nullptr, int32_t len = 64)
    {
        char buf[128] = {};
        const KtxStatus result = bp_GetPortName(ctx_.get(), code, buf, len);
        if (status) {
            *status = result;
        }
        return buf;
    }

    // The port codes of a list {count, codes}.
    static std::vector<PortCode> Codes(const int32_t* list)
    {
        return std::vector<PortCode>(list + 1, list + 1 + list[0]);
    }

    BPContext* ctx() { return ctx_.get(); }

    std::unique_ptr<BPContext> ctx_;
    chartwriter::BluePagesPlan plan_;
    chartwriter::BluePagesLayout layout_;
    std::vector<uint8_t> bytes_;
};

// The road program's setup file: the input is the file. The load reads
// what the file holds into the working copies and keeps their other bytes,
// hands over each window block and the travel mode only when the file holds
// it whole, and the record then sends the speeds the file gives to the
// router and answers its queries; the travel mode read, whatever it is,
// names a current route and a route-information file only in modes 3-7.
// Saved, the record writes the whole file, which loads again as the same
// record and saves again as the same bytes.
#include "fuzz/fuzz_support.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/tests/userdata_calls.h"

#include <cstring>
#include <vector>

namespace {

constexpr const char* kSetup = "/mnt/NAND/rvx/setup.dat";
constexpr const char* kProfile = "/mnt/SD/FuzzMap/";
constexpr uint8_t kOldValues = 0x5A;
constexpr uint8_t kOldDisplay = 0xA5;
constexpr int32_t kRouter = 7;

uint32_t le32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

// Byte i of the file as the load leaves it in a block that starts at `at`.
uint8_t loaded(const uint8_t* data, size_t size, size_t at, size_t i, uint8_t old)
{
    return at + i < size ? data[at + i] : old;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    fuzz_Require(ud_FuzzProfile(kProfile), "the profile is refused");
    fuzz_WriteFile(kSetup, data, size);
    ud_ResetCalls();
    ud_Calls().travelMode = 3;
    std::memset(g_SetupValues.bytes, kOldValues, sizeof g_SetupValues.bytes);
    std::memset(g_SetupDisplay.bytes, kOldDisplay, sizeof g_SetupDisplay.bytes);

    CSetupInfo setup;
    fuzz_Require(setup.Load(kSetup, &g_SetupValues, &g_SetupDisplay) == 1, "a setup file does not load");
    for (size_t i = 0; i < sizeof g_SetupValues.bytes; ++i) {
        fuzz_Require(g_SetupValues.bytes[i] == loaded(data, size, 0, i, kOldValues), "a value byte is not the file's");
    }
    for (size_t i = 0; i < sizeof g_SetupDisplay.bytes; ++i) {
        fuzz_Require(g_SetupDisplay.bytes[i] == loaded(data, size, 64, i, kOldDisplay),
                     "a display byte is not the file's");
    }
    fuzz_Require(setup.GetValues() == g_SetupValues && setup.GetDisplay() == g_SetupDisplay,
                 "the record is not the working copies");

    const UserDataCalls& calls = ud_Calls();
    const struct {
        size_t at;
        size_t length;
        int handed;
        const uint8_t* block;
    } blocks[] = {
        {100, 20, calls.unitsApplied, calls.units},
        {120, 16, calls.otherApplied, calls.other},
        {136, 40, calls.windowsApplied, calls.windows},
        {180, 80, calls.optionsApplied, calls.options},
    };
    for (const auto& block : blocks) {
        const bool whole = size >= block.at + block.length;
        fuzz_Require(block.handed == (whole ? 1 : 0), "a window block is handed over unread or not at all");
        fuzz_Require(!whole || std::memcmp(block.block, data + block.at, block.length) == 0,
                     "a window gets another block");
    }
    fuzz_Require(calls.window44Applied == (size >= 180 ? 1 : 0), "window 44's word is handed over unread");
    fuzz_Require(size < 180 || calls.window44 == le32(data + 176), "window 44 gets another word");
    fuzz_Require(calls.modeApplied == (size >= 264 ? 1 : 0), "the travel mode is handed over unread");
    const int32_t mode = size >= 264 ? static_cast<int32_t>(le32(data + 260)) : 3;
    fuzz_Require(calls.travelMode == mode, "the travel mode is not the file's");

    // Everything goes to the router the first time, in m/s.
    fuzz_Require(setup.ApplyToRouter(kRouter, g_SetupValues) == 1, "the router's answer is lost");
    fuzz_Require(calls.speeds.size() == 17, "not every speed is sent");
    for (int i = 0; i < 8; ++i) {
        const int16_t kmh = g_SetupValues.RoadClassSpeed(i);
        const auto ms = static_cast<int16_t>(static_cast<int32_t>(static_cast<float>(kmh) * 0.277778f));
        fuzz_Require(calls.speeds[static_cast<size_t>(i)].value == ms && calls.speeds[static_cast<size_t>(9 + i)].value == ms,
                     "a class speed is sent as another value");
    }
    fuzz_Require(calls.speeds[8].index == 20 && calls.speeds[8].value == 8, "entry 20 is not 8");
    const int16_t type = setup.GetRouteType();
    fuzz_Require(type == (mode == 3 && g_SetupValues.CarRouteOption() == 0 ? 2 : 1), "a wrong route type");

    // The mode's files: none outside 3-7, never read from outside a table.
    std::vector<tagVERTEX> points;
    fuzz_Require(GetUserDataManager()->GetRouteStorage()->LoadModeRoute(&points) == 0 && points.empty(),
                 "a route is read that was never stored");
    fuzz_Require(GetRouteInfoStore()->Load(kProfile) == -1 && GetRouteInfoStore()->GetRecordCount() == 0,
                 "route descriptions come from no file");
    const bool named = mode >= 3 && mode <= 7;
    fuzz_Require(GetRouteInfoStore()->GetPath().empty() != named, "the mode's file is named outside the modes");

    fuzz_Require(setup.Save() == 1, "the setup is not saved");
    const std::vector<uint8_t> saved = fuzz_ReadFile(kSetup);
    fuzz_Require(saved.size() == 264, "the saved setup is not the whole file");
    CSetupInfo again;
    SetupValues values;
    SetupDisplay display;
    fuzz_Require(again.Load(kSetup, &values, &display) == 1, "the saved setup does not load");
    fuzz_Require(again.GetValues() == setup.GetValues() && again.GetDisplay() == setup.GetDisplay(),
                 "the saved setup loads as another record");
    fuzz_Require(again.Save() == 1 && fuzz_ReadFile(kSetup) == saved, "the setup saves again otherwise");
    return 0;
}

// The street window's and the street-detail window's fixture: the real
// toolkit, goto menu, windows 10, 16, 18 and 43, a written road map opened
// by the real readers, the controller's map variables read from its
// project, and the address store in a temporary folder.
//
// Bormio's streets: Via Roma (segments 2, 3, 4; texts "A", "B", "A"; side A
// of segment 2 numbered 20 down to 10, every number listed, but the odd ones
// are of neither bound's parity and so placed nowhere; segment 3 holds 30),
// Via Lunga (5; no house numbers; it starts where segment 2 ends), Corso
// (1, Alba).
#pragma once

#include "road/core/CNewRVXController.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/core/app/road_startup.h"
#include "road/gui/AddressEntryWin.h"
#include "road/gui/CityWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/MessageBoxes.h"
#include "road/gui/NameLists.h"
#include "road/gui/SearchFrames.h"
#include "road/gui/StreetDetailWin.h"
#include "road/gui/StreetOrPoiMenu.h"
#include "road/gui/StreetWin.h"
#include "road/gui/UseAsMenu.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/setup/TravelMode.h"
#include "road/gui/tests/address/address_calls.h"
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/gui/tests/gui_calls.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/tests/reader_map.h"
#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The links the router answers as meeting the loaded street.
std::vector<int32_t>& StreetCrossLinks();

namespace streettest {

using Names = std::vector<std::string>;

constexpr int32_t kViaRomaFirst = 2;
constexpr int32_t kViaLunga = 5;
constexpr int32_t kCorso = 1;
// Via Roma's first segment and the point Via Lunga shares with it.
constexpr roadmapwriter::Point kRomaStart{2000, 5000};
constexpr roadmapwriter::Point kRomaEnd{2050, 5040};
// Bormio's town (id 1) in the towns theme.
constexpr roadmapwriter::Point kBormio{350, 7000};

// The map of the reader tests with Bormio's streets of this fixture and
// the towns at positions of their own; `townCode` is the class of the
// towns' layer.
inline roadmapwriter::MapDirectory StreetMap(uint8_t townCode)
{
    using roadmapwriter::NamedObject;
    using roadmapwriter::Object;
    roadmapwriter::MapDirectory map = readermap::ReaderMap(3);
    struct Road {
        int32_t id;
        int32_t city;
        const char* name;
        uint8_t kind;
        roadmapwriter::Street street;
        std::vector<roadmapwriter::Point> shape;
    };
    // Kind 0x12: every number on either side; 0x3F: none.
    const std::vector<Road> roads = {
        {kCorso, 0, "Corso", 0x12, {"", "", 1, 9, 0, 0}, {{1000, 5000}, {1050, 5040}}},
        {kViaRomaFirst, 1, "Via Roma", 0x12, {"A", "", 20, 10, 0, 0}, {kRomaStart, kRomaEnd}},
        {3, 1, "Via Roma", 0x12, {"B", "", 30, 30, 0, 0}, {{2500, 5000}, {2550, 5040}}},
        {4, 1, "Via Roma", 0x3F, {"A", "", 0, 0, 0, 0}, {{2600, 5000}, {2650, 5040}}},
        {kViaLunga, 1, "Via Lunga", 0x3F, {"", "", 0, 0, 0, 0}, {kRomaEnd, {2100, 5080}}},
    };
    roadmapwriter::Theme& theme = map.themes[0].theme;
    theme.objects.clear();
    std::vector<NamedObject> named;
    for (const Road& road : roads) {
        Object o;
        o.id = road.id;
        o.code = 2;
        o.parts = {road.shape};
        o.cities = {static_cast<uint16_t>(road.city)};
        theme.objects.push_back(o);
        named.push_back({road.id, road.city, road.name, road.kind, road.street, 0, {}});
    }
    map.indexes["roads"] = roadmapwriter::IndexOf(named, false, 8);
    roadmapwriter::Theme& towns = map.themes[2].theme;
    towns = readermap::Grid(roadmapwriter::kPoints, {{townCode}});
    for (int32_t ref = 1; ref <= 7; ++ref) {
        Object o;
        o.id = ref;
        o.code = townCode;
        o.parts = {{{ref <= 2 ? 350 * ref : readermap::kBlock + 500 * ref, 7000}}};
        towns.objects.push_back(o);
    }
    return map;
}

class StreetTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        char pattern[] = "/tmp/k5-street-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        *GetUserDataManager() = CUserDataManager();
        AddressResults().clear();
        g_SetupDisplay = SetupDisplay{};
        wm_SetSetupMode(3);
        for (const auto& [id, text] : std::vector<std::pair<int32_t, const char*>>{
                 {54, "Anywhere"}, {126, "No Points Found"}, {203, "STREET"}, {209, "NUMBER"},
                 {210, "CROSSING"}, {214, "Delete Street?"}, {341, "GOTO STREET"}, {342, "DELETE STREET"}}) {
            ud_Calls().texts[id] = text;
        }
        OpenMap(4 + 6);
        Store().maxRecords = 30;
        ASSERT_EQ(Store().Load(folder_ + "/AddressList.adr"), 1);
        ASSERT_EQ(wm_GotoMenuCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win10Create(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win43Create(), KTX_SUCCESS);
        wm_NoticeShowHide(1);
        wm_StreetWinClearResults();
        StreetCrossLinks() = {kViaLunga};
        ChooseCity("Bormio");
    }
    void TearDown() override
    {
        wm_NoticeShowHide(1);
        wm_MsgBoxShowHide(1);
        wm_Win43ShowHide(1);
        wm_RecentStreetPopup()->Hide();
        wm_Win18Get()->Hide();
        wm_Win18Get()->picker.Reset();
        Street().Hide();
        wm_Win10Get()->Hide();
        for (int32_t bar = 0; bar < LEGENDBAR_COUNT; ++bar) {
            wm_LegendBar(bar)->Hide();
        }
        wm_AddressSearchRun(1);
        wm_GotoMenuClose();
        wm_SelectedCityName().clear();
        wm_ConfirmSetCallback(nullptr);
        g_SetupDisplay = SetupDisplay{};
        wm_SetSetupMode(3);
        *GetUserDataManager() = CUserDataManager();
        while (MAPDATAREADER_GetMapHandle() != nullptr) {
            MAPDATAREADER_UnInitialise();
        }
        std::filesystem::remove_all(folder_);
        DialogTest::TearDown();
    }

    // Writes the map with the towns' class and opens it; use case 1 (the
    // street window's) registered.
    void OpenMap(uint8_t townCode)
    {
        while (MAPDATAREADER_GetMapHandle() != nullptr) {
            MAPDATAREADER_UnInitialise();
        }
        const std::string mapFolder = folder_ + "/map";
        std::filesystem::remove_all(mapFolder);
        std::string error;
        ASSERT_TRUE(roadmapwriter::WriteMapDirectory(StreetMap(townCode), mapFolder, &error)) << error;
        ASSERT_EQ(MAPDATAREADER_Initialise(mapFolder + "/map.prj.EU"), 1);
        GuiController().GetMapVariables()->Read(mapFolder + "/map.prj.EU");
        for (int32_t useCase = 0; MAPDATAREADER_IsUseCaseRegistered(1) != 1;) {
            MAPDATAREADER_RegisterUseCase(&useCase);
        }
    }
    static void ChooseCity(const std::string& city)
    {
        wm_SelectedCityName() = city;
        ADDRESS* current = wm_GetCurrentAddress();
        CAddressSearch::InitAddress(*current);
        current->country = "Avaria";
        current->city = city;
        *wm_GetSelectedAddress() = SELECTEDADDRESS{};
        wm_GetSelectedAddress()->city = city;
    }
    static CStreetWin& Street() { return *wm_StreetWinGet(); }
    static CStreetDetailWin& Detail() { return *wm_Win18Get(); }
    static CAddressSearch& Store() { return *GetUserDataManager()->GetAddressSearch(); }
    // An address stored newest first.
    static void AddAddress(const std::string& city, const std::string& street, const std::string& type = "ADDR")
    {
        ADDRESS a;
        CAddressSearch::InitAddress(a);
        a.country = "Avaria";
        a.city = city;
        a.street = street;
        a.type = type;
        if (type == "POI") {
            a.crossing = "point";
        }
        ASSERT_EQ(Store().Add(a), 1);
    }
    // Window 10 on the screen, then its street key.
    static void OpenFromWindow10()
    {
        ASSERT_EQ(wm_Win10Open(), KTX_SUCCESS);
        ASSERT_EQ(wm_Win10ProcessKey(77), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_STREET_SEARCH);
    }
    static uint32_t Key(int32_t key) { return wm_StreetWinProcessKey(key); }
    static uint32_t DetailKey(int32_t key) { return wm_Win18ProcessKey(key); }
    // Enter on the key of each character.
    static void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            const char* at = std::strchr(g_KbdLayout, *c);
            ASSERT_NE(at, nullptr) << *c;
            g_KbdCursor.key = static_cast<int16_t>(at - g_KbdLayout);
            ASSERT_EQ(Key(28), KTX_SUCCESS) << *c;
        }
    }
    static const PAGELIST& Page() { return Street().Rows().rows; }
    // The use-as menu opened for an address: the map zoomed to it under the
    // "searching" box.
    static bool UseAsOpened() { return Called("ZoomToPos 1 searching"); }
    static bool Called(const std::string& call)
    {
        return std::find(Model().calls.begin(), Model().calls.end(), call) != Model().calls.end() ||
               std::find(Gui().calls.begin(), Gui().calls.end(), call) != Gui().calls.end();
    }
    static bool Printed(const std::string& text)
    {
        return std::any_of(Model().prints.begin(), Model().prints.end(),
                           [&](const Print& print) { return print.text == text; });
    }
    // The ink of the last print of the text; 1 (no colour) when never
    // printed.
    static uint32_t InkOf(const std::string& text)
    {
        uint32_t ink = 1;
        for (const auto& [printed, colour] : Model().inks) {
            if (printed == text) {
                ink = colour;
            }
        }
        return ink;
    }
    // The message box of a search that found no position (the only box
    // these windows show after their opening).
    static bool NoPointsShown() { return wm_MsgBoxIsShown(); }

    std::string folder_;
};

} // namespace streettest

// Window 18 over the written map: the focus and its icon, the house number
// picked and placed on its segment, the crossing and "Anywhere", a number
// the map cannot place, cancelling back to the street window as it was,
// and the address stored when the route choice is confirmed.
#include "road/gui/tests/address/street_test.h"

#include "road/gui/CCountryWin.h"

#include "ui/tests/reference_compare.h"

namespace {

using namespace streettest;

class StreetDetail : public StreetTest {
protected:
    // The street window's search, the street typed and chosen: window 18.
    static void ChooseStreet(const char* typed)
    {
        g_SetupDisplay.SetKeyboardType(KBD_SETTING_QWERTY);
        OpenFromWindow10();
        ASSERT_EQ(Key(77), KTX_SUCCESS);
        Type(typed);
        if (Street().Rows().listFocus == 0) {
            ASSERT_EQ(Key(71), KTX_SUCCESS);
        }
        ASSERT_EQ(Key(28), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_HOUSE_NUMBER);
    }
    // Window 43 opened for an address, and confirming with 28 stores the
    // address being built at the store's front.
    static void ExpectHandedToRoute(const ADDRESS& expected)
    {
        EXPECT_TRUE(UseAsOpened());
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_USE_AS);
        EXPECT_FALSE(Detail().IsShown());
        EXPECT_EQ(Detail().picker.Depth(), -1);
        EXPECT_EQ(wm_GetSelectedAddress()->x, expected.x);
        EXPECT_EQ(wm_GetSelectedAddress()->y, expected.y);
        ASSERT_EQ(wm_ConfirmProcessKey(156), KTX_SUCCESS);
        wm_ConfirmProcessKey(156);
        ASSERT_FALSE(Store().GetRecords().empty());
        const ADDRESS& stored = Store().GetRecords().front();
        EXPECT_EQ(stored.x, expected.x);
        EXPECT_EQ(stored.y, expected.y);
        EXPECT_EQ(stored.city, "Bormio");
        EXPECT_EQ(stored.street, expected.street);
        EXPECT_EQ(stored.houseNumber, expected.houseNumber);
        EXPECT_EQ(stored.streetQualifier, expected.streetQualifier);
        EXPECT_EQ(stored.crossing, expected.crossing);
        EXPECT_EQ(stored.type, "ADDR");
    }
    static ADDRESS Expected(tagVERTEX at, const char* street, const char* number, const char* qualifier,
                            const char* crossing)
    {
        ADDRESS a;
        a.x = at.x;
        a.y = at.y;
        a.street = street;
        a.houseNumber = number;
        a.streetQualifier = qualifier;
        a.crossing = crossing;
        return a;
    }
};

TEST_F(StreetDetail, StreetWithoutNumbersStartsOnAnywhere)
{
    ChooseStreet("VIA L");
    EXPECT_EQ(Detail().headerCity, "Bormio");
    EXPECT_EQ(Detail().headerStreet, "Via Lunga");
    EXPECT_TRUE(Detail().houseNumbers.empty());
    EXPECT_EQ(Detail().focus, WIN18_FOCUS_CROSSINGS);
    EXPECT_EQ(Detail().rows.currentRow, 1);
    EXPECT_EQ(Detail().crossings.front(), "Anywhere");
    EXPECT_EQ(Detail().crossingIds.front(), 0);
    EXPECT_EQ(InkOf("NUMBER"), 0x8410u);
    // Right and up do not reach a picker.
    ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(72), KTX_SUCCESS);
    EXPECT_EQ(Detail().focus, WIN18_FOCUS_CROSSINGS);
    EXPECT_EQ(Detail().picker.Depth(), -1);
    // "Anywhere": no house number, the middle of the last segment.
    ASSERT_EQ(DetailKey(28), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentAddress()->houseNumber, "");
    EXPECT_EQ(wm_GetCurrentAddress()->crossing, "Anywhere");
    ExpectHandedToRoute(Expected({2075, 5060}, "Via Lunga", "", "", "Anywhere"));
}

TEST_F(StreetDetail, HouseNumberPlacedOnItsSide)
{
    ChooseStreet("VIA R");
    EXPECT_EQ(Detail().focus, WIN18_FOCUS_NONE);
    EXPECT_EQ(Detail().rows.currentRow, 0);
    EXPECT_EQ(InkOf("NUMBER"), 0x0010u);
    EXPECT_EQ(Detail().houseNumbers.front(), "10");
    // Right starts the picker on 1; right again, then down from 0 wraps to
    // 9 and goes on to 8: 18.
    ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
    EXPECT_EQ(Detail().focus, WIN18_FOCUS_PICKER);
    EXPECT_EQ(Detail().picker.PickedText(), "1");
    ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    ASSERT_EQ(Detail().picker.PickedText(), "18");
    ASSERT_EQ(DetailKey(28), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentAddress()->houseNumber, "18");
    // 18 on side A numbered 20 down to 10: 8.5 / 11 along the segment.
    const tagVERTEX shape[] = {{kRomaStart.x, kRomaStart.y}, {kRomaEnd.x, kRomaEnd.y}};
    const tagVERTEX at = shape_PointAtFraction(shape, 2, 8.5 / 11.0);
    EXPECT_NE(at.x, kRomaStart.x);
    ExpectHandedToRoute(Expected(at, "Via Roma", "18", "A", ""));
}

TEST_F(StreetDetail, EnterCompletesThenAccepts)
{
    ChooseStreet("VIA R");
    // 3, completed to 30 by the first Enter, accepted by the second: the
    // middle of segment 3, the only one numbered 30.
    ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(72), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(72), KTX_SUCCESS);
    ASSERT_EQ(Detail().picker.PickedText(), "3");
    ASSERT_EQ(DetailKey(28), KTX_SUCCESS);
    EXPECT_EQ(Detail().picker.PickedText(), "30");
    EXPECT_EQ(Detail().picker.Cursor(), 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_HOUSE_NUMBER);
    EXPECT_FALSE(UseAsOpened());
    ASSERT_EQ(DetailKey(28), KTX_SUCCESS);
    ExpectHandedToRoute(Expected({2525, 5020}, "Via Roma", "30", "A", ""));
}

TEST_F(StreetDetail, CrossingGivesTheSharedPoint)
{
    ChooseStreet("VIA R");
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    EXPECT_EQ(Detail().focus, WIN18_FOCUS_CROSSINGS);
    ASSERT_EQ(Detail().crossings, (Names{"Anywhere", "Via Lunga"}));
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    EXPECT_EQ(Detail().rows.currentRow, 2);
    // Up twice: to "Anywhere", then off the list (the street has numbers).
    ASSERT_EQ(DetailKey(72), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(72), KTX_SUCCESS);
    EXPECT_EQ(Detail().focus, WIN18_FOCUS_NONE);
    EXPECT_EQ(Detail().rows.currentRow, 0);
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(71), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentAddress()->crossing, "Via Lunga");
    ExpectHandedToRoute(Expected({kRomaEnd.x, kRomaEnd.y}, "Via Roma", "", "A", "Via Lunga"));
}

TEST_F(StreetDetail, NumberTheMapCannotPlaceStaysInTheWindow)
{
    ChooseStreet("VIA R");
    wm_GetCurrentAddress()->x = 5;
    wm_GetSelectedAddress()->x = 5;
    // 19 is listed, but no segment's side places it.
    ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    ASSERT_EQ(Detail().picker.PickedText(), "19");
    EXPECT_FALSE(wm_MsgBoxIsShown());
    ASSERT_EQ(DetailKey(28), KTX_SUCCESS);
    EXPECT_TRUE(NoPointsShown());
    EXPECT_FALSE(UseAsOpened());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_HOUSE_NUMBER);
    EXPECT_TRUE(Detail().IsShown());
    EXPECT_EQ(wm_GetCurrentAddress()->x, 5);
    EXPECT_EQ(wm_GetSelectedAddress()->x, 5);
    EXPECT_EQ(Detail().focus, WIN18_FOCUS_PICKER);
    // The number it could not place stays out of the address: the crossing
    // chosen next reaches the route without it.
    EXPECT_EQ(wm_GetCurrentAddress()->houseNumber, "");
    wm_MsgBoxShowHide(1);
    ASSERT_EQ(DetailKey(75), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(75), KTX_SUCCESS);
    ASSERT_EQ(Detail().focus, WIN18_FOCUS_NONE);
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    // A crossing whose point is not found stays out of the address too.
    const auto row = static_cast<size_t>(Detail().rows.itemIndex[Detail().rows.currentRow - 1]);
    ASSERT_EQ(Detail().crossings[row], "Via Lunga");
    const int32_t id = Detail().crossingIds[row];
    Detail().crossingIds[row] = 0x7FFFFFF0;
    ASSERT_EQ(DetailKey(71), KTX_SUCCESS);
    EXPECT_TRUE(NoPointsShown());
    EXPECT_EQ(wm_GetCurrentAddress()->crossing, "");
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_HOUSE_NUMBER);
    wm_MsgBoxShowHide(1);
    Detail().crossingIds[row] = id;
    ASSERT_EQ(DetailKey(71), KTX_SUCCESS);
    ExpectHandedToRoute(Expected({kRomaEnd.x, kRomaEnd.y}, "Via Roma", "", "A", "Via Lunga"));
}

TEST_F(StreetDetail, LeavingThePickerAndTheFocusIcon)
{
    ChooseStreet("VIA R");
    struct Icon {
        int32_t focus;
        bool numbers;
        uint8_t image;
    };
    // Code 0x01010009 + 256 n: table 9, image n.
    for (const Icon& c : {Icon{WIN18_FOCUS_NONE, true, 1}, Icon{WIN18_FOCUS_PICKER, true, 3},
                          Icon{WIN18_FOCUS_CROSSINGS, true, 2}, Icon{WIN18_FOCUS_CROSSINGS, false, 0}}) {
        const int32_t focus = Detail().focus;
        const Names numbers = Detail().houseNumbers;
        Detail().focus = c.focus;
        if (!c.numbers) {
            Detail().houseNumbers.clear();
        }
        const DaBitmap icon = wm_Win18FocusIcon();
        EXPECT_EQ(icon.table, 9) << c.focus;
        EXPECT_EQ(icon.image, c.image) << c.focus;
        EXPECT_EQ(icon.zoomX, 1);
        EXPECT_EQ(icon.zoomY, 1);
        Detail().focus = focus;
        Detail().houseNumbers = numbers;
    }
    // Left at the first position leaves the picker; so does the release of
    // the delete key there.
    for (const int32_t key : {75, 211}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
        ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
        ASSERT_EQ(Detail().picker.Cursor(), 1);
        ASSERT_EQ(DetailKey(key == 75 ? 75 : 211), KTX_SUCCESS);
        EXPECT_EQ(Detail().focus, WIN18_FOCUS_PICKER);
        EXPECT_EQ(Detail().picker.Cursor(), 0);
        ASSERT_EQ(DetailKey(key), KTX_SUCCESS);
        EXPECT_EQ(Detail().focus, WIN18_FOCUS_NONE);
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_HOUSE_NUMBER);
    }
}

TEST_F(StreetDetail, CancelReturnsToTheStreetWindowAsItWas)
{
    ChooseStreet("VIA R");
    const std::vector<int32_t> filter = Street().Filter();
    AddAddress("Bormio", "Via Lunga");
    ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(47), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_STREET_SEARCH);
    EXPECT_FALSE(Detail().IsShown());
    EXPECT_EQ(Detail().picker.Depth(), -1);
    EXPECT_TRUE(Street().IsShown());
    // Not reloaded: still the search with its typed text and filter.
    EXPECT_EQ(Street().m_bRecentMode, 0);
    EXPECT_EQ(Street().TypedLength(), 5);
    EXPECT_EQ(Street().Filter(), filter);
    EXPECT_EQ(Street().Rows().listFocus, 1);
    EXPECT_EQ(Street().m_recentStreets, (Names{"Anywhere"}));
    // The same street again.
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_HOUSE_NUMBER);
    EXPECT_EQ(Detail().headerStreet, "Via Roma");
}

// The whole search on the keyboard: the goto menu's ADDRESS tab, the city
// typed and chosen, STREET, the street typed and chosen, the crossing: the
// address reaches the route with the crossing's point.
TEST_F(StreetDetail, AnAddressFoundByNameReachesTheRoute)
{
    g_SetupDisplay.SetKeyboardType(KBD_SETTING_QWERTY);
    wm_CountryWinGet()->m_chosenName = "Avaria";
    ChooseCity("");
    wm_CityWinClearResults();
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    ASSERT_EQ(wm_GotoMenuOpen(), KTX_SUCCESS);
    ASSERT_EQ(wm_AddressSearchRun(0), KTX_SUCCESS);
    wm_SetCurrentWindow(WINID_GOTO_ADDRESS);
    ASSERT_EQ(wm_GotoAddrProcessKey(77), KTX_SUCCESS);
    ASSERT_EQ(wm_GetCurrentWindow(), WINID_CITY_SEARCH);
    // No place used before: the search over the map's places at once.
    for (const char* c = "BORMIO"; *c != '\0'; ++c) {
        g_KbdCursor.key = static_cast<int16_t>(std::strchr(g_KbdLayout, *c) - g_KbdLayout);
        ASSERT_EQ(wm_CityWinProcessKey(28), KTX_SUCCESS) << *c;
    }
    // The map's two Bormio: down through the keyboard into the list.
    ASSERT_EQ(wm_CityWinGet()->Filter().size(), 2u);
    for (int32_t i = 0; i < 6 && wm_CityWinGet()->Rows().listFocus == 0; ++i) {
        ASSERT_EQ(wm_CityWinProcessKey(80), KTX_SUCCESS);
    }
    ASSERT_EQ(wm_CityWinGet()->Rows().listFocus, 1);
    ASSERT_EQ(wm_CityWinProcessKey(28), KTX_SUCCESS);
    ASSERT_EQ(wm_GetCurrentWindow(), WINID_CITY_LIST);
    EXPECT_EQ(wm_SelectedCityName(), "Bormio");
    ASSERT_EQ(wm_Win10ProcessKey(77), KTX_SUCCESS);
    ASSERT_EQ(wm_GetCurrentWindow(), WINID_STREET_SEARCH);
    EXPECT_EQ(Street().m_recentStreets, (Names{"Anywhere"}));
    ASSERT_EQ(Key(77), KTX_SUCCESS);
    Type("VIA R");
    if (Street().Rows().listFocus == 0) {
        ASSERT_EQ(Key(71), KTX_SUCCESS);
    }
    ASSERT_EQ(Key(28), KTX_SUCCESS);
    ASSERT_EQ(wm_GetCurrentWindow(), WINID_HOUSE_NUMBER);
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(28), KTX_SUCCESS);
    ExpectHandedToRoute(Expected({kRomaEnd.x, kRomaEnd.y}, "Via Roma", "", "A", "Via Lunga"));
    EXPECT_EQ(Store().GetRecords().front().country, "Avaria");
}

TEST_F(StreetDetail, DrawnWithThePickerCursor)
{
    ChooseStreet("VIA R");
    ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(77), KTX_SUCCESS);
    ASSERT_EQ(DetailKey(80), KTX_SUCCESS);
    ASSERT_EQ(Detail().picker.PickedText(), "19");
    scr_CompareWithReference(Cut(0, 0, 240, 320), std::string(K5_TEST_SOURCE_DIR) + "/reference/street_detail.png",
                             "street_detail");
}

} // namespace

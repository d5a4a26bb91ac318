// The guide strip and its photo list, the photo window's file lookup,
// compass point, caption, legend and keys.
#include "road/gui/CurrentWindow.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/portguide/ObjectInfoWin.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/tests/portguide/portguide_test.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Expected from calls that were carried out, including one that ends in a message box.
// wm_PhotoOpen() returns 0 instead when it is given no object or an index outside the photo list.
constexpr uint32_t kDone = 0x80000000u;
using Calls = std::vector<std::string>;

class Guide13 : public PortGuideTest {
protected:
    // The photo closes before the list and the strip, the reverse of the order in which they open,
    // since closing a photo can make the list current again.
    void TearDown() override
    {
        wm_PhotoClose();
        wm_PortInfoProcessKey(47);  // the list's selection back to none
        wm_Win13Get()->Hide();
        wm_Win14Get()->Hide();
        PortGuideTest::TearDown();
    }
    // The names end in .jpg, while tests that need a picture create p0.G1 and so on: the lookup
    // swaps the extension. Without such a file, opening a photo ends in the not-found message.
    OBJECTINFO WithPhotos(int32_t count)
    {
        OBJECTINFO object = Object("Harbour Marina");
        object.telephone = "+33 4 93 00 00";
        object.city = "Port_Vell_x";
        for (int32_t i = 0; i < count; ++i) {
            object.imageNames.push_back("p" + std::to_string(i) + ".jpg");
        }
        return object;
    }
    // Takes the address of the caller's object, so tests pass a named one that lives through the
    // keys they send. The map is made current first because closing the strip is expected to lead
    // back to it.
    void Open(const OBJECTINFO& object)
    {
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        ASSERT_EQ(wm_PortServicesOpen(&object), kDone);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_PORT_SERVICES);
    }
};

TEST_F(Guide13, TwelvePhotosGiveNineButtonsThatWrap)
{
    const OBJECTINFO object = WithPhotos(12);
    Open(object);
    // Twelve names are cut down to nine buttons, and no button is selected until the list is
    // entered.
    EXPECT_EQ(wm_PhotoListCount(), 9u);
    EXPECT_EQ(wm_PhotoListSelected(), -1);
    ASSERT_EQ(wm_Win13ProcessKey(80), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_INFO);
    EXPECT_EQ(wm_PhotoListSelected(), 0);
    // The ninth press takes the selection from 8 back to 0, which i % 9 expresses.
    for (int32_t i = 1; i <= 9; ++i) {
        ASSERT_EQ(wm_PortInfoProcessKey(77), kDone);
        EXPECT_EQ(wm_PhotoListSelected(), i % 9);
    }
    ASSERT_EQ(wm_PortInfoProcessKey(72), kDone);
    EXPECT_EQ(wm_PhotoListSelected(), -1);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_SERVICES);
    // Setting the window directly skips the normal entry by key 80, which would select button 0.
    // That leaves the selection at -1 while the list receives the key.
    wm_SetCurrentWindow(WINID_PORT_INFO);
    ASSERT_EQ(wm_PortInfoProcessKey(75), kDone);
    EXPECT_EQ(wm_PhotoListSelected(), 8) << "LEFT from no selection takes the last button";
}

// With neither photos nor a pilot book, key 80 has nowhere to go on either tab and the strip stays
// current. Switching tabs must still hide and show window 14, and key 47 closes it along with the
// strip.
TEST_F(Guide13, TabsShowTheirWindowsAndEnterOnlyWithContent)
{
    const OBJECTINFO object = WithPhotos(0);
    Open(object);
    EXPECT_FALSE(wm_PilotBookHasContent()) << "no pilot book";
    ASSERT_EQ(wm_Win13ProcessKey(80), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_SERVICES) << "no photo to enter";
    ASSERT_EQ(wm_Win13ProcessKey(77), kDone);
    EXPECT_EQ(wm_PortServicesTab(), 1);
    EXPECT_FALSE(wm_Win14Get()->IsShown());
    EXPECT_FALSE(wm_PilotBookGet()->IsShown()) << "the no-info notice instead";
    ASSERT_EQ(wm_Win13ProcessKey(80), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_SERVICES) << "no pilot book to enter";
    ASSERT_EQ(wm_Win13ProcessKey(75), kDone);
    EXPECT_EQ(wm_PortServicesTab(), 0);
    EXPECT_TRUE(wm_Win14Get()->IsShown());
    ASSERT_EQ(wm_Win13ProcessKey(47), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    EXPECT_FALSE(wm_Win13Get()->IsShown());
    EXPECT_FALSE(wm_Win14Get()->IsShown());
}

TEST_F(Guide13, ALongTelephoneStartsAtTheLeftEdge)
{
    struct Case {
        std::string telephone;
        bool atTheEdge;
    };
    // A short number leaves the left end of the line white, while thirty digits must reach it.
    for (const Case& c : {Case{"+33 4 93 00 00", false}, Case{std::string(30, '9'), true}}) {
        OBJECTINFO object = WithPhotos(0);
        object.telephone = c.telephone;
        Open(object);
        // The header's bottom line, its first seven pixels.
        const Rgb565Image edge = Cut(5, 255 + 32, 7, 11);
        // All 77 pixels white means that no text starts in this corner.
        const bool blank = std::count(edge.pixels.begin(), edge.pixels.end(), kWhite) == 7 * 11;
        EXPECT_EQ(!blank, c.atTheEdge) << c.telephone;
        // Close the strip here so that the next telephone number is drawn by a fresh open.
        wm_Win13ProcessKey(47);
    }
}

TEST_F(Guide13, TheStripAndPhotoListLookRight)
{
    const OBJECTINFO object = WithPhotos(4);
    Open(object);
    // Key 80 enters the list on button 0 and key 77 moves to button 1, so the picture shows a
    // selected button between unselected ones.
    ASSERT_EQ(wm_Win13ProcessKey(80), kDone);
    ASSERT_EQ(wm_PortInfoProcessKey(77), kDone);
    ExpectReference(Cut(0, 230, 240, 90), "port_guide_strip");
}

TEST_F(Guide13, PhotoFilesAreLookedUpInsideTheImageFolder)
{
    // Each group settles one question: G2 goes before JPG, G1 goes before G2, and a lone JP2 is
    // found whatever extension was asked for. The last two files exist so that refused names fail
    // because of their form and not because nothing is there.
    Photo("both.G2", true);
    Photo("both.JPG");
    Photo("first.G1");
    Photo("first.G2", true);
    Photo("only.jp2", true);
    Photo("nodot.G1");
    Photo("x.G1");
    const std::string folder = Guide().dataPath + "/Quillare/Charts/Image/";
    struct Case {
        std::string dataPath;
        std::string name;
        std::string found;  // relative to the image folder, "" none
    };
    // The extension in the name is replaced, so first.xyz finds first.G1. The file made as
    // only.jp2 comes back as only.JP2, with the extension in upper case. A name without a dot
    // finds nothing although nodot.G1 exists, and the dot in the folder "./" must not be taken for
    // the name's own. Names that start with a slash or contain ".." are refused.
    const Case cases[] = {
        {Guide().dataPath, "both.jpg", "both.G2"},
        {Guide().dataPath, "first.xyz", "first.G1"},
        {Guide().dataPath, "only.png", "only.JP2"},
        {Guide().dataPath, "missing.jpg", ""},
        {Guide().dataPath, "nodot", ""},
        {"./", "nodot", ""},
        {Guide().dataPath, "../x.jpg", ""},
        {Guide().dataPath, "sub/../x.jpg", ""},
        {Guide().dataPath, "/x.jpg", ""},
        {Guide().dataPath, "", ""},
    };
    for (const Case& c : cases) {
        const std::string found = wm_PhotoFindFile(c.dataPath, c.name);
        EXPECT_EQ(found, c.found.empty() ? "" : c.dataPath + "/Quillare/Charts/Image/" + c.found) << c.name;
    }
}

TEST_F(Guide13, TheCompassPointIsTheSectorAroundTheBearing)
{
    struct Case {
        int32_t bearing;
        const char* point;
    };
    // Each point covers 45 degrees centred on its direction, so N ends between 22 and 23 and
    // begins again between 337 and 338. Other bearings wrap by full turns: -23 is 337, 400 is 40.
    // The ends of the 16-bit range come out as 352 and 7, both N.
    for (const Case& c : {Case{-180, "S"}, Case{-23, "NW"}, Case{0, "N"}, Case{22, "N"}, Case{23, "NE"}, Case{45, "NE"},
                          Case{90, "E"}, Case{337, "NW"}, Case{338, "N"}, Case{350, "N"}, Case{400, "NE"},
                          Case{-32768, "N"}, Case{32767, "N"}}) {
        EXPECT_STREQ(wm_PhotoCompassPoint(c.bearing), c.point) << c.bearing;
    }
}

TEST_F(Guide13, AMissingPhotoOrIndexDoesNothingAndAnUnknownFileSaysNotFound)
{
    const OBJECTINFO object = WithPhotos(2);
    // With two photos the valid indexes are 0 and 1. Null, -1 and 2 are turned away before
    // anything is shown, so the call log stays empty.
    EXPECT_EQ(wm_PhotoOpen(nullptr, 0), 0u);
    EXPECT_EQ(wm_PhotoOpen(&object, -1), 0u);
    EXPECT_EQ(wm_PhotoOpen(&object, 2), 0u);
    EXPECT_TRUE(Guide().calls.empty());
    // The index is valid but no file was created, so the call counts as done: the message appears,
    // the current window stays and the photo window is not shown.
    ASSERT_EQ(wm_PhotoOpen(&object, 1), kDone);
    EXPECT_EQ(Guide().calls, Calls{"msgbox 57 160 1"});
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    EXPECT_FALSE(wm_PortPhotoGet()->IsShown());
}

TEST_F(Guide13, ArrowsStepThroughTheListsPhotosUnlessZoomed)
{
    for (const char* name : {"p0.G1", "p1.G1", "p2.G1"}) {
        Photo(name);
    }
    const OBJECTINFO object = WithPhotos(3);
    Open(object);
    ASSERT_EQ(wm_Win13ProcessKey(80), kDone);
    ASSERT_EQ(wm_PortInfoProcessKey(28), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_PHOTO);
    EXPECT_EQ(wm_PhotoState(), 1);
    struct Step {
        int32_t key;
        int32_t selected;
        int32_t state;
    };
    // In state 1, keys 77 and 80 go forward and 75 and 72 go back, wrapping between photos 2 and
    // 0, and the list's selection follows. Key 78 leads to state 2, where the same arrows leave
    // the selection alone, until key 74 returns to state 1. Repeating 78 in state 2 or 74 in state
    // 1 changes nothing.
    const Step steps[] = {{77, 1, 1}, {80, 2, 1}, {77, 0, 1}, {75, 2, 1}, {72, 1, 1}, {74, 1, 1},
                          {78, 1, 2}, {77, 1, 2}, {72, 1, 2}, {78, 1, 2}, {74, 1, 1}};
    for (const Step& s : steps) {
        ASSERT_EQ(wm_PortPhotoProcessKey(s.key), kDone);
        EXPECT_EQ(wm_PhotoListSelected(), s.selected) << "key " << s.key;
        EXPECT_EQ(wm_PhotoState(), s.state) << "key " << s.key;
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_PHOTO);
    }
    ASSERT_EQ(wm_PortPhotoProcessKey(47), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_INFO) << "back to the list";
    EXPECT_FALSE(wm_PortPhotoGet()->IsShown());
}

TEST_F(Guide13, FromTheMapOrWithOnePhotoTheArrowsKeepThePhoto)
{
    Photo("p0.G1");
    // A single photo has no neighbour to step to, so the arrow leaves both the selection and the
    // window as they are.
    const OBJECTINFO one = WithPhotos(1);
    Open(one);
    ASSERT_EQ(wm_Win13ProcessKey(80), kDone);
    ASSERT_EQ(wm_PortInfoProcessKey(28), kDone);
    ASSERT_EQ(wm_PortPhotoProcessKey(77), kDone);
    EXPECT_EQ(wm_PhotoListSelected(), 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_PHOTO);
    ASSERT_EQ(wm_PortPhotoProcessKey(28), kDone);
    wm_Win13Get()->Hide();
    wm_Win14Get()->Hide();

    // A photo point with pictures skips the strip: wm_ObjectInfoOpen() goes straight to the photo.
    // It has three names, so the arrow staying on photo 0 comes from the way it was opened, not
    // from a lack of photos.
    OBJECTINFO point = WithPhotos(3);
    point.featureCode = OBJECTKIND_PHOTO_POINT;
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    ASSERT_EQ(wm_ObjectInfoOpen(wm_ObjectInfoGet(), {point}), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_PORT_PHOTO);
    ASSERT_EQ(wm_PortPhotoProcessKey(77), kDone);
    EXPECT_EQ(wm_PhotoListSelected(), 0) << "from the map the arrows pan";
    // Key 47 leads back to where the photo was opened from, here the map and not the photo list.
    ASSERT_EQ(wm_PortPhotoProcessKey(47), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
}

TEST_F(Guide13, KeyHelpMovesThePhotoAndShowsTheLegend)
{
    Photo("p0.G1");
    const OBJECTINFO object = WithPhotos(1);
    // The setting is changed before each open, and the photo is closed in between, so each
    // position is read from a newly opened window. With the help on, the window starts at 35 and
    // is 245 high; without it, it starts at 0 and is 280 high. Both end at 280, so the help takes
    // its 35 from one side only.
    g_SetupDisplay.SetHelpBars(1);
    ASSERT_EQ(wm_PhotoOpen(&object, 0), kDone);
    EXPECT_EQ(wm_PortPhotoGet()->GetY(), 35);
    EXPECT_EQ(wm_PortPhotoGet()->GetHeight(), 245);
    ExpectReference(Cut(0, 0, 240, 320), "photo_legend_map");
    ASSERT_EQ(wm_PortPhotoProcessKey(74), kDone);
    EXPECT_EQ(wm_PhotoState(), 1) << "ZOOM- on the whole picture";
    ASSERT_EQ(wm_PhotoClose(), kDone);
    g_SetupDisplay.SetHelpBars(0);
    ASSERT_EQ(wm_PhotoOpen(&object, 0), kDone);
    EXPECT_EQ(wm_PortPhotoGet()->GetY(), 0);
    EXPECT_EQ(wm_PortPhotoGet()->GetHeight(), 280);
}

TEST_F(Guide13, APhotoPointsCaptionSaysWhereItLooksFrom)
{
    // The object asks for view.jp2 and gets view.G2 through the extension lookup.
    Photo("view.G2", true, 640, 480);
    OBJECTINFO point = Object("Viewpoint", 5, OBJECTKIND_PHOTO_POINT);
    point.city = "Lake_Shore_x";
    point.imageNames = {"view.jp2"};
    point.viewBearing = 350;
    // The capture has to start before the open, because the bearing is printed during that call.
    // Reading the captured text also ends the capture.
    testing::internal::CaptureStdout();
    ASSERT_EQ(wm_PhotoOpen(&point, 0), kDone);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Sbearing 350\n");
    ExpectReference(Cut(0, 0, 240, 320), "photo_caption_point");
}

} // namespace

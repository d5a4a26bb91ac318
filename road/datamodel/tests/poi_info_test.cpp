// Point-of-interest records and details pages over a writer map whose
// point-of-interest index holds telephone, picture, bearing, web-page and
// height attributes: the records of a list of ids, of the objects around a
// position, the filter of what the map shows, the details page, and the
// splitting and trimming of texts.
#include "road/datamodel/PoiInfo.h"
#include "road/datamodel/tests/datamodel_map.h"
#include "road/datamodel/tests/datamodel_test_support.h"
#include "road/mapreader/MapDataReader.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using roadmapwriter::Attribute;

// Kinds of the attributes in the point-of-interest index. The details page shows them under
// labels, for example kTel as "TEL:" and kBrg as "BRG:". In the cases below its lines follow
// ascending kind numbers and not the order in which an object lists its attributes.
constexpr uint8_t kTel = 24;
constexpr uint8_t kImg = 11;
constexpr uint8_t kBrg = 2;
constexpr uint8_t kHtm = 38;
constexpr uint8_t kZv2 = 37;
constexpr uint8_t kEla = 8;
constexpr uint8_t kNam = 18;
constexpr uint8_t kVeg = 34;

// One object of the test map. The key is used by the tests only; the code is the object's layer,
// and the name and attributes go into the index while the position goes into the theme.
struct Poi {
    const char* key;
    uint8_t code;
    roadmapwriter::Point at;
    const char* name;
    std::vector<Attribute> attributes;
};

// Text and Number fill the same three fields, kind, number and text. The one that does not apply
// is left 0 or empty.
Attribute Text(uint8_t kind, const char* text) { return {kind, 0, text}; }
Attribute Number(uint8_t kind, int32_t number) { return {kind, number, {}}; }

// The objects in id order; every one lies in Alba.
const std::vector<Poi>& Pois()
{
    // SetUp pairs these entries with the numbered objects by index, so new ones must keep the id
    // order. The pairs for the area searches stand 2000 units apart in x, far more than the search
    // radius of 10, so a search meets one pair at most.
    static const std::vector<Poi> pois = {
        {"hut", 58, {1000, 1000}, "  Peak Hut  ",
         {Text(kTel, "0342 901"), Text(kImg, "a.jpg, b.jpg,,c.jpg"), Number(kBrg, 270), Text(kHtm, "  hut.htm ")}},
        {"summit", 62, {1010, 1000}, "Monte Blu",
         {Number(kZv2, 2350), Text(kTel, "112"), Text(kImg, "top.jpg"), Text(kHtm, "top.htm")}},
        {"bar", 58, {1020, 1000}, "Bar", {}},
        {"flat_summit", 62, {1030, 1000}, "Dosso", {Number(kZv2, 0)}},
        {"sunk_summit", 62, {1040, 1000}, "Buca", {Number(kZv2, -5)}},
        {"bare_summit", 62, {1050, 1000}, "Cima", {}},
        {"blanks", 59, {1060, 1000}, "   ", {Text(kImg, ",,")}},
        {"spaced", 59, {1070, 1000}, "Spaced", {Text(kImg, "a, ,b")}},
        {"details", 59, {3000, 1000}, "Details", {Text(kTel, "555 0100"), Number(kEla, 12)}},
        {"numbers", 59, {3010, 1000}, "Numbers", {Number(kNam, 123456), Number(kVeg, 65535)}},
        // Around (5000, 5000) the nearest has a panorama; around (7000,
        // 5000) the nearest has nothing, around (9000, 5000) a web page.
        {"pano", 58, {5000, 5000}, "Pano", {Text(kImg, "pano.jpg")}},
        {"pano_near", 59, {5004, 5000}, "Near", {}},
        {"plain", 58, {7000, 5000}, "Plain", {}},
        {"plain_near", 59, {7004, 5000}, "Plain Near", {Text(kHtm, "near.htm")}},
        {"paged", 59, {9000, 5000}, "Paged", {Text(kHtm, "paged.htm")}},
        {"paged_near", 58, {9003, 5000}, "Paged Near", {}},
    };
    return pois;
}

// The writer map of those objects as the theme "pois", its only theme.
class PoiInfo : public dmmap::DataModelTest {
protected:
    void SetUp() override
    {
        // The base class goes first because it prepares the folder and the call record used below.
        // It also leaves a map open, which the loop then closes, so that the reader works on the
        // map written here and no other.
        DataModelTest::SetUp();
        while (OpenMapData() != nullptr) {
            MAPDATAREADER_UnInitialise();
        }
        roadmapwriter::Theme theme;
        theme.kind = roadmapwriter::kPoints;
        theme.right = 20000;
        theme.top = 10000;
        theme.blockSize = 10000;
        theme.layers = {{58, 59, 62}};
        for (const Poi& p : Pois()) {
            roadmapwriter::Object o;
            o.code = p.code;
            // A point is one part with a single vertex, hence the nested braces.
            o.parts = {{p.at}};
            o.cities = {static_cast<uint16_t>(dmmap::kAlba)};
            theme.objects.push_back(o);
        }
        std::string error;
        // The ids exist only after this call, so it must come before the loop that copies them
        // into ids_ and the index.
        ASSERT_TRUE(roadmapwriter::NumberObjects(theme, &error)) << error;
        std::vector<roadmapwriter::NamedObject> named;
        // Entry i of Pois() and entry i of theme.objects are the same object. This holds because
        // the loop above adds exactly one object for each entry, in order.
        for (size_t i = 0; i < Pois().size(); ++i) {
            const Poi& p = Pois()[i];
            ids_[p.key] = theme.objects[i].id;
            named.push_back({theme.objects[i].id, dmmap::kAlba, p.name, 0, {}, p.code, p.attributes});
        }
        // Starts from the shared map of version 4, which brings the towns, and swaps its themes.
        // Its own keys go into unused_, so they cannot mix with the ids of this map.
        roadmapwriter::MapDirectory map = dmmap::DataModelMap(4, &unused_);
        // The roads theme is dropped with the themes replaced below, so the reference to a routing
        // theme and the index of the roads have to go as well.
        map.routingTheme.clear();
        map.themes = {{"pois", theme, {}}};
        map.indexes.erase("roads");
        map.indexes["pois"] = roadmapwriter::IndexOf(named, true, 8);
        map.indexes["pois"].categories = std::vector<std::string>(64, "Category");
        const std::string folder = Folder() + "/poimap";
        ASSERT_TRUE(roadmapwriter::WriteMapDirectory(map, folder, &error)) << error;
        ASSERT_EQ(MAPDATAREADER_Initialise(folder + "/map.prj.EU"), 1);
        std::vector<MYSTRING> countries;
        std::vector<int32_t> first0;
        std::vector<int32_t> first1;
        ASSERT_EQ(MAPDATAREADER_ReadCountries(&countries, &first0, &first1), 1);
        // Drops the use cases taken while the map was set up.
        UseCasesHandedOut();
    }

    // Looks up with at, which throws for an unknown key. A misspelt key thus ends the test instead
    // of quietly giving id 0.
    int32_t PoiId(const std::string& key) const { return ids_.at(key); }
    std::vector<int32_t> PoiIds(const std::vector<std::string>& keys) const
    {
        std::vector<int32_t> ids;
        for (const std::string& key : keys) {
            ids.push_back(PoiId(key));
        }
        return ids;
    }
    // Keeps the order of the records, so comparing the names also checks which object comes first.
    std::vector<std::string> Names(const std::vector<OBJECTINFO>& infos) const
    {
        std::vector<std::string> names;
        for (const OBJECTINFO& info : infos) {
            names.push_back(info.name);
        }
        return names;
    }
    // The records of the keys, filled with a use case of the test's own.
    std::vector<OBJECTINFO> Fill(const std::vector<std::string>& keys)
    {
        // The use case is given back before the records are returned; they hold their own texts
        // and need neither the use case nor the map afterwards.
        int32_t useCase = -1;
        EXPECT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
        std::vector<OBJECTINFO> infos;
        EXPECT_EQ(FillObjectsInfo(useCase, PoiIds(keys), &infos), 1u);
        MAPDATAREADER_UnRegisterUseCase(useCase);
        return infos;
    }

    std::map<std::string, int32_t> ids_;
    std::map<std::string, int32_t> unused_;
};

// The state of a record without data: -1 for the three numbers, so that a bearing of 0 remains a
// real value, and empty texts and pictures.
void ExpectReset(const OBJECTINFO& info)
{
    EXPECT_EQ(info.objectId, -1);
    EXPECT_EQ(info.featureCode, -1);
    EXPECT_EQ(info.viewBearing, -1);
    EXPECT_TRUE(info.name.empty() && info.telephone.empty() && info.heightText.empty() && info.city.empty() &&
                info.htmlPage.empty() && info.imageNames.empty());
}

TEST_F(PoiInfo, RecordsHoldTheAttributesOfTheirKindAndAreAppended)
{
    std::vector<OBJECTINFO> infos(1);
    infos[0].name = "earlier";
    int32_t useCase = -1;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&useCase), 1);
    // An empty list of ids is a success that changes nothing, so the record put in beforehand is
    // still the only one.
    EXPECT_EQ(FillObjectsInfo(useCase, {}, &infos), 1u);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(FillObjectsInfo(useCase, PoiIds({"hut", "summit", "bar"}), &infos), 1u);
    MAPDATAREADER_UnRegisterUseCase(useCase);
    // One earlier record and three new ones. The new ones follow in the order of the ids, which is
    // what the fixed indexes below rely on.
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_EQ(infos[0].name, "earlier");

    const OBJECTINFO& hut = infos[1];
    EXPECT_EQ(hut.objectId, PoiId("hut"));
    EXPECT_EQ(hut.featureCode, 58);
    EXPECT_EQ(hut.name, "Peak Hut");
    EXPECT_EQ(hut.telephone, "0342 901");
    EXPECT_EQ(hut.city, "Alba");
    // The stored text is "a.jpg, b.jpg,,c.jpg". It is split at commas, the blank before "b.jpg" is
    // trimmed and the empty piece between the two commas is dropped.
    EXPECT_EQ(hut.imageNames, (std::vector<MYSTRING>{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(hut.viewBearing, 270);
    // Trimmed for the record, while GetObjectDetails shows the same value with its blanks.
    EXPECT_EQ(hut.htmlPage, "hut.htm");
    EXPECT_TRUE(hut.heightText.empty());

    // A summit holds its height and nothing else, also when the map has more.
    const OBJECTINFO& summit = infos[2];
    EXPECT_EQ(summit.featureCode, 62);
    EXPECT_EQ(summit.name, "Monte Blu");
    // The stored number 2350 with the unit added; the details page shows it without one.
    EXPECT_EQ(summit.heightText, "2350m");
    EXPECT_TRUE(summit.telephone.empty() && summit.city.empty() && summit.imageNames.empty() &&
                summit.htmlPage.empty());
    EXPECT_EQ(summit.viewBearing, -1);

    // The next object inherits nothing of it.
    const OBJECTINFO& bar = infos[3];
    // "bar" has no attributes and comes right after the summit, so a value carried over from the
    // record before would show here.
    EXPECT_EQ(bar.name, "Bar");
    EXPECT_EQ(bar.city, "Alba");
    EXPECT_TRUE(bar.heightText.empty() && bar.telephone.empty() && bar.imageNames.empty() && bar.htmlPage.empty());
    EXPECT_EQ(bar.viewBearing, -1);
}

TEST_F(PoiInfo, HeightsNamesAndPictureListsAsTables)
{
    // Only a height above 0 gives a text: 0, -5 and a missing height all leave it empty. A name of
    // blanks counts as no name. In "a, ,b" the middle piece is a blank and not empty, so it
    // survives the split and is then trimmed to an empty picture name.
    const struct {
        const char* key;
        const char* name;
        const char* height;
        std::vector<MYSTRING> images;
    } cases[] = {
        {"summit", "Monte Blu", "2350m", {}},
        {"flat_summit", "Dosso", "", {}},
        {"sunk_summit", "Buca", "", {}},
        {"bare_summit", "Cima", "", {}},
        {"blanks", "Unnamed POI", "", {}},
        {"spaced", "Spaced", "", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        const std::vector<OBJECTINFO> infos = Fill({c.key});
        ASSERT_EQ(infos.size(), 1u) << c.key;
        EXPECT_EQ(infos[0].name, c.name) << c.key;
        EXPECT_EQ(infos[0].heightText, c.height) << c.key;
        EXPECT_EQ(infos[0].imageNames, c.images) << c.key;
    }
}

TEST_F(PoiInfo, ObjectsTheReaderCannotNameAreUnnamedAndNeverReadPastTheLists)
{
    // An id the map does not hold: no code, no name, no values.
    std::vector<OBJECTINFO> infos;
    EXPECT_EQ(FillObjectsInfo(0, {99999}, &infos), 1u);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].objectId, 99999);
    EXPECT_EQ(infos[0].featureCode, -1);
    EXPECT_EQ(infos[0].name, "Unnamed POI");

    // A theme the reader does not know gives no names and no values at all.
    dm_Calls().mapVariables.DefaultPoiTheme = "unknown";
    // Filling appends, so the list is emptied before each new check.
    infos.clear();
    // The ids are valid for the open map. The theme is taken from DefaultPoiTheme, so changing
    // that variable alone is enough to lose the names, codes and values.
    EXPECT_EQ(FillObjectsInfo(0, PoiIds({"hut", "summit"}), &infos), 1u);
    ASSERT_EQ(infos.size(), 2u);
    for (const OBJECTINFO& info : infos) {
        EXPECT_EQ(info.name, "Unnamed POI");
        EXPECT_EQ(info.featureCode, -1);
        EXPECT_TRUE(info.telephone.empty() && info.imageNames.empty() && info.htmlPage.empty());
    }
    // At most 65535 records, the reach of the record index.
    infos.clear();
    // 65540 ids are five more than fit: the last five are left out, and the call still reports
    // success.
    EXPECT_EQ(FillObjectsInfo(0, std::vector<int32_t>(65540, 7), &infos), 1u);
    EXPECT_EQ(infos.size(), 65535u);
}

TEST_F(PoiInfo, AreaRecordsShowAFirstObjectWithPictureOrPageAlone)
{
    // Only the nearest object decides. "Pano" has a picture and "Paged" a page, so each is shown
    // without its neighbour. "Plain" has neither, so both objects are listed, although "Plain
    // Near" has a page of its own.
    const struct {
        int32_t x;
        std::vector<std::string> names;
    } cases[] = {
        {5000, {"Pano"}},
        {7000, {"Plain", "Plain Near"}},
        {9000, {"Paged"}},
        {12000, {}},
    };
    for (const auto& c : cases) {
        // Two empty records stand in the list beforehand and must be gone afterwards: the area
        // call replaces the list, while FillObjectsInfo appends to it.
        std::vector<OBJECTINFO> infos(2);
        EXPECT_EQ(FillObjectsInfoForArea(c.x, 5000, 10, &infos), 1) << c.x;
        EXPECT_EQ(Names(infos), c.names) << c.x;
    }
    // Nothing the map shows: an empty list.
    dm_Calls().hiddenCodes = {{"pois", 58}, {"pois", 59}};
    std::vector<OBJECTINFO> infos(1);
    // Both objects near 7000 have code 58 or 59 and are hidden. The call still returns 1, so
    // callers must look at the list to learn whether there is anything to show.
    EXPECT_EQ(FillObjectsInfoForArea(7000, 5000, 10, &infos), 1);
    EXPECT_TRUE(infos.empty());
}

TEST_F(PoiInfo, FilterKeepsWhatIsShownAndUnreadableIdsAndRetestsAfterARemoval)
{
    // In the second case two hidden objects stand side by side. When the first is removed, the
    // second moves to its index, so the same index has to be tested again or "numbers" would
    // remain.
    const struct {
        std::vector<std::string> keys;
        std::vector<int32_t> hidden;
        std::vector<std::string> kept;
    } cases[] = {
        {{"hut", "details", "summit"}, {59}, {"hut", "summit"}},
        {{"details", "numbers", "hut"}, {59}, {"hut"}},
        {{"hut", "details", "summit"}, {58, 59, 62}, {}},
        {{"hut", "details"}, {}, {"hut", "details"}},
    };
    for (const auto& c : cases) {
        // Hidden codes would otherwise add up from case to case, and the last one, which hides
        // nothing, would fail.
        dm_Calls().hiddenCodes.clear();
        for (const int32_t code : c.hidden) {
            dm_Calls().hiddenCodes.insert({"pois", code});
        }
        std::vector<int32_t> ids = PoiIds(c.keys);
        FilterDisplayablePois(&ids);
        EXPECT_EQ(ids, PoiIds(c.kept)) << c.keys.front() << " " << c.hidden.size();
    }
    // An id whose feature code cannot be read stays, even with no engine.
    dm_Calls().hasEngine = false;
    // Without an engine nothing counts as shown, so "hut" is removed. 99999 stays because it has
    // no feature code to test.
    std::vector<int32_t> ids = {PoiId("hut"), 99999};
    FilterDisplayablePois(&ids);
    EXPECT_EQ(ids, std::vector<int32_t>{99999});
}

TEST_F(PoiInfo, DetailsListTheValuesInTableOrderInTheirFormats)
{
    // Values are listed as stored: the picture list is not split, blanks stay, and a summit shows
    // all its attributes. The formats differ by kind: 65535 under VEG comes out as -1, as a signed
    // 16-bit number would (65535 - 65536), while 123456 under NAM keeps its full value.
    const struct {
        const char* key;
        std::vector<std::string> lines;  // label and value
    } cases[] = {
        {"details", {"ELA: 12", "TEL: 555 0100"}},
        {"numbers", {"NAM: 123456", "VEG: -1"}},
        {"hut", {"BRG: 270", "IMG: a.jpg, b.jpg,,c.jpg", "TEL: 0342 901", "HTM:   hut.htm "}},
        {"summit", {"IMG: top.jpg", "TEL: 112", "ZV2: 2350", "HTM: top.htm"}},
    };
    for (const auto& c : cases) {
        // Starts with one empty entry, which must not show up among the lines: the page is
        // replaced, not extended.
        std::vector<OBJECT_ATTRIBUTE> attributes(1);
        EXPECT_EQ(GetObjectDetails(PoiId(c.key), &attributes), 1u);
        std::vector<std::string> lines;
        for (const OBJECT_ATTRIBUTE& a : attributes) {
            // The label already ends in a colon. The blank added here and the two stored ones make
            // the three blanks after "HTM:" in the table.
            lines.push_back(a.label + " " + a.value);
        }
        EXPECT_EQ(lines, c.lines) << c.key;
    }

    // Without values (an unknown object or theme) the page is empty.
    std::vector<OBJECT_ATTRIBUTE> attributes(2);
    EXPECT_EQ(GetObjectDetails(99999, &attributes), 1u);
    EXPECT_TRUE(attributes.empty());
    dm_Calls().mapVariables.DefaultPoiTheme = "unknown";
    // The call before emptied the list, so it is filled again to show that an unknown theme clears
    // it too.
    attributes.resize(3);
    EXPECT_EQ(GetObjectDetails(PoiId("hut"), &attributes), 1u);
    EXPECT_TRUE(attributes.empty());
}

// Uses no fixture, because these functions work on texts and records alone and need no open map.
TEST(PoiTexts, SplitTrimAndReset)
{
    // Each character of the separators splits by itself, so ":/" cuts "12:30/45" twice. Empty
    // pieces are dropped before trimming, which is why a blank piece stays as an empty token.
    // Trimming takes blanks only, so the tab in the last case remains.
    const struct {
        const char* text;
        const char* separators;
        std::vector<MYSTRING> tokens;
    } cases[] = {
        {"a.jpg, b.jpg,,c.jpg", ",", {"a.jpg", "b.jpg", "c.jpg"}},
        {",,", ",", {}},
        {"", ",", {}},
        {"a, ,b", ",", {"a", "", "b"}},
        {",first,", ",", {"first"}},
        {"12:30/45", ":/", {"12", "30", "45"}},
        {" \tx ", ",", {"\tx"}},
    };
    for (const auto& c : cases) {
        // The list begins with one token to show that new tokens are appended behind it.
        std::vector<MYSTRING> tokens = {"kept"};
        SplitFeatureList(c.text, c.separators, &tokens);
        std::vector<MYSTRING> expected = {"kept"};
        expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
        EXPECT_EQ(tokens, expected) << c.text;
    }

    // Only blanks at the ends are cut. A tab or line break is kept and also shields the blanks
    // behind it, as in "\t a \n", which comes back unchanged.
    const struct {
        const char* text;
        const char* trimmed;
    } trims[] = {{"  Peak Hut  ", "Peak Hut"}, {"    ", ""}, {"", ""}, {"\t a \n", "\t a \n"}, {" b\t ", "b\t"}};
    for (const auto& t : trims) {
        MYSTRING text = t.text;
        TrimSpaces(&text);
        EXPECT_EQ(text, t.trimmed) << '"' << t.text << '"';
    }

    OBJECTINFO info;
    // Every field gets a value other than its reset value, so one that ResetObjectInfo left out
    // would be noticed. A field added to OBJECTINFO needs a line here and a check in ExpectReset.
    info.objectId = 4;
    info.featureCode = 62;
    info.name = "n";
    info.telephone = "t";
    info.heightText = "1m";
    info.city = "c";
    info.imageNames = {"i"};
    info.viewBearing = 90;
    info.htmlPage = "h";
    ResetObjectInfo(&info);
    ExpectReset(info);
    // A newly made record must equal a reset one, since the tests and callers may start from
    // either.
    ExpectReset(OBJECTINFO{});
}

} // namespace

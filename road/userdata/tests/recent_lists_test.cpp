// The recent-location lists and the recent address list over the user-file
// writer's files: the order, the bounds and the equality of entries, the
// untranslated "Anywhere", the display lines and shortcuts, the older
// address form, damaged files and a card that fails.
#include "road/userdata/tests/userdata_test_support.h"

#include "road/userdata/UserDataResults.h"

#include <gtest/gtest.h>

namespace {

using roaduserfiles::AddressEntry;
using roaduserfiles::Bytes;
using roaduserfiles::RecentEntry;

constexpr const char* kRecent = "/mnt/SD/EuropeMap/user/ResAddrList.adr";
constexpr const char* kAddresses = "/mnt/SD/EuropeMap/user/AddressList.adr";

RecentLocation recent(const std::string& group, const std::string& name, int32_t x = 0, int32_t y = 0)
{
    return {x, y, "", group, name, "part"};
}

std::vector<std::string> groups(CRecentLocations& list)
{
    std::vector<std::string> out;
    for (const RecentLocation& e : list.GetList()) {
        out.push_back(e.text1);
    }
    return out;
}

std::vector<std::string> cities(CAddressSearch& search)
{
    std::vector<std::string> out;
    for (const ADDRESS& r : search.GetRecords()) {
        out.push_back(r.city);
    }
    return out;
}

ADDRESS address(const std::string& city, const std::string& street = "Main", int32_t x = 0)
{
    ADDRESS a;
    CAddressSearch::InitAddress(a);
    a.x = x;
    a.country = "Italia";
    a.city = city;
    a.street = street;
    return a;
}

class RecentListsTest : public UserDataTest {
protected:
    CRecentLocations list{10};
    CAddressSearch search;
};

TEST_F(RecentListsTest, RecentListKeepsTheNewestTenWithoutDuplicates)
{
    ASSERT_EQ(list.Open(kRecent), USERDATA_OK);
    EXPECT_TRUE(list.GetList().empty());
    EXPECT_FALSE(Exists(kRecent));
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(list.Add(recent("G" + std::to_string(i), "N", i, -i)), USERDATA_OK);
    }
    EXPECT_EQ(groups(list), (std::vector<std::string>{"G10", "G9", "G8", "G7", "G6", "G5", "G4", "G3", "G2", "G1"}));

    // Equal in text1-text3: entry 4 moves to the front with the new position
    // and text0, the count stays and the file follows.
    RecentLocation again = recent("G6", "N", 99, 98);
    again.text0 = "other";
    ASSERT_EQ(list.Find(again), 4);
    ASSERT_EQ(list.Add(again), USERDATA_OK);
    EXPECT_EQ(groups(list), (std::vector<std::string>{"G6", "G10", "G9", "G8", "G7", "G5", "G4", "G3", "G2", "G1"}));
    EXPECT_EQ(list.GetList()[0].x, 99);
    std::vector<RecentEntry> expected;
    for (const RecentLocation& e : list.GetList()) {
        expected.push_back({e.x, e.y, e.text1, e.text2, e.text3});
    }
    EXPECT_EQ(ReadBytes(kRecent), roaduserfiles::RecentList(expected));

    // A name differing only in its length or one byte is another entry.
    EXPECT_EQ(list.Find(recent("G6", "N ")), 10);
    EXPECT_EQ(list.Find(recent("g6", "N")), 10);

    // Reopened: the same list, text0 not stored.
    CRecentLocations reopened(10);
    ASSERT_EQ(reopened.Open(kRecent), USERDATA_OK);
    ASSERT_EQ(reopened.GetList().size(), 10u);
    EXPECT_EQ(reopened.GetList()[0].y, 98);
    EXPECT_EQ(reopened.GetList()[0].text0, "");
}

TEST_F(RecentListsTest, RecentListGroupsAndLines)
{
    ASSERT_TRUE(WriteBytes(kRecent, roaduserfiles::RecentList({{1, 2, "Valmonte", "Pista", "Nera"},
                                                               {0, 0, "Borgo", "Rifugio", "Alto"},
                                                               {3, 4, "Valmonte", "Baita", ""},
                                                               {5, 6, "Valmonte", "Pista", "Nera"}})));
    ASSERT_EQ(list.Open(kRecent), USERDATA_OK);
    std::vector<std::string> out{"left over"};
    list.GetEntries(out);
    EXPECT_EQ(out, (std::vector<std::string>{"Valmonte", "Pista,Nera", "Borgo", "Rifugio,Alto", "Valmonte", "Baita,",
                                             "Valmonte", "Pista,Nera"}));
    list.GetFirstTexts(out);
    EXPECT_EQ(out, (std::vector<std::string>{"Valmonte", "Borgo"}));
    std::vector<std::pair<std::string, std::string>> names;
    list.GetSecondTexts("Valmonte", names);
    EXPECT_EQ(names, (std::vector<std::pair<std::string, std::string>>{{"Pista", "Nera"}, {"Baita", ""}}));
}

TEST_F(RecentListsTest, RecentListOpenAndSaveFailures)
{
    // Before Open there is no file: Add changes the memory only.
    EXPECT_EQ(list.Add(recent("A", "B")), USERDATA_NO_FILE);
    EXPECT_EQ(list.Open(""), USERDATA_EMPTY_PATH);
    EXPECT_EQ(groups(list), (std::vector<std::string>{"A"}));

    ASSERT_TRUE(WriteBytes(kRecent, {}));
    EXPECT_EQ(list.Open(kRecent), USERDATA_OK);
    EXPECT_TRUE(list.GetList().empty());

    // A full card: the failed write is reported.
    const std::string longName(4000, 'x');
    FileSizeLimit full(100);
    EXPECT_EQ(list.Add(recent("A", longName)), USERDATA_NO_FILE);
}

TEST_F(RecentListsTest, DamagedRecentListKeepsTheWholeEntriesBeforeTheDamage)
{
    const Bytes sound = roaduserfiles::RecentList(roaduserfiles::SampleRecentList());
    // The first entry's text2 length is at 18, the second entry starts at 37.
    struct Row {
        const char* what;
        Bytes file;
        size_t entries;
    };
    const Row rows[] = {
        {"sound", sound, 3},
        {"last entry cut inside a text", roaduserfiles::Cut(sound, sound.size() - 3), 2},
        {"cut inside the second entry's y", roaduserfiles::Cut(sound, 37 + 6), 1},
        {"negative length", roaduserfiles::WithField16(sound, 18, -1), 0},
        {"length past the end", roaduserfiles::WithField16(sound, 18, 30000), 0},
        {"second entry's length past the end", roaduserfiles::WithField16(sound, 37 + 8, 200), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(WriteBytes(kRecent, row.file));
        ASSERT_EQ(list.Open(kRecent), USERDATA_OK);
        EXPECT_EQ(list.GetList().size(), row.entries);
        if (row.entries > 0) {
            EXPECT_EQ(list.GetList()[0].text1, "Valmonte");
            EXPECT_EQ(list.GetList()[0].text2, "Pista");
        }
        EXPECT_EQ(ReadBytes(kRecent), row.file);
    }
}

TEST_F(RecentListsTest, AddressListOrderBoundAndEmptyCity)
{
    ASSERT_EQ(search.Load(kAddresses), USERDATA_OK);
    EXPECT_TRUE(Exists(kAddresses));
    // The limit is 0 until the start-up sets it: a new address is dropped.
    ADDRESS first = address("Roma");
    ASSERT_EQ(search.Add(first), USERDATA_OK);
    EXPECT_TRUE(search.GetRecords().empty());

    search.maxRecords = 20;
    for (int i = 0; i < 20; ++i) {
        ADDRESS a = address("C" + std::to_string(i), "Main", i);
        ASSERT_EQ(search.Add(a), USERDATA_OK);
    }
    ASSERT_EQ(search.GetRecords().size(), 20u);
    // Equal in the six texts to the third entry: it moves first with the
    // new coordinates and type; the count stays.
    ADDRESS again = address("C17", "Main", 500);
    again.y = 600;
    again.type = "POI";
    ASSERT_EQ(search.Add(again), USERDATA_OK);
    ASSERT_EQ(search.GetRecords().size(), 20u);
    EXPECT_EQ(cities(search)[0], "C17");
    EXPECT_EQ(cities(search)[1], "C19");
    EXPECT_EQ(search.GetRecords()[0].x, 500);
    EXPECT_EQ(search.GetRecords()[0].type, "POI");
    // A new one drops the oldest.
    ADDRESS newest = address("C20");
    ASSERT_EQ(search.Add(newest), USERDATA_OK);
    EXPECT_EQ(cities(search).back(), "C1");

    // An empty city stores nothing and leaves the file alone.
    const Bytes before = ReadBytes(kAddresses);
    ADDRESS noCity = address("");
    EXPECT_EQ(search.Add(noCity), USERDATA_OK);
    EXPECT_EQ(search.GetRecords().size(), 20u);
    EXPECT_EQ(ReadBytes(kAddresses), before);

    // The file holds the list in order, and loads back.
    std::vector<AddressEntry> expected;
    for (const ADDRESS& r : search.GetRecords()) {
        expected.push_back({r.x, r.y, r.country, r.city, r.street, r.houseNumber, r.streetQualifier, r.crossing,
                            r.type});
    }
    EXPECT_EQ(before, roaduserfiles::AddressList(expected));
    CAddressSearch reloaded;
    ASSERT_EQ(reloaded.Load(kAddresses), USERDATA_OK);
    EXPECT_EQ(cities(reloaded), cities(search));

    // RemoveAt outside the list changes nothing; inside it, the file follows.
    search.RemoveAt(20);
    search.RemoveAt(-1);
    EXPECT_EQ(search.GetRecords().size(), 20u);
    search.RemoveAt(0);
    ASSERT_EQ(reloaded.Load(kAddresses), USERDATA_OK);
    EXPECT_EQ(cities(reloaded)[0], "C17");
    EXPECT_EQ(reloaded.GetRecords().size(), 19u);
}

TEST_F(RecentListsTest, AnywhereIsStoredUntranslatedAndShownInTheLanguage)
{
    ud_Calls().texts[54] = "Ovunque";
    ASSERT_EQ(search.Load(kAddresses), USERDATA_OK);
    search.maxRecords = 20;
    ADDRESS whole = address("Roma", "Ovunque");
    whole.crossing = "Ovunque";
    ASSERT_EQ(search.Add(whole), USERDATA_OK);
    EXPECT_EQ(whole.street, "Anywhere");
    EXPECT_EQ(whole.crossing, "Anywhere");
    EXPECT_EQ(search.GetRecords()[0].street, "Anywhere");
    // An English "Anywhere" is the same record.
    ADDRESS english = address("Roma", "Anywhere");
    english.crossing = "Anywhere";
    EXPECT_EQ(search.Find(english), 0);

    ADDRESS street = address("Roma", "Via Appia");
    street.houseNumber = "12";
    ASSERT_EQ(search.Add(street), USERDATA_OK);
    ADDRESS crossing = address("Milano", "Corso");
    crossing.streetQualifier = "Centro";
    crossing.crossing = "Anywhere";
    ASSERT_EQ(search.Add(crossing), USERDATA_OK);
    ASSERT_EQ(search.AddPoi({7, 8, "Italia", "Roma", "Da Mario", "Ristorante"}), USERDATA_OK);

    std::vector<std::string> lines{"left over"};
    search.GetDisplayLines(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Roma", "Ristorante - Da Mario", "Milano", ",Corso,Centro,Ovunque",
                                               "Roma", "12,Via Appia,,", "Roma", ",Ovunque,,Ovunque"}));
}

TEST_F(RecentListsTest, AddressShortcutsAndPois)
{
    ASSERT_EQ(search.Load(kAddresses), USERDATA_OK);
    search.maxRecords = 20;
    const RecentLocation cafe{7, 8, "Italia", "Roma", "Cafe", "Bar"};
    ASSERT_EQ(search.AddPoi(cafe), USERDATA_OK);
    // Country text0, city text1, category text3 in street, name text2 in
    // crossing.
    const ADDRESS& poi = search.GetRecords()[0];
    EXPECT_EQ(poi.country + "|" + poi.city + "|" + poi.street + "|" + poi.crossing + "|" + poi.type,
              "Italia|Roma|Bar|Cafe|POI");
    EXPECT_EQ(poi.x, 7);
    ADDRESS nice = address("Nice", "Rue");
    nice.country = "France";
    ADDRESS numbered = address("Roma", "Via Appia");
    numbered.houseNumber = "3";
    for (ADDRESS entry : {address("Roma", "Via Appia"), address("Roma", "Anywhere"), nice, numbered}) {
        ASSERT_EQ(search.Add(entry), USERDATA_OK);
    }
    std::vector<std::string> out;
    search.GetRecentStreets(out, "Roma");
    EXPECT_EQ(out, (std::vector<std::string>{"Via Appia"}));
    search.GetRecentCities(out, "");
    EXPECT_EQ(out, (std::vector<std::string>{"Roma", "Nice"}));
    search.GetRecentCities(out, "France");
    EXPECT_EQ(out, (std::vector<std::string>{"Nice"}));
    std::vector<std::pair<std::string, std::string>> pois;
    search.GetRecentPois(pois, "Roma");
    EXPECT_EQ(pois, (std::vector<std::pair<std::string, std::string>>{{"Cafe", "Bar"}}));

    // RemovePoi of another POI leaves the list; of this one removes it.
    const size_t count = search.GetRecords().size();
    search.RemovePoi({7, 8, "Italia", "Roma", "Cafe", "Pub"});
    EXPECT_EQ(search.GetRecords().size(), count);
    search.RemovePoi({0, 0, "Italia", "Roma", "Cafe", "Bar"});
    EXPECT_EQ(search.GetRecords().size(), count - 1);
    search.GetRecentPois(pois, "Roma");
    EXPECT_TRUE(pois.empty());
}

TEST_F(RecentListsTest, AddressListFilesOfBothFormsAndDamage)
{
    const std::vector<AddressEntry> sample = roaduserfiles::SampleAddressList();
    const Bytes current = roaduserfiles::AddressList(sample);
    const Bytes older = roaduserfiles::AddressList(sample, true);
    std::vector<AddressEntry> typed = sample;
    for (AddressEntry& r : typed) {
        r.type = "ADDR";
    }
    // The first record is 4 + 4 + 2 + 6 ("Italia") + 2 + 4 ("Roma") + ...
    const size_t firstRecord = 8 + 8 + 6 + 11 + 4 + 2 + 10 + 6;
    struct Row {
        const char* what;
        Bytes file;
        std::vector<std::string> cities;
        Bytes after;  // the file after the reading
    };
    const Row rows[] = {
        {"current form", current, {"Roma", "Roma", "Nice"}, current},
        // Converted to the seven-text form and written back.
        {"older form", older, {"Roma", "Roma", "Nice"}, roaduserfiles::AddressList(typed)},
        {"older form, one record", roaduserfiles::AddressList({sample[0]}, true), {"Roma"},
         roaduserfiles::AddressList({typed[0]})},
        // Cut short: the records before stay, the file is not rewritten.
        {"current form cut in the last type", roaduserfiles::Cut(current, current.size() - 2), {"Roma", "Roma"},
         roaduserfiles::Cut(current, current.size() - 2)},
        {"current form cut in the second record", roaduserfiles::Cut(current, firstRecord + 20), {"Roma"},
         roaduserfiles::Cut(current, firstRecord + 20)},
        {"older form cut", roaduserfiles::Cut(older, 60), {"Roma"}, roaduserfiles::Cut(older, 60)},
        {"length past the end", roaduserfiles::WithField16(current, 8, 32767), {},
         roaduserfiles::WithField16(current, 8, 32767)},
        // A length below 1 is an empty text of no bytes.
        {"negative length", roaduserfiles::WithField16(roaduserfiles::AddressList({{1, 2, "", "Roma", "", "", "", "", "ADDR"}}), 8, -7),
         {"Roma"}, roaduserfiles::WithField16(roaduserfiles::AddressList({{1, 2, "", "Roma", "", "", "", "", "ADDR"}}), 8, -7)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(WriteBytes(kAddresses, row.file));
        ASSERT_EQ(search.Load(kAddresses), USERDATA_OK);
        EXPECT_EQ(cities(search), row.cities);
        EXPECT_EQ(ReadBytes(kAddresses), row.after);
    }
    // A zero length writes no bytes and reads back empty: the record read
    // with the negative length is the same as one with empty texts.
    ASSERT_EQ(search.Load(kAddresses), USERDATA_OK);
    search.maxRecords = 20;
    ADDRESS bare = address("Roma", "");
    bare.country = "";
    ASSERT_EQ(search.Add(bare), USERDATA_OK);
    const Bytes written = ReadBytes(kAddresses);
    EXPECT_EQ(written.size(), 8u + 7 * 2 + 4 + 4);
    EXPECT_EQ(written, roaduserfiles::AddressList({{0, 0, "", "Roma", "", "", "", "", "ADDR"}}));
}

TEST_F(RecentListsTest, AddressListLoadFailures)
{
    EXPECT_EQ(search.Load(""), USERDATA_EMPTY_PATH);
    EXPECT_EQ(search.GetFileName(), "");
    // Missing: created empty.
    EXPECT_EQ(search.Load(kAddresses), USERDATA_OK);
    EXPECT_TRUE(Exists(kAddresses));
    EXPECT_EQ(ReadBytes(kAddresses), Bytes{});

    // A list that exists but cannot be opened is kept, not made anew.
    const Bytes stored = roaduserfiles::AddressList(roaduserfiles::SampleAddressList());
    ASSERT_TRUE(WriteBytes(kAddresses, stored));
    {
        NoFreeDescriptor none;
        EXPECT_EQ(search.Load(kAddresses), USERDATA_OK);
    }
    EXPECT_TRUE(search.GetRecords().empty());
    EXPECT_EQ(ReadBytes(kAddresses), stored);

    // A full card: Add reports the failed save, the memory keeps the record.
    ASSERT_EQ(search.Load(kAddresses), USERDATA_OK);
    search.maxRecords = 20;
    ADDRESS big = address(std::string(4000, 'c'));
    FileSizeLimit full(100);
    EXPECT_EQ(search.Add(big), USERDATA_NO_FILE);
    EXPECT_EQ(search.GetRecords().size(), 4u);
}

} // namespace
